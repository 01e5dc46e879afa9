#pragma once

#include <QSet>
#include <QWidget>

class MonitorChart;
class MonitorHover;
class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class StationRead;

/// The device monitoring tab: a sidebar that chooses devices, a toolbar for
/// one chart or stacked charts, the metric and the time window, a legend
/// that hides lines, and the charts of the station's recorded series. It
/// holds no data of its own: every change of the station, the series, the
/// groups or the stored choices redraws it. GUI thread.
class DeviceMonitoringView : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceMonitoringView(StationRead& store, QWidget* parent = nullptr);

    [[nodiscard]] QList<MonitorChart*> charts() const { return m_charts; }
    [[nodiscard]] QPushButton* sidebarButton(const QString& name) const;
    [[nodiscard]] QToolButton* longerButton() const { return m_longer; }
    [[nodiscard]] QToolButton* shorterButton() const { return m_shorter; }
    [[nodiscard]] QWidget* deviceList() const { return m_deviceList; }
    [[nodiscard]] QWidget* legend() const { return m_legend; }
    [[nodiscard]] MonitorHover* hover() const { return m_hover; }
    /// Redraws from the station, the series and the stored choices.
    void refresh();

private:
    void buildSidebar(QVBoxLayout* layout);
    void buildToolbar(QHBoxLayout* layout);
    void refreshSidebar();
    void refreshLegend();
    void refreshCharts();
    void fitChartHeights();
    void applyTips();

    StationRead& m_store;
    MonitorHover* m_hover = nullptr;
    QSet<qint64> m_hiddenDevices;
    QWidget* m_sidebarButtons = nullptr;
    QPushButton* m_groupButton = nullptr;
    QLabel* m_noDevices = nullptr;
    QWidget* m_deviceList = nullptr;
    QButtonGroup* m_mode = nullptr;
    QComboBox* m_metric = nullptr;
    QToolButton* m_longer = nullptr;
    QToolButton* m_shorter = nullptr;
    QLabel* m_window = nullptr;
    QWidget* m_legend = nullptr;
    QVBoxLayout* m_chartArea = nullptr;
    QWidget* m_chartHolder = nullptr;
    QList<MonitorChart*> m_charts;
};
