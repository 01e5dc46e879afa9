/*
 * Turns an edit into a PUT on the receiver's HTTPS client or, for a record marked legacy, into a
 * translated SSCv1 exchange. User changes pass through putChecked(), which looks at the family's
 * mode first, then the protocol, then the connection. Identification takes sendUnchecked()
 * instead, because it is allowed in view only. The name and frequency of a receiver that exists
 * only in the plan are stored there and not sent. The sends are static coroutines that may outlive
 * this object, so they hold the manager through a QPointer.
 */
#include "links/sennheiser/ewdx/EWDXWrites.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/HttpsClient.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/EWDXLegacyCodec.h"
#include "links/sennheiser/ewdx/EWDXLegacySession.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/ewdx/EWDXReceiver.h"
#include "records/session/PlanWrites.h"

#include <algorithm>

namespace {

QString ewdxViewOnlyText()
{
    return L("View only – muutmiseks lülita Online", "View only – switch to Online to make changes");
}

QString ewdxNotConnectedText()
{
    return L("EW-DX seade pole ühendatud", "EW-DX device not connected");
}

// The root "/api/rf/channels/", index 1 and the tail "/frequency" give
// "/api/rf/channels/1/frequency", the path of the second channel.
QString ewdxChannelPath(const char* root, const EWDXChannel& channel, const char* tail = "")
{
    return QString::fromLatin1(root) + QString::number(channel.index) + QString::fromLatin1(tail);
}

} // namespace

EWDXWrites::EWDXWrites(EWDXManager& manager)
    : m_manager(manager)
{
}

EWDXWrites::~EWDXWrites()
{
    // Asks the SSCv1 exchanges still under way to stop; the HTTPS sends watch their manager
    // pointer instead.
    m_legacyWrites.request_stop();
}

std::optional<QString> EWDXWrites::writeBlockReason() const
{
    // Comes before the switch and the mode, so the self-check stays view only even while the
    // family is online.
    if (m_manager.selfCheck().testPassword())
        return ewdxViewOnlyText();
    const OtherSystems& systems = OtherSystems::shared();
    const SystemAccess access = systems.access(OtherSystemKind::ewdx);
    // A family that is switched off counts as offline, whatever access is set for it.
    if (!systems.isEnabled(OtherSystemKind::ewdx) || access == SystemAccess::offline)
        return L("Offline – muutmiseks lülita Online", "Offline – switch to Online to make changes");
    if (access == SystemAccess::viewOnly)
        return ewdxViewOnlyText();
    return std::nullopt;
}

void EWDXWrites::put(const QString& host, const QString& path, const JSONValue& body)
{
    putChecked(host, path, body, false);
}

void EWDXWrites::putChecked(const QString& host, const QString& path, const JSONValue& body, bool syncToast,
                            const std::function<void(bool)>& answered)
{
    // Where no PUT goes out, the callback hears false at once, before putChecked() returns. A
    // caller that keeps track of its changes, as setSync() does, is thus not left waiting.
    const auto unsent = [&answered] {
        if (answered)
            answered(false);
    };
    if (const std::optional<QString> reason = writeBlockReason()) {
        m_manager.refuse(*reason);
        unsent();
        return;
    }
    // Has to come before the client test: a client is handed over only past the SSCv2 password
    // check, so a receiver on SSCv1 would end there as not connected.
    if (const std::optional<EWDXDevice> record = m_manager.device(host); record && record->legacy) {
        legacyPut(host, path, body);
        unsent();
        return;
    }
    const EWDXReceiver* r = m_manager.receiver(host);
    const QPointer<HttpsClient> client = r ? r->client() : nullptr;
    if (!client) {
        ToastCenter::shared().show(ewdxNotConnectedText());
        unsent();
        return;
    }
    // A QCoro task starts at once and runs on after its handle is dropped, so nothing here waits
    // for the answer.
    sendPut(QPointer<EWDXManager>(&m_manager), client, path, body, true, syncToast, answered);
}

// The parameters are values, not references: the caller's objects may be gone when the request
// resumes.
QCoro::Task<> EWDXWrites::sendPut(QPointer<EWDXManager> manager, QPointer<HttpsClient> client, QString path,
                                  JSONValue body, bool report, bool syncToast,
                                  std::function<void(bool)> answered)
{
    const HttpsResult<APIResponse> answer = co_await client->request(QStringLiteral("PUT"), path, body);
    // Called before the early exit below, so that it also hears of a failed request, which counts
    // as not taken just like a refusal.
    if (manager && answered)
        answered(answer && answer->ok());
    if (!manager || !report || !answer)
        co_return;
    if (!answer->ok()) {
        const QString status = QString::number(answer->status);
        manager->refuse(L(QStringLiteral("EW-DX keeldus (HTTP ") + status + QStringLiteral("): ") + path,
                          QStringLiteral("EW-DX refused (HTTP ") + status + QStringLiteral("): ") + path));
        co_return;
    }
    if (syncToast) {
        // Only once the receiver has taken it: a blocked or unsent write keeps its own message.
        ToastCenter::shared().show(
            L("Salvestati vastuvõtjasse – saatjas rakendub pärast sünkroniseerimist (SYNC)",
              "Stored on the receiver – applies to the transmitter after a sync (SYNC)"));
    }
}

void EWDXWrites::noteWrite(const EWDXChannel& channel, const std::optional<QString>& name,
                           const std::optional<qint64>& kHz)
{
    PlanWrites::noteDeviceWrite(OtherSystemKind::ewdx, channel.deviceId, channel.id, name, kHz);
}

void EWDXWrites::setChannel(const EWDXChannel& channel, const JSONObject& values)
{
    // None when the values hold no name, as for a change of mute alone.
    const std::optional<QString> name = values.value(QStringLiteral("name")).stringValue();
    // There is no device to write to here: the name goes into the plan, and a change without one
    // only brings a message.
    if (m_manager.planning().plannedOnly(channel.deviceId)) {
        if (name)
            m_manager.planning().setPlanned(channel, name, std::nullopt);
        else
            ToastCenter::shared().show(
                L("Vastuvõtja pole võrgus – planeerida saab nime ja sagedust",
                  "The receiver is not on the network – you can plan its name and frequency"));
        return;
    }
    put(channel.deviceId, ewdxChannelPath("/api/channel/", channel), JSONValue(values));
    // put() does not say whether it was blocked, so the mode is asked again to keep a blocked name
    // from being noted.
    if (name && !writeBlockReason())
        noteWrite(channel, name, std::nullopt);
}

void EWDXWrites::setFrequency(const EWDXChannel& channel, qint64 kHz)
{
    if (m_manager.planning().plannedOnly(channel.deviceId)) {
        m_manager.planning().setPlanned(channel, std::nullopt, kHz);
        return;
    }
    // Sent in kHz as a plain number: 550000 gives {"frequency": 550000}.
    put(channel.deviceId, ewdxChannelPath("/api/rf/channels/", channel, "/frequency"),
        JSONValue::object({{QStringLiteral("frequency"), JSONValue(kHz)}}));
    if (!writeBlockReason())
        noteWrite(channel, std::nullopt, kHz);
}

void EWDXWrites::setSync(const EWDXChannel& channel, const QString& key, const JSONValue& value)
{
    EWDXReceiver* r = m_manager.receiver(channel.deviceId);
    // Without a receiver object no changes are tracked; the body is the channel's last known
    // settings with the one key replaced.
    if (!r) {
        JSONObject sync = channel.sync;
        sync.insert(key, value);
        putChecked(channel.deviceId, ewdxChannelPath("/api/syncSettings/", channel),
                   JSONValue(std::move(sync)), true);
        return;
    }
    // Built on the changes still under way too: the receiver takes the object whole.
    JSONObject body = r->syncBody(channel.index, channel.sync, key, value);
    // Registered before the PUT, because putChecked() may answer false at once and the callback
    // needs the id.
    const quint64 id = r->syncSent(channel.index, key, value);
    putChecked(channel.deviceId, ewdxChannelPath("/api/syncSettings/", channel), JSONValue(std::move(body)),
               true, [manager = QPointer<EWDXManager>(&m_manager), host = channel.deviceId, id](bool taken) {
                   // Looked up again by host, since the receiver may have been removed while the
                   // request was under way.
                   if (EWDXReceiver* held = manager ? manager->receiver(host) : nullptr)
                       held->syncAnswered(id, taken);
               });
}

void EWDXWrites::setSyncIgnore(const EWDXChannel& channel, const QString& key, bool ignore)
{
    // Carries just the one key, unlike setSync(), which sends the whole object.
    put(channel.deviceId, ewdxChannelPath("/api/syncSettings/", channel, "/ignore"),
        JSONValue(JSONObject{{key, JSONValue(ignore)}}));
}

void EWDXWrites::setEncryption(const QString& host, bool enabled)
{
    put(host, QStringLiteral("/api/rf/encryption"),
        JSONValue::object({{QStringLiteral("enabled"), enabled}}));
}

void EWDXWrites::sendUnchecked(const QString& host, const QString& path, const JSONValue& body,
                               const JSONValue& legacyRequest)
{
    // Identification is allowed in view only; only a family that is off or offline stays quiet.
    if (!m_manager.selfCheck().testPassword() && !EWDXManager::isLive())
        return;
    // The caller supplies the request in both forms, as identification does not go through
    // EWDXLegacy::translate().
    if (const std::optional<EWDXDevice> record = m_manager.device(host); record && record->legacy) {
        legacySend(host, legacyRequest);
        return;
    }
    const EWDXReceiver* r = m_manager.receiver(host);
    // Sent with reporting off: over HTTPS a refusal shows no message, nor does a missing client.
    if (const QPointer<HttpsClient> client = r ? r->client() : nullptr)
        sendPut(QPointer<EWDXManager>(&m_manager), client, path, body, false, false, {});
}

void EWDXWrites::identify(const EWDXChannel& channel)
{
    sendUnchecked(channel.deviceId, ewdxChannelPath("/api/channel/", channel, "/identify"),
                  JSONValue::object({{QStringLiteral("enabled"), true}}),
                  EWDXLegacy::identifyRequest(channel.index));
}

void EWDXWrites::identifyDevice(const QString& host)
{
    // Without an index the SSCv1 request is meant for the device, not for one of its channels.
    sendUnchecked(host, QStringLiteral("/api/device/identification"),
                  JSONValue::object({{QStringLiteral("visual"), true}}),
                  EWDXLegacy::identifyRequest(std::nullopt));
}

bool EWDXWrites::validFrequency(const QString& host, qint64 kHz) const
{
    if (kHz % kStepKHz != 0)
        return false;
    const std::optional<EWDXDevice> record = m_manager.device(host);
    if (!record)
        return false;
    // With no ranges in the record, the step test alone decides. Otherwise one range has to hold
    // the value, ends included: 470000 to 550000 accepts 550000.
    if (record->ranges.isEmpty())
        return true;
    return std::ranges::any_of(record->ranges, [kHz](const EWDXRange& r) { return r.contains(kHz); });
}

// ---- SSCv1 -----------------------------------------------------------------------------------

void EWDXWrites::legacyPut(const QString& host, const QString& path, const JSONValue& body)
{
    // Callers describe a change in SSCv2 terms whatever the protocol. One without an SSCv1
    // counterpart ends in a message, and nothing is sent.
    const std::optional<JSONValue> request = EWDXLegacy::translate(path, body);
    if (!request) {
        ToastCenter::shared().show(L("Seda muudatust vana püsivara (SSCv1) ei toeta",
                                     "Old firmware (SSCv1) does not support this change"));
        return;
    }
    legacySend(host, *request);
}

void EWDXWrites::legacySend(const QString& host, const JSONValue& request)
{
    // The token ties the exchange to this object, the QPointer to the manager.
    legacyExchange(QPointer<EWDXManager>(&m_manager), host, m_manager.legacyPort(), request,
                   m_legacyWrites.get_token());
}

QCoro::Task<> EWDXWrites::legacyExchange(QPointer<EWDXManager> manager, QString host, quint16 port,
                                         JSONValue request, std::stop_token stop)
{
    const std::optional<JSONValue> reply =
        co_await EWDXLegacySession::exchange(host, port, request, EWDXLegacySession::kTimeoutMs, stop);
    // Either may have gone during the wait; after that neither a message nor a record change may
    // follow.
    if (!manager || stop.stop_requested())
        co_return;
    if (!reply) {
        ToastCenter::shared().show(L("EW-DX ei vastanud (SSCv1)", "EW-DX did not answer (SSCv1)"));
        co_return;
    }
    // Errors do not end the exchange: the reply is taken in below all the same, since it may carry
    // values beside them.
    if (const QStringList errors = EWDXLegacy::errors(*reply); !errors.isEmpty()) {
        const QString joined = errors.join(QStringLiteral(", "));
        manager->refuse(L(QStringLiteral("EW-DX keeldus (SSCv1): ") + joined,
                          QStringLiteral("EW-DX refused (SSCv1): ") + joined));
    }
    manager->ingestV1(host, *reply);
}
