#pragma once

#include "foundation/kit/NetworkStatsText.h"

#include <QPointer>
#include <QWidget>

class NetworkStats;
class NetworkStatsView;
class QFrame;

/// The one-line network load at the foot of the station sidebar: down and
/// up rate (the whole interface once measured, else the app's own) and the
/// station's response time while it is connected. A click opens the
/// statistics (NetworkStatsView) in a popover beside it.
///
/// Showing it starts the statistics' one-second tick (once per process)
/// and points their focus at the station's host.
class NetworkIndicator final : public QWidget
{
    Q_OBJECT
public:
    /// stats: not owned; must outlive the indicator.
    explicit NetworkIndicator(NetworkStats& stats, QWidget* parent = nullptr);

    /// The station being shown; a new host becomes the statistics' focus.
    void setStation(const NetworkStationInfo& station);
    [[nodiscard]] const NetworkStationInfo& station() const { return m_station; }

    /// The line as shown now, and the tooltip text.
    [[nodiscard]] QString summary() const;
    [[nodiscard]] QString tipText() const;

    /// Opens or closes the popover.
    void togglePopover();
    [[nodiscard]] bool isPopoverShown() const;
    [[nodiscard]] NetworkStatsView* statsView() const { return m_view; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void refresh();
    void focusStation();

    NetworkStats& m_stats;
    NetworkStationInfo m_station;
    QPointer<QFrame> m_popover;
    QPointer<NetworkStatsView> m_view;
    bool m_focused = false;
};
