// Links on another RF channel than their device, and moving a device with
// its links to another RF channel.

#include "zadezavu/store/operations/RFMoves.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationRouting.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/rules/RFChannelMove.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StoreResources.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"

using namespace StoreResources;

namespace {

/// The device's link references as a device body, for putting them back.
JSONValue::Object linkBody(std::optional<qint64> mic, std::optional<qint64> iem)
{
    // A link the device does not have is left out rather than written as -1. An empty object
    // therefore means there is nothing to put back, which the callers test before writing.
    JSONValue::Object o;
    if (mic)
        o.insert(kMic, JSONValue(*mic));
    if (iem)
        o.insert(kIem, JSONValue(*iem));
    return o;
}

} // namespace

RFMoves::RFMoves(StationAccess& access, StationRead& read, StationWrites& writes, LinkRouting& links,
                 InEarRouting& inEar)
    : m_access(access)
    , m_read(read)
    , m_writes(writes)
    , m_links(links)
    , m_inEar(inEar)
{
}

// ---- RF link mismatch ----------------------------------------------------------------------

QCoro::Task<RFMoves::Outcome> RFMoves::fixRFLinkMismatch(qint64 mtUid, bool moveDevice)
{
    // There are two ways to end a mismatch. With moveDevice set and one channel common to the
    // links, the device goes to that channel: links off, channel changed, links back on. Otherwise
    // the device stays where it is and the links named by the issue are taken off it.
    const StoreAlive self = m_access.lifetime();
    const RequestFailure gone;
    NewestFailure steps;
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(m_read))
        co_return m_access.fail(*reason);
    const std::optional<MobileDevice> d = StationLookups::device(m_read, mtUid);
    const std::optional<RFLinkMismatch> issue = d ? StationRouting::rfLinkMismatch(m_read, *d) : std::nullopt;
    if (!issue)
        co_return {};
    // Cleared only after the checks, so a call that finds nothing to do leaves an earlier failure
    // on show.
    m_access.setLastError(std::nullopt);

    if (moveDevice && issue->commonLinkRF) {
        const qint64 target = *issue->commonLinkRF;
        // Noted from the record read before the unlinking; after the refresh below the mirror no
        // longer holds these ids.
        const JSONValue::Object noted = linkBody(d->micLink(), d->iemLink());
        JSONValue::Object clear;
        clear.insert(kMic, JSONValue(-1));
        clear.insert(kIem, JSONValue(-1));
        const Outcome unlinked = co_await m_writes.setDevice(*d, clear);
        // A refused unlinking ends the move before the channel is touched, so there is nothing to
        // put back.
        if (!unlinked || !self)
            co_return unlinked;
        co_await m_access.refresh(kPaired);
        if (!self)
            co_return std::unexpected(gone);
        // The device is read again after the refresh, because d still names the links just taken
        // off and setDevice() is given the whole record.
        const std::optional<MobileDevice> cleared = StationLookups::device(m_read, mtUid);
        if (!cleared)
            co_return std::unexpected(gone);
        const JSONValue::Object rf = field(ResourcePaths::kLinkRf, JSONValue(target));
        const Outcome moved = co_await m_writes.setDevice(*cleared, rf);
        if (!moved) {
            if (!self)
                co_return std::unexpected(gone);
            // The links were taken off the device for the move: give them back
            // rather than leave it without them.
            const std::optional<QString> reason = StationLinks::shortReason(moved.error().text);
            co_await m_access.refresh(kPaired);
            if (!self)
                co_return std::unexpected(gone);
            const std::optional<MobileDevice> again = StationLookups::device(m_read, mtUid);
            // Nothing noted counts as put back, as long as the device is still there. With links
            // noted, the outcome of the write decides, and with it which of the two messages is
            // shown.
            bool back = again.has_value();
            if (again && !noted.isEmpty())
                back = (co_await m_writes.setDevice(*again, noted)).has_value();
            if (!self)
                co_return std::unexpected(gone);
            co_await InEarRouting::hardSync(m_access);
            if (!self)
                co_return std::unexpected(gone);
            // Channels count from 0 in the requests and from 1 in the texts: target 0 is shown as
            // RF 1.
            const QString n = QString::number(target + 1);
            QString message =
                back ? L(issue->deviceName + " jäi oma linkidega endisele kanalile: RF " + n +
                             " peale ei õnnestunud seda tõsta.",
                         "Could not move " + issue->deviceName + " to RF " + n + "; its links were put back.")
                     : L(issue->deviceName + " ei õnnestunud RF " + n +
                             " peale tõsta ega linke tagasi panna – suuna seade uuesti.",
                         "Could not move " + issue->deviceName + " to RF " + n +
                             ", and its links could not be put back – route the device again.");
            if (reason)
                message += u'\n' + *reason;
            co_return m_access.fail(message);
        }
        if (!self)
            co_return std::unexpected(gone);
        co_await m_access.refresh(kPaired);
        if (!self)
            co_return std::unexpected(gone);
        // Inside this block moved is the device record and hides the outcome of the channel change
        // above. A refusal to put the links back is noted in steps and becomes the outcome after
        // the sync.
        if (const std::optional<MobileDevice> moved = StationLookups::device(m_read, mtUid);
            moved && !noted.isEmpty()) {
            steps.note(co_await m_writes.setDevice(*moved, noted));
            if (!self)
                co_return std::unexpected(gone);
        }
        co_await InEarRouting::hardSync(m_access);
        co_return steps.text() ? Outcome(std::unexpected(steps.failure())) : Outcome();
    }

    if (issue->mic) {
        const QList<AudioPort> carrying = StationLookups::outputs(m_read, *d);
        const JSONValue::Object clearMic = field(kMic, JSONValue(-1));
        // False means only that the store is gone. A refused write is noted in steps, and the work
        // goes on with the IEM link.
        if (!co_await m_links.clearMicFromOutputs(carrying, &steps))
            co_return std::unexpected(gone);
        // With no output carrying the link, the call above had nothing to clear, so the reference
        // on the device itself is taken off here.
        if (carrying.isEmpty()) {
            if (const std::optional<MobileDevice> again = StationLookups::device(m_read, mtUid);
                again && again->micLink()) {
                steps.note(co_await m_writes.setDevice(*again, clearMic));
                if (!self)
                    co_return std::unexpected(gone);
            }
        }
    }
    if (issue->iem) {
        // Read again, because the MIC part may have changed the device since d was taken.
        if (const std::optional<MobileDevice> again = StationLookups::device(m_read, mtUid);
            again && again->iemLink()) {
            // The device is passed as the one leaving, so it does not count as a listener that
            // keeps the link alive.
            co_await m_links.releaseIEMLink(*again->iemLink(), mtUid);
            if (!self)
                co_return std::unexpected(gone);
            co_await m_links.resync();
            if (!self)
                co_return std::unexpected(gone);
        }
    }
    co_await InEarRouting::hardSync(m_access);
    co_return steps.text() ? Outcome(std::unexpected(steps.failure())) : Outcome();
}

// ---- RF channel move -------------------------------------------------------------------------

/// What the re-routing of a channel move resets, read before it: the outputs'
/// interface switches and the inputs' sources.
struct RFMoves::HeldRouting
{
    // By output id, then by interface key. An output missing from the mirror has no entry, and
    // restoreOutputFlags() then leaves it alone.
    QMap<qint64, JSONValue::Object> flags;
    // By input id, holding only the inputs that had a source.
    QMap<qint64, QString> sources;
    // The source of the plan's first input, empty when that input had none even if a later one
    // did.
    std::optional<QString> firstSource;
};

// Runs in a fixed order: plan the move, note what re-routing resets, change the channel, recreate
// the links, sync, report. The bool helpers return false only when the store is gone; refused
// requests are collected in steps and do not stop the sequence, so the links are recreated even
// when the channel change was refused.
QCoro::Task<RFMoves::Outcome> RFMoves::moveDeviceToRFChannel(qint64 mtUid, qint64 target)
{
    const StoreAlive self = m_access.lifetime();
    const RequestFailure gone;
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(m_read))
        co_return m_access.fail(*reason);
    const std::optional<MobileDevice> d = StationLookups::device(m_read, mtUid);
    if (!d)
        co_return std::unexpected(gone);
    // Tested before planning, so a device already on the target succeeds without a request. A
    // device without a channel does not match and goes on.
    if (d->rfChannel() == target)
        co_return {};
    // The plan must be made while the links still stand: it supplies the modes, outputs and inputs
    // that the later steps recreate, and changeChannel() may release those links.
    const RFChannelMovePlan plan = StationRouting::rfMovePlan(m_read, mtUid, target);
    if (plan.problem)
        co_return m_access.fail(*plan.problem);
    m_access.setLastError(std::nullopt);

    const HeldRouting held = heldRouting(plan);
    bool changed = false;
    // The newest failure of the steps, told after the summary.
    NewestFailure steps;
    if (!co_await changeChannel(*d, plan, target, changed, steps))
        co_return std::unexpected(gone);
    // Taken now, because relinking may note newer failures in the same steps. If the change fails
    // with A and relinking then with B, the report still gives A as the reason for the channel.
    const std::optional<QString> changeError = changed ? std::nullopt : steps.text();
    // The links again, on whatever channel the device is on now.
    if (plan.micModeId && !co_await relinkMic(mtUid, plan, held, steps))
        co_return std::unexpected(gone);
    if (plan.iemModeId && !co_await relinkIEM(mtUid, plan, held, steps))
        co_return std::unexpected(gone);
    co_await InEarRouting::hardSync(m_access);
    if (!self)
        co_return std::unexpected(gone);
    co_return moveReport(mtUid, plan, target, changed, changeError, steps);
}

RFMoves::HeldRouting RFMoves::heldRouting(const RFChannelMovePlan& plan) const
{
    HeldRouting held;
    for (qint64 id : plan.outputIds) {
        const std::optional<AudioPort> output = StationLookups::audioOutput(m_read, id);
        if (!output)
            continue;
        JSONValue::Object switches;
        // A key the output does not have is not held, so no value is made up for it when the
        // switches are set back.
        for (const QString& key : RFChannelMovePlan::outputInterfaceKeys()) {
            if (const std::optional<JSONValue> value = output->json[key])
                switches.insert(key, *value);
        }
        held.flags.insert(id, switches);
    }
    for (qint64 id : plan.inputIds) {
        const std::optional<AudioPort> input = StationLookups::audioInput(m_read, id);
        if (const std::optional<QString> source =
                input ? RoutingRecords::inputSource(input->json) : std::nullopt)
            held.sources.insert(id, *source);
    }
    // For inputs 3 and 5 with a source on 5 alone, firstSource stays empty and sources holds just
    // 5; relinkIEM() then falls back to the entry of the input itself.
    if (!plan.inputIds.isEmpty() && held.sources.contains(plan.inputIds.first()))
        held.firstSource = held.sources.value(plan.inputIds.first());
    return held;
}

/// The links come off first where the plan routes them again.
QCoro::Task<bool> RFMoves::changeChannel(const MobileDevice& device, const RFChannelMovePlan& plan,
                                         qint64 target, bool& changed, NewestFailure& steps)
{
    const StoreAlive self = m_access.lifetime();
    const qint64 mtUid = device.id;
    // Without a mode for either link nothing would be recreated afterwards, so nothing is released
    // and the channel is changed directly.
    if (plan.micModeId || plan.iemModeId) {
        co_await m_links.releaseDeviceLinks(device);
        if (!self)
            co_return false;
        co_await InEarRouting::hardSync(m_access);
        if (!self)
            co_return false;
    }
    // The record passed in still names the released links, so the device is looked up again after
    // the sync. If it is no longer there, changed keeps the false set by the caller.
    if (const std::optional<MobileDevice> now = StationLookups::device(m_read, mtUid)) {
        changed =
            steps.note(co_await m_writes.setDevice(*now, field(ResourcePaths::kLinkRf, JSONValue(target))));
        if (!self)
            co_return false;
    }
    co_await InEarRouting::hardSync(m_access);
    // Tells whether the store is still there, not whether the channel changed; that answer is in
    // changed.
    co_return bool(self);
}

QCoro::Task<bool> RFMoves::relinkMic(qint64 mtUid, const RFChannelMovePlan& plan, const HeldRouting& held,
                                     NewestFailure& steps)
{
    const StoreAlive self = m_access.lifetime();
    // A link that no output played is recreated on the device alone.
    if (plan.outputIds.isEmpty())
        co_return co_await linkOnCurrentChannel(mtUid, *plan.micModeId, kMic, steps);
    const QStringList paths{kOutputs, kInputs, kLinks, kPaired};
    // The first output makes the new link if the device has none, and the following ones reuse it:
    // if output 2 leads to link 9, output 4 finds 9 on the device. This relies on the paired
    // devices being re-read after each output, as routeDeviceToOutput() looks for the link in the
    // mirror.
    for (qint64 id : plan.outputIds) {
        steps.note(co_await m_links.routeDeviceToOutput(mtUid, id, *plan.micModeId));
        if (!self || !co_await InEarRouting::refreshPaths(m_access, paths))
            co_return false;
        // Comes after the refresh, since the held switches are compared with what the mirror shows
        // for the output.
        if (!co_await restoreOutputFlags(id, held, steps))
            co_return false;
    }
    co_return true;
}

/// The output's interface switches that the routing reset, set back.
QCoro::Task<bool> RFMoves::restoreOutputFlags(qint64 outputId, const HeldRouting& held, NewestFailure& steps)
{
    const StoreAlive self = m_access.lifetime();
    const std::optional<AudioPort> output = StationLookups::audioOutput(m_read, outputId);
    if (!held.flags.contains(outputId) || !output)
        co_return true;
    JSONValue::Object changedFlags;
    const JSONValue::Object switches = held.flags.value(outputId);
    for (auto it = switches.cbegin(); it != switches.cend(); ++it) {
        // Only differences are sent: held "On" against "Off" now is written, equal values are left
        // out. A key the output has since lost compares as different and is written too.
        if (output->json[it.key()] != std::optional<JSONValue>(*it))
            changedFlags.insert(it.key(), *it);
    }
    if (changedFlags.isEmpty())
        co_return true;
    steps.note(co_await m_writes.setOutput(outputId, changedFlags));
    co_return bool(self);
}

QCoro::Task<bool> RFMoves::relinkIEM(qint64 mtUid, const RFChannelMovePlan& plan, const HeldRouting& held,
                                     NewestFailure& steps)
{
    const StoreAlive self = m_access.lifetime();
    if (plan.inputIds.isEmpty())
        co_return co_await linkOnCurrentChannel(mtUid, *plan.iemModeId, kIem, steps);
    // Only the first input is routed here; the others that the link hears get their source in the
    // loop below.
    const qint64 first = plan.inputIds.first();
    const std::optional<LinkMode> mode = LinkMode::byId(plan.iemModeId);
    // Two channels take the stereo routing. Any other mode, also one byId() does not know, goes
    // through the single-input routing.
    if (mode && mode->channels == 2)
        steps.note(co_await m_inEar.makeStereoIEM(mtUid, first, *plan.iemModeId));
    else
        steps.note(co_await m_inEar.routeInputToDevice(first, mtUid, *plan.iemModeId));
    if (!self)
        co_return false;
    co_await InEarRouting::hardSync(m_access);
    if (!self)
        co_return false;
    const std::optional<MobileDevice> now = StationLookups::device(m_read, mtUid);
    // Taken from the mirror after the sync, so the loop covers the inputs that feed the new link
    // now, which need not be those in the plan.
    const QList<AudioPort> heard = now ? StationLookups::iemInputs(m_read, *now) : QList<AudioPort>();
    for (const AudioPort& input : heard) {
        // The first input's source takes precedence for every input heard. An input's own held
        // source is used only when the first had none, and with neither an empty source is passed
        // on.
        std::optional<QString> source = held.firstSource;
        if (!source && held.sources.contains(input.id))
            source = held.sources.value(input.id);
        steps.note(co_await m_inEar.ensureInputSource(input.id, source));
        if (!self)
            co_return false;
    }
    co_return true;
}

/// A link routed nowhere, made anew on the device's channel and set as its
/// link under the key.
QCoro::Task<bool> RFMoves::linkOnCurrentChannel(qint64 mtUid, qint64 modeId, const QString& key,
                                                NewestFailure& steps)
{
    const StoreAlive self = m_access.lifetime();
    // Read afresh, so the link is made on the target channel after a successful change and on the
    // old one after a refused change.
    const std::optional<MobileDevice> now = StationLookups::device(m_read, mtUid);
    // Without a device or a channel no link can be made. That is not noted as a failure here;
    // moveReport() finds the link missing.
    if (!now || !now->rfChannel())
        co_return true;
    const LinkRouting::LinkOutcome link = co_await m_links.createLink(modeId, *now->rfChannel());
    steps.note(link);
    if (!self)
        co_return false;
    // The device is written only when there is a link id to give it; a refused creation is already
    // noted in steps.
    if (link) {
        steps.note(co_await m_writes.setDevice(*now, field(key, JSONValue(*link))));
        if (!self)
            co_return false;
    }
    co_return true;
}

RFMoves::Outcome RFMoves::moveReport(qint64 mtUid, const RFChannelMovePlan& plan, qint64 target, bool changed,
                                     const std::optional<QString>& changeError, const NewestFailure& steps)
{
    // The result is judged by what the mirror shows at the end, not by the steps. A device that is
    // gone counts as lacking each link the plan wanted.
    const std::optional<MobileDevice> after = StationLookups::device(m_read, mtUid);
    QStringList missing;
    if (plan.micModeId && (!after || !after->micLink()))
        missing.append(QStringLiteral("MIC"));
    if (plan.iemModeId && (!after || !after->iemLink()))
        missing.append(QStringLiteral("IEM"));
    const QString parts = missing.join(QStringLiteral(", "));
    if (changed) {
        // With the channel changed and the links in place the move succeeded, even if steps holds
        // a failure from along the way.
        if (missing.isEmpty())
            return {};
        const QString name = after ? after->name() : L("Seade", "The device");
        const QString n = QString::number(target + 1);
        QString message = L(name + " on nüüd RF Channel " + n +
                                " peal, kuid neid linke ei õnnestunud uuesti luua: " + parts + ".",
                            name + " is now on RF Channel " + n +
                                ", but these links could not be recreated: " + parts + ".");
        if (const std::optional<QString> newest = steps.text())
            message += u'\n' + *newest;
        // Reported as a failure although the device is on the new channel, because a link it had
        // before is missing.
        return m_access.fail(message);
    }
    QString message = L("RF Channelit ei õnnestunud muuta; lingid taastati vanal kanalil.",
                        "Could not change the RF Channel; the links were restored on the old channel.");
    // The reason kept from the channel change, not the newest failure in steps, which may belong
    // to the relinking.
    if (changeError)
        message += u'\n' + *changeError;
    if (!missing.isEmpty())
        message += u'\n' + L("Taastamata: ", "Not restored: ") + parts;
    return m_access.fail(message);
}
