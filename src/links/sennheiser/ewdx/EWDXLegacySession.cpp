#include "foundation/kit/ToastCenter.h"
#include "foundation/net/SSC.h"
#include "foundation/net/TypedAddress.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/EWDXLegacyCodec.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/StoreLoop.h"

// Receivers of firmware 3.x answer only SSCv1: one JSON datagram each way on UDP 45. The session
// polls them every 0.5 s, strictly one request in flight, and folds every reply into the same
// records the SSCv2 events fill. Like the SSCv2 session, a cancelled run (disconnect, reconnect,
// offline) ends without touching the manager: a newer task may already own the receiver.

namespace {

constexpr qint64 kEwdxV1TimeoutMs = 1000;
constexpr qint64 kEwdxV1MeterTimeoutMs = 800;
constexpr qint64 kEwdxV1PassPauseMs = 500;
constexpr int kEwdxV1SilentPasses = 5;
constexpr int kEwdxV1SettingsEvery = 6;

quint16& ewdxV1Port()
{
    static quint16 port = SSCEndpoint::kDefaultPort;
    return port;
}

/// The receiver's address without the port of its HTTPS address ("10.0.0.5:8443" → "10.0.0.5"):
/// SSCv1 always answers on its own UDP port.
QString ewdxV1Address(const QString& host)
{
    const std::optional<TypedAddress> address = TypedAddress::read(host);
    return address ? address->host : host;
}

} // namespace

void EWDXManager::setV1Port(quint16 port)
{
    ewdxV1Port() = port;
}

quint16 EWDXManager::v1Port()
{
    return ewdxV1Port();
}

QCoro::Task<std::optional<JSONValue>> EWDXManager::v1Exchange(QString host, JSONValue request,
                                                              qint64 timeoutMs, std::stop_token stop)
{
    const std::optional<QByteArray> bytes = request.encodedBytes();
    if (!bytes)
        co_return std::nullopt;
    const SSC::ExchangeResult result = co_await SSC::exchange(
        *bytes, SSCEndpoint::hostPort(ewdxV1Address(host), v1Port()), timeoutMs, QString(), std::move(stop));
    if (!result.reply)
        co_return std::nullopt;
    co_return SSC::parseReply(*result.reply);
}

void EWDXManager::ingestV1(const QString& host, const JSONValue& reply)
{
    if (!device(host))
        return;
    EWDXLegacy::ingest(
        reply, EWDXLegacy::Sink{
                   [this, &host](const std::function<void(EWDXDevice&)>& mutate) { update(host, mutate); },
                   [this, &host](qint64 index, const std::function<void(EWDXChannel&)>& mutate) {
                       chan(host, index, mutate);
                   }});
}

QCoro::Task<bool> EWDXManager::legacySession(QPointer<EWDXManager> self, QString host,
                                             std::shared_ptr<StoreLoop> loop)
{
    const auto gone = [&self, &loop] { return loop->cancelled() || !self; };

    const std::optional<JSONValue> probe =
        co_await v1Exchange(host, EWDXLegacy::probeRequest(), kEwdxV1TimeoutMs, loop->token());
    if (gone() || !probe || !(*probe)["device"])
        co_return false;
    self->update(host, [](EWDXDevice& d) {
        d.online = true;
        d.protocolVersion.clear();
        d.error.reset();
        d.needsPassword = false;
        d.legacy = true;
    });
    self->ingestV1(host, *probe);

    const QList<JSONValue> startup{EWDXLegacy::bandRequest(), EWDXLegacy::modeRequest()};
    for (const JSONValue& request : startup) {
        const std::optional<JSONValue> reply =
            co_await v1Exchange(host, request, kEwdxV1TimeoutMs, loop->token());
        if (gone())
            co_return true;
        if (reply)
            self->ingestV1(host, *reply);
    }
    if (const std::optional<EWDXDevice> d = self->device(host); d && EWDXLegacy::hasDante(d->product)) {
        const std::optional<JSONValue> reply =
            co_await v1Exchange(host, EWDXLegacy::danteRequest(), kEwdxV1TimeoutMs, loop->token());
        if (gone())
            co_return true;
        if (reply)
            self->ingestV1(host, *reply);
    }

    const std::optional<EWDXDevice> record = self->device(host);
    const int channels = record ? record->channelCount() : 2;
    for (int i = 0; i < channels; ++i) {
        self->chan(host, i, [](EWDXChannel&) {});
        self->rememberChannel(EWDXChannel::makeId(host, i));
    }

    int misses = 0;
    for (qint64 pass = 0;; ++pass) {
        if (gone())
            co_return true;
        if ((!testPassword() && !self->familyLive()) || !self->device(host))
            break;
        bool answered = false;
        if (self->viewers() > 0) {
            const std::optional<JSONValue> meters = co_await v1Exchange(
                host, EWDXLegacy::meterRequest(channels), kEwdxV1MeterTimeoutMs, loop->token());
            if (gone())
                co_return true;
            if (meters) {
                answered = true;
                self->ingestV1(host, *meters);
            }
            if (pass % kEwdxV1SettingsEvery == 0)
                answered = co_await legacySettings(self, host, loop, channels) || answered;
        } else {
            answered = co_await legacySettings(self, host, loop, channels);
        }
        if (gone())
            co_return true;

        misses = answered ? 0 : misses + 1;
        if (misses >= kEwdxV1SilentPasses) {
            const QString text = L("SSCv1 seade ei vasta (UDP 45)", "SSCv1 device does not answer (UDP 45)");
            self->update(host, [&text](EWDXDevice& d) {
                d.online = false;
                d.error = text;
            });
            co_return true;
        }
        self->update(host, [](EWDXDevice& d) {
            if (!d.online) {
                d.online = true;
                d.error.reset();
            }
        });
        co_await loop->sleep(kEwdxV1PassPauseMs);
    }
    self->update(host, [](EWDXDevice& d) { d.online = false; });
    co_return true;
}

QCoro::Task<bool> EWDXManager::legacySettings(QPointer<EWDXManager> self, QString host,
                                              std::shared_ptr<StoreLoop> loop, int channels)
{
    bool answered = false;
    const QList<JSONValue> requests = EWDXLegacy::settingsQueries(channels);
    for (const JSONValue& request : requests) {
        const std::optional<JSONValue> reply =
            co_await v1Exchange(host, request, kEwdxV1TimeoutMs, loop->token());
        if (loop->cancelled() || !self)
            co_return answered;
        if (reply) {
            answered = true;
            self->ingestV1(host, *reply);
        }
    }
    co_return answered;
}

// ---- writes ----------------------------------------------------------------------------------

void EWDXManager::legacyPut(const QString& host, const QString& path, const JSONValue& body)
{
    const std::optional<JSONValue> request = EWDXLegacy::translate(path, body);
    if (!request) {
        ToastCenter::shared().show(L("Seda muudatust vana püsivara (SSCv1) ei toeta",
                                     "Old firmware (SSCv1) does not support this change"));
        return;
    }
    legacySend(host, *request);
}

void EWDXManager::legacySend(const QString& host, const JSONValue& request)
{
    legacyExchange(QPointer<EWDXManager>(this), host, request, m_legacyWrites.get_token());
}

QCoro::Task<> EWDXManager::legacyExchange(QPointer<EWDXManager> self, QString host, JSONValue request,
                                          std::stop_token stop)
{
    const std::optional<JSONValue> reply = co_await v1Exchange(host, request, kEwdxV1TimeoutMs, stop);
    if (!self || stop.stop_requested())
        co_return;
    if (!reply) {
        ToastCenter::shared().show(L("EW-DX ei vastanud (SSCv1)", "EW-DX did not answer (SSCv1)"));
        co_return;
    }
    if (const QStringList errors = EWDXLegacy::errors(*reply); !errors.isEmpty()) {
        const QString joined = errors.join(QStringLiteral(", "));
        self->refuse(L(QStringLiteral("EW-DX keeldus (SSCv1): ") + joined,
                       QStringLiteral("EW-DX refused (SSCv1): ") + joined));
    }
    self->ingestV1(host, *reply);
}
