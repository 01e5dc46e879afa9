/*
 * Applies a loaded setup to a connected base station in stages, writing one log line per outcome
 * and updating the progress as it goes. A shared Run carries the state between the coroutine
 * stages: the links to keep, the new link made for each setup link and the stereo input pairs. Old
 * links go first, then RF channels, devices, new links, outputs, inputs and clocks follow, because
 * routing needs the ids of links made just before. Each stage checks after every wait that the
 * station is still there and returns false when it is not; a refused write is logged and the run
 * goes on.
 */
#include "zadezavu/setup/apply/SetupApplier.h"

#include "devices/DeviceGroupStore.h"
#include "foundation/net/APIResponse.h"
#include "foundation/params/DeviceName.h"
#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/LinkMode.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationSetup.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/operations/PreferenceWrites.h"

#include <QPointer>
#include <QUuid>
#include <algorithm>

namespace {

// The two keys are shared by devices and ports. A device sends into its MIC link and an output
// plays it under the same key, while a device hears its IEM link and an input feeds it under the
// other. Writing -1 detaches.
const QString kMicKey = QStringLiteral("micAudiolinkId");
const QString kIemKey = QStringLiteral("iemAudiolinkId");

/// The whole-number member of an element (a number or numeric text).
std::optional<qint64> applierInt(const JSONValue& element, const QString& key)
{
    const std::optional<JSONValue> value = element[key];
    return value ? value->intValue() : std::nullopt;
}

/// The members of a non-empty object element; nothing for anything else.
std::optional<JSONValue::Object> usableElement(const JSONValue& element)
{
    // The stages skip whatever comes back as nothing, so a stray null, text or empty object in one
    // of the file's lists costs that entry alone.
    std::optional<JSONValue::Object> members = element.objectValue();
    if (!members || members->isEmpty())
        return std::nullopt;
    return members;
}

/// id + n as text, also for ids at the edge of the range.
QString plusText(qint64 id, qint64 n = 1)
{
    // Ids count from 0 and people count from 1, so id 0 is shown as "1". The sum is made unsigned
    // because the largest qint64 plus one would overflow, while as quint64 it still fits.
    if (id >= 0)
        return QString::number(static_cast<quint64>(id) + static_cast<quint64>(n));
    return QString::number(id + n);
}

/// A one-member body. (Braced lists inside a co_await expression trip GCC 12.)
JSONValue::Object applierField(const QString& key, const JSONValue& value)
{
    JSONValue::Object body;
    body.insert(key, value);
    return body;
}

// A QSet has no fixed order. Sorting makes the writes and the log lines come in the same order
// each time.
QList<qint64> ascending(const QSet<qint64>& ids)
{
    QList<qint64> list(ids.cbegin(), ids.cend());
    std::sort(list.begin(), list.end());
    return list;
}

/// The interface a clock output path belongs to ("madi1" of
/// "/api/audio/interface/madi1/output"); nothing for a path of fewer pieces.
std::optional<QString> clockInterfaceName(const QString& path)
{
    // Empty parts are skipped, so the leading slash adds no piece: the example splits into api,
    // audio, interface, madi1 and output, and index 3 of the 5 is "madi1".
    const QStringList pieces = path.split(u'/', Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return std::nullopt;
    return pieces.at(pieces.size() - 2);
}

QString deviceLabels(const QList<MobileDevice>& devices)
{
    QStringList labels;
    for (const MobileDevice& device : devices)
        labels << device.name();
    return labels.join(QStringLiteral(", "));
}

} // namespace

/// The state of one run; lives while the run's coroutines do.
struct SetupApplier::Run
{
    // These handles turn null when the applier or the station goes away during a wait. They have
    // to be looked at again after each co_await, since a check made before it says nothing about
    // the time after.
    QPointer<SetupApplier> applier;
    QPointer<StationWrites> writes;
    WeakStationRead store;
    /// The tab's connection, alive as long as its writes are.
    StationState* connection = nullptr;
    SetupFile file;
    Options options;
    // Kept as a double so that step() divides without cutting the result to a whole number.
    double doneSteps = 0;
    int totalSteps = 1;
    /// Links now on the station that stay untouched.
    QSet<qint64> keptLinks;
    /// Setup link id → the id of the link made for it in this run.
    QHash<qint64, qint64> createdLinks;
    /// Setup link id of a stereo link → the smallest input id of its pair.
    QHash<qint64, qint64> stereoFirstInput;
    /// Input id → the "inputSource" it takes over from the first input of its pair.
    QHash<qint64, JSONValue> pairedInputSource;

    // False means that the applier or the station is gone, not that a write failed. Stages pass it
    // on as their own false result, which ends the run.
    [[nodiscard]] bool alive() const { return applier && writes && store; }
    void note(bool ok, const QString& text) const
    {
        if (applier)
            applier->note(ok, text);
    }
    void step()
    {
        // Called at the end of a stage, and not at all when the stage ends early. The cap keeps
        // the progress within 1 if there are ever more steps than planned.
        doneSteps += 1;
        if (applier)
            applier->setProgress(std::min(1.0, doneSteps / totalSteps));
    }
};

SetupApplier::SetupApplier(QObject* parent)
    : QObject(parent)
{
}

SetupApplier::~SetupApplier() = default;

void SetupApplier::note(bool ok, const QString& text)
{
    m_log.append({QUuid::createUuid(), ok, text});
    Q_EMIT logChanged();
}

void SetupApplier::setProgress(double progress)
{
    if (m_progress == progress)
        return;
    m_progress = progress;
    Q_EMIT progressChanged();
}

void SetupApplier::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}

void SetupApplier::setFinished(bool finished)
{
    if (m_finished == finished)
        return;
    m_finished = finished;
    Q_EMIT finishedChanged();
}

// ---- the run -----------------------------------------------------------------------------

QCoro::Task<> SetupApplier::apply(SetupFile file, StationWrites& writes, StationState& connection,
                                  Options options)
{
    // The run is shared and each stage takes its pointer by value, so it outlives every wait even
    // if the applier is destroyed meanwhile.
    const auto run = std::make_shared<Run>();
    run->applier = this;
    run->writes = &writes;
    run->store = &writes.read();
    run->connection = &connection;
    run->file = std::move(file);
    run->options = std::move(options);
    // The reference points into the run, which this coroutine keeps alive, so it stays valid
    // across the waits.
    const Options& o = run->options;

    setRunning(true);
    setFinished(false);
    m_log.clear();
    Q_EMIT logChanged();
    setProgress(0);
    // The same condition decides in runStages() whether preStage() runs; the two must stay equal
    // or the step count no longer fits.
    const bool preStageNeeded = !o.unpair.isEmpty() || (!o.removeLinksOf.isEmpty() && !o.audio);
    // With everything chosen and an unpairing to do, the total is 2 + 1 + 3 + 1 = 7. The stages
    // report 6 steps: preparation, old links, RF, devices, new links and the final refresh. The
    // bar thus stops at 6/7 until the end of the run sets it to 1.
    run->totalSteps = (o.devices ? 2 : 1) + (o.rf ? 1 : 0) + (o.audio ? 3 : 0) + (preStageNeeded ? 1 : 0);

    const bool completed = co_await runStages(run);
    // `this` may be gone by now: only the run's weak handles are used.
    SetupApplier* const self = run->applier;
    if (!self)
        co_return;
    // Logged before the count below, so a closed station counts as one failure and the run cannot
    // end with the message that all steps succeeded.
    if (!completed)
        self->note(false, L("Baasjaam suleti – ülejäänud seadistust ei rakendatud.",
                            "The base station was closed – the rest of the setup was not applied."));
    // Counted before the closing line is added; that line is itself marked as failed when there
    // were failures and must not count itself.
    const auto failed =
        std::count_if(self->m_log.cbegin(), self->m_log.cend(), [](const LogLine& line) { return !line.ok; });
    self->setProgress(1);
    self->setRunning(false);
    self->setFinished(true);
    if (failed == 0)
        self->note(true, L("Valmis – kõik sammud õnnestusid.", "Done – all steps succeeded."));
    else
        self->note(false, L("Valmis – " + QString::number(failed) + " sammu ei õnnestunud (vt ülal).",
                            "Done – " + QString::number(failed) + " steps failed (see above)."));
    // The failures are already in the log, so the last error left by the writes is cleared. The
    // handle is null when the station was closed.
    if (run->writes)
        run->writes->path().setLastError(std::nullopt);
}

// Returns false only when the station or the applier went away. Refused writes end up in the log
// and do not stop the later stages.
QCoro::Task<bool> SetupApplier::runStages(RunPtr run)
{
    const Options& o = run->options;
    // Starts from a fresh state of the station, because the removals and lookups below go by what
    // the store holds.
    co_await run->connection->refreshAll();
    if (!run->alive())
        co_return false;

    if (!o.unpair.isEmpty() || (!o.removeLinksOf.isEmpty() && !o.audio)) {
        if (!co_await preStage(run))
            co_return false;
    }

    // Collected after the preparation, so links released there no longer count. A device that is
    // also to be unpaired or stripped of its links loses to that choice, and its links are not
    // protected by it.
    for (const qint64 id : o.keepLinksOf) {
        if (o.unpair.contains(id) || o.removeLinksOf.contains(id))
            continue;
        if (const std::optional<MobileDevice> device = StationLookups::device(*run->store, id)) {
            if (const std::optional<qint64> mic = device->micLink())
                run->keptLinks.insert(*mic);
            if (const std::optional<qint64> iem = device->iemLink())
                run->keptLinks.insert(*iem);
        }
    }

    // Old links are removed before the RF channels are changed and before new links are created on
    // those channels.
    if (o.audio && !co_await removeOldLinks(run))
        co_return false;
    if (o.rf && !co_await rfStage(run))
        co_return false;
    if (o.devices && !co_await deviceStage(run))
        co_return false;
    if (o.audio) {
        // Outputs and inputs can only be routed once linkStage() has filled createdLinks, which
        // translates the file's link ids into the station's new ones.
        if (!co_await linkStage(run) || !co_await outputStage(run))
            co_return false;
        // Has to run before inputStage(), which reads both tables it fills.
        stereoPrepass(*run);
        if (!co_await inputStage(run) || !co_await clockStage(run))
            co_return false;
        // Each of the two defaults is handled alone; a member that is missing or of another kind
        // leaves that preference as it is.
        if (const std::optional<JSONValue> defaults = run->file.defaults();
            defaults && defaults->isObject()) {
            if (const std::optional<QString> source =
                    (*defaults)["inputSource"].value_or(JSONValue()).stringValue())
                run->writes->preferences().setDefaultInputSource(*source);
            if (const std::optional<JSONValue::Array> list =
                    (*defaults)["outputInterfaces"].value_or(JSONValue()).arrayValue()) {
                // A set drops repeated names, and entries that are not text are passed over. An
                // empty array still sets the preference, to no interfaces.
                QSet<QString> interfaces;
                for (const JSONValue& name : *list) {
                    if (const std::optional<QString> text = name.stringValue())
                        interfaces.insert(*text);
                }
                run->writes->preferences().setDefaultOutputInterfaces(interfaces);
            }
        }
        co_await run->connection->refreshAll();
        if (!run->alive())
            co_return false;
        run->step();
    }
    co_return true;
}

// ---- removing ------------------------------------------------------------------------------

QCoro::Task<bool> SetupApplier::preStage(RunPtr run)
{
    // Handles the removals that do not depend on audio being applied. With audio chosen,
    // removeLinksOf is left to removeOldLinks(), so those links are not released twice.
    const Options& o = run->options;
    for (const qint64 id : ascending(o.unpair)) {
        const std::optional<MobileDevice> device = StationLookups::device(*run->store, id);
        if (!device)
            continue;
        const QString name = device->name();
        co_await run->writes->links().unpair(id);
        if (!run->alive())
            co_return false;
        // Success is judged by the result: the device must no longer be in the store. Its name was
        // copied beforehand because it cannot be looked up afterwards.
        run->note(!StationLookups::device(*run->store, id), L("Sidumine eemaldatud: ", "Unpaired: ") + name);
    }
    if (!o.audio) {
        for (const qint64 id : ascending(o.removeLinksOf)) {
            const std::optional<MobileDevice> device = StationLookups::device(*run->store, id);
            // A device without links is passed over without a log line, as there is nothing to
            // remove.
            if (!device || (!device->micLink() && !device->iemLink()))
                continue;
            const QString name = device->name();
            co_await run->writes->links().releaseDeviceLinks(*device);
            if (!run->alive())
                co_return false;
            run->note(true, L("Lingid eemaldatud: ", "Links removed: ") + name);
        }
    }
    // The later stages must see the station without the devices and links removed here.
    co_await run->connection->refreshAll();
    if (!run->alive())
        co_return false;
    run->step();
    co_return true;
}

// Clears the station's routing except for the links in keptLinks. References are let go in the
// order outputs, inputs, devices, and the links themselves are deleted last.
QCoro::Task<bool> SetupApplier::removeOldLinks(RunPtr run)
{
    const Options& o = run->options;
    const QString kept = QString::number(run->keptLinks.size());
    run->note(true, run->keptLinks.isEmpty()
                        ? L("Eemaldan olemasolevad audio lingid…", "Removing existing audio links…")
                        : L("Eemaldan audio lingid (" + kept + " alles jäetavat linki jäävad)…",
                            "Removing audio links (" + kept + " kept links stay)…"));

    // Outputs, inputs and devices let go of a link before it is deleted.
    for (const AudioPort& output : run->store->audioOutputs()) {
        const std::optional<qint64> link = StationLinks::outputLink(output);
        // A port on a kept link keeps its routing; outputStage() and inputStage() later leave such
        // a port alone as well.
        if (!link || run->keptLinks.contains(*link))
            continue;
        co_await run->writes->setOutput(output.id, applierField(kMicKey, JSONValue(-1)));
        if (!run->alive())
            co_return false;
    }
    for (const AudioPort& input : run->store->audioInputs()) {
        const std::optional<qint64> link = StationLinks::inputLink(input);
        if (!link || run->keptLinks.contains(*link))
            continue;
        co_await run->writes->setInput(input.id, applierField(kIemKey, JSONValue(-1)));
        if (!run->alive())
            co_return false;
    }
    for (const MobileDevice& device : run->store->devices()) {
        // The device's own choice decides, not whether its link is kept. If one device of a shared
        // link is to be kept and the other is not, the other is detached while the link stays for
        // the first.
        const bool detach = !o.keepLinksOf.contains(device.id) || o.unpair.contains(device.id) ||
                            o.removeLinksOf.contains(device.id);
        if (!detach)
            continue;
        if (device.micLink()) {
            // The device is looked up anew, since an earlier write may have changed it; the loop's
            // copy serves if it is no longer found.
            co_await run->writes->setDevice(StationLookups::device(*run->store, device.id).value_or(device),
                                            applierField(kMicKey, JSONValue(-1)));
            if (!run->alive())
                co_return false;
        }
        if (device.iemLink()) {
            co_await run->writes->setDevice(StationLookups::device(*run->store, device.id).value_or(device),
                                            applierField(kIemKey, JSONValue(-1)));
            if (!run->alive())
                co_return false;
        }
    }
    // By now the outputs, inputs and devices have been told to let go of these links.
    for (const AudioLink& link : run->store->audioLinks()) {
        if (run->keptLinks.contains(link.id))
            continue;
        co_await run->writes->links().deleteLink(link.id);
        if (!run->alive())
            co_return false;
    }
    // Without this refresh outputStage() and inputStage() could still see ports on the deleted
    // links.
    co_await run->connection->refreshAll();
    if (!run->alive())
        co_return false;
    run->note(true, L("Vanad lingid eemaldatud", "Old links removed"));
    run->step();
    co_return true;
}

// ---- RF channels and antennas ----------------------------------------------------------------

QCoro::Task<bool> SetupApplier::rfStage(RunPtr run)
{
    static const QStringList channelKeys{QStringLiteral("frequency"), QStringLiteral("bandwidthMode"),
                                         QStringLiteral("txPower"), QStringLiteral("rfStateOnStartup"),
                                         QStringLiteral("rfState")};
    // Channels are written straight through the write path by the id in the file. An entry without
    // a whole-number id is skipped without a log line.
    for (const JSONValue& element : run->file.rfChannels()) {
        const std::optional<JSONValue::Object> channel = usableElement(element);
        const std::optional<qint64> id =
            channel ? applierInt(element, QStringLiteral("rfChannelId")) : std::nullopt;
        if (!id)
            continue;
        JSONValue::Object body = applierField(QStringLiteral("rfChannelId"), JSONValue(*id));
        for (const QString& key : channelKeys) {
            // Only the listed members that have a value are sent, so a missing or null one leaves
            // the station's setting as it is.
            if (const auto it = channel->constFind(key); it != channel->cend() && !it->isNull())
                body.insert(key, *it);
        }
        const std::optional<APIResponse> answer = co_await run->writes->path().send(
            QStringLiteral("PUT"), QStringLiteral("/api/rf/channels/") + QString::number(*id),
            JSONValue(body));
        if (!run->alive())
            co_return false;
        // Used for the log text only: a frequency of 606500 is shown as 606.5 MHz, and a missing
        // one leaves the text after the colon empty.
        const std::optional<double> kHz = element["frequency"].value_or(JSONValue()).doubleValue();
        const QString frequency = kHz ? JSONValue::format(*kHz / 1000.0) + QStringLiteral(" MHz") : QString();
        run->note(answer && answer->ok(),
                  QStringLiteral("RF Channel ") + plusText(*id) + QStringLiteral(": ") + frequency);
    }

    for (const JSONValue& element : run->file.antennas()) {
        const std::optional<JSONValue::Object> antenna = usableElement(element);
        const std::optional<QString> port =
            antenna ? element["antennaPortId"].value_or(JSONValue()).stringValue() : std::nullopt;
        // An entry without "bindings" has nothing to apply and is skipped silently.
        if (!port || !antenna->contains(QStringLiteral("bindings")))
            continue;
        const QString label = L("Antenn ", "Antenna ") + port->toUpper();
        // Only the station's own ports: the port text becomes part of the path.
        const QList<Antenna> known = run->store->antennas();
        // A port text such as "a/b" would otherwise address a different resource. Only an exact
        // match with a known port is used, and anything else is logged as failed.
        if (std::none_of(known.cbegin(), known.cend(), [&](const Antenna& a) { return a.id == *port; })) {
            run->note(false,
                      label + L(" – seda antenni baasjaamas pole", " – no such antenna on the base station"));
            continue;
        }
        JSONValue::Object body = applierField(QStringLiteral("antennaPortId"), JSONValue(*port));
        body.insert(QStringLiteral("bindings"), antenna->value(QStringLiteral("bindings")));
        const std::optional<APIResponse> answer = co_await run->writes->path().send(
            QStringLiteral("PUT"), QStringLiteral("/api/rf/antennas/") + *port, JSONValue(body));
        if (!run->alive())
            co_return false;
        run->note(answer && answer->ok(), label);
    }

    // Both lists are read again so that the link stage works with the channels as the station now
    // has them.
    co_await run->store->refresh(QStringLiteral("/api/rf/channels"));
    if (!run->alive())
        co_return false;
    co_await run->store->refresh(QStringLiteral("/api/rf/antennas"));
    if (!run->alive())
        co_return false;
    run->step();
    co_return true;
}

// ---- device settings and groups ----------------------------------------------------------------

QCoro::Task<bool> SetupApplier::deviceStage(RunPtr run)
{
    for (const JSONValue& element : run->file.devices()) {
        const std::optional<JSONValue::Object> saved = usableElement(element);
        const std::optional<qint64> mtUid =
            saved ? applierInt(element, QStringLiteral("mtUid")) : std::nullopt;
        // The mapping leads from the id in the file to the id of a device on this station. Devices
        // the user did not map are left out silently.
        if (!mtUid || !run->options.mapping.contains(*mtUid))
            continue;
        const qint64 targetId = run->options.mapping.value(*mtUid);
        const std::optional<MobileDevice> target = StationLookups::device(*run->store, targetId);
        if (!target)
            continue;

        // The type of the receiving device counts, not that of the saved one, because the settings
        // go to a device that may be of another type.
        const bool sek = target->type() == u"SEK";
        JSONValue::Object body;
        for (const QString& key : StationSetup::setupDeviceKeys()) {
            const auto it = saved->constFind(key);
            if (it == saved->cend() || it->isNull())
                continue;
            // The headphone, line input and cable settings are sent to an SEK only. In a body for
            // another type they could get the whole write refused and force the slower attempt key
            // by key.
            if (!sek &&
                (key.startsWith(u"headphone") || key == u"micLineSelection" || key == u"cableEmulation"))
                continue;
            // The name is passed through the sanitizer because the file can hold any text; the
            // other values go out as saved.
            if (key == u"name")
                body.insert(key, JSONValue(DeviceName::sanitize(it->stringValue().value_or(QString()))));
            else
                body.insert(key, *it);
        }

        // One write for all settings is tried first, which is a single request in the usual case.
        const bool whole = (co_await run->writes->setDevice(*target, body)).has_value();
        if (!run->alive())
            co_return false;
        if (whole) {
            const std::optional<QString> name = body.value(QStringLiteral("name")).stringValue();
            run->note(true, L("Seade ", "Device ") + name.value_or(target->name()));
            continue;
        }

        // Refused as a whole: key by key, so that what the device takes lands.
        run->writes->path().setLastError(std::nullopt);
        QStringList refused;
        // Each key gets a request of its own and the refused ones are collected, so the log can
        // say exactly which settings did not apply. With none refused on the second attempt, the
        // device counts as done.
        for (auto it = body.cbegin(); it != body.cend(); ++it) {
            // Every write starts from the device's present state, as the key before it may have
            // changed it.
            const MobileDevice current = StationLookups::device(*run->store, targetId).value_or(*target);
            const bool ok =
                (co_await run->writes->setDevice(current, applierField(it.key(), it.value()))).has_value();
            if (!run->alive())
                co_return false;
            if (!ok)
                refused << it.key();
        }
        run->writes->path().setLastError(std::nullopt);
        QString text = L("Seade ", "Device ") + target->name();
        if (!refused.isEmpty())
            text += L(" – ei rakendunud: ", " – not applied: ") + refused.join(QStringLiteral(", "));
        run->note(refused.isEmpty(), text);
    }

    // The group import below finds devices through the store, so the list is brought up to date
    // first.
    co_await run->store->refresh(QStringLiteral("/api/mts/paired/all"));
    if (!run->alive())
        co_return false;
    run->applier->importGroups(run->file, *run->store, run->options.mapping);
    run->step();
    co_return true;
}

// Groups refer to devices by serial, so the file's serials are translated into those of the mapped
// devices. Returns nothing when the file has no groups, and otherwise the line for the log. It
// logs nothing itself, so importGroupsOfCopy() can use it without an applier's log.
std::optional<SetupApplier::LogLine> SetupApplier::groupsImport(const SetupFile& file,
                                                                const StationRead& store,
                                                                const QHash<qint64, qint64>& mapping)
{
    const std::optional<JSONValue> groups = file.root()["groups"];
    const std::optional<JSONValue::Array> list = groups ? groups->arrayValue() : std::nullopt;
    if (!list || list->isEmpty())
        return std::nullopt;
    QHash<QString, QString> serialMap;
    for (const JSONValue& element : file.devices()) {
        const std::optional<qint64> mtUid =
            element.isObject() ? applierInt(element, QStringLiteral("mtUid")) : std::nullopt;
        if (!mtUid || !mapping.contains(*mtUid))
            continue;
        const std::optional<MobileDevice> device = StationLookups::device(store, mapping.value(*mtUid));
        const std::optional<QString> serial = element["serial"].value_or(JSONValue()).stringValue();
        const std::optional<QString> target =
            device ? device->json["serial"].value_or(JSONValue()).stringValue() : std::nullopt;
        // A pair is recorded only when both serials are known and not empty. An empty serial as a
        // key would tie unrelated devices together.
        if (serial && !serial->isEmpty() && target && !target->isEmpty())
            serialMap.insert(*serial, *target);
    }
    // A file whose groups are all unusable would otherwise wipe the
    // station's groups for nothing.
    if (DeviceGroupStore::exchangeGroups(*groups, serialMap).isEmpty()) {
        return LogLine{QUuid::createUuid(), false,
                       L("Seadmegrupid: failis pole ühtki kasutatavat gruppi – grupid jäävad endiseks",
                         "Device groups: the file has no usable group – the groups stay as they were")};
    }
    // The groups are stored under a key derived from the station, so those of other stations are
    // not affected.
    DeviceGroupStore::shared().importJSON(*groups, StationIdentity::groupsKey(store), serialMap);
    return LogLine{QUuid::createUuid(), true,
                   L("Seadmegrupid: ", "Device groups: ") + QString::number(list->size())};
}

void SetupApplier::importGroups(const SetupFile& file, const StationRead& store,
                                const QHash<qint64, qint64>& mapping)
{
    if (const std::optional<LogLine> line = groupsImport(file, store, mapping))
        note(line->ok, line->text);
}

void SetupApplier::importGroupsOfCopy(const SetupFile& file, const StationRead& store)
{
    // A copy keeps the devices' ids; a serial it had to replace follows the device.
    QHash<qint64, qint64> sameDevices;
    // Each device is mapped to itself, provided the station has it. If device 5 was saved with
    // serial A and now has serial B, the entry 5 to 5 makes groupsImport() translate A into B.
    for (const JSONValue& element : file.devices()) {
        const std::optional<qint64> mtUid =
            element.isObject() ? applierInt(element, QStringLiteral("mtUid")) : std::nullopt;
        if (mtUid && StationLookups::device(store, *mtUid))
            sameDevices.insert(*mtUid, *mtUid);
    }
    (void)groupsImport(file, store, sameDevices);
}

// ---- audio routing ---------------------------------------------------------------------------------

QCoro::Task<bool> SetupApplier::linkStage(RunPtr run)
{
    // Held for the whole stage, because the lambda below refers to it in every round of the loop.
    const JSONValue::Array devices = run->file.devices();
    // The station devices the file puts on link `link` under `key`, in file order.
    const auto targets = [&](qint64 link, const QString& key) {
        QList<qint64> ids;
        for (const JSONValue& device : devices) {
            const std::optional<qint64> mtUid = applierInt(device, QStringLiteral("mtUid"));
            // A missing link member is an empty optional and never equals a link id, so such a
            // device is not taken for a target.
            if (applierInt(device, key) == link && mtUid && run->options.mapping.contains(*mtUid))
                ids << run->options.mapping.value(*mtUid);
        }
        return ids;
    };

    for (const JSONValue& element : run->file.links()) {
        const std::optional<qint64> link =
            usableElement(element) ? applierInt(element, QStringLiteral("audiolinkId")) : std::nullopt;
        // The link, its mode and its RF channel are all needed to create it again; an entry
        // lacking one of them is skipped without a log line.
        const std::optional<qint64> modeId = applierInt(element, QStringLiteral("modeId"));
        const std::optional<qint64> rfChannel = applierInt(element, QStringLiteral("rfChannelId"));
        if (!link || !modeId || !rfChannel)
            continue;

        const QList<qint64> micTargets = targets(*link, kMicKey);
        QList<qint64> iemTargets;
        // IEM links are given to SEK devices only. Others are logged and dropped here, before the
        // link is created, so that they cannot be the sole reason for making it.
        for (const qint64 id : targets(*link, kIemKey)) {
            const std::optional<MobileDevice> device = StationLookups::device(*run->store, id);
            if (device && device->type() == u"SEK") {
                iemTargets << id;
                continue;
            }
            const QString name = device ? device->name() : QStringLiteral("?");
            run->note(false, name + L(": IEM linki ei rakendata (seade pole SEK)",
                                      ": IEM link not applied (device is not an SEK)"));
        }
        // A link that no device would use is not created. Its id then stays out of createdLinks,
        // and the ports that refer to it are not routed.
        if (micTargets.isEmpty() && iemTargets.isEmpty()) {
            run->note(false, L("Link #" + QString::number(*link) +
                                   " jäeti vahele – selle seadet pole sihtbaasjaamas",
                               "Link #" + QString::number(*link) +
                                   " skipped – its device is not on the target base station"));
            continue;
        }

        // Needed for the log text alone; createLink() gets the numeric mode, so an unknown one is
        // still tried and shown as "?".
        const std::optional<LinkMode> mode = LinkMode::byId(*modeId);
        const LinkRouting::LinkOutcome created =
            co_await run->writes->links().createLink(*modeId, *rfChannel);
        if (!run->alive())
            co_return false;
        // A failed creation is logged and the next link is tried; links made before it stay.
        if (!created) {
            const QString head = "Link #" + QString::number(*link) + " (" +
                                 (mode ? mode->shortName() : QStringLiteral("?")) + ", RF " +
                                 plusText(*rfChannel);
            run->note(false, L(head + ") – loomine ebaõnnestus (RF-mahtu pole?)",
                               head + ") – creation failed (no RF capacity?)"));
            continue;
        }

        // MIC targets first, then the in-ear receivers.
        QList<std::pair<qint64, QString>> assignments;
        for (const qint64 id : micTargets)
            assignments.append({id, kMicKey});
        for (const qint64 id : iemTargets)
            assignments.append({id, kIemKey});
        // Devices are looked up again for each write, because a device that appears as both a MIC
        // and an IEM target has been changed by the first of the two.
        for (const auto& [id, key] : assignments) {
            const std::optional<MobileDevice> device = StationLookups::device(*run->store, id);
            if (!device)
                continue;
            co_await run->writes->setDevice(*device, applierField(key, JSONValue(*created)));
            if (!run->alive())
                co_return false;
        }
        // Read after the assignments and only for devices that still exist, so the log names what
        // is on the station now.
        QStringList names;
        for (const auto& [id, key] : assignments) {
            if (const std::optional<MobileDevice> device = StationLookups::device(*run->store, id))
                names << device->name();
        }
        // Keyed by the id in the file: if the file's link 4 was created as 11, every port that
        // names 4 is later sent 11.
        run->createdLinks.insert(*link, *created);
        run->note(true, "Link " + (mode ? mode->shortName() : "#" + QString::number(*modeId)) + " RF " +
                            plusText(*rfChannel) + " → " + names.join(QStringLiteral(", ")));
    }
    run->step();
    co_return true;
}

// Routes outputs to the new links and restores their names and command switches. An output the
// station does not have is passed over silently.
QCoro::Task<bool> SetupApplier::outputStage(RunPtr run)
{
    for (const JSONValue& element : run->file.outputs()) {
        const std::optional<JSONValue::Object> saved = usableElement(element);
        const std::optional<qint64> id =
            saved ? applierInt(element, QStringLiteral("outputId")) : std::nullopt;
        const std::optional<AudioPort> output =
            id ? StationLookups::audioOutput(*run->store, *id) : std::nullopt;
        if (!output)
            continue;
        // Link 0 is a valid id, so the test is for 0 or more; -1 or a missing member means the
        // file leaves the output unrouted.
        const std::optional<qint64> fileLink = applierInt(element, kMicKey);
        const bool routed = fileLink && *fileLink >= 0;

        // An output that plays a kept link is not written at all, not even its name. The conflict
        // is logged only if the file wanted one of the newly made links there.
        if (const std::optional<qint64> now = StationLinks::outputLink(*output);
            now && run->keptLinks.contains(*now)) {
            if (routed && run->createdLinks.contains(*fileLink)) {
                const QString n = plusText(*id);
                const QString labels = deviceLabels(StationLinks::devicesOnOutput(*run->store, *output));
                run->note(false, L("Väljund " + n + ": konflikt – kasutusel (" + labels + "), jäeti vahele",
                                   "Output " + n + ": conflict – in use (" + labels + "), skipped"));
            }
            continue;
        }

        JSONValue::Object body;
        // The switches are recognised by a part of their key, so all members of that family are
        // taken without a list of their names.
        for (auto it = saved->cbegin(); it != saved->cend(); ++it) {
            if (it.key() == u"name" || it.key().contains(u"IfCommandIs"))
                body.insert(it.key(), *it);
        }
        if (routed) {
            if (!run->createdLinks.contains(*fileLink))
                continue; // its link was not made: the output stays as it is
            // The file's link id means nothing on this station and is replaced by the id of the
            // link made for it.
            body.insert(kMicKey, JSONValue(run->createdLinks.value(*fileLink)));
        }
        if (body.isEmpty())
            continue;
        const bool ok = (co_await run->writes->setOutput(*id, body)).has_value();
        if (!run->alive())
            co_return false;
        // A successful write of just a name or switches is not worth a line; routing and failures
        // are.
        if (body.contains(kMicKey) || !ok)
            run->note(ok, L("Väljund ", "Output ") + plusText(*id));
    }
    co_return true;
}

// Finds the input pair of each stereo link in advance, because inputStage() sees one input at a
// time and cannot tell which is the first. Example: a stereo link on inputs 2 and 3 records 2 as
// its first input and lets input 3 take over the source of input 2.
void SetupApplier::stereoPrepass(Run& run)
{
    const JSONValue::Array inputs = run.file.inputs();
    for (const JSONValue& element : run.file.links()) {
        const std::optional<qint64> link = applierInt(element, QStringLiteral("audiolinkId"));
        const std::optional<LinkMode> mode = LinkMode::byId(applierInt(element, QStringLiteral("modeId")));
        // Only two-channel modes need a pair. A link of an unknown mode gets no entry and
        // inputStage() treats its inputs one by one.
        if (!link || !mode || mode->channels != 2)
            continue;
        std::optional<qint64> first;
        for (const JSONValue& input : inputs) {
            const std::optional<qint64> id = applierInt(input, QStringLiteral("inputId"));
            // Takes the smallest id whatever the order of the inputs in the file.
            if (id && applierInt(input, kIemKey) == link && (!first || *id < *first))
                first = id;
        }
        if (!first)
            continue;
        run.stereoFirstInput.insert(*link, *first);
        // Pairs start at an even id: 0 and 1 are shown as 1–2, 2 and 3 as 3–4. An odd start stays
        // recorded above so that inputStage() can report it, but no source is handed on.
        if (*first % 2 != 0)
            continue;
        for (const JSONValue& input : inputs) {
            if (applierInt(input, QStringLiteral("inputId")) != first)
                continue;
            // Without a usable source on the first input there is no entry, and the second input
            // keeps the one saved for it.
            if (const std::optional<JSONValue> source = input["inputSource"]; source && !source->isNull())
                run.pairedInputSource.insert(*first + 1, *source);
            break;
        }
    }
}

// Restores names and sources and feeds the new links. Relies on the tables of linkStage() and
// stereoPrepass().
QCoro::Task<bool> SetupApplier::inputStage(RunPtr run)
{
    for (const JSONValue& element : run->file.inputs()) {
        const std::optional<JSONValue::Object> saved = usableElement(element);
        const std::optional<qint64> id =
            saved ? applierInt(element, QStringLiteral("inputId")) : std::nullopt;
        const std::optional<AudioPort> input =
            id ? StationLookups::audioInput(*run->store, *id) : std::nullopt;
        if (!input)
            continue;
        const std::optional<qint64> fileLink = applierInt(element, kIemKey);
        // Whether the link was made is part of this condition. An input whose link is missing
        // therefore still gets its name and source, whereas outputStage() leaves such an output
        // entirely alone.
        const bool routed = fileLink && *fileLink >= 0 && run->createdLinks.contains(*fileLink);

        // An input feeding a kept link is left as it is, and logged as a conflict only if a new
        // link was meant to go there.
        if (const std::optional<qint64> now = StationLinks::inputLink(*input);
            now && run->keptLinks.contains(*now)) {
            if (routed) {
                const QString n = plusText(*id);
                const QString labels = deviceLabels(StationLinks::devicesOnInput(*run->store, *input));
                run->note(false, L("Sisend " + n + ": konflikt – kasutusel (" + labels + "), jäeti vahele",
                                   "Input " + n + ": conflict – in use (" + labels + "), skipped"));
            }
            continue;
        }

        JSONValue::Object body;
        for (const char* key : {"inputSource", "name"}) {
            if (const auto it = saved->constFind(QString::fromLatin1(key));
                it != saved->cend() && !it->isNull())
                body.insert(it.key(), *it);
        }
        // Replaces the source saved for the second input of a stereo pair, so that both halves
        // come from the same kind of source.
        if (run->pairedInputSource.contains(*id))
            body.insert(QStringLiteral("inputSource"), run->pairedInputSource.value(*id));
        if (routed) {
            // Empty for a link that is not stereo; each of its inputs is then routed on its own.
            const std::optional<qint64> start = run->stereoFirstInput.contains(*fileLink)
                                                    ? std::optional(run->stereoFirstInput.value(*fileLink))
                                                    : std::nullopt;
            if (!start || *start == *id) {
                // For a stereo link only the first input is sent the link. With a start of 2,
                // input 2 gets it and input 3 gets just its name and source. With a start of 1
                // neither is routed, and the message names the pair as 2–3.
                if (!start || *start % 2 == 0) {
                    body.insert(kIemKey, JSONValue(run->createdLinks.value(*fileLink)));
                } else {
                    const QString link = QString::number(*fileLink);
                    const QString pair = plusText(*start) + "–" + plusText(*start, 2);
                    run->note(false,
                              L("Stereolink #" + link + " IN " + pair +
                                    ": pole lubatud paar (1–2, 3–4 …) – sisendit ei määratud, vali "
                                    "stereopaar Audio I/O vaates",
                                "Stereo link #" + link + " IN " + pair +
                                    ": not a valid pair (1–2, 3–4 …) – no input set, choose a stereo pair "
                                    "in Audio I/O"));
                }
            }
        }
        // Nothing was saved that applies to this input, so no request is made.
        if (body.isEmpty())
            continue;
        const bool ok = (co_await run->writes->setInput(*id, body)).has_value();
        if (!run->alive())
            co_return false;
        // As with the outputs, a line is written for routing and for failures, not for a mere
        // change of name or source.
        if (body.contains(kIemKey) || !ok)
            run->note(ok, L("Sisend ", "Input ") + plusText(*id));
    }
    co_return true;
}

// The file's clocks are an object keyed by resource path, and that path is used directly as the
// address of the write, so it is checked first.
QCoro::Task<bool> SetupApplier::clockStage(RunPtr run)
{
    const JSONValue::Object clocks = run->file.clocks();
    for (auto it = clocks.cbegin(); it != clocks.cend(); ++it) {
        const QString& path = it.key();
        const std::optional<QString> name = clockInterfaceName(path);
        // Only the clock outputs a setup keeps are written, whatever the file names.
        if (!StationSetup::setupClockPaths().contains(path) || !run->store->resource(path) ||
            !it->isObject()) {
            // A path of fewer than two pieces has no interface name and is shown in full instead.
            run->note(false, name.value_or(path) +
                                 L(": liidest pole – jäeti vahele", ": interface not present – skipped"));
            continue;
        }
        // The clock source is stored under one of two keys. The one the file holds is sent back,
        // with "outputClockSource" preferred when both are there.
        const QString key =
            (*it)["outputClockSource"] ? QStringLiteral("outputClockSource") : QStringLiteral("clockSource");
        const std::optional<JSONValue> value = (*it)[key];
        if (!value)
            continue;
        // Only the source is sent, not the other members the file keeps for this clock.
        const std::optional<APIResponse> answer = co_await run->writes->path().send(
            QStringLiteral("PUT"), path, JSONValue(applierField(key, *value)));
        if (!run->alive())
            co_return false;
        run->note(answer && answer->ok(),
                  L("Kell ", "Clock ") + name.value_or(QString()) + ": " + value->displayString());
    }
    co_return true;
}
