/*
 * Checks how a finished scan analysis is turned into list rows, a summary label, a button text and
 * a suggested threshold. The helpers build analyses by hand, so no scan is run. Rows are grouped
 * by finding, and unknown signals are sorted by level and cut to ten unless all are requested.
 * Texts follow the language set at the time of the call, which is why init() sets English before
 * each test.
 */
#include "coordination/hub/HubAnalysisRows.h"
#include "support/TestLanguage.h"

#include <QTest>

namespace {

// The signal spans 0.1 MHz to either side of its peak. The tests compare the peak and its level,
// not the edges.
ScanSignal analysisTestSignal(double peakMHz, double peakDBm, ScanSignal::Kind kind,
                              QList<ForeignCarrier> carriers = {})
{
    return ScanSignal{peakMHz - 0.1, peakMHz + 0.1, peakMHz, peakDBm, kind, std::move(carriers)};
}

ForeignCarrier analysisTestCarrier(const QString& name, qint64 kHz)
{
    return ForeignCarrier{name, OtherSystemKind::psm1000, name, kHz, true};
}

// Levels rise by 1 dB with each signal, so the input runs from weakest to strongest. Rows left in
// input order would fail the test.
ScanAnalysis analysisWithUnknown(int count)
{
    ScanAnalysis a;
    for (int i = 0; i < count; ++i)
        a.signalList.append(analysisTestSignal(500.0 + i, -80.0 + i, ScanSignal::Kind::unknown));
    return a;
}

} // namespace

/// What the spectrum page's analysis bar and list show: counts, row order,
/// the unknown signals' limit and the suggested threshold.
class TestHubAnalysisRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setTestLanguage("en"); }

    // With twelve signals ten are shown and the button offers the other two. At exactly ten
    // nothing is hidden, so there is no button, which the table writes as an empty text.
    void unknownSignalsAreLimitedToTheStrongestTen_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("all");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("button");
        QTest::newRow("twelve") << 12 << false << 10 << "+2 more unknown";
        QTest::newRow("twelve, all") << 12 << true << 12 << "Show less";
        QTest::newRow("ten") << 10 << false << 10 << "";
        QTest::newRow("none") << 0 << false << 0 << "";
    }
    void unknownSignalsAreLimitedToTheStrongestTen()
    {
        QFETCH(int, count);
        QFETCH(bool, all);
        QFETCH(int, rows);
        QFETCH(QString, button);
        const ScanAnalysis a = analysisWithUnknown(count);
        const QList<HubAnalysisRow> list = HubAnalysisRows::rows(a, all);
        QCOMPARE(list.size(), rows);
        // Strongest first: the highest frequencies were given the highest levels.
        for (qsizetype i = 1; i < list.size(); ++i)
            QVERIFY(*list[i - 1].levelDBm >= *list[i].levelDBm);
        // For twelve signals the first row must be at -69 dBm, the last one added. This shows that
        // the cut drops the weakest and not the end of the input.
        if (!list.isEmpty())
            QCOMPARE(*list.first().levelDBm, -80.0 + (count - 1));
        QCOMPARE(HubAnalysisRows::moreButton(a, all).value_or(QString()), button);
    }

    // The order of the rows is fixed by kind: missing, weak, foreign on own frequency, own,
    // unknown. The input lists the signals in a different order to prove it.
    void rowsInOrderWithTheirTexts()
    {
        ScanAnalysis a;
        a.signalList = {
            analysisTestSignal(606.05, -60, ScanSignal::Kind::own, {analysisTestCarrier("IEM 1", 606050)}),
            analysisTestSignal(520.0, -70, ScanSignal::Kind::unknown),
            analysisTestSignal(540.0, -75, ScanSignal::Kind::foreignOnOwn,
                               {analysisTestCarrier("IEM 2", 540000)})};
        // A missing carrier may have no level at all, which is shown as a dash. The weak one below
        // has -100.4, shown as -100 dBm.
        a.missing = {MissingCarrier{analysisTestCarrier("IEM 3", 560000), std::nullopt}};
        a.weak = {MissingCarrier{analysisTestCarrier("IEM 4", 580000), -100.4}};
        const QList<HubAnalysisRow> rows = HubAnalysisRows::rows(a, false);
        QStringList texts;
        for (const HubAnalysisRow& r : rows)
            texts.append(r.frequencyText() + " | " + r.levelText() + " | " + r.description);
        QCOMPARE(
            texts,
            (QStringList{
                "560.000 MHz | – | IEM 3 (Shure PSM 1000) is on air but the scan shows no signal – antenna, "
                "distance or threshold?",
                "580.000 MHz | -100 dBm | own device, weak signal (below the threshold): IEM 4 (Shure PSM "
                "1000)",
                "540.000 MHz | -75 dBm | foreign signal – IEM 2 (Shure PSM 1000) is on this frequency but "
                "muted "
                "/ no transmitter → excluded",
                "606.050 MHz | -60 dBm | own device: IEM 1 (Shure PSM 1000)",
                "520.000 MHz | -70 dBm | unknown signal → excluded"}));
        // The weak row carries an extra explanation as its tip, the missing row does not.
        QVERIFY(!rows[1].tip.isEmpty());
        QVERIFY(rows[0].tip.isEmpty());
        QCOMPARE(HubAnalysisRows::label(a),
                 "Scan analysis: 1 own · 1 weak · 1 unknown · 1 foreign on own frequency · 1 missing");
        setTestLanguage("et");
        // Row 3 is the own device. Estonian uses a decimal comma, so the number format changes
        // along with the words.
        QCOMPARE(HubAnalysisRows::rows(a, false)[3].frequencyText(), "606,050 MHz");
        QCOMPARE(HubAnalysisRows::label(a),
                 "Skaneeringu analüüs: 1 oma · 1 nõrka · 1 tundmatut · 1 võõras oma sagedusel · 1 puudu");
    }

    // The list needs both a scan and at least one finding, and a missing carrier alone counts as a
    // finding. The label does not depend on this and also names the counts that are zero.
    void listOnlyWithAScanAndFindings()
    {
        ScanAnalysis onlyMissing;
        onlyMissing.missing = {MissingCarrier{analysisTestCarrier("IEM", 560000), -110.0}};
        QVERIFY(HubAnalysisRows::hasList(onlyMissing, true));
        QVERIFY(!HubAnalysisRows::hasList(onlyMissing, false));
        QVERIFY(!HubAnalysisRows::hasList(ScanAnalysis{}, true));
        QCOMPARE(HubAnalysisRows::label(onlyMissing),
                 "Scan analysis: 0 own · 0 weak · 0 unknown · 0 foreign on own frequency · 1 missing");
    }

    // The suggestion is the noise level plus 10, rounded: -97.4 gives -87. It is left out when the
    // current threshold, cut to a whole number, already equals it, so both -87 and -87.6 give
    // none.
    void suggestedThreshold_data()
    {
        QTest::addColumn<double>("noise");
        QTest::addColumn<double>("threshold");
        QTest::addColumn<qint64>("suggested"); // 0: none
        QTest::addColumn<QString>("noiseText");
        QTest::newRow("-97.4 at -85") << -97.4 << -85.0 << qint64(-87) << "-97";
        QTest::newRow("-97.4 at -87") << -97.4 << -87.0 << qint64(0) << "-97";
        // Rounding and display differ on purpose in this table: -96.5 leads to -87, rounded away
        // from zero, while the noise text cuts the fraction and shows -96.
        QTest::newRow("-96.5 halves away from zero") << -96.5 << -85.0 << qint64(-87) << "-96";
        QTest::newRow("-97.6 cut and rounded apart") << -97.6 << -85.0 << qint64(-88) << "-97";
        QTest::newRow("threshold cut towards zero") << -97.4 << -87.6 << qint64(0) << "-97";
    }
    void suggestedThreshold()
    {
        QFETCH(double, noise);
        QFETCH(double, threshold);
        QFETCH(qint64, suggested);
        QFETCH(QString, noiseText);
        QCOMPARE(HubAnalysisRows::suggestedThreshold(noise, threshold).value_or(0), suggested);
        QCOMPARE(HubAnalysisRows::wholeDBm(noise), noiseText);
        // Without a measured noise level there is nothing to base a suggestion on, whatever the
        // threshold.
        QVERIFY(!HubAnalysisRows::suggestedThreshold(std::nullopt, threshold));
    }
};

QTEST_GUILESS_MAIN(TestHubAnalysisRows)
#include "tst_hubanalysisrows.moc"
