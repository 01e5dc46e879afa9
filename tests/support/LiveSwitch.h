#pragma once

#include "platform/UserDefaults.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/LanguageRelay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>

/// A page switched live to another scale and language against the same page
/// built fresh in that state. Header only: the support library has no widgets.
namespace LiveSwitch {

/// What a tree looks like in numbers, one line per shown widget (named by
/// the classes and object names of its path from the root): its size and its
/// font's size and face; the widgets whose text does not fit; and its words (a
/// label's, a button's, a tab bar's, a field's hint, the tip); and where
/// each lies in its parent, lies on a sibling or reaches past its parent;
/// and how large a button's icon is drawn in the room it has for it.
struct Look
{
    QStringList sizes;
    QStringList cut;
    QStringList texts;
    QStringList places;
    QStringList icons;
};

inline QString pathOf(const QWidget* w, const QWidget& root)
{
    QStringList parts;
    for (const QWidget* p = w; p && p != &root; p = p->parentWidget())
        parts.prepend(QString::fromLatin1(p->metaObject()->className()) +
                      (p->objectName().isEmpty() ? QString() : u'#' + p->objectName()));
    return parts.join(u'/');
}

/// Whether the widget shows less of its text than it needs: a one-line label
/// or a button narrower than its text, a wrapped label shorter than its lines.
inline bool textCut(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText)
            return false;
        const QRect room = label->contentsRect();
        if (label->wordWrap())
            return label->heightForWidth(label->width()) > label->height();
        return label->fontMetrics().horizontalAdvance(label->text()) > room.width();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return !button->text().isEmpty() && button->sizeHint().width() > button->width();
    return false;
}

/// Whether the object lies inside a combo box: its popup is Qt's, made on demand.
inline bool insideCombo(const QObject* o, const QWidget& root)
{
    for (const QObject* p = o->parent(); p && p != &root; p = p->parent())
        if (qobject_cast<const QComboBox*>(p))
            return true;
    return false;
}

inline Look lookOf(const QWidget& root)
{
    Look look;
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&root) || insideCombo(w, root))
            continue;
        const QString path = pathOf(w, root);
        look.sizes.append(QStringLiteral("%1 %2x%3 font %4 %5")
                              .arg(path)
                              .arg(w->width())
                              .arg(w->height())
                              .arg(w->font().pointSizeF(), 0, 'f', 2)
                              .arg(QFontInfo(w->font()).family()));
        if (textCut(w))
            look.cut.append(path);
        QStringList words;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            words << label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            words << button->text();
        else if (const auto* field = qobject_cast<const QLineEdit*>(w))
            words << field->placeholderText();
        else if (const auto* tabs = qobject_cast<const QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i)
                words << tabs->tabText(i);
        if (!w->toolTip().isEmpty())
            words << QStringLiteral("tip ") + w->toolTip();
        if (!words.isEmpty())
            look.texts.append(path + QStringLiteral(" «") + words.join(QStringLiteral("» «")) + u'»');
        if (const auto* button = qobject_cast<const QAbstractButton*>(w);
            button && !button->icon().isNull()) {
            // An icon is never drawn larger than its picture: one made for the old scale stays small.
            const QSizeF drawn =
                button->icon().pixmap(button->iconSize(), w->devicePixelRatioF()).deviceIndependentSize();
            look.icons.append(QStringLiteral("%1 icon %2x%3 drawn %4x%5")
                                  .arg(path)
                                  .arg(button->iconSize().width())
                                  .arg(button->iconSize().height())
                                  .arg(drawn.width())
                                  .arg(drawn.height()));
        }
        if (const QWidget* parent = w->parentWidget(); parent && !w->isWindow() && !w->size().isEmpty()) {
            const QRect at = w->geometry();
            look.places.append(QStringLiteral("%1 at %2,%3").arg(path).arg(at.x()).arg(at.y()));
            if (at.left() < 0 || at.right() > parent->rect().right())
                look.places.append(QStringLiteral("wider than its parent: ") + path);
            if (at.top() < 0 || at.bottom() > parent->rect().bottom())
                look.places.append(QStringLiteral("taller than its parent: ") + path);
        }
        QList<const QWidget*> shown;
        for (const QObject* o : w->children())
            if (const auto* child = qobject_cast<const QWidget*>(o);
                child && !child->isWindow() && child->isVisibleTo(&root) && !child->size().isEmpty())
                shown.append(child);
        for (qsizetype i = 0; i < shown.size(); ++i)
            for (qsizetype j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry())) {
                    QStringList pair{pathOf(shown[i], root), pathOf(shown[j], root)};
                    pair.sort();
                    look.places.append(QStringLiteral("overlap: ") + pair.join(QStringLiteral(" | ")));
                }
    }
    look.sizes.sort();
    look.cut.sort();
    look.texts.sort();
    look.places.sort();
    look.icons.sort();
    return look;
}

/// Runs the layout passes still posted. A wait on a loaded machine can end
/// between two of them (each pass posts the one above it), and a pass that
/// moves nothing in sight leaves two readings equal over a page whose boxes
/// above have not yet followed: a strip grown late then reaches past its row.
inline void runPostedLayouts()
{
    // Each round runs what the one before posted: one level up the tree.
    for (int level = 0; level < 32; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

/// The page's look once it holds still: a loaded machine can take longer
/// than `settleMs` for the layouts a change posts, so the look is read, with
/// every posted layout run, again until two readings agree (within a bound,
/// after which the last is taken).
inline Look settledLook(const QWidget& page, int boundMs = 2000)
{
    runPostedLayouts();
    Look last = lookOf(page);
    for (int waited = 0; waited < boundMs; waited += 25) {
        QTest::qWait(25);
        runPostedLayouts();
        Look now = lookOf(page);
        if (now.sizes == last.sizes && now.cut == last.cut && now.texts == last.texts &&
            now.places == last.places && now.icons == last.icons)
            return now;
        last = std::move(now);
    }
    return last;
}

/// The lines of `a` not in `b` (as many times as they are missing), for a failure message.
inline QStringList missingFrom(const QStringList& a, const QStringList& b)
{
    QStringList rest = b;
    QStringList out;
    for (const QString& line : a) {
        if (const qsizetype i = rest.indexOf(line); i >= 0)
            rest.removeAt(i);
        else
            out.append(line);
    }
    return out;
}

/// The state a live switch starts from: 100 %, English, and the language
/// told to every window as the application tells it.
inline void start()
{
    LanguageRelay::install();
    UIScaleController::shared().setFactor(1.0);
    UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
}

/// The switch itself: 150 %, then Estonian (unless `language` is false), and
/// `settleMs` for what follows.
inline void switchNow(int settleMs = 50, bool language = true)
{
    UIScaleController::shared().setFactor(1.5);
    if (language)
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
    QTest::qWait(settleMs);
}

/// How a page meets the language change: it follows by itself, or the shell
/// makes it anew (the pages under the main window's stack, which the root
/// view rebuilds on a language change); then the language changes first and
/// the scale change after it is the live one.
enum class Language { followed, rebuilt };

/// The page made in `window`, a scaled root of `size`, shown and settled.
inline QWidget* showScaled(QWidget& window, const std::function<QWidget*(QWidget&)>& make, QSize size,
                           int settleMs)
{
    UIScaleController::shared().addRoot(&window);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    QWidget* page = make(window);
    column->addWidget(page);
    window.resize(size);
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    QTest::qWait(settleMs);
    return page;
}

/// The page built at 100 % in English in a scaled window of `size`, then
/// switched live to 150 % and Estonian, against the page built fresh in a
/// window at 150 % in Estonian. `make(window)` builds the page in the window;
/// `settleMs`: how long each page runs once shown (loads, timers, animations);
/// `language`: false switches the scale alone (a page that remakes parts in a
/// new language shows there what its scale change alone leaves).
/// Leaves the scale and the language switched.
inline std::pair<Look, Look> besideFresh(const std::function<QWidget*(QWidget&)>& make, QSize size,
                                         int settleMs = 50, bool language = true,
                                         Language how = Language::followed)
{
    const auto show = [&make, size, settleMs](QWidget& window) {
        return showScaled(window, make, size, settleMs);
    };
    start();
    QWidget liveWindow;
    QWidget* live = show(liveWindow);
    if (language && how == Language::rebuilt) {
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        delete live;
        live = make(liveWindow);
        liveWindow.layout()->addWidget(live);
        live->show();
        QTest::qWait(settleMs);
    }
    switchNow(settleMs, language);
    Look liveLook = settledLook(*live);
    QWidget freshWindow;
    const QWidget* fresh = show(freshWindow);
    return {std::move(liveLook), settledLook(*fresh)};
}

/// Each shown widget's layouts (its own and those nested in it): margins and
/// spacings, keyed by the widget's path and its place among widgets of that
/// path, in the tree's order.
inline QList<std::pair<QString, QList<int>>> layoutsOf(const QWidget& root)
{
    QList<std::pair<QString, QList<int>>> out;
    const std::function<void(const QLayout*, const QString&)> walk = [&out, &walk](const QLayout* layout,
                                                                                   const QString& at) {
        const QMargins m = layout->contentsMargins();
        QList<int> values{m.left(), m.top(), m.right(), m.bottom()};
        if (const auto* grid = qobject_cast<const QGridLayout*>(layout))
            values << grid->horizontalSpacing() << grid->verticalSpacing();
        else if (const auto* form = qobject_cast<const QFormLayout*>(layout))
            values << form->horizontalSpacing() << form->verticalSpacing();
        else
            values << layout->spacing();
        out.append({at, values});
        for (int i = 0; i < layout->count(); ++i)
            if (const QLayout* inner = layout->itemAt(i)->layout())
                walk(inner, at + QStringLiteral("/%1").arg(i));
    };
    QHash<QString, int> seen;
    QList<const QWidget*> widgets{&root};
    for (const QWidget* w : root.findChildren<QWidget*>())
        if (w->isVisibleTo(&root) && !insideCombo(w, root))
            widgets.append(w);
    for (const QWidget* w : std::as_const(widgets)) {
        if (!w->layout())
            continue;
        const QString path = pathOf(w, root);
        walk(w->layout(), QStringLiteral("%1 #%2").arg(path).arg(seen[path]++));
    }
    return out;
}

/// The page built fresh at 100 % and fresh at 150 %: the layouts whose
/// margins or spacings at 150 % are not 1.5 × those at 100 % (rounded), as
/// a size set once in pixels, not points, leaves them; a sheet fitted to the
/// screen, drawn at less than 150 %, is held to the factor it is drawn at. The style's own
/// margins and spacings, which the application's style scales and the test's
/// does not, are let pass (so is a size set to just those pixels).
/// Leaves the scale at 100 %.
inline QStringList unscaledLayouts(const std::function<QWidget*(QWidget&)>& make, QSize size,
                                   int settleMs = 50)
{
    auto& scale = UIScaleController::shared();
    start();
    double drawnAt = 1.0;
    const auto layoutsAt = [&](double factor) {
        scale.setFactor(factor);
        QWidget window;
        QWidget* page = showScaled(window, make, size, settleMs);
        (void)settledLook(*page);
        drawnAt = UIScale::factorFor(page);
        return layoutsOf(*page);
    };
    const auto base = layoutsAt(1.0);
    const double baseFactor = drawnAt;
    const auto scaled = layoutsAt(1.5);
    const double ratio = drawnAt / baseFactor;
    scale.setFactor(1.0);
    if (base.size() != scaled.size())
        return {QStringLiteral("%1 layouts at 100 %, %2 at 150 %").arg(base.size()).arg(scaled.size())};
    QStringList out;
    const auto join = [](const QList<int>& values) {
        QStringList parts;
        for (const int v : values)
            parts << QString::number(v);
        return parts.join(u',');
    };
    const QStyle* style = QApplication::style();
    const QList<int> styleMargins{
        style->pixelMetric(QStyle::PM_LayoutLeftMargin), style->pixelMetric(QStyle::PM_LayoutTopMargin),
        style->pixelMetric(QStyle::PM_LayoutRightMargin), style->pixelMetric(QStyle::PM_LayoutBottomMargin)};
    const QList<int> styleSpacings{style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing),
                                   style->pixelMetric(QStyle::PM_LayoutVerticalSpacing)};
    const auto isStyles = [&](qsizetype j, int value) {
        return j < styleMargins.size() ? value == styleMargins[j] : styleSpacings.contains(value);
    };
    for (qsizetype i = 0; i < base.size(); ++i) {
        const auto& [at, low] = base[i];
        const auto& [atScaled, high] = scaled[i];
        bool same = at == atScaled && low.size() == high.size();
        for (qsizetype j = 0; same && j < low.size(); ++j)
            same = low[j] == high[j] ? low[j] <= 0 || isStyles(j, low[j])
                                     : std::abs(high[j] - ratio * low[j]) <= 0.5 + 1e-9;
        if (!same)
            out << QStringLiteral("%1 (%2) -> %3 (%4)").arg(at, join(low), atScaled, join(high));
    }
    return out;
}

} // namespace LiveSwitch

/// Compares a live-switched look with the fresh one: equal sizes, and no text
/// cut live that is not cut fresh; the failure names the lines that differ.
#define LIVE_SWITCH_COMPARE(pair)                                                                            \
    do {                                                                                                     \
        const auto& [liveLook, freshLook] = (pair);                                                          \
        QVERIFY2(liveLook.sizes == freshLook.sizes,                                                          \
                 qPrintable(QStringLiteral("live only:\n  %1\nfresh only:\n  %2")                            \
                                .arg(LiveSwitch::missingFrom(liveLook.sizes, freshLook.sizes)                \
                                         .join(QStringLiteral("\n  ")),                                      \
                                     LiveSwitch::missingFrom(freshLook.sizes, liveLook.sizes)                \
                                         .join(QStringLiteral("\n  ")))));                                   \
        const QStringList cutLive = LiveSwitch::missingFrom(liveLook.cut, freshLook.cut);                    \
        QVERIFY2(cutLive.isEmpty(),                                                                          \
                 qPrintable(QStringLiteral("cut live only: ") + cutLive.join(QStringLiteral(", "))));        \
    } while (false)

/// LIVE_SWITCH_COMPARE, and the live page's words are the fresh one's (the
/// new language everywhere, tips included).
#define LIVE_SWITCH_COMPARE_WORDS(pair)                                                                      \
    do {                                                                                                     \
        const auto liveSwitchPair = (pair);                                                                  \
        LIVE_SWITCH_COMPARE(liveSwitchPair);                                                                 \
        const auto& [liveWords, freshWords] = liveSwitchPair;                                                \
        QVERIFY2(liveWords.texts == freshWords.texts,                                                        \
                 qPrintable(QStringLiteral("live only:\n  %1\nfresh only:\n  %2")                            \
                                .arg(LiveSwitch::missingFrom(liveWords.texts, freshWords.texts)              \
                                         .join(QStringLiteral("\n  ")),                                      \
                                     LiveSwitch::missingFrom(freshWords.texts, liveWords.texts)              \
                                         .join(QStringLiteral("\n  ")))));                                   \
    } while (false)

/// LIVE_SWITCH_COMPARE, and every widget lies where it lies fresh: no
/// widget lies on another or reaches past its parent live only.
#define LIVE_SWITCH_COMPARE_PLACES(pair)                                                                     \
    do {                                                                                                     \
        const auto liveSwitchPair = (pair);                                                                  \
        LIVE_SWITCH_COMPARE(liveSwitchPair);                                                                 \
        const auto& [livePlaces, freshPlaces] = liveSwitchPair;                                              \
        const QStringList misplaced = LiveSwitch::missingFrom(livePlaces.places, freshPlaces.places);        \
        QVERIFY2(misplaced.isEmpty(),                                                                        \
                 qPrintable(QStringLiteral("live only:\n  ") + misplaced.join(QStringLiteral("\n  "))));     \
    } while (false)

/// LIVE_SWITCH_COMPARE, and every button's icon is drawn as large as fresh.
#define LIVE_SWITCH_COMPARE_ICONS(pair)                                                                      \
    do {                                                                                                     \
        const auto liveSwitchPair = (pair);                                                                  \
        LIVE_SWITCH_COMPARE(liveSwitchPair);                                                                 \
        const auto& [liveIcons, freshIcons] = liveSwitchPair;                                                \
        QVERIFY2(liveIcons.icons == freshIcons.icons,                                                        \
                 qPrintable(QStringLiteral("live only:\n  %1\nfresh only:\n  %2")                            \
                                .arg(LiveSwitch::missingFrom(liveIcons.icons, freshIcons.icons)              \
                                         .join(QStringLiteral("\n  ")),                                      \
                                     LiveSwitch::missingFrom(freshIcons.icons, liveIcons.icons)              \
                                         .join(QStringLiteral("\n  ")))));                                   \
    } while (false)
