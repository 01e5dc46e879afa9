/*
 * Checks the spectrum-analysis report from the whole down to its parts. One test runs the check to
 * a file and goes through its 15 lines, comparing fixed lines literally and testing suggested
 * frequencies against spacing rules, so another valid choice would pass as well. The others call
 * lines(), sweepText() and scan() directly to cover the selected country, the analyser's byte
 * frames and the sample scan. Frequencies are whole kHz in the code and mostly MHz in the text;
 * English is set first because the expected lines are English.
 */
#include "coordination/rules/RegionRules.h"
#include "platform/UserDefaults.h"
#include "selfcheck/coordination/SpectrumAnalysisCheck.h"
#include "support/TestProfile.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

const SelfCheckFamilies kSpectrumFamilies{OtherSystemKind::d6000, OtherSystemKind::psm1000,
                                          OtherSystemKind::ewdx};

QList<qint64> spectrumKHzList(const QString& text)
{
    QList<qint64> values;
    // Skipping empty parts turns an empty text into an empty list instead of one zero. "470200,
    // 471600" gives two values.
    for (const QString& piece : text.split(QStringLiteral(", "), Qt::SkipEmptyParts))
        values << piece.toLongLong();
    return values;
}

} // namespace

/// The spectrum-analysis report: the analysis, the advice of the engine and
/// the analyser's frames.
class TestSpectrumAnalysisCheck : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    }
    void cleanup() { m_profile.reset(); }

    void theReportReadsAsTheRulesGive()
    {
        const QString path = m_profile->path() + QStringLiteral("/spectrum.txt");
        int quits = 0;
        SpectrumAnalysisCheck::run(path, kSpectrumFamilies, [&quits] { ++quits; });
        QCOMPARE(quits, 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(file.readAll());
        QVERIFY(report.endsWith(u'\n'));
        // The final line feed is cut off first, otherwise the split would yield a sixteenth, empty
        // line.
        const QStringList lines = report.chopped(1).split(u'\n');
        QCOMPARE(lines.size(), 15);

        // The numbers follow from the sample scan. Its three peaks are nine raised points wide,
        // 100 kHz to each side in steps of 25, which makes 27; without the own carrier at 560.875
        // 18 remain. The exclusions reach 150 kHz to each side of the other two: 557.200 gives
        // 557.050–557.350.
        QCOMPARE(lines.first(6), (QStringList{
                                     "557.200 -50 dBm foreignOnOwn IEM2",
                                     "560.875 -40 dBm own IEM1",
                                     "563.100 -60 dBm unknown ",
                                     "missing IEM3 -100",
                                     "hot 27 → coordinator 18 (own removed: true)",
                                     "exclusions [\"557.050–557.350\", \"562.950–563.250\"]",
                                 }));

        // Four picks of full room, apart from the carrier replaced and from each other.
        static const QRegularExpression pick(QStringLiteral("([0-9]+) \\(1000\\)"));
        QVERIFY2(lines[6].startsWith(QStringLiteral("replace IEM1: ")), qPrintable(lines[6]));
        QList<qint64> picks;
        // 14 is the length of "replace IEM1: ", checked just above.
        for (const QString& entry : lines[6].mid(14).split(QStringLiteral(", "))) {
            const QRegularExpressionMatch m = pick.match(entry);
            // The pattern has no anchors, so the length comparison is what rules out extra text
            // around a match.
            QVERIFY2(m.hasMatch() && m.capturedLength() == entry.size(), qPrintable(lines[6]));
            picks << m.captured(1).toLongLong();
        }
        QCOMPARE(picks.size(), 4);
        for (qsizetype i = 0; i < picks.size(); ++i) {
            // The values are whole kHz, so more than 999 means at least 1000, both from the
            // carrier at 560875 and between picks. The inner loop compares each pair once.
            QVERIFY(std::abs(picks[i] - 560875) > 999);
            for (qsizetype j = 0; j < i; ++j)
                QVERIFY(std::abs(picks[i] - picks[j]) > 999);
        }

        // Captures the two kHz lists. The fixed ending also demands that both groups of backups
        // are reported as fitting.
        static const QRegularExpression backups(
            QStringLiteral("^backups PSM \\[([0-9, ]*)\\] EW-DX \\[([0-9, ]*)\\] fits \\[true, true\\]$"));
        const QRegularExpressionMatch m = backups.match(lines[7]);
        QVERIFY2(m.hasMatch(), qPrintable(lines[7]));
        const QList<qint64> psm = spectrumKHzList(m.captured(1));
        const QList<qint64> digital = spectrumKHzList(m.captured(2));
        QCOMPARE(psm.size(), 2);
        QCOMPARE(digital.size(), 2);
        QVERIFY(psm[0] < psm[1] && digital[0] < digital[1]);
        // The first clears the third-order product of the plan's two analogue carriers.
        QCOMPARE(psm[0], 2 * 557200 - 560875 + 1100);
        // The first digital backup lies at 471600 or above, and the second at least 1400 kHz
        // higher.
        QVERIFY(digital[0] - 470200 >= 1400 && digital[1] - digital[0] >= 1400);

        // In the command line, the 30 characters of text and two more bytes make the length of 32,
        // which byte1 carries as well.
        QCOMPARE(lines.mid(8), (QStringList{
                                   "EE forbidden 694–703? true 600 MHz licence? false TV at 600: 37",
                                   "unknown 563.1 avoided by suggestions: true",
                                   "rfe cmd len 32 byte1 32 text C2-F:0470000,0700000,-010,-120",
                                   "rfe cfg RF Explorer WSUB1G (FW 01.12) 240–960000 pts 112",
                                   "rfe $S: 3 pts first -40.0 last -120.0 used 7",
                                   "rfe $z: 2 pts first -30.0 last -100.0 used 6",
                                   "rfe $s: 16 pts first -85.0 last -85.0 used 19",
                               }));
    }

    void theTVChannelFollowsTheSelectedCountry_data()
    {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("ending");
        // Where channels are 8 MHz wide and 21 starts at 470 MHz, channel 37 covers 598–606. The
        // US grid has 6 MHz channels with 14 at 470, so 600 MHz falls into 35, at 596–602.
        QTest::newRow("none") << QString() << "TV at 600: 37";
        QTest::newRow("Estonia") << "ee"
                                 << "TV at 600: 37";
        QTest::newRow("United States") << "us"
                                       << "TV at 600: 35";
    }
    void theTVChannelFollowsTheSelectedCountry()
    {
        QFETCH(QString, region);
        QFETCH(QString, ending);
        UserDefaults::standard().set(QString::fromLatin1(RegionRules::kKey), region);
        const QStringList lines = SpectrumAnalysisCheck::lines(kSpectrumFamilies);
        // The size is tested first so that a short report fails with its text shown instead of
        // indexing past the end.
        QVERIFY2(lines.size() > 8 && lines[8].endsWith(ending), qPrintable(lines.join(u'\n')));
    }

    void sweepBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // A frame starts with "$", hex 24. These bytes hold none, so there is nothing to decode.
        QTest::newRow("no frame start: skipped whole") << QByteArray::fromHex("0053035064") << "nil";
        // The count byte announces three levels but one follows, so no sweep comes out yet.
        QTest::newRow("frame not complete") << QByteArray::fromHex("24530350") << "nil";
        // The bytes 24 51 open no known frame and the search goes on to 24 53. Its single level 5A
        // is 90, and half of that, negated, is -45.0 dBm.
        QTest::newRow("unknown kind skipped")
            << QByteArray::fromHex("24512453015A") << "1 pts first -45.0 last -45.0 used 5";
        QTest::newRow("no levels") << QByteArray::fromHex("245300") << "0 pts first 0.0 last 0.0 used 3";
    }
    void sweepBytes()
    {
        QFETCH(QByteArray, bytes);
        // QTEST compares with the "text" column of the current row, which is why that column is
        // not fetched.
        QTEST(SpectrumAnalysisCheck::sweepText(bytes), "text");
    }

    // 100 kHz from a peak is still raised, the next point is at the floor.
    void theScanPeaksEndAfter100KHz_data()
    {
        QTest::addColumn<qint64>("kHz");
        QTest::addColumn<double>("dBm");
        QTest::newRow("first peak") << qint64(560875) << -40.0;
        QTest::newRow("100 kHz below") << qint64(560775) << -50.0;
        QTest::newRow("125 kHz above") << qint64(561000) << -100.0;
        QTest::newRow("second peak, 100 kHz above") << qint64(557300) << -60.0;
        QTest::newRow("third peak, 100 kHz below") << qint64(563000) << -70.0;
        QTest::newRow("lower edge") << qint64(550000) << -100.0;
    }
    void theScanPeaksEndAfter100KHz()
    {
        QFETCH(qint64, kHz);
        QFETCH(double, dBm);
        const QList<ScanPoint> points = SpectrumAnalysisCheck::scan();
        // 550000 to 570000 in steps of 25 kHz, both ends included: 20000 / 25 + 1 = 801.
        QCOMPARE(points.size(), qsizetype(801));
        QCOMPARE(points.last().kHz, qint64(570000));
        // The index follows from the even grid: 560875 is point 435. A row's kHz must be a
        // multiple of 25, or the division would pick a neighbour.
        QCOMPARE(points[(kHz - 550000) / 25], (ScanPoint{kHz, dBm}));
    }
};

QTEST_MAIN(TestSpectrumAnalysisCheck)
#include "tst_spectrumanalysischeck.moc"
