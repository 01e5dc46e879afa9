/*
 * Drives the main window through a timed, unattended probe of one section's page and writes what
 * it saw as report lines. A coroutine sizes the window, opens the section, records the visible
 * scroll areas and the widget under a probe point, then takes one of four branches: routing-matrix
 * clicks, title band, stall bench or plain wheel steps. One shared run object carries options,
 * window, areas and lines from step to step, and measuring must come before any wheel step because
 * it sets the event point and the starting offsets. Each branch ends by writing the report,
 * putting the kept window frame keys back and quitting.
 */
#include "selfcheck/pages/PageScrollCheck.h"

#include "platform/Clock.h"
#include "platform/Environment.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckTable.h"
#include "selfcheck/SelfCheckWidgets.h"
#include "selfcheck/zoom/ZoomChecks.h"
#include "shell/AppModel.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/ZoomController.h"
#include "ui/shell/ShellSlots.h"
#include "ui/zadezavu/audioio/matrix/MatrixCellRow.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/shell/audioio/matrix/MatrixCell.h"
#include "zadezavu/shell/audioio/matrix/MatrixHover.h"
#include "zadezavu/stations/StationTabs.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <memory>
#include <utility>

namespace {

constexpr int kSetUpMs = 1500;
// Counted from the start of the run, not from set-up: run() sleeps 1500 ms, sets up, then sleeps
// the remaining 4000 - 1500 = 2500 ms. It must stay above kSetUpMs.
constexpr int kMeasureMs = 4000;
constexpr int kMaxWidth = 1728;
// Negative, which in Qt's wheel convention scrolls towards the end of the page.
constexpr int kWheelDelta = -40;
constexpr int kSamples = 6;
constexpr int kSampleMs = 80;
// Counted from the wheel steps. The samples already use 6 × 80 = 480 ms of it, so run() waits
// another 120 ms; raising kSamples or kSampleMs needs this value to stay at or above their
// product.
constexpr int kScrollReportMs = 600;

// None when the variable is unset or its trimmed text is no number, since `ok` then stays or
// becomes false. Callers rely on this to keep their default through value_or().
std::optional<double> pageNumber(const QString& variable)
{
    const std::optional<QString> text = Environment::value(variable);
    bool ok = false;
    const double value = text ? text->trimmed().toDouble(&ok) : 0;
    return ok ? std::optional<double>(value) : std::nullopt;
}

bool pagePresent(const QString& variable)
{
    // Presence alone counts, so a variable set to "0" also reads as true.
    return Environment::value(variable).has_value();
}

/// The class name without its namespaces.
QString pageClassName(const QObject* object)
{
    const QString name = QString::fromLatin1(object->metaObject()->className());
    const qsizetype colons = name.lastIndexOf(QStringLiteral("::"));
    // Without "::" the search gives -1 and the name is returned whole; "A::B::Row" finds the last
    // pair at 4 and returns the text from 6, "Row".
    return colons < 0 ? name : name.mid(colons + 2);
}

QString pageNumberText(double value)
{
    return QString::number(qint64(value)); // toward zero
}

QString pageFlag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

/// The widget's place in the window as "left,top wxh".
QRect pageRectInWindow(const QWidget* widget)
{
    // window() is the widget itself or one of its ancestors, which mapTo() requires; a top-level
    // widget therefore yields 0,0.
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

QString pageChainElement(const QWidget* widget)
{
    const QRect r = pageRectInWindow(widget);
    return pageClassName(widget) + u'[' + QString::number(r.x()) + u',' + QString::number(r.y()) + u' ' +
           QString::number(r.width()) + u'x' + QString::number(r.height()) + u']';
}

/// The first shown, resizable window (the main window before any other).
QWidget* pageTestWindow()
{
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        // Popups, tool tips and tool windows have other window types and drop out here. Equal
        // minimum and maximum sizes mean a fixed-size window, which set-up could not resize.
        if (!w->isVisible() || (type != Qt::Window && type != Qt::Dialog) ||
            w->minimumSize() == w->maximumSize())
            continue;
        if (qobject_cast<QMainWindow*>(w))
            return w;
        // Kept as the fallback; the loop goes on because a main window may still follow and takes
        // precedence.
        if (!found)
            found = w;
    }
    return found;
}

/// What the window shows its page in: a main window's central widget.
QWidget* pageContent(QWidget* window)
{
    // May be null when the main window has no central widget; measure() then reports NO WINDOW.
    if (auto* main = qobject_cast<QMainWindow*>(window))
        return main->centralWidget();
    return window;
}

/// The deepest widget at a point of `view`, or `view` itself; none outside it.
QWidget* pageHit(QWidget* view, QPoint point)
{
    if (!view || !view->rect().contains(point))
        return nullptr;
    QWidget* child = view->childAt(point);
    // childAt() gives null where no child lies, so the view stands in for itself. A null result of
    // this function thus means no view or a point outside it.
    return child ? child : view;
}

/// The state of one run, shared by its steps.
struct PageScrollRun
{
    PageScrollTest::Options options;
    QString path;
    std::function<void()> quit;
    /// The open tabs while they exist, and the application model, read only then.
    QPointer<StationTabs> tabs;
    AppModel* app = nullptr;
    SelfCheckLines lines;
    // Guarded pointers, because the run sleeps between its steps and widgets can be destroyed
    // meanwhile.
    QPointer<QWidget> window;
    QPointer<QWidget> content;
    QList<QPointer<QAbstractScrollArea>> areas;
    // The offset of areas[i] before any wheel step, under the same index i. Entries are never
    // removed from either list, so the indexes keep matching.
    QList<int> initial;
    QPoint event; ///< the probe point in the window
    // Holds the stored window frame keys from the start of the run until finish() moves it out.
    std::unique_ptr<SelfCheckKeptKeys> frames;

    [[nodiscard]] static int offsetOf(const QAbstractScrollArea* area)
    {
        // A destroyed area counts as offset 0, so offsets() keeps one value per area and the
        // columns of successive samples stay aligned.
        return area ? area->verticalScrollBar()->value() : 0;
    }

    [[nodiscard]] QString offsets() const
    {
        QStringList values;
        for (const QPointer<QAbstractScrollArea>& area : areas)
            values.append(QString::number(offsetOf(area)));
        return values.join(u',');
    }

    void setUp()
    {
        window = pageTestWindow();
        const QList<QScreen*> screens = QGuiApplication::screens();
        if (window && !screens.isEmpty()) {
            const QRect visible = screens.first()->availableGeometry();
            // The window is limited both by the screen and by the wanted size: on an available
            // area 1920 wide it becomes 1728 wide, on one 1440 wide it becomes 1440.
            window->setGeometry(visible.left(), visible.top(), std::min(visible.width(), kMaxWidth),
                                std::min(visible.height(), options.height));
        }
        // Must precede the calls below: `app` is a plain pointer that may be read only while the
        // tabs exist.
        if (!tabs)
            return;
        // The three optional page choices are emptied before the section is set. The page then has
        // the 2500 ms wait in run() to be built and laid out before measure() looks at it.
        app->setHubPage(std::nullopt);
        app->setFreqPage(std::nullopt);
        app->setOtherSystem(std::nullopt);
        app->setSection(options.section);
    }

    /// The lines every mode begins with; false when there is no window.
    bool measure()
    {
        const ReadTab active = tabs ? tabs->activeTab() : ReadTab{};
        // An offline station answers in-process: it is never connected to a base station.
        const bool connected = active && !StationIdentity::isOffline(*active.read) &&
                               active.connection->state().kind() == StationState::ConnectionState::connected;
        lines.append(QStringLiteral("section=") + options.section.rawValue() + QStringLiteral(" stations=") +
                     QString::number(tabs ? tabs->tabs().size() : 0) + QStringLiteral(" connected=") +
                     pageFlag(connected));
        // Looked up again rather than reusing the window from setUp(), since another window may
        // have come or gone during the wait.
        window = pageTestWindow();
        content = window ? pageContent(window) : nullptr;
        if (!window || !content) {
            lines.append(QStringLiteral("NO WINDOW"));
            return false;
        }
        window->raise();
        window->activateWindow();
        // Sets Qt's own idea of the active window, even where the window manager does not grant
        // the activation request above. It has to happen before the "key=" value below is read.
        QApplication::setActiveWindow(window);
        const ZoomController* zoom = ZoomController::last();
        // Without tabs the key is empty and the level is reported as 1.0, so `app` is left
        // untouched.
        const QString key = tabs ? app->zoomKey(options.section) : QString();
        lines.append(QStringLiteral("key=") + pageFlag(QApplication::activeWindow() == window) +
                     QStringLiteral(" zoom=") + (zoom ? zoom->debugState() : QStringLiteral("-")) +
                     QStringLiteral(" zoomKey=") + key + QStringLiteral(" level=") +
                     ZoomScrollTest::offsetText(tabs ? app->zoomLevel(key) : 1.0));

        // Searches all descendants, nested scroll areas included. The visible ones are appended to
        // `areas`, so measure() is meant to run once per run object.
        for (QAbstractScrollArea* area : content->findChildren<QAbstractScrollArea*>()) {
            if (!area->isVisible())
                continue;
            areas.append(area);
            const QRect r = pageRectInWindow(area);
            // Position and size are in window coordinates. A "doc" larger than "h" means the area
            // has something to scroll, and "clip.y" is its current offset.
            lines.append(QStringLiteral("scroll x=") + QString::number(r.x()) + QStringLiteral(" y=") +
                         QString::number(r.y()) + QStringLiteral(" w=") + QString::number(r.width()) +
                         QStringLiteral(" h=") + QString::number(r.height()) + QStringLiteral(" doc=") +
                         QString::number(SelfCheckWidgets::documentHeight(area)) +
                         QStringLiteral(" clip.y=") + QString::number(offsetOf(area)));
        }

        // Both options are fractions of the page, with y counted from the bottom: on a 1000 × 800
        // page, x 0.5 and y 0.25 give the point 500,600.
        const QPointF probe(options.x * content->width(), (1.0 - options.y) * content->height());
        QWidget* hit = pageHit(content, probe.toPoint());
        lines.append(QStringLiteral("hit=") + (hit ? pageClassName(hit) : QStringLiteral("nil")) +
                     QStringLiteral(" at ") + pageNumberText(probe.x()) + u',' + pageNumberText(probe.y()));
        QStringList chain;
        // Walks from the hit widget up to and including its window, so the line reads innermost
        // first. It stays empty when the point hit nothing.
        for (QWidget* w = hit; w; w = w->isWindow() ? nullptr : w->parentWidget())
            chain.append(pageChainElement(w));
        lines.append(QStringLiteral("chain: ") + chain.join(QStringLiteral(" ← ")));

        for (const QPointer<QAbstractScrollArea>& area : std::as_const(areas))
            initial.append(offsetOf(area));
        // Wheel events are delivered to the window, so the probe point is converted from page to
        // window coordinates here. Until this line has run, wheel() would aim at 0,0.
        event = content->mapTo(window, probe.toPoint());
        return true;
    }

    void wheel(int delta) const { SelfCheckWidgets::deliverWheel(window, event, QPoint(0, delta)); }

    void scrollReport()
    {
        bool moved = false;
        for (qsizetype i = 0; i < areas.size(); ++i) {
            const int now = offsetOf(areas.at(i));
            // A destroyed area reads as 0 and could look moved, hence the separate null test. It
            // also protects the geometry call below.
            if (!areas.at(i) || now == initial.at(i))
                continue;
            moved = true;
            const QRect r = pageRectInWindow(areas.at(i));
            lines.append(QStringLiteral("MOVED scroll x=") + QString::number(r.x()) + QStringLiteral(" w=") +
                         QString::number(r.width()) + u' ' + QString::number(initial.at(i)) +
                         QStringLiteral(" → ") + QString::number(now));
        }
        lines.append(QStringLiteral("scrolled=") + pageFlag(moved));
        if (!options.shot.isEmpty() && content)
            (void)content->grab().save(options.shot, "PNG");
    }

    /// The band between the window's top and its page: what each point
    /// there hits. The window manager draws the title bar outside the
    /// window, so whatever only the title bar knows is "-".
    void titleBarProbe()
    {
        // The height of the band above the page. With 40 the rows probed are y = 6, 18 and 30;
        // with 6 or less the loop below does not run.
        const int top = content->mapTo(window, QPoint(0, 0)).y();
        lines.append(QStringLiteral("window=") + QString::number(window->frameGeometry().width()) + u'x' +
                     QString::number(window->frameGeometry().height()) + QStringLiteral(" layoutMaxY=") +
                     QString::number(top) + QStringLiteral(" frameH=") + QString::number(window->height()));
        for (int y = 6; y < top; y += 12) {
            QStringList entries;
            for (int x = 10; x < window->width(); x += 40) {
                // Hits are looked up from the window, not the page, because the band lies outside
                // the central widget.
                const QWidget* hit = pageHit(window, QPoint(x, y));
                entries.append(QString::number(x) + QStringLiteral(":-") +
                               (hit ? pageClassName(hit).left(18) : QStringLiteral("nil")));
            }
            lines.append(QStringLiteral("y=") + QString::number(y) + u' ' + entries.join(u' '));
        }
        // 24 and 6 points below the top edge.
        const QPoint fixed[] = {QPoint(1000, 24), QPoint(570, 24), QPoint(1000, 6)};
        for (const QPoint p : fixed) {
            QStringList elements;
            // The window itself is left out of the chain, so a point outside the window and one on
            // its bare background both give an empty list after the colon.
            for (const QWidget* w = pageHit(window, p); w && w != window; w = w->parentWidget()) {
                QString element = pageClassName(w) + QStringLiteral(" mdcmw=-");
                // The hit on a spin box is normally its inner line edit, which is listed with its
                // text first; the spin box then follows as the next element, marked as a control.
                if (const auto* label = qobject_cast<const QLabel*>(w))
                    element += QStringLiteral(" text='") + label->text() + QStringLiteral("' sel=") +
                               pageFlag(label->textInteractionFlags().testFlag(Qt::TextSelectableByMouse)) +
                               QStringLiteral(" edit=false");
                else if (const auto* field = qobject_cast<const QLineEdit*>(w))
                    element += QStringLiteral(" text='") + field->text() +
                               QStringLiteral("' sel=true edit=") + pageFlag(!field->isReadOnly());
                else if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
                         qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w))
                    element += QStringLiteral(" control");
                elements.append(element);
            }
            lines.append(u'@' + QString::number(p.x()) + u',' + QString::number(p.y()) +
                         QStringLiteral(": ") + elements.join(QStringLiteral(" ← ")));
        }
        lines.append(QStringLiteral("title='") + window->windowTitle() +
                     QStringLiteral("' subtitle='-' titleVisibility=- toolbarStyle=-"));
    }

    /// Writes the report, puts the stored window frames back and ends.
    void finish()
    {
        // Every main window forgets its state before the report is finished. The kept keys come
        // back later, in the callback.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* main = qobject_cast<MainWindow*>(w))
                main->forgetWindowState();
        // Moved from unique to shared ownership so that the lambda can be copied, as a
        // std::function target must be. The lambda also takes a copy of `quit` and no `this`, so
        // it does not depend on the run object staying alive.
        const std::shared_ptr<SelfCheckKeptKeys> kept(std::move(frames));
        lines.finish(path, [kept, quit = quit] {
            if (kept)
                kept->restore();
            if (quit)
                quit();
            else
                QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                          Qt::QueuedConnection);
        });
    }
};

/// Ticks every 2 ms and counts the gaps longer than a frame while 60 wheel
/// steps go to the page, one every 16 ms.
class PageBench
{
public:
    // Keeps a reference, so the run must outlive the bench; run() destroys the bench before it
    // finishes. The timer lambdas capture `this` without a context object, which holds because
    // both timers are members and die with it.
    PageBench(PageScrollRun& run)
        : m_run(run)
    {
        // Started before the timers: m_last is 0, so the first gap is measured from this moment.
        m_clock.start();
        // Qt's default coarse timers may drift by several percent, which would blur intervals this
        // short.
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(2);
        QObject::connect(&m_tick, &QTimer::timeout, [this] { tick(); });
        m_wheel.setTimerType(Qt::PreciseTimer);
        m_wheel.setInterval(16);
        QObject::connect(&m_wheel, &QTimer::timeout, [this] { wheel(); });
        m_tick.start();
        m_wheel.start();
    }

    [[nodiscard]] QString line()
    {
        // Both timers stop before the values are read, so the counters and the offsets belong to
        // the same moment.
        m_tick.stop();
        m_wheel.stop();
        QStringList ys;
        for (const QPointer<QAbstractScrollArea>& area : std::as_const(m_run.areas))
            ys.append(QString::number(PageScrollRun::offsetOf(area)) + u'/' +
                      QString::number(SelfCheckWidgets::documentHeight(area)));
        return QString::asprintf("BENCH maxGap=%.0fms stalls>17ms=%d stallTime=%.0fms", m_largest / 1e6,
                                 m_stalls, double(m_stallTime) / 1e6) +
               QStringLiteral(" y=") + ys.join(u',');
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        // Stores the new time and returns the old one in one step, so gaps join without overlap.
        const qint64 gap = now - std::exchange(m_last, now);
        // In nanoseconds. A stall adds its whole length, not the part above 17 ms: gaps of 5, 23
        // and 40 ms give two stalls, a stall time of 63 ms and a largest gap of 40 ms.
        if (gap > 17'000'000) {
            ++m_stalls;
            m_stallTime += gap;
        }
        m_largest = std::max(m_largest, double(gap));
    }
    void wheel()
    {
        // 60 steps at 16 ms take about 960 ms, well inside the 1600 ms that run() waits. The timer
        // stops itself on the tick after the last step.
        if (m_steps >= 60) {
            m_wheel.stop();
            return;
        }
        ++m_steps;
        // m_steps is already raised, so it runs from 1 to 60. With upDown, steps 1 to 29 send -12
        // each (-348 in all) and steps 30 to 60 send +20 each (+620), enough to pass the starting
        // offset; without it the sum is -720.
        m_run.wheel(m_run.options.upDown && m_steps >= 30 ? 20 : -12);
    }

    PageScrollRun& m_run;
    QElapsedTimer m_clock;
    QTimer m_tick;
    QTimer m_wheel;
    qint64 m_last = 0;
    int m_stalls = 0;
    qint64 m_stallTime = 0;
    double m_largest = 0;
    int m_steps = 0;
};

// ---- routing-matrix clicks ---------------------------------------------------------------

/// The middle of cell `column` of a recorded matrix row, in the window;
/// none without a frame or past the row's cells.
std::optional<QPointF> matrixCellPoint(QWidget* window, const QString& key, qsizetype column)
{
    // Frames exist for rows built while MatrixRowProbe was on, which is why run() turns it on
    // before the page is built.
    const auto frame = MatrixRowProbe::frames().constFind(key);
    if (frame == MatrixRowProbe::frames().cend() || column < 0 || !window)
        return std::nullopt;
    double factor = 1.0;
    // The recorded frame is in window coordinates. The zoom factor comes from the cell row found
    // at its centre or among that widget's ancestors; if there is none, it stays 1.0.
    for (QWidget* w = window->childAt(frame->center().toPoint()); w; w = w->parentWidget()) {
        if (qobject_cast<MatrixCellRow*>(w)) {
            factor = UIScale::factorFor(w);
            break;
        }
    }
    const double pitch = MatrixGeometry::kPitch * factor;
    // Width over pitch gives the number of cells, and rounding absorbs fractions from scaling.
    // With a pitch of 20 and a width of 160 there are 8 cells, so column 7 is the last one
    // accepted.
    if (pitch <= 0 || double(column) >= std::round(frame->width() / pitch))
        return std::nullopt;
    return QPointF(frame->left() + MatrixGeometry::cellCentre(column) * factor, frame->center().y());
}

QString matrixFrameText(const QString& key)
{
    const auto frame = MatrixRowProbe::frames().constFind(key);
    if (frame == MatrixRowProbe::frames().cend())
        return QStringLiteral("-");
    return pageNumberText(frame->left()) + u',' + pageNumberText(frame->top()) + u' ' +
           pageNumberText(frame->width()) + u'x' + pageNumberText(frame->height());
}

void matrixClick(QWidget* window, QPointF p)
{
    // The widget that took the press is handed to the release, so both halves of the click reach
    // the same target. The release reports no held buttons, as Qt does for the last button let go.
    QWidget* pressed =
        SelfCheckWidgets::deliverMouse(window, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    SelfCheckWidgets::deliverMouse(window, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton,
                                   pressed);
}

bool matrixIsSEK(const MobileDevice& device)
{
    return device.json[QStringLiteral("type")].value_or(JSONValue()).stringValue() == QLatin1String("SEK");
}

/// The sheet the window shows, if any.
QDialog* matrixSheet(QWidget* window)
{
    if (!window)
        return nullptr;
    for (SheetOverlay* overlay : window->findChildren<SheetOverlay*>())
        if (overlay->isVisible() && overlay->dialog())
            return overlay->dialog();
    return nullptr;
}

/// For every device in order, the outputs its MIC link plays on.
QList<QList<qint64>> matrixMicOutputs(const StationRead& store)
{
    // Built in device order and compared as a whole by the drag step, so a changed order of
    // devices or outputs also counts as a change.
    QList<QList<qint64>> all;
    for (const MobileDevice& device : store.devices()) {
        QList<qint64> ids;
        for (const AudioPort& output : StationLookups::outputs(store, device))
            ids.append(output.id);
        all.append(ids);
    }
    return all;
}

std::optional<JSONValue> matrixInputSource(const QList<AudioPort>& inputs, qsizetype index)
{
    // None for an index past the end as well as for a port without the field, so a caller that
    // must tell the two apart checks the list size itself. The index must not be negative.
    if (index >= inputs.size())
        return std::nullopt;
    return inputs.at(index).json[QStringLiteral("inputSource")];
}

// One source row: `index` completes the row key "iemsrc:…", `label` goes into the report and
// `interface` is the name looked up among the station's ports.
struct MatrixSource
{
    int index;
    const char* label;
    const char* interface;
};
constexpr MatrixSource kMatrixSources[] = {
    {0, "Dante", "AoIp"}, {1, "MADI 1", "Madi1"}, {2, "MADI 2", "Madi2"}};

QString matrixStatus(bool ok)
{
    // "OK" is padded to the width of "FAIL", so the texts after it line up in the report.
    return ok ? QStringLiteral("OK  ") : QStringLiteral("FAIL");
}

/// Clicks, hovers and drags on the audio page's matrix as a user would,
/// each judged by what the station's routing became.
QCoro::Task<> matrixClicks(std::shared_ptr<PageScrollRun> r)
{
    // Held while the clicks run, as the tab's handle would be.
    const std::shared_ptr<StationRead> store = r->tabs ? r->tabs->activeTab().read : nullptr;
    if (!store) {
        r->lines.append(QStringLiteral("NO STORE"));
        r->finish();
        co_return;
    }
    QStringList keys = MatrixRowProbe::frames().keys();
    keys.sort();
    r->lines.append(QStringLiteral("rows=") + keys.join(u' '));
    // Read before the first click, as the baseline for the disabled-cell step further down.
    const QList<AudioPort> inputsAtStart = store->audioInputs();

    // A free SEK gets input 7, and the same click takes it away again.
    std::optional<MobileDevice> free;
    for (const MobileDevice& device : store->devices()) {
        if (matrixIsSEK(device) && !RoutingRecords::linkRef(device.json, QStringLiteral("iemAudiolinkId"))) {
            free = device;
            break;
        }
    }
    const QString freeKey = free ? QStringLiteral("iem:") + QString::number(free->id) : QString();
    // More than 6 inputs means that index 6, shown as IN 7, exists. A missing device, input or row
    // frame all lead to the same SKIP line.
    const std::optional<QPointF> iemPoint =
        free && store->audioInputs().size() > 6 ? matrixCellPoint(r->window, freeKey, 6) : std::nullopt;
    if (!iemPoint) {
        r->lines.append(QStringLiteral("SKIP IEM (vaba SEK-i või rida pole)"));
    } else {
        const QPoint at = r->content->mapFrom(r->window, iemPoint->toPoint());
        const QWidget* hit = pageHit(r->content, at);
        r->lines.append(QStringLiteral("key=") + pageFlag(QApplication::activeWindow() == r->window) +
                        QStringLiteral(" main=") + pageFlag(qobject_cast<QMainWindow*>(r->window.data())) +
                        QStringLiteral(" active=") +
                        pageFlag(QGuiApplication::applicationState() == Qt::ApplicationActive) +
                        QStringLiteral(" p=") + pageNumberText(iemPoint->x()) + u',' +
                        pageNumberText(iemPoint->y()) + QStringLiteral(" hit=") +
                        (hit ? pageClassName(hit) : QStringLiteral("nil")) + QStringLiteral(" frame=") +
                        matrixFrameText(freeKey));
        matrixClick(r->window, *iemPoint);
        // Gives the station time to answer and the store to change before the result is judged.
        co_await Clock::shared().sleep(800);
        // Looked up again by id, because `free` is a copy made before the click and would still
        // show no link.
        const std::optional<MobileDevice> now = StationLookups::device(*store, free->id);
        const std::optional<qint64> link = now ? now->iemLink() : std::nullopt;
        const QList<AudioPort> inputs = store->audioInputs();
        // Both ends must agree: the device has a link and the seventh input carries that same
        // link.
        const bool routed = link && inputs.size() >= 7 && StationLinks::inputLink(inputs.at(6)) == link;
        r->lines.append(matrixStatus(routed) + QStringLiteral(" IEM klõps ") + free->name() +
                        QStringLiteral(" → IN 7 (link=") +
                        (link ? QString::number(*link) : QStringLiteral("nil")) + u')');
        matrixClick(r->window, *iemPoint);
        co_await Clock::shared().sleep(800);
        const std::optional<MobileDevice> after = StationLookups::device(*store, free->id);
        // A device that has disappeared also counts as unlinked.
        r->lines.append(matrixStatus(!after || !after->iemLink()) +
                        QStringLiteral(" IEM teine klõps eemaldab"));
    }

    // A source row whose card is missing takes no click.
    const MatrixSource* missing = nullptr;
    for (const MatrixSource& source : kMatrixSources) {
        if (!NetworkPorts::interfacePresent(*store, QString::fromLatin1(source.interface))) {
            // Points into a constant array with static lifetime, so it stays valid across the
            // waits below.
            missing = &source;
            break;
        }
    }
    const std::optional<QPointF> disabledPoint =
        missing && inputsAtStart.size() >= 9
            ? matrixCellPoint(r->window, QStringLiteral("iemsrc:") + QString::number(missing->index), 8)
            : std::nullopt;
    if (!disabledPoint) {
        r->lines.append(QStringLiteral("SKIP keelatud (kõik kaardid olemas)"));
    } else {
        // Taken from the starting list. The earlier clicks aimed at index 6, while this step
        // watches index 8.
        const std::optional<JSONValue> before = matrixInputSource(inputsAtStart, 8);
        matrixClick(r->window, *disabledPoint);
        co_await Clock::shared().sleep(600);
        const QList<AudioPort> inputs = store->audioInputs();
        // A list that lost its ninth input has changed too.
        const bool same = inputs.size() >= 9 && matrixInputSource(inputs, 8) == before;
        r->lines.append(matrixStatus(same) + QStringLiteral(" keelatud lahter (") +
                        QString::fromUtf8(missing->label) + QStringLiteral(") ei muuda"));
    }

    // The hovered cell marks its row and column: the picture shows it.
    std::optional<MobileDevice> sek;
    // Any SEK will do here, linked or not, since hovering needs no free device.
    for (const MobileDevice& device : store->devices()) {
        if (matrixIsSEK(device)) {
            sek = device;
            break;
        }
    }
    const std::optional<QPointF> hoverPoint =
        sek ? matrixCellPoint(r->window, QStringLiteral("iem:") + QString::number(sek->id), 3) : std::nullopt;
    if (hoverPoint) {
        // Two moves, so that the pointer arrives at the cell from 30 pixels to its left instead of
        // simply appearing there.
        SelfCheckWidgets::deliverMouse(r->window, QEvent::MouseMove, *hoverPoint - QPointF(30, 0),
                                       Qt::NoButton, Qt::NoButton);
        co_await Clock::shared().sleep(100);
        SelfCheckWidgets::deliverMouse(r->window, QEvent::MouseMove, *hoverPoint, Qt::NoButton, Qt::NoButton);
        co_await Clock::shared().sleep(500);
        if (!r->options.shot.isEmpty() && r->content)
            (void)r->content->grab().save(r->options.shot, "PNG");
        // Carries neither OK nor FAIL: the marking is judged by looking at the picture.
        r->lines.append(QStringLiteral("hover ") + sek->name() + QStringLiteral(" IN 4 (vt kuvatõmmist)"));
    }

    // A drag down from the last free output of the first device's MIC row.
    const QList<AudioPort> outputs = store->audioOutputs();
    qsizetype column = -1;
    // Searches from the end. If output 7 of 0 to 7 is linked and output 6 is not, column 6 is
    // used.
    for (qsizetype i = outputs.size() - 1; i >= 0; --i) {
        if (!RoutingRecords::linkRef(outputs.at(i).json, QStringLiteral("micAudiolinkId"))) {
            column = i; // a MIC row has one cell per output, in the list's order
            break;
        }
    }
    const QList<MobileDevice> devices = store->devices();
    const std::optional<QPointF> micPoint =
        column >= 0 && !devices.isEmpty()
            ? matrixCellPoint(r->window, QStringLiteral("mic:") + QString::number(devices.first().id), column)
            : std::nullopt;
    if (!micPoint) {
        r->lines.append(QStringLiteral("SKIP MIC lohistamine"));
        r->finish();
        co_return;
    }
    // Taken before the press, since the routing may change at any point of the drag.
    const QList<QList<qint64>> before = matrixMicOutputs(*store);
    const double step = 13 * UIScale::factorFor(r->content);
    QWidget* pressed = SelfCheckWidgets::deliverMouse(r->window, QEvent::MouseButtonPress, *micPoint,
                                                      Qt::LeftButton, Qt::LeftButton);
    // Six steps of 13 scaled pixels, 78 in all at factor 1. The moves carry the held left button
    // in their button state, and the waits let the event loop run between them.
    for (int k = 1; k <= 6; ++k) {
        SelfCheckWidgets::deliverMouse(r->window, QEvent::MouseMove, *micPoint + QPointF(0, step * k),
                                       Qt::NoButton, Qt::LeftButton, pressed);
        co_await Clock::shared().sleep(50);
    }
    SelfCheckWidgets::deliverMouse(r->window, QEvent::MouseButtonRelease, *micPoint + QPointF(0, step * 6),
                                   Qt::LeftButton, Qt::NoButton, pressed);
    co_await Clock::shared().sleep(800);
    const bool changed = matrixMicOutputs(*store) != before;
    QDialog* sheet = matrixSheet(r->window);
    // Passes if the drag either opened a sheet or changed the routing directly.
    r->lines.append(matrixStatus(sheet || changed) + QStringLiteral(" MIC lohistamine (sheet=") +
                    pageFlag(sheet) + QStringLiteral(" changed=") + pageFlag(changed) + u')');
    if (sheet)
        sheet->reject(); // unanswered: nothing it asks is applied
    r->finish();
}
} // namespace

namespace PageScrollTest {

Options Options::fromEnvironment()
{
    // Starts from the defaults in Options; a number that is missing or unreadable leaves its
    // default in place.
    Options o;
    o.section = AppSection::fromRaw(Environment::value(QStringLiteral("PST_SECTION")).value_or(QString()))
                    .value_or(AppSection::audioIO);
    o.height = int(pageNumber(QStringLiteral("PST_H")).value_or(o.height));
    o.x = pageNumber(QStringLiteral("PST_X")).value_or(o.x);
    o.y = pageNumber(QStringLiteral("PST_Y")).value_or(o.y);
    bool whole = false;
    const int steps = Environment::value(QStringLiteral("PST_N")).value_or(QString()).trimmed().toInt(&whole);
    // "3.5" and negative numbers are refused and keep the default. 0 is accepted: the samples are
    // then taken without any scrolling.
    if (whole && steps >= 0)
        o.wheelSteps = steps;
    o.clicks = pagePresent(QStringLiteral("PST_CLICK"));
    o.titleBar = pagePresent(QStringLiteral("PST_TITLE"));
    o.bench = pagePresent(QStringLiteral("PST_BENCH"));
    o.upDown = pagePresent(QStringLiteral("PST_UPDOWN"));
    o.shot = Environment::value(QStringLiteral("PST_SHOT")).value_or(QString());
    return o;
}

// The parameters are taken by value, so they live in the coroutine's frame and survive its
// suspensions after the caller has returned.
QCoro::Task<> run(ShellContext context, QString reportPath, std::function<void()> quit)
{
    auto r = std::make_shared<PageScrollRun>();
    r->options = Options::fromEnvironment();
    r->path = std::move(reportPath);
    r->quit = std::move(quit);
    r->tabs = &context.tabs();
    r->app = &context.app();
    // Keeps the stored frame keys before setUp() resizes the window, so that finish() can put them
    // back.
    r->frames = std::make_unique<SelfCheckKeptKeys>(QStringList()
                                                    << MainWindow::kFrameKey << MainWindow::kFullScreenKey);

    if (r->options.clicks)
        MatrixRowProbe::setOn(true); // before the page is built: its rows record their frames
    co_await Clock::shared().sleep(kSetUpMs);
    r->setUp();
    co_await Clock::shared().sleep(kMeasureMs - kSetUpMs);
    if (!r->measure()) {
        r->finish();
        co_return;
    }
    if (r->options.clicks) {
        // matrixClicks() writes the report and quits on each of its own paths, so finish() is not
        // called again here. Clicks win over the title band, and that over the bench, when several
        // are asked for.
        co_await matrixClicks(r);
        co_return;
    }
    // A window that is its own page has no band above it; the run then goes on to the bench or the
    // wheel steps.
    if (r->options.titleBar && r->content != r->window) {
        r->titleBarProbe();
        r->finish();
        co_return;
    }
    if (r->options.bench) {
        auto bench = std::make_unique<PageBench>(*r);
        co_await Clock::shared().sleep(1600);
        r->lines.append(bench->line());
        // Destroys the timers while the run they refer to is still in use, before the report is
        // written.
        bench.reset();
        r->finish();
        co_return;
    }
    // The steps are sent without a wait between them; the samples from t1 at about 80 ms to t6 at
    // about 480 ms then show how the offsets follow.
    for (int i = 0; i < r->options.wheelSteps; ++i)
        r->wheel(kWheelDelta);
    for (int k = 1; k <= kSamples; ++k) {
        co_await Clock::shared().sleep(kSampleMs);
        r->lines.append(u't' + QString::number(k) + QStringLiteral(": ") + r->offsets());
    }
    co_await Clock::shared().sleep(kScrollReportMs - kSamples * kSampleMs);
    r->scrollReport();
    r->finish();
}

} // namespace PageScrollTest

namespace PageScrollCheck {

void registerIn(SelfCheckTable& table)
{
    table.add(PageScrollTest::kSwitch,
              [](const ShellContext& context, const SelfCheckLaunch& launch,
                 const SelfCheckTable::Quit& quit) { PageScrollTest::run(context, launch.value, quit); });
}

} // namespace PageScrollCheck
