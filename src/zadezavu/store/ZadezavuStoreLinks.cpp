// Creating audio links, changing their mode and taking them down, also
// when a device is unpaired.

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/StoreResources.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/store/operations/StationPairing.h"

using namespace StoreResources;

namespace {

JSONValue::Object unlink(const QString& key)
{
    return {{key, JSONValue(-1)}};
}

} // namespace

QCoro::Task<ZadezavuStore::LinkOutcome> ZadezavuStore::createLink(qint64 modeId, qint64 rfChannelId)
{
    QPointer<ZadezavuStore> self(this);
    const std::optional<JSONValue> body(JSONValue::object(
        {{QStringLiteral("modeId"), JSONValue(modeId)}, {kLinkRfKey, JSONValue(rfChannelId)}}));
    const QString method = QStringLiteral("POST");
    const RequestResult answer = co_await write(method, kLinks, body);
    if (!answer)
        co_return std::unexpected(answer.error());
    if (!self)
        co_return std::unexpected(RequestFailure{});
    const QStringList idKeys{QStringLiteral("audiolinkId")};
    const std::optional<qint64> id = createdId(*answer, idKeys);
    std::optional<RequestFailure> noId;
    if (!id)
        noId = fail(L("Baasjaam lõi lingi, kuid ei tagastanud selle ID-d.",
                      "The base station created the link but did not return its ID."))
                   .error();
    co_await refresh(kLinks);
    if (noId)
        co_return std::unexpected(*noId);
    co_return *id;
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::setLinkMode(qint64 linkId, qint64 modeId)
{
    const std::optional<AudioLink> link = audioLink(linkId);
    const std::optional<JSONValue> current = link ? link->json[kLinkModeKey] : std::nullopt;
    const std::optional<qint64> currentId = current ? current->intValue() : std::nullopt;
    if (currentId == modeId)
        co_return {};
    const std::optional<LinkMode> from = LinkMode::byId(currentId);
    const std::optional<LinkMode> to = LinkMode::byId(modeId);
    if (from && to && from->isStereo() != to->isStereo())
        co_return {};
    const std::optional<JSONValue> body(JSONValue::object(
        {{QStringLiteral("audiolinkId"), JSONValue(linkId)}, {kLinkModeKey, JSONValue(modeId)}}));
    const QString path = kLinks + u'/' + QString::number(linkId);
    const QString method = QStringLiteral("PUT");
    const RequestResult answer = co_await write(method, path, body);
    if (!answer)
        co_return std::unexpected(answer.error());
    co_return {};
}

QCoro::Task<ZadezavuStore::RequestResult> ZadezavuStore::removeLink(qint64 linkId)
{
    QPointer<ZadezavuStore> self(this);
    const QString path = kLinks + u'/' + QString::number(linkId);
    const QString method = QStringLiteral("DELETE");
    RequestResult answer = co_await request(method, path);
    if (self && answer)
        ingest(path, JSONValue());
    co_return answer;
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::deleteLink(qint64 linkId)
{
    QPointer<ZadezavuStore> self(this);
    RequestResult answer = co_await removeLink(linkId);
    if (!answer) {
        if (!self)
            co_return std::unexpected(answer.error());
        co_return fail(std::move(answer.error()));
    }
    co_return {};
}

QCoro::Task<> ZadezavuStore::resync()
{
    if (liveUpdates())
        co_return;
    QPointer<ZadezavuStore> self(this);
    static const QStringList paths{kOutputs, kInputs, kLinks, kPaired};
    for (const QString& path : paths) {
        co_await refresh(path);
        if (!self)
            co_return;
    }
}

QCoro::Task<> ZadezavuStore::releaseMicLink(qint64 linkId)
{
    QPointer<ZadezavuStore> self(this);
    if (!liveUpdates()) {
        co_await refresh(kOutputs);
        if (!self)
            co_return;
    }
    for (const AudioPort& output : audioOutputs()) {
        if (outputLink(output) == linkId)
            co_return;
    }
    const JSONValue::Object clearMic = unlink(kMic);
    const QList<MobileDevice> named = devices();
    bool unlinkFailed = false;
    for (const MobileDevice& device : named) {
        if (linkReference(device.json, kMic) != linkId)
            continue;
        const bool ok = (co_await setDevice(device, clearMic)).has_value();
        if (!self)
            co_return;
        unlinkFailed = unlinkFailed || !ok;
    }
    if (unlinkFailed) {
        // Deleting a link a device still names would leave that device
        // pointing at nothing; look again before deciding.
        co_await refresh(kPaired);
        if (!self)
            co_return;
        for (const MobileDevice& device : devices()) {
            if (linkReference(device.json, kMic) == linkId)
                co_return;
        }
    }
    co_await deleteLink(linkId);
}

QCoro::Task<bool> ZadezavuStore::clearMicFromOutputs(QList<AudioPort> carrying, NewestFailure* steps)
{
    QPointer<ZadezavuStore> self(this);
    const JSONValue::Object clearMic = unlink(kMic);
    for (const AudioPort& listed : std::as_const(carrying)) {
        const std::optional<AudioPort> output = audioOutput(listed.id);
        const std::optional<qint64> link = output ? outputLink(*output) : std::nullopt;
        if (!link)
            continue;
        const Outcome cleared = co_await setOutput(listed.id, clearMic);
        if (!self)
            co_return false;
        if (steps)
            steps->note(cleared);
        if (!cleared)
            continue;
        co_await releaseMicLink(*link);
        if (!self)
            co_return false;
        co_await resync();
        if (!self)
            co_return false;
    }
    co_return true;
}

QCoro::Task<> ZadezavuStore::releaseDeviceLinks(MobileDevice device)
{
    QPointer<ZadezavuStore> self(this);
    const JSONValue::Object clearMic = unlink(kMic);
    const QList<AudioPort> playing = outputs(device);
    if (!co_await clearMicFromOutputs(playing, nullptr))
        co_return;
    if (playing.isEmpty()) {
        if (const std::optional<qint64> mic = device.micLink()) {
            const bool ok = (co_await setDevice(device, clearMic)).has_value();
            if (!self)
                co_return;
            bool stillNamed = false;
            if (!ok) {
                co_await refresh(kPaired);
                if (!self)
                    co_return;
                for (const MobileDevice& d : devices())
                    stillNamed = stillNamed || linkReference(d.json, kMic) == *mic;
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
    const std::optional<MobileDevice> fresh = this->device(device.id);
    const std::optional<qint64> iem = fresh ? fresh->iemLink() : std::nullopt;
    if (!iem)
        co_return;
    co_await releaseIEMLink(*iem, device.id);
    if (!self)
        co_return;
    co_await resync();
}

QCoro::Task<> ZadezavuStore::releaseIEMLink(qint64 linkId, qint64 leavingMtUid)
{
    QPointer<ZadezavuStore> self(this);
    if (const std::optional<MobileDevice> leaving = device(leavingMtUid);
        leaving && leaving->iemLink() == linkId) {
        const JSONValue::Object clearIem = unlink(kIem);
        const bool ok = (co_await setDevice(*leaving, clearIem)).has_value();
        if (!self)
            co_return;
        if (!ok) {
            // The device may still listen: then the link is in use and stays.
            co_await refresh(kPaired);
            if (!self)
                co_return;
            if (const std::optional<MobileDevice> again = device(leavingMtUid);
                again && again->iemLink() == linkId)
                co_return;
        }
    }
    co_await releaseLinkUnlessHeard(linkId, leavingMtUid);
}

QCoro::Task<> ZadezavuStore::releaseLinkIfNoListeners(qint64 linkId, qint64 exceptMtUid)
{
    QPointer<ZadezavuStore> self(this);
    if (!liveUpdates()) {
        co_await refresh(kPaired);
        if (!self)
            co_return;
    }
    co_await releaseLinkUnlessHeard(linkId, exceptMtUid);
}

QCoro::Task<> ZadezavuStore::releaseLinkUnlessHeard(qint64 linkId, qint64 exceptMtUid)
{
    QPointer<ZadezavuStore> self(this);
    for (const MobileDevice& other : devices()) {
        if (other.id != exceptMtUid && linkReference(other.json, kIem) == linkId)
            co_return;
    }
    const JSONValue::Object clearIem = unlink(kIem);
    const QList<AudioPort> inputs = audioInputs();
    for (const AudioPort& input : inputs) {
        if (inputLink(input) != linkId)
            continue;
        co_await setInput(input.id, clearIem);
        if (!self)
            co_return;
    }
    co_await deleteLink(linkId);
}

QCoro::Task<ZadezavuStore::Outcome> ZadezavuStore::unpair(qint64 mtUid)
{
    QPointer<ZadezavuStore> self(this);
    if (const std::optional<MobileDevice> found = device(mtUid)) {
        co_await releaseDeviceLinks(*found);
        if (!self)
            co_return std::unexpected(RequestFailure{});
    }
    const Outcome removed = co_await StationPairing::removePaired(*this, mtUid);
    co_return removed;
}
