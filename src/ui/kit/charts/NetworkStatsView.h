#pragma once

#include "foundation/kit/NetworkStatsText.h"

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

class NetworkStats;
class QGridLayout;
class QLabel;
class QVBoxLayout;
class TimeLineChart;

/// The network load popover: a summary (interface, interface and app
/// traffic, and for a live station its response time, reconnects and failed
/// requests), charts of the interface traffic, the app traffic per target
/// and the station's response time over the last ten minutes, a table of
/// the targets and the state of the station's network ports. Only reads;
/// redraws on every statistics tick and station change.
///
/// A 520 × 640 pt scroll view; GUI thread.
class NetworkStatsView final : public QScrollArea
{
    Q_OBJECT
public:
    /// stats: not owned; must outlive the view.
    explicit NetworkStatsView(NetworkStats& stats, QWidget* parent = nullptr);

    void setStation(const NetworkStationInfo& station);
    [[nodiscard]] const NetworkStationInfo& station() const { return m_station; }

    /// Rebuilds every text and chart from the statistics now.
    void refresh();

    [[nodiscard]] TimeLineChart* interfaceChart() const { return m_ifChart; }
    [[nodiscard]] TimeLineChart* appChart() const { return m_appChart; }
    [[nodiscard]] TimeLineChart* latencyChart() const { return m_latencyChart; }
    /// The summary rows as label → value, in order (for checks and tools).
    [[nodiscard]] QList<std::pair<QString, QString>> summaryRows() const;
    [[nodiscard]] bool showsLatencyChart() const;
    [[nodiscard]] bool showsPorts() const;

private:
    void refreshSummary();
    void refreshTargets();
    void refreshPorts();
    QWidget* chartBlock(TimeLineChart* chart, QLabel*& title);

    NetworkStats& m_stats;
    NetworkStationInfo m_station;
    QWidget* m_page = nullptr;
    QLabel* m_title = nullptr;
    QGridLayout* m_summary = nullptr;
    QWidget* m_summaryBox = nullptr;
    QLabel* m_ifTitle = nullptr;
    QLabel* m_appTitle = nullptr;
    QLabel* m_latencyTitle = nullptr;
    TimeLineChart* m_ifChart = nullptr;
    TimeLineChart* m_appChart = nullptr;
    TimeLineChart* m_latencyChart = nullptr;
    QWidget* m_ifBlock = nullptr;
    QWidget* m_appBlock = nullptr;
    QWidget* m_latencyBlock = nullptr;
    QGridLayout* m_targets = nullptr;
    QWidget* m_portsBox = nullptr;
    QLabel* m_portsTitle = nullptr;
    QGridLayout* m_ports = nullptr;
    QList<std::pair<QString, QString>> m_summaryRows;
};
