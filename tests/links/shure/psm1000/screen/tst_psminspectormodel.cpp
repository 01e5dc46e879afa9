// The inspector's pending edits against a simulated P10T: what Apply asks,
// summarises and sends, in which order, and what a lock keeps back.

#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/screen/PSMInspectorModel.h"
#include "support/OptionalMetaTypes.h"
#include "support/PSM1000TestKit.h"

#include <QTest>

namespace {

using GCPair = std::optional<std::pair<int, int>>;

const QString kModelHost = PSM1000TestKit::kHost;
const QString kModelCh1 = kModelHost + QStringLiteral("/1");
const QString kModelCh2 = kModelHost + QStringLiteral("/2");

PSMTVChannel modelRaster(double mhz)
{
    const int n = std::clamp(int(std::lround((mhz - 306) / 8)), 21, 69);
    return {n, 306.0 + 8 * n};
}

PSMChannel rateChannel(std::optional<int> rate)
{
    PSMChannel c;
    c.meterRateMs = rate;
    return c;
}

} // namespace

class TestPSMInspectorModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<PSM1000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    void clampName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("toast");
        QTest::newRow("eight") << "Monitor1"
                               << "Monitor1" << false;
        QTest::newRow("one typed too many") << "Monitor12"
                                            << "Monitor1" << false;
        QTest::newRow("pasted twelve") << "Monitor12345"
                                       << "Monitor1" << true;
    }
    void clampName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(bool, toast);
        bool toasted = false;
        QCOMPARE(PSMInspectorModel::clampName(typed, &toasted), std::optional<QString>(kept));
        QCOMPARE(toasted, toast);
    }

    void texts()
    {
        QCOMPARE(PSMInspectorModel::meterRateText({rateChannel(50), rateChannel(50), rateChannel(50)}),
                 QStringLiteral("50 ms"));
        QCOMPARE(PSMInspectorModel::meterRateText({rateChannel(0), rateChannel(0)}),
                 QStringLiteral("off (0)"));
        QCOMPARE(PSMInspectorModel::meterRateText({rateChannel(50), rateChannel(25)}), QStringLiteral("—"));
        QCOMPARE(PSMInspectorModel::meterRateText({rateChannel(50), rateChannel({})}), QStringLiteral("—"));
        QCOMPARE(PSMInspectorModel::meterRateText({rateChannel({})}), QStringLiteral("–"));
        QCOMPARE(PSMInspectorModel::calibrationText(PSMMeterCalibration{120, 4500.5, -20, false, false}),
                 QStringLiteral("Calibrated (dB), silence 120, -20 dB = 4500.5"));

        const QDateTime now = m_kit->clock().now();
        PSMDevice tx(kModelHost);
        tx.connected = true;
        tx.lastSeen = now.addSecs(-19);
        QCOMPARE(PSMInspectorModel::connection(tx, now).text, QStringLiteral("Connected (TCP 2202)"));
        QCOMPARE(PSMInspectorModel::connection(tx, now).dot, PSMInspectorModel::Dot::green);
        tx.lastSeen = now.addSecs(-25);
        QCOMPARE(PSMInspectorModel::connection(tx, now).text, QStringLiteral("Not connected"));
        QCOMPARE(PSMInspectorModel::connection(tx, now).dot, PSMInspectorModel::Dot::grey);
        tx.error = QStringLiteral("Timed out");
        QCOMPARE(PSMInspectorModel::connection(tx, now).text, QStringLiteral("Timed out"));
        QCOMPARE(PSMInspectorModel::connection(tx, now).dot, PSMInspectorModel::Dot::orange);
        QCOMPARE(PSMInspectorModel::connection(std::nullopt, now).text, QStringLiteral("Not connected"));
    }

    void selectionAndNames()
    {
        FakeShureDevice tx;
        tx.setValue(2, QStringLiteral("CHAN_NAME"), QString());
        PSM1000Manager& psm = m_kit->connect(tx);
        PSMInspectorModel none(psm, {});
        QCOMPARE(none.title(), QStringLiteral("Inspector"));
        QVERIFY(none.chans().isEmpty());
        PSMInspectorModel one(psm, {kModelCh1});
        QCOMPARE(one.title(), QStringLiteral("Inspector"));
        PSMInspectorModel two(psm, {kModelCh2, kModelCh1});
        QCOMPARE(two.title(), QStringLiteral("Common properties · 2 channels"));
        QCOMPARE(two.channelNames(), QStringLiteral("IEM 1, CH 2"));
        QCOMPARE(two.channelPlaces(), QStringLiteral("P10T Fake CH1, P10T Fake CH2"));
        QCOMPARE(two.hosts(), QStringList{kModelHost});

        // Typing the current name back removes the edit.
        QVERIFY(!one.typeChannelName(QStringLiteral("Vox")));
        QCOMPARE(one.edits().chName, std::optional<QString>(QStringLiteral("Vox")));
        one.typeChannelName(QStringLiteral("IEM 1"));
        QCOMPARE(one.edits().chName, std::nullopt);
        QVERIFY(one.typeChannelName(QStringLiteral("Monitor12345")));
        QCOMPARE(one.edits().chName, std::optional<QString>(QStringLiteral("Monitor1")));

        // Numbering wins and writes only what differs.
        const qsizetype from = tx.commands().size();
        two.typeChannelEnum(QStringLiteral("IEM 1"));
        two.typeChannelName(QStringLiteral("X"));
        QVERIFY(two.canApply(m_kit->clock().now()));
        QVERIFY(!two.asksFirst(m_kit->clock().now()));
        two.applyNow(m_kit->clock().now());
        QTRY_COMPARE(PSM1000TestKit::sent(tx, from).filter(QStringLiteral("SET")),
                     QStringList{QStringLiteral("SET 2 CHAN_NAME IEM 2")});
        QCOMPARE(two.edits(), PSMInspectorModel::Edits{});
    }

    void groupChannel_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<GCPair>("target");
        QTest::addColumn<bool>("canApply");
        QTest::newRow("group only") << "5"
                                    << "" << GCPair({5, 5}) << true;
        QTest::newRow("channel only") << ""
                                      << "9" << GCPair({1, 9}) << true;
        QTest::newRow("group 0") << "0"
                                 << "" << GCPair() << false;
        QTest::newRow("digits kept, two at most") << "a7b3"
                                                  << "" << GCPair({73, 5}) << true;
        QTest::newRow("typed as it is") << "01"
                                        << "05" << GCPair() << true;
        QTest::newRow("channel emptied") << ""
                                         << "x" << GCPair() << false;
    }
    void groupChannel()
    {
        QFETCH(QString, group);
        QFETCH(QString, channel);
        QFETCH(GCPair, target);
        QFETCH(bool, canApply);
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        PSMInspectorModel model(psm, {kModelCh1}); // at G01 · Ch05
        if (!group.isEmpty())
            model.editGroupChannel(group, std::nullopt);
        if (!channel.isEmpty())
            model.editGroupChannel(std::nullopt, channel);
        QCOMPARE(model.gcTarget(), target);
        QCOMPARE(model.canApply(m_kit->clock().now()), canApply);
    }

    void radioChangesAskFirst()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        psm.bandRules().setManualBand(QStringLiteral("G10E"), kModelHost);
        PSMInspectorModel model(psm, {kModelCh1});
        const QDateTime now = m_kit->clock().now();
        model.pickPower(50);
        QVERIFY(model.asksFirst(now));
        QCOMPARE(model.confirmTitle(), QStringLiteral("Apply RF changes?"));
        QCOMPARE(model.confirmButton(), QStringLiteral("Apply"));
        QCOMPARE(model.changeSummary(modelRaster), QStringList{QStringLiteral("RF power: 50 mW (Normal)")});

        // A frequency: the other question, the re-sync warning, and no group/channel sent with it.
        model.editGroupChannel(QStringLiteral("2"), std::nullopt);
        QCOMPARE(model.enterFrequency(530.0), std::nullopt);
        QCOMPARE(model.edits().freqKHz, std::optional<int>(530000));
        QCOMPARE(model.edits().gcGroupText, std::nullopt);
        model.editGroupChannel(QStringLiteral("2"), std::nullopt); // replaces the frequency…
        QCOMPARE(model.edits().freqKHz, std::nullopt);
        QCOMPARE(model.enterFrequency(530.0), std::nullopt); // …and back
        QCOMPARE(model.confirmTitle(), QStringLiteral("Change the transmitter frequency?"));
        QCOMPARE(model.confirmButton(), QStringLiteral("Change"));
        const QStringList summary = model.changeSummary(modelRaster);
        QCOMPARE(summary.first(), QStringLiteral("Frequency: 530.000 MHz (TV 28)"));
        QVERIFY(summary.last().endsWith(QStringLiteral(" Change?")));
        QVERIFY(summary[summary.size() - 2].isEmpty());

        const qsizetype from = tx.commands().size();
        model.applyNow(now);
        QTRY_COMPARE(PSM1000TestKit::sent(tx, from).filter(QStringLiteral("SET")),
                     (QStringList{"SET 1 RF_TX_LVL 50", "SET 1 FREQUENCY 530000"}));
        QCOMPARE(model.edits(), PSMInspectorModel::Edits{});
    }

    void frequencyRefusals_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("outside the band") << 600.0 << "600.000 MHz is outside band G10E (470–542 MHz)";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "Frequency not allowed: inf";
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << "Frequency not allowed: nan";
        QTest::newRow("too large for an int") << 1e20 << "Frequency not allowed: 1e+20";
    }
    void frequencyRefusals()
    {
        QFETCH(double, mhz);
        QFETCH(QString, refusal);
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        psm.bandRules().setManualBand(QStringLiteral("G10E"), kModelHost);
        PSMInspectorModel model(psm, {kModelCh1});
        QCOMPARE(model.enterFrequency(mhz), std::optional<QString>(refusal));
        QCOMPARE(model.edits().freqKHz, std::nullopt);
        QCOMPARE(model.frequencyRange(), (std::pair<int, int>{470000, 542000}));
    }

    void applyOrder()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        PSMInspectorModel model(psm, {kModelCh1, kModelCh2});
        model.typeChannelName(QStringLiteral("Keys"));
        model.pickMute(true);
        model.pickTxMode(1);
        model.commitInputLevel(-12.4);
        model.typeZone(QStringLiteral(" Stage "));
        const qsizetype from = tx.commands().size();
        model.applyNow(m_kit->clock().now());
        QTRY_COMPARE(PSM1000TestKit::sent(tx, from).filter(QStringLiteral("SET")),
                     (QStringList{"SET 1 CHAN_NAME Keys", "SET 2 CHAN_NAME Keys", "SET 1 RF_MUTE 1",
                                  "SET 1 AUDIO_TX_MODE 1", "SET 1 AUDIO_IN_LVL -12", "SET 2 RF_MUTE 1",
                                  "SET 2 AUDIO_TX_MODE 1", "SET 2 AUDIO_IN_LVL -12"}));
        QCOMPARE(psm.zones().zones().value(kModelCh2), QStringLiteral("Stage"));
    }

    void inputLevel_data()
    {
        QTest::addColumn<double>("typed");
        QTest::addColumn<std::optional<int>>("pending");
        QTest::newRow("above the range") << 5.0 << std::optional<int>();
        QTest::newRow("below the range") << -80.0 << std::optional<int>(-67);
        QTest::newRow("rounded down") << -12.4 << std::optional<int>(-12);
        QTest::newRow("half away from zero") << -12.5 << std::optional<int>(-13);
        QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << std::optional<int>();
        QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << std::optional<int>();
        QTest::newRow("beyond an integer") << -1e20 << std::optional<int>();
    }
    void inputLevel()
    {
        QFETCH(double, typed);
        QFETCH(std::optional<int>, pending);
        FakeShureDevice tx; // input level 0 on both channels
        PSM1000Manager& psm = m_kit->connect(tx);
        PSMInspectorModel model(psm, {kModelCh1});
        model.commitInputLevel(typed);
        QCOMPARE(model.edits().inLevel, pending);
        // The step from the edit or the common value; the common value again clears it.
        model.stepInputLevel(-1);
        model.stepInputLevel(+1);
        const int stepped = std::clamp(std::clamp(pending.value_or(0) - 1, -67, 0) + 1, -67, 0);
        QCOMPARE(model.edits().inLevel, stepped == 0 ? std::nullopt : std::optional<int>(stepped));
    }

    void lockKeepsDeviceEdits()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::psm1000);
        PSMInspectorModel model(psm, {kModelCh1});
        const QDateTime now = m_kit->clock().now();
        QCOMPARE(model.lock(now),
                 std::optional<QString>(QStringLiteral("View only – switch to Online to make changes")));
        model.typeChannelName(QStringLiteral("Vox"));
        model.pickPower(50);
        model.typeZone(QStringLiteral("Stage"));
        QVERIFY(model.canApply(now));
        QVERIFY(!model.asksFirst(now));
        QVERIFY(model.applyTip(now).endsWith(QStringLiteral(" – only app-side changes are applied")));
        const qsizetype from = tx.commands().size();
        model.applyNow(now);
        QVERIFY(PSM1000TestKit::sent(tx, from).filter(QStringLiteral("SET")).isEmpty());
        QCOMPARE(psm.zones().zones().value(kModelCh1), QStringLiteral("Stage"));
        QCOMPARE(model.edits(), PSMInspectorModel::Edits{});
    }

    void historyPoints()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        // Full scale, then 15 s later the bottom; the other side and channel stay apart.
        tx.sendRaw("< SAMPLE 1 AUDIO_IN_LVL_L 8388608 >< SAMPLE 1 AUDIO_IN_LVL_R 8388608 >"
                   "< SAMPLE 2 AUDIO_IN_LVL_L 8388608 >");
        QTRY_COMPARE(psm.meters().history(kModelCh2, 1).size(), 1);
        m_kit->clock().advance(15000);
        tx.sendRaw("< SAMPLE 1 AUDIO_IN_LVL_L 1 >");
        QTRY_COMPARE(psm.meters().history(kModelCh1, 30).size(), 3);
        const QDateTime now = m_kit->clock().now();
        PSMInspectorModel one(psm, {kModelCh1});
        QCOMPARE(one.historyPoints(u"L", now), (QList<QPointF>{{0.5, 1.0}, {1.0, 0.0}}));
        QCOMPARE(one.historyPoints(u"R", now), (QList<QPointF>{{0.5, 1.0}}));
        // Only one channel has a history line.
        PSMInspectorModel two(psm, {kModelCh1, kModelCh2});
        QVERIFY(two.historyPoints(u"L", now).isEmpty());
    }

    void bandOffer()
    {
        PSM1000Manager& psm = PSM1000TestKit::start({"10.0.0.1", "10.0.0.2", "10.0.0.3"}, 1);
        psm.bandRules().setManualBand(QStringLiteral("J8E"), QStringLiteral("10.0.0.3"));
        PSMInspectorModel model(psm, {QStringLiteral("10.0.0.1/1")});
        model.pickBand(QStringLiteral("G10E"));
        model.applyNow(m_kit->clock().now());
        QCOMPARE(psm.bandRules().manualBands().value(QStringLiteral("10.0.0.1")), QStringLiteral("G10E"));
        QVERIFY(model.bandOffer());
        QCOMPARE(model.bandOffer()->hosts, QStringList{QStringLiteral("10.0.0.2")});
        QCOMPARE(model.bandOffer()->names, QStringLiteral("P10T 10.0.0.2"));
        model.acceptBandOffer();
        QCOMPARE(psm.bandRules().manualBands().value(QStringLiteral("10.0.0.2")), QStringLiteral("G10E"));
        QVERIFY(!model.bandOffer());

        // Every other transmitter has its band: nothing to offer; two transmitters: no band is set.
        PSMInspectorModel again(psm, {QStringLiteral("10.0.0.1/1")});
        again.pickBand(QStringLiteral("G10"));
        again.applyNow(m_kit->clock().now());
        QVERIFY(!again.bandOffer());
        PSMInspectorModel both(psm, {QStringLiteral("10.0.0.1/1"), QStringLiteral("10.0.0.2/1")});
        both.pickBand(QString());
        both.applyNow(m_kit->clock().now());
        QCOMPARE(psm.bandRules().manualBands().value(QStringLiteral("10.0.0.2")), QStringLiteral("G10E"));
    }
};

QTEST_GUILESS_MAIN(TestPSMInspectorModel)
#include "tst_psminspectormodel.moc"
