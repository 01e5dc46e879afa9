#include "foundation/settings/AppLanguage.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/metering/LevelHistoryDrawing.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

class TestLevelHistoryDrawing : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    static LevelSpan level(double peak, std::optional<double> rms = std::nullopt, bool clip = false)
    {
        return LevelSpan{peak, rms, clip, false, false};
    }
    static LevelSpan gap() { return LevelSpan{std::nullopt, std::nullopt, false, true, false}; }

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void bands_data()
    {
        QTest::addColumn<double>("dbfs");
        QTest::addColumn<int>("band");
        QTest::newRow("-3 is red") << -3.0 << 2;
        QTest::newRow("just below -3") << -3.01 << 1;
        QTest::newRow("-12 is yellow") << -12.0 << 1;
        QTest::newRow("below -12") << -12.01 << 0;
    }
    void bands()
    {
        QFETCH(double, dbfs);
        QFETCH(int, band);
        QCOMPARE(LevelHistoryDrawing::band(dbfs), band);
        QCOMPARE(LevelHistoryDrawing::levelColors()[std::size_t(band)], meterLevelColor(dbfs));
    }

    void barsAndMarks()
    {
        // A very quiet level still draws a 1-point line; 0 dBFS the full 56 points.
        const auto marks =
            LevelHistoryDrawing::rowMarks({level(-150), level(0, -6, true), LevelSpan{{}, {}, true}}, 28, 2);
        QCOMPARE(marks.peaks[0].boundingRect(), QRectF(0, 57.5, 2, 1));
        QCOMPARE(marks.peaks[2].boundingRect(), QRectF(2, 30, 2, 56));
        QCOMPARE(marks.rms[1].boundingRect().height(), 2 * 28 * 0.75);
        // Only the column with a peak gets the clip edges.
        QCOMPARE(marks.clips.boundingRect(), QRectF(2, 28, 2, 60));
        QVERIFY(marks.gaps.isEmpty());
    }

    void gapTexts_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("texts");
        QTest::newRow("80 points") << 40 << 0;
        QTest::newRow("82 points") << 41 << 1;
    }
    void gapTexts()
    {
        QFETCH(int, columns);
        QFETCH(int, texts);
        QList<LevelSpan> row(columns, gap());
        row.append(level(-20));
        // A run still open at the last column closes at the plot's end.
        row.append(QList<LevelSpan>(columns, gap()));
        const auto marks = LevelHistoryDrawing::rowMarks(row, 0, 2);
        QCOMPARE(marks.gapLabels.size(), 2 * texts);
        if (texts)
            QCOMPARE(marks.gapLabels.last(), QPointF(2 * (columns + 1) + columns, 30));
    }

    void readoutAndValueText()
    {
        QVERIFY(LevelHistoryDrawing::readoutFlipped(850, 1000));
        QVERIFY(!LevelHistoryDrawing::readoutFlipped(840, 1000));
        setTestLanguage("en");
        QCOMPARE(LevelHistoryDrawing::valueText(level(-6.04, std::nullopt, true)),
                 QStringLiteral("Peak -6.0 · RMS -6.0 dBFS  CLIP"));
        QCOMPARE(LevelHistoryDrawing::valueText(gap()), QStringLiteral("connection lost"));
        QCOMPARE(LevelHistoryDrawing::valueText(LevelSpan{}), QStringLiteral("–"));
        setTestLanguage("et");
        QCOMPARE(LevelHistoryDrawing::valueText(gap()), QStringLiteral("ühendus katkes"));
    }

    void paintsWithoutTracksOrSpan()
    {
        // Degenerate frames still paint: no rows, an empty span, a selection past both edges.
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        LevelHistoryFrame frame;
        frame.start = frame.end = 1000;
        frame.rows = {{level(-10)}};
        frame.selection = std::pair{-20.0, 250.0};
        LevelHistoryDrawing::draw(p, QSizeF(200, 100), frame, LevelHistoryInk::of(QPalette(), QFont()));
        p.end();
        QVERIFY(image.pixelColor(100, 50) != QColor(Qt::white));
    }
};

QTEST_MAIN(TestLevelHistoryDrawing)
#include "tst_levelhistorydrawing.moc"
