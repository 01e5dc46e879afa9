#pragma once

#include "links/family/PlannedPlaceholders.h"

/// The ULX-D family's manager as far as coordination needs it so far: it knows
/// no real receivers yet and lists only the planned ones it holds, so it offers no channels, reports none
/// live and finds none to send to; its viewers are only counted. One process-wide instance (SharedInstance,
/// reset in tests). GUI thread.
class ULXDManager final : public PlannedPlaceholderFamily,
                          public FamilyCoordinationRole,
                          public FamilyRemovalRole
{
public:
    static ULXDManager& shared();

    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;

    static inline const QString kHostsKey = QStringLiteral("ulxd.hosts");
    ULXDManager()
        : PlannedPlaceholderFamily(kHostsKey)
    {
    }
    /// The receiver hosts added, in order.
    [[nodiscard]] const QStringList& hosts() const { return m_placeholders.ids(); }
    void addHost(const QString& host) { m_placeholders.add(host.trimmed()); }
    void removeHost(const QString& host) { m_placeholders.remove(host); }
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override
    {
        Q_UNUSED(id);
        Q_UNUSED(password);
        addHost(host);
    }
    void removeDevices(const QStringList& ids) override
    {
        for (const QString& id : ids)
            removeHost(id);
    }
};
