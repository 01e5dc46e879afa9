/*
 * Checks how channel readings from several device families turn into the JSON items of PlenqoLive.
 * One test puts readings into a LiveFeedTestEnvironment, switches families on through the shared
 * OtherSystems and compares the ids that collect() returns, order included. The other is table
 * driven: a row pairs one reading with the exact text expected from PlenqoLiveItem::fromReading
 * and toJSON, so the rows together spell out the rules for names, channel numbers, on-air state,
 * level and battery. Many rows copy an earlier reading and change a few fields, so an edit to a
 * base reading also reaches its copies.
 */
#include "coordination/live/PlenqoLive.h"
#include "foundation/families/OtherSystems.h"
#include "support/LiveFeedTestEnvironment.h"

#include <QTest>
#include <limits>

// QTest::addColumn and QFETCH need both column types known to the meta-type system, and the macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(LiveChannelReading)
Q_DECLARE_METATYPE(OtherSystemKind::Value)

namespace {

// Sets only identity and frequency; the rows add the rest. The host starts out equal to the device
// id, so a row about their difference must overwrite or reset it.
LiveChannelReading itemReading(const QString& deviceId, const QString& channelId, std::optional<qint64> kHz)
{
    LiveChannelReading r;
    r.deviceId = deviceId;
    r.host = deviceId;
    r.channelId = channelId;
    r.frequencyKHz = kHz;
    return r;
}

QStringList itemIds(const QList<PlenqoLiveItem>& items)
{
    QStringList out;
    for (const PlenqoLiveItem& item : items)
        out << item.id;
    return out;
}

} // namespace

class TestPlenqoLiveItems : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void collectsSwitchedOnFamiliesInReportOrder()
    {
        LiveFeedTestEnvironment env;
        // The readings go in by the reverse of the report order, so the expected list cannot
        // simply be the order of insertion.
        env.link(OtherSystemKind::psm1000).live = {itemReading("10.0.0.9", "10.0.0.9/1", 518125)};
        env.link(OtherSystemKind::axient).live = {itemReading("10.0.0.8", "10.0.0.8/1", 530000)};
        // ulxd has a usable reading but is not switched on below, so its absence from the result
        // shows that the switch decides, not the presence of data.
        env.link(OtherSystemKind::ulxd).live = {itemReading("10.0.0.7", "10.0.0.7/1", 540000)};
        env.link(OtherSystemKind::ewdx).live = {
            itemReading("10.0.0.6", "10.0.0.6/0", 550000),
            itemReading("offline-0000abcd", "offline-0000abcd/0", 551000),
            itemReading("sim-1", "sim-1/0", 552000),
            itemReading("10.0.0.6", "10.0.0.6/1", std::nullopt),
        };
        env.link(OtherSystemKind::d6000).live = {itemReading("rx1", "rx1/1", 560000),
                                                 itemReading("sim-rx", "sim-rx/1", 561000)};
        OtherSystems& systems = OtherSystems::shared();
        for (const OtherSystemKind kind : {OtherSystemKind::d6000, OtherSystemKind::ewdx,
                                           OtherSystemKind::axient, OtherSystemKind::psm1000})
            systems.setEnabled(true, kind);

        // An item id is the family name, a slash and the channel id, so d6000 with rx1/1 gives
        // d6000/rx1/1.
        QCOMPARE(itemIds(PlenqoLive::collect()),
                 QStringList({"d6000/rx1/1", "ewdx/10.0.0.6/0", "axient/10.0.0.8/1", "psm1000/10.0.0.9/1"}));

        // The readings are still in place at this point, so the empty result comes from the
        // switches alone.
        for (const OtherSystemKind kind : OtherSystemKind::allCases())
            systems.setEnabled(false, kind);
        QVERIFY(PlenqoLive::collect().isEmpty());
    }

    void familyRules_data()
    {
        QTest::addColumn<OtherSystemKind::Value>("family");
        QTest::addColumn<LiveChannelReading>("reading");
        QTest::addColumn<QString>("json");

        LiveChannelReading d6 = itemReading("rx1", "rx1/1", 566125);
        d6.deviceName = "EM 6000";
        d6.host = "10.0.0.5";
        d6.index = 1;
        d6.name = "Vocal";
        d6.transmitter = "SK 6000";
        // The strongest level is the one reported: -60 and -52.5 give -52.5.
        d6.rfLevelsDbm = {-60, -52.5};
        d6.batteryText = "3/5";
        QTest::newRow("d6000 on air")
            << OtherSystemKind::d6000 << d6
            << R"({"battery":"3/5","channel":"RX 1","device":"EM 6000","host":"10.0.0.5",)"
               R"("id":"d6000/rx1/1","kHz":566125,"name":"Vocal","onAir":true,)"
               R"("rfDbm":-52.5,"system":"d6000"})";
        // An empty transmitter with link quality 0 is off air. Level and battery are still set in
        // the copy, yet both keys are missing from the expected text. With the name cleared, the
        // host serves as device name.
        LiveChannelReading d6Off = d6;
        d6Off.deviceName.clear();
        d6Off.transmitter = QString();
        d6Off.linkQuality = 0;
        QTest::newRow("d6000 not on air, unnamed")
            << OtherSystemKind::d6000 << d6Off
            << R"({"channel":"RX 1","device":"10.0.0.5","host":"10.0.0.5",)"
               R"("id":"d6000/rx1/1","kHz":566125,"name":"Vocal",)"
               R"("onAir":false,"system":"d6000"})";
        LiveChannelReading d6Lqi = d6Off;
        // The transmitter is still empty, so link quality 3 alone puts the channel on air and
        // brings the level back.
        d6Lqi.linkQuality = 3;
        d6Lqi.rfLevelsDbm = {-70};
        d6Lqi.batteryText.reset();
        QTest::newRow("d6000 on air by link quality")
            << OtherSystemKind::d6000 << d6Lqi
            << R"({"channel":"RX 1","device":"10.0.0.5","host":"10.0.0.5","id":"d6000/rx1/1","kHz":566125,)"
               R"("name":"Vocal","onAir":true,"rfDbm":-70,"system":"d6000"})";

        LiveChannelReading ew = itemReading("10.0.0.6", "10.0.0.6/0", 550000);
        ew.deviceName = "EM 4";
        // An empty string is still a present value, and for ewdx that is enough to be on air. The
        // next row resets the optional instead and goes off air.
        ew.transmitter = QString();
        ew.rfLevelsDbm = {-48};
        ew.batteryPercent = 80;
        QTest::newRow("ewdx index 0")
            << OtherSystemKind::ewdx << ew
            << R"({"battery":"80%","channel":"CH 1","device":"EM 4","host":"10.0.0.6",)"
               R"("id":"ewdx/10.0.0.6/0","kHz":550000,"name":"","onAir":true,)"
               R"("rfDbm":-48,"system":"ewdx"})";
        LiveChannelReading ewLost = ew;
        // Without a host the device id stands in for host and device alike, even though the copied
        // name EM 4 is still set.
        ewLost.host.reset();
        ewLost.transmitter.reset();
        // ewdx labels are the index plus one, so 3 gives CH 4. The ulxd, axient and psm1000 rows
        // use the index as it is.
        ewLost.index = 3;
        QTest::newRow("ewdx without device record")
            << OtherSystemKind::ewdx << ewLost
            << R"({"channel":"CH 4","device":"10.0.0.6","host":"10.0.0.6","id":"ewdx/10.0.0.6/0","kHz":550000,)"
               R"("name":"","onAir":false,"system":"ewdx"})";
        LiveChannelReading ewNaN = ew;
        // JSON has no notation for NaN, so the rfDbm key is dropped while the channel stays on
        // air.
        ewNaN.rfLevelsDbm = {std::numeric_limits<double>::quiet_NaN()};
        ewNaN.batteryPercent.reset();
        QTest::newRow("ewdx level not finite")
            << OtherSystemKind::ewdx << ewNaN
            << R"({"channel":"CH 1","device":"EM 4","host":"10.0.0.6","id":"ewdx/10.0.0.6/0","kHz":550000,)"
               R"("name":"","onAir":true,"system":"ewdx"})";

        LiveChannelReading ulx = itemReading("10.0.0.7", "10.0.0.7/2", 540000);
        // A name of blanks counts as no name. The label is then made from channel count and host:
        // 4 channels give ULXD4Q, and 2 in the next ulxd row give ULXD4D.
        ulx.deviceName = "  ";
        ulx.deviceChannels = 4;
        ulx.index = 2;
        // For ulxd this text means no transmitter, so the channel is off air and its level of -80
        // is not reported. The axient row has UNKNOWN in the same role.
        ulx.transmitter = "UNKN";
        ulx.rfLevelsDbm = {-80};
        QTest::newRow("ulxd unnamed quad, no transmitter")
            << OtherSystemKind::ulxd << ulx
            << R"({"channel":"CH 2","device":"ULXD4Q 10.0.0.7","host":"10.0.0.7","id":"ulxd/10.0.0.7/2",)"
               R"("kHz":540000,"name":"","onAir":false,"system":"ulxd"})";
        LiveChannelReading ulxOn = ulx;
        ulxOn.deviceChannels = 2;
        ulxOn.transmitter = "ULXD2";
        ulxOn.batteryPercent = 60;
        QTest::newRow("ulxd unnamed dual, on air")
            << OtherSystemKind::ulxd << ulxOn
            << R"({"battery":"60%","channel":"CH 2","device":"ULXD4D 10.0.0.7","host":"10.0.0.7",)"
               R"("id":"ulxd/10.0.0.7/2","kHz":540000,"name":"","onAir":true,"rfDbm":-80,"system":"ulxd"})";

        LiveChannelReading ax = itemReading("10.0.0.8", "10.0.0.8/1", 530000);
        ax.deviceChannels = 2;
        ax.index = 1;
        ax.transmitter = "UNKNOWN";
        QTest::newRow("axient unnamed dual, no transmitter")
            << OtherSystemKind::axient << ax
            << R"({"channel":"CH 1","device":"AD4D 10.0.0.8","host":"10.0.0.8","id":"axient/10.0.0.8/1",)"
               R"("kHz":530000,"name":"","onAir":false,"system":"axient"})";
        LiveChannelReading axOn = ax;
        // The model is trimmed before it goes in front of the host.
        axOn.model = " AD4Q ";
        axOn.deviceChannels = 4;
        axOn.transmitter = "ADX2";
        axOn.rfLevelsDbm = {-71, -64};
        QTest::newRow("axient with model, on air")
            << OtherSystemKind::axient << axOn
            << R"({"channel":"CH 1","device":"AD4Q 10.0.0.8","host":"10.0.0.8","id":"axient/10.0.0.8/1",)"
               R"("kHz":530000,"name":"","onAir":true,"rfDbm":-64,"system":"axient"})";

        // rfMuted is left unset, so the onAir key is missing altogether; an unread mute is not
        // reported as false.
        LiveChannelReading psm = itemReading("10.0.0.9", "10.0.0.9/1", 518125);
        psm.index = 1;
        psm.rfLevelsDbm = {-30};
        psm.batteryPercent = 90;
        QTest::newRow("psm1000 mute not read")
            << OtherSystemKind::psm1000 << psm
            << R"({"channel":"CH 1","device":"10.0.0.9","host":"10.0.0.9","id":"psm1000/10.0.0.9/1",)"
               R"("kHz":518125,"name":"","system":"psm1000"})";
        LiveChannelReading psmOn = psm;
        psmOn.deviceName = "IEM A";
        // A mute read as false means on air. The copied level and battery stay out of the item
        // even so.
        psmOn.rfMuted = false;
        QTest::newRow("psm1000 on air, never RF or battery")
            << OtherSystemKind::psm1000 << psmOn
            << R"({"channel":"CH 1","device":"IEM A","host":"10.0.0.9","id":"psm1000/10.0.0.9/1",)"
               R"("kHz":518125,"name":"","onAir":true,"system":"psm1000"})";
    }

    void familyRules()
    {
        QFETCH(OtherSystemKind::Value, family);
        QFETCH(LiveChannelReading, reading);
        QFETCH(QString, json);
        const std::optional<PlenqoLiveItem> item = PlenqoLiveItem::fromReading(family, reading);
        // Ends the row if no item was made, because the next line dereferences the optional.
        QVERIFY(item);
        // The comparison is on encoded text, so alphabetical key order and number format count
        // too: a level of -70 must not come out as -70.0.
        QCOMPARE(item->toJSON().encoded(), json);
    }
};

QTEST_MAIN(TestPlenqoLiveItems)
#include "tst_plenqoliveitems.moc"
