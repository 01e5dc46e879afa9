/*
 * Writes down where a widget lies in its tree and finds the widget at such a place again. The
 * function of climbs from the widget to top, and find goes down from top, comparing each child's
 * pathStep with the next step. Both rest on the same pathStep, so a change to its format or
 * counting makes paths kept from before useless.
 */
#include "ui/kit/chrome/WidgetPath.h"

#include <QStringList>
#include <QWidget>

namespace {

QString pathStep(const QWidget* widget)
{
    // Counts the earlier siblings of the same class and name: after a QFrame and an unnamed
    // QLabel, the next unnamed QLabel is "QLabel#@1".
    int index = 0;
    if (const QWidget* parent = widget->parentWidget()) {
        for (const QObject* child : parent->children()) {
            if (child == widget)
                break;
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (sibling && !WidgetPath::hiddenOnPurpose(sibling) &&
                sibling->metaObject() == widget->metaObject() &&
                sibling->objectName() == widget->objectName())
                ++index;
        }
    }
    return QString::fromLatin1(widget->metaObject()->className()) + u'#' + widget->objectName() + u'@' +
           QString::number(index);
}

/// Between the steps of a path: no object name holds it.
constexpr QChar kPathSeparator(0x1f);

} // namespace

namespace WidgetPath {

bool hiddenOnPurpose(const QWidget* widget)
{
    // Both flags are needed, since a widget that was never shown is hidden too, but not
    // explicitly.
    return widget->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
           widget->testAttribute(Qt::WA_WState_Hidden);
}

QString of(const QWidget* widget, const QWidget* top)
{
    QStringList steps;
    for (const QWidget* at = widget; at && at != top; at = at->parentWidget())
        steps.prepend(pathStep(at));
    return steps.join(kPathSeparator);
}

QWidget* find(QWidget* top, const QString& path)
{
    QWidget* at = top;
    // An empty path gives no steps, so top itself is returned.
    for (const QString& step : path.split(kPathSeparator, Qt::SkipEmptyParts)) {
        QWidget* next = nullptr;
        for (QObject* child : at->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && !widget->isWindow() && !hiddenOnPurpose(widget) && pathStep(widget) == step) {
                next = widget;
                break;
            }
        }
        if (!next)
            return nullptr;
        at = next;
    }
    return at;
}

} // namespace WidgetPath
