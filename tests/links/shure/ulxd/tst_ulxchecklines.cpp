/*
 * Feeds hand-built receiver and channel records to the ULXCheckLines formatters and compares the
 * text they return; no link or simulator is involved. One receiver and one channel serve as bases,
 * and later rows copy them and alter some fields, so neighbouring rows show what a changed field
 * does to the line. A data row carries its record and the expected strings, and the test function
 * of the same name formats the record once per string.
 */
#include "links/shure/ulxd/ULXCheckLines.h"

#include <QTest>

namespace {

// Both the record's lastSeen and the time passed to the formatter are built from this moment, so a
// record's age is exact and does not depend on the wall clock.
const QDateTime kULXHeard = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);

// Leaves high density, encryption, regeneration and summing unset, so that the rows can show how
// absent settings print.
ULXDevice ulxCheckedReceiver()
{
    ULXDevice device(QStringLiteral("sim-ulxd-1"), 2);
    device.deviceName = QStringLiteral("SIM 1");
    device.model = QStringLiteral("ULXD4Q");
    device.firmware = QStringLiteral("2.7.6");
    device.danteName = QStringLiteral("ULXD4Q-sim");
    device.connected = true;
    device.lastSeen = kULXHeard;
    return device;
}

} // namespace

Q_DECLARE_METATYPE(ULXDevice)

/// The ULX-D check lines from published records: the live rule, the
/// defaults of absent values and the receiver settings absent or reported.
class TestULXCheckLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deviceLines_data()
    {
        QTest::addColumn<std::optional<ULXDevice>>("device");
        QTest::addColumn<qint64>("secondsSinceHeard");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("settings");
        const ULXDevice device = ulxCheckedReceiver();
        const QString rest =
            QStringLiteral(" model=ULXD4Q name=SIM 1 fw=2.7.6 hd=- enc=- dante=ULXD4Q-sim channels=2");
        const QString unknown = QStringLiteral("device hd=- enc=- regen=- sum=-");
        // The record is flagged connected in this row and the next, and they differ in age alone:
        // after 29 s it still counts as live, after 30 s it does not.
        QTest::newRow("heard 29 s ago")
            << std::optional(device) << qint64(29) << QStringLiteral("connected=true") + rest << unknown;
        QTest::newRow("heard 30 s ago, still flagged")
            << std::optional(device) << qint64(30) << QStringLiteral("connected=false") + rest << unknown;
        // Heard 0 s ago and yet printed as not connected, because a lowered flag outweighs a fresh
        // lastSeen. A reported false prints as `false`, apart from the `-` of an absent value.
        ULXDevice set = device;
        set.connected = false;
        set.highDensity = false;
        set.encryption = QStringLiteral("MANUAL");
        set.regenerate = QStringLiteral("COMPLETED");
        set.summing = QStringLiteral("1+2");
        QTest::newRow("line down, settings reported")
            << std::optional(set) << qint64(0)
            << QStringLiteral("connected=false model=ULXD4Q name=SIM 1 fw=2.7.6 hd=false enc=MANUAL "
                              "dante=ULXD4Q-sim channels=2")
            << QStringLiteral("device hd=false enc=MANUAL regen=COMPLETED sum=1+2");
        // Without a record the texts fall back to `-`, the channel count to 0 and the connection
        // to false.
        QTest::newRow("missing") << std::optional<ULXDevice>() << qint64(0)
                                 << QStringLiteral(
                                        "connected=false model=- name=- fw=- hd=- enc=- dante=- channels=0")
                                 << unknown;
    }
    void deviceLines()
    {
        QFETCH(std::optional<ULXDevice>, device);
        QFETCH(qint64, secondsSinceHeard);
        QFETCH(QString, line);
        QFETCH(QString, settings);
        QCOMPARE(ULXCheckLines::device(device, kULXHeard.addSecs(secondsSinceHeard)), line);
        QCOMPARE(ULXCheckLines::settings(device), settings);
    }

    void channelLines_data()
    {
        QTest::addColumn<ULXChannel>("channel");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("meters");
        QTest::addColumn<QString>("readBack");
        // Apart from its name the channel stays as makeChannel builds it, so the first row pins
        // the defaults: frequency 0, gain -99, battery and minutes -1, and `-/` for a transmitter
        // with neither type nor name.
        ULXChannel bare = ULXDevice::makeChannel(QStringLiteral("sim-ulxd-1"), 1);
        bare.name = QStringLiteral("Vox");
        QTest::newRow("nothing reported")
            << bare << QStringLiteral("ch1 name=Vox f=0 gain=-99 tx=-/ batt=-1 mins=-1 pwr=-")
            << QStringLiteral("meters ant= rf=0.0 audio=0.0")
            << QStringLiteral("after name=Vox f=0 gain=-99 mute=false");
        ULXChannel live = bare;
        live.frequencyKHz = 512350;
        live.gainDb = 7;
        live.mute = true;
        live.tx.type = QStringLiteral("ULXD2");
        live.tx.name = QStringLiteral("VoxTX");
        live.tx.batteryPercent = 80;
        // Negative minutes are printed as they are, which keeps -2 distinct from the -1 of a
        // channel that reported nothing.
        live.tx.batteryMinutes = -2;
        live.tx.rfPower = QStringLiteral("10");
        live.antenna = QStringLiteral("AX");
        live.rfDbm = -62.5;
        // A whole number still gets one decimal in the meters line: -30 becomes `-30.0`.
        live.audioDbfs = -30;
        QTest::newRow("live, muted")
            << live << QStringLiteral("ch1 name=Vox f=512350 gain=7 tx=ULXD2/VoxTX batt=80 mins=-2 pwr=10")
            << QStringLiteral("meters ant=AX rf=-62.5 audio=-30.0")
            << QStringLiteral("after name=Vox f=512350 gain=7 mute=true");
        // Gain 0 is a real value and has to print as 0, not as the -99 of an absent gain.
        ULXChannel unmuted = live;
        unmuted.mute = false;
        unmuted.gainDb = 0;
        QTest::newRow("unmuted, no gain")
            << unmuted << QStringLiteral("ch1 name=Vox f=512350 gain=0 tx=ULXD2/VoxTX batt=80 mins=-2 pwr=10")
            << QStringLiteral("meters ant=AX rf=-62.5 audio=-30.0")
            << QStringLiteral("after name=Vox f=512350 gain=0 mute=false");
    }
    void channelLines()
    {
        QFETCH(ULXChannel, channel);
        QFETCH(QString, line);
        QFETCH(QString, meters);
        QFETCH(QString, readBack);
        QCOMPARE(ULXCheckLines::channel(channel), line);
        QCOMPARE(ULXCheckLines::meters(channel), meters);
        QCOMPARE(ULXCheckLines::readBack(channel), readBack);
    }
};

QTEST_MAIN(TestULXCheckLines)
#include "tst_ulxchecklines.moc"
