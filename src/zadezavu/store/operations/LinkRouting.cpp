// Creating audio links, changing their mode and taking them down, also
// when a device is unpaired.

#include "zadezavu/store/operations/LinkRouting.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationWritePath.h"

#include "foundation/data/PeerText.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StoreResources.h"
#include "zadezavu/store/operations/StationPairing.h"

#include <QRegularExpression>

using namespace StoreResources;

namespace {

// The value -1 under a link key stands for no link; writing it takes a device, input or output off
// its link.
JSONValue::Object unlink(const QString& key)
{
    return {{key, JSONValue(-1)}};
}

} // namespace

LinkRouting::LinkRouting(StationAccess& access, StationRead& read, StationWrites& writes)
    : m_access(access)
    , m_read(read)
    , m_writes(writes)
{
}

// Reads the links again before returning, so that callers can look up the new link's actual mode
// in the mirror. An answer without a usable id is a failure, although the link may exist.
QCoro::Task<LinkRouting::LinkOutcome> LinkRouting::createLink(qint64 modeId, qint64 rfChannelId)
{
    const StoreAlive self = m_access.lifetime();
    const std::optional<JSONValue> body(JSONValue::object(
        {{QStringLiteral("modeId"), JSONValue(modeId)}, {ResourcePaths::kLinkRf, JSONValue(rfChannelId)}}));
    const QString method = QStringLiteral("POST");
    const RequestResult answer = co_await m_access.write(method, kLinks, body);
    if (!answer)
        co_return std::unexpected(answer.error());
    if (!self)
        co_return std::unexpected(RequestFailure{});
    const QStringList idKeys{QStringLiteral("audiolinkId")};
    const std::optional<qint64> id = createdId(*answer, idKeys);
    std::optional<RequestFailure> noId;
    // The failure is made before the wait and returned after it: the refresh still runs, so the
    // mirror learns of the link, and nothing of the store is used afterwards.
    if (!id)
        noId = m_access
                   .fail(L("Baasjaam lõi lingi, kuid ei tagastanud selle ID-d.",
                           "The base station created the link but did not return its ID."))
                   .error();
    co_await m_access.refresh(kLinks);
    if (noId)
        co_return std::unexpected(*noId);
    co_return *id;
}

// Sends a request only for a real change within the same kind of link, mono to mono or stereo to
// stereo. A success therefore does not prove that the link has the wanted mode; callers that
// depend on it must read the mode back.
QCoro::Task<LinkRouting::Outcome> LinkRouting::setLinkMode(qint64 linkId, qint64 modeId)
{
    const std::optional<AudioLink> link = StationLookups::audioLink(m_read, linkId);
    const std::optional<JSONValue> current = link ? link->json[ResourcePaths::kLinkMode] : std::nullopt;
    const std::optional<qint64> currentId = current ? current->intValue() : std::nullopt;
    if (currentId == modeId)
        co_return {};
    const std::optional<LinkMode> from = LinkMode::byId(currentId);
    const std::optional<LinkMode> to = LinkMode::byId(modeId);
    // Holds only when both modes are known; if either is unknown the request is sent and the base
    // station decides.
    if (from && to && from->isStereo() != to->isStereo())
        co_return {};
    const std::optional<JSONValue> body(JSONValue::object(
        {{QStringLiteral("audiolinkId"), JSONValue(linkId)}, {ResourcePaths::kLinkMode, JSONValue(modeId)}}));
    const QString path = kLinks + u'/' + QString::number(linkId);
    const QString method = QStringLiteral("PUT");
    const RequestResult answer = co_await m_access.write(method, path, body);
    if (!answer)
        co_return std::unexpected(answer.error());
    co_return {};
}

// Does not record a refusal in lastError itself; deleteLink does that for its callers.
QCoro::Task<LinkRouting::RequestResult> LinkRouting::removeLink(qint64 linkId)
{
    const StoreAlive self = m_access.lifetime();
    const QString path = kLinks + u'/' + QString::number(linkId);
    const QString method = QStringLiteral("DELETE");
    RequestResult answer = co_await m_writes.path().request(method, path);
    // Gives the mirror an empty value for the link's path at once, without waiting for a re-read.
    if (self && answer)
        m_access.ingest(path, JSONValue());
    co_return answer;
}

QCoro::Task<LinkRouting::Outcome> LinkRouting::deleteLink(qint64 linkId)
{
    const StoreAlive self = m_access.lifetime();
    RequestResult answer = co_await removeLink(linkId);
    if (!answer) {
        // With the store gone there is no place to record the error, so it is only returned.
        if (!self)
            co_return std::unexpected(answer.error());
        co_return m_access.fail(std::move(answer.error()));
    }
    co_return {};
}

// With live updates on this does nothing. Otherwise it reads the four lists one after another and
// stops as soon as the store is gone.
QCoro::Task<> LinkRouting::resync()
{
    if (m_access.liveUpdates())
        co_return;
    const StoreAlive self = m_access.lifetime();
    static const QStringList paths{kOutputs, kInputs, kLinks, kPaired};
    for (const QString& path : paths) {
        co_await m_access.refresh(path);
        if (!self)
            co_return;
    }
}

// Deletes a MIC link once no output plays it, after taking it off the devices that name it. An
// output still on the link ends the work before anything is written.
QCoro::Task<> LinkRouting::releaseMicLink(qint64 linkId)
{
    const StoreAlive self = m_access.lifetime();
    // Without live updates the mirror may miss an output that has started playing the link, so the
    // outputs are read first.
    if (!m_access.liveUpdates()) {
        co_await m_access.refresh(kOutputs);
        if (!self)
            co_return;
    }
    for (const AudioPort& output : m_read.audioOutputs()) {
        if (StationLinks::outputLink(output) == linkId)
            co_return;
    }
    const JSONValue::Object clearMic = unlink(kMic);
    // A copy, because the mirror's own list can change while a device write is awaited.
    const QList<MobileDevice> named = m_read.devices();
    bool unlinkFailed = false;
    for (const MobileDevice& device : named) {
        if (StationLinks::linkReference(device.json, kMic) != linkId)
            continue;
        const bool ok = (co_await m_writes.setDevice(device, clearMic)).has_value();
        if (!self)
            co_return;
        // One refusal does not stop the loop; the other devices are still taken off the link.
        unlinkFailed = unlinkFailed || !ok;
    }
    if (unlinkFailed) {
        // Deleting a link a device still names would leave that device
        // pointing at nothing; look again before deciding.
        co_await m_access.refresh(kPaired);
        if (!self)
            co_return;
        for (const MobileDevice& device : m_read.devices()) {
            if (StationLinks::linkReference(device.json, kMic) == linkId)
                co_return;
        }
    }
    co_await deleteLink(linkId);
}

// Returns false only when the store went away; a refused output is noted in steps, if given, and
// skipped. Suppose two outputs play link 7: after the first is cleared releaseMicLink finds the
// second and keeps the link, and once both are clear in the mirror it deletes it.
QCoro::Task<bool> LinkRouting::clearMicFromOutputs(QList<AudioPort> carrying, NewestFailure* steps)
{
    const StoreAlive self = m_access.lifetime();
    const JSONValue::Object clearMic = unlink(kMic);
    for (const AudioPort& listed : std::as_const(carrying)) {
        // The list was taken before the loop and the waits may have changed things, so each
        // output's link is looked up afresh.
        const std::optional<AudioPort> output = StationLookups::audioOutput(m_read, listed.id);
        const std::optional<qint64> link = output ? StationLinks::outputLink(*output) : std::nullopt;
        if (!link)
            continue;
        const Outcome cleared = co_await m_writes.setOutput(listed.id, clearMic);
        if (!self)
            co_return false;
        if (steps)
            steps->note(cleared);
        // An output that refused still plays its link, so the link must not be released on its
        // account.
        if (!cleared)
            continue;
        co_await releaseMicLink(*link);
        if (!self)
            co_return false;
        // Brings the mirror up to date before the next output is looked up.
        co_await resync();
        if (!self)
            co_return false;
    }
    co_return true;
}

// Frees the MIC side first and the in-ear side second. The device is taken by value, so it stays
// valid across the waits, but it shows the state at the call; the in-ear link is therefore looked
// up again before it is released.
QCoro::Task<> LinkRouting::releaseDeviceLinks(MobileDevice device)
{
    const StoreAlive self = m_access.lifetime();
    const JSONValue::Object clearMic = unlink(kMic);
    const QList<AudioPort> playing = StationLookups::outputs(m_read, device);
    if (!co_await clearMicFromOutputs(playing, nullptr))
        co_return;
    // With outputs playing, clearMicFromOutputs has already dealt with the links. This branch is
    // for a MIC link that the device names but no output plays.
    if (playing.isEmpty()) {
        if (const std::optional<qint64> mic = device.micLink()) {
            const bool ok = (co_await m_writes.setDevice(device, clearMic)).has_value();
            if (!self)
                co_return;
            bool stillNamed = false;
            // After a refused write the fresh device list decides: while any device, this one
            // included, names the link, it is kept.
            if (!ok) {
                co_await m_access.refresh(kPaired);
                if (!self)
                    co_return;
                for (const MobileDevice& d : m_read.devices())
                    stillNamed = stillNamed || StationLinks::linkReference(d.json, kMic) == *mic;
            }
            if (!stillNamed) {
                co_await deleteLink(*mic);
                if (!self)
                    co_return;
            }
        }
    }
    if (!device.iemLink())
        co_return;
    const std::optional<MobileDevice> fresh = StationLookups::device(m_read, device.id);
    const std::optional<qint64> iem = fresh ? fresh->iemLink() : std::nullopt;
    if (!iem)
        co_return;
    co_await releaseIEMLink(*iem, device.id);
    if (!self)
        co_return;
    co_await resync();
}

// Takes the device off the link before looking for other listeners. If the device is unknown or
// names another link, that write is left out and only the listener check follows.
QCoro::Task<> LinkRouting::releaseIEMLink(qint64 linkId, qint64 leavingMtUid)
{
    const StoreAlive self = m_access.lifetime();
    if (const std::optional<MobileDevice> leaving = StationLookups::device(m_read, leavingMtUid);
        leaving && leaving->iemLink() == linkId) {
        const JSONValue::Object clearIem = unlink(kIem);
        const bool ok = (co_await m_writes.setDevice(*leaving, clearIem)).has_value();
        if (!self)
            co_return;
        if (!ok) {
            // The device may still listen: then the link is in use and stays.
            co_await m_access.refresh(kPaired);
            if (!self)
                co_return;
            if (const std::optional<MobileDevice> again = StationLookups::device(m_read, leavingMtUid);
                again && again->iemLink() == linkId)
                co_return;
        }
    }
    co_await releaseLinkUnlessHeard(linkId, leavingMtUid);
}

// For a device that has already been moved elsewhere: unlike releaseIEMLink it writes nothing to
// the device. Without live updates it reads the devices first, so that a new listener is not
// overlooked.
QCoro::Task<> LinkRouting::releaseLinkIfNoListeners(qint64 linkId, qint64 exceptMtUid)
{
    const StoreAlive self = m_access.lifetime();
    if (!m_access.liveUpdates()) {
        co_await m_access.refresh(kPaired);
        if (!self)
            co_return;
    }
    co_await releaseLinkUnlessHeard(linkId, exceptMtUid);
}

// A link heard by another device stays untouched, inputs included. The excepted device is not
// counted, as the mirror may still show it on the link it has just left.
QCoro::Task<> LinkRouting::releaseLinkUnlessHeard(qint64 linkId, qint64 exceptMtUid)
{
    const StoreAlive self = m_access.lifetime();
    for (const MobileDevice& other : m_read.devices()) {
        if (other.id != exceptMtUid && StationLinks::linkReference(other.json, kIem) == linkId)
            co_return;
    }
    const JSONValue::Object clearIem = unlink(kIem);
    // A copy again, since each write below waits. The inputs are taken off before the delete so
    // that they do not go on naming a link that is gone.
    const QList<AudioPort> inputs = m_read.audioInputs();
    for (const AudioPort& input : inputs) {
        if (StationLinks::inputLink(input) != linkId)
            continue;
        co_await m_writes.setInput(input.id, clearIem);
        if (!self)
            co_return;
    }
    co_await deleteLink(linkId);
}

// The links are released while the device is still paired, because that needs its record and
// writes to it. A device the mirror does not know goes straight to removal. The outcome is that of
// the removal alone.
QCoro::Task<LinkRouting::Outcome> LinkRouting::unpair(qint64 mtUid)
{
    const StoreAlive self = m_access.lifetime();
    if (const std::optional<MobileDevice> found = StationLookups::device(m_read, mtUid)) {
        co_await releaseDeviceLinks(*found);
        if (!self)
            co_return std::unexpected(RequestFailure{});
    }
    const Outcome removed = co_await StationPairing::removePaired(m_access, mtUid);
    co_return removed;
}

// Tries four places in turn: the audiolinkId entry in the body, the last part of the Location
// header, the other keys given, and a body that is itself a number, such as 12. The first whole
// number found wins.
std::optional<qint64> LinkRouting::createdId(const APIResponse& response, const QStringList& idKeys)
{
    const std::optional<JSONValue> body = PeerText::parseJSON(response.data);
    if (body && body->isObject()) {
        if (const std::optional<JSONValue> link = (*body)["audiolinkId"]) {
            if (const std::optional<qint64> id = link->intValue())
                return id;
        }
    }
    if (const std::optional<QString> location = response.location()) {
        // Empty parts are skipped, so a path ending in links/12/ still gives 12.
        const QStringList pieces = location->split(u'/', Qt::SkipEmptyParts);
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        // Digits only: a sign or a trailing query would not be an id, though toLongLong alone
        // would accept a sign.
        if (!pieces.isEmpty() && digits.match(pieces.last()).hasMatch()) {
            bool ok = false;
            const qint64 id = pieces.last().toLongLong(&ok);
            // A run of digits too large for 64 bits fails the conversion, and the search goes on
            // with the body.
            if (ok)
                return id;
        }
    }
    if (!body)
        return std::nullopt;
    if (body->isObject()) {
        for (const QString& k : idKeys) {
            if (const std::optional<JSONValue> v = (*body)[k]) {
                if (const std::optional<qint64> id = v->intValue())
                    return id;
            }
        }
    }
    return body->intValue();
}
