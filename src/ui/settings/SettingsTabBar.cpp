#include "ui/settings/SettingsTabBar.h"

#include "ui/kit/scale/UIScale.h"

#include <QFontMetrics>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <algorithm>

namespace {

constexpr double kPadX = 10;
constexpr double kPadY = 6;
constexpr double kGap = 3;
/// A title wider than this (in points) is drawn on two lines.
constexpr double kOneLine = 84;

/// A title as the tab bar keeps it ("&&" for an ampersand), as it is shown.
QString shownTitle(QString text)
{
    return text.replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace

SettingsTabBar::SettingsTabBar(QWidget* parent)
    : QTabBar(parent)
{
    setObjectName(QStringLiteral("settingsTabBar"));
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setDrawBase(false);
    // Every tab in sight: the window keeps the width of all of them (its minimum).
    setUsesScrollButtons(false);
}

int SettingsTabBar::iconSide() const
{
    return UIScale::px(this, 18);
}

QStringList SettingsTabBar::titleLines(int index) const
{
    const QString title = shownTitle(tabText(index));
    const QFontMetrics metrics(font());
    int widest = metrics.horizontalAdvance(title);
    if (widest <= UIScale::px(this, kOneLine))
        return {title};
    // The break between two words that leaves the longer line shortest.
    QStringList best{title};
    for (qsizetype at = title.indexOf(QLatin1Char(' ')); at > 0;
         at = title.indexOf(QLatin1Char(' '), at + 1)) {
        const QString first = title.left(at);
        const QString second = title.mid(at + 1);
        const int width = std::max(metrics.horizontalAdvance(first), metrics.horizontalAdvance(second));
        if (width < widest) {
            widest = width;
            best = {first, second};
        }
    }
    return best;
}

QSize SettingsTabBar::tabSizeHint(int index) const
{
    const QFontMetrics metrics(font());
    int text = 0;
    for (const QString& line : titleLines(index))
        text = std::max(text, metrics.horizontalAdvance(line));
    // Every tab as high as the one with most lines, so the symbols line up.
    qsizetype lines = 1;
    for (int i = 0; i < count(); ++i)
        lines = std::max(lines, titleLines(i).size());
    const int padY = UIScale::px(this, kPadY);
    return {std::max(text, iconSide()) + 2 * UIScale::px(this, kPadX),
            padY + iconSide() + UIScale::px(this, kGap) + int(lines) * metrics.height() + padY};
}

QSize SettingsTabBar::minimumTabSizeHint(int index) const
{
    return tabSizeHint(index);
}

void SettingsTabBar::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    const int side = iconSide();
    const int padY = UIScale::px(this, kPadY);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        const QRect tab = option.rect;
        const QRect symbol(tab.center().x() - side / 2, tab.top() + padY, side, side);
        const bool enabled = isTabEnabled(i);
        tabIcon(i).paint(&painter, symbol, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        const QRect text(tab.left(), symbol.bottom() + 1 + UIScale::px(this, kGap), tab.width(),
                         tab.bottom() - symbol.bottom());
        painter.setPen(
            palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop, titleLines(i).join(QLatin1Char('\n')));
    }
}

SettingsTabWidget::SettingsTabWidget(QWidget* parent)
    : QTabWidget(parent)
{
    setTabBar(new SettingsTabBar(this));
}
