#pragma once

#include "coordination/family/PlannedPlaceholders.h"
#include "links/sennheiser/d6000/D6KScanResult.h"

/// The Digital 6000 family's manager as far as coordination and the work session need it so far: it
/// knows no real receivers yet (only the receiver addresses added by hand and the selected ids), lists
/// the planned receivers it holds, offers no channels, reports none live and finds none to send to; its
/// viewers are only counted; it keeps the finished receiver scans. One process-wide instance
/// (SharedInstance, reset in tests). GUI thread.
class D6000Manager final : public PlannedPlaceholderLink
{
public:
    static D6000Manager& shared();

    [[nodiscard]] QList<CoordChannel> coordinationChannels() const override;
    [[nodiscard]] QCoro::Task<DeployResult> deployFrequency(QString id, qint64 kHz) override;
    [[nodiscard]] QList<LiveChannelReading> liveChannels() const override;

    static inline const QString kManualKey = QStringLiteral("d6000.manual");
    static inline const QString kSelectedKey = QStringLiteral("d6000.selected");
    D6000Manager()
        : PlannedPlaceholderLink(kSelectedKey)
    {
        reloadFromDefaults();
    }
    /// The receiver addresses added by hand, in the order added.
    [[nodiscard]] const QStringList& manualIPs() const { return m_manualIPs; }
    /// Reads "d6000.manual" again (a work session was opened or cleared).
    void reloadFromDefaults() override;

    /// The receiver ids the user chose to manage, planned ones included.
    [[nodiscard]] const QStringList& selectedIds() const { return m_placeholders.ids(); }
    /// The receivers the user removed (hidden from the found list).
    [[nodiscard]] const QStringList& removedIds() const { return m_removedIds; }
    /// The receivers listed now.
    [[nodiscard]] QList<FamilyDevice> receivers() const { return familyDevices(); }
    /// With true takes the id into the managed set (off the removed set);
    /// with false drops it.
    void setSelected(const QString& id, bool selected);
    void addFound(const QString& id, const QString& host, const std::optional<QString>& password) override;
    void removeDevice(const QString& id) override { setSelected(id, false); }

    /// The finished receiver scans, newest first.
    [[nodiscard]] const QList<D6KScanResult>& scanResults() const { return m_scanResults; }
    /// Where a finished scan goes: in front of the others.
    void insertScanResult(const D6KScanResult& result) { m_scanResults.prepend(result); }

    /// Writes at most the first 100 frequencies (kHz) as channels "00", "01", … of a user bank
    /// ("u1"…"u6") on both channels of each listed receiver and toasts what was written; nothing
    /// unless the bank starts with "u" and there are frequencies. This manager has no receiver link
    /// yet, so it writes to none and its toast says so rather than report a write.
    void writeUserBank(const QStringList& receivers, const QString& bank, const QList<qint64>& frequencies);

private:
    QStringList m_manualIPs;
    QStringList m_removedIds;
    QList<D6KScanResult> m_scanResults;
};
