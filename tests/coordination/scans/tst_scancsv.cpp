// The scan page's CSV: byte for byte against a small golden file, empty
// fields beyond the shorter list, whole numbers truncated toward zero, the
// file name's UTC date and upper-case antenna.

#include "coordination/scans/ScanCSV.h"

#include <QFile>
#include <QTest>
#include <cmath>

class TestScanCSV : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void matchesTheGoldenFile()
    {
        ScanResult result;
        result.startMHz = 470;
        result.incMHz = 0.025;
        result.rms = {-90.04, -85.26};
        QFile golden(QFINDTESTDATA("coordination/scans/fixtures/scan-export.csv"));
        QVERIFY(golden.open(QIODevice::ReadOnly));
        QCOMPARE(ScanCSV::text("b", "40kHz", -11.7, 5.9, result, {-80, -75.56, -70}), golden.readAll());
    }

    void fieldsBeyondTheirListAreEmpty_data()
    {
        QTest::addColumn<QList<double>>("rms");
        QTest::addColumn<QList<double>>("peakHold");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("no peak hold")
            << QList<double>{-90, -91} << QList<double>{} << QByteArray("\n600.000,-90.0,\n600.500,-91.0,");
        QTest::newRow("only peak hold")
            << QList<double>{} << QList<double>{-60.26} << QByteArray("\n600.000,,-60.3");
        QTest::newRow("nothing") << QList<double>{} << QList<double>{} << QByteArray();
    }
    void fieldsBeyondTheirListAreEmpty()
    {
        QFETCH(QList<double>, rms);
        QFETCH(QList<double>, peakHold);
        QFETCH(QByteArray, data);
        ScanResult result;
        result.startMHz = 600;
        result.incMHz = 0.5;
        result.rms = rms;
        const QByteArray header = "# Zadezavu RF Scan – antenn A\n# Resolution Bandwidth 200kHz\n"
                                  "# Reference Level 15dBm\n# Sweep Time 60s\nFrequency/MHz,RMS/dBm,Peak/dBm";
        QCOMPARE(ScanCSV::text("a", "200kHz", 15, 60, result, peakHold), header + data);
    }

    // A station may report any number: the header cuts what fits a whole
    // number and writes the rest as it is, never through an integer cast.
    void settingsBeyondAnyWholeNumber()
    {
        const QByteArray text = ScanCSV::text("a", "40kHz", -5.9, 1e308, ScanResult{}, {});
        QVERIFY(text.contains("# Reference Level -5dBm\n"));
        QVERIFY(text.contains("# Sweep Time 1e+308s\n"));
        QVERIFY(ScanCSV::text("a", "40kHz", std::nan(""), -HUGE_VAL, ScanResult{}, {})
                    .contains("# Reference Level 0dBm\n# Sweep Time 0s\n"));
    }

    void fileName()
    {
        QCOMPARE(ScanCSV::fileName(QDate(2026, 3, 7), "a"), "2026-03-07_Zadezavu_RF_Scan_Antenna_A.csv");
    }
};

QTEST_MAIN(TestScanCSV)
#include "tst_scancsv.moc"
