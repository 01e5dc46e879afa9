// Connecting, disconnecting and the mirror's reads.

#include "devices/MeterStore.h"
#include "foundation/data/PeerText.h"
#include "foundation/net/CertificateTrust.h"
#include "foundation/security/PasswordVault.h"
#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/MirroredResources.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationTransport.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/store/ZadezavuStore.h"
#include "zadezavu/store/operations/PreferenceWrites.h"
#include "zadezavu/transport/ZadezavuClient.h"

namespace {

QCoro::Task<> clearMark(std::shared_ptr<ZadezavuClient> client)
{
    co_await client->request(QStringLiteral("PUT"), ResourcePaths::kUsagemark, UsageMark::body(QString(), 0));
}

} // namespace

QString ZadezavuStore::probeFailureText(int status, const QByteArray& body)
{
    if (status == 503)
        return WriteGate::connectionLimitText();
    if (status == 403)
        return L(
            "Ligipääs keelatud (HTTP 403). Võimalik, et IP on liiga paljude valede katsete tõttu ajutiselt "
            "blokeeritud.",
            "Access denied (HTTP 403). Your IP may be temporarily blocked after too many wrong attempts.");
    if (status == 401)
        return L("Vale parool (HTTP 401). Kasutajanimi on ", "Wrong password (HTTP 401). The username is ") +
               StationState::kApiUser +
               L("; parool on see, mille seadsid WebUI-s või LinkDeskis. NB: korduvad valed katsed "
                 "blokeerivad su IP "
                 "mõneks ajaks.",
                 "; the password is the one you set in WebUI or LinkDesk. Note: repeated wrong attempts "
                 "block your IP "
                 "for a while.");
    // The station's own words may repeat what was sent; mask any secret in them.
    return L("Baasjaam vastas HTTP ", "Base station replied HTTP ") + QString::number(status) +
           QStringLiteral(": ") + SecretRedactor::redact(QString::fromUtf8(body));
}

QCoro::Task<> ZadezavuStore::connect(QString host, QString password, bool remember)
{
    QPointer<ZadezavuStore> self(this);
    if (m_identity->offline) {
        attachOffline(m_identity->offline);
        co_return;
    }
    host = host.trimmed();
    if (host.isEmpty())
        co_return;

    disconnect();
    const quint64 generation = m_connection->nextGeneration();
    setState(ConnectionState::connecting);
    assign(m_certificateMismatch, std::optional<QString>(), &StationRead::certificateMismatchChanged);

    std::shared_ptr<ZadezavuClient> client = StationConnection::makeClient(host, password);
    const ZadezavuResult<APIResponse> probe =
        co_await client->request(QStringLiteral("GET"), ResourcePaths::kSscVersion);
    if (!self || !self->m_connection->isCurrent(generation))
        co_return;

    if (!probe) {
        if (client->trust().mismatch()) {
            assign(m_certificateMismatch,
                   std::optional<QString>(client->trust().observed().value_or(QStringLiteral("?"))),
                   &StationRead::certificateMismatchChanged);
            setState(
                ConnectionState::failure(L("Baasjaama sertifikaat on muutunud võrreldes eelmise ühendusega.",
                                           "The base station certificate has changed since the previous "
                                           "connection.")));
        } else {
            setState(ConnectionState::failure(WriteGate::describe(probe.error())));
        }
        co_return;
    }
    if (!probe->ok()) {
        setState(ConnectionState::failure(probeFailureText(probe->status, probe->data)));
        co_return;
    }

    m_connection->openLive(client);
    assign(m_identity->host, host, &StationRead::hostChanged);
    m_connection->setConnectedSince(Clock::shared().now());
    m_connection->setReachable(true);
    assign(m_notices->forbiddenSeen, false, nullptr);
    m_usage->resetControlState();
    m_writes->preferences().loadDefaults();
    clearMirror();

    QList<qint64> order;
    if (const std::optional<QVariantList> stored =
            UserDefaults::standard().array(QStringLiteral("deviceOrder.") + host)) {
        for (const QVariant& v : *stored) {
            bool ok = false;
            const qint64 id = v.toLongLong(&ok);
            if (!ok || (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int)) {
                order.clear();
                break;
            }
            order.append(id);
        }
    }
    assign(m_preferences->deviceOrder, order, &StationRead::deviceOrderChanged); // loaded, not changed

    if (const std::optional<JSONValue> version = PeerText::parseJSON(probe->data)) {
        m_mirror->put(ResourcePaths::kSscVersion, *version);
        Q_EMIT m_read->resourcesChanged();
    }

    if (remember)
        PasswordVault::save(password, host, PasswordVault::serial(host));
    else
        PasswordVault::forgetStation(host, PasswordVault::serial(host));

    setState(ConnectionState::connected);
    m_writes->addLogEntry(QStringLiteral("GET"), ResourcePaths::kSscVersion, probe->status,
                          QStringLiteral("Ühendatud"));

    co_await refreshAll();
    if (!self || !self->m_connection->isCurrent(generation) || !self->m_connection->client())
        co_return;
    StationConnection& connection = *self->m_connection;
    connection.startSubscription();
    connection.startWatchdog();
    connection.startSampling();
}

void ZadezavuStore::disconnect()
{
    if (m_identity->isOffline)
        return;
    m_connection->nextGeneration();
    const std::shared_ptr<ZadezavuClient> client = m_connection->client();
    const bool holdingControl = m_mark->holdingControl();
    m_usage->resetControlState();
    m_connection->stopLoops();
    m_connection->setConnectedSince(std::nullopt);
    m_connection->close();
    // After the close has ended the rest of the client's work.
    if (holdingControl && client)
        clearMark(client); // not awaited; the task keeps the client alive
    m_connection->setLiveUpdates(false);
    m_connection->clearRejectedSubscriptions();
    m_mark->forgetClaim();
    m_meters->meters().reset();
    setState(ConnectionState::disconnected);
}

void ZadezavuStore::trustNewCertificate(const QString& host)
{
    // The user accepted the fingerprint shown, not whatever the next
    // connection presents: pin exactly that one. Without a known fingerprint
    // the pin goes and the next connection pins what it sees.
    const QString trimmed = host.trimmed();
    if (m_certificateMismatch && *m_certificateMismatch != QLatin1String("?"))
        UserDefaults::standard().set(CertificateTrust::pinKey(trimmed), *m_certificateMismatch);
    else
        CertificateTrust::forgetPin(trimmed);
    assign(m_certificateMismatch, std::optional<QString>(), &StationRead::certificateMismatchChanged);
    setState(ConnectionState::disconnected);
}

QCoro::Task<> ZadezavuStore::refreshAll()
{
    QPointer<ZadezavuStore> self(this);
    QStringList paths;
    for (const QString& path : MirroredResources::singlePaths()) {
        if (path != ResourcePaths::kSscVersion)
            paths << path;
    }
    for (const MirrorCollection& c : MirroredResources::collections())
        paths << c.path;
    for (const QString& path : std::as_const(paths)) {
        co_await self->readPath(path);
        if (!self)
            co_return;
    }
}

QCoro::Task<> ZadezavuStore::refresh(QString path)
{
    co_await readPath(std::move(path));
}

QCoro::Task<> ZadezavuStore::readPath(QString path)
{
    QPointer<ZadezavuStore> self(this);
    const std::shared_ptr<StationTransport> transport = m_connection->transport();
    if (!transport)
        co_return;
    // Only the answer: changes told with a read would be the same value again.
    const StationTransport::Answer reply = co_await transport->send(QStringLiteral("GET"), path);
    const ZadezavuResult<APIResponse>& answer = reply.result;
    // An answer of a station the store has dropped meanwhile belongs to no mirror.
    if (!self || self->m_connection->transport() != transport || !answer || !answer->ok() ||
        answer->data.isEmpty())
        co_return;
    if (const std::optional<JSONValue> value = PeerText::parseJSON(answer->data))
        self->ingest(path, *value);
}

void ZadezavuStore::attachOffline(std::shared_ptr<OfflineStation> station)
{
    if (!station)
        return;
    m_connection->nextGeneration(); // a live connect still waiting gives up
    m_connection->stopLoops();
    m_identity->offline.reset();
    m_connection->close();
    assign(m_identity->host, station->host(), &StationRead::hostChanged);
    m_stateFace->setPrefillHost(QString());
    assign(m_certificateMismatch, std::optional<QString>(), &StationRead::certificateMismatchChanged);
    assign(m_notices->forbiddenSeen, false, nullptr);
    m_connection->setReachable(true);
    m_connection->clearRejectedSubscriptions();
    m_connection->setSubscriptionError(std::nullopt);
    m_usage->resetControlState();
    m_meters->meters().reset();
    clearMirror();

    const JSONValue::Object defaults = station->defaults();
    if (const auto source = defaults.constFind(QStringLiteral("inputSource"));
        source != defaults.cend() && source->isString())
        m_writes->preferences().setDefaultInputSource(*source->stringValue());
    if (const auto outputs = defaults.constFind(QStringLiteral("outputInterfaces"));
        outputs != defaults.cend() && outputs->isArray()) {
        QSet<QString> interfaces;
        const JSONValue::Array names = outputs->arrayValue().value_or(JSONValue::Array{});
        for (const JSONValue& v : names) {
            if (const std::optional<QString> text = v.stringValue())
                interfaces.insert(*text);
        }
        m_writes->preferences().setDefaultOutputInterfaces(interfaces);
    }
    assign(m_preferences->deviceOrder, station->deviceOrder(), &StationRead::deviceOrderChanged);

    m_identity->offline = std::move(station);
    m_connection->openOffline(m_identity->offline);
    assign(m_identity->isOffline, true, &StationRead::offlineChanged);
    for (const OfflineEvent& event : m_identity->offline->snapshot())
        ingest(event.path, event.value);
    m_connection->setLiveUpdates(true);
    m_connection->setConnectedSince(Clock::shared().now());
    setState(ConnectionState::connected);
}
