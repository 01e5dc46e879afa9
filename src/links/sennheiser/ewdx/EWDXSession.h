#pragma once

#include "foundation/data/JSONValue.h"
#include "links/family/kit/DeviceTransport.h"
#include "links/sennheiser/ewdx/EWDXLegacySession.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class HttpsClient;
class StoreLoop;

/// What one attempt on a receiver tells the receiver and asks of it, beside
/// what its SSCv1 fallback does (EWDXLegacyOwner). The receiver turns each
/// step into its record, channels and log; the session itself touches no
/// record. Called on the GUI thread, never after the attempt was cancelled.
class EWDXSessionOwner : public EWDXLegacyOwner
{
public:
    /// How an attempt ended before it could follow the state stream.
    enum class Refusal : quint8 {
        certificateChanged, ///< the receiver showed another certificate than the pinned one
        noAnswer,           ///< neither SSCv2 nor SSCv1 answered
        noPassword,         ///< SSCv2 answered, but no password is stored
        wrongPassword,      ///< the password check was answered 401 or 403 (`status`)
        answerRefused,      ///< SSCv2 answered past its deadline or size limit (`detail` says which)
    };

    /// One technical line for the connection log (Estonian).
    virtual void log(const QString& text) = 0;
    /// A new attempt begins: the first event of every path is logged again.
    virtual void attemptStarted() = 0;
    /// "/api/ssc/version" answered with JSON: the receiver speaks SSCv2.
    virtual void versionRead(const JSONValue& reply) = 0;
    /// "/api/device/identity" answered (whatever its status).
    virtual void identityRead(const QByteArray& body) = 0;
    /// The attempt ended with `refusal`; `detail` is the user's text of an
    /// answerRefused, empty otherwise.
    virtual void refused(Refusal refusal, int status, const QString& detail) = 0;
    /// Past the password check: writes and the meter stream may use the
    /// client until streamEnded(); it goes with the attempt.
    virtual void connected(HttpsClient* client) = 0;
    /// "/api/ssc/legacyMode" answered.
    virtual void legacyModeRead(int status, const QByteArray& body) = 0;
    /// The receiver is set up, online with `channels` channels; its state
    /// stream opens next.
    virtual void online(int channels) = 0;
    /// One event of the state stream.
    virtual void stateEvent(const QString& path, const JSONValue& value) = 0;
    /// The state stream ended: closed by the receiver (no failure) or broken.
    virtual void streamEnded(const std::optional<QString>& failure) = 0;
};

/// One connection attempt to an EW-DX receiver, as its DeviceLink makes
/// them: SSCv2 over HTTPS (Basic as "api", the certificate pinned on first
/// use) from the version request to the end of the state stream, or, when
/// the receiver does not speak SSCv2, its SSCv1 session (EWDXLegacySession)
/// within the same attempt. Requests in this order, all GET:
///
///     /api/ssc/version       2xx JSON: SSCv2 ("protocol"); else SSCv1
///     /api/device/identity   product and serial, whatever the status
///     /api/device/site       401 or 403: a wrong password
///     /api/ssc/legacyMode    "enabled"
///     /api/ssc/state/subscriptions   the state stream: 7 + 5 paths per channel
///
/// Ready once past the password check (or once SSCv1 answered its probe);
/// failed when the attempt is over, however it ended, so the link waits its
/// back-off and makes the next one. A changed certificate, and a version
/// answer past the client's deadline or size limit, end the attempt without
/// trying SSCv1. Nothing is sent through send(): writes use the
/// client the owner was given. cancel() ends the attempt without a word to
/// the owner (its requests and stream end with the client). GUI thread.
class EWDXSession final : public DeviceTransport
{
    Q_OBJECT
public:
    static inline const QString kUser = QStringLiteral("api");

    /// An attempt on `host` ("name" or "address[:port]") with `password`
    /// (may be empty), falling back to SSCv1 on `legacyPort`; it talks to
    /// `owner`, which outlives it.
    EWDXSession(QString host, QString password, quint16 legacyPort, EWDXSessionOwner& owner,
                QObject* parent = nullptr);
    ~EWDXSession() override;

    void start() override;
    /// Refused: the attempt takes no raw messages.
    bool send(const QByteArray& bytes) override;
    void cancel() override;

private:
    static QCoro::Task<> run(QPointer<EWDXSession> self, std::shared_ptr<StoreLoop> loop);
    /// The attempt's end, told to the link.
    void finish(const QString& reason);

    class Legacy;

    QString m_host;
    QString m_password;
    quint16 m_legacyPort;
    EWDXSessionOwner& m_owner;
    std::shared_ptr<StoreLoop> m_loop;
    QPointer<HttpsClient> m_client;
    std::unique_ptr<Legacy> m_legacy;
    bool m_started = false;
};
