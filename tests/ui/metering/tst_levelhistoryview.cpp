/*
 * Drives the level history view with mouse, wheel, leave and key calls, and checks its exports by
 * reading the files they write. The file dialog is replaced by a chooser that counts the questions
 * and gives a prepared answer, so no test waits for a person. CSV is written before exportCSV()
 * returns, whereas PNG is drawn on a thread pool and its question comes later through the event
 * loop. A held pool stops that work halfway, so the state in between can be looked at. The manual
 * clock decides when the live chart moves on.
 */
#include "foundation/kit/ChartKeyZoomer.h"
#include "foundation/kit/ToastCenter.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/charts/ChartZoomKit.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/metering/LevelHistoryInputView.h"
#include "ui/metering/LevelHistoryOverview.h"
#include "ui/metering/LevelHistoryView.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <memory>

/// Counts the paint events of what it watches.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(int* count)
        : m_count(count)
    {
    }
    // The base class's answer lets the event through, so the watched widget still paints. Paints
    // of its children are not counted, since a filter sees only the object it is installed on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++*m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    // Borrowed: the number has to live longer than the counter, so the test declares it first.
    int* m_count;
};

/// A pool of one thread that a task holds until release(): an export handed
/// to it waits behind the task, as long as the test wants it to run.
class HeldPool
{
public:
    // The semaphore starts at zero, so the first task blocks in acquire(). With the pool cut to
    // one thread there is none left to run what is queued after it.
    HeldPool()
    {
        m_pool.setMaxThreadCount(1);
        m_pool.start([this] { m_release.acquire(); });
    }
    // Needed when a test ends early: the pool's destructor waits for its tasks and would never
    // return while one still blocks.
    ~HeldPool() { release(); }
    HeldPool(const HeldPool&) = delete;
    HeldPool& operator=(const HeldPool&) = delete;
    void release()
    {
        // The flag makes repeated calls harmless, since the destructor follows an explicit
        // release() in the tests.
        if (!std::exchange(m_released, true))
            m_release.release();
    }
    [[nodiscard]] QThreadPool* pool() { return &m_pool; }

private:
    // Declared before the pool because members are destroyed in reverse: the task may still be
    // using the semaphore while the pool waits for it.
    QSemaphore m_release;
    bool m_released = false;
    QThreadPool m_pool; ///< goes first, once the task is let go
};

class TestLevelHistoryView : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    // The chooser is set for the whole program and the one from init() captures this object, so
    // the former one is kept here and put back in cleanup().
    FilePanel::Chooser m_oldChooser;
    // No value stands for a cancelled dialog: the chooser then returns an empty list.
    std::optional<QString> m_chosen;
    int m_asked = 0;

    // The first field is the id under which the tests record levels; a different id there would
    // leave the chart empty.
    static QList<LevelHistoryTrack> tracks()
    {
        return {LevelHistoryTrack{"s/1/mic", "Vox · MIC", Qt::red, QStringLiteral("s/1"),
                                  QStringLiteral("Vox"), QStringLiteral("MIC")}};
    }
    // Times of the history are in seconds, while the manual clock is moved on in milliseconds:
    // advance(30000) is half a minute.
    static double now() { return LevelHistoryViewport::now(); }
    // A width of 1228 leaves exactly 1000 points for the plot, which the key test checks, so
    // positions in the tests are easy to follow.
    static std::unique_ptr<LevelHistoryView> shownView()
    {
        auto view = std::make_unique<LevelHistoryView>(tracks());
        view->resize(1228, 400);
        view->show();
        return view;
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        SharedInstance<LevelHistory>::reset();
        setTestLanguage("en");
        // One test object serves all the tests, so the answer and the count of the last one have
        // to be wiped here.
        m_chosen.reset();
        m_asked = 0;
        m_oldChooser = FilePanel::setChooser([this](QWidget*, const FilePanel&) {
            ++m_asked;
            return m_chosen ? QStringList{*m_chosen} : QStringList{};
        });
    }
    void cleanup()
    {
        FilePanel::setChooser(m_oldChooser);
        SharedInstance<LevelHistory>::reset();
        // A message left by a failed save would otherwise still be there for a test that expects
        // none.
        SharedInstance<ToastCenter>::reset();
        m_clock.reset();
        m_profile.reset();
    }

    // A drag of 4 points gives two reports, one from the move and one from the release. With 3
    // points even the release stays silent, so a slightly shaky click makes no box.
    void pressesBecomeBoxesAfterFourPoints_data()
    {
        QTest::addColumn<int>("move");
        QTest::addColumn<int>("reports");
        QTest::newRow("3 points") << 3 << 0;
        QTest::newRow("4 points") << 4 << 2;
    }
    void pressesBecomeBoxesAfterFourPoints()
    {
        QFETCH(int, move);
        QFETCH(int, reports);
        LevelHistoryInputView input;
        input.resize(400, 100);
        input.show();
        QList<std::tuple<double, double, bool>> seen;
        input.onSelect = [&](double x0, double x1, bool finished) { seen.append({x0, x1, finished}); };
        QTest::mousePress(&input, Qt::LeftButton, {}, QPoint(100, 50));
        QTest::mouseMove(&input, QPoint(100 + move, 50));
        QTest::mouseRelease(&input, Qt::LeftButton, {}, QPoint(100 + move, 50));
        QCOMPARE(seen.size(), reports);
        if (reports) {
            // The box starts where the button went down, at 100, and not where the drag passed the
            // threshold.
            QCOMPARE(seen.first(), std::make_tuple(100.0, 100.0 + move, false));
            QCOMPARE(seen.last(), std::make_tuple(100.0, 100.0 + move, true));
        }
    }

    void wheel_data()
    {
        QTest::addColumn<QPoint>("pixels");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<bool>("control");
        QTest::addColumn<QString>("report");
        // Without pixel values an angle of 120 is one notch, reported as 1 and coarse. When pixels
        // are given they win over the angle: the trackpad row reports -6 and ignores the -72.
        QTest::newRow("Ctrl + mouse wheel") << QPoint() << QPoint(0, 120) << true << "zoom 1 coarse";
        QTest::newRow("Ctrl + trackpad") << QPoint(0, -6) << QPoint(0, -72) << true << "zoom -6 precise";
        // A sideways notch moves by 10 points, whereas pixels from a trackpad are passed on one to
        // one.
        QTest::newRow("sideways notch") << QPoint() << QPoint(120, 0) << false << "move 10";
        QTest::newRow("sideways trackpad") << QPoint(1, 0) << QPoint(12, 0) << false << "move 1";
        // This one must stay unaccepted, or the page around the chart could not be scrolled with
        // the pointer over it.
        QTest::newRow("plain vertical") << QPoint() << QPoint(0, 120) << false << "";
        // With Ctrl held the event is accepted even when there is nothing to report, so the
        // surrounding area does not scroll during a zoom gesture.
        QTest::newRow("Ctrl, no movement") << QPoint() << QPoint() << true << "";
    }
    void wheel()
    {
        QFETCH(QPoint, pixels);
        QFETCH(QPoint, angle);
        QFETCH(bool, control);
        QFETCH(QString, report);
        LevelHistoryInputView input;
        input.resize(400, 100);
        QStringList seen;
        input.onCommandScroll = [&](double delta, bool precise, double) {
            seen.append(QStringLiteral("zoom %1 %2").arg(delta).arg(precise ? "precise" : "coarse"));
        };
        input.onScrollX = [&](double dx, double width) {
            // A failed QCOMPARE leaves only this lambda. The report is then not appended, and the
            // comparison of the lists below fails as well.
            QCOMPARE(width, 400.0);
            seen.append(QStringLiteral("move %1").arg(dx));
        };
        // Built by hand and sent directly, so the handler has finished when sendEvent() returns
        // and the accepted flag can be read from the same object.
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), pixels, angle, Qt::NoButton,
                          control ? Qt::ControlModifier : Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&input, &event);
        QCOMPARE(seen, report.isEmpty() ? QStringList() : QStringList{report});
        // What the chart leaves alone goes on to the scroll area around it.
        QCOMPARE(event.isAccepted(), !report.isEmpty() || control);
    }

    void leavingClearsTheReadoutAndTheGate()
    {
        auto view = shownView();
        LevelHistoryInputView* input = view->input();
        QTest::mouseMove(input, QPoint(200, 50));
        // The gate is a set shared by the charts and keyed by id, so the input view has to take
        // its own id out again when the pointer leaves.
        QVERIFY(ChartInputGate::hovering().contains(input->gateId()));
        QCOMPARE(view->viewport().hoverX(), std::optional<double>(200));
        // No real pointer leaves the window here, so the event is sent by hand.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(input, &leave);
        QVERIFY(!ChartInputGate::hovering().contains(input->gateId()));
        QVERIFY(!view->viewport().hoverX());
    }

    void resetIsLeftToTheApplicationOutsideThePlot()
    {
        auto view = shownView();
        ChartKeyZoomer& keys = view->keys()->zoomer();
        // False means that the key was not used and is left to the application. As long as the
        // pointer is not over the plot, the chart does not claim it.
        QVERIFY(!keys.onReset());
        view->viewport().setHoverX(100);
        view->viewport().select(10, 300, false);
        // With a hover position set the chart takes the key, and an open selection is what it
        // clears.
        QVERIFY(keys.onReset());
        QVERIFY(!view->viewport().selection());
        QVERIFY(keys.onSpace());
        QVERIFY(!view->viewport().isLive());
        QCOMPARE(view->input()->width(), 1000);
        // The zoomer keeps its own copy of the plot's width, which must follow the layout of the
        // view.
        QCOMPARE(keys.chartWidth, 1000.0);
    }

    void csvExport()
    {
        QTemporaryDir dir;
        // The level lies 100 seconds back. The window ends 60 seconds back and spans two minutes,
        // from 180 to 60 seconds ago, so the level falls inside it.
        LevelHistory::shared().record("s/1/mic", -10, -20, false, now() - 100);
        auto view = shownView();
        view->viewport().moveEnd(now() - 60, true);
        // The window is paused, so half a minute passing must not shift what is exported.
        m_clock->clock.advance(30000);

        // Cancelled: nothing written, nothing shown.
        view->exportCSV();
        QCOMPARE(m_asked, 1);
        QVERIFY(!ToastCenter::shared().message());

        m_chosen = dir.filePath("levels.csv");
        view->exportCSV();
        QFile file(*m_chosen);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Two minutes in tenths of a second are 1200 lines; the check below asks for at least one
        // more.
        const QList<QByteArray> lines = file.readAll().split('\n');
        // The paused window of two minutes in tenths: the one level lies in it.
        QVERIFY(lines.size() >= 1201);
        // Peak comes before rms at the end of a line, both with one decimal.
        QVERIFY(std::any_of(lines.cbegin(), lines.cend(),
                            [](const QByteArray& l) { return l.endsWith(",-10.0,-20.0"); }));
        QVERIFY(!ToastCenter::shared().message());

        // The folder "missing" does not exist, so the file cannot be opened and the failure has to
        // be shown.
        m_chosen = dir.filePath("missing/levels.csv");
        view->exportCSV();
        // Only the beginning is compared, because the reason after it is not fixed by the test.
        QVERIFY(ToastCenter::shared().message()->startsWith(QStringLiteral("Saving failed: ")));
        setTestLanguage("et");
        view->exportCSV();
        QVERIFY(ToastCenter::shared().message()->startsWith(QStringLiteral("Salvestamine ebaõnnestus: ")));
    }

    void pngIsLightAndTwiceThePoints()
    {
        QTemporaryDir dir;
        auto view = shownView();
        const QImage image = view->snapshot();
        // 3320 pixels are 1660 points at two pixels a point: the picture has a width of its own
        // and does not follow the view's 1228.
        QCOMPARE(image.width(), 3320);
        QCOMPARE(image.pixelColor(2, 2), QColor(Qt::white));
        m_chosen = dir.filePath("levels.png");
        view->exportPNG();
        // exportPNG() returns before the picture is ready. The question is asked once it is drawn,
        // so the test has to wait for it.
        QTRY_COMPARE(m_asked, 1);
        QImage saved;
        QVERIFY(saved.load(*m_chosen, "PNG"));
        QCOMPARE(saved.width(), 3320);
    }

    // However it is drawn, the export of a small history (levels of three
    // bands, clips, a lost connection, a stereo pair) is the picture it
    // always was, pixel for pixel.
    void pngOfASmallHistoryIsThePictureItWas()
    {
        const QByteArray oldZone = qgetenv("TZ");
        // Times drawn into the picture could shift with the machine's zone, so it is pinned to UTC
        // while the picture is made and put back before the checks, which may leave early.
        qputenv("TZ", "UTC");
        const QList<LevelHistoryTrack> shown{
            LevelHistoryTrack{"s/1/mic", "Vox · MIC", Qt::red, QStringLiteral("s/1"), QStringLiteral("Vox"),
                              QStringLiteral("MIC")},
            LevelHistoryTrack{"s/2/iem/L", "Band · IEM L", Qt::blue, QStringLiteral("s/2"),
                              QStringLiteral("Band"), QStringLiteral("IEM L")},
            LevelHistoryTrack{"s/2/iem/R", "Band · IEM R", Qt::blue, QStringLiteral("s/2"),
                              QStringLiteral("Band"), QStringLiteral("IEM R")},
        };
        LevelHistory& history = LevelHistory::shared();
        const double end = now();
        for (int i = 0; i < 1000; ++i) {
            const double t = end - 100 + i * 0.1;
            // Runs between -48 and -0.1: the sine lifts -42 by up to 41.9, and i % 7 takes off up
            // to 6. That passes through the three bands without reaching 0.
            const double level = -42 + 41.9 * std::abs(std::sin(i * 0.013)) - (i % 7);
            // Samples 400 to 519 are lost, twelve seconds at ten samples a second. They have no
            // peak but are still given an rms.
            const bool lost = i >= 400 && i < 520;
            history.record("s/1/mic", lost ? std::nullopt : std::optional(level), level - 9, lost, t);
            history.record("s/2/iem/L", level - 6, level - 15, false, t);
            // Four samples, at 0, 250, 500 and 750, jump to -0.1, so single loud columns stand out
            // of the wave.
            history.record("s/2/iem/R", i % 250 == 0 ? -0.1 : level - 3, level - 20, false, t);
        }
        LevelHistoryView view(shown);
        view.resize(1228, 500);
        const QImage image = view.snapshot().convertToFormat(QImage::Format_ARGB32);
        qputenv("TZ", oldZone);

        const QString path = QFINDTESTDATA("ui/metering/fixtures/levelhistory-export.png");
        QImage reference;
        // Without a reference the test fails but leaves this run's picture in the temp folder,
        // where it can be looked at.
        if (path.isEmpty() || !reference.load(path)) {
            const QString written = QDir::temp().filePath(QStringLiteral("levelhistory-export.png"));
            image.save(written);
            QFAIL(qPrintable(QStringLiteral("no reference picture; this run's is ") + written));
        }
        reference = reference.convertToFormat(QImage::Format_ARGB32);
        // Has to come before the loop, which uses the size of one image to index the rows of both.
        QCOMPARE(image.size(), reference.size());
        qsizetype differing = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                differing += a[x] != b[x] ? 1 : 0;
        }
        QCOMPARE(differing, 0);
    }

    // The rows are drawn where the chart is, wherever the view sits: in a
    // window beside and below other widgets it looks as it does alone.
    void rowsLieInTheChartWhereverTheViewSits()
    {
        LevelHistory& history = LevelHistory::shared();
        QList<LevelHistoryTrack> shown;
        const double end = now();
        // Six devices' levels over the whole window shown: a row drawn off its
        // place lies over another or leaves its own empty.
        for (int d = 1; d <= 6; ++d) {
            const QString id = QStringLiteral("s/%1/mic").arg(d);
            shown.append(LevelHistoryTrack{id, QStringLiteral("Vox %1 · MIC").arg(d), Qt::red,
                                           QStringLiteral("s/%1").arg(d), QStringLiteral("Vox %1").arg(d),
                                           QStringLiteral("MIC")});
            // The sine runs d times as fast for device d, so the six rows have different shapes
            // and a swapped row is noticed. 1500 samples cover 150 seconds, more than the two
            // minutes shown.
            for (int i = 0; i < 1500; ++i)
                history.record(id, -30 + 20 * std::abs(std::sin(i * 0.02 * d)), -40, false,
                               end - 150 + i * 0.1);
        }
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addSpacing(57);
        auto* row = new QHBoxLayout;
        row->addSpacing(213);
        // Owned by the window through its parent, so it is freed together with it.
        auto* view = new LevelHistoryView(shown, &window);
        row->addWidget(view, 1);
        column->addLayout(row, 1);
        // The window is larger by just the two spacings, 213 and 57, which leave the view's own
        // size at 1228 by 700.
        window.resize(1228 + 213, 700 + 57);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        m_clock->clock.advance(1000);
        QVERIFY(WidgetsQuiet::settle());
        // The clock stands still between the two grabs, so a difference can only come from where
        // the view sits. The second grab is cut down to the view's rectangle within the window.
        const QImage alone = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage inWindow = window.grab()
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32)
                                    .copy(QRect(view->mapTo(&window, QPoint()), view->size()));
        QCOMPARE(inWindow.size(), alone.size());
        QVERIFY(inWindow == alone);
    }

    // While an export picture is drawn the chart follows the time once a
    // second, and at its own pace again (a tenth of a second at two minutes)
    // once the export is over: its repaints counted clock step by clock step.
    void anExportSlowsTheLiveRepaintsWhileItRuns()
    {
        QTemporaryDir dir;
        const double end = now();
        for (int i = 0; i < 600; ++i)
            LevelHistory::shared().record("s/1/mic", -20, -30, false, end - 60 + i * 0.1);
        auto view = shownView();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // Declared after the view and so destroyed before it: when the test ends early, the export
        // is let go and waited for while the view still exists.
        HeldPool held;
        view->setExportPool(held.pool());
        m_chosen = dir.filePath("levels.png");
        // The chart is painted by the input view's parent, so that is the widget to watch.
        QWidget* area = view->input()->parentWidget();
        int paints = 0;
        PaintCounter counter(&paints);
        area->installEventFilter(&counter);
        const auto paintsPerStep = [&] {
            QList<int> steps;
            // Ten steps of 100 ms make one second, the pace expected during an export.
            for (int step = 0; step < 10; ++step) {
                const int before = paints;
                m_clock->clock.advance(100);
                // QVERIFY returns without a value, which does not compile in a lambda that returns
                // a list, so it sits in a small void lambda of its own. A failure there does not
                // stop the loop.
                [] { QVERIFY(WidgetsQuiet::settle()); }();
                steps.append(paints - before);
            }
            return steps;
        };
        QVERIFY(WidgetsQuiet::settle());
        view->exportPNG();
        // The progress shows at once here: its window coming up is no repaint of the chart's.
        auto* progress = view->findChild<QProgressDialog*>();
        QVERIFY(progress);
        // A progress dialog normally waits before it appears. Coming up in the middle of the
        // count, it could cause a repaint that is not due to the clock.
        progress->setMinimumDuration(0);
        QTRY_VERIFY(progress->isVisible());
        QVERIFY(WidgetsQuiet::settle());
        const QList<int> during = paintsPerStep();
        // Still no question, so the export was running through the whole count.
        QCOMPARE(m_asked, 0);
        held.release();
        QTRY_COMPARE(m_asked, 1);
        QVERIFY(WidgetsQuiet::settle());
        // Only the tenth step, where a full second has passed, repaints the chart. After the
        // export every step does so again.
        QCOMPARE(during, (QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
        QCOMPARE(paintsPerStep(), QList<int>(10, 1));
        QImage saved;
        QVERIFY(saved.load(*m_chosen, "PNG"));
    }

    // A second press while a picture is drawn starts no other export: one
    // picture, one question where to save it; the button is off meanwhile.
    void aSecondPressDuringAnExportIsIgnored()
    {
        QTemporaryDir dir;
        auto view = shownView();
        auto* png = view->findChild<QToolButton*>(QStringLiteral("levelHistoryPNG"));
        QVERIFY(png);
        HeldPool held;
        view->setExportPool(held.pool());
        m_chosen = dir.filePath("levels.png");
        view->exportPNG();
        QVERIFY(!png->isEnabled());
        // Calls the method directly and so gets past the disabled button: the method itself has to
        // refuse while an export is running.
        view->exportPNG();
        held.release();
        QTRY_COMPARE(m_asked, 1);
        QVERIFY(png->isEnabled());
        QImage saved;
        QVERIFY(saved.load(*m_chosen, "PNG"));
        // Gives a second export time to come through before the count is read again, since the
        // wait above ends with the first question.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(m_asked, 1);
    }

    // A view that goes while its picture is drawn hears nothing of it: no
    // question, no file.
    void aViewThatGoesDuringAnExportAsksNothing()
    {
        QTemporaryDir dir;
        auto view = shownView();
        HeldPool held;
        view->setExportPool(held.pool());
        m_chosen = dir.filePath("levels.png");
        view->exportPNG();
        // The view goes while its export is still queued behind the held task, before any drawing
        // has begun.
        view.reset();
        held.release();
        // Waits for the worker to finish and then lets the event loop run, so that a late result
        // would have had its chance to arrive.
        QVERIFY(held.pool()->waitForDone(TestRegistry::kTryGuardMs));
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(m_asked, 0);
        QVERIFY(!QFile::exists(*m_chosen));
    }

    // The chart paints every pixel of the part it is asked for: the window
    // lays no ground under it, so a pixel left out would show what was there.
    void theChartCoversThePartItShows_data()
    {
        QTest::addColumn<QRect>("part");
        QTest::addColumn<double>("ratio");
        // An empty rectangle stands for the whole chart. The width of 5000 in the next row is cut
        // to the chart's own when the two are intersected.
        QTest::newRow("whole") << QRect() << 1.0;
        QTest::newRow("a band") << QRect(0, 37, 5000, 101) << 1.0;
        QTest::newRow("whole at two pixels a point") << QRect() << 2.0;
        QTest::newRow("an odd band at 1.5") << QRect(3, 41, 611, 77) << 1.5;
    }
    void theChartCoversThePartItShows()
    {
        QFETCH(QRect, part);
        QFETCH(double, ratio);
        const double end = now();
        for (int i = 0; i < 600; ++i)
            LevelHistory::shared().record("s/1/mic", -30 + 25 * std::abs(std::sin(i * 0.03)), -40, false,
                                          end - 60 + i * 0.1);
        auto view = shownView();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QWidget* area = view->input()->parentWidget();
        const QRect shown = part.isNull() ? area->rect() : part & area->rect();
        QVERIFY(!shown.isEmpty());
        QImage image((QSizeF(area->size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A loud magenta stands for "not painted": pixels that still have it afterwards were left
        // out.
        const QRgb marker = qRgb(255, 0, 255);
        image.fill(marker);
        // The part lands at the image's corner.
        area->render(&image, QPoint(), QRegion(shown), QWidget::DrawWindowBackground);
        // Rounded down, because at a ratio of 1.5 the edge can fall inside a pixel: 611 points are
        // 916.5 pixels, and the half-covered last one is not judged.
        const int x1 = int(std::floor(shown.width() * ratio));
        const int y1 = int(std::floor(shown.height() * ratio));
        qsizetype left = 0;
        for (int y = 0; y < y1; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < x1; ++x)
                left += line[x] == marker ? 1 : 0;
        }
        QCOMPARE(left, 0);
    }

    void withoutTracksExportsNothing()
    {
        LevelHistoryView view({});
        view.show();
        QVERIFY(view.findChild<QWidget*>(QStringLiteral("levelHistoryHint")));
        QVERIFY(!view.findChild<QWidget*>(QStringLiteral("levelHistoryCSV"))->isEnabled());
        QVERIFY(!view.overview()->isVisible());
        // Called directly, since the button is disabled: without tracks the export must end before
        // it asks for a file.
        view.exportCSV();
        QCOMPARE(m_asked, 0);

        // Tracks arriving later keep the window as it was.
        view.viewport().togglePause();
        // The view was paused before it had a track, and setTracks() must not set it running
        // again.
        view.setTracks(tracks());
        QVERIFY(!view.viewport().isLive());
        QVERIFY(view.overview()->isVisible());
        QVERIFY(view.findChild<QWidget*>(QStringLiteral("levelHistoryCSV"))->isEnabled());
    }
};

QTEST_MAIN(TestLevelHistoryView)
#include "tst_levelhistoryview.moc"
