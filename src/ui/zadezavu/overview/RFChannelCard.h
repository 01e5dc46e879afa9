#pragma once

#include "zadezavu/records/RFChannel.h"
#include "zadezavu/store/StationFaces.h"

#include <QGroupBox>
#include <QPointer>

class Pill;
class QLabel;
class QProgressBar;
class RFViolationFixButton;
class StationManager;
class WarningTip;
class StationRead;
class StationWrites;

/// One RF channel of a station as a card: its state pill, frequency and
/// bandwidth, the time slots its links use out of 128 (the bar red once the
/// channel is overloaded), power and device count, and, while the station
/// reports a licence or restriction violation on it, the warning (a click
/// opens the RF page) with the fix button. Keeps no state: refresh() reads
/// the channel and the store again. GUI thread; store and manager not owned.
class RFChannelCard : public QGroupBox
{
    Q_OBJECT
public:
    RFChannelCard(StationWrites* writes, StationManager* manager, const RFChannel& channel,
                  QWidget* parent = nullptr);

    void setChannel(const RFChannel& channel);
    [[nodiscard]] const RFChannel& channel() const { return m_channel; }

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] Pill* statePill() const { return m_pill; }
    [[nodiscard]] QLabel* frequencyLabel() const { return m_frequency; }
    [[nodiscard]] QLabel* bandwidthLabel() const { return m_bandwidth; }
    [[nodiscard]] QLabel* slotsLabel() const { return m_slots; }
    [[nodiscard]] QProgressBar* slotsBar() const { return m_bar; }
    /// The bar's tint: the accent colour, red when overloaded.
    [[nodiscard]] QColor slotsColor() const;
    [[nodiscard]] QLabel* powerLabel() const { return m_power; }
    [[nodiscard]] QLabel* devicesLabel() const { return m_devices; }
    /// The violation row; hidden while the station reports none.
    [[nodiscard]] QWidget* violationRow() const { return m_violation; }
    [[nodiscard]] QString violationTip() const;
    [[nodiscard]] RFViolationFixButton* fixButton() const { return m_fix; }
    /// What a click on the warning does: the station's RF page.
    void openRFPage();

public Q_SLOTS:
    void refresh();

protected:
    void changeEvent(QEvent* event) override;

private:
    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QPointer<StationManager> m_manager;
    RFChannel m_channel;
    QLabel* m_title = nullptr;
    Pill* m_pill = nullptr;
    QLabel* m_frequency = nullptr;
    QLabel* m_mhz = nullptr;
    QLabel* m_bandwidth = nullptr;
    QLabel* m_slots = nullptr;
    QProgressBar* m_bar = nullptr;
    QLabel* m_power = nullptr;
    QLabel* m_devices = nullptr;
    QWidget* m_violation = nullptr;
    QLabel* m_violationText = nullptr;
    WarningTip* m_violationTip = nullptr;
    RFViolationFixButton* m_fix = nullptr;
};
