/*
 * Runs one connection attempt as a single coroutine: version, identity, password check, legacy
 * mode, then the state stream, with SSCv1 as the branch taken when no version reply could be read.
 * The owner is told of each step, the link only of ready() and failed(). The coroutine holds the
 * session through a QPointer and shares its loop, so cancel() or destruction may come during any
 * wait; after each wait it therefore checks before touching the session or the owner again.
 */
#include "links/sennheiser/ewdx/EWDXSession.h"

#include "foundation/net/HttpsClient.h"
#include "links/sennheiser/ewdx/EWDXCodec.h"
#include "platform/StoreLoop.h"

/// The SSCv1 session's owner within an attempt: the receiver's, and the
/// attempt counts as ready once the probe was answered.
class EWDXSession::Legacy final : public EWDXLegacyOwner
{
public:
    explicit Legacy(EWDXSession& session)
        : m_session(session)
    {
    }

    std::optional<EWDXDevice> device() const override { return m_session.m_owner.device(); }
    bool metersWanted() const override { return m_session.m_owner.metersWanted(); }
    bool mayPoll() const override { return m_session.m_owner.mayPoll(); }
    void legacyAnswered() override
    {
        // The owner hears of the answer before the link does.
        m_session.m_owner.legacyAnswered();
        Q_EMIT m_session.ready();
    }
    void legacyReply(const JSONValue& reply) override { m_session.m_owner.legacyReply(reply); }
    void legacyChannels(int count) override { m_session.m_owner.legacyChannels(count); }
    void legacyPassEnded() override { m_session.m_owner.legacyPassEnded(); }
    void legacySilent() override { m_session.m_owner.legacySilent(); }
    void legacyStopped() override { m_session.m_owner.legacyStopped(); }

private:
    EWDXSession& m_session;
};

EWDXSession::EWDXSession(QString host, QString password, quint16 legacyPort, EWDXSessionOwner& owner,
                         QObject* parent)
    : DeviceTransport(parent)
    , m_host(std::move(host))
    , m_password(std::move(password))
    , m_legacyPort(legacyPort)
    , m_owner(owner)
    , m_loop(StoreLoop::create())
    , m_legacy(std::make_unique<Legacy>(*this))
{
}

EWDXSession::~EWDXSession()
{
    // The loop outlives this object through the shared pointers of the coroutine and the stream
    // handlers, which find it cancelled when they next run.
    cancel();
}

void EWDXSession::start()
{
    // The flag is never reset: a session serves one attempt, and the next attempt needs a new
    // object.
    if (std::exchange(m_started, true))
        return;
    run(QPointer<EWDXSession>(this), m_loop);
}

bool EWDXSession::send(const QByteArray& bytes)
{
    Q_UNUSED(bytes);
    return false;
}

void EWDXSession::cancel()
{
    // Cancelled before the client goes, so that whatever still resumes sees it. Unlike finish(),
    // this emits no failed().
    m_loop->cancel();
    // Later: one of its requests may be resuming right now.
    if (m_client)
        m_client->deleteLater();
    m_client = nullptr;
}

void EWDXSession::finish(const QString& reason)
{
    if (m_client)
        m_client->deleteLater();
    m_client = nullptr;
    // Comes last, because a slot may cancel or drop this session in answer to the signal.
    Q_EMIT failed(reason);
}

QCoro::Task<> EWDXSession::run(QPointer<EWDXSession> self, std::shared_ptr<StoreLoop> loop)
{
    // After every wait: a cancelled attempt ends without a word, its owner may be gone.
    const auto gone = [&self, &loop] { return loop->cancelled() || !self; };
    // Taken before the first wait, while self is certain to be there.
    EWDXSessionOwner& owner = self->m_owner;
    const QString host = self->m_host;
    const QString password = self->m_password;

    owner.attemptStarted();
    owner.log(QStringLiteral("Ühendan (HTTPS 443), parool ") +
              (password.isEmpty() ? QStringLiteral("puudub") : QStringLiteral("olemas")));
    const QPointer<HttpsClient> client = new HttpsClient(host, password, kUser);
    self->m_client = client;

    const HttpsResult<APIResponse> version =
        co_await client->request(QStringLiteral("GET"), HttpsClient::kVersionPath);
    if (gone() || !client)
        co_return;
    // Stays empty after a failed request and after an answer that is no version reply, such as a
    // 404. Both lead to SSCv1, unless one of the errors below ends the attempt first.
    std::optional<JSONValue> reply;
    if (version) {
        reply = EWDXCodec::versionReply(version->status, version->data);
    } else {
        owner.log(QStringLiteral("GET /api/ssc/version: ") + version.error().description());
        // A changed certificate is no reason to try the unauthenticated protocol.
        if (client->trust().mismatch()) {
            owner.refused(EWDXSessionOwner::Refusal::certificateChanged, 0, {});
            self->finish(QStringLiteral("certificate changed"));
            co_return;
        }
        // Nor is an answer that came too slowly or too large: the receiver speaks SSCv2.
        if (const HttpsError::Kind kind = version.error().kind();
            kind == HttpsError::tooSlow || kind == HttpsError::tooLarge) {
            owner.refused(EWDXSessionOwner::Refusal::answerRefused, 0, version.error().description());
            self->finish(QStringLiteral("answer refused"));
            co_return;
        }
    }
    if (!reply) {
        owner.log(QStringLiteral("SSCv2 ei vasta – proovin SSCv1 (UDP 45)"));
        // Shares this attempt's loop, so cancel() reaches it as well. Its run() lasts as long as
        // the SSCv1 session does; the lines after it are the end of the attempt, whether or not
        // the probe was answered.
        EWDXLegacySession legacy(host, self->m_legacyPort, *self->m_legacy, loop);
        const bool answered = co_await legacy.run();
        if (gone())
            co_return;
        if (!answered)
            owner.refused(EWDXSessionOwner::Refusal::noAnswer, 0, {});
        self->finish(answered ? QStringLiteral("SSCv1 session ended") : QStringLiteral("no answer"));
        co_return;
    }
    owner.versionRead(*reply);
    owner.log(QStringLiteral("SSCv2 ") + reply->encoded());

    const HttpsResult<APIResponse> identity =
        co_await client->request(QStringLiteral("GET"), QStringLiteral("/api/device/identity"));
    if (gone() || !client)
        co_return;
    // Without an identity the attempt simply goes on.
    if (identity)
        owner.identityRead(identity->data);

    // Tested only after the identity request, so that a receiver without a stored password still
    // gets its product and serial.
    if (password.isEmpty()) {
        owner.refused(EWDXSessionOwner::Refusal::noPassword, 0, {});
        self->finish(QStringLiteral("no password"));
        co_return;
    }

    const HttpsResult<APIResponse> site =
        co_await client->request(QStringLiteral("GET"), QStringLiteral("/api/device/site"));
    if (gone() || !client)
        co_return;
    if (site) {
        owner.log(QStringLiteral("GET /api/device/site → HTTP ") + QString::number(site->status));
        // Only these two count as a wrong password; another status, such as 500, goes on to
        // connected().
        if (site->status == 401 || site->status == 403) {
            owner.refused(EWDXSessionOwner::Refusal::wrongPassword, site->status, {});
            self->finish(QStringLiteral("wrong password"));
            co_return;
        }
    } else {
        // Not taken as a wrong password: a real one makes the stream fail.
        owner.log(QStringLiteral("GET /api/device/site → viga"));
    }
    // The owner has the client before ready() goes out. A slot of that signal may cancel the
    // attempt, hence the check right after it although nothing was waited for.
    owner.connected(client);
    Q_EMIT self->ready();
    if (gone())
        co_return;

    const HttpsResult<APIResponse> legacyMode =
        co_await client->request(QStringLiteral("GET"), QStringLiteral("/api/ssc/legacyMode"));
    if (gone() || !client)
        co_return;
    if (legacyMode)
        owner.legacyModeRead(legacyMode->status, legacyMode->data);

    const std::optional<EWDXDevice> record = owner.device();
    // Asked after the identity was read, since the count follows from the product. Without a
    // record two channels are assumed.
    const int channels = record ? record->channelCount() : 2;
    owner.online(channels);
    if (gone())
        co_return;

    // With 7 paths and 5 more per channel, two channels give 17 and four give 27.
    const QStringList paths = EWDXCodec::statePaths(channels);
    owner.log(QStringLiteral("Tellin ") + QString::number(paths.size()) + QStringLiteral(" teed"));
    HttpsClient::StreamHandlers handlers;
    // The client calls these on the GUI thread, inside the wait below.
    EWDXSessionOwner* const to = &owner;
    // The handlers capture the owner and the loop but not the session, and fall silent once the
    // loop is cancelled.
    handlers.onOpen = [to, loop](const QString& id) {
        if (!loop->cancelled())
            to->log(QStringLiteral("Voog avatud (") + id + u')');
    };
    handlers.onRejected = [to, loop](const QString& path, int status) {
        if (!loop->cancelled())
            to->log(QStringLiteral("Tellimus tagasi lükatud: ") + path + QStringLiteral(" HTTP ") +
                    QString::number(status));
    };
    handlers.onEvent = [to, loop](const QString& path, const JSONValue& value) {
        if (!loop->cancelled())
            to->stateEvent(path, value);
    };
    const HttpsResult<void> stream = co_await client->subscribe(paths, handlers, loop->token());
    if (gone())
        co_return;
    // A stream closed by the receiver arrives as an error too, of kind streamClosed, but counts as
    // a normal end: the owner then gets no failure text.
    if (!stream && stream.error().kind() != HttpsError::streamClosed) {
        const QString text = stream.error().description();
        owner.log(QStringLiteral("Voog katkes: ") + text);
        owner.streamEnded(text);
    } else {
        owner.log(QStringLiteral("Voog lõppes"));
        owner.streamEnded(std::nullopt);
    }
    // The owner may have cancelled the attempt in streamEnded(); then no failed() may follow.
    if (!gone())
        self->finish(QStringLiteral("stream ended"));
}
