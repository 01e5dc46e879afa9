/*
 * Works out what must change to bring a base station back to its defaults, and saves the station's
 * setup to a file beforehand. The value functions compare a record with the defaults and return
 * only the differences as a JSON object, so an empty object tells the caller there is nothing to
 * send. The antenna body differs in that it is complete whenever it is not empty. Nothing here
 * writes to the station; the resetter sends the objects. The summary calls the same functions, so
 * its change counts match what a reset would send from the same mirror.
 */
#include "zadezavu/maintenance/BaseStationReset.h"

#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/DeviceKeys.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationSetup.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

std::optional<qint64> whole(const JSONValue& record, const QString& key)
{
    const std::optional<JSONValue> value = record[key];
    return value ? value->intValue() : std::nullopt;
}

// An id of 0 is a real link. A negative id, such as the -1 the resetter writes to let go of a
// link, counts as no link, just like a missing or non-integer value.
bool linked(const JSONValue& record, const QString& key)
{
    const std::optional<qint64> id = whole(record, key);
    return id && *id >= 0;
}

QString documentsFolder()
{
    // writableLocation returns an empty string when the platform has no such location; without the
    // fallback the backup path would be relative to the working directory.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() + QStringLiteral("/Documents") : documents;
}

// Keys deviceDefaults leaves alone even when the device's value differs from the template. The two
// link keys are here because removing links is a reset step of its own, and rfChannelId because it
// is set from the station's first channel instead of from the template.
const QSet<QString>& neverWritten()
{
    static const QSet<QString> keys = [] {
        QSet<QString> out{QStringLiteral("mtUid"), QStringLiteral("type"),  QStringLiteral("serial"),
                          QStringLiteral("name"),  QStringLiteral("state"), QStringLiteral("version"),
                          ResourcePaths::kMic,     ResourcePaths::kIem,     QStringLiteral("rfChannelId")};
        return out.unite(DeviceKeys::readOnly());
    }();
    return keys;
}

} // namespace

const QStringList& BaseStationReset::outputFlagKeys()
{
    static const QStringList keys{
        QStringLiteral("aoIpEnableIfCommandIsDisabled"),  QStringLiteral("madi1EnableIfCommandIsDisabled"),
        QStringLiteral("madi2EnableIfCommandIsDisabled"), QStringLiteral("aoIpEnableIfCommandIsEnabled"),
        QStringLiteral("madi1EnableIfCommandIsEnabled"),  QStringLiteral("madi2EnableIfCommandIsEnabled")};
    return keys;
}

// Asking for the path can move a folder on disk. The returned path is the same whether or not the
// move happened, and writeBackup creates whatever part of it does not exist yet.
QString BaseStationReset::backupDirectory()
{
    const QDir documents(documentsFolder());
    const QString current = documents.filePath(QStringLiteral("Corvaneth Air"));
    const QString former = documents.filePath(QStringLiteral("Tellarion"));
    // Backups of the program's former name move with their folder, once.
    if (!QFileInfo::exists(current) && QFileInfo(former).isDir())
        QDir().rename(former, current);
    return QDir(current).filePath(QStringLiteral("Backups"));
}

QString BaseStationReset::backupFileName(const QString& stationName, const QDateTime& at)
{
    // The C locale keeps the digits the same in every user language, and running from year down to
    // second makes one station's backups sort by time.
    return safeFileName(stationName) + u'-' + QLocale::c().toString(at, QStringLiteral("yyyy-MM-dd_HHmmss")) +
           QStringLiteral(".json");
}

std::expected<QString, QString> BaseStationReset::writeBackup(const StationRead& store)
{
    // Exported before the folder is created, so a failed export ends here without a new backup
    // folder.
    const std::expected<QByteArray, QString> bytes = StationSetup::exportSetup(store);
    if (!bytes)
        return std::unexpected(bytes.error());
    const QString folder = backupDirectory();
    if (!QDir().mkpath(folder))
        return std::unexpected(QStringLiteral("cannot create ") + folder);
    const QString path = QDir(folder).filePath(
        backupFileName(StationIdentity::displayName(store), QDateTime::currentDateTime()));
    // QSaveFile collects the bytes in a temporary file and gives it the final name only in
    // commit(), so a return before that leaves no half-written backup under this path.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(file.errorString());
    // A failed write returns -1 and a partial one a smaller count; both differ from the size, and
    // commit() is then not reached.
    if (file.write(*bytes) != bytes->size() || !file.commit())
        return std::unexpected(file.errorString());
    return path;
}

JSONValue::Object BaseStationReset::inputValues(const AudioPort& input)
{
    JSONValue::Object changes;
    const std::optional<JSONValue> source = input.json[ResourcePaths::kSource];
    // A source that is missing or not a string is taken to be AoIp already, so it causes no write.
    const QString current =
        source ? source->stringValue().value_or(QStringLiteral("AoIp")) : QStringLiteral("AoIp");
    if (current != QLatin1String("AoIp"))
        changes.insert(ResourcePaths::kSource, JSONValue(QStringLiteral("AoIp")));
    const std::optional<JSONValue> name = input.json["name"];
    // An absent name and an empty one both need no change; only a real name is replaced by the
    // empty string.
    if (name && !name->stringValue().value_or(QString()).isEmpty())
        changes.insert(QStringLiteral("name"), JSONValue(QString()));
    return changes;
}

JSONValue::Object BaseStationReset::outputValues(const AudioPort& output)
{
    JSONValue::Object changes;
    if (output.json.isObject()) {
        for (const QString& key : outputFlagKeys()) {
            const std::optional<JSONValue> value = output.json[key];
            // Only flags the output already reports as text are compared, so a flag the record
            // does not have is never added to the changes. A flag reading "Off" becomes "On"; one
            // reading "On" is skipped.
            const std::optional<QString> text = value ? value->stringValue() : std::nullopt;
            if (text && *text != QLatin1String("On"))
                changes.insert(key, JSONValue(QStringLiteral("On")));
        }
    }
    const std::optional<JSONValue> name = output.json["name"];
    if (name && !name->stringValue().value_or(QString()).isEmpty())
        changes.insert(QStringLiteral("name"), JSONValue(QString()));
    return changes;
}

JSONValue::Object BaseStationReset::antennaBody(const StationRead& store, const Antenna& antenna)
{
    const QList<RFChannel> channels = store.rfChannels();
    if (channels.isEmpty())
        return {};
    const QList<Antenna> antennas = store.antennas();
    // An antenna that is not in the store's list keeps position 0 and so goes to the first
    // channel.
    qsizetype position = 0;
    for (qsizetype i = 0; i < antennas.size(); ++i)
        if (antennas.at(i).id == antenna.id)
            position = i;
    // The half is rounded up, so an odd antenna out goes to the first channel. With three antennas
    // the limit is (3 + 1) / 2 = 2: positions 0 and 1 get the first channel and position 2 the
    // second. Channels after the second are not used.
    const bool second = channels.size() >= 2 && position >= (antennas.size() + 1) / 2;
    // The number is the channel's id, not its place in the list: id 0 gives "RfChannel0".
    const QString binding = QStringLiteral("RfChannel") + QString::number(channels.at(second ? 1 : 0).id);

    const std::optional<JSONValue> current = antenna.json["bindings"];
    const JSONValue::Array existing =
        current ? current->arrayValue().value_or(JSONValue::Array{}) : JSONValue::Array{};
    JSONValue::Array bindings;
    // With no bindings to start from, both sub-antennas, 0 and 1, get an entry of their own.
    if (existing.isEmpty()) {
        for (int sub : {0, 1})
            bindings << JSONValue::object({{"subAntennaId", sub}, {"binding", binding}});
    } else {
        bool same = true;
        for (const JSONValue& element : existing) {
            // Each entry is copied and only its binding replaced, so its other members go back to
            // the station as they came.
            JSONValue::Object object = element.objectValue().value_or(JSONValue::Object{});
            const std::optional<JSONValue> was = element["binding"];
            // One differing or missing binding settles the answer, but the loop runs on because
            // the body must carry every entry, not just the changed ones.
            same = same && was && was->stringValue() == binding;
            object.insert(QStringLiteral("binding"), JSONValue(binding));
            bindings << JSONValue(object);
        }
        if (same)
            return {};
    }
    return JSONValue::Object{{QStringLiteral("antennaPortId"), JSONValue(antenna.id)},
                             {QStringLiteral("bindings"), JSONValue(bindings)}};
}

JSONValue::Object BaseStationReset::deviceDefaults(const MobileDevice& device, std::optional<qint64> firstRF)
{
    // Any type other than SKM gets the SEK defaults.
    const QString kind =
        device.type() == QLatin1String("SKM") ? QStringLiteral("SKM") : QStringLiteral("SEK");
    const std::optional<JSONValue> serial = device.json["serial"];
    // The template is built with the device's own id, serial and name, so those do not appear as
    // differences.
    const JSONValue::Object defaults = OfflineStation::defaultDevice(
        device.id, kind, serial ? serial->stringValue().value_or(QString()) : QString(), device.name());
    JSONValue::Object changes;
    if (device.json.isObject()) {
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
            if (neverWritten().contains(it.key()))
                continue;
            const std::optional<JSONValue> now = device.json[it.key()];
            // A setting the device does not report is left out, so a device is only sent keys it
            // already has.
            if (now && *now != *it)
                changes.insert(it.key(), *it);
        }
    }
    // With no RF channel on the station firstRF is empty and the device's channel stays as it is.
    if (firstRF && device.rfChannel() != firstRF)
        changes.insert(QStringLiteral("rfChannelId"), JSONValue(*firstRF));
    return changes;
}

BaseStationResetSummary BaseStationReset::summary(const StationRead& store)
{
    BaseStationResetSummary s;
    s.linkCount = store.audioLinks().size();
    for (const AudioPort& output : store.audioOutputs()) {
        s.outputsWithLink += linked(output.json, ResourcePaths::kMic) ? 1 : 0;
        s.outputsToChange += outputValues(output).isEmpty() ? 0 : 1;
    }
    for (const AudioPort& input : store.audioInputs()) {
        s.inputsWithLink += linked(input.json, ResourcePaths::kIem) ? 1 : 0;
        s.inputsToChange += inputValues(input).isEmpty() ? 0 : 1;
    }
    // Without any RF channel antennaBody is empty for every antenna, so this count stays 0.
    for (const Antenna& antenna : store.antennas())
        s.antennasToChange += antennaBody(store, antenna).isEmpty() ? 0 : 1;
    s.rfChannelCount = store.rfChannels().size();
    s.deviceCount = store.devices().size();
    return s;
}

QString BaseStationReset::safeFileName(const QString& name)
{
    // Replacing comes before trimming and cutting, and each character gives exactly one dash:
    // "A/B: 1" becomes "A-B- 1". A name of blanks alone trims to nothing and takes the fallback,
    // while "//" becomes "--" and is kept.
    QString out = name;
    for (const QChar c : QStringLiteral("/\\:?%*|\"<>"))
        out.replace(c, u'-');
    out = out.trimmed();
    return out.isEmpty() ? QStringLiteral("Base Station") : out.left(60);
}
