#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/SSC.h"
#include "links/family/kit/DeviceTransport.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <memory>

/// What the stub links of one test saw: the trees sent per receiver, the
/// receivers whose link attempt was started or cancelled, in order.
struct StubD6KLinkLog
{
    QMap<QString, QList<JSONValue>> sent;
    QStringList started;
    QStringList cancelled;
    /// The endpoint each receiver's last link attempt was made for.
    QMap<QString, SSCEndpoint> endpoints;
};

/// A Digital 6000 link attempt without a socket: ready at once like the
/// real one, it records what the manager sends, and a test hands replies
/// straight to the manager's handle().
class StubD6KLink final : public DeviceTransport
{
    Q_OBJECT
public:
    StubD6KLink(QString receiverId, std::shared_ptr<StubD6KLinkLog> log)
        : m_receiverId(std::move(receiverId))
        , m_log(std::move(log))
    {
    }
    void start() override
    {
        m_log->started.append(m_receiverId);
        Q_EMIT ready();
    }
    bool send(const QByteArray& bytes) override
    {
        m_log->sent[m_receiverId].append(JSONValue::parse(bytes).value_or(JSONValue()));
        return true;
    }
    void cancel() override { m_log->cancelled.append(m_receiverId); }

private:
    QString m_receiverId;
    std::shared_ptr<StubD6KLinkLog> m_log;
};
