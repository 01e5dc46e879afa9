// The level bar's bar, marker and own help; the link-quality bars' sizes and
// lit bars, read from what they paint.

#include "foundation/kit/MeterScale.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"

#include <QImage>
#include <QTest>
#include <memory>

namespace {

/// Near enough to the opaque colour c, as drawn over any background.
bool barsClose(QColor drawn, QColor c, int tolerance = 40)
{
    // The limit applies to the sum of the three channel differences, 120 by default. One channel
    // may be off by 100 if the other two stay close. Alpha is not compared.
    return std::abs(drawn.red() - c.red()) + std::abs(drawn.green() - c.green()) +
               std::abs(drawn.blue() - c.blue()) <
           tolerance * 3;
}

/// The heights of the painted bars from left to right, and which are lit.
QList<std::pair<int, bool>> paintedBars(LQIBars& bars)
{
    // The top left pixel serves as the background colour, so the first bar must not reach the top
    // of the image. Columns are searched from left to right for the start of a bar.
    const QImage image = bars.grab().toImage();
    const QColor lit = KitLook::accent(&bars);
    QList<std::pair<int, bool>> result;
    int x = 0;
    while (x < image.width()) {
        int top = image.height();
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).alpha() > 0 && image.pixelColor(x, y) != image.pixelColor(0, 0)) {
                top = y;
                break;
            }
        // Nothing but background in this column: it is a gap between bars.
        if (top == image.height()) {
            ++x;
            continue;
        }
        // The middle column of the bar is fully covered.
        const int middle = x + 2;
        int height = 0;
        // Counts upwards from the lowest row until the background begins, so the bars have to
        // stand on the lower edge.
        for (int y = image.height() - 1; y >= 0 && image.pixelColor(middle, y) != image.pixelColor(0, 0); --y)
            ++height;
        result.append({height, barsClose(image.pixelColor(middle, image.height() - 2), lit)});
        // Steps over the whole bar, 4 pixels wide. The 2 pixel gap after it is skipped by the
        // empty column check, so the bars are found at 0, 6, 12 and 18.
        x += 4;
    }
    return result;
}

} // namespace

class TestLevelBars : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    // Each test function and data row gets a new profile. The language is fixed because the tool
    // tips are compared word for word.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void levelBarWithoutALevelShowsOnlyTheTrack()
    {
        LevelBar bar(100, 10);
        bar.resize(bar.sizeHint());
        QCOMPARE(bar.toolTip(),
                 QStringLiteral("No level – the device has no link or no audio arrives; check the routing"));
        const QImage image = bar.grab().toImage();
        // Three points along the bar must have one colour, which shows that neither a bar nor a
        // marker is drawn at them.
        const QColor track = image.pixelColor(image.width() / 2, image.height() / 2);
        QCOMPARE(image.pixelColor(image.width() / 8, image.height() / 2), track);
        QCOMPARE(image.pixelColor(image.width() - 4, image.height() / 2), track);
        // Here the larger tolerance makes the check stricter, as the track must be far from all
        // three level colours.
        for (const QColor& level : {KitColors::green(), KitColors::yellow(), KitColors::red()})
            QVERIFY(!barsClose(track, level, 60));
    }

    void levelBarDrawsRmsBarAndPeakMarker()
    {
        LevelBar bar(100, 10);
        bar.resize(bar.sizeHint());
        // Taken before a level is set, while the middle of the bar still shows the bare track.
        const QColor track = bar.grab().toImage().pixelColor(50, 5);
        bar.setLevel(MeterLevel{-0.5, -10});
        QCOMPARE(
            bar.toolTip(),
            QStringLiteral("Peak -0.5 dBFS · RMS -10.0 dBFS\nLevel is close to clipping – lower the gain"));
        const QImage image = bar.grab().toImage();
        const int w = image.width();
        const int y = image.height() / 2;
        // The fractions of the width come from the meter scale itself, so the test follows its
        // curve and doesn't assume a linear one.
        const int rmsEnd = int(MeterScale::position(-10) * w);
        const int peakX = int(MeterScale::position(-0.5) * w);
        // The bar is yellow for an RMS of -10 while the marker is red for a peak of -0.5, so one
        // level doesn't decide the colour of both.
        QVERIFY(barsClose(image.pixelColor(rmsEnd / 2, y), KitColors::yellow(), 60));
        QVERIFY(barsClose(image.pixelColor(peakX - 1, y), KitColors::red()));
        // Between the bar's end and the marker only the track.
        QCOMPARE(image.pixelColor((rmsEnd + peakX) / 2, y), track);

        // Taking the level away must also bring the first help text back.
        bar.setLevel(std::nullopt);
        QVERIFY(bar.toolTip().startsWith(QStringLiteral("No level")));
    }

    void lqiBars_data()
    {
        QTest::addColumn<std::optional<qint64>>("value");
        QTest::addColumn<int>("lit");
        QTest::newRow("none") << std::optional<qint64>() << 0;
        QTest::newRow("zero") << std::optional<qint64>(0) << 0;
        QTest::newRow("two") << std::optional<qint64>(2) << 2;
        QTest::newRow("four") << std::optional<qint64>(4) << 4;
        // A value above the number of bars lights all four. No value and zero both light none.
        QTest::newRow("above the top") << std::optional<qint64>(9) << 4;
    }
    void lqiBars()
    {
        QFETCH(std::optional<qint64>, value);
        QFETCH(int, lit);
        LQIBars bars(4);
        // Four bars of 4 pixels and the three gaps of 2 between them make 22 pixels.
        QCOMPARE(bars.sizeHint(), QSize(4 * 4 + 3 * 2, 18));
        bars.resize(bars.sizeHint());
        bars.setValue(value);
        const QList<std::pair<int, bool>> painted = paintedBars(bars);
        QCOMPARE(painted.size(), 4);
        // Each bar is 3 pixels taller than the one before it, and the last stays below the box's
        // 18.
        const QList<int> heights{5, 8, 11, 14};
        for (qsizetype i = 0; i < painted.size(); ++i) {
            QCOMPARE(painted[i].first, heights[i]);
            // Bars light from the left: a value of 2 lights indexes 0 and 1.
            QCOMPARE(painted[i].second, i < lit);
        }
    }

    void lqiBarsWithoutBarsKeepTheirBox()
    {
        LQIBars bars(0);
        // With no bars there are no gaps either. Counting one gap fewer than bars would give a
        // width of -2 here.
        QCOMPARE(bars.sizeHint(), QSize(0, 18));
    }
};

QTEST_MAIN(TestLevelBars)
#include "tst_levelbars.moc"
