#include "foundation/net/SubnetConflict.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/EWDXCodec.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/StoreLoop.h"
#include "zadezavu/transport/ZadezavuClient.h"

#include <QScopeGuard>

// One run of connectionLoop is one attempt: version, identity, password check, Legacy Mode,
// channels, then the state stream until it ends. A cancelled loop (disconnect, reconnect,
// offline) ends without touching the manager: a newer task may already own the receiver.

namespace {

QString ewdxNoAnswerText()
{
    return L("Ei vasta HTTPS-il (SSCv2). Kas seade on võrgus? Püsivara 3.x kasutab SSCv1.",
             "No HTTPS (SSCv2) answer. Is the device online? Firmware 3.x uses SSCv1.");
}

QString ewdxCertificateText()
{
    return L("Seadme sertifikaat on muutunud võrreldes eelmise ühendusega.",
             "The device's certificate has changed since the last connection.");
}

QStringList ewdxStatePaths(int channels)
{
    QStringList paths{QStringLiteral("/api/device/site"),           QStringLiteral("/api/device/state"),
                      QStringLiteral("/api/firmware/update/state"), QStringLiteral("/api/rf"),
                      QStringLiteral("/api/rf/transmission"),       QStringLiteral("/api/rf/encryption"),
                      QStringLiteral("/api/transmitters")};
    for (int i = 0; i < channels; ++i) {
        const QString n = QString::number(i);
        paths << QStringLiteral("/api/channel/") + n
              << QStringLiteral("/api/channel/") + n + QStringLiteral("/warnings")
              << QStringLiteral("/api/rf/channels/") + n << QStringLiteral("/api/syncSettings/") + n
              << QStringLiteral("/api/syncSettings/") + n + QStringLiteral("/ignore");
    }
    return paths;
}

QStringList ewdxMeterPaths(int channels)
{
    QStringList paths;
    for (int i = 0; i < channels; ++i) {
        const QString channel = QStringLiteral("/api/channel/") + QString::number(i);
        paths << channel + QStringLiteral("/signalStrengthIndicator")
              << channel + QStringLiteral("/signalQualityIndicator")
              << channel + QStringLiteral("/diversityIndicator") << channel + QStringLiteral("/level")
              << QStringLiteral("/api/transmitters/") + QString::number(i) + QStringLiteral("/warnings");
    }
    return paths;
}

} // namespace

QCoro::Task<> EWDXManager::connectionLoop(QPointer<EWDXManager> self, QString host,
                                          std::shared_ptr<StoreLoop> loop)
{
    // Never reset while the task lives: 2, 4, 8, 16, 30, 30 … s between attempts.
    qint64 pause = kFirstPauseMs;
    for (;;) {
        if (loop->cancelled() || !self)
            co_return;
        co_await session(self, host, loop);
        if (loop->cancelled() || !self)
            co_return;
        co_await loop->sleep(pause);
        pause = std::min(pause * 2, kLongestPauseMs);
    }
}

QCoro::Task<> EWDXManager::session(QPointer<EWDXManager> self, QString host, std::shared_ptr<StoreLoop> loop)
{
    const auto gone = [&self, &loop] { return loop->cancelled() || !self; };

    const QString password =
        testPassword() ? *testPassword() : Keychain::load(kAccountPrefix + host).value_or(QString());
    self->m_passwords.insert(host, password);
    self->m_loggedPaths.removeIf([&host](const QString& key) { return key.startsWith(host); });
    self->logLine(host, QStringLiteral("Ühendan (HTTPS 443), parool ") +
                            (password.isEmpty() ? QStringLiteral("puudub") : QStringLiteral("olemas")));

    const QPointer<ZadezavuClient> client = new ZadezavuClient(host, password, kUser);
    self->m_tasks[host].client = client;
    const auto release = qScopeGuard([client] {
        if (client)
            client->deleteLater();
    });

    const ZadezavuResult<APIResponse> version =
        co_await client->request(QStringLiteral("GET"), ZadezavuClient::kVersionPath);
    if (gone() || !client)
        co_return;
    std::optional<JSONValue> reply;
    if (version) {
        reply = EWDXCodec::versionReply(version->status, version->data);
    } else {
        self->logLine(host, QStringLiteral("GET /api/ssc/version: ") + version.error().description());
        // A changed certificate is no reason to try the unauthenticated protocol.
        if (client->trust().mismatch()) {
            const QString text = ewdxCertificateText();
            self->update(host, [&text](EWDXDevice& d) {
                d.online = false;
                d.error = text;
            });
            co_return;
        }
    }
    if (!reply) {
        self->logLine(host, QStringLiteral("SSCv2 ei vasta – proovin SSCv1 (UDP 45)"));
        const bool answered = co_await legacySession(self, host, loop);
        if (gone() || answered)
            co_return;
        // A network on two interfaces is the likelier cause; say so in its place.
        const QString text = SubnetConflict::warning(host).value_or(ewdxNoAnswerText());
        self->update(host, [&text](EWDXDevice& d) {
            d.online = false;
            d.protocolVersion.clear();
            d.error = text;
        });
        co_return;
    }
    self->update(host, [&reply](EWDXDevice& d) {
        d.protocolVersion = EWDXCodec::protocolOf(*reply);
        d.legacy = false;
    });
    self->logLine(host, QStringLiteral("SSCv2 ") + reply->encoded());

    const ZadezavuResult<APIResponse> identity =
        co_await client->request(QStringLiteral("GET"), QStringLiteral("/api/device/identity"));
    if (gone() || !client)
        co_return;
    if (identity)
        self->update(host, [&identity](EWDXDevice& d) { EWDXCodec::applyIdentity(identity->data, d); });

    if (password.isEmpty()) {
        const QString text =
            L("Parool puudub – luba Control Cockpitis „3rd Party Access → Secure“ ja sisesta see parool.",
              "No password – enable “3rd Party Access → Secure” in Control Cockpit and enter that password.");
        self->update(host, [&text](EWDXDevice& d) {
            d.online = false;
            d.needsPassword = true;
            d.error = text;
        });
        co_return;
    }

    const ZadezavuResult<APIResponse> site =
        co_await client->request(QStringLiteral("GET"), QStringLiteral("/api/device/site"));
    if (gone() || !client)
        co_return;
    if (site) {
        const QString status = QString::number(site->status);
        self->logLine(host, QStringLiteral("GET /api/device/site → HTTP ") + status);
        if (site->status == 401 || site->status == 403) {
            const QString text =
                L(QStringLiteral("Vale parool (HTTP ") + status +
                      QStringLiteral("). Parool on Control Cockpiti 3rd Party Access parool."),
                  QStringLiteral("Wrong password (HTTP ") + status +
                      QStringLiteral("). It is the Control Cockpit 3rd Party Access password."));
            self->update(host, [&text](EWDXDevice& d) {
                d.needsPassword = true;
                d.online = false;
                d.error = text;
            });
            co_return;
        }
    } else {
        self->logLine(host, QStringLiteral("GET /api/device/site → viga"));
    }
    self->m_clients.insert(host, client);

    const ZadezavuResult<APIResponse> legacyMode =
        co_await client->request(QStringLiteral("GET"), QStringLiteral("/api/ssc/legacyMode"));
    if (gone() || !client)
        co_return;
    if (legacyMode)
        self->update(host, [&legacyMode](EWDXDevice& d) {
            EWDXCodec::applyLegacyMode(legacyMode->status, legacyMode->data, d);
        });
    self->update(host, [](EWDXDevice& d) {
        d.online = true;
        d.error.reset();
        d.needsPassword = false;
    });

    const std::optional<EWDXDevice> record = self->device(host);
    const int count = record ? record->channelCount() : 2;
    for (int i = 0; i < count; ++i) {
        self->chan(host, i, [](EWDXChannel&) {});
        self->rememberChannel(EWDXChannel::makeId(host, i));
    }
    if (self->viewers() > 0)
        self->startMeters(host);

    const QStringList paths = ewdxStatePaths(count);
    self->logLine(host, QStringLiteral("Tellin ") + QString::number(paths.size()) + QStringLiteral(" teed"));
    ZadezavuClient::StreamHandlers handlers;
    // The client calls these on the GUI thread.
    handlers.onOpen = [self, loop, host](const QString& id) {
        if (self && !loop->cancelled())
            self->logLine(host, QStringLiteral("Voog avatud (") + id + u')');
    };
    handlers.onRejected = [self, loop, host](const QString& path, int status) {
        if (self && !loop->cancelled())
            self->logLine(host, QStringLiteral("Tellimus tagasi lükatud: ") + path +
                                    QStringLiteral(" HTTP ") + QString::number(status));
    };
    handlers.onEvent = [self, loop, host](const QString& path, const JSONValue& value) {
        if (self && !loop->cancelled())
            self->ingest(host, path, value);
    };
    const ZadezavuResult<void> stream = co_await client->subscribe(paths, handlers, loop->token());
    if (gone())
        co_return;
    if (!stream && stream.error().kind() != ZadezavuError::streamClosed) {
        const QString text = stream.error().description();
        self->logLine(host, QStringLiteral("Voog katkes: ") + text);
        self->update(host, [&text](EWDXDevice& d) {
            d.online = false;
            d.error = text;
        });
    } else {
        self->logLine(host, QStringLiteral("Voog lõppes"));
        self->update(host, [](EWDXDevice& d) { d.online = false; });
    }
    self->stopMeters(host);
    self->m_clients.remove(host);
}

void EWDXManager::startMeters(const QString& host)
{
    if (m_meterTasks.contains(host) || !m_clients.contains(host))
        return;
    // Never the session's client: the meters travel on a connection of their own.
    const QPointer<ZadezavuClient> client = new ZadezavuClient(host, m_passwords.value(host), kUser);
    const std::optional<EWDXDevice> record = device(host);
    const QStringList paths = ewdxMeterPaths(record ? record->channelCount() : 2);
    logLine(host, QStringLiteral("Mõõdikud: tellin ") + QString::number(paths.size()) +
                      QStringLiteral(" teed (eraldi voog)"));
    const std::shared_ptr<StoreLoop> loop = StoreLoop::create();
    m_meterTasks.insert(host, MeterTask{loop, client});
    meterLoop(QPointer<EWDXManager>(this), host, loop, client, paths);
}

QCoro::Task<> EWDXManager::meterLoop(QPointer<EWDXManager> self, QString host,
                                     std::shared_ptr<StoreLoop> loop, QPointer<ZadezavuClient> client,
                                     QStringList paths)
{
    const auto release = qScopeGuard([client] {
        if (client)
            client->deleteLater();
    });
    ZadezavuClient::StreamHandlers handlers;
    handlers.onRejected = [self, loop, host](const QString& path, int status) {
        if (self && !loop->cancelled())
            self->logLine(host, QStringLiteral("Mõõdik tagasi lükatud: ") + path + QStringLiteral(" HTTP ") +
                                    QString::number(status));
    };
    handlers.onEvent = [self, loop, host](const QString& path, const JSONValue& value) {
        if (self && !loop->cancelled())
            self->ingest(host, path, value);
    };
    const ZadezavuResult<void> stream = co_await client->subscribe(paths, handlers, loop->token());
    if (loop->cancelled() || !self)
        co_return;
    if (!stream && stream.error().kind() != ZadezavuError::streamClosed)
        self->logLine(host, QStringLiteral("Mõõdikute voog katkes: ") + stream.error().description());
    self->m_meterTasks.remove(host);
}
