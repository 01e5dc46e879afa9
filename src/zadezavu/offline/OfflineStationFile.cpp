// Offline stations on disk: one compact JSON record per station, named by its
// UUID, in the folder "offline" of the application-support folder.

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/SettingsTransfer.h"
#include "platform/Clock.h"
#include "platform/SafeSave.h"
#include "zadezavu/offline/OfflineJson.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/setup/SetupFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cmath>

using namespace ResourcePaths;

using namespace OfflineJson;

bool OfflineStation::testNoSave = false;

namespace {

const QString kFormat = QStringLiteral("ZadezavuOfflineStation");
constexpr qint64 kSaveDelayMs = 400;

// Milliseconds survive as the fraction: 1500 ms becomes 1.5, which dateFromSeconds turns back into
// 1500 ms.
double secondsSinceEpoch(const QDateTime& t)
{
    return static_cast<double>(t.toMSecsSinceEpoch()) / 1000.0;
}

/// Seconds from a file; nothing when they cannot be a date.
std::optional<QDateTime> dateFromSeconds(const JSONValue& value)
{
    const auto seconds = finiteNumber(value);
    // The bound keeps the conversion below in range: 1e13 seconds times 1000 is 1e16, which fits a
    // qint64, so neither llround nor the cast can overflow.
    if (!seconds || std::abs(*seconds) > 1e13)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(*seconds * 1000.0)), Qt::UTC);
}

std::optional<QUuid> uuidFrom(const JSONValue& value)
{
    const auto text = value.stringValue();
    if (!text)
        return std::nullopt;
    const QUuid uuid = QUuid::fromString(*text);
    return uuid.isNull() ? std::nullopt : std::optional<QUuid>(uuid);
}

} // namespace

// Counterpart of from(). Items are written as plain arrays without their map keys, because each
// holds its id in the member named by collectionIdKeys(), and from() rebuilds the key from that.
JSONValue OfflineStation::toJSON() const
{
    JSONValue::Array order;
    for (qint64 id : m_deviceOrder)
        order.append(JSONValue(id));
    JSONValue::Object collections;
    for (const QString& path : m_collections.keys()) {
        // This collection isn't saved; a station loaded from such a record has the empty one made
        // by the constructor.
        if (path != kPairable)
            collections.insert(path, JSONValue(JSONValue::Array(sortedItems(path))));
    }
    JSONValue::Object singles;
    for (auto it = m_singles.cbegin(); it != m_singles.cend(); ++it)
        singles.insert(it.key(), *it);
    return JSONValue::object({
        {"format", kFormat},
        {"version", 1},
        {"id", uuidText()},
        {"name", m_name},
        {"color", m_colorName},
        {"dirty", m_changedSinceFileSave},
        {"createdAt", secondsSinceEpoch(m_createdAt)},
        {"deviceOrder", JSONValue(order)},
        {"defaults", JSONValue(m_defaults)},
        {"singles", JSONValue(singles)},
        {"collections", JSONValue(collections)},
    });
}

QString OfflineStation::folder()
{
    return QDir(AppPaths::support()).filePath(QStringLiteral("offline"));
}

QString OfflineStation::filePath() const
{
    return QDir(folder()).filePath(uuidText() + QStringLiteral(".json"));
}

// The timer is made on the first call and reused. Each call starts the wait afresh, so changes at
// 0, 300 and 600 ms lead to one write at 1000 ms. The record is built at that moment and so
// includes all three.
void OfflineStation::scheduleSave()
{
    if (!m_saveTimer) {
        m_saveTimer = Clock::shared().createTimer(this);
        m_saveTimer->setSingleShot(true);
        connect(m_saveTimer, &ClockTimer::timeout, this, &OfflineStation::saveNow);
    }
    m_saveTimer->stop();
    m_saveTimer->start(kSaveDelayMs);
}

bool OfflineStation::savePending() const
{
    return m_saveTimer && m_saveTimer->isActive();
}

// Stopping the timer first means a direct call also uses up a pending delayed save, even when the
// check below returns without writing. Later failures are logged and not retried, and a failed
// encoding leaves the existing file as it is.
void OfflineStation::saveNow()
{
    if (m_saveTimer)
        m_saveTimer->stop();
    if (testNoSave || SettingsTransfer::restartPending())
        return;
    const auto report = [](const QString& error) {
        qCWarning(lcOffline).noquote() << "Offline station save failed:" << error;
    };
    if (!QDir().mkpath(folder())) {
        report(QStringLiteral("cannot create %1").arg(folder()));
        return;
    }
    const auto bytes = toJSON().encodedBytes(false);
    if (!bytes) {
        report(QStringLiteral("the station holds a number JSON cannot carry"));
        return;
    }
    // A slash only ever occurs inside a JSON string, so escaping it in the
    // whole text escapes exactly the slashes of the strings.
    QByteArray data = *bytes;
    data.replace("/", "\\/");
    if (const auto written = SafeSave::write(filePath(), data); !written)
        report(written.error());
}

// The timer is stopped first, since a pending save would otherwise write the file again after its
// removal. A later scheduleSave on the same object can still create it anew.
void OfflineStation::deleteFile()
{
    if (m_saveTimer)
        m_saveTimer->stop();
    if (testNoSave || SettingsTransfer::restartPending())
        return;
    QFile::remove(filePath());
}

// Needs only an object with a readable id and doesn't check the format, so the host is found
// without building a station. It matches host() of a station that from() makes of the same record.
std::optional<QString> OfflineStation::recordHost(const JSONValue& record)
{
    const std::optional<QUuid> uuid =
        record.isObject() ? uuidFrom(record["id"].value_or(JSONValue())) : std::nullopt;
    return uuid ? std::optional(hostFor(*uuid)) : std::nullopt;
}

// The format text and a usable id are required; without them the result is null. The rest falls
// back: a missing name becomes empty, a missing or unlisted color becomes purple, and an unusable
// createdAt keeps the time set by the constructor. The changed flag is set directly, without
// fileSaveStateChanged().
std::shared_ptr<OfflineStation> OfflineStation::from(const JSONValue& json)
{
    if (!json.isObject() || json["format"].value_or(JSONValue()).stringValue() != kFormat)
        return nullptr;
    const auto uuid = uuidFrom(json["id"].value_or(JSONValue()));
    if (!uuid)
        return nullptr;
    const JSONValue::Object record = members(json);
    auto station =
        std::make_shared<OfflineStation>(*uuid, textOf(record, QStringLiteral("name")).value_or(QString()),
                                         textOf(record, QStringLiteral("color")).value_or(QString()));
    station->m_changedSinceFileSave = record.value(QStringLiteral("dirty")) == JSONValue(true);
    if (const auto created = dateFromSeconds(record.value(QStringLiteral("createdAt"))))
        station->m_createdAt = *created;
    for (const JSONValue& id :
         record.value(QStringLiteral("deviceOrder")).arrayValue().value_or(JSONValue::Array{})) {
        if (const auto n = id.intValue())
            station->m_deviceOrder.append(*n);
    }
    station->m_defaults = members(record.value(QStringLiteral("defaults")));
    const JSONValue::Object singles = members(record.value(QStringLiteral("singles")));
    for (auto it = singles.cbegin(); it != singles.cend(); ++it)
        station->m_singles.insert(it.key(), *it);
    if (!station->m_singles.value(kNetwork).isArray())
        station->m_singles.insert(kNetwork, defaultNetwork());

    const JSONValue::Object collections = members(record.value(QStringLiteral("collections")));
    for (auto it = collections.cbegin(); it != collections.cend(); ++it) {
        const QString idKey = collectionIdKeys().value(it.key());
        if (idKey.isEmpty())
            continue;
        Items items;
        for (const JSONValue& element : it->arrayValue().value_or(JSONValue::Array{})) {
            const auto item = element.objectValue();
            if (!item || !item->contains(idKey))
                continue;
            const JSONValue id = item->value(idKey);
            // The key is rebuilt from the item's own id: an rfChannelId of 1 gives "1", an
            // antennaPortId of "a" gives "a". An id that is neither a whole number nor text drops
            // the item, and of two items with the same id the later one replaces the earlier.
            QString key;
            if (const auto n = id.intValue())
                key = idText(*n);
            else if (const auto text = id.stringValue())
                key = *text;
            else
                continue;
            items.insert(key, element);
        }
        station->m_collections.insert(it.key(), items);
    }
    // Has to follow the loop above, because before it the inputs collection is still empty.
    station->normalizeStereoInputs();
    return station;
}

QList<std::shared_ptr<OfflineStation>> OfflineStation::loadAll(const QStringList& order)
{
    QList<std::shared_ptr<OfflineStation>> stations;
    QHash<QUuid, QString> fileOf; // station id → the file it was read from
    const QDir dir(folder());
    // Sorting by name fixes the reading order, which decides which of two duplicate files counts
    // as first and how stations that tie in the final sort are ordered.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.suffix() != u"json")
            continue;
        QFile file(entry.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray data = file.readAll();
        if (data.isEmpty())
            continue;
        const auto json = JSONValue::parse(data);
        if (!json)
            continue;
        auto station = from(*json);
        if (!station)
            continue;

        // Two files with the same station id would both save to one file and
        // overwrite each other. Keep the one the station saves to (named by
        // its id), else the first; the other file stays on disk untouched.
        const QUuid id = station->uuid();
        if (fileOf.contains(id)) {
            const bool ownFile = QUuid::fromString(entry.completeBaseName()) == id;
            qCWarning(lcOffline).noquote()
                << "Offline station" << station->uuidText() << "found in both" << fileOf.value(id) << "and"
                << entry.fileName() << "- using" << (ownFile ? entry.fileName() : fileOf.value(id));
            if (!ownFile)
                continue;
            const auto same = [&](const std::shared_ptr<OfflineStation>& s) { return s->uuid() == id; };
            stations.erase(std::remove_if(stations.begin(), stations.end(), same), stations.end());
        }
        fileOf.insert(id, entry.fileName());
        stations.append(std::move(station));
    }

    // For an id listed twice the first place counts, and texts that are no UUID are ignored.
    QHash<QUuid, qsizetype> position;
    for (qsizetype i = 0; i < order.size(); ++i) {
        const QUuid id = QUuid::fromString(order[i]);
        if (!id.isNull() && !position.contains(id))
            position.insert(id, i);
    }
    // One past the last index, so unlisted stations sort after all listed ones. With the order B,
    // A and unlisted C and D, the positions are B 0, A 1, C and D 2, and the older of C and D
    // comes first.
    const qsizetype unlisted = order.size();
    std::stable_sort(stations.begin(), stations.end(), [&](const auto& a, const auto& b) {
        const qsizetype pa = position.value(a->uuid(), unlisted);
        const qsizetype pb = position.value(b->uuid(), unlisted);
        if (pa != pb)
            return pa < pb;
        return a->createdAt() < b->createdAt();
    });
    return stations;
}

// The record gets a new id before from() reads it; with the old one the copy would save to the
// original station's file and share its host. A missing or empty name argument keeps the recorded
// name.
std::shared_ptr<OfflineStation> OfflineStation::importSession(const JSONValue& json,
                                                              const std::optional<QString>& name)
{
    if (!json.isObject() || json["format"].value_or(JSONValue()).stringValue() != kFormat)
        return nullptr;
    // Without its devices it is no station of ours to take over as it is.
    if (!members(json["collections"].value_or(JSONValue())).contains(kPaired))
        return nullptr;
    JSONValue::Object record = members(json);
    record.insert(QStringLiteral("id"),
                  JSONValue(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()));
    if (name && !name->isEmpty())
        record.insert(QStringLiteral("name"), JSONValue(*name));
    record.insert(QStringLiteral("createdAt"), JSONValue(secondsSinceEpoch(Clock::shared().now())));
    auto station = from(JSONValue(record));
    // The record may carry dirty as true, so the flag is cleared after from() has read it.
    if (station)
        station->m_changedSinceFileSave = false;
    return station;
}

// Later steps win over earlier ones: the base, then the setup file, then extra, whose documents
// replace those at the same paths. Stereo pairs are completed only after the file has been loaded
// over the default inputs.
std::shared_ptr<OfflineStation> OfflineStation::create(const QString& name, const QString& colorName,
                                                       bool madi1, bool madi2, const SetupFile* file,
                                                       const QMap<QString, JSONValue>& extra)
{
    auto station = std::make_shared<OfflineStation>(QUuid::createUuid(), name, colorName);
    station->buildBase(madi1, madi2);
    if (file)
        station->load(*file);
    station->normalizeStereoInputs();
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        station->m_singles.insert(it.key(), *it);
    station->m_changedSinceFileSave = false;
    return station;
}

// Either of two signs is enough: a clock output entry for the slot, or an input whose source names
// it, "Madi2" for slot 2. The inputs are searched only when the entry is absent.
bool OfflineStation::fileUsesMadi(const SetupFile& file, int slot)
{
    if (file.clocks().contains(QStringLiteral("/api/audio/interface/madi%1/output").arg(slot)))
        return true;
    const QString source = QStringLiteral("Madi%1").arg(slot);
    const JSONValue::Array inputs = file.inputs();
    return std::any_of(inputs.cbegin(), inputs.cend(), [&](const JSONValue& input) {
        return textOf(members(input), QStringLiteral("inputSource")) == source;
    });
}

// For display only; the record stores the plain color name. Purple is the fallthrough, so an
// unknown name gets the label of the color that setColorName would put in its place.
QString OfflineStation::colorLabel(const QString& colorName)
{
    if (colorName == u"green")
        return L("Roheline", "Green");
    if (colorName == u"orange")
        return L("Oranž", "Orange");
    if (colorName == u"pink")
        return L("Roosa", "Pink");
    return L("Lilla", "Purple");
}
