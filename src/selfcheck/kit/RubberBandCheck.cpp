/*
 * Replays a click and a drag on a small grid as posted mouse events and reports the selection at
 * three moments. One shared id set joins the parts: cells paint from it and replace it on a click,
 * the band reads and writes it through two callbacks, and run() reads it for the report. Code that
 * changes the set must also repaint the cells, since the set itself notifies nobody. run() waits
 * after each posted event, so that the event loop can deliver it before the set is read.
 */
#include "selfcheck/kit/RubberBandCheck.h"

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckTable.h"
#include "ui/kit/input/RubberBandSelection.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QWindow>
#include <algorithm>

namespace {

constexpr int kCellWidth = 100;
constexpr int kCellHeight = 120;
constexpr int kCellGap = 6;
constexpr int kGridInset = 12;

/// One cell: blue while selected, grey otherwise; a click selects it alone.
class RubberCell final : public QWidget
{
public:
    RubberCell(QString id, std::shared_ptr<StripIdSet> selection, std::function<void()> changed,
               QWidget* parent)
        : QWidget(parent)
        , m_id(std::move(id))
        , m_selection(std::move(selection))
        , m_changed(std::move(changed))
    {
        setFixedSize(kCellWidth, kCellHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(path, m_selection->contains(m_id) ? QColor(0, 122, 255) : QColor(128, 128, 128, 90));
    }
    // Accepting ends the press at the cell; an ignored press would be offered to the grid next.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A release goes to the widget that took the press, even with the pointer elsewhere by
        // then. A press dragged out of the cell therefore ends here without selecting it.
        if (!rect().contains(event->position().toPoint()))
            return;
        *m_selection = StripIdSet{m_id};
        m_changed();
    }

private:
    QString m_id;
    std::shared_ptr<StripIdSet> m_selection;
    std::function<void()> m_changed;
};

/// The cells in rows of as many 100-point columns as fit; a click (no drag)
/// on its empty space clears the selection when `clearOnClick`.
class RubberGrid final : public QWidget
{
public:
    RubberGrid(int count, bool clearOnClick, std::shared_ptr<StripIdSet> selection)
        : m_clearOnClick(clearOnClick)
        , m_selection(std::move(selection))
    {
        // The band must exist before the loop below, which reports each new cell to it under its
        // id.
        m_band = new RubberBandSelection(this, QStringLiteral("testGrid"));
        // Both callbacks work on the shared set, so the band starts from what a cell click left
        // there, and the cells paint what the band chose.
        m_band->getSelection = [this] { return *m_selection; };
        m_band->setSelection = [this](const StripIdSet& ids) {
            *m_selection = ids;
            repaintCells();
        };
        for (int index = 0; index < count; ++index) {
            const QString id = QStringLiteral("c") + QString::number(index);
            auto* cell = new RubberCell(
                id, m_selection, [this] { repaintCells(); }, this);
            m_cells.append(cell);
            m_band->reportStrip(cell, id);
        }
    }
    [[nodiscard]] RubberBandSelection* band() const { return m_band; }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        // One gap is added because the last column needs none after it: at a width of 600, (600 -
        // 24 + 6) / 106 gives 5 columns. A grid too narrow for one cell still gets one column,
        // which also keeps the divisions below valid.
        const int columns = std::max(1, (width() - 2 * kGridInset + kCellGap) / (kCellWidth + kCellGap));
        for (qsizetype index = 0; index < m_cells.size(); ++index) {
            const int column = int(index % columns);
            const int row = int(index / columns);
            m_cells.at(index)->move(kGridInset + column * (kCellWidth + kCellGap),
                                    kGridInset + row * (kCellHeight + kCellGap));
        }
        // Rounds up: 12 cells in 5 columns make (12 + 4) / 5 = 3 rows, and the height becomes 24 +
        // 3 * 126 - 6 = 396, just within the 400 high window. With no cells the inner max() keeps
        // the height at the two insets, 24.
        const int rows = int((m_cells.size() + columns - 1) / columns);
        setMinimumHeight(2 * kGridInset + std::max(0, rows * (kCellHeight + kCellGap) - kCellGap));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Left to the parents: the band watches the press where it ends up,
        // never on the grid itself. The release still comes here.
        m_press = event->position();
        event->ignore();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Movement beyond the threshold on either axis makes it a drag; without this test the
        // release that ends a band could wipe the selection just made.
        const QPointF moved = event->position() - m_press;
        if (!m_clearOnClick || std::abs(moved.x()) > RubberBandTracker::kDragThreshold ||
            std::abs(moved.y()) > RubberBandTracker::kDragThreshold)
            return;
        m_selection->clear();
        repaintCells();
    }

private:
    void repaintCells()
    {
        for (QWidget* cell : std::as_const(m_cells))
            cell->update();
    }

    bool m_clearOnClick;
    std::shared_ptr<StripIdSet> m_selection;
    RubberBandSelection* m_band = nullptr;
    QList<QWidget*> m_cells;
    QPointF m_press;
};

struct RubberStep
{
    QEvent::Type type;
    double x;
    double y;
};

// The first two steps click at (60, 70), inside c0, which covers 12 to 112 by 12 to 132. The
// default press at (580, 380) lies right of the five columns, which end at x = 536. From there to
// (140, 50) the rectangle overlaps c1 to c4, c6 to c9 and c11 of the 12 default cells, and misses
// the first column. The closing release is left to run(), which reads the selection before it.
QList<RubberStep> rubberSteps(double pressX, double pressY)
{
    return {{QEvent::MouseButtonPress, 60, 70},
            {QEvent::MouseButtonRelease, 60, 70},
            {QEvent::MouseButtonPress, pressX, pressY},
            {QEvent::MouseMove, 560, 360},
            {QEvent::MouseMove, 400, 200},
            {QEvent::MouseMove, 150, 60},
            {QEvent::MouseMove, 140, 50}};
}

/// Posted to the window's QWindow, which hands it on as a user's event.
void rubberPost(QWidget* window, QEvent::Type type, QPointF point)
{
    // A closed window, or one without a native handle yet, drops the event quietly; run() still
    // gets to its report.
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle)
        return;
    // Qt's convention: `button` is what caused the event, so a move has none, while `buttons` is
    // what is held after it, so a release has none.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The event queue takes ownership of the event, so it must be created with new and not deleted
    // here.
    QCoreApplication::postEvent(handle, new QMouseEvent(type, point, point, window->mapToGlobal(point),
                                                        button, buttons, Qt::NoModifier));
}

// The window deletes itself and the view when closed, so a caller that keeps the pointer across a
// wait needs a QPointer.
QWidget* rubberWindow(QWidget* view)
{
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    window->setGeometry(100, 100, 600, 400);
    window->show();
    window->activateWindow();
    return window;
}

} // namespace

namespace RubberBandTest {

std::optional<QString> output()
{
    const std::optional<QString> path = Environment::value(kSwitch);
    if (!path || path->isEmpty())
        return std::nullopt;
    return path;
}

int cellCount()
{
    bool ok = false;
    const int count = Environment::value(QStringLiteral("RB_COUNT")).value_or(QString()).toInt(&ok);
    return ok ? std::max(0, count) : 12;
}

bool withoutScroll()
{
    return Environment::value(QStringLiteral("RB_NOSCROLL")).has_value();
}

double coordinate(const QString& variable, double fallback)
{
    // An absent variable turns into an empty string, which fails to parse just as malformed text
    // does; both end in the fallback.
    bool ok = false;
    const double value = Environment::value(variable).value_or(QString()).toDouble(&ok);
    return ok ? value : fallback;
}

QString sortedList(const StripIdSet& ids)
{
    // Sorting makes the report text independent of the set's iteration order. It is text order, so
    // c10 comes before c2.
    QStringList sorted(ids.cbegin(), ids.cend());
    sorted.sort();
    QStringList quoted;
    for (const QString& id : std::as_const(sorted))
        quoted.append(u'"' + id + u'"');
    return u'[' + quoted.join(QStringLiteral(", ")) + u']';
}

// The returned widget has no parent; the caller's layout has to take it over.
QWidget* testView(int count, bool noScroll, const std::shared_ptr<StripIdSet>& selection)
{
    auto* grid = new RubberGrid(count, !noScroll, selection);
    if (noScroll)
        return grid;
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // The grid follows the viewport's width, which triggers its own column layout, and keeps at
    // least its minimum height, so that further rows scroll.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(grid);
    grid->band()->setStartArea(area);
    return area;
}

QCoro::Task<> run(std::function<void()> quit)
{
    const std::optional<QString> path = output();
    if (!path)
        co_return;
    auto selection = std::make_shared<StripIdSet>();
    // The set is shared with the grid and also held here, so it can still be read if the window is
    // closed during the run.
    QPointer<QWidget> window = rubberWindow(testView(cellCount(), withoutScroll(), selection));
    co_await Clock::shared().sleep(kStartMs);

    const QList<RubberStep> steps =
        rubberSteps(coordinate(QStringLiteral("RB_X"), 580), coordinate(QStringLiteral("RB_Y"), 380));
    QString click;
    for (qsizetype index = 0; index < steps.size(); ++index) {
        // Index 2 is the press that starts the drag. Reading just before it is posted catches the
        // result of the click alone, after the release had its waiting time.
        if (index == 2)
            click = sortedList(*selection);
        rubberPost(window, steps.at(index).type, QPointF(steps.at(index).x, steps.at(index).y));
        co_await Clock::shared().sleep(kStepMs);
    }
    // The button is still held here, so this is the selection of the live band; the release
    // follows separately.
    const QString during = sortedList(*selection);
    rubberPost(window, QEvent::MouseButtonRelease, QPointF(140, 50));
    co_await Clock::shared().sleep(kReportMs);

    SelfCheckLines lines;
    lines.append(QStringLiteral("click=") + click);
    lines.append(QStringLiteral("during=") + during);
    lines.append(QStringLiteral("after=") + sortedList(*selection));
    if (window)
        window->close();
    lines.finish(*path, quit);
}

void registerIn(SelfCheckTable& table)
{
    table.add(kSwitch, [](const ShellContext&, const SelfCheckLaunch&, const SelfCheckTable::Quit& quit) {
        run(quit);
    });
}

} // namespace RubberBandTest
