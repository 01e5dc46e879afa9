#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;
class QPainter;
class QToolButton;

/// The group's colour behind a row: a bar 5 points wide, 1 point in from the
/// leading edge, from topInset points below the top to the bottom. Nothing
/// without a colour.
namespace GroupStripeBackground {
void paint(QPainter& painter, const QRect& rect, const QColor& color, double topInsetPoints, double scale);
}

/// The header line of a device group (or of all devices): the group's
/// stripe, a collapse toggle when collapsible, the bold title and the scope
/// note. A click on the toggle reports the wanted state; the owner stores it
/// and builds the header again. GUI thread.
class DeviceGroupHeader : public QWidget
{
    Q_OBJECT
public:
    /// stripe: the group's colour, invalid for none (10 points of space
    /// above a group's header, 4 otherwise).
    DeviceGroupHeader(const QString& title, const QString& scopeNote, const QColor& stripe, bool collapsible,
                      bool collapsed, QWidget* parent = nullptr);

    [[nodiscard]] QString title() const;
    [[nodiscard]] QString scopeNote() const;
    /// The scope of the all-devices header ("applies to 3 devices"); empty hides it.
    void setAllScope(const QString& text);
    [[nodiscard]] QString allScope() const;
    [[nodiscard]] bool isCollapsed() const { return m_collapsed; }
    /// The toggle; nothing when the header cannot collapse.
    [[nodiscard]] QToolButton* toggle() const { return m_toggle; }
    /// The colour of a group colour name ("red", "blue", …; blue for others).
    [[nodiscard]] static QColor colorFor(const QString& name);

Q_SIGNALS:
    void collapseRequested(bool collapsed);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_stripe;
    bool m_collapsed;
    QToolButton* m_toggle = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_scope = nullptr;
    QLabel* m_allScope = nullptr;
};
