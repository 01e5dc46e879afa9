#pragma once

#include "links/sennheiser/d6000/D6KLink.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <memory>

/// What the stub links of one test saw: the trees sent per receiver, the
/// receivers whose link was started or cancelled, in order.
struct StubD6KLinkLog
{
    QMap<QString, QList<JSONValue>> sent;
    QStringList started;
    QStringList cancelled;
    /// The endpoint each receiver's last link was made for.
    QMap<QString, SSCEndpoint> endpoints;
};

/// A Digital 6000 link without a socket: it records what the manager sends,
/// and a test hands replies straight to the manager's handle().
class StubD6KLink final : public D6KLink
{
public:
    StubD6KLink(const QString& receiverId, std::shared_ptr<StubD6KLinkLog> log)
        : D6KLink(receiverId)
        , m_log(std::move(log))
    {
    }
    void start() override { m_log->started.append(receiverId()); }
    void send(const JSONValue& message) override { m_log->sent[receiverId()].append(message); }
    void cancel() override { m_log->cancelled.append(receiverId()); }

private:
    std::shared_ptr<StubD6KLinkLog> m_log;
};
