#include "zadezavu/maintenance/BaseStationResetter.h"

#include "foundation/net/APIResponse.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/maintenance/BaseStationReset.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"

#include <QPointer>
#include <QSet>
#include <QUuid>
#include <algorithm>

namespace {

bool linkedBy(const JSONValue& record, const QString& key)
{
    const std::optional<JSONValue> value = record[key];
    const std::optional<qint64> id = value ? value->intValue() : std::nullopt;
    return id && *id >= 0;
}

bool reads(const JSONValue& record, const char* key, qint64 wanted)
{
    const std::optional<JSONValue> value = record[key];
    return value && value->intValue() == wanted;
}

// A braced list in a range-for trips GCC 12's coroutine lowering; a named list does not.
const QStringList& linkKeys()
{
    static const QStringList keys{ResourcePaths::kMic, ResourcePaths::kIem};
    return keys;
}

// Built outside the coroutine for the same reason.
JSONValue::Object onlyMember(const QString& key, const JSONValue& value)
{
    JSONValue::Object object;
    object.insert(key, value);
    return object;
}

QSet<QString> defaultInterfaces()
{
    return {QStringLiteral("aoIp"), QStringLiteral("madi1"), QStringLiteral("madi2")};
}

QString n(qsizetype count)
{
    return QString::number(count);
}

} // namespace

BaseStationResetter::BaseStationResetter(QObject* parent)
    : QObject(parent)
{
}

BaseStationResetter::~BaseStationResetter() = default;

void BaseStationResetter::note(bool ok, const QString& text)
{
    m_log.append({QUuid::createUuid(), ok, text});
    Q_EMIT changed();
}

void BaseStationResetter::step(int done, int total)
{
    m_progress = std::min(1.0, double(done) / total);
    Q_EMIT changed();
}

QCoro::Task<> BaseStationResetter::run(StationRead& storeRef, BaseStationResetOptions options)
{
    if (m_running)
        co_return;
    QPointer<BaseStationResetter> self(this);
    QPointer<StationRead> store(&storeRef);
    const auto gone = [&] { return !self || !store; };
    if (const std::optional<QString> reason = store->readOnlyReason()) {
        note(false, L("Muutmine on lukus: ", "Editing is locked: ") + *reason);
        m_finished = true;
        Q_EMIT changed();
        co_return;
    }
    m_running = true;
    m_finished = false;
    m_log.clear();
    m_progress = 0;
    Q_EMIT changed();
    const int total = 5 + int(options.rfChannels) + int(options.deviceSettings) + int(options.unpairAll) +
                      int(options.rename);
    int done = 0;
    // A store that goes away mid-run ends it; there is nobody left to tell.
    const auto abandon = [&] {
        if (self) {
            m_running = false;
            m_finished = true;
            note(false, L("Baasjaam suleti – lähtestamine katkestati.", "The base station was closed – reset "
                                                                        "cancelled."));
        }
    };

    // The backup describes the station as it is now.
    co_await store->connection().refreshAll();
    if (gone())
        co_return abandon();
    const std::expected<QString, QString> backup = BaseStationReset::writeBackup(*store);
    if (!backup) {
        note(false, L("Varukoopiat ei õnnestunud salvestada – lähtestamine katkestati: ",
                      "Could not save the backup – reset cancelled: ") +
                        backup.error());
        m_running = false;
        m_finished = true;
        Q_EMIT changed();
        co_return;
    }
    m_backupPath = *backup;
    note(true, L("Varukoopia: ", "Backup: ") + *backup);
    step(++done, total);

    // Audio links: ports and devices first let go of them.
    note(true, L("Eemaldan audio linkid…", "Removing audio links…"));
    for (const AudioPort& output : store->audioOutputs()) {
        if (linkedBy(output.json, ResourcePaths::kMic)) {
            co_await StationWrites::of(*store).setOutput(output.id,
                                                         onlyMember(ResourcePaths::kMic, JSONValue(-1)));
            if (gone())
                co_return abandon();
        }
    }
    for (const AudioPort& input : store->audioInputs()) {
        if (linkedBy(input.json, ResourcePaths::kIem)) {
            co_await StationWrites::of(*store).setInput(input.id,
                                                        onlyMember(ResourcePaths::kIem, JSONValue(-1)));
            if (gone())
                co_return abandon();
        }
    }
    for (const MobileDevice& device : store->devices()) {
        for (const QString& key : linkKeys()) {
            if (!linkedBy(device.json, key))
                continue;
            co_await StationWrites::of(*store).setDevice(device, onlyMember(key, JSONValue(-1)));
            if (gone())
                co_return abandon();
        }
    }
    for (const AudioLink& link : store->audioLinks()) {
        co_await StationWrites::of(*store).deleteLink(link.id);
        if (gone())
            co_return abandon();
    }
    co_await store->connection().refreshAll();
    if (gone())
        co_return abandon();
    if (const qsizetype left = store->audioLinks().size(); left > 0)
        note(false, n(left) + L(" linki jäi alles", " links remain"));
    else
        note(true, L("Kõik audio linkid eemaldatud", "All audio links removed"));
    step(++done, total);

    // Inputs and outputs share one count of failures.
    qsizetype failures = 0;
    for (const AudioPort& input : store->audioInputs()) {
        const JSONValue::Object changes = BaseStationReset::inputValues(input);
        if (changes.isEmpty())
            continue;
        const StationWrites::Outcome outcome = co_await StationWrites::of(*store).setInput(input.id, changes);
        if (gone())
            co_return abandon();
        failures += outcome ? 0 : 1;
    }
    for (const AudioPort& output : store->audioOutputs()) {
        const JSONValue::Object changes = BaseStationReset::outputValues(output);
        if (changes.isEmpty())
            continue;
        const StationWrites::Outcome outcome =
            co_await StationWrites::of(*store).setOutput(output.id, changes);
        if (gone())
            co_return abandon();
        failures += outcome ? 0 : 1;
    }
    if (failures > 0)
        note(false, L("Sisendid/väljundid: ", "Inputs/outputs: ") + n(failures) +
                        L(" muudatust ebaõnnestus", " changes failed"));
    else
        note(true, L("Sisendite ja väljundite nimed ja allikad vaikimisi (AoIp)",
                     "Input and output names and sources set to default (AoIp)"));
    StationWrites::of(*store).setDefaultInputSource(QStringLiteral("AoIp"));
    StationWrites::of(*store).setDefaultOutputInterfaces(defaultInterfaces());
    step(++done, total);

    failures = 0;
    for (const Antenna& antenna : store->antennas()) {
        const JSONValue::Object body = BaseStationReset::antennaBody(*store, antenna);
        if (body.isEmpty())
            continue;
        const std::optional<APIResponse> answer = co_await StationWrites::of(*store).send(
            QStringLiteral("PUT"), ResourcePaths::kAntennas + u'/' + antenna.id, JSONValue(body));
        if (gone())
            co_return abandon();
        failures += answer && answer->ok() ? 0 : 1;
    }
    co_await store->refresh(ResourcePaths::kAntennas);
    if (gone())
        co_return abandon();
    if (failures > 0)
        note(false,
             L("Antennid: ", "Antennas: ") + n(failures) + L(" muudatust ebaõnnestus", " changes failed"));
    else
        note(true, L("Antennid vaikimisi RF Channelitele", "Antennas bound to the default RF Channels"));
    step(++done, total);

    if (options.rfChannels) {
        for (const RFChannel& channel : store->rfChannels()) {
            JSONValue::Object body = onlyMember(QStringLiteral("rfChannelId"), JSONValue(channel.id));
            const bool object = channel.json.isObject();
            if (!object || !reads(channel.json, "bandwidthMode", 6000))
                body.insert(QStringLiteral("bandwidthMode"), JSONValue(6000));
            if (!object || !reads(channel.json, "txPower", 50))
                body.insert(QStringLiteral("txPower"), JSONValue(50));
            const QString name = QStringLiteral("RF Channel ") + n(channel.id + 1) + QStringLiteral(": ");
            if (body.size() == 1) {
                note(true, name + L("juba vaikimisi", "already default"));
                continue;
            }
            const std::optional<APIResponse> answer = co_await StationWrites::of(*store).send(
                QStringLiteral("PUT"), ResourcePaths::kChannels + u'/' + n(channel.id), JSONValue(body));
            if (gone())
                co_return abandon();
            note(answer && answer->ok(), name + QStringLiteral("Bandwidth 6 MHz, RF Power 50 mW"));
        }
        co_await store->refresh(ResourcePaths::kChannels);
        if (gone())
            co_return abandon();
        step(++done, total);
    }

    if (options.deviceSettings) {
        const QList<RFChannel> channels = store->rfChannels();
        const std::optional<qint64> firstRF =
            channels.isEmpty() ? std::nullopt : std::optional<qint64>(channels.first().id);
        qsizetype reset = 0;
        for (const MobileDevice& device : store->devices()) {
            const JSONValue::Object changes = BaseStationReset::deviceDefaults(device, firstRF);
            if (changes.isEmpty())
                continue;
            const StationWrites::Outcome all = co_await StationWrites::of(*store).setDevice(device, changes);
            if (gone())
                co_return abandon();
            if (all) {
                ++reset;
                continue;
            }
            // One key at a time, so what the device takes is not lost with what it refuses.
            QStringList refused;
            for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
                const StationWrites::Outcome single =
                    co_await StationWrites::of(*store).setDevice(device, onlyMember(it.key(), *it));
                if (gone())
                    co_return abandon();
                if (!single)
                    refused << it.key();
            }
            if (refused.isEmpty()) {
                ++reset;
                note(true, device.name());
            } else {
                note(false, device.name() + L(" – ei rakendunud: ", " – not applied: ") +
                                refused.join(QStringLiteral(", ")));
            }
        }
        co_await store->refresh(ResourcePaths::kPaired);
        if (gone())
            co_return abandon();
        note(true, L("Mobile Device seaded vaikimisi: ", "Mobile Device settings set to default: ") +
                       n(reset) + L(" seadet", " devices"));
        step(++done, total);
    }

    if (options.unpairAll) {
        const QList<MobileDevice> devices = store->devices();
        for (const MobileDevice& device : devices) {
            co_await StationWrites::of(*store).unpair(device.id);
            if (gone())
                co_return abandon();
        }
        co_await store->refresh(ResourcePaths::kPaired);
        if (gone())
            co_return abandon();
        if (const qsizetype left = store->devices().size(); left > 0)
            note(false, n(left) + L(" seadet jäi seotuks", " devices are still paired"));
        else
            note(true, L("Kõigi ", "Unpaired all ") + n(devices.size()) +
                           L(" seadme sidumine eemaldatud", " devices"));
        step(++done, total);
    }

    if (options.rename) {
        const StationWrites::Outcome renamed =
            co_await StationWrites::of(*store).renameBaseStation(options.newName);
        if (gone())
            co_return abandon();
        // The name as the station got it: cleaned to its alphabet and cut.
        note(bool(renamed),
             L("Uus nimi: ", "New name: ") + StationFacts::cleanedStationName(options.newName));
        step(++done, total);
    }

    co_await store->connection().refreshAll();
    if (gone())
        co_return abandon();
    m_progress = 1;
    m_running = false;
    m_finished = true;
    const qsizetype failed = std::ranges::count_if(m_log, [](const LogLine& line) { return !line.ok; });
    if (failed > 0) {
        note(false, L("Valmis – ", "Done – ") + n(failed) +
                        L(" sammu ei õnnestunud (vt ülal).", " steps failed (see above)."));
    } else {
        note(true, L("Valmis – kõik sammud õnnestusid.", "Done – all steps succeeded."));
        StationWrites::of(*store).setLastError(std::nullopt);
    }
}
