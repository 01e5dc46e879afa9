#pragma once

#include "coordination/family/CoordFamilyLink.h"

/// The EW-DX family's manager as far as coordination needs it so far: it knows
/// no receivers yet (only the receiver hosts stored), so it offers no channels, reports none live and finds
/// none to send to; its viewers are only counted.
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class EWDXManager final : public CoordFamilyLink
{
public:
    static EWDXManager& shared();

    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;

    static inline const QString kHostsKey = QStringLiteral("ewdx.hosts");
    EWDXManager() { reloadFromDefaults(); }
    /// The receivers' hosts, in the link's order.
    [[nodiscard]] const QStringList& hosts() const { return m_hosts; }
    /// Reads the stored hosts again (a work session was opened or cleared).
    void reloadFromDefaults() override;

private:
    QStringList m_hosts;
};
