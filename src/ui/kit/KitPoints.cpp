#include "ui/kit/KitPoints.h"

#include "foundation/AppSettings.h"

#include <QApplication>
#include <QWidget>
#include <cmath>

double KitPoints::scale(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant v = w->property("uiScale");
        if (v.isValid()) {
            const double f = v.toDouble();
            // Outside a sane band the property is a mistake, not a scale.
            if (std::isfinite(f) && f >= 0.5 && f <= 3)
                return f;
        }
    }
    return 1.0;
}

int KitPoints::px(const QWidget* widget, double points)
{
    return int(std::lround(points * scale(widget)));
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
