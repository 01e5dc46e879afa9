#pragma once

#include "coordination/family/PlannedPlaceholders.h"

/// The EW-DX family's manager as far as coordination and the work session need it so far: it knows no
/// real receivers yet (only the receiver hosts stored) and lists the planned ones it holds, so it offers
/// no channels, reports none live and finds none to send to; its viewers are only counted.
/// One process-wide instance (SharedInstance, reset in tests). GUI thread.
class EWDXManager final : public PlannedPlaceholderLink
{
public:
    static EWDXManager& shared();

    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;

    static inline const QString kHostsKey = QStringLiteral("ewdx.hosts");
    EWDXManager()
        : PlannedPlaceholderLink(kHostsKey)
    {
    }
    /// The receivers' hosts, in the link's order.
    [[nodiscard]] const QStringList& hosts() const { return m_placeholders.ids(); }
    /// The receiver with that host.
    [[nodiscard]] std::optional<FamilyDevice> device(const QString& host) const;
    /// The channel with that id over all receivers.
    [[nodiscard]] std::optional<FamilyChannel> channel(const QString& id) const;
    /// Every channel id of every receiver.
    [[nodiscard]] QStringList channelIds() const;
    /// Adds a receiver by host. The stand-in opens no connection, so it
    /// keeps no password either.
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override
    {
        Q_UNUSED(id);
        Q_UNUSED(password);
        m_placeholders.add(host.trimmed());
    }
    void removeDevice(const QString& host) override { m_placeholders.remove(host); }
};
