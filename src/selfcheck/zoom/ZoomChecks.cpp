/*
 * Runs three timed checks of the page zoom, each a coroutine on the GUI thread that builds a test
 * page, puts it in a PageZoomContainer in a window of its own, waits, drives it, waits again and
 * writes its lines. One sets a list of scales and sees whether the page's widget survives them,
 * one zooms step by step around a marker and measures how far it drifts, one sends wheel events
 * and compares scroll offsets. The zoom lives in a shared double that the container's change
 * callback writes and hands back. Windows delete themselves on close and can vanish during a wait,
 * so they are held in a QPointer and tested after it.
 */
#include "selfcheck/zoom/ZoomChecks.h"

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckTable.h"
#include "selfcheck/SelfCheckWidgets.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/PageZoomContainer.h"
#include "ui/main/window/ZoomController.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QUuid>
#include <cmath>
#include <memory>

namespace {

// Only whether the lookup yields a value counts; the value itself is never looked at.
bool present(const QString& variable)
{
    return Environment::value(variable).has_value();
}

/// A window of its own with the container filling it; `activate` makes it
/// the active window (the other checks leave the focus where it is).
QWidget* zoomWindow(const QRect& content, PageZoomContainer* container, bool activate)
{
    // No parent owns this window: close() deletes it, and the container with it, since the layout
    // makes the container its child. Callers must not touch either after that.
    auto* window = new QWidget;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Must be set before show(), which is when Qt reads it.
    window->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(container);
    window->setGeometry(content);
    window->show();
    if (activate)
        window->activateWindow();
    return window;
}

/// A container whose zoom the owner stores and hands back, as the main
/// window's pages do.
PageZoomContainer* ownedContainer(QWidget* page, const std::shared_ptr<double>& scale)
{
    auto* container = new PageZoomContainer(page, *scale, {});
    // The callback is handed to the container itself, so it holds it through a QPointer rather
    // than owning it. The shared double is captured by value and therefore outlives the run's own
    // copy if need be.
    container->setOnChange([scale, c = QPointer<PageZoomContainer>(container)](double zoom) {
        *scale = zoom;
        if (c)
            c->setScale(zoom);
    });
    return container;
}

/// Made once with a token of its own; records it when first shown and
/// whenever the scale it is laid out with changes. A rebuilt probe would
/// come with a new token.
class ZoomStateProbe : public QLabel
{
public:
    // The list is shared with the run, which reads it at the end; the token is the first eight hex
    // digits of a fresh UUID in capitals.
    explicit ZoomStateProbe(std::shared_ptr<QStringList> tokens)
        : m_tokens(std::move(tokens))
        , m_token(QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toUpper())
    {
        setText(QStringLiteral("state ") + m_token);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QLabel::showEvent(event);
        // Later shows add nothing, so hiding and showing the page again does not lengthen the
        // list.
        if (m_seen)
            return;
        m_seen = UIScale::factorFor(this);
        m_tokens->append(m_token);
    }
    void changeEvent(QEvent* event) override
    {
        QLabel::changeEvent(event);
        // A font change is taken as the sign that the scale may have changed. Those arriving
        // before the first show are skipped, because there is no earlier factor to compare with.
        if (event->type() != QEvent::FontChange || !m_seen)
            return;
        const double factor = UIScale::factorFor(this);
        // Font changes at an unchanged scale are dropped: going from 1.0 to 1.25 appends the token
        // once, and a second font change at 1.25 appends nothing.
        if (std::abs(factor - *m_seen) < 1e-9)
            return;
        m_seen = factor;
        m_tokens->append(m_token);
    }

private:
    std::shared_ptr<QStringList> m_tokens;
    QString m_token;
    // Factor at the last recorded token; empty until the first show.
    std::optional<double> m_seen;
};

/// 200 rows wider than the window in a list that scrolls both ways, its
/// header kept above the rows ("ZS_PIN") and its top row kept across zooms
/// ("ZS_POS").
QWidget* zoomAudioLike(bool pin, bool keepTop)
{
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* header = new QLabel(QStringLiteral("Päis"));
    header->setAutoFillBackground(true);
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setSpacing(0);
    // Outside the scroll area the header stays put while the rows move; inside `content` it
    // scrolls away with them. Its width follows the content's scale in both cases.
    if (pin)
        outer->addWidget(header);
    else
        rows->addWidget(header);
    QList<QLabel*> labels;
    for (int i = 0; i < 200; ++i) {
        auto* row = new QLabel(QStringLiteral("Rida ") + QString::number(i));
        row->setObjectName(QStringLiteral("r") + QString::number(i));
        rows->addWidget(row);
        labels.append(row);
    }
    area->setWidget(content);
    outer->addWidget(area);
    // Sizes are set again from the unscaled lengths rather than multiplied on, so rounding does
    // not build up over several zooms.
    UIScale::track(content, [content, rows, header, labels] {
        const int m = UIScale::px(content, 20);
        rows->setContentsMargins(m, m, m, m);
        header->setFixedWidth(UIScale::px(content, 900));
        for (QLabel* row : labels)
            row->setFixedWidth(UIScale::px(content, 900));
    });
    if (keepTop) {
        // The row's index is kept, not the scroll value, since a pixel offset points at another
        // row once the heights change.
        auto top = std::make_shared<int>(0);
        QScrollBar* bar = area->verticalScrollBar();
        QObject::connect(bar, &QScrollBar::valueChanged, area, [top, labels](int value) {
            for (int i = 0; i < labels.size(); ++i) {
                // The first row whose last pixel is at or below the scroll value is the top one.
                // With rows 16 high from y=20, the bottoms are 35 and 51, so a value of 40 picks
                // row 1.
                if (labels.at(i)->geometry().bottom() >= value) {
                    *top = i;
                    return;
                }
            }
        });
        // After a zoom the rows have new places: the kept row goes back to the top.
        UIScale::track(area, [area, bar, top, labels] {
            // The zero timer puts this off to a later turn of the event loop, so y() is read after
            // the current scale change has been dealt with. `area` is the timer's context.
            Clock::shared().singleShot(0, area, [bar, top, labels] { bar->setValue(labels.at(*top)->y()); });
        });
    }
    return page;
}

} // namespace

// ---- zoom state ------------------------------------------------------------------------

namespace ZoomStateTest {

// Stable means exactly one distinct token: two equal entries give true, two different ones false.
// An empty list also gives false, which is what the "ZS_AUDIO" page leads to, as it has no probe
// to fill it.
QStringList reportLines(const QStringList& tokens)
{
    QStringList quoted;
    for (const QString& token : tokens)
        quoted.append(u'"' + token + u'"');
    const bool stable = QSet<QString>(tokens.begin(), tokens.end()).size() == 1;
    return {QStringLiteral("tokens=[") + quoted.join(QStringLiteral(", ")) + u']',
            QStringLiteral("stable=") + QLatin1String(stable ? "true" : "false")};
}

// The parameters are taken by value because the coroutine goes on after its caller has returned;
// references would dangle at the first co_await.
QCoro::Task<> run(QString reportPath, std::function<void()> quit)
{
    auto tokens = std::make_shared<QStringList>();
    auto scale = std::make_shared<double>(1.0);
    QWidget* page = present(QStringLiteral("ZS_AUDIO"))
                        ? zoomAudioLike(present(QStringLiteral("ZS_PIN")), present(QStringLiteral("ZS_POS")))
                        : new ZoomStateProbe(tokens);
    PageZoomContainer* container = ownedContainer(page, scale);
    QPointer<QWidget> window = zoomWindow(QRect(100, 100, 500, 300), container, false);
    co_await Clock::shared().sleep(800);
    for (const double next : kScales) {
        *scale = next;
        // The container is a child of the window, so the window's QPointer guards this plain
        // pointer too. Without a window the loop still runs through and the report is still
        // written.
        if (window)
            container->setScale(next);
        co_await Clock::shared().sleep(400);
    }
    co_await Clock::shared().sleep(400);
    SelfCheckLines lines;
    for (const QString& line : reportLines(*tokens))
        lines.append(line);
    if (window)
        window->close();
    lines.finish(reportPath, quit);
}

} // namespace ZoomStateTest

// ---- zoom anchor -----------------------------------------------------------------------

namespace {

// The marker is a descendant of the page, which owns it.
struct ZoomAnchorPage
{
    QWidget* page = nullptr;
    QWidget* marker = nullptr;
};

/// A grey area beside a 260-point column whose red 20-point marker sits
/// 280 points down, every size scaled as the pages' are.
ZoomAnchorPage zoomAnchorPage()
{
    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* grey = new QWidget;
    // A plain child widget paints no background of its own without this, and the palette colour
    // would not show.
    grey->setAutoFillBackground(true);
    QPalette greyPalette = grey->palette();
    greyPalette.setColor(QPalette::Window, QColor(128, 128, 128, 51));
    grey->setPalette(greyPalette);
    grey->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The grey area takes all spare width, which keeps the column at the right edge and the marker
    // away from the page's centre.
    row->addWidget(grey, 1);
    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    auto* above = new QWidget;
    auto* marker = new QWidget;
    marker->setAutoFillBackground(true);
    QPalette red = marker->palette();
    red.setColor(QPalette::Window, Qt::red);
    marker->setPalette(red);
    stack->addWidget(above);
    stack->addWidget(marker, 0, Qt::AlignHCenter);
    stack->addStretch(1);
    row->addWidget(column);
    UIScale::track(column, [column, stack, above, marker] {
        column->setFixedWidth(UIScale::px(column, 260));
        above->setFixedHeight(UIScale::px(column, 280));
        marker->setFixedSize(UIScale::px(column, 20), UIScale::px(column, 20));
        // The spacing also lies above the marker: unscaled, its top is at 280 + 8 = 288 and its
        // centre at 298.
        stack->setSpacing(UIScale::px(column, 8));
    });
    return {page, marker};
}

/// The marker's centre where it shows now, in the container's visible area.
QPointF zoomMarkerCentre(const QWidget* marker, const QWidget* viewport)
{
    // The viewport must be an ancestor of the marker for mapTo(). Halves are kept as fractions, so
    // a 21-pixel marker has its centre at 10.5.
    return marker->mapTo(viewport, QPointF(marker->width() / 2.0, marker->height() / 2.0));
}

double zoomDistance(QPointF a, QPointF b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

} // namespace

namespace ZoomAnchorTest {

QCoro::Task<> run(QString reportPath, std::function<void()> quit)
{
    auto scale = std::make_shared<double>(1.0);
    const ZoomAnchorPage content = zoomAnchorPage();
    PageZoomContainer* container = ownedContainer(content.page, scale);
    QPointer<QWidget> window = zoomWindow(QRect(100, 100, 900, 560), container, false);
    QPointer<QWidget> marker = content.marker;
    co_await Clock::shared().sleep(1000);

    SelfCheckLines lines;
    // Asked for only after the window has been up for a second. The line below is also written
    // when the window or the marker has gone.
    ZoomController* controller = ZoomController::last();
    if (!controller || !window || !marker) {
        lines.append(QStringLiteral("NO CONTROLLER"));
        lines.finish(reportPath, quit);
        co_return;
    }
    const QWidget* viewport = container->scrollArea()->viewport();
    // The starting centre is both the cursor position for the zoom and the fixed point every
    // deviation is measured from; a perfectly held anchor gives 0.
    const QPointF p = zoomMarkerCentre(marker, viewport);
    controller->setTestCursor(p);
    lines.append(QStringLiteral("start marker=") + QString::number(int(p.x())) + u',' +
                 QString::number(int(p.y())) + u' ' + controller->debugState());

    double largest = 0;
    for (int n = 1; n <= kRequests; ++n) {
        // Each request multiplies the scale the controller has at that moment, so the steps
        // compound.
        controller->request(controller->scale() * kFactor);
        co_await Clock::shared().sleep(kIntervalMs);
        if (!window || !marker)
            break;
        // Sampled once per interval, after the wait; movement between two samples is not seen.
        largest = std::max(largest, zoomDistance(zoomMarkerCentre(marker, viewport), p));
    }
    co_await Clock::shared().sleep(400);
    // If the window is gone this is (0, 0), and finalDev becomes the distance from the origin:
    // 500.0 for a start at (300, 400).
    const QPointF last = window && marker ? zoomMarkerCentre(marker, viewport) : QPointF();
    lines.append(QStringLiteral("end ") + controller->debugState());
    // The printed coordinates are cut to whole numbers, while finalDev is worked out from the
    // uncut ones.
    lines.append(QString::asprintf("scale=%.2f maxDevDuring=%.1f pt final=%d,%d finalDev=%.1f pt", *scale,
                                   largest, int(last.x()), int(last.y()), zoomDistance(last, p)));
    if (window)
        window->close();
    lines.finish(reportPath, quit);
}

} // namespace ZoomAnchorTest

// ---- zoom scroll -----------------------------------------------------------------------

namespace {

/// The first scroll area, in pre-order, whose content is more than the
/// margin taller than its visible area; searched afresh at every use.
QAbstractScrollArea* zoomInnerScroll(const QWidget* window)
{
    if (!window)
        return nullptr;
    // The search is recursive and includes the container's own scroll area, which is passed over
    // only while its content stays within the margin.
    for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) {
        if (SelfCheckWidgets::documentHeight(area) > area->viewport()->height() + ZoomScrollTest::kMargin)
            return area;
    }
    return nullptr;
}

// -1 means that no area qualifies, as 0 is a real offset at the top.
double zoomScrollOffset(const QWidget* window)
{
    const QAbstractScrollArea* area = zoomInnerScroll(window);
    return area ? double(area->verticalScrollBar()->value()) : -1.0;
}

// The point is in the window's coordinates and the wheel turns vertically only.
void zoomDeliverWheel(QWidget* window, QPointF point)
{
    SelfCheckWidgets::deliverWheel(window, point, QPoint(0, ZoomScrollTest::kDelta));
}

QWidget* zoomScrollList(bool bothWays)
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(bothWays ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    for (int i = 0; i < 200; ++i)
        rows->addWidget(new QLabel(QStringLiteral("Rida ") + QString::number(i)));
    UIScale::track(content, [content, rows] { rows->setSpacing(UIScale::px(content, 4)); });
    area->setWidget(content);
    return area;
}

} // namespace

namespace ZoomScrollTest {

// Whole numbers get a decimal part: 120 becomes "120.0" and -1 "-1.0". Text that already has a
// point or an exponent stays as it is, as do infinities and NaN.
QString offsetText(double offset)
{
    QString text = QString::number(offset, 'g', QLocale::FloatingPointShortest);
    if (std::isfinite(offset) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

QCoro::Task<> run(QString reportPath, std::function<void()> quit)
{
    auto scale = std::make_shared<double>(1.0);
    PageZoomContainer* container = ownedContainer(zoomScrollList(present(QStringLiteral("ZS_BOTH"))), scale);
    QPointer<QWidget> window = zoomWindow(QRect(120, 120, 600, 400), container, true);
    co_await Clock::shared().sleep(1000);

    const double before = zoomScrollOffset(window);
    if (window) {
        const QPointF middle(window->width() / 2.0, window->height() / 2.0);
        if (present(QStringLiteral("ZS_PID"))) {
            // Queued calls run only once the coroutine suspends at the sleep below. The window is
            // their context, so Qt drops those still pending if it is destroyed, and `w` is not
            // used after that.
            for (int i = 0; i < kEvents; ++i)
                QMetaObject::invokeMethod(
                    window, [w = window.data(), middle] { zoomDeliverWheel(w, middle); },
                    Qt::QueuedConnection);
        } else {
            // Here all events are delivered one after another before the event loop gets a turn.
            for (int i = 0; i < kEvents; ++i)
                zoomDeliverWheel(window, middle);
        }
    }
    // Gives queued events and any scrolling they start time to finish before the second reading.
    co_await Clock::shared().sleep(500);
    const double after = zoomScrollOffset(window);
    SelfCheckLines lines;
    lines.append(QStringLiteral("inner=") + QLatin1String(zoomInnerScroll(window) ? "true" : "false") +
                 QStringLiteral(" before=") + offsetText(before) + QStringLiteral(" after=") +
                 offsetText(after) + QStringLiteral(" scrolled=") +
                 QLatin1String(after > before ? "true" : "false"));
    if (window)
        window->close();
    lines.finish(reportPath, quit);
}

} // namespace ZoomScrollTest

namespace ZoomChecks {

// Each switch's value is the path of its report. QCoro starts the coroutine at once and lets it
// run on after the returned task is dropped; `quit` is handed on to finish().
void registerIn(SelfCheckTable& table)
{
    table.add(ZoomStateTest::kSwitch,
              [](const ShellContext&, const SelfCheckLaunch& launch, const SelfCheckTable::Quit& quit) {
                  ZoomStateTest::run(launch.value, quit);
              });
    table.add(ZoomAnchorTest::kSwitch,
              [](const ShellContext&, const SelfCheckLaunch& launch, const SelfCheckTable::Quit& quit) {
                  ZoomAnchorTest::run(launch.value, quit);
              });
    table.add(ZoomScrollTest::kSwitch,
              [](const ShellContext&, const SelfCheckLaunch& launch, const SelfCheckTable::Quit& quit) {
                  ZoomScrollTest::run(launch.value, quit);
              });
}

} // namespace ZoomChecks
