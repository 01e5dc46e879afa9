/*
 * Turns the ports stored in a RememberedDevice into links again, in two stages. routePlan compares
 * them with the store's mirror and sends nothing; restoreRoutes then carries out that plan port by
 * port through the store's routing operations. micMode and iemMode pick the link mode for each
 * side. Since the store, the memory or the note can go away during any wait, restoreRoutes holds
 * the first two weakly and fetches the note again before marking it.
 */
#include "zadezavu/memory/DeviceRoutes.h"

#include "devices/DeviceMemory.h"
#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/LinkMode.h"
#include "zadezavu/memory/DeviceRestore.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QPointer>
#include <QUuid>

namespace {

constexpr qint64 kLiveMono = 4;
constexpr qint64 kLiveStereo = 7;

/// Who holds a port: the devices on its link, or "another link" when none lists it.
QString holders(const QList<MobileDevice>& devices)
{
    if (devices.isEmpty())
        return L("teine link", "another link");
    QStringList names;
    for (const MobileDevice& device : devices)
        names << device.name();
    return names.join(QStringLiteral(", "));
}

} // namespace

namespace DeviceRoutes {

// An empty micModeId equals no mode id, so it takes the fallback too.
qint64 micMode(const RememberedDevice& remembered)
{
    for (const LinkMode& mode : LinkMode::micModes())
        if (mode.id == remembered.micModeId)
            return mode.id;
    return kLiveMono;
}

qint64 iemMode(const RememberedDevice& remembered)
{
    // The id alone is not enough: with iemModeId 4 (mono) but iemStereo true, nothing matches and
    // the result is 7.
    for (const LinkMode& mode : LinkMode::iemModes())
        if (mode.id == remembered.iemModeId && mode.isStereo() == remembered.iemStereo)
            return mode.id;
    return remembered.iemStereo ? kLiveStereo : kLiveMono;
}

DeviceRoutePlan routePlan(const RememberedDevice& remembered, qint64 mtUid, const StationRead& store)
{
    DeviceRoutePlan plan;
    const std::optional<MobileDevice> device = StationLookups::device(store, mtUid);
    if (!device)
        return plan;

    for (const qint64 id : remembered.micOutputs) {
        // Port ids count from 0 and the texts from 1, so id 3 reads as "output 4".
        const QString number = QString::number(id + 1);
        const std::optional<AudioPort> output = StationLookups::audioOutput(store, id);
        if (!output) {
            plan.skipped << L("väljundit " + number + " pole", "output " + number + " does not exist");
            continue;
        }
        if (const std::optional<qint64> link = StationLinks::outputLink(*output)) {
            // An output on the device's own MIC link is already connected, so it is neither
            // planned nor reported. A device without a MIC link has an empty micLink(), which
            // differs from every link id, so a linked output then counts as in use.
            if (link != device->micLink())
                plan.skipped << L("väljund " + number + " on hõivatud: ",
                                  "output " + number + " is in use: ") +
                                    holders(StationLinks::devicesOnOutput(store, *output));
            continue;
        }
        plan.outputs << id;
    }

    if (!remembered.iemInputId)
        return plan;
    if (device->type() != u"SEK") {
        plan.skipped << L("IEM-i saab suunata ainult SEK-ile", "IEM can only be routed to a SEK");
        return plan;
    }
    // The right side of a pair is the next id: remembered input 2 in stereo checks ids 2 and 3,
    // shown as 3 and 4.
    QList<qint64> inputs{*remembered.iemInputId};
    if (remembered.iemStereo)
        inputs << *remembered.iemInputId + 1;
    QStringList problems;
    bool linkedHere = false;
    for (const qint64 id : inputs) {
        const QString number = QString::number(id + 1);
        const std::optional<AudioPort> input = StationLookups::audioInput(store, id);
        if (!input) {
            problems << L("sisendit " + number + " pole", "input " + number + " does not exist");
            continue;
        }
        if (const std::optional<qint64> link = StationLinks::inputLink(*input)) {
            if (link == device->iemLink())
                linkedHere = true;
            else
                problems << L("sisend " + number + " on hõivatud: ", "input " + number + " is in use: ") +
                                holders(StationLinks::devicesOnInput(store, *input));
        }
    }
    // The pair is planned as a whole or not at all: one missing or occupied side drops it, and a
    // side already on the device's IEM link leaves nothing to plan.
    if (!problems.isEmpty())
        plan.skipped << problems;
    else if (!linkedHere)
        plan.iemInput = remembered.iemInputId;
    return plan;
}

QCoro::Task<> restoreRoutes(QUuid noteId, StationWrites& writes)
{
    const QPointer<DeviceMemory> memory(&DeviceMemory::shared());
    const QPointer<StationWrites> guard(&writes);
    const std::optional<DeviceRestoreNote> note = memory->note(noteId);
    if (!note)
        co_return;
    if (DeviceRestore::refuseWhenLocked(writes))
        co_return;
    const DeviceRoutePlan plan = routePlan(note->remembered, note->mtUid, writes.read());
    const qint64 mic = micMode(note->remembered);
    const QString devicePath = ResourcePaths::kPaired + u'/' + QString::number(note->mtUid);
    for (const qint64 output : plan.outputs) {
        // Each pass contains waits during which the store may be destroyed, hence the check here
        // and before each refresh.
        if (!guard)
            break;
        // What a routing step refuses it shows itself; the next port is still tried.
        (void)co_await guard->links().routeDeviceToOutput(note->mtUid, output, mic);
        // Device and outputs are read again before the next port, so that it is routed against a
        // mirror newer than the previous link.
        if (guard)
            co_await guard->read().refresh(devicePath);
        if (guard)
            co_await guard->read().refresh(ResourcePaths::kOutputs);
    }
    if (plan.iemInput && guard) {
        // The two calls take device and input in opposite order, and both are qint64, so the
        // compiler would not notice a swap.
        if (note->remembered.iemStereo)
            (void)co_await guard->inEar().makeStereoIEM(note->mtUid, *plan.iemInput,
                                                        iemMode(note->remembered));
        else
            (void)co_await guard->inEar().routeInputToDevice(*plan.iemInput, note->mtUid,
                                                             iemMode(note->remembered));
    }
    if (!memory)
        co_return;
    // A fresh copy is changed rather than the one read at the start, which would overwrite
    // whatever happened to the note during the waits.
    std::optional<DeviceRestoreNote> now = memory->note(noteId);
    if (!now)
        co_return;
    now->routesRestored = true;
    memory->updateNote(*now);
}

} // namespace DeviceRoutes
