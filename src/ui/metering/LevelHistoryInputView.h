#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

/// The transparent layer over the level history plot that turns pointer,
/// wheel and pinch input into the chart's seven callbacks, in points (the
/// UI scale taken out). A press becomes a box only after 4 points of
/// movement; Ctrl with a mostly vertical wheel zooms, a mostly sideways one
/// moves in time (a mouse notch counts ten trackpad pixels), a plain
/// vertical one goes on to the scroll area. While the pointer is over it,
/// its name is in ChartInputGate::hovering() so the page zoom leaves
/// pinch and Ctrl+wheel to the chart. GUI thread.
class LevelHistoryInputView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kDragSlack = 4;

    explicit LevelHistoryInputView(QWidget* parent = nullptr);
    ~LevelHistoryInputView() override;

    std::function<void(double dx, double width)> onScrollX;
    std::function<void(double magnification, double x)> onMagnify;
    std::function<void(double delta, bool precise, double x)> onCommandScroll;
    std::function<void(std::optional<QPointF>)> onHover;
    std::function<void(double x0, double x1, bool finished)> onSelect;
    std::function<void()> onDoubleClick;
    std::function<void(double width)> onWidth;

    [[nodiscard]] QString gateId() const { return m_gateId; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    [[nodiscard]] double scale() const;
    [[nodiscard]] QPointF toPoints(QPointF pixels) const;
    [[nodiscard]] double widthPoints() const;
    [[nodiscard]] double limited(double x) const;
    void hover(std::optional<QPointF> at);

    QString m_gateId;
    std::optional<double> m_downX;
    bool m_dragging = false;
};
