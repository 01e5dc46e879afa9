#include "selfcheck/shell/LayoutWalk.h"

#include "coordination/screen/CoordinationModel.h"
#include "platform/Clock.h"
#include "selfcheck/shell/LayoutCheck.h"
#include "selfcheck/shell/LayoutSettle.h"
#include "session/SessionManager.h"
#include "shell/PageZoomMath.h"
#include "ui/frequency/coordination/CoordinationView.h"
#include "ui/kit/charts/ChartTexts.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/main/window/PageZoomContainer.h"
#include "ui/planning/AddDevicesWizard.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <cmath>

namespace {

/// How long a calculation may take before the steps are looked at as they are.
constexpr qint64 kCalculationMs = 30000;
constexpr qint64 kCalculationPollMs = 100;

QString walkRect(const QWidget* widget, const QRect& local)
{
    const QRect at(widget->mapTo(widget->window(), local.topLeft()), local.size());
    return QStringLiteral("x=%1 y=%2 w=%3 h=%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height());
}

/// Shown widgets of the tree below `root` (not `root`), each before its children.
void walkShown(QWidget* root, QList<QWidget*>& out)
{
    for (QObject* child : root->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || !w->isVisible())
            continue;
        out.append(w);
        walkShown(w, out);
    }
}

/// The scroll area whose viewport `widget` is, if it is one.
QAbstractScrollArea* walkAreaOf(const QWidget* viewport)
{
    auto* area = viewport ? qobject_cast<QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport ? area : nullptr;
}

/// A scroll bar the user can move: it has a range, and it is not switched off.
bool walkMovable(const QScrollBar* bar, Qt::ScrollBarPolicy policy)
{
    return bar->maximum() > bar->minimum() && policy != Qt::ScrollBarAlwaysOff;
}

bool walkIsControl(const QWidget* widget)
{
    if (qobject_cast<const QScrollBar*>(widget))
        return false;
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QTabBar*>(widget) ||
           (widget->testAttribute(Qt::WA_SetCursor) && widget->cursor().shape() == Qt::PointingHandCursor);
}

QString walkControlText(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    return widget->toolTip();
}

/// What of `widget` lies outside its parent (in its own coordinates); a
/// scroll area's viewport holds content larger than itself by design.
QRegion walkOutside(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    if (!parent || walkAreaOf(parent))
        return {};
    return QRegion(widget->rect()) - QRegion(parent->rect().translated(-widget->pos()));
}

/// What of `widget` no scrolling of the areas holding it brings into the
/// window (in its own coordinates): each ancestor clips it, except that a
/// scroll area's viewport lets in what its movable scroll bars can reach,
/// as if it were scrolled there. A widget larger than a viewport is seen
/// a part at a time; what the scroll bars cross counts as reached.
QRegion walkOutOfReach(const QWidget* widget, const QWidget** clipper = nullptr)
{
    QRect shown = widget->rect(); // in the coordinates of `at`
    QPoint toWidget(0, 0);        // from those of `at` to the widget's
    // The widget's columns and rows a scroll across a viewport shows, in its coordinates.
    std::optional<std::pair<int, int>> crossedX;
    std::optional<std::pair<int, int>> crossedY;
    const QWidget* at = widget;
    while (!at->isWindow() && at->parentWidget() && !shown.isEmpty()) {
        const QWidget* parent = at->parentWidget();
        shown.translate(at->pos());
        toWidget -= at->pos();
        QRect room = parent->rect();
        if (const QAbstractScrollArea* area = walkAreaOf(parent)) {
            const QScrollBar* h = area->horizontalScrollBar();
            const QScrollBar* v = area->verticalScrollBar();
            if (walkMovable(h, area->horizontalScrollBarPolicy()))
                room.adjust(-(h->value() - h->minimum()), 0, h->maximum() - h->value(), 0);
            if (walkMovable(v, area->verticalScrollBarPolicy()))
                room.adjust(0, -(v->value() - v->minimum()), 0, v->maximum() - v->value());
            shown &= room;
            const QRect view = parent->rect();
            if (shown.width() > view.width())
                crossedX = {shown.left() + toWidget.x(), shown.right() + toWidget.x()};
            if (shown.height() > view.height())
                crossedY = {shown.top() + toWidget.y(), shown.bottom() + toWidget.y()};
            // Scrolled so that it shows, as far as the viewport is large.
            QPoint shift(0, 0);
            if (shown.left() < view.left())
                shift.rx() = view.left() - shown.left();
            else if (shown.right() > view.right())
                shift.rx() = std::max(view.left() - shown.left(), view.right() - shown.right());
            if (shown.top() < view.top())
                shift.ry() = view.top() - shown.top();
            else if (shown.bottom() > view.bottom())
                shift.ry() = std::max(view.top() - shown.top(), view.bottom() - shown.bottom());
            shown.translate(shift);
            toWidget -= shift;
            shown &= view;
        } else {
            if (clipper && !*clipper && !room.contains(shown.adjusted(1, 1, -1, -1)))
                *clipper = parent;
            shown &= room;
        }
        at = parent;
    }
    QRect reached = shown.translated(toWidget);
    if (!reached.isEmpty() && crossedX) {
        reached.setLeft(std::min(reached.left(), crossedX->first));
        reached.setRight(std::max(reached.right(), crossedX->second));
    }
    if (!reached.isEmpty() && crossedY) {
        reached.setTop(std::min(reached.top(), crossedY->first));
        reached.setBottom(std::max(reached.bottom(), crossedY->second));
    }
    return QRegion(widget->rect()) - QRegion(reached);
}

/// Less than two pixels either way is a rounding, not a loss.
bool walkMatters(const QRegion& region)
{
    for (const QRect& r : region)
        if (r.width() > 1 && r.height() > 1)
            return true;
    return false;
}

/// A wide table of pinned rows: a scroll area that keeps a pin on its offsets.
bool walkPinnedTable(const QAbstractScrollArea* area)
{
    const auto* scroll = qobject_cast<const QScrollArea*>(area);
    return scroll && scroll->widget() &&
           scroll->findChild<HorizontalPinReader*>(QString(), Qt::FindDirectChildrenOnly);
}

/// The parts of a pinned table that must stay over its visible width.
QList<PinnedBox*> walkPinnedParts(const QScrollArea* area)
{
    QList<PinnedBox*> parts;
    for (PinnedBox* box : area->widget()->findChildren<PinnedBox*>()) {
        if (box->isVisible() && (qobject_cast<StickyLeading*>(box) || qobject_cast<PinnedToViewport*>(box)))
            parts.append(box);
    }
    return parts;
}

/// The survey of one page: what is hidden of each widget at every scroll
/// position tried so far (only what stays hidden at all of them counts).
class WalkSurvey
{
public:
    explicit WalkSurvey(QWidget* window)
    {
        QList<QWidget*> shown;
        walkShown(window, shown);
        for (QWidget* w : std::as_const(shown)) {
            if (w->width() <= 0 || w->height() <= 0)
                continue;
            if (const QRegion out = walkOutside(w); walkMatters(out))
                m_outside.append({w, out});
            if (walkIsControl(w))
                if (const QRegion far = walkOutOfReach(w); walkMatters(far))
                    m_far.append({w, far});
            if (auto* area = qobject_cast<QAbstractScrollArea*>(w);
                area && walkMovable(area->horizontalScrollBar(), area->horizontalScrollBarPolicy()))
                m_sideways.append(area);
        }
    }

    /// Scrolls every sideways area through its range in half views, one
    /// area at a time, and puts each back.
    void scrollThrough()
    {
        checkPins(); // at rest first
        for (const QPointer<QAbstractScrollArea>& area : std::as_const(m_sideways)) {
            if (!area)
                continue;
            QScrollBar* bar = area->horizontalScrollBar();
            const int start = bar->value();
            const int step = std::max(1, area->viewport()->width() / 2);
            for (int value = bar->minimum();; value = std::min(bar->maximum(), value + step)) {
                bar->setValue(value);
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                narrow();
                checkPins();
                if (value >= bar->maximum())
                    break;
            }
            bar->setValue(start);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
    }

    [[nodiscard]] QStringList outside() const
    {
        return entries(m_outside, [](const QWidget* w) {
            const QWidget* parent = w->parentWidget();
            return QStringLiteral("outside %1 in %2 %3 room=%4×%5")
                .arg(LayoutCheck::widgetName(w), LayoutCheck::widgetName(parent), walkRect(w, w->rect()))
                .arg(parent->width())
                .arg(parent->height());
        });
    }

    [[nodiscard]] QStringList outOfReach() const
    {
        return entries(m_far, [](const QWidget* w) {
            const QWidget* clipper = nullptr;
            (void)walkOutOfReach(w, &clipper);
            return QStringLiteral("unreachable %1 '%2' %3%4")
                .arg(LayoutCheck::widgetName(w), LayoutCheck::entryText(walkControlText(w)),
                     walkRect(w, w->rect()),
                     clipper ? QStringLiteral(" in ") + LayoutCheck::widgetName(clipper) : QString());
        });
    }

    [[nodiscard]] const QStringList& pins() const { return m_pins; }

private:
    struct Hidden
    {
        QPointer<QWidget> widget;
        QRegion region;
    };

    /// An entry for each widget still partly hidden, in one order, so that
    /// a page's lines compare from run to run.
    template<class Entry> static QStringList entries(const QList<Hidden>& hidden, Entry entry)
    {
        QStringList found;
        for (const Hidden& h : hidden)
            if (h.widget && walkMatters(h.region))
                found.append(entry(h.widget));
        found.removeDuplicates();
        std::sort(found.begin(), found.end());
        return found;
    }

    void narrow()
    {
        for (Hidden& hidden : m_outside)
            if (hidden.widget && hidden.widget->isVisible())
                hidden.region &= walkOutside(hidden.widget);
        for (Hidden& hidden : m_far)
            if (hidden.widget && hidden.widget->isVisible())
                hidden.region &= walkOutOfReach(hidden.widget);
    }

    void checkPins()
    {
        for (const QPointer<QAbstractScrollArea>& area : std::as_const(m_sideways)) {
            if (!area || !walkPinnedTable(area))
                continue;
            const auto* scroll = static_cast<const QScrollArea*>(area.data());
            const QWidget* view = area->viewport();
            for (const PinnedBox* box : walkPinnedParts(scroll)) {
                const QPoint at = box->mapTo(view, QPoint(0, 0));
                if (at.x() >= -1 && at.x() + box->width() <= view->width() + 1)
                    continue;
                const QString entry = QStringLiteral("pin %1 x=%2 w=%3 view=%4 at %5")
                                          .arg(LayoutCheck::widgetName(box->content() ? box->content() : box))
                                          .arg(at.x())
                                          .arg(box->width())
                                          .arg(view->width())
                                          .arg(area->horizontalScrollBar()->value());
                if (!m_pinned.contains(box)) {
                    m_pinned.insert(box);
                    m_pins.append(entry);
                }
            }
        }
    }

    QList<Hidden> m_outside;
    QList<Hidden> m_far;
    QList<QPointer<QAbstractScrollArea>> m_sideways;
    QSet<const QWidget*> m_pinned;
    QStringList m_pins;
};

/// Sideways overflow outside the pinned tables, as the layout check writes
/// it; above 100 % not the page container's over its minimum layout.
QStringList walkSideways(QWidget* window, double scale)
{
    QStringList found;
    const int least = int(std::lround(PageZoomMath::kMinLayoutWidth * scale));
    QList<QWidget*> shown;
    walkShown(window, shown);
    for (QWidget* w : std::as_const(shown)) {
        const auto* area = qobject_cast<const QScrollArea*>(w);
        if (!area || walkPinnedTable(area) ||
            (scale > 1 && area->widget() && std::abs(area->widget()->width() - least) <= 1))
            continue;
        if (const std::optional<QString> entry = LayoutCheck::overflowEntry(area, window))
            found.append(*entry);
    }
    return found;
}

/// Two texts of a chart that lie on each other where its design does not let them.
QStringList walkChartTexts(QWidget* window)
{
    QStringList found;
    QList<QWidget*> shown;
    walkShown(window, shown);
    for (QWidget* w : std::as_const(shown)) {
        const auto* chart = dynamic_cast<const TextDrawingChart*>(w);
        if (!chart)
            continue;
        for (const auto& [a, b] : ChartTexts::overlapping(*w, *chart)) {
            const QRect both = (a.box & b.box).toAlignedRect();
            found.append(QStringLiteral("overlap %1 '%2' '%3' %4")
                             .arg(LayoutCheck::widgetName(w), LayoutCheck::entryText(a.text),
                                  LayoutCheck::entryText(b.text), walkRect(w, both)));
        }
    }
    found.removeDuplicates();
    return found;
}

/// A wrapped label lower than its lines, or a text the widget showed
/// shortened where its design does not let it.
void walkCutsOf(QWidget* widget, QStringList& found)
{
    if (auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap() && !label->text().isEmpty()) {
        const int need = label->heightForWidth(label->width());
        if (need > label->height() + 1)
            found.append(QStringLiteral("cut %1 '%2' h=%3 need=%4")
                             .arg(LayoutCheck::widgetName(label), LayoutCheck::entryText(label->text()))
                             .arg(label->height())
                             .arg(need));
    }
    for (const TextFit::Cut& cut : TextFit::cuts(widget))
        found.append(QStringLiteral("cut %1 '%2' w=%3 need=%4")
                         .arg(LayoutCheck::widgetName(widget), LayoutCheck::entryText(cut.text))
                         .arg(cut.shown)
                         .arg(cut.need));
}

/// A one-line label whose design lets its text be shortened, showing a
/// text wider than its room: cut off at its edge instead of ending in "…".
void walkClippedOf(QWidget* widget, QStringList& found)
{
    auto* label = qobject_cast<QLabel*>(widget);
    if (!label || !TextFit::shorteningAllowed(label) || label->wordWrap())
        return;
    const QString text = label->text();
    const bool plain = label->textFormat() == Qt::PlainText ||
                       (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(text));
    if (text.isEmpty() || !plain || text.contains(u'\n'))
        return;
    const int shown = label->contentsRect().width() - 2 * label->margin();
    const int need = label->fontMetrics().horizontalAdvance(text);
    if (need > shown + 1)
        found.append(QStringLiteral("clipped %1 '%2' w=%3 need=%4")
                         .arg(LayoutCheck::widgetName(label), LayoutCheck::entryText(text))
                         .arg(shown)
                         .arg(need));
}

/// A combo box whose current text is wider than the field the style draws
/// it in: the style cuts it off without an ellipsis. One that draws its own
/// text answers through TextFit.
void walkComboOf(QWidget* widget, QStringList& found)
{
    auto* combo = qobject_cast<QComboBox*>(widget);
    if (!combo || combo->isEditable() || TextFit::drawnOwnText(combo) || combo->currentText().isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.currentText = combo->currentText();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    int need = combo->fontMetrics().horizontalAdvance(combo->currentText());
    if (!combo->itemIcon(combo->currentIndex()).isNull())
        need += combo->iconSize().width() + 4;
    // The style leaves a pixel each side of the text.
    const int shown = field.width() - 2;
    if (need > shown + 1)
        found.append(QStringLiteral("cut %1 '%2' w=%3 need=%4")
                         .arg(LayoutCheck::widgetName(combo), LayoutCheck::entryText(combo->currentText()))
                         .arg(shown)
                         .arg(need));
}

/// The shown windows other than `window` that are neither a tooltip nor a menu.
QList<QWidget*> walkOtherWindows(const QWidget* window)
{
    QList<QWidget*> found;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == window || !top->isVisible() || top->windowType() == Qt::ToolTip ||
            top->inherits("QMenu") || top->inherits("QComboBoxPrivateContainer"))
            continue;
        found.append(top);
    }
    return found;
}

/// The controls of one kind the window shows now, by their place (top to bottom, then left to right).
QMap<QString, QList<QWidget*>> walkOpenersByKind(QWidget* window)
{
    QMap<QString, QList<QWidget*>> kinds;
    for (QWidget* control : PopoverOpener::marked(window)) {
        if (!control->isVisible() || control->window() != window)
            continue;
        const QRect inside = control->visibleRegion().boundingRect();
        if (!inside.contains(control->rect().center()))
            continue;
        kinds[LayoutCheck::widgetName(control)].append(control);
    }
    for (QList<QWidget*>& controls : kinds)
        std::stable_sort(controls.begin(), controls.end(), [window](const QWidget* a, const QWidget* b) {
            const QPoint pa = a->mapTo(window, QPoint(0, 0));
            const QPoint pb = b->mapTo(window, QPoint(0, 0));
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
    return kinds;
}

/// What is wrong with a popover open over `window`: where it leaves the
/// window, and what findings() finds in it.
QStringList walkPopover(QWidget* popover, QWidget* window, double scale)
{
    QStringList found;
    const QRect room(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect frame = popover->frameGeometry();
    if (!room.adjusted(-1, -1, 1, 1).contains(frame)) {
        const QPoint at = frame.topLeft() - room.topLeft();
        found.append(QStringLiteral("outside the window x=%1 y=%2 w=%3 h=%4 window=%5×%6")
                         .arg(at.x())
                         .arg(at.y())
                         .arg(frame.width())
                         .arg(frame.height())
                         .arg(room.width())
                         .arg(room.height()));
    }
    found += LayoutWalk::findings(popover, scale);
    // A popover is looked at only here: what one layout of it lays over another too.
    found += LayoutCheck::overlaps(popover);
    return found;
}

/// The window with the popover over it, on a canvas that holds both.
void walkPicturePopover(QWidget* window, QWidget* popover, const QString& file)
{
    const QRect room(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QRect frame = popover->frameGeometry();
    const QRect both = room.united(frame);
    QImage canvas(both.size(), QImage::Format_RGB32);
    canvas.fill(Qt::darkGray);
    QPainter p(&canvas);
    p.drawPixmap(room.topLeft() - both.topLeft(), window->grab());
    p.drawPixmap(frame.topLeft() - both.topLeft(), popover->grab());
    p.setPen(QPen(Qt::red, 1, Qt::DashLine));
    p.drawRect(QRect(room.topLeft() - both.topLeft(), room.size()).adjusted(0, 0, -1, -1));
    p.end();
    canvas.save(file, "PNG");
}

/// Each kind of marked control's popover, opened at the first and the last
/// control of the kind, looked at and closed again.
QCoro::Task<QStringList> walkPopovers(QPointer<QWidget> window, double scale, QString pictures)
{
    // The controls beside the pages (the sidebar's, the window's) stay from
    // one page to the next: each is opened on the first page only.
    static QList<QPointer<QWidget>> openedBefore;
    int pictured = 0;
    QStringList found;
    if (!window)
        co_return found;
    const QMap<QString, QList<QWidget*>> kinds = walkOpenersByKind(window);
    for (auto kind = kinds.cbegin(); kind != kinds.cend(); ++kind) {
        QList<QPointer<QWidget>> controls{kind->first()};
        if (kind->size() > 1)
            controls.append(kind->last());
        for (const QPointer<QWidget>& control : controls) {
            if (!window || !control)
                co_return found;
            if (openedBefore.contains(control))
                continue;
            openedBefore.removeAll(nullptr);
            openedBefore.append(control);
            const QList<QWidget*> before = walkOtherWindows(window);
            PopoverOpener::open(control);
            (void)co_await LayoutSettle::settled();
            if (!window)
                co_return found;
            for (QWidget* shown : walkOtherWindows(window)) {
                if (before.contains(shown))
                    continue;
                const QString where =
                    QStringLiteral("popover %1 of %2: ").arg(LayoutCheck::widgetName(shown), kind.key());
                for (const QString& entry : walkPopover(shown, window, scale))
                    found.append(where + entry);
                walkPicturePopover(
                    window, shown,
                    pictures + QStringLiteral("-popover-%1.png").arg(++pictured, 2, 10, QLatin1Char('0')));
                shown->close();
            }
            co_await Clock::shared().sleep(0);
        }
    }
    found.removeDuplicates();
    co_return found;
}

/// The buttons of a family page's planning bar that open a sheet, in the bar's order.
constexpr const char* kPlanningSheets[] = {"planningPlan", "planningImport", "planningRack",
                                           "planningWaiting"};

/// The family page's planning bar the window shows, if any (the last shown one, as each page has its own).
QWidget* shownPlanningBar(QWidget* window)
{
    QWidget* bar = nullptr;
    if (window) {
        for (QWidget* candidate : window->findChildren<QWidget*>(QStringLiteral("systemPlanningBar"))) {
            if (candidate->isVisible())
                bar = candidate;
        }
    }
    return bar;
}

/// Each sheet the shown planning bar opens (planning offline devices,
/// importing frequencies, sorting by rack, binding to real devices), looked
/// at as a page is, pictured and closed again.
QCoro::Task<QStringList> walkSheets(QPointer<QWidget> window, double scale, QString pictures)
{
    QStringList found;
    QPointer<QWidget> bar = shownPlanningBar(window);
    int pictured = 0;
    for (const char* name : kPlanningSheets) {
        if (!window || !bar)
            co_return found;
        QPointer<QAbstractButton> button = bar->findChild<QAbstractButton*>(QString::fromLatin1(name));
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        const QList<QWidget*> before = walkOtherWindows(window);
        button->click();
        (void)co_await LayoutSettle::settled();
        if (!window)
            co_return found;
        for (QWidget* shown : walkOtherWindows(window)) {
            if (before.contains(shown))
                continue;
            const QString where = QStringLiteral("sheet %1 of %2: ")
                                      .arg(LayoutCheck::widgetName(shown), QString::fromLatin1(name));
            QStringList entries = LayoutWalk::findings(shown, scale);
            entries += LayoutCheck::overlaps(shown);
            entries.removeDuplicates();
            for (const QString& entry : std::as_const(entries))
                found.append(where + entry);
            shown->grab().save(
                pictures + QStringLiteral("-sheet-%1.png").arg(++pictured, 2, 10, QLatin1Char('0')), "PNG");
            if (auto* dialog = qobject_cast<QDialog*>(shown))
                dialog->reject();
            else
                shown->close();
        }
        (void)co_await LayoutSettle::settled();
    }
    co_return found;
}

/// The part of `widget` its window shows as it lies now, in the window's coordinates: its rectangle
/// clipped by each widget holding it.
QRect walkShownNow(const QWidget* widget)
{
    const QWidget* window = widget->window();
    QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget* at = widget; !at->isWindow() && at->parentWidget() && !shown.isEmpty();) {
        at = at->parentWidget();
        shown &= QRect(at->mapTo(window, QPoint(0, 0)), at->size());
    }
    return shown;
}

/// The sheets shown over the pages of `window` now.
QList<QPointer<SheetOverlay>> walkSheetOverlays(QWidget* window)
{
    QList<QPointer<SheetOverlay>> found;
    for (SheetOverlay* overlay : window->findChildren<SheetOverlay*>())
        if (overlay->isVisible() && overlay->dialog() && overlay->dialog()->isVisible())
            found.append(overlay);
    return found;
}

/// A sheet's panel that its window does not show whole: beside the window's edge or behind the
/// edge of a view holding its page (the sidebar's side of a page scrolled sideways).
std::optional<QString> walkSheetPlace(const SheetOverlay& overlay)
{
    const QDialog* panel = overlay.dialog();
    const QRect whole(panel->mapTo(panel->window(), QPoint(0, 0)), panel->size());
    const QRect shown = walkShownNow(panel);
    if (!walkMatters(QRegion(whole) - QRegion(shown)))
        return std::nullopt;
    return QStringLiteral("outside the window x=%1 y=%2 w=%3 h=%4 shown x=%5 y=%6 w=%7 h=%8")
        .arg(whole.x())
        .arg(whole.y())
        .arg(whole.width())
        .arg(whole.height())
        .arg(shown.x())
        .arg(shown.y())
        .arg(shown.width())
        .arg(shown.height());
}

/// The page zoom at which the walk looks at a page wider than its view: the window kept at its least
/// size at a large interface size leaves the page hardly wider than its view, a smaller one much more.
constexpr double kSidewaysZoom = 2.0;

/// The scroll bars of the areas holding `control`, each with where it is.
QList<std::pair<QPointer<QScrollBar>, int>> walkHoldingBars(QWidget* control, const QWidget* window)
{
    QList<std::pair<QPointer<QScrollBar>, int>> bars;
    for (QWidget* at = control->parentWidget(); at && at != window; at = at->parentWidget()) {
        if (QAbstractScrollArea* area = walkAreaOf(at)) {
            bars.append({area->horizontalScrollBar(), area->horizontalScrollBar()->value()});
            bars.append({area->verticalScrollBar(), area->verticalScrollBar()->value()});
        }
    }
    return bars;
}

/// Whether an area holding `control` scrolls sideways.
bool walkHeldSideways(QWidget* control, const QWidget* window)
{
    for (QWidget* at = control->parentWidget(); at && at != window; at = at->parentWidget()) {
        const QAbstractScrollArea* area = walkAreaOf(at);
        if (area && walkMovable(area->horizontalScrollBar(), area->horizontalScrollBarPolicy()))
            return true;
    }
    return false;
}

/// Scrolls every area holding `control` sideways to its far end and down or up only as far as it takes
/// to bring the control into view, as a user scrolls to reach it.
void walkScrollToFarEnd(QWidget* control, const QWidget* window)
{
    for (QWidget* at = control->parentWidget(); at && at != window; at = at->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(walkAreaOf(at))) {
            area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
            const QRect inside(control->mapTo(area->widget(), QPoint(0, 0)), control->size());
            QScrollBar* down = area->verticalScrollBar();
            const int view = area->viewport()->height();
            if (inside.top() < down->value())
                down->setValue(inside.top());
            else if (inside.bottom() > down->value() + view)
                down->setValue(inside.bottom() - view + 1);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

/// Whether the user reaches `control` where it lies now: its middle shows.
bool walkReached(const QWidget* control)
{
    return control && control->visibleRegion().boundingRect().contains(control->rect().center());
}

QString walkPicture(const QString& pictures, int number)
{
    return pictures + QStringLiteral("-pagesheet-%1.png").arg(number, 2, 10, QLatin1Char('0'));
}

/// The sheets `control` opens, looked at where they lie (each pictured and closed again).
QCoro::Task<QStringList> walkOpenSheet(QPointer<QWidget> window, QPointer<QWidget> control, QString where,
                                       QString picture)
{
    QStringList found;
    const QList<QPointer<SheetOverlay>> before = walkSheetOverlays(window);
    SheetOpener::open(control);
    (void)co_await LayoutSettle::settled();
    if (!window)
        co_return found;
    for (const QPointer<SheetOverlay>& overlay : walkSheetOverlays(window)) {
        if (before.contains(overlay) || !overlay)
            continue;
        if (const std::optional<QString> entry = walkSheetPlace(*overlay))
            found.append(
                QStringLiteral("sheet %1 of %2: ").arg(LayoutCheck::widgetName(overlay->dialog()), where) +
                *entry);
        window->grab().save(picture, "PNG");
        overlay->dialog()->reject();
    }
    (void)co_await LayoutSettle::settled();
    co_return found;
}

/// Each sheet a marked control of the page opens (SheetOpener), as the page lies at rest and then with
/// the page wider than its view (zoomed in) and scrolled sideways to its far end, as a user scrolls to
/// reach the control: the sheet's panel lies whole in what the window shows, wherever its page is
/// scrolled. Each is pictured and closed; the zoom and the scrolls go back.
QCoro::Task<QStringList> walkPageSheets(QPointer<QWidget> window, QString pictures)
{
    QStringList found;
    if (!window)
        co_return found;
    QList<QPointer<QWidget>> controls;
    for (QWidget* control : SheetOpener::marked(window))
        if (control->isVisible() && control->window() == window)
            controls.append(control);
    int pictured = 0;
    for (const QPointer<QWidget>& control : std::as_const(controls)) {
        if (!window || !control)
            co_return found;
        const QString name = LayoutCheck::widgetName(control);
        // A control no user reaches where the page lies opens nothing there.
        if (walkReached(control))
            found += co_await walkOpenSheet(window, control, name, walkPicture(pictures, ++pictured));
        if (!window || !control)
            co_return found;
        QPointer<PageZoomContainer> zoom;
        for (QWidget* at = control->parentWidget(); at && !zoom; at = at->parentWidget())
            zoom = qobject_cast<PageZoomContainer*>(at);
        const QList<std::pair<QPointer<QScrollBar>, int>> rest = walkHoldingBars(control, window);
        const double zoomAtRest = zoom ? zoom->scale() : 1.0;
        if (zoom && zoomAtRest < kSidewaysZoom) {
            zoom->setScale(kSidewaysZoom);
            (void)co_await LayoutSettle::settled();
        }
        if (!window || !control)
            co_return found;
        if (walkHeldSideways(control, window)) {
            walkScrollToFarEnd(control, window);
            if (walkReached(control))
                found += co_await walkOpenSheet(window, control, name + QStringLiteral(" scrolled sideways"),
                                                walkPicture(pictures, ++pictured));
        }
        if (zoom)
            zoom->setScale(zoomAtRest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const std::pair<QPointer<QScrollBar>, int>& bar : rest)
            if (bar.first)
                bar.first->setValue(bar.second);
        (void)co_await LayoutSettle::settled();
    }
    co_return found;
}

/// One-line texts the window shows lower than their line where no scroll position shows more: a row
/// squeezed below its chips' height, its view cutting them through the glyphs. A text wholly out of
/// sight is none of these.
QStringList walkSqueezed(QWidget* window)
{
    QStringList found;
    QList<QWidget*> shown;
    walkShown(window, shown);
    for (QWidget* w : std::as_const(shown)) {
        auto* label = qobject_cast<QLabel*>(w);
        if (!label || label->wordWrap() || label->text().isEmpty() || label->text().contains(u'\n') ||
            label->height() <= 0)
            continue;
        const QRect reached = (QRegion(label->rect()) - walkOutOfReach(label)).boundingRect();
        if (reached.isEmpty())
            continue;
        const int line = label->fontMetrics().height();
        const QRect text = QStyle::alignedRect(
            label->layoutDirection(), (label->alignment() & Qt::AlignVertical_Mask) | Qt::AlignLeft,
            QSize(label->contentsRect().width(), std::min(line, label->contentsRect().height())),
            label->contentsRect());
        if (reached.top() > text.top() + 1 || reached.bottom() < text.bottom() - 1)
            found.append(QStringLiteral("cut %1 '%2' h=%3 need=%4")
                             .arg(LayoutCheck::widgetName(label), LayoutCheck::entryText(label->text()))
                             .arg(std::max(0, std::min(reached.bottom(), text.bottom()) -
                                                  std::max(reached.top(), text.top()) + 1))
                             .arg(text.height()));
    }
    return found;
}

/// The page after its planning bar's first sheet (planning offline devices) added one device of the
/// family's first model, as a user adds one: what the page shows then that it did not before, among it
/// a row of chips squeezed below their texts. The device goes again, so that the pages after this one
/// show the work as it was.
QCoro::Task<QStringList> walkAdded(QPointer<QWidget> window, QString pictures)
{
    QStringList found;
    QPointer<QWidget> bar = shownPlanningBar(window);
    QPointer<QAbstractButton> plan =
        bar ? bar->findChild<QAbstractButton*>(QString::fromLatin1(kPlanningSheets[0])) : nullptr;
    if (!window || !plan || !plan->isVisible() || !plan->isEnabled())
        co_return found;
    const QStringList before = walkSqueezed(window) + LayoutWalk::cutTexts(window);
    const SessionDeviceMap plannedBefore = SessionManager::shared().planned();
    const QList<QWidget*> windowsBefore = walkOtherWindows(window);
    plan->click();
    (void)co_await LayoutSettle::settled();
    if (!window)
        co_return found;
    QPointer<AddDevicesWizard> wizard;
    for (QWidget* shown : walkOtherWindows(window))
        if (!windowsBefore.contains(shown) && qobject_cast<AddDevicesWizard*>(shown))
            wizard = qobject_cast<AddDevicesWizard*>(shown);
    if (!wizard)
        co_return found;
    if (wizard->plan().catalog().isEmpty()) {
        wizard->reject();
        co_return found;
    }
    const OfflineModel model = wizard->plan().catalog().first();
    wizard->plan().addModel(model, 1);
    wizard->finish();
    (void)co_await LayoutSettle::settled();
    if (!window)
        co_return found;
    QStringList after = walkSqueezed(window) + LayoutWalk::cutTexts(window);
    after.removeDuplicates();
    for (const QString& entry : std::as_const(after))
        if (!before.contains(entry))
            found.append(QStringLiteral("added %1: ").arg(LayoutCheck::entryText(model.shortName)) + entry);
    window->grab().save(pictures + QStringLiteral("-added.png"), "PNG");
    SessionManager& sessions = SessionManager::shared();
    const SessionDeviceMap plannedNow = sessions.planned();
    for (auto family = plannedNow.cbegin(); family != plannedNow.cend(); ++family) {
        const std::optional<OtherSystemKind> kind = OtherSystemKind::fromRaw(family.key());
        const QList<SessionDevice> earlier = plannedBefore.value(family.key());
        for (const SessionDevice& device : *family) {
            const bool known = std::any_of(earlier.cbegin(), earlier.cend(),
                                           [&device](const SessionDevice& d) { return d.id == device.id; });
            if (kind && !known)
                sessions.removePlanned(*kind, device.id);
        }
    }
    (void)co_await LayoutSettle::settled();
    co_return found;
}

/// The coordination screen's steps after the first once it has calculated:
/// what each shows that the page at rest did not.
QCoro::Task<QStringList> walkSteps(QPointer<QWidget> window, double scale, QString pictures)
{
    QStringList found;
    QPointer<CoordinationView> view = window ? window->findChild<CoordinationView*>() : nullptr;
    if (!view || !view->isVisible())
        co_return found;
    const QStringList atRest = LayoutWalk::findings(window, scale);
    QPointer<CoordinationModel> model = &view->model();
    if (model->canCalculate())
        model->compute();
    for (qint64 waited = 0; model && model->computing() && waited < kCalculationMs;
         waited += kCalculationPollMs)
        co_await Clock::shared().sleep(kCalculationPollMs);
    for (const CoordStep step : CoordStep::allCases()) {
        if (step == CoordStep::scan)
            continue;
        if (!model || !window)
            co_return found;
        model->setStep(step);
        (void)co_await LayoutSettle::settled();
        if (!window)
            co_return found;
        for (const QString& entry : LayoutWalk::findings(window, scale))
            if (!atRest.contains(entry))
                found.append(QStringLiteral("step %1: ").arg(step.rawValue()) + entry);
        window->grab().save(pictures + QStringLiteral("-step%1.png").arg(step.rawValue()), "PNG");
    }
    if (model)
        model->setStep(CoordStep::scan);
    co_return found;
}

} // namespace

namespace LayoutWalk {

QStringList cutTexts(QWidget* root)
{
    QStringList found;
    if (!root)
        return found;
    QList<QWidget*> shown{root};
    walkShown(root, shown);
    for (QWidget* w : std::as_const(shown)) {
        if (!TextFit::shorteningAllowed(w) && !TextFit::drawnOwnText(w))
            found += LayoutCheck::cutsOf(w);
        walkCutsOf(w, found);
        walkClippedOf(w, found);
        walkComboOf(w, found);
    }
    return found;
}

QStringList findings(QWidget* window, double scale)
{
    if (!window)
        return {};
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList found = cutTexts(window);
    WalkSurvey survey(window);
    survey.scrollThrough();
    found += survey.outside();
    found += survey.outOfReach();
    found += survey.pins();
    found += walkSideways(window, scale);
    found += walkChartTexts(window);
    return found;
}

QCoro::Task<QStringList> opened(QWidget* window, double scale, QString pictures)
{
    const QPointer<QWidget> guard(window);
    QStringList found = co_await walkPopovers(guard, scale, pictures);
    if (!guard)
        co_return found;
    found += co_await walkSheets(guard, scale, pictures);
    if (!guard)
        co_return found;
    found += co_await walkPageSheets(guard, pictures);
    if (!guard)
        co_return found;
    found += co_await walkAdded(guard, pictures);
    if (!guard)
        co_return found;
    found += co_await walkSteps(guard, scale, pictures);
    co_return found;
}

} // namespace LayoutWalk
