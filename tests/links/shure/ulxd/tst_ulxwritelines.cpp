#include "links/shure/common/ShureReceiverWrites.h"
#include "links/shure/ulxd/ULXWriteLines.h"

#include <QTest>

/// What the ULX-D page asks, as the line the manager sends.
class TestULXWriteLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void intentLines_data()
    {
        using namespace ULXWriteLines;
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mute channel") << ShureReceiverWrites::muteLine(1, true) << "SET 1 AUDIO_MUTE ON";
        QTest::newRow("unmute channel") << ShureReceiverWrites::muteLine(2, false) << "SET 2 AUDIO_MUTE OFF";
        QTest::newRow("identify channel") << ShureReceiverWrites::identifyLine(4) << "SET 4 FLASH ON";
        QTest::newRow("identify receiver") << ShureReceiverWrites::identifyReceiverLine() << "SET FLASH ON";
        QTest::newRow("high density on") << switchLine(Switch::highDensity, true) << "SET HIGH_DENSITY ON";
        QTest::newRow("scan lock off") << switchLine(Switch::scanLock, false) << "SET SCAN_LOCK OFF";
        QTest::newRow("sync lock on") << switchLine(Switch::syncLock, true) << "SET SYNC_LOCK ON";
        QTest::newRow("frequency diversity") << modeLine(Mode::frequencyDiversity, QStringLiteral("1+2/3+4"))
                                             << "SET FREQUENCY_DIVERSITY_MODE 1+2/3+4";
        QTest::newRow("summing") << modeLine(Mode::audioSumming, QStringLiteral("1+2+3+4"))
                                 << "SET AUDIO_SUMMING_MODE 1+2+3+4";
    }
    void intentLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(line, expected);
    }
};

QTEST_GUILESS_MAIN(TestULXWriteLines)
#include "tst_ulxwritelines.moc"
