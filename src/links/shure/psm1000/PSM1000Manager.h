#pragma once

#include "coordination/family/CoordFamilyLink.h"

#include <QString>
#include <optional>

class OtherSystems;

/// The PSM 1000 family's manager. So far it holds the write guard, the
/// texts every PSM 1000 write and view shares, and what coordination asks
/// of it: it knows no transmitters yet, so it offers no channels, reports
/// none live, finds none to send to and only counts its viewers. One process-wide instance (SharedInstance,
/// reset in tests). GUI thread.
class PSM1000Manager final : public CoordFamilyLink
{
public:
    static PSM1000Manager& shared();

    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;

    static inline const QString kHostsKey = QStringLiteral("psm1000.hosts");
    PSM1000Manager() { reloadFromDefaults(); }
    /// The transmitter hosts added, in order.
    [[nodiscard]] const QStringList& hosts() const { return m_hosts; }
    /// Reads the stored hosts again (a work session was opened or cleared).
    void reloadFromDefaults() override;

    /// Why PSM 1000 devices may not be changed now; none when the family is
    /// on and online. A family switched off reads as offline, whatever mode
    /// it keeps. In the current language.
    [[nodiscard]] static std::optional<QString> writeBlockReason(const OtherSystems& systems);
    /// The same for OtherSystems::shared().
    [[nodiscard]] static std::optional<QString> writeBlockReason();

    /// "<name>: the transmitter does not allow changing RF power over the
    /// network – change it on the front panel (or in WWB)".
    [[nodiscard]] static QString rfPowerFixedText(const QString& name);

private:
    QStringList m_hosts;
};
