/*
 * Pins the exact text of the commands that set a receiver's or a slot's values, without a device
 * or a connection. One data-driven function compares what the builders return with the expected
 * text, which is written without the angle brackets and line end of the wire. Rows on a special
 * case of one value compare that value alone.
 */
#include "links/shure/axient/AXWriteLines.h"
#include "links/shure/common/ShureReceiverWrites.h"

#include <QTest>

/// What the Axient page asks, as the line the manager sends.
class TestAXWriteLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void intentLines_data()
    {
        using namespace AXWriteLines;
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mute channel") << ShureReceiverWrites::muteLine(2, true) << "SET 2 AUDIO_MUTE ON";
        QTest::newRow("unmute channel") << ShureReceiverWrites::muteLine(4, false) << "SET 4 AUDIO_MUTE OFF";
        QTest::newRow("identify channel") << ShureReceiverWrites::identifyLine(3) << "SET 3 FLASH ON";
        QTest::newRow("identify receiver") << ShureReceiverWrites::identifyReceiverLine() << "SET FLASH ON";
        // The offset goes out shifted by 12 and held within 0 to 33: 5 becomes 17, 22 would be 34
        // and stops at 33, -13 would be -1 and stops at 0.
        QTest::newRow("offset") << slotLine(1, 2, Slot::offset, offsetValue(5)) << "SET 1 SLOT_OFFSET 2 17";
        QTest::newRow("offset above the range") << offsetValue(22) << "33";
        QTest::newRow("offset below the range") << offsetValue(-13) << "0";
        QTest::newRow("rf mute") << slotLine(2, 1, Slot::rfOutput, rfOutputValue(true))
                                 << "SET 2 SLOT_RF_OUTPUT 1 RF_MUTE";
        QTest::newRow("rf on") << rfOutputValue(false) << "RF_ON";
        QTest::newRow("power mode") << slotLine(1, 3, Slot::powerMode, QStringLiteral("LOW"))
                                    << "SET 1 SLOT_RF_POWER_MODE 3 LOW";
        // The number runs against the flag: pad in (true) is sent as 0, pad out (false) as 12.
        QTest::newRow("pad in") << slotLine(1, 1, Slot::inputPad, padValue(true))
                                << "SET 1 SLOT_INPUT_PAD 1 0";
        QTest::newRow("pad out") << padValue(false) << "12";
        QTest::newRow("polarity inverted")
            << slotLine(4, 2, Slot::polarity, polarityValue(true)) << "SET 4 SLOT_POLARITY 2 NEGATIVE";
        QTest::newRow("polarity normal") << polarityValue(false) << "POSITIVE";
        QTest::newRow("tx name") << slotLine(1, 1, Slot::txName,
                                             txNameValue(QStringLiteral("Lead <Vox>")).value())
                                 << "SET 1 SLOT_TX_DEVICE_ID 1 {Lead Vox}";
        // The name loses its own braces before the builder adds the outer pair, so "Stage {L}"
        // goes out as "{Stage L}".
        QTest::newRow("receiver name")
            << receiverNameLine(QStringLiteral("Stage {L}")).value() << "SET DEVICE_ID {Stage L}";
    }
    void intentLines()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(line, expected);
    }

    void namesThatCleanToNothingSendNothing()
    {
        // The result is an empty optional, not an empty name, so a caller has to check it before
        // taking the value.
        QCOMPARE(AXWriteLines::receiverNameLine(QStringLiteral("<>{}")), std::optional<QString>());
        QCOMPARE(AXWriteLines::txNameValue(QStringLiteral("<{}>")), std::optional<QString>());
    }
};

QTEST_GUILESS_MAIN(TestAXWriteLines)
#include "tst_axwritelines.moc"
