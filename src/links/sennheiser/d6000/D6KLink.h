#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/SSC.h"

#include <QString>
#include <functional>
#include <memory>

/// The standing SSC conversation with one EM 6000 receiver: every request
/// the manager sends it (polls, subscriptions, limits questions, writes) goes
/// out here, one JSON document per datagram, and every datagram the receiver
/// sends back on it, answer or subscription notification, is parsed and
/// handed to the reply handler with the receiver id. Replies are not matched
/// with requests: they name the paths they answer.
///
///     → {"rx1":{"carrier":null}}
///     ← {"rx1":{"carrier":548200}}
///
/// The manager owns its links (one per receiver) and ends one by cancelling
/// it; a link never retries by itself. Traffic counts under "Digital 6000".
/// The functions are virtual so the manager can be driven without a network.
/// GUI thread.
class D6KLink
{
public:
    static inline const QString kStatsTarget = QStringLiteral("Digital 6000");

    using ReplyHandler = std::function<void(const JSONValue& reply, const QString& receiverId)>;
    using FailureHandler = std::function<void(const QString& description)>;

    /// Not started: start() connects.
    D6KLink(QString receiverId, SSCEndpoint endpoint);
    virtual ~D6KLink();
    D6KLink(const D6KLink&) = delete;
    D6KLink& operator=(const D6KLink&) = delete;

    [[nodiscard]] const QString& receiverId() const { return m_receiverId; }
    /// Where the replies go, and the system's text when the socket cannot be
    /// connected (set before start()).
    void setHandlers(ReplyHandler onReply, FailureHandler onFailed);

    /// Connects to the receiver's SSC endpoint; once.
    virtual void start();
    /// One request as compact JSON; nothing is awaited or retried.
    virtual void send(const JSONValue& message);
    /// Ends the link: nothing more goes out or comes in.
    virtual void cancel();
    /// One datagram taken as if the socket had received it (benchmarks).
    void intake(QByteArrayView datagram);

protected:
    /// A link without a socket (for links that answer in-process).
    explicit D6KLink(QString receiverId);

    ReplyHandler m_onReply;
    FailureHandler m_onFailed;

private:
    QString m_receiverId;
    std::unique_ptr<SSCLink> m_connection;
};
