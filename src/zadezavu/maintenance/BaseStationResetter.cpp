/*
 * Carries out a base-station reset as one coroutine that refreshes the mirror, saves a backup,
 * runs the chosen steps in a fixed order, refreshes again and sums up. Nothing is written to the
 * station until the backup is on disk. The steps share one Run and answer false only when the
 * resetter, the writes or the store has gone away; a refused write does not stop the reset.
 * Results go into the log, whose failed lines decide the closing message. Each log line and
 * progress change emits changed(), so the state flags are set before the line that ends a run.
 */
#include "zadezavu/maintenance/BaseStationResetter.h"

#include "foundation/net/APIResponse.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/maintenance/BaseStationReset.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QPointer>
#include <QSet>
#include <QUuid>
#include <algorithm>

namespace {

// Same rule as in the summary's count: 0 and above is a link, while -1, a missing key or a
// non-integer is none. This keeps the steps from writing -1 where there is nothing to let go of.
bool linkedBy(const JSONValue& record, const QString& key)
{
    const std::optional<JSONValue> value = record[key];
    const std::optional<qint64> id = value ? value->intValue() : std::nullopt;
    return id && *id >= 0;
}

// A missing or non-integer value does not equal the wanted number, so the caller treats it as
// needing a write.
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
    // Progress counts finished steps. With no options chosen the total is 3 + 2 = 5, so it reads
    // 0.2 after the backup and 0.8 after the antennas; summarise() sets the final 1.
    m_progress = std::min(1.0, double(done) / total);
    Q_EMIT changed();
}

/// What the steps of one run share. Each step re-checks gone() after every
/// wait: the resetter and the store may both go away meanwhile.
struct BaseStationResetter::Run
{
    // These pointers turn null when their object is destroyed, which is what gone() looks at. The
    // Run itself lives in the frame of run(), which awaits each step, so the reference a step
    // holds stays valid across its waits.
    QPointer<BaseStationResetter> self;
    QPointer<StationWrites> writes;
    WeakStationRead store;
    /// The tab's connection, alive as long as its writes are.
    StationState* connection;
    BaseStationResetOptions options;

    [[nodiscard]] bool gone() const { return !self || !writes || !store; }
};

QCoro::Task<> BaseStationResetter::run(StationWrites& writes, StationState& connection,
                                       BaseStationResetOptions options)
{
    // A second call during a run does nothing, so two resets never mix their writes or log lines.
    if (m_running)
        co_return;
    Run run{this, &writes, &writes.read(), &connection, std::move(options)};
    // Checked before any state of the new run is set up: a locked station gets one failed line,
    // and the earlier log and progress are kept.
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(writes.read())) {
        note(false, L("Muutmine on lukus: ", "Editing is locked: ") + *reason);
        m_finished = true;
        Q_EMIT changed();
        co_return;
    }
    m_running = true;
    m_finished = false;
    // summarise() counts failed lines over the whole log, so lines of an earlier run must not
    // remain.
    m_log.clear();
    m_progress = 0;
    Q_EMIT changed();
    // The steps after the backup, in their order.
    QList<Step> steps{&BaseStationResetter::removeLinks, &BaseStationResetter::resetPorts,
                      &BaseStationResetter::resetAntennas};
    if (run.options.rfChannels)
        steps << &BaseStationResetter::resetRFChannels;
    // Devices get their settings before unpairing, because resetDevices works through the store's
    // device list and unpairing is meant to empty it.
    if (run.options.deviceSettings)
        steps << &BaseStationResetter::resetDevices;
    if (run.options.unpairAll)
        steps << &BaseStationResetter::unpairDevices;
    if (run.options.rename)
        steps << &BaseStationResetter::rename;
    // The backup and the re-read at the end count as steps too.
    const int total = int(steps.size()) + 2;
    int done = 0;
    // A store that goes away mid-run ends it; there is nobody left to tell.
    const auto abandon = [&run] {
        // If the resetter itself is gone no member may be touched. Otherwise the flags change
        // first, since note() emits changed() and listeners should already see the run as ended.
        if (BaseStationResetter* self = run.self) {
            self->m_running = false;
            self->m_finished = true;
            self->note(false, L("Baasjaam suleti – lähtestamine katkestati.",
                                "The base station was closed – reset cancelled."));
        }
    };

    // The backup describes the station as it is now.
    co_await run.connection->refreshAll();
    if (run.gone())
        co_return abandon();
    // backUp() has already logged the failure and ended the run, so abandon() is not called as
    // well.
    if (!backUp(*run.store))
        co_return;
    step(++done, total);
    for (const Step next : steps) {
        // False means something has gone away, possibly this object, so the run must leave without
        // calling step().
        const bool here = co_await (this->*next)(run);
        if (!here)
            co_return abandon();
        step(++done, total);
    }
    // Reads the station back after the last write, so the mirror shows the result when the closing
    // line appears.
    co_await run.connection->refreshAll();
    if (run.gone())
        co_return abandon();
    summarise(*run.writes);
}

// Sets the flags without emitting changed(); the caller has to emit it afterwards, directly or
// through note().
void BaseStationResetter::end()
{
    m_running = false;
    m_finished = true;
}

bool BaseStationResetter::backUp(const StationRead& store)
{
    // The file takes the station's name as it is before the optional rename step. There is no wait
    // in here, so the store passed in needs no further check.
    const std::expected<QString, QString> backup = BaseStationReset::writeBackup(store);
    if (!backup) {
        note(false, L("Varukoopiat ei õnnestunud salvestada – lähtestamine katkestati: ",
                      "Could not save the backup – reset cancelled: ") +
                        backup.error());
        end();
        // note() emitted while the run still counted as running, so listeners need another signal
        // to see that it ended.
        Q_EMIT changed();
        return false;
    }
    m_backupPath = *backup;
    note(true, L("Varukoopia: ", "Backup: ") + *backup);
    return true;
}

// Audio links: ports and devices first let go of them.
QCoro::Task<bool> BaseStationResetter::removeLinks(Run& run)
{
    note(true, L("Eemaldan audio linkid…", "Removing audio links…"));
    for (const AudioPort& output : run.store->audioOutputs()) {
        if (linkedBy(output.json, ResourcePaths::kMic)) {
            // The answers to the writes in this step are not looked at; what counts is the number
            // of links left after the re-read below.
            co_await run.writes->setOutput(output.id, onlyMember(ResourcePaths::kMic, JSONValue(-1)));
            // Tested before the loop goes on, because the next pass uses the store and the writes
            // again.
            if (run.gone())
                co_return false;
        }
    }
    for (const AudioPort& input : run.store->audioInputs()) {
        if (linkedBy(input.json, ResourcePaths::kIem)) {
            co_await run.writes->setInput(input.id, onlyMember(ResourcePaths::kIem, JSONValue(-1)));
            if (run.gone())
                co_return false;
        }
    }
    for (const MobileDevice& device : run.store->devices()) {
        // A device can hold both kinds of link, and each one is let go of in its own write.
        for (const QString& key : linkKeys()) {
            if (!linkedBy(device.json, key))
                continue;
            co_await run.writes->setDevice(device, onlyMember(key, JSONValue(-1)));
            if (run.gone())
                co_return false;
        }
    }
    for (const AudioLink& link : run.store->audioLinks()) {
        co_await run.writes->links().deleteLink(link.id);
        if (run.gone())
            co_return false;
    }
    // The success or failure line rests on this fresh list: two links still in it give "2 links
    // remain", whatever the single deletions answered.
    co_await run.connection->refreshAll();
    if (run.gone())
        co_return false;
    if (const qsizetype left = run.store->audioLinks().size(); left > 0)
        note(false, n(left) + L(" linki jäi alles", " links remain"));
    else
        note(true, L("Kõik audio linkid eemaldatud", "All audio links removed"));
    co_return true;
}

// Inputs and outputs share one count of failures.
QCoro::Task<bool> BaseStationResetter::resetPorts(Run& run)
{
    qsizetype failures = 0;
    for (const AudioPort& input : run.store->audioInputs()) {
        const JSONValue::Object changes = BaseStationReset::inputValues(input);
        // Ports already at their defaults cost no request and cannot add a failure.
        if (changes.isEmpty())
            continue;
        const StationWrites::Outcome outcome = co_await run.writes->setInput(input.id, changes);
        if (run.gone())
            co_return false;
        // Counts refused ports, not refused keys: one input and two outputs that fail give "3
        // changes failed", however many values each was sent.
        failures += outcome ? 0 : 1;
    }
    for (const AudioPort& output : run.store->audioOutputs()) {
        const JSONValue::Object changes = BaseStationReset::outputValues(output);
        if (changes.isEmpty())
            continue;
        const StationWrites::Outcome outcome = co_await run.writes->setOutput(output.id, changes);
        if (run.gone())
            co_return false;
        failures += outcome ? 0 : 1;
    }
    if (failures > 0)
        note(false, L("Sisendid/väljundid: ", "Inputs/outputs: ") + n(failures) +
                        L(" muudatust ebaõnnestus", " changes failed"));
    else
        note(true, L("Sisendite ja väljundite nimed ja allikad vaikimisi (AoIp)",
                     "Input and output names and sources set to default (AoIp)"));
    // The preferences are set even when some ports refused their change. No wait lies between the
    // last gone() check and here, so the writes can be used without another one.
    run.writes->preferences().setDefaultInputSource(QStringLiteral("AoIp"));
    run.writes->preferences().setDefaultOutputInterfaces(defaultInterfaces());
    co_return true;
}

QCoro::Task<bool> BaseStationResetter::resetAntennas(Run& run)
{
    qsizetype failures = 0;
    for (const Antenna& antenna : run.store->antennas()) {
        // Worked out anew for each antenna from the store as it is now, so an antenna already
        // bound to its default channel is skipped.
        const JSONValue::Object body = BaseStationReset::antennaBody(*run.store, antenna);
        if (body.isEmpty())
            continue;
        const std::optional<APIResponse> answer = co_await run.writes->path().send(
            QStringLiteral("PUT"), ResourcePaths::kAntennas + u'/' + antenna.id, JSONValue(body));
        if (run.gone())
            co_return false;
        // No answer at all counts as a failure, the same as an answer that is not ok.
        failures += answer && answer->ok() ? 0 : 1;
    }
    // These bodies go straight through the write path, so the antennas are read again to bring the
    // mirror up to date.
    co_await run.store->refresh(ResourcePaths::kAntennas);
    if (run.gone())
        co_return false;
    if (failures > 0)
        note(false,
             L("Antennid: ", "Antennas: ") + n(failures) + L(" muudatust ebaõnnestus", " changes failed"));
    else
        note(true, L("Antennid vaikimisi RF Channelitele", "Antennas bound to the default RF Channels"));
    co_return true;
}

QCoro::Task<bool> BaseStationResetter::resetRFChannels(Run& run)
{
    for (const RFChannel& channel : run.store->rfChannels()) {
        // The id is in the body from the start, so a size of 1 further down means neither value
        // has to change. A channel with bandwidthMode 6000 and txPower 25 gets a body of its id
        // and txPower 50.
        JSONValue::Object body = onlyMember(QStringLiteral("rfChannelId"), JSONValue(channel.id));
        const bool object = channel.json.isObject();
        // A record that is not an object cannot be compared, so both values are sent.
        if (!object || !reads(channel.json, "bandwidthMode", 6000))
            body.insert(QStringLiteral("bandwidthMode"), JSONValue(6000));
        if (!object || !reads(channel.json, "txPower", 50))
            body.insert(QStringLiteral("txPower"), JSONValue(50));
        // The log shows id + 1 while the request path uses the id itself: id 0 appears as "RF
        // Channel 1".
        const QString name = QStringLiteral("RF Channel ") + n(channel.id + 1) + QStringLiteral(": ");
        if (body.size() == 1) {
            note(true, name + L("juba vaikimisi", "already default"));
            continue;
        }
        const std::optional<APIResponse> answer = co_await run.writes->path().send(
            QStringLiteral("PUT"), ResourcePaths::kChannels + u'/' + n(channel.id), JSONValue(body));
        if (run.gone())
            co_return false;
        // Each channel has its own log line, so every one that fails adds to the failed steps in
        // the closing message.
        note(answer && answer->ok(), name + QStringLiteral("Bandwidth 6 MHz, RF Power 50 mW"));
    }
    co_await run.store->refresh(ResourcePaths::kChannels);
    co_return !run.gone();
}

QCoro::Task<bool> BaseStationResetter::resetDevices(Run& run)
{
    const QList<RFChannel> channels = run.store->rfChannels();
    // Stays empty when the station has no RF channel; deviceDefaults then leaves the channel of
    // each device alone.
    const std::optional<qint64> firstRF =
        channels.isEmpty() ? std::nullopt : std::optional<qint64>(channels.first().id);
    qsizetype reset = 0;
    for (const MobileDevice& device : run.store->devices()) {
        const JSONValue::Object changes = BaseStationReset::deviceDefaults(device, firstRF);
        if (changes.isEmpty())
            continue;
        // All differences go in one write first; the slower write per key is used only when that
        // is refused.
        const StationWrites::Outcome all = co_await run.writes->setDevice(device, changes);
        if (run.gone())
            co_return false;
        if (all) {
            ++reset;
            continue;
        }
        // One key at a time, so what the device takes is not lost with what it refuses.
        QStringList refused;
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
            const StationWrites::Outcome single =
                co_await run.writes->setDevice(device, onlyMember(it.key(), *it));
            if (run.gone())
                co_return false;
            // If two of three keys are accepted, those two stay applied, the third is named in the
            // log, and the device is not counted as reset.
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
    co_await run.store->refresh(ResourcePaths::kPaired);
    if (run.gone())
        co_return false;
    // The count covers devices whose changes all went through, not those already at their
    // defaults: of five devices with two at default and one refusing a key, it says 2. The line is
    // always a success, since each refusal has a failed line of its own.
    note(true, L("Mobile Device seaded vaikimisi: ", "Mobile Device settings set to default: ") + n(reset) +
                   L(" seadet", " devices"));
    co_return true;
}

QCoro::Task<bool> BaseStationResetter::unpairDevices(Run& run)
{
    // A copy is kept because the closing line needs the number of devices there were before, and
    // the store's list is read again after the unpairing.
    const QList<MobileDevice> devices = run.store->devices();
    for (const MobileDevice& device : devices) {
        co_await run.writes->links().unpair(device.id);
        if (run.gone())
            co_return false;
    }
    co_await run.store->refresh(ResourcePaths::kPaired);
    if (run.gone())
        co_return false;
    // Judged by the devices still listed after the refresh, not by the answers to the single
    // unpair calls.
    if (const qsizetype left = run.store->devices().size(); left > 0)
        note(false, n(left) + L(" seadet jäi seotuks", " devices are still paired"));
    else
        note(true,
             L("Kõigi ", "Unpaired all ") + n(devices.size()) + L(" seadme sidumine eemaldatud", " devices"));
    co_return true;
}

QCoro::Task<bool> BaseStationResetter::rename(Run& run)
{
    const StationWrites::Outcome renamed = co_await run.writes->renameBaseStation(run.options.newName);
    if (run.gone())
        co_return false;
    // The name as the station got it: cleaned to its alphabet and cut.
    note(bool(renamed),
         L("Uus nimi: ", "New name: ") + StationFacts::cleanedStationName(run.options.newName));
    co_return true;
}

void BaseStationResetter::summarise(StationWrites& writes)
{
    m_progress = 1;
    end();
    // Counted before the closing line is added, so that line does not count itself. Two failed
    // lines give "2 steps failed", although both may come from the same step.
    const qsizetype failed = std::ranges::count_if(m_log, [](const LogLine& line) { return !line.ok; });
    if (failed > 0) {
        note(false, L("Valmis – ", "Done – ") + n(failed) +
                        L(" sammu ei õnnestunud (vt ülal).", " steps failed (see above)."));
    } else {
        note(true, L("Valmis – kõik sammud õnnestusid.", "Done – all steps succeeded."));
        // The last error is cleared only when no line in the log failed; otherwise it is left as
        // it is.
        writes.path().setLastError(std::nullopt);
    }
}
