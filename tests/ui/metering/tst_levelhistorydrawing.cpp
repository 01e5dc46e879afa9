/*
 * Checks the drawing of the level history in two ways: bar geometry, bands and texts are compared
 * with exact values, while painted text is read back as pixels from a QImage. The painting tests
 * lay the window colour first, then the blocks, then the labels or the frame, because each step
 * goes on top of the one before. The contrast tests measure where a text should lie from fonts and
 * fixed positions written down here, so moving a text in the drawing means moving its numbers here
 * too. Only the last test is content with painting that merely comes through on degenerate input.
 */
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppLanguage.h"
#include "support/InkContrast.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitText.h"
#include "ui/metering/LevelHistoryDrawing.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

// Qt Test runs init() and cleanup() around every data row as well as every test, so no two rows
// share a profile object.
class TestLevelHistoryDrawing : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    // The rms may be left out: the read-out test counts on the peak standing in for it. The last
    // two flags stay false, which makes this a plain recorded span.
    static LevelSpan level(double peak, std::optional<double> rms = std::nullopt, bool clip = false)
    {
        return LevelSpan{peak, rms, clip, false, false};
    }
    // The fourth member is what makes a gap. A span that merely has no values, LevelSpan{}, reads
    // as a dash and not as a lost connection.
    static LevelSpan gap() { return LevelSpan{std::nullopt, std::nullopt, false, true, false}; }

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    // A limit belongs to the band above it: -3.0 gives band 2 and -12.0 band 1, while a hundredth
    // of a decibel less drops to the next lower band.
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
        // The band is the index into levelColors(), so that list has to run from the quiet band to
        // the loud one. Its colours must also stay equal to the ones the meters use for the same
        // level.
        QCOMPARE(LevelHistoryDrawing::levelColors()[std::size_t(band)], meterLevelColor(dbfs));
    }

    void barsAndMarks()
    {
        // A very quiet level still draws a 1-point line; 0 dBFS the full 56 points.
        const auto marks =
            LevelHistoryDrawing::rowMarks({level(-150), level(0, -6, true), LevelSpan{{}, {}, true}}, 28, 2);
        // The row starts at 28 and a column is 2 points wide. Bars grow both ways from the row's
        // middle at 58, so the thinnest covers 57.5 to 58.5 and the full one 30 to 86. The lists
        // are indexed by band: -150 lies in band 0 and 0 dBFS in band 2.
        QCOMPARE(marks.peaks[0].boundingRect(), QRectF(0, 57.5, 2, 1));
        QCOMPARE(marks.peaks[2].boundingRect(), QRectF(2, 30, 2, 56));
        // The rms is sorted by its own level and not by its peak's: -6 falls in band 1 although
        // the peak of 0 is in band 2. At three quarters of the full 56 points it is 42 high.
        QCOMPARE(marks.rms[1].boundingRect().height(), 2 * 28 * 0.75);
        // Only the column with a peak gets the clip edges.
        QCOMPARE(marks.clips.boundingRect(), QRectF(2, 28, 2, 60));
        // The third span has no values but carries no lost flag either, so it leaves its column
        // empty instead of opening a gap.
        QVERIFY(marks.gaps.isEmpty());
    }

    // With columns of 2 points, a run of 40 is 80 points wide and stays without text, while 41
    // columns reach 82 and get one.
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
        // The single level splits the row into two runs of the same length, which is why twice the
        // expected number of texts is compared below.
        QList<LevelSpan> row(columns, gap());
        row.append(level(-20));
        // A run still open at the last column closes at the plot's end.
        row.append(QList<LevelSpan>(columns, gap()));
        const auto marks = LevelHistoryDrawing::rowMarks(row, 0, 2);
        QCOMPARE(marks.gapLabels.size(), 2 * texts);
        // The text sits in the middle of its run. For 41 columns the second run starts at 2 * 42 =
        // 84 and is 82 wide, so the text is centred at 125; 30 is half the height of a row that
        // starts at 0.
        if (texts)
            QCOMPARE(marks.gapLabels.last(), QPointF(2 * (columns + 1) + columns, 30));
    }

    void readoutAndValueText()
    {
        // In a plot 1000 points wide the switch of sides comes after 840 and no later than 850.
        QVERIFY(LevelHistoryDrawing::readoutFlipped(850, 1000));
        QVERIFY(!LevelHistoryDrawing::readoutFlipped(840, 1000));
        setTestLanguage("en");
        // -6.04 is rounded to one decimal, the missing rms takes the peak's value, and the clip
        // flag adds the word at the end.
        QCOMPARE(LevelHistoryDrawing::valueText(level(-6.04, std::nullopt, true)),
                 QStringLiteral("Peak -6.0 · RMS -6.0 dBFS  CLIP"));
        QCOMPARE(LevelHistoryDrawing::valueText(gap()), QStringLiteral("connection lost"));
        QCOMPARE(LevelHistoryDrawing::valueText(LevelSpan{}), QStringLiteral("–"));
        // The text follows the language in force when valueText() is called, so the same span
        // reads differently after the switch.
        setTestLanguage("et");
        QCOMPARE(LevelHistoryDrawing::valueText(gap()), QStringLiteral("ühendus katkes"));
    }

    // Crosses both looks with the given factors, so three factors make six rows. The row name
    // shows the factor in per cent, 1.5 as "light, 150 %".
    static void looksAndScales(std::initializer_list<double> factors)
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<double>("factor");
        for (const auto& [look, palette] : {std::pair{"light", AppAppearance::lightPalette()},
                                            std::pair{"dark", AppAppearance::darkPalette()}})
            for (const double factor : factors)
                QTest::addRow("%s, %d %%", look, int(factor * 100)) << palette << factor;
    }

    // The label column as painted over its blocks in the app's two looks:
    // each row's kind ("MIC", "IEM L"), its clip count and the stereo pair's
    // tag read at 4.5:1 on what lies under them (the kind measured 3.8 on a
    // darker block, the red count 2.5 in the light look).
    void labelsReadOnTheirBlocks_data() { looksAndScales({1.0, 1.5, 4.0}); }
    // Paints the label column at the given scale and then works out, from the same fonts, where
    // the texts must have landed. A text passes when the strongest contrast found in its box
    // reaches KitColors::kTextContrast.
    void labelsReadOnTheirBlocks()
    {
        QFETCH(QPalette, palette);
        QFETCH(double, factor);
        setTestLanguage("en");
        const LevelHistoryInk ink = LevelHistoryInk::of(palette, QFont());
        const QList<LevelHistoryTrack> tracks{
            {"1/mic", "Vox", Qt::blue, QStringLiteral("1"), QStringLiteral("Vox"), QStringLiteral("MIC")},
            {"2/mic", "Gtr", QColor(255, 149, 0), QStringLiteral("2"), QStringLiteral("Gtr"),
             QStringLiteral("MIC")},
            {"2/l", "Gtr", QColor(255, 149, 0), QStringLiteral("2"), QStringLiteral("Gtr"),
             QStringLiteral("IEM L")},
            {"2/r", "Gtr", QColor(255, 149, 0), QStringLiteral("2"), QStringLiteral("Gtr"),
             QStringLiteral("IEM R")}};
        const LevelHistoryLayout layout(tracks);
        // The three tracks that share "2" make one block, and the IEM L and IEM R rows are its
        // only pair. A failed comparison ends the test here, so pairs.first() below is never
        // reached with an empty list.
        QCOMPARE(layout.blocks.size(), 2);
        QCOMPARE(layout.pairs.size(), 1);
        // Every row needs a count, or there would be no clip text to measure in it. The 3 is
        // written out again in clipText below.
        QHash<QString, int> clips;
        for (const LevelHistoryTrack& track : tracks)
            clips.insert(track.id, 3);
        const QSize size = (QSizeF(LevelHistoryDrawing::kLabelWidth + 40, layout.height) * factor).toSize();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(ink.window);
        {
            // The painter lives in its own scope so that it has finished before the image's pixels
            // are read.
            QPainter p(&image);
            p.scale(factor, factor);
            LevelHistoryDrawing::drawBlocks(p, QSizeF(LevelHistoryDrawing::kLabelWidth + 40, layout.height),
                                            layout, ink);
            LevelHistoryDrawing::drawLabels(p, layout, clips, ink);
        }
        // The most telling pixel of a text's box against its ground (a
        // pixel of its own padding).
        const auto best = [&](const QRectF& box, QPointF groundAt) {
            // The box stays in points and goes in together with the factor, whereas pixelColor()
            // counts device pixels, so the ground point is scaled here.
            return InkContrast::strongest(image, factor, box,
                                          image.pixelColor((groundAt * factor).toPoint()));
        };
        // Failures are gathered instead of ending the loop, so one run names the texts that are
        // too faint together with their ratios.
        QStringList low;
        const QFontMetricsF kind(ink.sized(12, QFont::Bold));
        const QFontMetricsF count(ink.sized(9, QFont::Bold));
        for (const LevelHistoryLayout::RowInfo& row : layout.rows) {
            // Kind and count stand one above the other with 2 points between them, centred as a
            // pair in the row. Heights of 15 and 11 in a row of 60 would leave (60 - 28) / 2 = 16
            // above them.
            const double top =
                row.top + (LevelHistoryLayout::kRowHeight - kind.height() - count.height() - 2) / 2;
            const QRectF kindBox(136, top, kind.horizontalAdvance(row.kind), kind.height());
            const QString clipText = QStringLiteral("3") + ink.clipSuffix;
            const QRectF countBox(136, top + kind.height() + 2, count.horizontalAdvance(clipText),
                                  count.height());
            for (const auto& [what, box] : {std::pair{row.kind, kindBox}, std::pair{clipText, countBox}}) {
                // The ground is taken at 133, 3 points left of where both texts begin, at the
                // height of the box's middle: still on the text's padding but clear of its glyphs.
                if (const double ratio = best(box, QPointF(133, box.center().y()));
                    ratio < KitColors::kTextContrast)
                    low << QStringLiteral("%1 of %2 %3").arg(what, row.trackId).arg(ratio);
            }
        }
        const QFontMetricsF tag(ink.sized(9, QFont::DemiBold));
        const double w = tag.horizontalAdvance(QStringLiteral("IEM stereo"));
        const double divider = layout.pairs.first().divider;
        // The tag is centred on x 168 and on the pair's divider. Its ground lies 1.5 points left
        // of the text and 2 above the divider's height.
        if (const double ratio = best(QRectF(168 - w / 2, divider - tag.height() / 2, w, tag.height()),
                                      QPointF(168 - w / 2 - 1.5, divider - 2));
            ratio < KitColors::kTextContrast)
            low << QStringLiteral("stereo tag %1").arg(ratio);
        QVERIFY2(low.isEmpty(), qPrintable(low.join(QStringLiteral(", "))));
    }

    // The plot's own texts in the app's two looks: the time band's times,
    // "connection lost" over a gap and a clipped value's read-out read at
    // 4.5:1 on what lies under them (3.9, 2.6 and 3.3 at their worst). Not
    // at 100 %: no pixel of a 9-point glyph's strokes is covered whole there,
    // so none shows the ink itself.
    void plotTextsRead_data() { looksAndScales({1.5, 4.0}); }
    void plotTextsRead()
    {
        QFETCH(QPalette, palette);
        QFETCH(double, factor);
        setTestLanguage("en");
        const LevelHistoryInk ink = LevelHistoryInk::of(palette, QFont());
        // Blocks of the darker shade under the rows: their ground tells least.
        const QList<LevelHistoryTrack> tracks{
            {"1/mic", "A", Qt::blue, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("MIC")},
            {"2/mic", "B", Qt::blue, QStringLiteral("2"), QStringLiteral("B"), QStringLiteral("MIC")}};
        const LevelHistoryLayout layout(tracks);
        // The numbers have to agree with each other: 100 seconds on 200 points make one second per
        // 2-point column. The tick at 1050 therefore falls at x 100, and the hover time 1010 at x
        // 20, the same place as hoverX.
        LevelHistoryFrame frame;
        frame.start = 1000;
        frame.end = 1100;
        frame.tick = 50;
        frame.columnWidth = 2;
        for (const LevelHistoryLayout::RowInfo& row : layout.rows) {
            frame.rowTops.append(row.top);
            frame.rows.append(QList<LevelSpan>(100, gap()));
        }
        frame.hoverX = 20;
        frame.hoverTime = 1010;
        // One value per row, in the order of the rows. They differ from the recorded gaps on
        // purpose of the check: the gaps bring out "connection lost" while these clipped values
        // bring out the read-out.
        frame.hoverValues = {level(0, -1, true), level(0, -1, true)};
        const QSizeF plot(200, layout.height);
        QImage image((plot * factor).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(ink.window);
        {
            QPainter p(&image);
            p.scale(factor, factor);
            LevelHistoryDrawing::drawBlocks(p, plot, layout, ink);
            LevelHistoryDrawing::draw(p, plot, frame, ink);
        }
        const auto best = [&](const QRectF& box, QPointF groundAt) {
            return InkContrast::strongest(image, factor, box,
                                          image.pixelColor((groundAt * factor).toPoint()));
        };
        QStringList low;
        const QFontMetricsF time(ink.sized(9));
        const QString at = LevelHistoryDrawing::timeText(1050);
        const double timeWidth = time.horizontalAdvance(at);
        // A time stands 3 points right of its tick's line, which is at x 100 for 1050. The ground
        // is then taken 3 points past the end of the text.
        const double timeX = 100 + 3;
        if (const double r = best(QRectF(timeX, 9 - time.height() / 2, timeWidth, time.height()),
                                  QPointF(timeX + timeWidth + 3, 1));
            r < KitColors::kTextContrast)
            low << QStringLiteral("time %1").arg(r);
        const QFontMetricsF lost(ink.sized(9, QFont::Medium));
        const double lostWidth = lost.horizontalAdvance(ink.connectionLost);
        const LevelHistoryLayout::RowInfo& second = layout.rows.last();
        // One gap over the whole row: its text in the middle.
        const QPointF centre(100, second.top + LevelHistoryLayout::kRowHeight / 2);
        // The ground is taken 1 point below the row's top, above the centred text but within the
        // same gap.
        if (const double r = best(
                QRectF(centre.x() - lostWidth / 2, centre.y() - lost.height() / 2, lostWidth, lost.height()),
                QPointF(centre.x() - 40, second.top + 1));
            r < KitColors::kTextContrast)
            low << QStringLiteral("connection lost %1").arg(r);
        const QFontMetricsF value(KitText::steadyDigits(ink.sized(10)));
        // The read-out stands right of the pointer at x 20, so its text is looked for from 24 on
        // and its ground at 22.5, between the two.
        if (const double r = best(QRectF(24, second.top + 9.5 - value.height() / 2, 150, value.height()),
                                  QPointF(22.5, second.top + 9.5));
            r < KitColors::kTextContrast)
            low << QStringLiteral("clipped value %1").arg(r);
        QVERIFY2(low.isEmpty(), qPrintable(low.join(QStringLiteral(", "))));
    }

    void paintsWithoutTracksOrSpan()
    {
        // Degenerate frames still paint: no rows, an empty span, a selection past both edges.
        QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        LevelHistoryFrame frame;
        // With start equal to end the span is zero, so a position cannot be had by dividing by it.
        // The frame also has a row without an entry in rowTops, and the drawing has to cope with
        // lists of different lengths.
        frame.start = frame.end = 1000;
        frame.rows = {{level(-10)}};
        frame.selection = std::pair{-20.0, 250.0};
        LevelHistoryDrawing::draw(p, QSizeF(200, 100), frame, LevelHistoryInk::of(QPalette(), QFont()));
        p.end();
        // This pixel lies within the selection from -20 to 250 once that is cut to the plot, so it
        // can no longer be white.
        QVERIFY(image.pixelColor(100, 50) != QColor(Qt::white));
    }
};

QTEST_MAIN(TestLevelHistoryDrawing)
#include "tst_levelhistorydrawing.moc"
