#pragma once

#include <QLayout>
#include <QStringList>
#include <QWidget>

/// Every size a widget tree sets in code, in tree order: its layouts'
/// margins and spacings and its widgets' fixed widths and heights. Two trees
/// built alike compare equal when they were sized for the same scale (a tree
/// whose scale changed live against one made at that scale).
inline QStringList fixedSizes(const QWidget& root)
{
    QStringList out;
    for (const QObject* o : root.findChildren<QObject*>()) {
        if (const auto* layout = qobject_cast<const QLayout*>(o)) {
            const QMargins m = layout->contentsMargins();
            out.append(QStringLiteral("%1 %2,%3,%4,%5 %6")
                           .arg(QString::fromLatin1(layout->metaObject()->className()))
                           .arg(m.left())
                           .arg(m.top())
                           .arg(m.right())
                           .arg(m.bottom())
                           .arg(layout->spacing()));
        } else if (const auto* w = qobject_cast<const QWidget*>(o)) {
            const bool fixedW = w->minimumWidth() == w->maximumWidth();
            const bool fixedH = w->minimumHeight() == w->maximumHeight();
            if (fixedW || fixedH)
                out.append(QStringLiteral("%1 %2x%3")
                               .arg(QString::fromLatin1(w->metaObject()->className()))
                               .arg(fixedW ? w->minimumWidth() : -1)
                               .arg(fixedH ? w->minimumHeight() : -1));
        }
    }
    return out;
}
