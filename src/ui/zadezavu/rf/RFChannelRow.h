#pragma once

#include "coordination/rfconfig/RFConfigModel.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/store/StationFaces.h"

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class ActivitySpinner;
class BigDisclosureHeader;
class FrequencyCommitField;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class RFBindingCell;
class RFGlyph;
class RFSwitch;
class RFViolationFixButton;
class StationManager;
class UsageRing;
class WarningTip;
class StationRead;
class StationWrites;

/// What a channel row asks of its page.
struct RFRowActions
{
    std::function<void(qint64 id, bool on)> setExpanded;
    std::function<void()> toggleAllRows;
    std::function<void(const PendingRFFrequency&)> requestFrequency;
    std::function<void(const RFSettingChange&)> requestChange;
    /// The Active/Muted switch: sent at once.
    std::function<void(qint64 id, bool active)> switchState;
    /// A binding switch (the page decides whether to ask first).
    std::function<void(const Antenna&, const QString& binding, bool on)> requestChannel;
    /// An interferer row: open the Frequency Scan page there.
    std::function<void(const QString& antennaId, double kHz)> focusScan;
};

/// What a row shows besides its channel.
struct RFRowState
{
    bool expanded = false;
    std::optional<qint64> watching;
    double channelColumn = 616;
    double antennaColumn = 240;
};

/// One RF channel of the RF configuration page: the channel cell (number
/// with its disclosure, Active/Muted switch, frequency entry, overlap,
/// other-station and TV-centre badges, licence marker and fix, on-air
/// state, slot usage and the watch spinner) and one binding cell per
/// antenna column. Everything it shows is read from the store's mirror on
/// update(); it writes nothing itself but hands requests to its page.
/// GUI thread; store and manager are not owned.
class RFChannelRow : public QWidget
{
    Q_OBJECT
public:
    RFChannelRow(StationWrites* writes, StationManager* manager, RFRowActions actions,
                 QWidget* parent = nullptr);

    void setChannel(const RFChannel& channel, const RFRowState& state);
    [[nodiscard]] const RFChannel& channel() const { return m_channel; }

    // What the row shows now (for its page and tests).
    [[nodiscard]] RFSwitch* activeSwitch() const { return m_switch; }
    [[nodiscard]] FrequencyCommitField* frequencyField() const { return m_frequency; }
    [[nodiscard]] QToolButton* tvCentreButton() const { return m_tvCentre; }
    [[nodiscard]] RFViolationFixButton* fixButton() const { return m_fix; }
    [[nodiscard]] BigDisclosureHeader* header() const { return m_header; }
    [[nodiscard]] QString stateText() const;
    [[nodiscard]] QColor stateColor() const;
    [[nodiscard]] QString captionText() const;
    [[nodiscard]] bool overlapBadgeShown() const;
    [[nodiscard]] std::optional<QColor> stationBadgeColor() const;
    [[nodiscard]] QString overlapTipText() const;
    [[nodiscard]] QString stationTipText() const;
    [[nodiscard]] QString licenceTipText() const;
    [[nodiscard]] QString stateTipText() const;
    [[nodiscard]] bool spinnerShown() const;
    /// Whether the state and usage sit under the channel's controls (a narrow cell).
    [[nodiscard]] bool statusOnSecondLine() const;
    /// The binding cells, one per antenna column.
    [[nodiscard]] const QList<RFBindingCell*>& bindingCells() const { return m_cells; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The row's parts: the channel cell's two lines, then one binding cell per antenna.
    /// Header, switch, frequency, badges and the licence marker.
    void buildMainPart();
    /// The state badge, the usage and the watch spinner.
    void buildStatusPart();
    void buildBindingCells(StationRead* store, QHBoxLayout* strip);
    void placeStatus();
    [[nodiscard]] QList<RFBandConflict> stationConflicts() const;

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QPointer<StationManager> m_manager;
    RFRowActions m_actions;
    RFChannel m_channel;
    RFRowState m_state;
    std::optional<RFViolationFix> m_firstFix;

    QWidget* m_cell = nullptr;
    QVBoxLayout* m_cellLines = nullptr;
    QHBoxLayout* m_firstLine = nullptr;
    QHBoxLayout* m_secondLine = nullptr;
    QWidget* m_main = nullptr;
    QWidget* m_status = nullptr;
    BigDisclosureHeader* m_header = nullptr;
    QLabel* m_number = nullptr;
    RFSwitch* m_switch = nullptr;
    FrequencyCommitField* m_frequency = nullptr;
    RFGlyph* m_overlap = nullptr;
    WarningTip* m_overlapTip = nullptr;
    RFGlyph* m_station = nullptr;
    WarningTip* m_stationTip = nullptr;
    QToolButton* m_tvCentre = nullptr;
    RFGlyph* m_licence = nullptr;
    WarningTip* m_licenceTip = nullptr;
    RFViolationFixButton* m_fix = nullptr;
    QWidget* m_stateBadge = nullptr;
    RFGlyph* m_stateIcon = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_stateLine = nullptr;
    WarningTip* m_stateTip = nullptr;
    QWidget* m_usage = nullptr;
    UsageRing* m_ring = nullptr;
    QLabel* m_devices = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    QList<RFBindingCell*> m_cells;
    bool m_twoLines = false;
    int m_indent = 0; ///< the second line's indent as placed, in pixels
};
