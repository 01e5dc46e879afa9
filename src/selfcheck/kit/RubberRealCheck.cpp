/*
 * Opens a family page in the main window, plans three drags from the strip frames found there and
 * plays them as posted mouse events. The frames are read once, put in reading order for the report
 * and turned into drags; each drag becomes twelve events posted one by one. The band's record for
 * the space is reset before a drag and read after it, so a result line belongs to its own drag.
 * Without a window or strips the report ends early with a line saying so, and finish() still gets
 * `quit`.
 */
#include "selfcheck/kit/RubberRealCheck.h"

#include "platform/Clock.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckTable.h"
#include "selfcheck/shell/ClickCheck.h"
#include "shell/AppModel.h"
#include "ui/kit/input/RubberBandAreas.h"
#include "ui/shell/ShellSlots.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Adds ".0" when the shortest form looks like a whole number: 12 becomes "12.0", while 22.5 and
// 1e+20 stay as they are. The test for 'n' leaves "inf" and "nan" alone.
QString rubberRealNumber(double value)
{
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n'))
        text += QStringLiteral(".0");
    return text;
}

void rubberRealPost(QWidget* window, QEvent::Type type, QPointF point)
{
    QWindow* handle = window ? window->windowHandle() : nullptr;
    if (!handle)
        return;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    auto* event =
        new QMouseEvent(type, point, point, window->mapToGlobal(point), button, buttons, Qt::NoModifier);
    // Stamped with the uptime, as the desktop does: the band takes a press
    // with the stamp and place of the one before for its copy.
    QElapsedTimer uptime;
    // start() takes a clock reading and msecsSinceReference() returns that reading itself, not a
    // span, so the timer is of no use afterwards.
    uptime.start();
    event->setTimestamp(quint64(uptime.msecsSinceReference()));
    QCoreApplication::postEvent(handle, event);
}

/// A press at the start, ten moves on to the end and a release there.
QList<std::pair<QEvent::Type, QPointF>> rubberRealEvents(const RubberRealTest::Drag& drag)
{
    QList<std::pair<QEvent::Type, QPointF>> events;
    events.append({QEvent::MouseButtonPress, drag.start});
    // Dividing by 10.0 keeps the fraction; with whole numbers steps 1 to 9 would all stay at the
    // start. From x = 100 to 200 the moves go to 110, 120 and so on, and the tenth lies exactly on
    // the end, where the release follows.
    for (int step = 1; step <= 10; ++step)
        events.append({QEvent::MouseMove, drag.start + (drag.end - drag.start) * (step / 10.0)});
    events.append({QEvent::MouseButtonRelease, drag.end});
    return events;
}

QString rubberRealResult(const RubberRealTest::Drag& drag, const QString& space)
{
    // "-" stands for no selection recorded for the space; a recorded but empty one leaves nothing
    // after "selected=". The coordinates in the line are cut to whole numbers, while the posted
    // events keep their fractions.
    QString selected = QStringLiteral("-");
    if (const std::optional<StripIdSet> selection = RubberBandAreas::lastSelection(space)) {
        QStringList ids(selection->cbegin(), selection->cend());
        ids.sort();
        selected = ids.join(u',');
    }
    return drag.name +
           QStringLiteral(": start=(%1,%2) end=(%3,%4) started=")
               .arg(int(drag.start.x()))
               .arg(int(drag.start.y()))
               .arg(int(drag.end.x()))
               .arg(int(drag.end.y())) +
           QLatin1String(RubberBandAreas::started(space) ? "true" : "false") + QStringLiteral(" selected=") +
           selected;
}

} // namespace

namespace RubberRealTest {

QString rectText(const QRectF& rect)
{
    return u'(' + rubberRealNumber(rect.x()) + QStringLiteral(", ") + rubberRealNumber(rect.y()) +
           QStringLiteral(", ") + rubberRealNumber(rect.width()) + QStringLiteral(", ") +
           rubberRealNumber(rect.height()) + u')';
}

QStringList readingOrder(const QHash<QString, QRectF>& strips)
{
    QStringList ids = strips.keys();
    // The edges are compared exactly, because a tolerance could break the consistent order
    // std::sort requires. The id settles equal positions, so the result does not depend on the
    // hash's order.
    std::sort(ids.begin(), ids.end(), [&strips](const QString& a, const QString& b) {
        const QRectF ra = strips.value(a);
        const QRectF rb = strips.value(b);
        if (ra.top() != rb.top())
            return ra.top() < rb.top();
        if (ra.left() != rb.left())
            return ra.left() < rb.left();
        return a < b;
    });
    return ids;
}

// Example: strips of 100 × 120 at (12, 40), (118, 40) and (12, 166) in an area from y = 0 to 400.
// The first row ends at x = 218 and the lowest strip at y = 286. The drags then run from (248,
// 326) to (22, 50), from (17, 34) to (168, 100) and from (248, 100) to (62, 105). min() and max()
// hold the first two starts 10 above the area's bottom and 4 below its top when the strips come
// close to those edges.
QList<Drag> drags(const QRectF& area, const QHash<QString, QRectF>& strips)
{
    const QStringList order = readingOrder(strips);
    if (order.isEmpty())
        return {};
    const QRectF first = strips.value(order.first());
    QRectF last = first;
    double bottom = first.bottom();
    for (const QRectF& strip : strips) {
        // Strips whose top is less than 2 from the first one's count as its row. The furthest
        // right edge wins, whatever order the hash yields.
        if (std::abs(strip.top() - first.top()) < 2 && strip.right() > last.right())
            last = strip;
        bottom = std::max(bottom, strip.bottom());
    }
    return {{QStringLiteral("alt üles"),
             {last.right() + 30, std::min(area.bottom() - 10, bottom + 40)},
             {first.left() + 10, first.top() + 10}},
            {QStringLiteral("ülevalt alla"),
             {first.left() + 5, std::max(area.top() + 4, first.top() - 6)},
             {last.center().x(), first.center().y()}},
            {QStringLiteral("kasti kõrvalt"),
             {last.right() + 30, first.center().y()},
             {first.center().x(), first.center().y() + 5}}};
}

// The text arguments come by value, so the coroutine keeps its own copies across the waits. `app`
// is a reference and must stay alive until its use before the first wait.
QCoro::Task<> run(AppModel& app, QString dir, OtherSystemKind system, QString space,
                  std::function<void()> quit)
{
    QDir().mkpath(dir);
    const QString report = dir + QStringLiteral("/report.txt");
    app.setOtherSystem(system);
    co_await Clock::shared().sleep(kStartMs);

    SelfCheckLines lines;
    // The window may be closed during the waits below. The pointer then turns null and the
    // remaining events are dropped, yet the result lines are still written.
    QPointer<QWidget> window = ClickTest::window();
    if (!window) {
        lines.append(QStringLiteral("NO WINDOW"));
        lines.finish(report, quit);
        co_return;
    }
    window->raise();
    window->activateWindow();
    // A space without recorded frames is treated like one with no strips and leads to the "NO
    // STRIPS" report.
    const RubberBandAreas::Frames frames = RubberBandAreas::frames(space).value_or(RubberBandAreas::Frames());
    lines.append(QStringLiteral("area=") + rectText(frames.area) + QStringLiteral(" strips=") +
                 QString::number(frames.strips.size()));
    for (const QString& id : readingOrder(frames.strips))
        lines.append(QStringLiteral("  strip ") + id + u' ' + rectText(frames.strips.value(id)));
    if (frames.strips.isEmpty()) {
        lines.append(QStringLiteral("NO STRIPS"));
        lines.finish(report, quit);
        co_return;
    }
    const QList<Drag> planned = drags(frames.area, frames.strips);
    for (const Drag& drag : planned) {
        RubberBandAreas::reset(space);
        const QList<std::pair<QEvent::Type, QPointF>> events = rubberRealEvents(drag);
        for (const auto& event : events) {
            rubberRealPost(window, event.first, event.second);
            co_await Clock::shared().sleep(kEventMs);
        }
        // Gives the release time to take effect before the outcome is read.
        co_await Clock::shared().sleep(kSettleMs);
        lines.append(rubberRealResult(drag, space));
    }
    lines.finish(report, quit);
}

void registerIn(SelfCheckTable& table, const SelfCheckFamilies& families)
{
    // The station manager names the family and its space; the transmitters'
    // page is what it chooses by default.
    table.add(kSwitch, [families](const ShellContext& context, const SelfCheckLaunch& launch,
                                  const SelfCheckTable::Quit& quit) {
        run(context.app(), launch.value, launch.system.value_or(families.transmitters),
            launch.space.isEmpty() ? QStringLiteral("psmGrid") : launch.space, quit);
    });
}

} // namespace RubberRealTest
