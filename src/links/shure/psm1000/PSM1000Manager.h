#pragma once

#include "coordination/family/PlannedPlaceholders.h"

#include <QString>
#include <optional>

class OtherSystems;

/// The PSM 1000 family's manager. So far it holds the write guard, the
/// texts every PSM 1000 write and view shares, and what coordination and
/// the work session ask of it: it knows no real transmitters yet and lists
/// only the planned ones it holds, so it offers no channels, reports none
/// live, finds none to send to and only counts its viewers. One process-wide instance (SharedInstance,
/// reset in tests). GUI thread.
class PSM1000Manager final : public PlannedPlaceholderLink
{
public:
    static PSM1000Manager& shared();

    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;

    static inline const QString kHostsKey = QStringLiteral("psm1000.hosts");
    PSM1000Manager()
        : PlannedPlaceholderLink(kHostsKey)
    {
    }
    /// The transmitter hosts added, in order.
    [[nodiscard]] const QStringList& hosts() const { return m_placeholders.ids(); }
    /// Adds a transmitter by address; false when it was there already.
    bool addHost(const QString& host) { return m_placeholders.add(host.trimmed()); }
    void removeHost(const QString& host) { m_placeholders.remove(host); }
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override
    {
        Q_UNUSED(id);
        Q_UNUSED(password);
        addHost(host);
    }
    void removeDevice(const QString& id) override { removeHost(id); }

    /// Why PSM 1000 devices may not be changed now; none when the family is
    /// on and online. A family switched off reads as offline, whatever mode
    /// it keeps. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason(const OtherSystems& systems);
    /// The same for OtherSystems::shared().
    [[nodiscard]] static std::optional<QString> writeBlockReason();

    /// "<name>: the transmitter does not allow changing RF power over the
    /// network – change it on the front panel (or in WWB)".
    [[nodiscard]] static QString rfPowerFixedText(const QString& name);
};
