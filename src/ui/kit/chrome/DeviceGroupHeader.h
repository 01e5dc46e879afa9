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
/// note, and where given the device, connection and battery summary, a fill
/// in the section's tint (stronger while dragged rows hover over it), room
/// for inline content after the title and for actions at the right end.
/// A click on the toggle (or a double-click on the header) reports the
/// wanted state; with ⌥ held both ask for every section instead. The owner
/// stores the state and builds the header again. GUI thread.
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
    /// The display colour of a group colour name (GroupPalette; blue for others).
    [[nodiscard]] static QColor colorFor(const QString& name);

    /// The summary after the title, in place of the scope note; an empty devices text hides it, an
    /// empty battery text hides the battery part, an invalid colour draws it
    /// in the secondary colour.
    struct Summary
    {
        QString devices;
        QString devicesTip;
        QString connected;
        QString connectedTip;
        QString battery;
        QColor batteryColor;
        QString batteryTip;
        /// Under a compact title: the parts joined by "·" ("2 devices · 1 conn. · 55 %").
        bool compact = false;
    };
    void setSummary(const Summary& summary);
    [[nodiscard]] QString summaryText() const;
    /// The fill behind the header: the tint at opacity, 0.30 while targeted;
    /// an invalid tint draws none. border: a 1-point outline at 0.40.
    void setFill(const QColor& tint, double opacity, bool border = false);
    [[nodiscard]] double fillOpacity() const;
    void setTargeted(bool targeted);
    [[nodiscard]] bool isTargeted() const { return m_targeted; }
    void setHeaderTip(const QString& tip);
    void setDisclosureTip(const QString& tip);
    /// Shown right after the title, which then stands over its summary in a
    /// fixed width, the scope note left to the tips (not owned before, reparented).
    void setInlineContent(QWidget* content);
    [[nodiscard]] QWidget* inlineContent() const { return m_inline; }
    /// Appended at the right end.
    void addTrailing(QWidget* widget);
    /// Asks for the state as a toggle click would (nothing unless collapsible).
    void requestCollapse(bool collapsed);

Q_SIGNALS:
    void collapseRequested(bool collapsed);
    /// ⌥-click on the toggle or ⌥-double-click on the header.
    void toggleAllRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QColor m_stripe;
    bool m_collapsed;
    bool m_collapsible;
    bool m_targeted = false;
    bool m_border = false;
    QColor m_tint;
    double m_opacity = 0;
    QWidget* m_inline = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_connected = nullptr;
    QLabel* m_battery = nullptr;
    QToolButton* m_toggle = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_scope = nullptr;
    QLabel* m_allScope = nullptr;
    QWidget* m_compact = nullptr;
};
