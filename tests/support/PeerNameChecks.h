#pragma once

#include "foundation/data/Graphemes.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/NameComboBox.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/chrome/ToastOverlay.h"
#include "ui/kit/chrome/WrappedLabel.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QStringList>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextDocument>
#include <QWidget>

/// Names a hostile or careless device may send, and what every page that
/// shows one must hold to: the name reads as its characters (never as
/// markup), cleaned as a peer's text; on one line it takes no more than
/// PeerName::kWidestPt and is cut with "…" where it does not fit, never cut
/// off; its tips hold at most KitLook::kTipCharacters. The page is grabbed
/// offscreen first, so every label has its size and its shortened text.
///
///     void peerNames_data() { PeerNameChecks::addRows(); }
///     void peerNames() {
///         QFETCH(QString, sent); QFETCH(QString, kept);
///         … the device sends `sent`, the page is shown …
///         const QStringList faults = PeerNameChecks::shownFaults(page, kept, {1400, 860});
///         QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
///     }
namespace PeerNameChecks {

/// The columns `sent` and `kept` (what the records keep once cleaned as a
/// peer's text) and one row per name. `angleFramed`: the family's wire
/// frames its messages with "<" and ">", so its names hold neither, and
/// markup comes as entities instead. `longest`: the most characters a name
/// of the family's wire can carry.
inline void addRows(bool angleFramed = false, int longest = 10000)
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("kept");
    const auto row = [](const char* tag, const QString& sent, const QString& kept) {
        QTest::newRow(tag) << sent << kept;
    };
    const QString letters(std::max(0, longest - 11), u'W');
    if (angleFramed) {
        row("markup as entities, long", QStringLiteral("&lt;b&gt;K09a") + letters,
            QStringLiteral("&lt;b&gt;K09a") + letters);
        row("a heading as entities", QStringLiteral("&lt;h1&gt;K09b&lt;/h1&gt;"),
            QStringLiteral("&lt;h1&gt;K09b&lt;/h1&gt;"));
        row("an ampersand", QStringLiteral("Vox & Co 2"), QStringLiteral("Vox & Co 2"));
    } else {
        row("markup, long", QStringLiteral("<b>K09a</b>") + letters, QStringLiteral("<b>K09a</b>") + letters);
        row("a heading", QStringLiteral("<h1>K09b</h1>"), QStringLiteral("<h1>K09b</h1>"));
        const QString image = QStringLiteral(R"(<img src="x" width="3000" height="2000">K09c)");
        row("an image", image, image);
        row("brackets and an ampersand", QStringLiteral("A < B & C > D"), QStringLiteral("A < B & C > D"));
    }
    row("marks that reorder digits", QStringLiteral("K07a \u200f1 2 3\u200f K07b"),
        QStringLiteral("K07a 1 2 3 K07b"));
    row("an override", QStringLiteral("Q6a\u202eQ6b\u202c"), QStringLiteral("Q6aQ6b"));
    row("unseen characters", QStringLiteral("Mic\u200b1\u2060\u00ad"), QStringLiteral("Mic1"));
    row("accented", QStringLiteral("Ülo Õun ŠŽ"), QStringLiteral("Ülo Õun ŠŽ"));
    row("beyond Latin", QStringLiteral("Вокал 話者 1"), QStringLiteral("Вокал 話者 1"));
    const QString emoji = QStringLiteral("\U0001F469\u200d\U0001F3A4 \U0001F3F4\U000E0067\U000E0062\U000E0073"
                                         "\U000E0063\U000E0074\U000E007F \U0001F1EA\U0001F1EA");
    row("joined emoji and flags", emoji, emoji);
}

/// What a text shows: rich text (or what Qt takes for it) as its document
/// reads, plain text as it is.
inline QString shown(const QString& text, Qt::TextFormat format = Qt::AutoText)
{
    if (format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text)))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

/// The start of the kept name that tells it in a text: its first graphemes.
inline QString probeOf(const QString& kept)
{
    return Graphemes::leading(kept, 8);
}

namespace detail {

/// What a button or menu entry shows of its text: "&&" an "&", a lone "&"
/// nothing (it marks the next character as the mnemonic).
inline QString withoutMnemonics(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size()) {
            ++i;
            if (text.at(i) != u'&') {
                out += text.at(i);
                continue;
            }
        } else if (text.at(i) == u'&') {
            continue;
        }
        out += text.at(i);
    }
    return out;
}

/// The text without its blanks: lines broken at blanks read as the text.
inline QString unbroken(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

/// Faults of lines that hold a whole text in a box `room` wide.
inline QStringList wrappedFaults(const QString& at, const QFontMetrics& metrics, const QStringList& lines,
                                 const QString& text, int room)
{
    QStringList out;
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) > room + 1)
            out << at +
                       QStringLiteral(": a line of %1 px in %2: ")
                           .arg(metrics.horizontalAdvance(line))
                           .arg(room) +
                       line.left(40);
    if (unbroken(lines.join(QString())) != unbroken(text))
        out << at + QStringLiteral(": its lines do not hold the whole text: ") + lines.join(u'|').left(80);
    return out;
}

inline QString where(const QWidget* widget)
{
    QString path;
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QString name =
            w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
        path = path.isEmpty() ? name : name + u'/' + path;
        if (path.size() > 160)
            break;
    }
    return path;
}

/// A shown text holding the name: it holds it whole, or a start of it
/// and then "…".
inline bool wholeOrCut(const QString& text, const QString& kept, const QString& probe)
{
    if (text.contains(kept))
        return true;
    const qsizetype at = text.indexOf(probe);
    const qsizetype ellipsis = text.indexOf(u'…', at);
    return ellipsis > at && kept.startsWith(text.mid(at, ellipsis - at));
}

} // namespace detail

/// Every fault of what `root` shows of the name (see the namespace); also
/// one when nothing under it shows the name at all (unless `mustShow` is
/// false: a page that may leave it out).
inline QStringList faults(QWidget* root, const QString& kept, bool mustShow = true)
{
    (void)root->grab();
    const QString probe = probeOf(kept);
    const int widest = UIScale::px(root, PeerName::kWidestPt);
    QStringList out;
    int showing = 0;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (const QWidget* widget : widgets) {
        if (widget != root && !widget->isVisibleTo(root))
            continue;
        const QString at = detail::where(widget);
        QString text;
        Qt::TextFormat format = Qt::PlainText;
        bool wraps = false;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            text = label->text();
            format = label->textFormat();
            wraps = label->wordWrap();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            text = detail::withoutMnemonics(button->text());
            // Each control on its own: another one showing the name right
            // does not make up for this one's "&" read as a mnemonic.
            if (button->text().contains(probe) && !text.contains(probe))
                out << at + QStringLiteral(": an \"&\" of the name is read as a mnemonic: ") + text.left(80);
        }
        if (const auto* grows = qobject_cast<const WrappedLabel*>(widget); grows && text.contains(probe)) {
            ++showing;
            out << detail::wrappedFaults(at, grows->fontMetrics(), grows->lines(), text,
                                         grows->contentsRect().width());
            if (grows->heightForWidth(grows->width()) > grows->height() + 1)
                out << at + QStringLiteral(": lower than its lines (%1 px of %2)")
                                .arg(grows->height())
                                .arg(grows->heightForWidth(grows->width()));
            continue;
        }
        // Lines a label broke at blanks read as the blanks they were.
        const QStringList lines = shown(text, format).split(u'\n');
        const QString seen = lines.join(u' ');
        if (seen.contains(probe)) {
            ++showing;
            int widestLine = 0;
            for (const QString& line : lines)
                widestLine = std::max(widestLine, widget->fontMetrics().horizontalAdvance(line));
            // A text wider than a name may be, shown in a label that wide (a
            // label its layout stretched around a short text is no fault).
            if (std::min(widget->width(), widestLine) > widest)
                out << at + QStringLiteral(": %1 px wide, more than %2: ").arg(widget->width()).arg(widest) +
                           seen.left(40);
            if (!wraps && qobject_cast<const QLabel*>(widget) &&
                widestLine > widget->contentsRect().width() + 1)
                out << at +
                           QStringLiteral(": cut off without \"…\" (%1 px of text in %2): ")
                               .arg(widestLine)
                               .arg(widget->contentsRect().width()) +
                           seen.left(40);
            // A wrapped label breaks lines at blanks only: a word wider than it is cut off.
            if (wraps) {
                int widestWord = 0;
                for (const QString& word : seen.split(QRegularExpression(QStringLiteral("\\s+"))))
                    widestWord = std::max(widestWord, widget->fontMetrics().horizontalAdvance(word));
                if (widestWord > widget->contentsRect().width() + 1)
                    out << at +
                               QStringLiteral(": a word cut off on a wrapped line (%1 px in %2): ")
                                   .arg(widestWord)
                                   .arg(widget->contentsRect().width()) +
                               seen.left(40);
            }
            if (!detail::wholeOrCut(seen, kept, probe))
                out << at + QStringLiteral(": shows neither the whole name nor its start and \"…\": ") +
                           seen.left(80);
        } else if (text.contains(probe)) {
            out << at + QStringLiteral(": the name is read as markup: ") + text.left(80);
        }
        // A table's cells are drawn, shortened with "…", by the view itself.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget); view && view->model()) {
            const QAbstractItemModel& model = *view->model();
            for (int row = 0; row < std::min(model.rowCount(), 200); ++row)
                for (int column = 0; column < model.columnCount(); ++column)
                    showing += model.index(row, column).data().toString().contains(probe) ? 1 : 0;
        }
        const QString tip = widget->toolTip();
        const QString seenTip = shown(tip);
        if (seenTip.contains(probe)) {
            if (Graphemes::count(seenTip, KitLook::kTipCharacters + 1) > KitLook::kTipCharacters)
                out << at + QStringLiteral(": a tip of more than %1 characters").arg(KitLook::kTipCharacters);
            if (!detail::wholeOrCut(seenTip, kept, probe))
                out << at + QStringLiteral(": a tip with neither the whole name nor its start and \"…\"");
        } else if (tip.contains(probe)) {
            out << at + QStringLiteral(": the tip reads the name as markup: ") + tip.left(80);
        }
    }
    if (mustShow && showing == 0)
        out << QStringLiteral("nothing shows the name's start \"%1\"").arg(probe);
    return out;
}

/// faults() of the page shown, at `size` when one is given, once it is
/// exposed and has laid itself out.
inline QStringList shownFaults(QWidget& page, const QString& kept, QSize size = {}, bool mustShow = true)
{
    if (size.isValid())
        page.resize(size);
    page.show();
    if (!QTest::qWaitForWindowExposed(&page))
        return {QStringLiteral("the page was never exposed")};
    [] { QVERIFY(WidgetsQuiet::settle()); }();
    return faults(&page, kept, mustShow);
}

/// Every fault of what the menu's entries (and their menus') show of the
/// name: each "&" itself, the name whole or its start and "…", and no wider
/// than a name may be. One when no entry shows it (unless `mustShow` is false).
inline QStringList menuFaults(const QMenu* menu, const QString& kept, bool mustShow = true)
{
    const QString probe = probeOf(kept);
    const int widest = UIScale::px(menu, PeerName::kWidestPt);
    const QFontMetrics metrics(menu->font());
    QStringList out;
    int showing = 0;
    const std::function<void(const QMenu*)> walk = [&](const QMenu* into) {
        for (const QAction* action : into->actions()) {
            if (action->menu())
                walk(action->menu());
            const QString seen = detail::withoutMnemonics(action->text());
            const QString at = detail::where(into) + QStringLiteral("/entry '") + seen.left(30) + u'\'';
            if (!seen.contains(probe)) {
                if (action->text().contains(probe.left(3)) || seen.contains(probe.left(3)))
                    out << at + QStringLiteral(": does not show the name as sent: ") + seen.left(80);
                continue;
            }
            ++showing;
            if (!detail::wholeOrCut(seen, kept, probe)) {
                out << at + QStringLiteral(": shows neither the whole name nor its start and \"…\": ") +
                           seen.left(80);
                continue;
            }
            const qsizetype from = seen.indexOf(probe);
            const qsizetype ellipsis = seen.indexOf(u'…', from);
            const QString part =
                seen.mid(from, seen.mid(from).startsWith(kept) ? kept.size() : ellipsis - from + 1);
            if (metrics.horizontalAdvance(part) > widest + 1)
                out << at + QStringLiteral(": the name takes %1 px, more than %2")
                                .arg(metrics.horizontalAdvance(part))
                                .arg(widest);
        }
    };
    walk(menu);
    if (mustShow && showing == 0)
        out << QStringLiteral("no entry shows the name's start \"%1\"").arg(probe);
    return out;
}

/// Every fault of what the combo boxes under `root` show of the name in
/// their box (the entry chosen): the name whole or its start and "…", inside
/// the box's field, never cut off at its edge, the box inside its window. One when no box shows it
/// (unless `mustShow` is false). The page is grabbed first, as for faults().
inline QStringList comboFaults(QWidget* root, const QString& kept, bool mustShow = true)
{
    (void)root->grab();
    const QString probe = probeOf(kept);
    QStringList out;
    int showing = 0;
    for (const QComboBox* box : root->findChildren<QComboBox*>()) {
        if (!box->isVisibleTo(root))
            continue;
        // A plain box draws its entry whole, clipped at its field's edge.
        const auto* names = qobject_cast<const NameComboBox*>(box);
        const QString seen = names ? names->shownText() : box->currentText();
        if (!seen.contains(probe))
            continue;
        ++showing;
        const QString at = detail::where(box);
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        option.subControls = QStyle::SC_All;
        const int room = box->style()
                             ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
                             .width() -
                         2;
        const int advance = box->fontMetrics().horizontalAdvance(seen);
        if (advance > room + 1)
            out << at +
                       QStringLiteral(": cut off without \"…\" (%1 px of text in %2): ")
                           .arg(advance)
                           .arg(room) +
                       seen.left(40);
        if (!detail::wholeOrCut(seen, kept, probe))
            out << at + QStringLiteral(": shows neither the whole name nor its start and \"…\": ") +
                       seen.left(80);
        // A box as wide as a long name runs past the window that holds it.
        const QRect inWindow(box->mapTo(box->window(), QPoint()), box->size());
        if (!box->window()->rect().contains(inWindow))
            out << at + QStringLiteral(": runs past its window (%1 px from %2 in %3)")
                            .arg(inWindow.width())
                            .arg(inWindow.left())
                            .arg(box->window()->width());
    }
    if (mustShow && showing == 0)
        out << QStringLiteral("no combo box shows the name's start \"%1\"").arg(probe);
    return out;
}

/// Every fault of the toast now shown, which must hold `text` whole on
/// lines inside its capsule, and the capsule inside the window.
inline QStringList toastFaults(const ToastOverlay& overlay, const QString& text)
{
    QStringList out;
    if (overlay.shownText() != text)
        return {QStringLiteral("the toast shows another text: ") +
                overlay.shownText().value_or(QString()).left(80)};
    const QRect capsule = overlay.capsuleRect();
    if (!overlay.rect().contains(QRect(capsule.left(), overlay.rect().top(), capsule.width(), 1)))
        out << QStringLiteral("the toast (%1 px from %2) runs past the window's sides (%3 px)")
                   .arg(capsule.width())
                   .arg(capsule.left())
                   .arg(overlay.width());
    const QStringList lines = overlay.linesFor(text);
    const QFontMetrics metrics(overlay.toastFont());
    out << detail::wrappedFaults(QStringLiteral("toast"), metrics, lines, text,
                                 capsule.width() - 2 * UIScale::px(&overlay, 14));
    const int tall = metrics.height() + int(lines.size() - 1) * metrics.lineSpacing();
    if (capsule.height() < tall)
        out << QStringLiteral("the toast (%1 px) is lower than its lines (%2 px)")
                   .arg(capsule.height())
                   .arg(tall);
    return out;
}

} // namespace PeerNameChecks
