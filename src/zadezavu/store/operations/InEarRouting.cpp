// Audio routing: base-station inputs onto in-ear receivers, mono and as
// stereo pairs. Each operation sends its requests one after another and stops
// at the first one refused; lastError then holds why.

#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationRouting.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StoreResources.h"
#include "zadezavu/store/operations/LinkRouting.h"

using namespace StoreResources;

namespace {

QString notSEKText()
{
    return L("IEM-i saab suunata ainult SEK-ile.", "IEM can only be routed to a SEK.");
}

QString stereoNotCreatedText(const QString& reason)
{
    return L("Stereolinki ei loodud: ", "Stereo link not created: ") + reason;
}

// Empty when the input has no source entry or when that entry is not text; ensureInputSource then
// has nothing to write.
std::optional<QString> sourceOf(const AudioPort& input)
{
    const std::optional<JSONValue> source = input.json[kSource];
    return source ? source->stringValue() : std::nullopt;
}

} // namespace

InEarRouting::InEarRouting(StationAccess& access, StationRead& read, StationWrites& writes,
                           LinkRouting& links)
    : m_access(access)
    , m_read(read)
    , m_writes(writes)
    , m_links(links)
{
}

// Runs the ordinary routing again with the old input and mode, then goes by the mirror: it counts
// as restored only if the device has an IEM link afterwards, whatever the routing call returned.
// With no old input, no old mode, or a restore already under way, nothing is sent and the message
// says the restore did not work.
QCoro::Task<InEarRouting::Outcome> InEarRouting::restoreIEM(qint64 mtUid, std::optional<qint64> inputId,
                                                            std::optional<qint64> modeId,
                                                            RequestFailure failure)
{
    const StoreAlive self = m_access.lifetime();
    bool restored = false;
    if (inputId && modeId && !m_restoringIEM) {
        m_restoringIEM = true;
        co_await routeInputToDevice(*inputId, mtUid, *modeId);
        // The flag is a member, so it may be touched only while the store lives; the failure is a
        // local and can still be returned.
        if (!self)
            co_return std::unexpected(std::move(failure));
        m_restoringIEM = false;
        const std::optional<MobileDevice> device = StationLookups::device(m_read, mtUid);
        restored = device && device->iemLink();
    }
    // The failure that brought us here comes first in the message.
    const QString line =
        restored ? L("Eelmine IEM-i suunamine taastati.", "The previous IEM routing was restored.")
                 : L("Eelmist IEM-i suunamist ei õnnestunud taastada – vali sisend uuesti.",
                     "Could not restore the previous IEM routing – choose the input again.");
    failure.text = failure.text.isEmpty() ? line : failure.text + u'\n' + line;
    // Recorded last, because the restoring requests may have set a lastError of their own; this
    // puts the original reason back in front.
    co_return m_access.fail(std::move(failure));
}

// The right input is the one after the left, so left 4 means inputs 4 and 5. The outcomes of the
// source writes are not passed on; a caller learns only that the attempt is over.
QCoro::Task<> InEarRouting::ensurePairSource(qint64 left, bool onlyRight, std::optional<QString> source)
{
    const StoreAlive self = m_access.lifetime();
    if (!onlyRight) {
        co_await ensureInputSource(left, source);
        if (!self)
            co_return;
    }
    co_await ensureInputSource(left + 1, source);
}

// Takes one of two ways. If the target input already feeds a link, the device joins that link.
// Otherwise the device's old link is released and a new one is built in the order link, input,
// sources, device, so the device is pointed at the link only once an input feeds it. Checks that
// need no request come first, so their refusals leave the existing routing as it was.
QCoro::Task<InEarRouting::Outcome> InEarRouting::routeInputToDevice(qint64 inputId, qint64 mtUid,
                                                                    qint64 modeId)
{
    const StoreAlive self = m_access.lifetime();
    const std::optional<AudioPort> chosen = StationLookups::audioInput(m_read, inputId);
    const std::optional<MobileDevice> device = StationLookups::device(m_read, mtUid);
    // An unknown input or device gives an empty failure and leaves lastError alone.
    if (!chosen || !device)
        co_return std::unexpected(RequestFailure{});
    if (device->type() != QLatin1String("SEK"))
        co_return m_access.fail(notSEKText());
    const std::optional<QString> source = sourceOf(*chosen);
    const std::optional<LinkMode> mode = LinkMode::byId(modeId);
    const bool stereo = mode && mode->isStereo();

    qint64 targetId = inputId;
    // Only an input that feeds no link is moved to the start of its pair: 5 becomes 5 - 1 = 4,
    // while 4 stays 4. An input already feeding a link stays the target, since the device joins
    // that very link.
    if (stereo && !StationLinks::inputLink(*chosen)) {
        targetId = inputId - inputId % 2;
        if (const std::optional<QString> reason = StationRouting::stereoProblem(
                m_read, targetId, StationLinks::releasableIEMLink(m_read, *device), modeId,
                device->rfChannel()))
            co_return m_access.fail(stereoNotCreatedText(*reason));
    }
    const std::optional<AudioPort> target = StationLookups::audioInput(m_read, targetId);
    if (!target)
        co_return std::unexpected(RequestFailure{});
    // Read before the first wait, because the steps below change which link the device names.
    const std::optional<qint64> oldLink = device->iemLink();
    const bool targetIsChosen = targetId == inputId;
    const RequestFailure gone;

    if (const std::optional<qint64> fed = StationLinks::inputLink(*target)) {
        const std::optional<LinkMode> current = StationLookups::linkModeOf(m_read, *fed);
        // A link whose mode is unknown counts as not stereo, so it goes through the pair check as
        // well.
        const bool upgrade = stereo && !(current && current->isStereo());
        if (upgrade) {
            if (const std::optional<QString> reason =
                    StationRouting::stereoProblem(m_read, targetId, fed, modeId, std::nullopt))
                co_return m_access.fail(stereoNotCreatedText(*reason));
        }
        co_await m_links.setLinkMode(*fed, modeId);
        if (!self)
            co_return std::unexpected(gone);
        if (upgrade) {
            // setLinkMode reports success without sending anything when a known mono link is asked
            // to become stereo. The links are therefore read again, and the mode found there
            // decides whether the right input gets the source.
            co_await m_access.refresh(kLinks);
            if (!self)
                co_return std::unexpected(gone);
            if (const std::optional<LinkMode> now = StationLookups::linkModeOf(m_read, *fed);
                now && now->isStereo()) {
                co_await ensurePairSource(targetId, targetIsChosen, source);
                if (!self)
                    co_return std::unexpected(gone);
            }
        }
        const JSONValue::Object join{{kIem, JSONValue(*fed)}};
        const Outcome joined = co_await m_writes.setDevice(*device, join);
        if (!self || !joined)
            co_return joined;
        // The old link goes only after the device has joined the other one, and never when both
        // are the same, as that would take down the link just joined.
        if (oldLink && *oldLink != *fed) {
            co_await m_links.releaseLinkIfNoListeners(*oldLink, mtUid);
            // The device has already joined, so a store that went away during the tidying up still
            // counts as success.
            if (!self)
                co_return {};
        }
        co_await m_links.resync();
        co_return {};
    }

    const std::optional<qint64> rf = device->rfChannel();
    if (!rf)
        co_return m_access.fail(LinkRouting::noRFChannelText(*device));
    // Checked while the old link still stands, so a refusal costs the device nothing. The
    // releasable link is passed along because it is given up before the new one is made. For
    // example, a mode of 2 slots is refused when 1 is free. A mode id that byId does not know
    // skips this check.
    if (mode) {
        const qint64 free =
            StationLinks::freeSlots(m_read, *rf, StationLinks::releasableIEMLink(m_read, *device));
        if (free < mode->slots)
            co_return m_access.fail(StationLinks::capacityText(*rf, mode->slots, free));
    }
    // What the device heard, so that it can hear it again when the new link fails.
    const std::optional<AudioPort> oldInput = StationLookups::input(m_read, *device);
    const std::optional<qint64> oldInputId = oldInput ? std::optional<qint64>(oldInput->id) : std::nullopt;
    // Input and mode must both be noted before the release below, after which the mirror may no
    // longer hold the link or the input feeding it.
    const std::optional<qint64> oldModeId =
        oldLink ? rawModeId(StationLookups::audioLink(m_read, *oldLink)) : std::nullopt;
    if (oldLink) {
        co_await m_links.releaseIEMLink(*oldLink, mtUid);
        if (!self)
            co_return std::unexpected(gone);
    }
    const LinkRouting::LinkOutcome created = co_await m_links.createLink(modeId, *rf);
    if (!self)
        co_return std::unexpected(gone);
    if (!created) {
        // Without an old link there was nothing to lose, so the refusal goes back as it is.
        if (!oldLink)
            co_return std::unexpected(created.error());
        const Outcome restored = co_await restoreIEM(mtUid, oldInputId, oldModeId, created.error());
        co_return restored;
    }
    // The same object serves both the input and the device, since each names its in-ear link under
    // the same key.
    const JSONValue::Object feed{{kIem, JSONValue(*created)}};
    const Outcome fedNow = co_await m_writes.setInput(targetId, feed);
    if (!self)
        co_return std::unexpected(gone);
    if (!fedNow) {
        // The new link feeds nothing yet. It is removed before the old routing is restored, so
        // that it takes up no room when restoreIEM has to create a link again.
        co_await m_links.deleteNewLink(*created);
        if (!self || !oldLink)
            co_return fedNow;
        const Outcome restored = co_await restoreIEM(mtUid, oldInputId, oldModeId, fedNow.error());
        co_return restored;
    }
    // When the chosen input was the right one of a pair, the target is its left neighbour, which
    // gets the chosen input's source here.
    co_await ensureInputSource(targetId, source);
    if (!self)
        co_return std::unexpected(gone);
    if (stereo) {
        if (const std::optional<LinkMode> now = StationLookups::linkModeOf(m_read, *created);
            now && now->isStereo()) {
            // If the chosen input is the left one, only the right still needs the source; if it
            // was the right one, both are checked.
            co_await ensurePairSource(targetId, targetIsChosen, source);
            if (!self)
                co_return std::unexpected(gone);
        }
    }
    const Outcome listening = co_await m_writes.setDevice(*device, feed);
    if (!self || !listening)
        co_return listening;
    co_await m_links.resync();
    co_return {};
}

// Makes up to two attempts. A device that already hears the left input is first routed again in
// place; if that gives no stereo, its link is released and the routing starts afresh. After each
// attempt the routing is read again and deviceHasStereo decides, so a reported success without a
// stereo link does not count.
QCoro::Task<InEarRouting::Outcome> InEarRouting::tryStereoIEM(qint64 mtUid, qint64 left, qint64 modeId)
{
    const StoreAlive self = m_access.lifetime();
    const QStringList routing{kInputs, kLinks, kPaired};
    const RequestFailure gone;
    NewestFailure steps;
    const std::optional<MobileDevice> device = StationLookups::device(m_read, mtUid);
    if (!device)
        co_return std::unexpected(gone);
    if (const std::optional<AudioPort> first = StationLookups::input(m_read, *device);
        first && first->id == left) {
        steps.note(co_await routeInputToDevice(left, mtUid, modeId));
        if (!self)
            co_return std::unexpected(gone);
        const bool read = co_await refreshPaths(m_access, routing);
        if (!read)
            co_return std::unexpected(gone);
        if (deviceHasStereo(mtUid, left))
            co_return {};
    }
    // Looked up again, because the first attempt may have given the device another link or none.
    if (const std::optional<MobileDevice> again = StationLookups::device(m_read, mtUid);
        again && again->iemLink()) {
        const qint64 link = *again->iemLink();
        // A link the mirror does not hold is not released, but the paths are read again either
        // way.
        if (StationLookups::audioLink(m_read, link)) {
            co_await m_links.releaseIEMLink(link, mtUid);
            if (!self)
                co_return std::unexpected(gone);
            co_await m_links.resync();
            if (!self)
                co_return std::unexpected(gone);
        }
        const bool read = co_await refreshPaths(m_access, routing);
        if (!read)
            co_return std::unexpected(gone);
    }
    steps.note(co_await routeInputToDevice(left, mtUid, modeId));
    if (!self)
        co_return std::unexpected(gone);
    const bool read = co_await refreshPaths(m_access, routing);
    if (!read)
        co_return std::unexpected(gone);
    if (deviceHasStereo(mtUid, left))
        co_return {};
    // Reached when no attempt ended in stereo; steps carries the failure noted from the routing
    // calls.
    co_return std::unexpected(steps.failure());
}

// Notes what the device hears now, tries for stereo and, if the device ends without a link, routes
// the noted input again in its old mode. A problem found beforehand skips the attempt altogether,
// so the mono link is never touched in that case.
QCoro::Task<InEarRouting::Outcome> InEarRouting::makeStereoIEM(qint64 mtUid, qint64 leftInputId,
                                                               qint64 modeId)
{
    const StoreAlive self = m_access.lifetime();
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(m_read))
        co_return m_access.fail(*reason);
    const std::optional<MobileDevice> device = StationLookups::device(m_read, mtUid);
    if (!device)
        co_return std::unexpected(RequestFailure{});
    if (device->type() != QLatin1String("SEK"))
        co_return m_access.fail(notSEKText());
    const std::optional<LinkMode> mode = LinkMode::byId(modeId);
    if (!mode || !mode->isStereo())
        co_return m_access.fail(L("Valitud režiim ei ole stereo.", "The selected mode is not stereo."));
    const std::optional<qint64> rf = device->rfChannel();
    if (!rf)
        co_return m_access.fail(LinkRouting::noRFChannelText(*device));

    const std::optional<qint64> ownLink = device->iemLink();
    const std::optional<AudioPort> previousInput = StationLookups::input(m_read, *device);
    const std::optional<qint64> previousMode =
        ownLink ? rawModeId(StationLookups::audioLink(m_read, *ownLink)) : std::nullopt;
    // What the device was hearing goes before the source of the chosen input, so the change to
    // stereo keeps the same audio.
    std::optional<QString> source = previousInput ? sourceOf(*previousInput) : std::nullopt;
    if (!source) {
        if (const std::optional<AudioPort> chosen = StationLookups::audioInput(m_read, leftInputId))
            source = sourceOf(*chosen);
    }
    qint64 left = leftInputId;
    // An odd id normally belongs to the pair starting one below it, so 3 gives 2. If the device
    // already hears input 4, however, 3 gives 4 and the pair stays where the device is.
    if (leftInputId % 2 != 0)
        left = previousInput && previousInput->id == leftInputId + 1 ? leftInputId + 1 : leftInputId - 1;

    const std::optional<QString> problem = StationRouting::stereoProblem(m_read, left, ownLink, modeId, rf);
    std::optional<QString> shortText;
    if (!problem) {
        // Drops an older error so that lastError does not show it during this attempt.
        m_access.setLastError(std::nullopt);
        const Outcome stereo = co_await tryStereoIEM(mtUid, left, modeId);
        if (!self)
            co_return std::unexpected(RequestFailure{});
        if (stereo) {
            // The routing used the left input's own source, which can differ from the one noted
            // above, so both inputs are checked against the noted one.
            co_await ensurePairSource(left, false, source);
            if (!self)
                co_return {};
            co_await m_links.resync();
            co_return {};
        }
        shortText = StationLinks::shortReason(stereo.error().text);
    }

    bool restoreFailed = false;
    const std::optional<MobileDevice> fresh = StationLookups::device(m_read, mtUid);
    // Only a device left without a link needs its routing back. With no earlier input or mode
    // there is nothing to restore, and restoreFailed stays false.
    if ((!fresh || !fresh->iemLink()) && previousInput && previousMode) {
        // The device has no link at this point, so a failure inside this call does not start
        // restoreIEM; the mirror is asked below instead.
        co_await routeInputToDevice(previousInput->id, mtUid, *previousMode);
        if (!self)
            co_return std::unexpected(RequestFailure{});
        co_await ensureInputSource(previousInput->id, source);
        if (!self)
            co_return std::unexpected(RequestFailure{});
        const QStringList routing{kInputs, kLinks, kPaired};
        const bool read = co_await refreshPaths(m_access, routing);
        if (!read)
            co_return std::unexpected(RequestFailure{});
        const std::optional<MobileDevice> after = StationLookups::device(m_read, mtUid);
        restoreFailed = !after || !after->iemLink();
    }
    // The problem found beforehand comes first, then the shortened failure of the attempt, and the
    // general text only if neither exists.
    const QString reason = problem.value_or(shortText.value_or(
        L("baasjaam ei muutnud linki stereoks", "the base station did not make the link stereo")));
    QString message = previousInput ? L("Stereo jäi mono'ks: ", "Stereo stayed mono: ") + reason
                                    : stereoNotCreatedText(reason);
    if (restoreFailed)
        message += u'\n' + L("Mono IEM-i ei õnnestunud taastada – vali sisend uuesti.",
                             "Could not restore the mono IEM – choose the input again.");
    // Recorded before the wait and kept in a local, so the same failure is returned even if the
    // store goes away during the resync.
    const std::unexpected<RequestFailure> failed = m_access.fail(message);
    co_await m_links.resync();
    co_return failed;
}
