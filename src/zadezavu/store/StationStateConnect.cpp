// The connection's face connecting, disconnecting and standing in front of
// an offline station.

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
#include "zadezavu/store/MirrorIntake.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationConnection.h"
#include "zadezavu/store/StationMirror.h"
#include "zadezavu/store/StationNotifier.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StoreIdentity.h"
#include "zadezavu/store/StoreMeters.h"
#include "zadezavu/store/StoreNotices.h"
#include "zadezavu/store/StorePreferences.h"
#include "zadezavu/store/UsageMark.h"
#include "zadezavu/store/WriteGate.h"
#include "zadezavu/transport/ZadezavuClient.h"

namespace {

// The client is taken by value so that the coroutine frame owns it: disconnect() doesn't wait, and
// a reference would dangle once it returns. The answer is dropped, so a failed request is not
// reported.
QCoro::Task<> clearMark(std::shared_ptr<ZadezavuClient> client)
{
    co_await client->request(QStringLiteral("PUT"), ResourcePaths::kUsagemark, UsageMark::body(QString(), 0));
}

} // namespace

// Statuses with a known cause get their own advice; the rest show the number and the redacted
// body. A 500 with the body "busy" reads "Base station replied HTTP 500: busy" in English.
QString StationState::probeFailureText(int status, const QByteArray& body)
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

// Changes of m_state here go through the notifier, so that stateChanged belongs to the assignment.
// Setting the member directly would leave views on the old state.
void StationState::setState(ConnectionState state)
{
    m_parts.notifier.assign(m_state, std::move(state), &StationRead::stateChanged);
}

void StationState::clearMirror()
{
    if (m_parts.mirror.clear())
        m_parts.notifier.notify(&StationRead::resourcesChanged);
}

// All or nothing: one unusable entry discards the whole list. With nothing stored the order is
// empty as well, so callers see no difference.
QList<qint64> StationState::keptDeviceOrder(const QString& host)
{
    QList<qint64> order;
    if (const std::optional<QVariantList> stored =
            UserDefaults::standard().array(QStringLiteral("deviceOrder.") + host)) {
        for (const QVariant& v : *stored) {
            bool ok = false;
            const qint64 id = v.toLongLong(&ok);
            // toLongLong() also converts text such as "12" and fractions, so the stored type is
            // tested too: only real integers count as ids.
            if (!ok || (v.typeId() != QMetaType::LongLong && v.typeId() != QMetaType::Int))
                return {};
            order.append(id);
        }
    }
    return order;
}

// Probes with the version path first and changes the host, mirror and stored password only after
// an ok answer. A failed attempt therefore leaves the last mirror in place, though the former
// connection is already closed. After each wait it checks that the tab still exists and that no
// later connect, disconnect or attach has taken over; otherwise it ends without touching anything.
QCoro::Task<> StationState::connect(QString host, QString password, bool remember)
{
    // The face goes with its tab, and the tab's read face with it.
    const StoreAlive self(&m_read);
    StoreIdentity& identity = m_parts.identity;
    StationNotifier& notifier = m_parts.notifier;
    // A tab that stands for an offline station never goes live from here: host and password are
    // ignored and the same station is attached again.
    if (m_parts.offline) {
        attachOffline(m_parts.offline);
        co_return;
    }
    host = host.trimmed();
    // An empty host leaves before disconnect(), so a running connection survives it.
    if (host.isEmpty())
        co_return;

    // Must come before the generation is taken: disconnect() advances it as well, and a number
    // taken earlier would be outdated at the first check.
    disconnect();
    const quint64 generation = m_connection->nextGeneration();
    setState(ConnectionState::connecting);
    notifier.assign(m_certificateMismatch, std::optional<QString>(),
                    &StationRead::certificateMismatchChanged);

    std::shared_ptr<ZadezavuClient> client = StationConnection::makeClient(host, password);
    const ZadezavuResult<APIResponse> probe =
        co_await client->request(QStringLiteral("GET"), ResourcePaths::kSscVersion);
    if (!self || !m_connection->isCurrent(generation))
        co_return;

    if (!probe) {
        // Asked before the general error text, since a changed certificate also shows up as a
        // request without an answer. The observed fingerprint is kept for trustNewCertificate(),
        // with "?" marking that none is known.
        if (client->trust().mismatch()) {
            notifier.assign(m_certificateMismatch,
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

    // From here on the new station replaces the old one. The host is assigned before
    // loadDefaults(), which gets no argument and loads what is kept for the host, and the mirror
    // is emptied before the new version goes in.
    m_connection->openLive(client);
    notifier.assign(identity.host, host, &StationRead::hostChanged);
    m_connection->setConnectedSince(Clock::shared().now());
    m_connection->setReachable(true);
    notifier.assign(m_parts.notices.forbiddenSeen, false, nullptr);
    m_usage.resetControlState();
    m_parts.loadDefaults();
    clearMirror();
    // Loaded, not changed.
    notifier.assign(m_parts.preferences.deviceOrder, keptDeviceOrder(host), &StationRead::deviceOrderChanged);

    // refreshAll() doesn't read the version again, so the probe's body is its source. A body that
    // cannot be parsed is no failure: the connection goes on without that entry.
    if (const std::optional<JSONValue> version = PeerText::parseJSON(probe->data)) {
        m_parts.mirror.put(ResourcePaths::kSscVersion, *version);
        Q_EMIT m_read.resourcesChanged();
    }

    // Reached only after the station accepted the password, so a mistyped one doesn't replace a
    // stored one. Without `remember`, a password kept earlier for this host is removed.
    if (remember)
        PasswordVault::save(password, host, PasswordVault::serial(host));
    else
        PasswordVault::forgetStation(host, PasswordVault::serial(host));

    // Published before the full read: whoever reacts to it may find a mirror that holds no more
    // than the version.
    setState(ConnectionState::connected);
    m_parts.gate.addLogEntry(QStringLiteral("GET"), ResourcePaths::kSscVersion, probe->status,
                             QStringLiteral("Ühendatud"));

    co_await refreshAll();
    // The read can take long enough for the tab to close, for another connect or disconnect to
    // run, or for the client to go. Starting the loops then would serve a connection that is no
    // longer this one.
    if (!self || !m_connection->isCurrent(generation) || !m_connection->client())
        co_return;
    m_connection->startSubscription();
    m_connection->startWatchdog();
    m_connection->startSampling();
}

// Advancing the generation makes a connect() still waiting for its probe give up, so it cannot
// report a connection after the user has ended it.
void StationState::disconnect()
{
    if (m_parts.identity.isOffline)
        return;
    m_connection->nextGeneration();
    // Client and claim are read before the steps below: resetControlState() forgets the claim and
    // close() drops the client, and both are needed to release the mark.
    const std::shared_ptr<ZadezavuClient> client = m_connection->client();
    const bool holdingControl = m_usage.holdingControl();
    // Also forgets the own claim: the next connection claims anew.
    m_usage.resetControlState();
    m_connection->stopLoops();
    m_connection->setConnectedSince(std::nullopt);
    m_connection->close();
    // After the close has ended the rest of the client's work.
    if (holdingControl && client)
        clearMark(client); // not awaited; the task keeps the client alive
    m_connection->setLiveUpdates(false);
    m_connection->clearRejectedSubscriptions();
    m_parts.meters.meters().reset();
    setState(ConnectionState::disconnected);
}

// Trimmed as in connect(), so that the pin is filed under the same host text. The mismatch is
// cleared only after it has been read for the pin, and the state returns to disconnected, which
// leaves reconnecting to the user.
void StationState::trustNewCertificate(const QString& host)
{
    // The user accepted the fingerprint shown, not whatever the next
    // connection presents: pin exactly that one. Without a known fingerprint
    // the pin goes and the next connection pins what it sees.
    const QString trimmed = host.trimmed();
    if (m_certificateMismatch && *m_certificateMismatch != QLatin1String("?"))
        UserDefaults::standard().set(CertificateTrust::pinKey(trimmed), *m_certificateMismatch);
    else
        CertificateTrust::forgetPin(trimmed);
    m_parts.notifier.assign(m_certificateMismatch, std::optional<QString>(),
                            &StationRead::certificateMismatchChanged);
    setState(ConnectionState::disconnected);
}

// The station comes by value on purpose: connect() passes m_parts.offline itself, and the reset
// below would otherwise empty the very pointer in use.
void StationState::attachOffline(std::shared_ptr<OfflineStation> station)
{
    if (!station)
        return;
    StoreIdentity& identity = m_parts.identity;
    StationNotifier& notifier = m_parts.notifier;
    m_connection->nextGeneration(); // a live connect still waiting gives up
    m_connection->stopLoops();
    m_parts.offline.reset();
    m_connection->close();
    notifier.assign(identity.host, station->host(), &StationRead::hostChanged);
    setPrefillHost(QString());
    notifier.assign(m_certificateMismatch, std::optional<QString>(),
                    &StationRead::certificateMismatchChanged);
    notifier.assign(m_parts.notices.forbiddenSeen, false, nullptr);
    m_connection->setReachable(true);
    m_connection->clearRejectedSubscriptions();
    m_connection->setSubscriptionError(std::nullopt);
    m_usage.resetControlState();
    m_parts.meters.meters().reset();
    // Emptied before the snapshot is taken in, so nothing of the former station stays among the
    // new entries.
    clearMirror();
    m_parts.takeOfflineDefaults(*station);

    // Moved only now, after the last use of `station`; from here m_parts.offline is the one to
    // use.
    m_parts.offline = std::move(station);
    m_connection->openOffline(m_parts.offline);
    // From now on disconnect() returns at once, so the tab stays with this station.
    notifier.assign(identity.isOffline, true, &StationRead::offlineChanged);
    // The snapshot takes the same way in as later change events. It is complete before connected
    // is published, unlike in connect(), where the full read follows the state.
    for (const OfflineEvent& event : m_parts.offline->snapshot())
        m_parts.intake.ingest(event.path, event.value);
    m_connection->setLiveUpdates(true);
    m_connection->setConnectedSince(Clock::shared().now());
    setState(ConnectionState::connected);
}
