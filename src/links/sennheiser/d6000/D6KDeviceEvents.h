#pragma once

#include "links/sennheiser/d6000/D6KDevice.h"

#include <QSet>
#include <QString>

class D6000Manager;

/// What the Digital 6000 receivers' devices hand over while they read
/// replies and run their routine, routed to the family's parts: names to
/// remember, limits to the writes, bank tables to the banks, the scan's
/// replies and errors, walk-test replies and samples, refusals of the
/// user's writes, changed counters (a read-back, and a notice when another
/// computer changed the receiver), and which receivers' meters are read by
/// polling now (meterFallbackIds, published through the manager). Owned
/// by the manager. GUI thread.
class D6KDeviceEvents final : public D6KDeviceHost
{
public:
    explicit D6KDeviceEvents(D6000Manager& manager);

    /// The receivers whose meters are read by polling because their meter
    /// subscription does not deliver.
    [[nodiscard]] const QSet<QString>& meterFallbackIds() const { return m_meterFallbackIds; }

    void nameReported(const QString& receiverId, const QString& name) override;
    void limitsReported(const QString& receiverId, const JSONValue& answer) override;
    void banksReported(const QString& receiverId, int channel, const JSONValue& banks) override;
    void syncEnded(const QString& text) override;
    void scanReported(const QString& receiverId, int channel, const JSONValue& scan) override;
    void walkTestReported(const QString& receiverId, int channel, const JSONValue& walkTest) override;
    bool errorClaimed(const QString& receiverId, const SSCError& error) override;
    void writeRefused(const QString& receiverId, const QString& text) override;
    void metersRead(const D6KReceiver& receiver, qsizetype rows) override;
    void meterFallbackChanged(const QString& receiverId, bool on) override;
    void counterChanged(const QString& receiverId, bool ownWrite) override;

private:
    D6000Manager& m_manager;
    QSet<QString> m_meterFallbackIds;
};
