#pragma once

#include "ui/kit/scale/UIScale.h"

#include <QLayout>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <utility>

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

/// The fixed sizes of a page at 150 % beside those of one made in a window
/// already at 150 %. The page under test is shown in a scaled window at
/// `startFactor` (100 %: then switched to 150 % live). `make(window, tested)`
/// returns the page the window shows (made in the window, or on its own).
inline std::pair<QStringList, QStringList>
fixedSizesBesideMadeAt150(double startFactor, const std::function<QWidget*(QWidget&, bool)>& make, QSize size)
{
    auto& scale = UIScaleController::shared();
    scale.setFactor(startFactor);
    const auto show = [&make, size, &scale](QWidget& window, bool tested) {
        scale.addRoot(&window);
        auto* column = new QVBoxLayout(&window);
        QWidget* page = make(window, tested);
        column->addWidget(page);
        window.resize(size);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        return page;
    };
    QWidget testedWindow;
    const QWidget* tested = show(testedWindow, true);
    scale.setFactor(1.5);
    QWidget madeWindow;
    const QWidget* made = show(madeWindow, false);
    return {fixedSizes(*tested), fixedSizes(*made)};
}
