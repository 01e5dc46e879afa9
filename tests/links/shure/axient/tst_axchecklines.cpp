/*
 * Pins the exact text of the check lines that AXCheckLines builds from receiver and channel
 * records. The records are filled by hand and passed in together with a time, so no connection or
 * clock is involved. The channel test starts from a nearly empty record to show the placeholders,
 * then fills a copy to show which values take their place.
 */
#include "links/shure/axient/AXCheckLines.h"

#include <QTest>

namespace {

// A fixed moment to measure ages from. UTC keeps it independent of the machine's time zone.
const QDateTime kHeard = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);

// Leaves the band unset on purpose, so the common rows also cover its dash.
AXDevice checkedReceiver()
{
    AXDevice device;
    device.id = QStringLiteral("sim-ad4q-1");
    device.deviceName = QStringLiteral("SIM 1");
    device.model = QStringLiteral("AD4Q-A");
    device.firmware = QStringLiteral("1.4.15.0");
    device.connected = true;
    device.lastSeen = kHeard;
    device.channels = {AXDevice::makeChannel(device.id, 1), AXDevice::makeChannel(device.id, 2)};
    return device;
}

} // namespace

// Stands at global scope because the macro specialises a Qt template, which is not possible inside
// the anonymous namespace.
Q_DECLARE_METATYPE(AXDevice)

/// The receivers' check lines from published records: the live rule, the
/// defaults of absent values, the present RSSI readings and the active slot.
class TestAXCheckLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deviceLine_data()
    {
        QTest::addColumn<std::optional<AXDevice>>("device");
        QTest::addColumn<qint64>("secondsSinceHeard");
        QTest::addColumn<QString>("line");
        const AXDevice device = checkedReceiver();
        const QString rest = QStringLiteral(" model=AD4Q-A name=SIM 1 band=- fw=1.4.15.0 channels=2");
        // Last second that still counts as live; one second more and the line says false.
        QTest::newRow("heard 29 s ago")
            << std::optional(device) << qint64(29) << QStringLiteral("connected=true") + rest;
        // The record still says connected, but a receiver last heard 30 s ago is reported as down.
        // The flag alone is not enough.
        QTest::newRow("heard 30 s ago, still flagged")
            << std::optional(device) << qint64(30) << QStringLiteral("connected=false") + rest;
        // The reverse case: heard this very second, yet the cleared flag makes it false.
        AXDevice banded = device;
        banded.band = QStringLiteral("G56");
        banded.connected = false;
        QTest::newRow("line down, band known")
            << std::optional(banded) << qint64(0)
            << QStringLiteral("connected=false model=AD4Q-A name=SIM 1 band=G56 fw=1.4.15.0 channels=2");
        // No record at all still yields a full line, with dashes for texts and 0 channels.
        QTest::newRow("missing") << std::optional<AXDevice>() << qint64(0)
                                 << QStringLiteral("connected=false model=- name=- band=- fw=- channels=0");
    }
    void deviceLine()
    {
        QFETCH(std::optional<AXDevice>, device);
        QFETCH(qint64, secondsSinceHeard);
        QFETCH(QString, line);
        QCOMPARE(AXCheckLines::device(device, kHeard.addSecs(secondsSinceHeard)), line);
    }

    void channelLines()
    {
        AXChannel bare = AXDevice::makeChannel(QStringLiteral("sim-ad4q-1"), 1);
        bare.name = QStringLiteral("Vox");
        bare.tx.name = QString();
        // An absent model prints a dash while the empty transmitter name prints nothing, which
        // gives tx=-/ here.
        QCOMPARE(AXCheckLines::channel(bare),
                 QStringLiteral("ch1 name=Vox f=0 gain=-99 tx=-/ batt=-1 mins=-1 slot=-"));
        QCOMPARE(AXCheckLines::meters(bare), QStringLiteral("meters q=-1 rms=0.0 rssi=[] ant="));
        QCOMPARE(AXCheckLines::slotName(bare), QStringLiteral("slot name=-"));
        QCOMPARE(AXCheckLines::readBack(bare),
                 QStringLiteral("after name=Vox f=0 gain=-99 mute=false txname= slotPower=-/-1"));

        AXChannel live = bare;
        live.frequencyKHz = 512350;
        live.gainDb = 7;
        live.mute = true;
        live.tx.model = QStringLiteral("ADX2");
        live.tx.name = QStringLiteral("VoxTX");
        live.audioRms = -58;
        // The middle reading is absent and is skipped, not printed as a gap: three entries give
        // [-53.5, -62.0].
        live.rssi = {-53.5, std::nullopt, -62.0};
        AXSlot standby;
        standby.status = QStringLiteral("LINKED.INACTIVE");
        AXSlot active;
        active.status = QStringLiteral("LINKED.ACTIVE");
        active.name = QStringLiteral("VoxTX");
        active.powerMode = QStringLiteral("LOW");
        active.powerMW = 2;
        // The slot is picked by its status, not its position: slot 1 is linked but inactive, so
        // the lines take number, name and power from slot 3.
        live.slots = {{1, standby}, {3, active}};
        QCOMPARE(AXCheckLines::channel(live),
                 QStringLiteral(
                     "ch1 name=Vox f=512350 gain=7 tx=ADX2/VoxTX batt=-1 mins=-1 slot=3:LINKED.ACTIVE"));
        QCOMPARE(AXCheckLines::meters(live),
                 QStringLiteral("meters q=-1 rms=-58.0 rssi=[-53.5, -62.0] ant="));
        QCOMPARE(AXCheckLines::slotName(live), QStringLiteral("slot name=VoxTX"));
        QCOMPARE(AXCheckLines::readBack(live),
                 QStringLiteral("after name=Vox f=512350 gain=7 mute=true txname=VoxTX slotPower=LOW/2"));
    }
};

QTEST_MAIN(TestAXCheckLines)
#include "tst_axchecklines.moc"
