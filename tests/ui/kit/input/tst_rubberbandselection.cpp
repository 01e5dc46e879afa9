/*
 * Drags the mouse over a grid of strips and checks which ids the rubber band selects, where it may
 * start and when it disappears. Most tests share the window that init builds anew and cleanup
 * destroys; the band reads and writes m_selection through two callbacks, so a test sets the
 * selection before a drag and compares it afterwards. Mouse positions are local to the widget that
 * gets the event, while the band and its recorded areas are in window coordinates, 20 further
 * right and down for the shared grid.
 */
#include "support/TestProfile.h"
#include "ui/kit/input/RubberBandAreas.h"
#include "ui/kit/input/RubberBandSelection.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QWindow>

/// A grid that takes the presses on its empty space (to clear a selection).
class PressTakingGrid : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    // Accepting the press keeps it from travelling on to the parent widget, so a band that relied
    // on unhandled presses would never start over this grid.
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

class TestRubberBandSelection : public QObject
{
    Q_OBJECT
    TestProfile m_profile;
    // Owns the grid and the strips as its Qt children. The bare pointers below are valid only
    // between init and cleanup.
    std::unique_ptr<QWidget> m_window;
    QWidget* m_grid = nullptr;
    QPushButton* m_strips[3] = {};
    RubberBandSelection* m_band = nullptr;
    StripIdSet m_selection;
    int m_stripClicks = 0;

private Q_SLOTS:
    // Qt Test runs this before each test function, so no selection, click count or widget carries
    // over from the test before.
    void init()
    {
        m_selection.clear();
        m_stripClicks = 0;
        m_window = std::make_unique<QWidget>();
        m_window->resize(500, 400);
        m_grid = new QWidget(m_window.get());
        m_grid->setGeometry(20, 20, 400, 300);
        const char* ids[] = {"A", "B", "C"};
        for (int i = 0; i < 3; ++i) {
            m_strips[i] = new QPushButton(QString::fromLatin1(ids[i]), m_grid);
            // In grid coordinates A spans x 10 to 110, B 120 to 220 and C 230 to 330, all from y
            // 10 to 210. That leaves gaps of 10 between them and empty space below, where the
            // drags begin.
            m_strips[i]->setGeometry(10 + i * 110, 10, 100, 200);
            connect(m_strips[i], &QPushButton::clicked, this, [this] { ++m_stripClicks; });
        }
        m_band = new RubberBandSelection(m_grid, QStringLiteral("testGrid"));
        m_band->getSelection = [this] { return m_selection; };
        m_band->setSelection = [this](const StripIdSet& s) { m_selection = s; };
        for (int i = 0; i < 3; ++i)
            m_band->reportStrip(m_strips[i], QString::fromLatin1(ids[i]));
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup() { m_window.reset(); }

    void dragOverTwoStripsSelectsBoth()
    {
        // C lies outside the drag, so its absence from the result shows that a plain drag replaces
        // the old selection.
        m_selection = {QStringLiteral("C")};
        QTest::mousePress(m_grid, Qt::LeftButton, {}, QPoint(50, 260));
        // The band now covers x 50 to 150 and y 150 to 260, which touches A and B but ends before
        // C. The selection has to change during the move, before the release.
        QTest::mouseMove(m_grid, QPoint(150, 150));
        QCOMPARE(m_selection, (StripIdSet{QStringLiteral("A"), QStringLiteral("B")}));
        QVERIFY(m_band->bandRect());
        // The band is drawn in window coordinates over the grid.
        QCOMPARE(*m_band->bandRect(), QRectF(70, 170, 100, 110));
        QTest::mouseRelease(m_grid, Qt::LeftButton, {}, QPoint(150, 150));
        QVERIFY(!m_band->bandRect());
        QCOMPARE(m_band->tracker().lastSelection(), m_selection);
        QVERIFY(m_band->drewBand()); // until the next press
    }

    void desktopEventsThroughTheWindowStartABand()
    {
        // The desktop hands a press to the window first, then to the widget under it.
        QWindow* window = m_window->windowHandle();
        QVERIFY(window);
        // Events sent to the QWindow use window coordinates, so the grid's origin (20, 20) is
        // added and the press lands at (70, 280).
        const QPoint offset = m_grid->mapTo(m_window.get(), QPoint(0, 0));
        QTest::mousePress(window, Qt::LeftButton, {}, offset + QPoint(50, 260));
        QTest::mouseMove(window, offset + QPoint(150, 150));
        QCOMPARE(m_selection, (StripIdSet{QStringLiteral("A"), QStringLiteral("B")}));
        QTest::mouseRelease(window, Qt::LeftButton, {}, offset + QPoint(150, 150));
        QVERIFY(!m_band->bandRect());
    }

    void aGridThatTakesItsPressesStillStartsABand()
    {
        QWidget window;
        window.resize(300, 300);
        auto* grid = new PressTakingGrid(&window);
        grid->setGeometry(10, 10, 280, 280);
        auto* strip = new QWidget(grid);
        strip->setGeometry(10, 10, 100, 100);
        auto* band = new RubberBandSelection(grid, QStringLiteral("takingGrid"));
        StripIdSet selection;
        band->setSelection = [&selection](const StripIdSet& s) { selection = s; };
        band->reportStrip(strip, QStringLiteral("A"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mousePress(grid, Qt::LeftButton, {}, QPoint(200, 200));
        // The band spans 50 to 200 both ways and overlaps the strip, which ends at 110.
        QTest::mouseMove(grid, QPoint(50, 50));
        QCOMPARE(selection, StripIdSet{QStringLiteral("A")});
        QTest::mouseRelease(grid, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(band->drewBand());
        // The band watches the press without swallowing it or delivering it twice.
        QCOMPARE(grid->presses, 1);
    }

    void aBandStartsOnlyWhereTheGridIsShown()
    {
        // The grid is twice its scroll area's size; a button beside the
        // scroll area lies where the grid would be if it were not cut off.
        QWidget window;
        window.resize(400, 300);
        auto* scroll = new QScrollArea(&window);
        scroll->setGeometry(0, 0, 200, 200);
        // Without a frame the viewport begins at the window's origin, so its local rectangle can
        // be compared with the start area in window coordinates.
        scroll->setFrameShape(QFrame::NoFrame);
        auto* grid = new QWidget;
        grid->resize(400, 400);
        scroll->setWidget(grid);
        auto* strip = new QWidget(grid);
        strip->setGeometry(10, 10, 100, 100);
        auto* beside = new QPushButton(QStringLiteral("beside"), &window);
        beside->setGeometry(250, 50, 100, 100);
        auto* band = new RubberBandSelection(grid, QStringLiteral("cutGrid"));
        StripIdSet selection;
        band->setSelection = [&selection](const StripIdSet& s) { selection = s; };
        band->reportStrip(strip, QStringLiteral("A"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The press is at (300, 100) in the window, inside the grid's full 400 by 400 but outside
        // the visible part. The move ends at (60, 50), on the strip, so a wrongly started band
        // would select A.
        QTest::mousePress(beside, Qt::LeftButton, {}, QPoint(50, 50));
        QTest::mouseMove(beside, QPoint(-190, 0));
        QTest::mouseRelease(beside, Qt::LeftButton, {}, QPoint(-190, 0));
        QVERIFY(!band->tracker().started);
        QVERIFY(selection.isEmpty());
        QCOMPARE(band->tracker().startArea(), QRectF(scroll->viewport()->rect()));
    }

    void shiftAddsAndCtrlToggles()
    {
        m_selection = {QStringLiteral("C")};
        // The press is in the gap between A and B, and dragging left to x 60 touches A alone.
        // Shift adds it to C.
        QTest::mousePress(m_grid, Qt::LeftButton, Qt::ShiftModifier, QPoint(115, 260));
        QTest::mouseMove(m_grid, QPoint(60, 150));
        QCOMPARE(m_selection, (StripIdSet{QStringLiteral("A"), QStringLiteral("C")}));
        QTest::mouseRelease(m_grid, Qt::LeftButton, {}, QPoint(60, 150));

        m_selection = {QStringLiteral("A"), QStringLiteral("C")};
        // The drag covers A and B. Ctrl removes A, which was selected, adds B, which was not, and
        // leaves the untouched C.
        QTest::mousePress(m_grid, Qt::LeftButton, Qt::ControlModifier, QPoint(50, 260));
        QTest::mouseMove(m_grid, QPoint(150, 150));
        QCOMPARE(m_selection, (StripIdSet{QStringLiteral("B"), QStringLiteral("C")}));
        QTest::mouseRelease(m_grid, Qt::LeftButton, {}, QPoint(150, 150));
    }

    void smallDragsAndStripClicksAreLeftAlone()
    {
        m_selection = {QStringLiteral("C")};
        QTest::mousePress(m_grid, Qt::LeftButton, {}, QPoint(50, 260));
        // Three pixels each way is too short for a band. A band here would touch no strip and so
        // clear the selection, which is why C must survive.
        QTest::mouseMove(m_grid, QPoint(53, 257));
        QTest::mouseRelease(m_grid, Qt::LeftButton, {}, QPoint(53, 257));
        QCOMPARE(m_selection, StripIdSet{QStringLiteral("C")});
        QVERIFY(!m_band->bandRect());
        QVERIFY(!m_band->drewBand());

        // Clearing the flag makes the check below speak for the click alone.
        m_band->tracker().started = false; // as the self-check does before each drag
        QTest::mouseClick(m_strips[0], Qt::LeftButton);
        QCOMPARE(m_stripClicks, 1);
        QVERIFY(!m_band->tracker().started);
        QCOMPARE(m_selection, StripIdSet{QStringLiteral("C")});
    }

    void otherWindowsDoNotStartABand()
    {
        QWidget other;
        other.resize(300, 300);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        // In window coordinates this is the very point where the other tests press, (50, 260) plus
        // (20, 20). Only the window differs, so a check by position alone would start a band.
        QTest::mousePress(&other, Qt::LeftButton, {}, QPoint(70, 280));
        QTest::mouseMove(&other, QPoint(150, 150));
        QTest::mouseRelease(&other, Qt::LeftButton, {}, QPoint(150, 150));
        QVERIFY(m_selection.isEmpty());
        QVERIFY(!m_band->tracker().started);
    }

    void hidingTheGridMidDragRemovesTheBand()
    {
        QTest::mousePress(m_grid, Qt::LeftButton, {}, QPoint(50, 260));
        QTest::mouseMove(m_grid, QPoint(150, 150));
        QVERIFY(m_band->bandRect());
        // Hiding must end the drag at once, since the grid may never see the release. That release
        // goes to the window here, and showing the grid makes the band listen again.
        m_grid->hide();
        QVERIFY(!m_band->bandRect());
        QVERIFY(!m_band->installed());
        QTest::mouseRelease(m_window.get(), Qt::LeftButton, {}, QPoint(150, 150));
        m_grid->show();
        QVERIFY(m_band->installed());
    }

    void theRealPageCheckReadsTheAreaAndTheLastBand()
    {
        const QString space = QStringLiteral("testGrid");
        QVERIFY(!RubberBandAreas::frames(space)); // nothing is recorded without the switch
        m_profile.setEnvironment({{QStringLiteral("TELLARION_RUBBER_REAL_TEST"), m_profile.path()}});
        // The band is rebuilt after the switch is set, so its strips are reported while recording
        // is on.
        delete m_band;
        m_band = new RubberBandSelection(m_grid, space);
        m_band->getSelection = [this] { return m_selection; };
        m_band->setSelection = [this](const StripIdSet& s) { m_selection = s; };
        m_band->reportStrip(m_strips[0], QStringLiteral("A"));
        m_band->reportStrip(m_strips[1], QStringLiteral("B"));

        const auto frames = RubberBandAreas::frames(space);
        QVERIFY(frames);
        QCOMPARE(frames->area, QRectF(20, 20, 400, 300));
        // B sits at (120, 10) in the grid, which is (140, 30) in the window.
        QCOMPARE(frames->strips.value(QStringLiteral("B")), QRectF(140, 30, 100, 200));
        RubberBandAreas::reset(space);
        QTest::mousePress(m_grid, Qt::LeftButton, {}, QPoint(50, 260));
        QTest::mouseMove(m_grid, QPoint(150, 150));
        QVERIFY(RubberBandAreas::started(space));
        QVERIFY(!RubberBandAreas::lastSelection(space)); // until the release
        QTest::mouseRelease(m_grid, Qt::LeftButton, {}, QPoint(150, 150));
        QCOMPARE(RubberBandAreas::lastSelection(space),
                 (StripIdSet{QStringLiteral("A"), QStringLiteral("B")}));

        // Deleting the band must also withdraw its recorded frames, so a later lookup finds none.
        delete m_band;
        m_band = nullptr;
        QVERIFY(!RubberBandAreas::frames(space));
        // The profile is shared by all tests of this object, so the switch is taken back for the
        // others.
        m_profile.setEnvironment({});
    }
};

QTEST_MAIN(TestRubberBandSelection)
#include "tst_rubberbandselection.moc"
