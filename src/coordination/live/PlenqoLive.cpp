#include "coordination/live/PlenqoLive.h"

#include "coordination/inputs/CoordInputBuilder.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/net/BoundedReply.h"
#include "foundation/net/WebFailureText.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyRegistry.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>
#include <coroutine>

/// Waits for a reply's end and resumes inside the signal, not from a queued
/// call: an abort in the feed's destructor must end the send before the
/// network manager deletes the reply, or a queued resumption would be dropped
/// with it and the send and its loop would wait for ever.
class PlenqoReplyEnd
{
public:
    explicit PlenqoReplyEnd(QNetworkReply* reply)
        : m_reply(reply)
    {
    }
    ~PlenqoReplyEnd() { disconnectAll(); }

    [[nodiscard]] bool await_ready() const { return m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiter)
    {
        const auto resume = [this, waiter] {
            disconnectAll();
            waiter.resume();
        };
        m_finished = QObject::connect(m_reply, &QNetworkReply::finished, resume);
        m_destroyed = QObject::connect(m_reply, &QObject::destroyed, resume);
    }
    void await_resume() const noexcept {}

private:
    void disconnectAll()
    {
        QObject::disconnect(m_finished);
        QObject::disconnect(m_destroyed);
    }

    QNetworkReply* m_reply;
    QMetaObject::Connection m_finished;
    QMetaObject::Connection m_destroyed;
};

namespace {

/// The families the feed reports, in the order of the report.
QList<OtherSystemKind> feedFamilies()
{
    return FamilyRegistry::shared().ordered(FamilyOrder::liveFeed);
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

/// Trims spaces and tabs (not line breaks), then "/", from both ends.
QString trimmedServer(const QString& server)
{
    qsizetype from = 0;
    qsizetype to = server.size();
    while (from < to && isBlank(server.at(from)))
        ++from;
    while (to > from && isBlank(server.at(to - 1)))
        --to;
    while (from < to && server.at(from) == u'/')
        ++from;
    while (to > from && server.at(to - 1) == u'/')
        --to;
    return server.mid(from, to - from);
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QByteArray reportBody(const QList<PlenqoLiveItem>& items)
{
    JSONValue::Array devices;
    devices.reserve(items.size());
    for (const PlenqoLiveItem& item : items)
        devices.append(item.toJSON());
    QString computer = QSysInfo::machineHostName().trimmed();
    if (computer.isEmpty())
        computer = QStringLiteral("Linux");
    JSONValue::Object body;
    body.insert(QStringLiteral("source"), JSONValue(QStringLiteral("Corvaneth Air · ") + computer));
    body.insert(QStringLiteral("devices"), JSONValue(std::move(devices)));
    // A number JSON cannot carry: the request goes out without a body.
    return JSONValue(std::move(body)).encodedBytes().value_or(QByteArray());
}

} // namespace

PlenqoLive& PlenqoLive::shared()
{
    return SharedInstance<PlenqoLive>::get();
}

PlenqoLive::PlenqoLive(QObject* parent)
    : QObject(parent)
{
    const UserDefaults& defaults = UserDefaults::standard();
    m_enabled = defaults.boolValue(kEnabledKey);
    m_server = defaults.string(kServerKey).value_or(kDefaultServer);
    m_hasKey = Keychain::exists(kKeyAccount);
    m_network = new QNetworkAccessManager(this);
    m_network->setTransferTimeout(kRequestTimeoutMs);
    // The bearer key must not follow a redirect to another address.
    m_network->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

PlenqoLive::~PlenqoLive()
{
    // A send under way ends here, before the network manager takes its reply.
    stopLoop();
}

void PlenqoLive::setEnabled(bool enabled)
{
    m_enabled = enabled;
    UserDefaults::standard().set(kEnabledKey, enabled);
    restart();
}

void PlenqoLive::setServer(const QString& server)
{
    if (server == m_server)
        return;
    m_server = server;
    UserDefaults::standard().set(kServerKey, server);
    Q_EMIT changed();
}

void PlenqoLive::setRequestTimeoutMs(int ms)
{
    m_network->setTransferTimeout(ms);
}

void PlenqoLive::stopLoop()
{
    if (const std::shared_ptr<StoreLoop> loop = std::exchange(m_loop, nullptr))
        loop->cancel();
    // The aborted send resumes inside abort(), sees its loop cancelled and
    // touches nothing of the feed.
    if (QNetworkReply* reply = std::exchange(m_reply, nullptr))
        reply->abort();
}

void PlenqoLive::restart()
{
    stopLoop();
    m_ok = false;
    hold(m_enabled && m_hasKey);
    if (!m_enabled) {
        m_status = L("Välja lülitatud", "Off");
    } else if (!m_hasKey) {
        m_status = L("Võti puudub: loo see plenqois (Koordineerimine → Võrgus → Ühenda Corvaneth Air…)",
                     "No key: create it in plenqo (Coordination → Online → Connect Corvaneth Air…)");
    } else {
        m_status = L("Ühendan…", "Connecting…");
        m_loop = StoreLoop::create();
        Q_EMIT changed();
        runLoop(QPointer<PlenqoLive>(this), m_loop);
        return;
    }
    Q_EMIT changed();
}

void PlenqoLive::setKey(const QString& key)
{
    const QString trimmed = key.trimmed();
    bool stored = true;
    if (trimmed.isEmpty())
        Keychain::remove(kKeyAccount);
    else
        stored = Keychain::save(trimmed, kKeyAccount);
    // A refused save keeps the earlier key, if there was one.
    m_hasKey = stored ? !trimmed.isEmpty() : Keychain::exists(kKeyAccount);
    m_eventName.clear();
    restart();
    if (!stored)
        setStatus(L("Võtit ei saanud salvestada: võtmehoidja keeldus",
                    "The key could not be saved: the keyring refused it"),
                  false);
}

void PlenqoLive::hold(bool on)
{
    if (on == m_holding)
        return;
    m_holding = on;
    for (const OtherSystemKind kind : feedFamilies()) {
        if (FamilyViewersRole* viewers = FamilyRegistry::shared().role<FamilyViewersRole>(kind))
            on ? viewers->addViewer() : viewers->removeViewer();
    }
}

void PlenqoLive::setStatus(const QString& status, bool ok)
{
    m_status = status;
    m_ok = ok;
    Q_EMIT changed();
}

QList<PlenqoLiveItem> PlenqoLive::collect()
{
    QList<PlenqoLiveItem> out;
    const OtherSystems& systems = OtherSystems::shared();
    for (const OtherSystemKind kind : feedFamilies()) {
        if (!systems.isEnabled(kind))
            continue;
        const FamilyCoordinationRole* link = CoordInputBuilder::link(kind);
        if (!link)
            continue;
        for (const LiveChannelReading& reading : link->liveChannels()) {
            if (std::optional<PlenqoLiveItem> item = PlenqoLiveItem::fromReading(kind, reading))
                out.append(std::move(*item));
        }
    }
    return out;
}

std::optional<QUrl> PlenqoLive::endpoint(const QString& server)
{
    const QString base = trimmedServer(server);
    if (base.isEmpty())
        return std::nullopt;
    const QUrl url(base + QStringLiteral("/api/live"), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host())))
        return url;
    return std::nullopt;
}

PlenqoLive::Answer PlenqoLive::answer(int status, const QByteArray& body, int count)
{
    const std::optional<JSONValue> json = JSONValue::parse(body);
    const auto member = [&json](const char* key) -> QString {
        if (!json || !json->isObject())
            return {};
        const std::optional<JSONValue> value = (*json)[key];
        return value ? value->stringValue().value_or(QString()) : QString();
    };
    Answer out;
    if (status == 200) {
        out.ok = true;
        out.status = L("Saadetud ", "Sent ") + QString::number(count) + L(" kanalit", " channels");
        out.eventName = SecretRedactor::redact(member("event"));
    } else if (status == 401) {
        out.status = L("Võti ei kehti (kustutatud või vale) – loo plenqois uus",
                       "Key not valid (deleted or wrong) – create a new one in plenqo");
    } else {
        out.status = SecretRedactor::redact(L("Viga ", "Error ") + QString::number(status) +
                                            QStringLiteral(": ") + member("error"));
    }
    return out;
}

QCoro::Task<> PlenqoLive::runLoop(QPointer<PlenqoLive> self, std::shared_ptr<StoreLoop> loop)
{
    while (self && !loop->cancelled()) {
        co_await self->send(loop);
        if (!self || loop->cancelled())
            co_return;
        // From the end of a send, so a slow answer stretches the period.
        co_await loop->sleep(kPeriodMs);
    }
}

QCoro::Task<> PlenqoLive::send(std::shared_ptr<StoreLoop> loop)
{
    const QPointer<PlenqoLive> self(this);
    const std::optional<QString> key = Keychain::load(kKeyAccount);
    const std::optional<QUrl> url = endpoint(m_server);
    if (!key || key->isEmpty() || !url) {
        setStatus(L("Vale serveri aadress", "Invalid server address"), false);
        co_return;
    }

    const QList<PlenqoLiveItem> items = collect();
    QNetworkRequest request(*url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray authorization = "Bearer " + key->toUtf8();
    SecretRedactor::registerSecret(QString::fromUtf8(authorization));
    request.setRawHeader("Authorization", authorization);

    QNetworkReply* reply = m_network->post(request, reportBody(items));
    m_reply = reply;
    const QPointer<QNetworkReply> alive(reply);
    // The manager's transfer time-out watches for quiet.
    const ReplyLimits limits{0, kRequestDeadlineMs, kMaxAnswerBytes};
    BoundedReply bounded(reply, limits);
    co_await PlenqoReplyEnd(reply);
    if (!alive)
        co_return;
    reply->deleteLater();
    if (!self || loop->cancelled())
        co_return;
    m_reply = nullptr;

    if (bounded.stop() != BoundedReply::Stop::none) {
        setStatus(BoundedReply::failureText(bounded.stop(), limits), false);
        co_return;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    std::optional<BoundedReply::Cut> failure = status.isValid() ? bounded.cut() : std::nullopt;
    if (!status.isValid() && reply->error() != QNetworkReply::NoError)
        failure = BoundedReply::Cut{reply->error(), reply->errorString()};
    // The feed follows no redirection, which would take the key along: the
    // way to an answer is none.
    if (!failure && reply->attribute(QNetworkRequest::RedirectionTargetAttribute).isValid())
        failure = BoundedReply::Cut{QNetworkReply::InsecureRedirectError, {}};
    if (failure) {
        // In the user's words: the platform describes its errors in English only.
        setStatus(L("Ühendus puudub: ", "No connection: ") + WebFailureText::of(failure->error), false);
        co_return;
    }
    const Answer outcome =
        answer(status.isValid() ? status.toInt() : 0, bounded.takeBody(), int(items.size()));
    if (outcome.ok) {
        m_lastSent = Clock::shared().now();
        m_lastCount = int(items.size());
        m_eventName = outcome.eventName.value_or(QString());
    }
    setStatus(outcome.status, outcome.ok);
}
