// The spectrum charts' zoom model as the zoomable container uses it: the
// narrowest window, the way back to the whole range, the history without
// repeats and its depth, the arrows and the scroll bar, the range text.

#include "coordination/scans/SpectrumZoom.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>
#include <memory>

using ZoomWindow = std::optional<KHzRange>;
Q_DECLARE_METATYPE(KHzRange)

namespace {

SpectrumZoom containerZoom()
{
    SpectrumZoom z;
    z.bounds = {470000, 700000};
    z.historyDepth = 50;
    z.collapseRepeats = true;
    z.plotLeft = 56;
    z.plotRight = 10;
    z.chartWidth = 1066;
    return z;
}

} // namespace

class TestSpectrumZoom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void zoomingInStopsAtTwoHundredKHz()
    {
        SpectrumZoom z = containerZoom();
        for (int i = 0; i < 20; ++i)
            z.zoomBy(0.5);
        QVERIFY(z.zoom());
        QCOMPARE(z.zoom()->highKHz - z.zoom()->lowKHz, SpectrumZoom::kMinSpanKHz);
        QVERIFY(!z.canZoomIn());
        z.applyRange({500000, 500050}); // narrower: widened around its middle
        QCOMPARE(z.zoom(), ZoomWindow(KHzRange{499925, 500125}));
    }

    void zoomingOutReachesTheWholeRange()
    {
        SpectrumZoom z = containerZoom();
        z.zoomBy(0.5);
        QVERIFY(z.zoom() && z.canPanLower() && z.canPanHigher());
        z.zoomBy(2);
        QCOMPARE(z.zoom(), std::nullopt);
        QVERIFY(!z.canPanLower() && !z.canPanHigher());
        QVERIFY(!z.reset()); // "Default" has nothing to do
    }

    void arrowsKeepTheWidthAndStopAtTheEnds()
    {
        SpectrumZoom z = containerZoom();
        z.applyRange({680000, 690000});
        z.panBy(0.25);
        QCOMPARE(z.zoom(), ZoomWindow(KHzRange{682500, 692500}));
        for (int i = 0; i < 10; ++i)
            z.panBy(0.25);
        QCOMPARE(z.zoom(), ZoomWindow(KHzRange{690000, 700000}));
        QVERIFY(!z.canPanHigher() && z.canPanLower());
        z.moveLowerTo(100000); // the scroll bar: held inside, not remembered
        QCOMPARE(z.zoom(), ZoomWindow(KHzRange{470000, 480000}));
        SpectrumZoom whole = containerZoom();
        whole.panBy(0.25);
        whole.moveLowerTo(500000);
        QCOMPARE(whole.zoom(), std::nullopt);
        QVERIFY(whole.history().isEmpty());
    }

    void historyKeepsFiftyWithoutRepeats()
    {
        SpectrumZoom z = containerZoom();
        z.pushHistory();
        z.pushHistory();
        QCOMPARE(z.history().size(), qsizetype(1));
        for (int i = 0; i < 55; ++i)
            z.zoomBy(i % 2 ? 2.0 : 0.9);
        QCOMPARE(z.history().size(), qsizetype(50));
        z.resetTo({400000, 500000});
        QVERIFY(z.history().isEmpty() && !z.zoom());

        // Back to a none entry shows the whole range; a range is fitted into the bounds.
        SpectrumZoom b = containerZoom();
        b.zoomBy(0.5);
        b.zoomBy(0.5);
        QVERIFY(b.back());
        QCOMPARE(b.zoom()->highKHz - b.zoom()->lowKHz, qint64(115000));
        QVERIFY(b.back());
        QCOMPARE(b.zoom(), std::nullopt);
        QVERIFY(!b.back());
    }

    void rangeText_data()
    {
        QTest::addColumn<KHzRange>("range");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        QTest::newRow("whole") << KHzRange{470000, 700000} << "470.000–700.000 MHz · 230 MHz"
                               << "470,000–700,000 MHz · 230 MHz";
        QTest::newRow("half") << KHzRange{606250, 618750} << "606.250–618.750 MHz · 12.5 MHz"
                              << "606,250–618,750 MHz · 12,5 MHz";
        QTest::newRow("rounded up") << KHzRange{500000, 500250} << "500.000–500.250 MHz · 0.3 MHz"
                                    << "500,000–500,250 MHz · 0,3 MHz";
    }
    void rangeText()
    {
        QFETCH(KHzRange, range);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        setTestLanguage("en");
        QCOMPARE(SpectrumZoom::rangeText(range), english);
        setTestLanguage("et");
        QCOMPARE(SpectrumZoom::rangeText(range), estonian);
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

QTEST_MAIN(TestSpectrumZoom)
#include "tst_spectrumzoom.moc"
