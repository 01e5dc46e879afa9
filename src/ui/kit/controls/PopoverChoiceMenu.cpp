/*
 * Each opening builds a fresh popup from the present title and items, and closing deletes it. A
 * click on a row goes to choose(), which closes the popup at once and emits selected() a moment
 * later. The highlighted row is held in the menu, not in the rows: they report the pointer through
 * setHovered() and paint themselves from hovered(), so there is at most one highlighted id.
 */
#include "ui/kit/controls/PopoverChoiceMenu.h"

#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The time between closing the list and reporting the choice.
constexpr int kReportDelayMs = 150;
} // namespace

/// One row of the open list: check mark, title, hover highlight.
class PopoverChoiceRow : public QAbstractButton
{
public:
    // The row keeps its own copy of the item, so a change to the menu's items shows only at the
    // next opening.
    PopoverChoiceRow(PopoverChoiceMenu* menu, const PopoverChoiceItem& item, QWidget* parent)
        : QAbstractButton(parent)
        , m_menu(menu)
        , m_item(item)
    {
        setObjectName(QStringLiteral("choiceRow%1").arg(item.id));
        setText(item.title);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // The width is 34 scaled units plus the title: 8 before the mark, 12 for the mark, 6
        // between and 8 after. At scale 1 paintEvent() draws a 10 unit mark from 8 to 18 and
        // starts the title at 24, which leaves 10 free on the right.
        return {UIScale::px(this, 8 + 12 + 6 + 8) + metrics.horizontalAdvance(text()),
                metrics.height() + UIScale::px(this, 6)};
    }

protected:
    void enterEvent(QEnterEvent*) override
    {
        if (m_menu)
            m_menu->setHovered(m_item.id);
    }
    void leaveEvent(QEvent*) override
    {
        // Clears only its own highlight: if the next row has already reported the pointer, that
        // newer highlight must stay.
        if (m_menu && m_menu->hovered() == m_item.id)
            m_menu->setHovered(std::nullopt);
    }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = UIScale::factorFor(this);
        if (m_menu && m_menu->hovered() == m_item.id) {
            p.setPen(Qt::NoPen);
            p.setBrush(KitColors::withAlpha(KitLook::accent(this), 0.22));
            p.drawRoundedRect(QRectF(rect()), 4 * s, 4 * s);
        }
        const QColor text = palette().color(QPalette::WindowText);
        // The mark's place is reserved even when unchecked, so all titles start at the same x.
        const QRectF mark(8 * s, (height() - 10 * s) / 2, 10 * s, 10 * s);
        if (m_item.checked)
            SymbolGlyph::paint(p, QStringLiteral("checkmark"), mark, text);
        p.setPen(text);
        p.drawText(QRectF(mark.right() + 6 * s, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                   m_item.title);
    }

private:
    QPointer<PopoverChoiceMenu> m_menu;
    PopoverChoiceItem m_item;
};

PopoverChoiceMenu::PopoverChoiceMenu(QWidget* label, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
{
    auto* box = new QHBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (m_label) {
        // The label becomes a child of the menu and is destroyed with it.
        m_label->setParent(this);
        // The whole rectangle takes the click, also over the label.
        m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->addWidget(m_label);
    }
    setCursor(Qt::PointingHandCursor);
    PopoverOpener::mark(this, [this] { open(); });
}

PopoverChoiceMenu::~PopoverChoiceMenu()
{
    if (m_popover)
        m_popover->deleteLater();
}

void PopoverChoiceMenu::mouseReleaseEvent(QMouseEvent* event)
{
    // The button must be released over the menu; dragging out before letting go opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open();
    QWidget::mouseReleaseEvent(event);
}

void PopoverChoiceMenu::open()
{
    // An earlier list still open is closed first, so two never stand side by side.
    if (m_popover)
        m_popover->close();
    // A list that closed under the pointer may have left its highlight behind, and the new list
    // must not start with it.
    m_hovered.reset();
    auto* popover = new QFrame(this, Qt::Popup);
    popover->setAttribute(Qt::WA_DeleteOnClose);
    popover->setObjectName(QStringLiteral("choicePopover"));
    popover->setFrameShape(QFrame::StyledPanel);
    // The popup is a window of its own, so it is registered with the scale before the tracked
    // sizes below are set up.
    UIScaleController::shared().addRoot(popover, true);
    m_popover = popover;
    auto* column = new QVBoxLayout(popover);
    UIScale::trackLayout(popover, column, 1, QMarginsF(6, 6, 6, 6));
    if (m_title) {
        auto* heading = new QLabel(*m_title, popover);
        heading->setObjectName(QStringLiteral("choiceTitle"));
        heading->setTextFormat(Qt::PlainText);
        KitLook::followSecondary(heading);
        UIScale::track(heading, "font", [heading] {
            heading->setFont(UIScale::font(heading, 10, QFont::Bold));
            heading->setContentsMargins(UIScale::px(heading, 8), 0, UIScale::px(heading, 8),
                                        UIScale::px(heading, 2));
        });
        column->addWidget(heading);
    }
    for (const PopoverChoiceItem& item : std::as_const(m_items)) {
        auto* row = new PopoverChoiceRow(this, item, popover);
        // The id is copied for the connection, because the loop's reference must not be used after
        // open() returns.
        const int id = item.id;
        connect(row, &QAbstractButton::clicked, this, [this, id] { choose(id); });
        column->addWidget(row);
    }
    UIScale::track(popover, "width", [popover] { popover->setMinimumWidth(UIScale::px(popover, 150)); });
    PopoverPlacement::show(popover, this, false);
}

void PopoverChoiceMenu::choose(int id)
{
    // This runs during the clicked row's own signal. Delete on close is deferred by Qt, so the row
    // outlives the call.
    if (m_popover)
        m_popover->close();
    QPointer<PopoverChoiceMenu> self(this);
    // The menu is the timer's context object, so a menu destroyed during the delay reports
    // nothing.
    QTimer::singleShot(kReportDelayMs, this, [self, id] {
        if (self)
            Q_EMIT self->selected(id);
    });
}

void PopoverChoiceMenu::setHovered(std::optional<int> id)
{
    // Pointer events that change nothing cause no repaint.
    if (m_hovered == id)
        return;
    m_hovered = id;
    // Both the row losing the highlight and the one gaining it must repaint, so all widgets in the
    // popup are updated without looking for the two.
    if (m_popover)
        for (QWidget* row : m_popover->findChildren<QWidget*>())
            row->update();
}
