#include "ui/kit/scale/KitPoints.h"

#include "foundation/settings/AppSettings.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QWidget>

double KitPoints::scale(const QWidget* widget)
{
    return UIScale::factorFor(widget);
}

int KitPoints::px(const QWidget* widget, double points)
{
    return UIScale::px(widget, points);
}

QColor KitPoints::secondary(const QWidget* widget)
{
    return (widget ? widget->palette() : QApplication::palette()).color(QPalette::PlaceholderText);
}

QColor KitPoints::accent(const QWidget* widget)
{
    return (widget ? widget->palette() : QApplication::palette()).color(QPalette::Highlight);
}

void KitPoints::setTip(QWidget* widget, const QString& text)
{
    widget->setToolTip(AppSettings::tooltipsOn() ? text : QString());
}

void KitPoints::beep()
{
    QApplication::beep();
}
