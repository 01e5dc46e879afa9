#pragma once

#include <QObject>

class QWidget;

/// Keeps the mouse wheel from changing a value the user only scrolls past:
/// over a combo box, spin box or slider inside a scroll area, without the
/// keyboard focus, the wheel scrolls the area instead. Such controls no
/// longer take the focus from the wheel either: a click or Tab focuses one,
/// and then the wheel steps its value. An application event filter,
/// installed once; installing again does nothing. GUI thread.
class ScrollWheelGuard final : public QObject
{
    Q_OBJECT
public:
    static void install();
    /// The scroll area whose viewport holds `control` when the wheel over it
    /// is the area's; none for a focused control, one outside every scroll
    /// area and any other kind of widget.
    [[nodiscard]] static QWidget* scrollTarget(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
