// The frequency scan page's hover read-out as pure functions: where the
// plot begins and ends, the TV channel line with its levels, the page's own
// RF channels by their bands, other stations, carriers and conflicts by the
// pointer's tolerance, and the stored scans' window that never narrows
// below ±5 kHz.

#include "coordination/scans/ScanHoverInfo.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>
#include <memory>

namespace {

// Builds an own channel as raw JSON with its numbers in kHz, so the default bandwidth is 8 MHz.
// The frequency is a JSONValue so that a test can also hand over text or no value at all. The ids
// used here start at 0 while the read-out counts from 1, so id 0 is expected as "RF Channel 1".
RFChannel hoverChannel(qint64 id, const JSONValue& frequency, std::optional<double> bandwidthKHz = 8000)
{
    JSONValue::Object o{{"frequency", frequency}};
    // With nullopt the key is left out altogether, which is how the test reaches the 8 MHz
    // fallback.
    if (bandwidthKHz)
        o.insert(QStringLiteral("bandwidthMode"), JSONValue(*bandwidthKHz));
    return {id, JSONValue(o)};
}

/// A 1000-point plot (a 1066-point chart) over 500…600 MHz: 0.1 MHz a point.
ScanHoverInputs hoverInputs()
{
    ScanHoverInputs in;
    in.range = {500, 600};
    return in;
}

// Points are pairs of kHz and dBm, unlike the hover position, which is in MHz. The name doubles as
// the trace's id.
ScanTrace hoverTrace(const QString& name, const QList<ScanPoint>& points)
{
    ScanTrace t;
    t.id = name;
    t.name = name;
    t.points = points;
    return t;
}

} // namespace

// Each test calls the ScanHoverInfo functions directly on inputs it builds itself. Qt Test pairs a
// slot with the one of the same name ending in _data and runs it once for each row.
class TestScanHoverInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before every test function and every data row. Some tests switch to
    // Estonian and do not switch back, so the English texts expected elsewhere depend on the
    // language being set again here.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    // The plot runs from x = 56 to x = 1056 in the 1066 wide chart, both ends included. At x = 556
    // the cursor is at 500 + (556 − 56) × 0.1 = 550 MHz. That is also the border between two TV
    // channels, and the upper one, 31, is expected.
    void thePlotEnds_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("header"); ///< empty: no read-out
        QTest::newRow("left edge") << 56.0 << "Channel 24 · 494–502 MHz · cursor 500.00 MHz";
        QTest::newRow("one point left") << 55.0 << "";
        QTest::newRow("right edge") << 1056.0 << "Channel 37 · 598–606 MHz · cursor 600.00 MHz";
        QTest::newRow("one point right") << 1057.0 << "";
        QTest::newRow("middle") << 556.0 << "Channel 31 · 550–558 MHz · cursor 550.00 MHz";
    }
    void thePlotEnds()
    {
        QFETCH(double, x);
        QFETCH(QString, header);
        // Outside the plot the result must be nullopt, not an empty string. Only the first line is
        // compared, since level lines may follow the header.
        const std::optional<QString> text = ScanHoverInfo::channelInfo(hoverInputs(), x, 1066);
        if (header.isEmpty()) {
            QCOMPARE(text, std::nullopt);
            return;
        }
        QVERIFY(text);
        QCOMPARE(text->section(u'\n', 0, 0), header);
    }

    void levelsAndNoChannel()
    {
        ScanHoverInputs in = hoverInputs();
        // 550…558 MHz in 1 MHz steps: RMS −70, the peak hold up to −60.
        in.result.startMHz = 550;
        in.result.incMHz = 1;
        in.result.rms = QList<double>(8, -70);
        in.result.peak = QList<double>(8, -65);
        // One value for each of the eight 1 MHz steps from 550. The −60 at index 2, which is 552
        // MHz, is above every value in result.peak, so "max -60 dBm" can only come from the hold.
        in.peakHold = {-65, -65, -60, -65, -65, -65, -65, -65};
        QCOMPARE(ScanHoverInfo::readout(in, 551, 0.4),
                 QStringLiteral(
                     "Channel 31 · 550–558 MHz · cursor 551.00 MHz\navg -70 dBm · max -60 dBm · occupied"));
        setTestLanguage("et");
        // The language changes the words, but the cursor frequency keeps its decimal point.
        QCOMPARE(ScanHoverInfo::readout(in, 551.25, 0.4).section(u'\n', 0, 1),
                 QStringLiteral("Kanal 31 · 550–558 MHz · kursor 551.25 MHz\nkeskm. -70 dBm · max -60 dBm · "
                                "hõivatud"));
        // Above the raster only the frequency, with its decimal point, and what lies there.
        in.carrierMarkers = {
            {QStringLiteral("m"), QStringLiteral("PSM 1000"), QStringLiteral("IEM 1"), 800.1}};
        // Still in Estonian: the carrier's own line has a decimal comma while the frequency above
        // it has a point. The carrier is 0.1 MHz away, within the 0.4 tolerance.
        QCOMPARE(ScanHoverInfo::readout(in, 800.2, 0.4),
                 QStringLiteral("800.20 MHz\nPSM 1000 · IEM 1 · 800,100 MHz"));
    }

    // A band is the centre plus or minus half the bandwidth, edges included: 550 ± 4 gives 546 to
    // 554 MHz. At 563 two bands meet, 556–564 and 562–570, and both channels are listed in the
    // order of the input.
    void ownChannelsByTheirBands_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<QStringList>("heads"); ///< the "RF Channel" lines
        const QStringList one{QStringLiteral("RF Channel 1 · 550.000 MHz")};
        QTest::newRow("low edge") << 546.0 << one;
        QTest::newRow("high edge") << 554.0 << one;
        QTest::newRow("just below") << 545.99 << QStringList{};
        QTest::newRow("just above") << 554.01 << QStringList{};
        QTest::newRow("both") << 563.0
                              << QStringList{QStringLiteral("RF Channel 2 · 560.000 MHz"),
                                             QStringLiteral("RF Channel 4 · 566.000 MHz")};
        QTest::newRow("no bandwidth: 8 MHz")
            << 569.5 << QStringList{QStringLiteral("RF Channel 4 · 566.000 MHz")};
        QTest::newRow("text frequency, 2 MHz wide")
            << 580.9 << QStringList{QStringLiteral("RF Channel 5 · 580.000 MHz")};
        QTest::newRow("outside the narrow one") << 581.1 << QStringList{};
    }
    void ownChannelsByTheirBands()
    {
        QFETCH(double, mhz);
        QFETCH(QStringList, heads);
        ScanHoverInputs in = hoverInputs();
        // The channel without a frequency yields no line, yet the numbering follows the ids, so id
        // 3 stays "RF Channel 4". The last one, with its frequency as text and 2 MHz wide, covers
        // 579 to 581 MHz.
        in.rfChannels = {hoverChannel(0, JSONValue(550000)), hoverChannel(1, JSONValue(560000)),
                         hoverChannel(2, JSONValue()), hoverChannel(3, JSONValue(566000), std::nullopt),
                         hoverChannel(4, JSONValue(QStringLiteral("580000")), 2000)};
        const QString text = ScanHoverInfo::rfInfo(in, mhz);
        QStringList found;
        for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
            if (line.startsWith(QLatin1String("RF Channel")))
                found << line;
        }
        QCOMPARE(found, heads);
        // Notes must not appear without a channel line above them.
        QCOMPARE(text.isEmpty(), heads.isEmpty());
        // The text brings its own leading line break, so it can be appended straight to the line
        // before it.
        if (!text.isEmpty())
            QVERIFY(text.startsWith(u'\n'));
    }

    // The bands 546–554 and 552–560 share 552 to 554, hence "by 2.0 MHz", and 553 lies in both.
    // Each channel gives three lines: its head, the TV raster note and the overlap note.
    void ownChannelNotes()
    {
        ScanHoverInputs in = hoverInputs();
        in.rfChannels = {hoverChannel(0, JSONValue(550000)), hoverChannel(1, JSONValue(556000))};
        const QStringList lines = ScanHoverInfo::rfInfo(in, 553).split(u'\n', Qt::SkipEmptyParts);
        // Off the TV centre and overlapping: each channel with its own notes under it.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[0], QStringLiteral("RF Channel 1 · 550.000 MHz"));
        QVERIFY(lines[1].startsWith(QLatin1String("  ")) &&
                lines[1].contains(QLatin1String("TV channel 31")));
        QCOMPARE(lines[2], QStringLiteral("  Overlaps RF Channel 2 by 2.0 MHz"));
        QCOMPARE(lines[3], QStringLiteral("RF Channel 2 · 556.000 MHz"));
        QCOMPARE(lines[5], QStringLiteral("  Overlaps RF Channel 1 by 2.0 MHz"));
        setTestLanguage("et");
        // Section 0 is the empty piece before the leading line break, so the first head is section
        // 1.
        QCOMPARE(ScanHoverInfo::rfInfo(in, 553).section(u'\n', 1, 1),
                 QStringLiteral("RF Channel 1 · 550,000 MHz"));
    }

    // The span 558–566 passes the zone's end at 565 in every row that has restrictions. The
    // unflagged row still expects no note, so the reason is looked up only once the station
    // reports a violation. Flagged but without restrictions, a general note takes its place.
    void restrictionReasonsOnlyWhenFlagged_data()
    {
        QTest::addColumn<bool>("flagged");
        QTest::addColumn<bool>("withRestrictions");
        QTest::addColumn<QStringList>("notes");
        const QString outside =
            QStringLiteral("  ⚠ Channel span 558.000–566.000 MHz extends outside the allowed "
                           "frequency zone (allowed zone 470.000–565.000 MHz)");
        QTest::newRow("flagged") << true << true << QStringList{outside};
        QTest::newRow("not flagged") << false << true << QStringList{};
        QTest::newRow("flagged, no restrictions resource")
            << true << false
            << QStringList{
                   QStringLiteral("  ⚠ The base station reports a licence violation, but the reason cannot "
                                  "be found in the data – check in the WebUI")};
    }
    void restrictionReasonsOnlyWhenFlagged()
    {
        QFETCH(bool, flagged);
        QFETCH(bool, withRestrictions);
        QFETCH(QStringList, notes);
        ScanHoverInputs in = hoverInputs();
        // At a TV channel's centre and alone, so only the restriction can add a note.
        in.rfChannels = {
            {0, JSONValue::object(
                    {{"frequency", 562000}, {"bandwidthMode", 8000}, {"rfRestrictionViolation", flagged}})}};
        if (withRestrictions)
            in.restrictions = JSONValue::object(
                {{"allowedFreq",
                  JSONValue::array({JSONValue::object({{"start", 470000}, {"end", 565000}})})}});
        const QStringList lines = ScanHoverInfo::rfInfo(in, 562).split(u'\n', Qt::SkipEmptyParts);
        // value() and mid() accept a list that is too short, so an empty read-out fails the
        // comparison instead of asserting.
        QCOMPARE(lines.value(0), QStringLiteral("RF Channel 1 · 562.000 MHz"));
        QCOMPARE(lines.mid(1), notes);
    }

    // The tolerance widens carriers and conflict zones but not station bands. The zone 590–592
    // reaches from 589.6 to 592.4, so 589.7 hits and 589.5 misses, while the band 566–574 already
    // ends before 574.1.
    void overlaysByTheTolerance_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<QStringList>("lines");
        const QString band = QStringLiteral("Stage B · RF Channel 3 · 570.000 MHz · 8 MHz · 50 mW · Active");
        const QString carrier = QStringLiteral("Digital 6000 · Vocal · 580.000 MHz");
        const QString conflict = QStringLiteral("⚠ Too close");
        // The tolerance is 4 points of 0.1 MHz.
        QTest::newRow("band edge") << 574.0 << QStringList{band};
        QTest::newRow("band not widened") << 574.1 << QStringList{};
        QTest::newRow("carrier 3 points away") << 580.3 << QStringList{carrier};
        QTest::newRow("carrier 5 points away") << 580.5 << QStringList{};
        QTest::newRow("conflict widened") << 589.7 << QStringList{conflict};
        QTest::newRow("conflict too far") << 589.5 << QStringList{};
        QTest::newRow("conflict widened above") << 592.3 << QStringList{conflict};
    }
    void overlaysByTheTolerance()
    {
        QFETCH(double, mhz);
        QFETCH(QStringList, lines);
        ScanHoverInputs in = hoverInputs();
        ScanOverlayBand band;
        band.band.stationName = QStringLiteral("Stage B");
        // Counted from 0 like the own channels, so 2 reads "RF Channel 3". Overlay frequencies are
        // in MHz, not kHz.
        band.band.channelId = 2;
        band.band.centerMHz = 570;
        band.band.bandwidthMHz = 8;
        band.band.power = QStringLiteral("50 mW");
        band.band.state = QStringLiteral("RfActive");
        in.overlayBands = {band};
        in.carrierMarkers = {
            {QStringLiteral("c"), QStringLiteral("Digital 6000"), QStringLiteral("Vocal"), 580}};
        ScanConflictZone zone;
        zone.lowMHz = 590;
        zone.highMHz = 592;
        zone.text = QStringLiteral("Too close");
        in.conflictZones = {zone};
        const QString text = ScanHoverInfo::overlayInfo(in, mhz, 0.4);
        QCOMPARE(text.split(u'\n', Qt::SkipEmptyParts), lines);
    }

    // A state without a known wording is shown as it stands, and the offline remark follows it.
    // The channel id is left at its default, which reads as "RF Channel 1". With zero tolerance
    // the band 567.25–573.25 still holds 570.
    void offlineStationBand()
    {
        ScanHoverInputs in = hoverInputs();
        ScanOverlayBand band;
        band.band.stationName = QStringLiteral("Plan");
        band.band.centerMHz = 570.25;
        band.band.bandwidthMHz = 6;
        band.band.power = QStringLiteral("–");
        band.band.state = QStringLiteral("?");
        band.band.offline = true;
        in.overlayBands = {band};
        setTestLanguage("et");
        QCOMPARE(
            ScanHoverInfo::overlayInfo(in, 570, 0),
            QStringLiteral("\nPlan · RF Channel 1 · 570,250 MHz · 6 MHz · – · ? (offline / ühenduseta)"));
    }

    // The strongest point in the window wins, not the nearest. At 550.0 ± 0.02 the window is
    // 549.980 to 550.020: it holds −90, −60 and −50, while the −20 at 550.030 stays out.
    void storedScans_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<double>("tolerance");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("highest in the window")
            << 550.0 << 0.02 << QStringList{QStringLiteral("Venue: -50 dBm")};
        // Zoomed far in, the window stays ±5 kHz: 549.997 is still in.
        QTest::newRow("least window") << 549.992 << 0.0001 << QStringList{QStringLiteral("Venue: -60 dBm")};
        // The least window is 549.985 to 549.995 here, and the points at 549.980 and 549.997 both
        // lie outside it. The trace then gives no line rather than a value from its nearest point.
        QTest::newRow("nearest point outside") << 549.99 << 0.0001 << QStringList{};
        QTest::newRow("before every point") << 540.0 << 0.1 << QStringList{};
        QTest::newRow("past every point") << 560.0 << 0.1 << QStringList{};
    }
    void storedScans()
    {
        QFETCH(double, mhz);
        QFETCH(double, tolerance);
        QFETCH(QStringList, lines);
        const QList<ScanTrace> traces{hoverTrace(
            QStringLiteral("Venue"), {{549980, -90}, {549997, -60}, {550010, -50}, {550030, -20}})};
        QCOMPARE(ScanHoverInfo::traceInfo(traces, mhz, tolerance).split(u'\n', Qt::SkipEmptyParts), lines);
        // Without stored scans there is no text at all, whatever the position.
        QCOMPARE(ScanHoverInfo::traceInfo({}, mhz, tolerance), QString());
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

// Supplies main(), which runs the private slots as tests. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestScanHoverInfo)
#include "tst_scanhoverinfo.moc"
