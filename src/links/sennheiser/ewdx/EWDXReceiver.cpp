/*
 * Turns the events of a link's attempts into changes of one receiver's record, all passed through
 * the manager. Each attempt is a new EWDXSession that calls back here: a refusal or a lost stream
 * marks the record offline with its reason, while success marks it online, takes its channels and
 * may open the meter stream. That stream is a coroutine with its own client and cancellable loop,
 * so it can be stopped apart from the session. Sync changes on their way are tracked by channel
 * and setting until a report or a refusal settles them, and stopping the link drops them all.
 */
#include "links/sennheiser/ewdx/EWDXReceiver.h"

#include "foundation/net/HttpsClient.h"
#include "foundation/net/SubnetConflict.h"
#include "foundation/net/TypedAddress.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "links/sennheiser/ewdx/EWDXCodec.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/StoreLoop.h"

#include <QScopeGuard>

namespace {

DeviceTarget ewdxTarget(const QString& host)
{
    // A host that typedTarget() cannot read still gets a target; its key and typed flag are set
    // below in either case.
    DeviceTarget target = EWDXManager::typedTarget(host).value_or(DeviceTarget{});
    target.key = DeviceTarget::typedKey(host);
    target.typed = true;
    return target;
}

EWDXDevice ewdxFresh(const QString& host)
{
    EWDXDevice fresh;
    fresh.host = host;
    return fresh;
}

} // namespace

LinkTimings EWDXReceiver::linkTimings()
{
    LinkTimings timings;
    // No silence limit: the state stream may stay quiet for hours; a session ends when it ends.
    timings.silenceMs = 0;
    // Gives 2000, 4000, 8000 and 16000 ms. The next doubling, 32000, is past the limit and ends
    // the loop, so the 30000 appended after it is the last step and appears once.
    for (qint64 pause = kFirstPauseMs; pause < kLongestPauseMs; pause *= 2)
        timings.backoffMs.append(pause);
    timings.backoffMs.append(kLongestPauseMs);
    timings.reset = LinkTimings::FailureReset::never;
    timings.retry = LinkTimings::Retry::onTimer;
    return timings;
}

EWDXReceiver::EWDXReceiver(EWDXManager& manager, const QString& host)
    : DeviceUnit(ewdxTarget(host), ewdxFresh(host))
    , m_manager(manager)
{
    // Only prepares the link; attempts begin with startLink(). The factory captures this, so the
    // link must not make attempts once the receiver is gone.
    openLink(linkTimings(), [this] { return makeAttempt(); });
}

EWDXReceiver::~EWDXReceiver()
{
    // Sessions hold a reference to this receiver as their owner, so the link is stopped while all
    // members still exist.
    stopLink();
}

bool EWDXReceiver::isPlanned() const
{
    return host().startsWith(QLatin1String("offline-"));
}

std::unique_ptr<DeviceTransport> EWDXReceiver::makeAttempt()
{
    // Read anew for each attempt, so a password saved in between counts from the next one. A test
    // password takes precedence and leaves the keychain unread; with neither, the attempt runs
    // with an empty password.
    const std::optional<QString>& test = m_manager.selfCheck().testPassword();
    m_password = test ? *test : Keychain::load(EWDXManager::kAccountPrefix + host()).value_or(QString());
    return std::make_unique<EWDXSession>(host(), m_password, m_manager.legacyPort(), *this);
}

void EWDXReceiver::startLink()
{
    if (isPlanned() || DevTest::noNetwork() || hasTask())
        return;
    link()->start();
}

void EWDXReceiver::stopLink()
{
    // The attempt ends before the meters and client are let go. Pending writes and the taken ids
    // are cleared together, because the ids mean nothing without their writes.
    if (DeviceLink* l = link())
        l->stop();
    stopMeters();
    m_client = nullptr;
    writes().clear();
    m_syncTaken.clear();
}

namespace {

// Channel 1 and "trim" give "1/trim". With an empty key the result is the prefix "1/", whose slash
// keeps channel 1 from matching the keys of channel 11.
QString ewdxSyncKey(qint64 index, const QString& key)
{
    return QString::number(index) + u'/' + key;
}

} // namespace

JSONObject EWDXReceiver::syncBody(qint64 index, const JSONObject& reported, const QString& key,
                                  const JSONValue& value) const
{
    // Say the receiver reported trim 0 and lock false, and a change to trim 6 is still under way.
    // Setting lock to true then sends trim 6 and lock true, where the reported object alone would
    // put trim back to 0. The new value goes in last, so it also wins over an earlier pending
    // change of the same setting.
    JSONObject body = reported;
    const QString prefix = ewdxSyncKey(index, QString());
    for (const auto& write : writes().writes()) {
        if (write.key.startsWith(prefix))
            body.insert(write.key.mid(prefix.size()), write.value);
    }
    body.insert(key, value);
    return body;
}

quint64 EWDXReceiver::syncSent(qint64 index, const QString& key, const JSONValue& value)
{
    return writes().issue(ewdxSyncKey(index, key), value);
}

void EWDXReceiver::syncAnswered(quint64 id, bool taken)
{
    // The write may be gone by the time the answer comes, through a report that settled it or
    // stopLink(). Its id must then not enter m_syncTaken.
    if (!writes().write(id))
        return;
    if (taken)
        m_syncTaken.insert(id);
    else
        writes().failed(id);
}

void EWDXReceiver::syncReported(qint64 index, const JSONObject& sync)
{
    const QString prefix = ewdxSyncKey(index, QString());
    // A copy, since settling a write can change the list being walked. The second condition in the
    // loop skips writes that settling an earlier one has already removed.
    const auto pending = writes().writes();
    for (const auto& write : pending) {
        if (!write.key.startsWith(prefix) || !writes().write(write.id))
            continue;
        const QString key = write.key.mid(prefix.size());
        // A matching value settles the write even before its answer has arrived. A differing value
        // ends only a write already answered with success; one still unanswered stays pending, as
        // this report may have been made before the change reached the receiver.
        if (sync.contains(key) && sync.value(key) == write.value)
            writes().readBack(write.key, write.value);
        else if (m_syncTaken.contains(write.id))
            writes().failed(write.id);
    }
    // Keeps the set to ids that still have a write, whichever way the others ended.
    m_syncTaken.removeIf([this](quint64 id) { return !writes().write(id); });
}

HttpsClient* EWDXReceiver::client() const
{
    return m_client.data();
}

bool EWDXReceiver::hasTask() const
{
    // Waiting between two attempts counts as running too, so startLink() does not start the link a
    // second time during a pause.
    const DeviceLink* l = link();
    return l && l->state() != DeviceLink::State::idle && l->state() != DeviceLink::State::stopped;
}

void EWDXReceiver::update(const std::function<void(EWDXDevice&)>& mutate)
{
    const QString id = host(); // not a reference into the record the update replaces
    m_manager.update(id, mutate);
}

void EWDXReceiver::takeChannels(int count)
{
    const QString id = host();
    for (int i = 0; i < count; ++i) {
        // The empty change is there to make the channel exist; it alters no values.
        m_manager.chan(id, i, [](EWDXChannel&) {});
        m_manager.strips().rememberChannel(EWDXChannel::makeId(id, i));
    }
}

// ---- the meter stream ----------------------------------------------------------------------

void EWDXReceiver::startMeters()
{
    // The loop pointer marks a running stream, and a client exists only after connected(). Calls
    // at other times do nothing, so a new viewer and a new session can both ask for meters.
    if (m_meterLoop || !m_client)
        return;
    // Never the session's client: the meters travel on a connection of their own.
    const QPointer<HttpsClient> client = new HttpsClient(host(), m_password, EWDXSession::kUser);
    // The count comes from the record's product, so the paths fit a four-channel receiver only
    // once its identity has been read; until then two are assumed.
    const QStringList paths = EWDXCodec::meterPaths(record().channelCount());
    log(QStringLiteral("Mõõdikud: tellin ") + QString::number(paths.size()) +
        QStringLiteral(" teed (eraldi voog)"));
    // Both members are set before the coroutine is called, because it runs straight away up to its
    // first wait and clears them when it ends.
    m_meterLoop = StoreLoop::create();
    m_meterClient = client;
    meterStream(QPointer<EWDXReceiver>(this), m_meterLoop, client, paths);
}

void EWDXReceiver::stopMeters()
{
    if (!m_meterLoop)
        return;
    // The coroutine shares ownership of the loop, so it can still see the cancellation after the
    // member is reset. That lets startMeters() open a new stream before the old one has finished.
    m_meterLoop->cancel();
    m_meterLoop.reset();
    // Later: its stream may be resuming right now.
    if (m_meterClient)
        m_meterClient->deleteLater();
    m_meterClient = nullptr;
}

// Static, with everything passed by value, so that the coroutine can outlive the receiver: self
// turns null and the rest stays valid until it returns.
QCoro::Task<> EWDXReceiver::meterStream(QPointer<EWDXReceiver> self, std::shared_ptr<StoreLoop> loop,
                                        QPointer<HttpsClient> client, QStringList paths)
{
    // Covers each way out, also when the receiver is gone and nobody else would delete the client.
    // stopMeters() may have asked for the deletion already; a second deleteLater() does no harm.
    const auto release = qScopeGuard([client] {
        if (client)
            client->deleteLater();
    });
    HttpsClient::StreamHandlers handlers;
    handlers.onRejected = [self, loop](const QString& path, int status) {
        if (self && !loop->cancelled())
            self->log(QStringLiteral("Mõõdik tagasi lükatud: ") + path + QStringLiteral(" HTTP ") +
                      QString::number(status));
    };
    handlers.onEvent = [self, loop](const QString& path, const JSONValue& value) {
        if (self && !loop->cancelled())
            self->stateEvent(path, value);
    };
    const HttpsResult<void> stream = co_await client->subscribe(paths, handlers, loop->token());
    // After a cancellation the members may already belong to a newer stream, so they must not be
    // touched from here on.
    if (loop->cancelled() || !self)
        co_return;
    // An ordinary close is not worth a log line; other failures are.
    if (!stream && stream.error().kind() != HttpsError::streamClosed)
        self->log(QStringLiteral("Mõõdikute voog katkes: ") + stream.error().description());
    // Not started again here: the next session or the next first viewer does.
    self->m_meterLoop.reset();
    self->m_meterClient = nullptr;
}

// ---- what the attempts tell ----------------------------------------------------------------

bool EWDXReceiver::metersWanted() const
{
    return m_manager.viewers() > 0;
}

// Lets a self-check with a test password poll even when the manager is not live.
bool EWDXReceiver::mayPoll() const
{
    return m_manager.selfCheck().testPassword() || EWDXManager::isLive();
}

void EWDXReceiver::log(const QString& text)
{
    m_manager.logLine(host(), text);
}

void EWDXReceiver::attemptStarted()
{
    m_manager.restartPathLog(host());
}

void EWDXReceiver::versionRead(const JSONValue& reply)
{
    update([&reply](EWDXDevice& d) {
        d.protocolVersion = EWDXCodec::protocolOf(reply);
        d.legacy = false;
    });
}

void EWDXReceiver::identityRead(const QByteArray& body)
{
    update([&body](EWDXDevice& d) { EWDXCodec::applyIdentity(body, d); });
}

// Each reason takes the record offline and leaves its text. Only the two password cases raise
// needsPassword; the others leave the flag alone, so it stays up until online() or
// legacyAnswered() clears it. Nothing here stops the link, which goes on to its next attempt after
// the pause.
void EWDXReceiver::refused(Refusal refusal, int status, const QString& detail)
{
    switch (refusal) {
    case Refusal::certificateChanged: {
        const QString text = L("Seadme sertifikaat on muutunud võrreldes eelmise ühendusega.",
                               "The device's certificate has changed since the last connection.");
        update([&text](EWDXDevice& d) {
            d.online = false;
            d.error = text;
        });
        return;
    }
    case Refusal::noAnswer: {
        // A network on two interfaces is the likelier cause; say so in its place.
        const QString text = SubnetConflict::warning(host()).value_or(
            L("Ei vasta HTTPS-il (SSCv2). Kas seade on võrgus? Püsivara 3.x kasutab SSCv1.",
              "No HTTPS (SSCv2) answer. Is the device online? Firmware 3.x uses SSCv1."));
        update([&text](EWDXDevice& d) {
            d.online = false;
            d.protocolVersion.clear();
            d.error = text;
        });
        return;
    }
    case Refusal::answerRefused:
        update([&detail](EWDXDevice& d) {
            d.online = false;
            d.error = detail;
        });
        return;
    case Refusal::noPassword: {
        const QString text =
            L("Parool puudub – luba Control Cockpitis „3rd Party Access → Secure“ ja sisesta see parool.",
              "No password – enable “3rd Party Access → Secure” in Control Cockpit and enter that password.");
        update([&text](EWDXDevice& d) {
            d.online = false;
            d.needsPassword = true;
            d.error = text;
        });
        return;
    }
    case Refusal::wrongPassword: {
        const QString code = QString::number(status);
        const QString text = L(QStringLiteral("Vale parool (HTTP ") + code +
                                   QStringLiteral("). Parool on Control Cockpiti 3rd Party Access parool."),
                               QStringLiteral("Wrong password (HTTP ") + code +
                                   QStringLiteral("). It is the Control Cockpit 3rd Party Access password."));
        update([&text](EWDXDevice& d) {
            d.needsPassword = true;
            d.online = false;
            d.error = text;
        });
        return;
    }
    }
}

void EWDXReceiver::connected(HttpsClient* client)
{
    // From here isConnected() is true and writes can go out, although the record turns online only
    // with online(). The pointer is a guarded one and becomes null if the session deletes its
    // client.
    m_client = client;
}

void EWDXReceiver::legacyModeRead(int status, const QByteArray& body)
{
    update([status, &body](EWDXDevice& d) { EWDXCodec::applyLegacyMode(status, body, d); });
}

void EWDXReceiver::online(int channels)
{
    // Clears what an earlier refusal left. Channels are taken before the meters start, so meter
    // values find them in place. startMeters() relies on connected() having come first; without a
    // client it does nothing.
    update([](EWDXDevice& d) {
        d.online = true;
        d.error.reset();
        d.needsPassword = false;
    });
    takeChannels(channels);
    if (metersWanted())
        startMeters();
}

void EWDXReceiver::stateEvent(const QString& path, const JSONValue& value)
{
    m_manager.ingest(host(), path, value);
}

void EWDXReceiver::streamEnded(const std::optional<QString>& failure)
{
    // An end without a failure leaves the error text untouched.
    update([&failure](EWDXDevice& d) {
        d.online = false;
        if (failure)
            d.error = *failure;
    });
    // The meters have their own connection and would otherwise go on after the session has ended.
    stopMeters();
    m_client = nullptr;
}

void EWDXReceiver::legacyAnswered()
{
    // The old protocol has no version to show and sets no client here, so isConnected() stays
    // false and no meter stream opens. versionRead() turns the legacy flag off again when a later
    // attempt gets an SSCv2 answer.
    update([](EWDXDevice& d) {
        d.online = true;
        d.protocolVersion.clear();
        d.error.reset();
        d.needsPassword = false;
        d.legacy = true;
    });
}

void EWDXReceiver::legacyReply(const JSONValue& reply)
{
    m_manager.ingestV1(host(), reply);
}

void EWDXReceiver::legacyChannels(int count)
{
    takeChannels(count);
}

void EWDXReceiver::legacyPassEnded()
{
    update([](EWDXDevice& d) {
        // Brings the record back after legacySilent() once a pass ends. When it is online already,
        // nothing is touched, including its error text.
        if (!d.online) {
            d.online = true;
            d.error.reset();
        }
    });
}

void EWDXReceiver::legacySilent()
{
    const QString text = L("SSCv1 seade ei vasta (UDP 45)", "SSCv1 device does not answer (UDP 45)");
    update([&text](EWDXDevice& d) {
        d.online = false;
        d.error = text;
    });
}

void EWDXReceiver::legacyStopped()
{
    // Stopping is no fault, so no error is set and an existing one stays.
    update([](EWDXDevice& d) { d.online = false; });
}
