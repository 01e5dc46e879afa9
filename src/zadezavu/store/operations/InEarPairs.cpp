// Stereo in-ear pairs, input sources and their repairs.

#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationRouting.h"
#include "zadezavu/store/operations/InEarRouting.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/rules/StereoPairs.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StoreResources.h"
#include "zadezavu/store/operations/LinkRouting.h"

using namespace StoreResources;

namespace {

// Ids count from 0 but the user sees numbers from 1: ids 4 and 5 joined by a dash read "5–6".
QString numbers(const QList<qint64>& ids, const QString& separator)
{
    QStringList list;
    for (qint64 id : ids)
        list.append(QString::number(id + 1));
    return list.join(separator);
}

// Takes the id of the left input and assumes that the right one follows it: left 4 gives "5–6".
QString pairNumbers(qint64 left)
{
    return QString::number(left + 1) + u'–' + QString::number(left + 2);
}

QString withReason(QString message, const std::optional<QString>& reason)
{
    if (reason)
        message += u'\n' + *reason;
    return message;
}

} // namespace

// The device's in-ear link must also be the one on the given left input, and its mode must have
// two channels. The right input is not looked at, and a missing record at any step gives false.
bool InEarRouting::deviceHasStereo(qint64 mtUid, qint64 left) const
{
    const std::optional<MobileDevice> d = StationLookups::device(m_read, mtUid);
    if (!d)
        return false;
    const std::optional<qint64> link = d->iemLink();
    const std::optional<AudioPort> input = StationLookups::audioInput(m_read, left);
    if (!link || !input || StationLinks::inputLink(*input) != link)
        return false;
    const std::optional<AudioLink> record = StationLookups::audioLink(m_read, *link);
    const std::optional<LinkMode> mode = record ? StationLinks::linkMode(*record) : std::nullopt;
    return mode && mode->channels == 2;
}

// ---- re-reads --------------------------------------------------------------------------------

QCoro::Task<bool> InEarRouting::refreshPaths(StationAccess& access, QStringList paths)
{
    // Reads the paths one after another. False means only that the store's lifetime ended, not
    // that a read failed, so a caller that gets false must return without touching its members.
    const StoreAlive self = access.lifetime();
    for (const QString& path : paths) {
        co_await access.refresh(path);
        if (!self)
            co_return false;
    }
    co_return true;
}

QCoro::Task<> InEarRouting::hardSync(StationAccess& access)
{
    const QStringList paths{kOutputs, kInputs, kLinks, kPaired};
    co_await refreshPaths(access, paths);
}

// ---- input sources -------------------------------------------------------------------------

QCoro::Task<InEarRouting::Outcome> InEarRouting::setInputSource(qint64 inputId, JSONValue source)
{
    const StoreAlive self = m_access.lifetime();
    // For an input in a stereo pair this list holds both halves, since they must have the same
    // source; a list of one is treated as a single input in the messages below.
    const QList<qint64> targets = StationRouting::stereoPartnerInputs(m_read, inputId);
    QList<qint64> failed;
    std::optional<QString> reason;
    for (qint64 target : targets) {
        // The partner is skipped if its record already shows the source. The input the user chose
        // is written regardless of what its record says.
        if (target != inputId) {
            const std::optional<AudioPort> partner = StationLookups::audioInput(m_read, target);
            if (partner && partner->json[kSource] == source)
                continue;
        }
        const JSONValue::Object body = field(kSource, source);
        const Outcome written = co_await m_writes.setInput(target, body);
        if (!self)
            co_return std::unexpected(RequestFailure{});
        // A refusal does not stop the loop, so the other half is still tried. The message names
        // every input that failed but gives only the first reason.
        if (!written) {
            failed.append(target);
            if (!reason)
                reason = StationLinks::shortReason(written.error().text);
        }
    }
    if (failed.isEmpty())
        co_return {};

    const QString label = RoutingRecords::sourceLabel(source);
    const QString failedText = numbers(failed, QStringLiteral(", "));
    QString message;
    if (targets.size() == 1) {
        message = L("IN " + failedText + " allikat ei õnnestunud muuta (" + label + ").",
                    "Could not change the source of IN " + failedText + " (" + label + ").");
    } else {
        const QString pair = numbers(targets, QStringLiteral("–"));
        message = L("Stereopaari IN " + pair + " allikat ei õnnestunud ühtlustada (" + label + "): IN " +
                        failedText + " jäi muutmata.",
                    "Could not set the same source (" + label + ") on the stereo pair IN " + pair + ": IN " +
                        failedText + " was not changed.");
    }
    // After a partial change the records are read again, so what is shown matches the station
    // before the failure is reported.
    co_await m_access.refresh(kInputs);
    if (!self)
        co_return std::unexpected(RequestFailure{});
    co_return m_access.fail(withReason(message, reason));
}

QCoro::Task<InEarRouting::Outcome> InEarRouting::ensureInputSource(qint64 inputId,
                                                                   std::optional<QString> source)
{
    const StoreAlive self = m_access.lifetime();
    // No wanted source means there is nothing to check, which counts as success.
    if (!source || source->isEmpty())
        co_return {};
    const QString path = kInputs + u'/' + QString::number(inputId);
    // The input is read first, so the comparison below uses the station's present source and not
    // an older record.
    co_await m_access.refresh(path);
    if (!self)
        co_return std::unexpected(RequestFailure{});
    const std::optional<AudioPort> input = StationLookups::audioInput(m_read, inputId);
    const std::optional<QString> current = input ? RoutingRecords::inputSource(input->json) : std::nullopt;
    // If the present source cannot be told, nothing is written and no failure is raised.
    if (!current || *current == *source)
        co_return {};
    const JSONValue::Object body = field(kSource, JSONValue(*source));
    // An accepted write is not taken as proof: the input is read again and must show the wanted
    // source. Otherwise control falls to the message below, which thus covers both a refused write
    // and one without effect.
    if (co_await m_writes.setInput(inputId, body)) {
        if (!self)
            co_return std::unexpected(RequestFailure{});
        co_await m_access.refresh(path);
        if (!self)
            co_return std::unexpected(RequestFailure{});
        const std::optional<AudioPort> after = StationLookups::audioInput(m_read, inputId);
        if (after && RoutingRecords::inputSource(after->json) == source)
            co_return {};
    }
    if (!self)
        co_return std::unexpected(RequestFailure{});
    const QString n = QString::number(inputId + 1);
    // The source named as present is the one read before the write.
    co_return m_access.fail(
        L("Sisendi " + n + " allikas on " + *current + ", kuid peaks olema " + *source +
              ", ja seda ei õnnestunud muuta. Vali allikas Audio I/O vaates käsitsi uuesti.",
          "The source of input " + n + " is " + *current + " but should be " + *source +
              ", and it could not be changed. Choose the source again manually in Audio I/O."));
}

// ---- MIC removal ---------------------------------------------------------------------------

QCoro::Task<InEarRouting::Outcome> InEarRouting::clearMIC(qint64 mtUid)
{
    // Takes one of three ways: a link shared with another device is only detached from this one, a
    // link on no output is detached and deleted, and a link on outputs is cleared through those
    // outputs.
    const StoreAlive self = m_access.lifetime();
    const RequestFailure gone;
    const std::optional<MobileDevice> d = StationLookups::device(m_read, mtUid);
    const std::optional<qint64> link = d ? d->micLink() : std::nullopt;
    if (!link)
        co_return {};
    const JSONValue::Object clearMic = field(kMic, JSONValue(-1));
    // Collects failures so that a refused step does not stop the ones after it; whether it holds a
    // text at the end decides the outcome.
    NewestFailure steps;

    const QList<MobileDevice> all = m_read.devices();
    // Another device still uses this link, so neither the link nor its outputs may be touched.
    if (std::any_of(all.cbegin(), all.cend(), [&](const MobileDevice& other) {
            return other.id != mtUid && other.micLink() == link;
        })) {
        steps.note(co_await m_writes.setDevice(*d, clearMic));
        if (!self)
            co_return std::unexpected(gone);
        co_await m_links.resync();
        co_return steps.text() ? Outcome(std::unexpected(steps.failure())) : Outcome();
    }
    const QList<AudioPort> carrying = StationLookups::outputs(m_read, *d);
    if (carrying.isEmpty()) {
        // The device gives up the link before it is deleted, so it does not point to a link that
        // no longer exists.
        steps.note(co_await m_writes.setDevice(*d, clearMic));
        if (!self)
            co_return std::unexpected(gone);
        steps.note(co_await m_links.deleteLink(*link));
        if (!self)
            co_return std::unexpected(gone);
        co_await m_links.resync();
        co_return steps.text() ? Outcome(std::unexpected(steps.failure())) : Outcome();
    }
    // False is treated as the end of the store's lifetime, not as a refusal; refusals are
    // collected in steps.
    if (!co_await m_links.clearMicFromOutputs(carrying, &steps))
        co_return std::unexpected(gone);
    co_return steps.text() ? Outcome(std::unexpected(steps.failure())) : Outcome();
}

// ---- stereo repairs ------------------------------------------------------------------------

QCoro::Task<InEarRouting::Outcome> InEarRouting::fixStereoPairIssue(qint64 mtUid)
{
    const StoreAlive self = m_access.lifetime();
    const RequestFailure gone;
    // Checked before the first write, because the repair takes several steps and a read-only
    // station should not be asked for any of them.
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(m_read))
        co_return m_access.fail(*reason);
    const std::optional<MobileDevice> d = StationLookups::device(m_read, mtUid);
    const std::optional<StereoPairIssue> issue =
        d ? StationRouting::stereoPairIssue(m_read, *d) : std::nullopt;
    // Without an issue there is nothing to repair, and an earlier error message is left standing.
    if (!issue)
        co_return {};
    m_access.setLastError(std::nullopt);

    // The pair sits on allowed inputs and only the sources differ, so the link stays where it is.
    // Writing the first input is enough here, as setInputSource takes its partner along.
    if (!issue->badPlacement) {
        const Outcome aligned = co_await setInputSource(issue->inputs.first(), JSONValue(issue->source));
        if (!self)
            co_return std::unexpected(gone);
        // The records are synchronised even after a refusal, since one half may have changed; the
        // outcome returned is still that of the source write.
        co_await m_links.resync();
        co_return aligned;
    }
    // This ends before anything is cleared, so the link keeps its present inputs.
    if (!issue->targetLeft) {
        co_return m_access.fail(
            L("Stereo IN " + issue->pairText() + ": vaba lubatud paari pole – vabasta enne mõni paar.",
              "Stereo IN " + issue->pairText() + ": no free valid pair – free a pair first."));
    }

    const qint64 target = *issue->targetLeft;
    const JSONValue::Object clearIem = field(kIem, JSONValue(-1));
    // The link is taken off its old inputs before it is placed on the new pair, so from here until
    // the link is placed the device may be without audio. Each later way out must account for
    // that.
    for (qint64 input : issue->inputs) {
        co_await m_writes.setInput(input, clearIem);
        if (!self)
            co_return std::unexpected(gone);
    }
    co_await m_access.refresh(kInputs);
    if (!self)
        co_return std::unexpected(gone);
    const JSONValue::Object moved = field(kIem, JSONValue(issue->linkId));
    // Only the left input is written with the link; the right one is not assigned here. The
    // sources of both are put right further down.
    const Outcome placed = co_await m_writes.setInput(target, moved);
    if (!placed) {
        if (!self)
            co_return std::unexpected(gone);
        // The reason for the refused move is kept for the message, whatever the writes back to the
        // old inputs answer.
        const std::optional<QString> reason = StationLinks::shortReason(placed.error().text);
        // The old inputs were cleared for the move: put the link back on them
        // rather than leave the device without audio.
        for (qint64 input : issue->inputs) {
            // This tests the current record, so an input that already carries the link again is
            // not written twice.
            if (const std::optional<AudioPort> now = StationLookups::audioInput(m_read, input);
                now && StationLinks::inputLink(*now) == issue->linkId)
                continue; // the station completed the pair itself
            const JSONValue::Object back = field(kIem, JSONValue(issue->linkId));
            co_await m_writes.setInput(input, back);
            if (!self)
                co_return std::unexpected(gone);
        }
        // The answers to the writes back are not relied on. The lists are read again and the
        // message is chosen by where the link really is.
        const QStringList paths{kInputs, kLinks, kPaired};
        if (!co_await refreshPaths(m_access, paths))
            co_return std::unexpected(gone);
        QList<qint64> carrying;
        for (const AudioPort& input : m_read.audioInputs()) {
            if (StationLinks::inputLink(input) == issue->linkId)
                carrying.append(input.id);
        }
        const QString pair = pairNumbers(target);
        // The ids must match in number and order. If the link came from ids 3 and 4, finding it on
        // both reports it as put back, finding it on 3 alone reports "IN 4", and finding it
        // nowhere asks for a new input.
        if (carrying == issue->inputs) {
            co_return m_access.fail(
                withReason(L("Stereolinki ei õnnestunud tõsta IN " + pair + " peale; see pandi tagasi IN " +
                                 issue->pairText() + " peale.",
                             "Could not move the stereo link to IN " + pair + "; it was put back on IN " +
                                 issue->pairText() + "."),
                           reason));
        }
        if (!carrying.isEmpty()) {
            const QString now = numbers(carrying, QStringLiteral("–"));
            co_return m_access.fail(withReason(
                L("Stereolinki ei õnnestunud tõsta IN " + pair + " peale; see on nüüd IN " + now + " peal.",
                  "Could not move the stereo link to IN " + pair + "; it is on IN " + now + " now."),
                reason));
        }
        co_return m_access.fail(
            withReason(L("Stereolinki ei õnnestunud tõsta IN " + pair +
                             " peale; link jäi sisendita – vali seadmele sisend uuesti.",
                         "Could not move the stereo link to IN " + pair +
                             "; the link has no input now – choose an input for the device again."),
                       reason));
    }
    if (!self)
        co_return std::unexpected(gone);
    // Reads the inputs after the move, so the source comparison below sees what the new pair has
    // now.
    co_await m_access.refresh(kInputs);
    if (!self)
        co_return std::unexpected(gone);
    const JSONValue source(issue->source);
    // The source belongs to the input, not to the link, so the new pair does not bring the old
    // source along. With target 6 the inputs 6 and 7 are checked, shown to the user as 7 and 8.
    const QList<qint64> pair{target, target + 1};
    for (qint64 input : pair) {
        const std::optional<AudioPort> now = StationLookups::audioInput(m_read, input);
        if (now && now->json[kSource] == source)
            continue;
        const JSONValue::Object body = field(kSource, source);
        const Outcome written = co_await m_writes.setInput(input, body);
        if (!self)
            co_return std::unexpected(gone);
        // The link has already moved and stays on the new pair; only the source is reported as
        // wrong. A refusal on the left input ends the loop before the right one is tried.
        if (!written) {
            const std::optional<QString> reason = StationLinks::shortReason(written.error().text);
            co_await m_access.refresh(kInputs);
            if (!self)
                co_return std::unexpected(gone);
            const QString pairText = pairNumbers(target);
            const QString x = QString::number(input + 1);
            co_return m_access.fail(withReason(
                L("Stereolink on nüüd IN " + pairText + ", kuid IN " + x + " allikat ei õnnestunud muuta.",
                  "The stereo link is now on IN " + pairText + ", but the source of IN " + x +
                      " could not be changed."),
                reason));
        }
    }
    co_await m_links.resync();
    co_return {};
}

// First tries to change the mode of the existing link, then falls back to releasing it and routing
// the kept input anew. If the device ends up without a link, the former stereo routing is tried
// again. Success is judged from records read again, not from the answers to the writes.
QCoro::Task<InEarRouting::Outcome> InEarRouting::makeMonoIEM(qint64 mtUid, qint64 keepInputId, qint64 modeId)
{
    const StoreAlive self = m_access.lifetime();
    const RequestFailure gone;
    const QStringList paths{kInputs, kLinks, kPaired};
    if (const std::optional<QString> reason = StationNotices::readOnlyReason(m_read))
        co_return m_access.fail(*reason);
    const std::optional<MobileDevice> d = StationLookups::device(m_read, mtUid);
    const std::optional<qint64> link = d ? d->iemLink() : std::nullopt;
    // Without an in-ear link there is nothing to make mono; the failure has no text.
    if (!link)
        co_return std::unexpected(gone);
    m_access.setLastError(std::nullopt);
    // The heard inputs and the old mode are noted before the first write, because the link record
    // may be gone by the time the stereo routing must be restored.
    const QList<AudioPort> heard = StationLookups::iemInputs(m_read, *d);
    const std::optional<AudioLink> before = StationLookups::audioLink(m_read, *link);
    const std::optional<JSONValue> modeValue = before ? before->json[ResourcePaths::kLinkMode] : std::nullopt;
    const std::optional<qint64> previousMode = modeValue ? modeValue->intValue() : std::nullopt;

    // Changing the link in place is tried only if the input to keep is the first one the device
    // hears. Keeping the other one goes straight to the new link.
    if (!heard.isEmpty() && heard.first().id == keepInputId) {
        co_await m_links.setLinkMode(*link, modeId);
        if (!self || !co_await refreshPaths(m_access, paths))
            co_return std::unexpected(gone);
        const std::optional<MobileDevice> after = StationLookups::device(m_read, mtUid);
        const std::optional<AudioLink> record = StationLookups::audioLink(m_read, *link);
        const std::optional<LinkMode> mode = record ? StationLinks::linkMode(*record) : std::nullopt;
        // The device must still hold the same link and its mode must no longer have two channels;
        // an unknown mode does not count as done.
        if (after && after->iemLink() == link && mode && mode->channels != 2) {
            co_await m_links.resync();
            co_return {};
        }
        // Not done in place: the way below makes a new link, and says so if that fails too.
        m_access.setLastError(std::nullopt);
    }
    // The device is looked up again because the attempt above re-read the records, and the link
    // may have changed or gone since the start. With no link left there is nothing to release.
    if (const std::optional<MobileDevice> again = StationLookups::device(m_read, mtUid);
        again && again->iemLink()) {
        co_await m_links.releaseIEMLink(*again->iemLink(), mtUid);
        if (!self)
            co_return std::unexpected(gone);
        co_await m_links.resync();
        if (!self)
            co_return std::unexpected(gone);
    }
    // The release changed inputs, links and the device, so routing must start from fresh records.
    if (!co_await refreshPaths(m_access, paths))
        co_return std::unexpected(gone);
    const Outcome routed = co_await routeInputToDevice(keepInputId, mtUid, modeId);
    if (!self)
        co_return std::unexpected(gone);

    // The old link is gone: when the mono link could not be made, put the
    // stereo routing back rather than leave the receiver silent.
    const std::optional<MobileDevice> after = StationLookups::device(m_read, mtUid);
    // A link on the device counts as success even if the routing reported a failure on its way.
    if (after && after->iemLink())
        co_return {};
    // With no former input or no known former mode, stereo cannot be rebuilt, so the routing's own
    // outcome is returned.
    if (heard.isEmpty() || !previousMode)
        co_return routed;
    // Taken from the mono attempt, because that is the failure to explain; the restore below may
    // fail for another reason. If the routing reported success and yet no link exists, the message
    // has no reason line.
    const std::optional<QString> reason =
        routed ? std::nullopt : StationLinks::shortReason(routed.error().text);
    // Rebuilds the pair from the first input that was heard, with the mode noted at the start. Its
    // outcome is not used: the device record read afterwards tells whether a link is back.
    co_await makeStereoIEM(mtUid, heard.first().id, *previousMode);
    if (!self || !co_await refreshPaths(m_access, paths))
        co_return std::unexpected(gone);
    const std::optional<MobileDevice> restored = StationLookups::device(m_read, mtUid);
    const bool back = restored && restored->iemLink();
    // The call fails even when stereo was restored, since the device did not become mono.
    co_return m_access.fail(
        withReason(back ? L("Mono IEM-i ei õnnestunud teha; stereo taastati.",
                            "Could not make the IEM mono; the stereo link was restored.")
                        : L("Mono IEM-i ei õnnestunud teha ja stereot ei õnnestunud taastada – vali sisend "
                            "uuesti.",
                            "Could not make the IEM mono, and the stereo link could not be restored – "
                            "choose the input again."),
                   reason));
}
