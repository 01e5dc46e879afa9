#pragma once

#include "coordination/rfconfig/RFAntennaModel.h"
#include "coordination/rfconfig/RFConfigModel.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/store/StationFaces.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <optional>

class ChannelDetails;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class RFChangeFlow;
class AntennaCardBackdrop;
class AntennaHeader;
class RFChannelRow;
class RFScanRow;
class RFUsageBars;
class StationManager;
class StationRead;
class StationState;
class StationWrites;

/// The RF Configuration page of one base station: its RF channels as rows
/// against the four antenna ports as columns, the details of expanded rows,
/// and the confirmations that guard the changes that can cut audio. The
/// pieces never write a risky change themselves: they set one pending value
/// of the page, the page asks (Cancel is always the default answer), and the
/// confirmed write starts after the question closed. Refreshed once per
/// event-loop turn in which the store changed, without re-creating rows.
///
/// "rfExpandedChannels" and "rfScanExpanded" are application-wide user
/// defaults. Pending values live as long as the page. GUI thread; store and
/// manager are not owned.
class RFConfigurationView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString kExpandedKey = QStringLiteral("rfExpandedChannels");
    static inline const QString kScanExpandedKey = QStringLiteral("rfScanExpanded");

    RFConfigurationView(StationWrites* writes, const StationState* connection, StationManager* manager,
                        QWidget* parent = nullptr);
    ~RFConfigurationView() override;

    // ---- state the pieces read and set ---------------------------------------------------------
    [[nodiscard]] double availableWidth() const { return m_availableWidth; }
    [[nodiscard]] double channelColumn() const;
    [[nodiscard]] double antennaColumn() const;
    [[nodiscard]] QSet<qint64> expanded() const;
    void setExpanded(qint64 id, bool on);
    [[nodiscard]] bool scanExpanded() const;
    /// Opens every row and the scan row, or closes them all when all are open.
    void toggleAllRows();
    [[nodiscard]] std::optional<Antenna> antenna(const QString& id) const;
    [[nodiscard]] QList<qint64> allowedBandwidths(const RFChannel& channel) const;
    [[nodiscard]] QString lockedTip() const;
    [[nodiscard]] std::optional<QString> hoveredAntenna() const { return m_hoveredAntenna; }
    [[nodiscard]] RFChangeFlow* flow() const { return m_flow; }

    /// Raises a change to confirm; the question opens on the next turn.
    void requestRFChange(const RFSettingChange& change);
    void requestFrequency(const PendingRFFrequency& pending);
    [[nodiscard]] const std::optional<RFSettingChange>& pendingRFChange() const { return m_pendingRFChange; }
    [[nodiscard]] const std::optional<PendingRFFrequency>& pendingFrequency() const
    {
        return m_pendingFrequency;
    }
    /// A binding switch's click: sent at once unless a channel would be left
    /// without antenna, which is asked first.
    void requestChannel(const Antenna& antenna, const QString& binding, bool on);
    /// The scan switch turned on: asked first.
    void requestScan(const Antenna& antenna);
    [[nodiscard]] const std::optional<Antenna>& pendingScan() const { return m_pendingScan; }
    [[nodiscard]] const std::optional<RFAntennaChangeRequest>& pendingAntennaChange() const
    {
        return m_pendingAntennaChange;
    }
    /// Asks the pending questions now (normally queued after a request).
    void showPendingQuestions();

    /// The row of a channel; nothing when the station has no such channel.
    [[nodiscard]] RFChannelRow* row(qint64 id) const;
    [[nodiscard]] ChannelDetails* details(qint64 id) const;
    [[nodiscard]] RFScanRow* scanRow() const { return m_scanRow; }
    [[nodiscard]] AntennaHeader* antennaHeader(const QString& id) const;
    [[nodiscard]] AntennaCardBackdrop* antennaCards() const { return m_cards; }
    [[nodiscard]] QWidget* dropBannerWidget() const { return m_banner; }
    [[nodiscard]] QPushButton* restoreButton() const { return m_restore; }
    [[nodiscard]] QWidget* readOnlyNote() const { return m_readOnly; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    /// Applies the store's state now instead of on the next turn.
    void refreshNow();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct RowParts
    {
        RFChannelRow* row = nullptr;
        ChannelDetails* details = nullptr;
        QFrame* divider = nullptr;
    };
    void scheduleRefresh();
    void refresh();
    void syncRows(const QList<RFChannel>& channels);
    void trackWidth();
    void setHoveredAntenna(std::optional<QString> id);
    void buildBanner();
    void paintRestoreIcon();
    void updateBanner();
    void queueQuestions();
    void askFrequency();
    void askRFChange();
    void askScan();
    void askAntennaChange();
    void openScanPage(const QString& antennaId);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QPointer<StationManager> m_manager;
    RFChangeFlow* m_flow = nullptr;

    double m_availableWidth = RFConfigModel::kDefaultWidth;
    bool m_appeared = false;
    bool m_refreshQueued = false;
    bool m_asking = false;
    bool m_questionsQueued = false;
    std::optional<PendingRFFrequency> m_pendingFrequency;
    std::optional<Antenna> m_pendingScan;
    std::optional<RFAntennaChangeRequest> m_pendingAntennaChange;
    std::optional<RFSettingChange> m_pendingRFChange;
    std::optional<QString> m_hoveredAntenna;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    RFUsageBars* m_usage = nullptr;
    QWidget* m_banner = nullptr;
    QLabel* m_bannerDetail = nullptr;
    QPushButton* m_restore = nullptr;
    QToolButton* m_closeBanner = nullptr;
    QWidget* m_readOnly = nullptr;
    QLabel* m_readOnlyText = nullptr;
    QWidget* m_grid = nullptr;
    QVBoxLayout* m_gridRows = nullptr;
    QLabel* m_channelTitle = nullptr;
    QList<AntennaHeader*> m_antennaHeaders;
    AntennaCardBackdrop* m_cards = nullptr;
    RFScanRow* m_scanRow = nullptr;
    QLabel* m_info = nullptr;
    QHash<qint64, RowParts> m_rows;
    QList<qint64> m_order;
};
