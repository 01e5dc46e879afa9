#pragma once

#include "foundation/kit/HorizontalPin.h"
#include "foundation/kit/HoverTracker.h"

#include <QPointer>
#include <QWidget>
#include <optional>

class QAbstractScrollArea;

/// The pin a wide table hands down to its cells, like an inherited setting:
/// install() puts it on the table widget, find() looks for it on a widget
/// and its ancestors (nothing when none was installed).
namespace StickyPin {
void install(QWidget* table, HorizontalPin* pin);
[[nodiscard]] HorizontalPin* find(const QWidget* widget);
} // namespace StickyPin

/// Measures the scroll offsets of a scroll area into a pin: the content's
/// top-left sits at inset points at rest, so both offsets are 0 then. The
/// first reading is taken as it is, later ones in steps over a quarter point.
/// Belongs to the scroll area.
class HorizontalPinReader : public QObject
{
    Q_OBJECT
public:
    HorizontalPinReader(QAbstractScrollArea* area, HorizontalPin* pin, double inset = 0);
    /// Reads the offsets now (also done on every scroll).
    void read();

private:
    QPointer<QAbstractScrollArea> m_area;
    QPointer<HorizontalPin> m_pin;
    double m_inset = 0;
    bool m_first = true;
};

/// A box in a table row that the layout places and the pin then shifts by
/// the scroll offsets; the base of the three wrappers below. It takes the
/// content as its only child.
class PinnedBox : public QWidget
{
    Q_OBJECT
public:
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] HorizontalPin* pin() const { return m_pin; }
    /// Where the row's layout put the box, before the shift.
    [[nodiscard]] QPoint layoutPosition() const { return m_layoutPos; }

protected:
    PinnedBox(QWidget* content, HorizontalPin* pin, QWidget* parent);
    void setPin(HorizontalPin* pin);
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    virtual void apply() = 0;
    void place(QPoint offset, std::optional<int> width);

    QPointer<HorizontalPin> m_pin;

private:
    QWidget* m_content = nullptr;
    QPoint m_layoutPos;
    QPoint m_expectedPos;
    std::optional<int> m_expectedWidth;
    bool m_placing = false;
    bool m_again = false; ///< the layout or the pin changed the box while it was being placed
};

/// The leading cell of a row: at rest it is drawn like the rest of the row;
/// once the table is scrolled sideways (x above half a point) it stays at
/// the left edge, above the other cells of its row, on the control
/// background so the cells sliding under it are hidden. Without a pin
/// (StickyPin) it leaves the cell as it is.
class StickyLeading final : public PinnedBox
{
    Q_OBJECT
public:
    /// pin: nothing to take the table's pin through StickyPin once shown.
    explicit StickyLeading(QWidget* cell, HorizontalPin* pin = nullptr, QWidget* parent = nullptr);
    /// Covers the cells under it with its background.
    [[nodiscard]] bool isOpaque() const { return m_covering; }

protected:
    void apply() override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_covering = false;
};

/// A full-width row (a section header, a note) kept exactly over the
/// visible width of the table.
class PinnedToViewport final : public PinnedBox
{
    Q_OBJECT
public:
    PinnedToViewport(QWidget* content, HorizontalPin* pin, QWidget* parent = nullptr);

protected:
    void apply() override;
};

/// A view that moves along with the scroll offset on one or both axes; only
/// the enabled axes' changes move it.
class PinnedOffset final : public PinnedBox
{
    Q_OBJECT
public:
    PinnedOffset(QWidget* content, HorizontalPin* pin, bool horizontal, bool vertical,
                 QWidget* parent = nullptr);

protected:
    void apply() override;

private:
    bool m_horizontal;
    bool m_vertical;
};

/// Wires a row widget to a hover tracker: entering marks it, leaving clears
/// the mark only while it is still this row's. The returned flag says when
/// to highlight.
namespace HoverRow {
HoverFlag* attach(QWidget* row, HoverTracker* tracker, qint64 id);
}
