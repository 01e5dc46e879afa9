#pragma once

#include "ui/kit/scale/UIScale.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLayout>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <utility>

/// Whether the object lies inside a combo box: its popup is Qt's, made on
/// demand (a style or font change can make it), so one tree may hold it and
/// the other not.
inline bool insideComboBox(const QObject* o, const QWidget& root)
{
    for (const QObject* p = o->parent(); p && p != &root; p = p->parent()) {
        if (qobject_cast<const QComboBox*>(p))
            return true;
    }
    return false;
}

/// Every size a widget tree sets in code, in tree order: its layouts'
/// margins and spacings and its widgets' fixed widths and heights. Two trees
/// built alike compare equal when they were sized for the same scale (a tree
/// whose scale changed live against one made at that scale).
inline QStringList fixedSizes(const QWidget& root)
{
    QStringList out;
    for (const QObject* o : root.findChildren<QObject*>()) {
        if (insideComboBox(o, root))
            continue;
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

/// fixedSizes() with the text sizes a tree sets in code (its widgets' own
/// fonts) and its buttons' icon sizes, in tree order: of the widgets shown
/// only, as a hidden one takes its scale when it is shown.
inline QStringList fixedSizesAndTexts(const QWidget& root)
{
    QStringList out = fixedSizes(root);
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (insideComboBox(w, root) || !w->isVisibleTo(&root))
            continue;
        const QString name = QString::fromLatin1(w->metaObject()->className());
        if (const auto* button = qobject_cast<const QAbstractButton*>(w); button && !button->icon().isNull())
            out.append(QStringLiteral("%1 icon %2x%3")
                           .arg(name)
                           .arg(button->iconSize().width())
                           .arg(button->iconSize().height()));
        if (w->testAttribute(Qt::WA_SetFont))
            out.append(QStringLiteral("%1 font %2").arg(name).arg(w->font().pointSizeF(), 0, 'f', 1));
    }
    return out;
}

/// The fixed sizes of a page at 150 % beside those of one made in a window
/// already at 150 %. The page under test is shown in a scaled window at
/// `startFactor` (100 %: then switched to 150 % live). `make(window, tested)`
/// returns the page the window shows (made in the window, or on its own).
/// `settleMs`: how long the page under test runs before the switch, so what
/// it rebuilds once shown (loads, timers) is built at the start factor.
/// `measure`: what is compared (fixedSizes, or fixedSizesAndTexts).
inline std::pair<QStringList, QStringList>
fixedSizesBesideMadeAt150(double startFactor, const std::function<QWidget*(QWidget&, bool)>& make, QSize size,
                          int settleMs = 0,
                          const std::function<QStringList(const QWidget&)>& measure = fixedSizes)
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
    if (settleMs > 0)
        QTest::qWait(settleMs);
    scale.setFactor(1.5);
    QWidget madeWindow;
    const QWidget* made = show(madeWindow, false);
    return {measure(*tested), measure(*made)};
}
