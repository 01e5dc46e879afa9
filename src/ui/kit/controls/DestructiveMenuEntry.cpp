#include "ui/kit/controls/DestructiveMenuEntry.h"

#include "ui/kit/scale/KitColors.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <QWidgetAction>

namespace {

/// The entry's face: the style's menu item, its text in red.
class DestructiveEntryFace : public QWidget
{
public:
    DestructiveEntryFace(QMenu* menu, QAction* action)
        : QWidget(menu)
        , m_menu(menu)
        , m_action(action)
    {
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
    }

    QSize sizeHint() const override
    {
        QStyleOptionMenuItem option;
        fill(option);
        const QSize text = fontMetrics().size(Qt::TextSingleLine, m_action->text());
        return style()->sizeFromContents(QStyle::CT_MenuItem, &option, text, m_menu);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStyleOptionMenuItem option;
        fill(option);
        QPainter p(this);
        style()->drawControl(QStyle::CE_MenuItem, &option, &p, m_menu);
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()) ||
            !m_action->isEnabled())
            return;
        m_menu->close();
        m_action->trigger();
    }

private:
    void fill(QStyleOptionMenuItem& option) const
    {
        option.initFrom(this);
        option.text = m_action->text();
        option.menuItemType = QStyleOptionMenuItem::Normal;
        option.checkType = QStyleOptionMenuItem::NotCheckable;
        option.menuRect = m_menu->rect();
        option.maxIconWidth = 0;
        option.rect = rect();
        const bool active = underMouse() || m_menu->activeAction() == m_action;
        if (active)
            option.state |= QStyle::State_Selected;
        // Read on the menu's own background, which a switch of appearance changes.
        const QColor red = KitColors::ink(KitColors::red(), m_menu->palette());
        option.palette.setColor(QPalette::Text, red);
        option.palette.setColor(QPalette::ButtonText, red);
        option.palette.setColor(QPalette::WindowText, red);
        option.palette.setColor(QPalette::HighlightedText, Qt::white);
        if (active)
            option.palette.setColor(QPalette::Highlight, KitColors::red());
    }

    QMenu* m_menu;
    QAction* m_action;
};

} // namespace

QAction* DestructiveMenuEntry::add(QMenu& menu, const QString& text)
{
    auto* action = new QWidgetAction(&menu);
    action->setText(text);
    action->setObjectName(QStringLiteral("destructiveEntry"));
    action->setDefaultWidget(new DestructiveEntryFace(&menu, action));
    menu.addAction(action);
    return action;
}
