#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class ClockTimer;

/// One key event as the zoomer sees it; the widget side fills it in.
struct ChartKeyEvent
{
    enum Type { down, up };
    Type type = down;
    QString text;         ///< characters ignoring modifiers ("g", "G", " ")
    bool isSpace = false; ///< the space bar
    bool command = false; ///< the platform's command modifier (Ctrl here)
    bool controlOrOption = false;
    bool autoRepeat = false;
    /// The chart's view is in a window, that window is the active one and
    /// the event comes from it.
    bool ownedByChart = false;
    /// The focus is in an editable text field or text view of that window.
    bool editingText = false;
};

/// The keyboard engine of a zoomable chart: "g" zooms in and "h" out, one
/// 1.25 step on the press and then, once held for 0.22 s, continuously at
/// 2.6× per second until released; Command-0 asks for a reset and space
/// may carry one chart action. It only emits factors (> 1 zooms in); the
/// chart decides what they do. GUI thread; timing through the shared Clock.
class ChartKeyZoomer : public QObject
{
    Q_OBJECT
public:
    static constexpr double kStepFactor = 1.25;
    static constexpr double kRatePerSecond = 2.6;
    static constexpr qint64 kHoldDelayMs = 220;
    static constexpr qint64 kTickMs = 16;

    explicit ChartKeyZoomer(QObject* parent = nullptr);
    ~ChartKeyZoomer() override;

    std::function<void(double)> onZoom;
    std::function<void()> onBegin;
    std::function<bool()> onSpace;
    std::function<bool()> onReset;
    /// Whether the chart's view is still in the active window; a running
    /// zoom stops on the next tick when it is not.
    std::function<bool()> viewIsInActiveWindow = [] { return false; };
    /// The chart's plot width in points, kept by the host.
    double chartWidth = 0;

    /// Decides one key event; true when the chart consumed it.
    bool handle(const ChartKeyEvent& event);
    /// Ends any running zoom without calling the host.
    void stop();

    [[nodiscard]] int direction() const { return m_direction; }
    [[nodiscard]] QString key() const { return m_key; }

private:
    void start(int direction, const QString& key);
    void tick();

    ClockTimer* m_timer = nullptr;
    int m_direction = 0;
    QString m_key;
    std::optional<qint64> m_pressedAtMs;
    std::optional<qint64> m_lastTickMs;
};

/// The ids of the charts under the pointer; while not empty the window's
/// page zoom leaves pinch gestures to the chart. GUI thread only.
namespace ChartInputGate {
QSet<QString>& hovering();
} // namespace ChartInputGate
