#pragma once

#include "foundation/kit/ChartKeyZoomer.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QToolButton;

/// Connects a ChartKeyZoomer to a chart widget: watches the application's
/// key presses and releases while installed, tells the zoomer whether an
/// event belongs to the chart (its window is the active one and the event
/// comes from it) and whether a text field is being edited there, and
/// swallows the events the zoomer consumed. GUI thread.
class ChartKeyZoomMonitor : public QObject
{
    Q_OBJECT
public:
    /// chart: the chart's widget (this object becomes its child).
    explicit ChartKeyZoomMonitor(QWidget* chart);
    ~ChartKeyZoomMonitor() override;

    [[nodiscard]] ChartKeyZoomer& zoomer() { return m_zoomer; }
    /// Starts watching keys; a second call does nothing.
    void install();
    /// Stops watching and ends any running zoom.
    void uninstall();
    [[nodiscard]] bool installed() const { return m_installed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_chart;
    ChartKeyZoomer m_zoomer;
    bool m_installed = false;
    struct Seen
    {
        int type = 0;
        quint64 timestamp = 0;
        int key = 0;
        const void* event = nullptr;
    } m_last;
};

/// The zoom-out and zoom-in magnifier buttons next to a chart, 4 pt apart.
class ChartZoomButtons : public QWidget
{
    Q_OBJECT
public:
    ChartZoomButtons(QWidget* parent = nullptr);
    void setCanZoom(bool canOut, bool canIn);
    /// Hover help; shown only while tooltips are on.
    void setTips(const QString& outTip, const QString& inTip);
    [[nodiscard]] QToolButton* outButton() const { return m_out; }
    [[nodiscard]] QToolButton* inButton() const { return m_in; }

Q_SIGNALS:
    void zoomOut();
    void zoomIn();

protected:
    bool event(QEvent* event) override;

private:
    void applyMetrics();
    QToolButton* m_out = nullptr;
    QToolButton* m_in = nullptr;
    QString m_outTip;
    QString m_inTip;
};
