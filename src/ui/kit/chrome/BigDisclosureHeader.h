#pragma once

#include <QWidget>
#include <functional>

class QHBoxLayout;

/// The large full-width header row that opens and closes a section: a
/// chevron that turns a quarter when open, the caller's label, and blank
/// space to the right edge, all one click target. It also answers the arrow
/// keys and the space bar while focused, and draws its own hover fill and
/// focus outline.
///
/// The header does not own the open state: setExpanded() shows the caller's
/// value, and a click or key writes the new value through expandedChanged()
/// (the header shows it at once; a caller that keeps the state elsewhere
/// stores it and may set it back). Changes are never animated.
///
///     auto* header = new BigDisclosureHeader(new QLabel(title));
///     connect(header, &BigDisclosureHeader::expandedChanged, this, &Page::setOpen);
class BigDisclosureHeader : public QWidget
{
    Q_OBJECT
public:
    explicit BigDisclosureHeader(QWidget* label = nullptr, QWidget* parent = nullptr);

    /// Puts the label after the chevron (the header takes ownership).
    void setLabel(QWidget* label);
    [[nodiscard]] QWidget* label() const { return m_label; }

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    /// Shows the caller's state; does not emit expandedChanged.
    void setExpanded(bool expanded);

    /// With an action set, a click with Alt held calls it instead of toggling.
    void setOnOptionClick(std::function<void()> action) { m_onOptionClick = std::move(action); }

    [[nodiscard]] bool isHovering() const { return m_hovering; }
    /// "expanded" / "collapsed" in the current language.
    [[nodiscard]] QString stateText() const;
    /// How far the chevron is turned: 90 while open, 0 while closed.
    [[nodiscard]] double chevronDegrees() const { return m_expanded ? 90.0 : 0.0; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

Q_SIGNALS:
    /// The user opened or closed the section.
    void expandedChanged(bool expanded);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void handleClick(Qt::KeyboardModifiers modifiers);
    void write(bool expanded);
    void applyMetrics();

    QHBoxLayout* m_row = nullptr;
    QWidget* m_chevron = nullptr;
    QWidget* m_label = nullptr;
    std::function<void()> m_onOptionClick;
    bool m_expanded = false;
    bool m_hovering = false;
    bool m_pressed = false;
    bool m_secondClick = false;
};

/// Makes a double-click on the blank area of any row toggle a disclosure
/// state (rows whose own controls take single clicks). With Alt held and an
/// action given, the action runs instead. The filter belongs to the row.
namespace DisclosureDoubleClickArea {
void attach(QWidget* row, std::function<bool()> isExpanded, std::function<void(bool)> setExpanded,
            std::function<void()> onOptionClick = {});
}
