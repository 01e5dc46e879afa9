#include "foundation/kit/RubberBandTracker.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {
// Three strips in a row, a grid around them with empty space below.
struct RubberBandFixture
{
    RubberBandTracker t;
    StripIdSet selection;
    std::optional<QRectF> rect;
    int writes = 0;
    QByteArray debug;

    RubberBandFixture()
    {
        t.space = QStringLiteral("testGrid");
        t.gridFrame = QRectF(0, 0, 400, 300);
        t.frames = {{QStringLiteral("A"), QRectF(10, 10, 100, 200)},
                    {QStringLiteral("B"), QRectF(120, 10, 100, 200)},
                    {QStringLiteral("C"), QRectF(230, 10, 100, 200)}};
        t.getSelection = [this] { return selection; };
        t.setSelection = [this](const StripIdSet& s) {
            selection = s;
            ++writes;
        };
        t.onRect = [this](std::optional<QRectF> r) { rect = r; };
        t.debugSink = [this](const QByteArray& b) { debug += b; };
    }
};
StripIdSet ids(std::initializer_list<const char*> l)
{
    StripIdSet s;
    for (const char* c : l)
        s.insert(QString::fromLatin1(c));
    return s;
}
} // namespace

class TestRubberBandTracker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void plainDragSelectsWhatTheBandCovers()
    {
        RubberBandFixture f;
        f.selection = ids({"C"});
        f.t.mouseDown(QPointF(50, 250), false, false);
        QVERIFY(f.t.banding());
        QVERIFY(f.t.started);
        f.t.mouseDragged(QPointF(150, 150));
        QCOMPARE(f.selection, ids({"A", "B"}));
        QCOMPARE(*f.rect, QRectF(50, 150, 100, 100));
        f.t.mouseDragged(QPointF(100, 150)); // band leaves B
        QCOMPARE(f.selection, ids({"A"}));
        f.t.mouseUp();
        QVERIFY(!f.rect);
        QCOMPARE(f.selection, ids({"A"}));
    }

    void modifiersAtThePress_data()
    {
        QTest::addColumn<bool>("toggle");
        QTest::addColumn<bool>("add");
        QTest::addColumn<StripIdSet>("before");
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::addColumn<StripIdSet>("after");
        QTest::newRow("shift adds") << false << true << ids({"C"}) << QPointF(115, 250) << QPointF(60, 150)
                                    << ids({"A", "C"});
        QTest::newRow("shift, band leaves A")
            << false << true << ids({"C"}) << QPointF(115, 250) << QPointF(114, 150) << ids({"C"});
        QTest::newRow("ctrl toggles")
            << true << false << ids({"A", "C"}) << QPointF(50, 250) << QPointF(150, 150) << ids({"B", "C"});
        QTest::newRow("ctrl wins over shift")
            << true << true << ids({"A", "C"}) << QPointF(50, 250) << QPointF(150, 150) << ids({"B", "C"});
    }
    void modifiersAtThePress()
    {
        QFETCH(bool, toggle);
        QFETCH(bool, add);
        QFETCH(StripIdSet, before);
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(StripIdSet, after);
        RubberBandFixture f;
        f.selection = before;
        f.t.mouseDown(from, toggle, add);
        f.t.mouseDragged(to);
        QCOMPARE(f.selection, after);
    }

    void smallDragsAndStripPressesDoNothing()
    {
        RubberBandFixture f;
        f.selection = ids({"C"});
        f.t.mouseDown(QPointF(50, 250), false, false);
        f.t.mouseDragged(QPointF(53, 247)); // 3 pt is not more than 3
        QVERIFY(!f.rect);
        f.t.mouseUp();
        QCOMPARE(f.selection, ids({"C"}));
        QCOMPARE(f.writes, 0);

        f.t.mouseDown(QPointF(50, 50), false, false); // on strip A
        QVERIFY(!f.t.banding());
        f.t.mouseDragged(QPointF(300, 250));
        QCOMPARE(f.selection, ids({"C"}));

        f.t.mouseDown(QPointF(500, 250), false, false); // outside the grid
        QVERIFY(!f.t.banding());
        f.t.mouseDown(std::nullopt, false, false); // another window
        QVERIFY(!f.t.banding());
    }

    void returningNearTheStartKeepsTheLastBand()
    {
        RubberBandFixture f;
        f.t.mouseDown(QPointF(50, 250), false, false);
        f.t.mouseDragged(QPointF(150, 150));
        const auto band = f.rect;
        const int writes = f.writes;
        f.t.mouseDragged(QPointF(52, 248));
        QCOMPARE(f.rect, band);
        QCOMPARE(f.writes, writes);
        f.t.mouseDragged(QPointF(150, 150)); // same selection again: no write
        QCOMPARE(f.writes, writes);
    }

    void startAreaWidensTheGrid()
    {
        RubberBandFixture f;
        f.t.mouseDown(QPointF(450, 250), false, false);
        QVERIFY(!f.t.banding());
        f.t.startFrame = QRectF(0, 0, 600, 400);
        f.t.mouseDown(QPointF(450, 250), false, false);
        QVERIFY(f.t.banding());
        f.t.cancel();
        QVERIFY(!f.t.banding());
        QVERIFY(!f.rect);
    }

    void debugLinesOnlyWithTheVariable()
    {
        {
            TestProfile profile;
            RubberBandFixture f;
            f.t.mouseDown(QPointF(12, 34.5), false, false,
                          {QStringLiteral("QWidgetWindow#3"), QStringLiteral("#3")});
            QVERIFY(f.debug.isEmpty());
        }
        TestProfile profile({{QStringLiteral("RB_DEBUG"), QString()}});
        RubberBandFixture f;
        f.t.mouseDown(QPointF(12, 34.5), false, false, {QStringLiteral("QWidgetWindow#3"), {}});
        QCOMPARE(f.debug, QByteArray("RB event space=testGrid evWin=QWidgetWindow#3 trackerWin=nil\n"
                                     "RB down (12.0, 34.5) grid=(0.0, 0.0, 400.0, 300.0) onStrip=true\n"));
    }
};

QTEST_GUILESS_MAIN(TestRubberBandTracker)
#include "tst_rubberbandtracker.moc"
