#include "foundation/kit/ChartKeyZoomer.h"
#include "support/ManualClock.h"

#include <QTest>
#include <cmath>

namespace {
ChartKeyEvent key(ChartKeyEvent::Type type, const char* text, bool repeat = false)
{
    ChartKeyEvent e;
    e.type = type;
    e.text = QString::fromLatin1(text);
    e.isSpace = e.text == QLatin1String(" ");
    e.autoRepeat = repeat;
    e.ownedByChart = true;
    return e;
}
struct Fixture
{
    ScopedManualClock guard;
    ChartKeyZoomer z;
    QList<double> factors;
    int begins = 0;
    bool activeWindow = true;
    Fixture()
    {
        z.onZoom = [this](double f) { factors << f; };
        z.onBegin = [this] { ++begins; };
        z.viewIsInActiveWindow = [this] { return activeWindow; };
    }
    double product() const
    {
        double p = 1;
        for (double f : factors)
            p *= f;
        return p;
    }
};
} // namespace

class TestChartKeyZoomer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tapsZoomOneStep()
    {
        Fixture f;
        QVERIFY(f.z.handle(key(ChartKeyEvent::down, "g")));
        f.guard.clock.advance(150);
        QVERIFY(f.z.handle(key(ChartKeyEvent::up, "g")));
        QCOMPARE(f.factors, QList<double>{1.25});
        QCOMPARE(f.begins, 1);
        QVERIFY(f.z.handle(key(ChartKeyEvent::down, "h")));
        QVERIFY(f.z.handle(key(ChartKeyEvent::up, "h")));
        QCOMPARE(f.factors.last(), 0.8);
        f.guard.clock.advance(1000);
        QCOMPARE(f.factors.size(), 2);
    }

    void holdingZoomsContinuouslyAndSwallowsRepeats()
    {
        Fixture f;
        f.z.handle(key(ChartKeyEvent::down, "G")); // Shift-G zooms in too
        QCOMPARE(f.z.direction(), 1);
        f.guard.clock.advance(100);
        QVERIFY(f.z.handle(key(ChartKeyEvent::down, "g", true)));
        QCOMPARE(f.begins, 1);
        f.guard.clock.advance(120 + 1000);
        f.z.handle(key(ChartKeyEvent::up, "g"));
        // 1.25 at the press, then about 2.6 per second after the hold delay.
        QVERIFY2(std::abs(f.product() / 1.25 - 2.6) < 0.1, qPrintable(QString::number(f.product())));
    }

    void secondKeyTakesOver()
    {
        Fixture f;
        f.z.handle(key(ChartKeyEvent::down, "g"));
        f.z.handle(key(ChartKeyEvent::down, "h"));
        QCOMPARE(f.z.direction(), -1);
        QCOMPARE(f.factors, (QList<double>{1.25, 0.8}));
        QVERIFY(!f.z.handle(key(ChartKeyEvent::up, "g"))); // releasing g does not stop h
        QCOMPARE(f.z.direction(), -1);
        QVERIFY(f.z.handle(key(ChartKeyEvent::up, "h")));
        QCOMPARE(f.z.direction(), 0);
    }

    void keysThatAreNotTheCharts()
    {
        Fixture f;
        ChartKeyEvent typing = key(ChartKeyEvent::down, "g");
        typing.editingText = true;
        QVERIFY(!f.z.handle(typing));
        ChartKeyEvent cmd = key(ChartKeyEvent::down, "g");
        cmd.command = true;
        QVERIFY(!f.z.handle(cmd));
        ChartKeyEvent alt = key(ChartKeyEvent::down, "g");
        alt.controlOrOption = true;
        QVERIFY(!f.z.handle(alt));
        ChartKeyEvent reset = key(ChartKeyEvent::down, "0");
        reset.command = true;
        QVERIFY(!f.z.handle(reset));
        f.z.onReset = [] { return false; };
        QVERIFY(!f.z.handle(reset));
        f.z.onReset = [] { return true; };
        QVERIFY(f.z.handle(reset));
        QVERIFY(f.factors.isEmpty());

        QVERIFY(!f.z.handle(key(ChartKeyEvent::down, " ")));
        int spaces = 0;
        f.z.onSpace = [&] {
            ++spaces;
            return true;
        };
        QVERIFY(f.z.handle(key(ChartKeyEvent::down, " ")));
        QVERIFY(f.z.handle(key(ChartKeyEvent::down, " ", true)));
        QCOMPARE(spaces, 1);
    }

    void otherWindowsAndFocusLossStopTheZoom()
    {
        Fixture f;
        f.z.handle(key(ChartKeyEvent::down, "g"));
        ChartKeyEvent foreign = key(ChartKeyEvent::up, "x");
        foreign.ownedByChart = false;
        QVERIFY(!f.z.handle(foreign));
        QCOMPARE(f.z.direction(), 0);

        f.z.handle(key(ChartKeyEvent::down, "g"));
        f.guard.clock.advance(300);
        f.activeWindow = false; // switched to another application
        const auto n = f.factors.size();
        f.guard.clock.advance(50);
        QCOMPARE(f.z.direction(), 0);
        f.guard.clock.advance(500);
        QCOMPARE(f.factors.size(), n);

        Fixture g;
        g.z.onZoom = nullptr;
        QVERIFY(!g.z.handle(key(ChartKeyEvent::down, "g")));
    }
};

QTEST_GUILESS_MAIN(TestChartKeyZoomer)
#include "tst_chartkeyzoomer.moc"
