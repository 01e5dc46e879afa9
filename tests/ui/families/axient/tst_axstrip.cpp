// The Axient channel strip: what it shows of a channel, and the widget over
// the real manager and its simulator.
#include "foundation/kit/StripHeightMemory.h"
#include "links/shure/axient/AxientManager.h"
#include "platform/Clock.h"
#include "support/AxientTestKit.h"
#include "support/TestLanguage.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/families/shure/ShureStripFooter.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/meters/StripBadge.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/kit/scale/UIScale.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

namespace {

/// Counts the layout requests a widget receives.
class LayoutRequests final : public QObject
{
public:
    int count = 0;
    // Installed on each widget of a strip, so the count is the sum over them all. False passes the
    // event on, so the layout runs as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

} // namespace

// Checks the strip in two steps: AxientStripState::of works out from a channel, its receiver and
// the time what is to be shown, and AXStrip puts that state on its widgets. Tests with a Rig fill
// in the channel by hand and need no link. The others take channels from the simulator and call
// setChannel again after each change, since the strip here is not told of changes by the manager.
class TestAXStrip : public QObject
{
    Q_OBJECT

    std::unique_ptr<AxientTestKit> m_kit;

    /// A receiver heard `ageMs` ago (−1: not connected) with one channel.
    struct Rig
    {
        AXDevice device{QStringLiteral("10.0.0.5"), 2};
        // A reference into the device, so values set through it are also in rig.device when both
        // are handed to AxientStripState::of.
        AXChannel& channel() { return device.channels[0]; }
    };

private Q_SLOTS:
    void init() { m_kit = std::make_unique<AxientTestKit>(); }
    void cleanup()
    {
        m_kit.reset();
        // Recording is a switch shared by the whole program. Turning it off here also covers a
        // test that failed and returned early.
        TextFit::setRecording(false);
    }

    void transmitterAndMeters_data()
    {
        QTest::addColumn<std::optional<QString>>("model");
        QTest::addColumn<std::optional<int>>("minutes");
        QTest::addColumn<std::optional<double>>("peak");
        QTest::addColumn<std::optional<QString>>("accessory");
        QTest::addColumn<std::optional<QString>>("runtime");
        QTest::addColumn<bool>("clip");
        const auto text = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
        // 125 minutes read as 2:05. A peak of exactly -1.0 is not yet a clip, while -0.9 in the
        // next row is.
        QTest::newRow("ADX2") << text("ADX2") << std::optional<int>(125) << std::optional<double>(-1.0)
                              << text("mic") << text("2:05") << false;
        // A negative number of minutes is no runtime, so the field stays empty although a
        // transmitter is there.
        QTest::newRow("AD1") << text("AD1") << std::optional<int>(-2) << std::optional<double>(-0.9)
                             << text("dot.radiowaves.right") << std::optional<QString>() << true;
        // The model UNKNOWN counts as no transmitter, so there is no accessory, yet the 60 minutes
        // are still turned into 1:00.
        QTest::newRow("UNKNOWN") << text("UNKNOWN") << std::optional<int>(60) << std::optional<double>()
                                 << std::optional<QString>() << text("1:00") << false;
        QTest::newRow("none") << std::optional<QString>() << std::optional<int>() << std::optional<double>()
                              << std::optional<QString>() << std::optional<QString>() << false;
    }
    void transmitterAndMeters()
    {
        QFETCH(std::optional<QString>, model);
        QFETCH(std::optional<int>, minutes);
        QFETCH(std::optional<double>, peak);
        QFETCH(std::optional<QString>, accessory);
        QFETCH(std::optional<QString>, runtime);
        QFETCH(bool, clip);
        Rig rig;
        rig.channel().tx.model = model;
        rig.channel().tx.batteryMinutes = minutes;
        rig.channel().audioPeak = peak;
        const AxientStripState s = AxientStripState::of(rig.channel(), rig.device, Clock::shared().now());
        QCOMPARE(s.accessory, accessory);
        // The table needs no column for this: a transmitter is present exactly when it has an
        // accessory.
        QCOMPARE(s.transmitter, accessory.has_value());
        QCOMPARE(s.runtime, runtime);
        QCOMPARE(s.clip, clip);

        AXStrip strip;
        strip.showState(s);
        // isVisibleTo asks whether the widget would show if the strip did, so the strip need not
        // be opened. Battery and "No transmitter" take turns; exactly one of them is there.
        QCOMPARE(strip.footer()->battery()->isVisibleTo(&strip), s.transmitter);
        QCOMPARE(strip.footer()->noTransmitter()->isVisibleTo(&strip), !s.transmitter);
        QCOMPARE(strip.footer()->noTransmitter()->text(), QStringLiteral("No transmitter"));
    }

    void alertLevels_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        // 1 interference, 2 interference2, 4 encryption error, 8 unregistered.
        QTest::newRow("none") << 0 << 0 << "";
        // Both kinds of interference have the same text and differ in level: 1 for this one alone,
        // 2 for the other.
        QTest::newRow("interference2 only") << 2 << 1 << "Interference";
        QTest::newRow("unregistered") << 8 << 1 << "Unregistered transmitter";
        QTest::newRow("interference") << 1 << 2 << "Interference";
        // 12 is 4 + 8, two alerts at once. The level is the higher of the two, and the texts are
        // joined with the encryption error first.
        QTest::newRow("encryption and unregistered")
            << 12 << 2 << "Encryption error (mismatched transmitter), Unregistered transmitter";
    }
    void alertLevels()
    {
        QFETCH(int, flags);
        QFETCH(int, level);
        QFETCH(QString, text);
        Rig rig;
        // Each bit of the row's number sets one field of the channel.
        rig.channel().interference = flags & 1;
        rig.channel().interference2 = flags & 2;
        rig.channel().encryptionError = flags & 4;
        rig.channel().unregisteredTx = flags & 8;
        const AxientStripState s = AxientStripState::of(rig.channel(), rig.device, Clock::shared().now());
        // Level 0 in the table means that there is no alert at all, not an alert of level 0.
        QCOMPARE(s.alert.has_value(), level > 0);
        if (s.alert) {
            QCOMPARE(s.alert->level, level);
            QCOMPARE(s.alert->text, text);
        }
    }

    void antennaMeters()
    {
        Rig rig;
        AxientStripState s = AxientStripState::of(rig.channel(), rig.device, Clock::shared().now());
        // A channel without any reading still has meters for two antennas, and the tips show "–"
        // where a value would stand.
        QCOMPARE(s.antennas.size(), 2);
        QCOMPARE(s.antennas.at(1).label, QStringLiteral("B"));
        QCOMPARE(s.quality.tip, QStringLiteral("Channel quality –"));
        QCOMPARE(s.audio.tip, QStringLiteral("AF RMS – / peak –"));

        rig.channel().rssi = {-62.0, -70.4, std::nullopt, -95.0};
        // One letter for each antenna. B makes the meter active; R and X do not, and R also adds
        // "(red)" to the tip, even for antenna C, which has no level.
        rig.channel().antennas = QStringLiteral("BBRX");
        rig.channel().quality = 4;
        rig.channel().audioRms = -20.2;
        rig.channel().audioPeak = -6.0;
        s = AxientStripState::of(rig.channel(), rig.device, Clock::shared().now());
        QCOMPARE(s.antennas.at(0).active, std::optional<bool>(true));
        QCOMPARE(s.antennas.at(1).active, std::optional<bool>(true));
        QCOMPARE(s.antennas.at(2).active, std::optional<bool>(false));
        QCOMPARE(s.antennas.at(2).tip, QStringLiteral("Antenna C: – (red)"));
        QCOMPARE(s.antennas.at(3).tip, QStringLiteral("Antenna D: -95 dBm"));
        QCOMPARE(s.antennas.at(3).active, std::optional<bool>(false));
        QCOMPARE(s.quality.tip, QStringLiteral("Channel quality 4/5"));
        // The tips show whole numbers: -20.2 becomes -20.
        QCOMPARE(s.audio.tip, QStringLiteral("AF RMS -20 / peak -6 dBFS"));

        // Six levels but only four letters: the fifth and sixth meters repeat D.
        rig.channel().rssi = QList<std::optional<double>>(6, -60.0);
        rig.channel().antennas.clear();
        s = AxientStripState::of(rig.channel(), rig.device, Clock::shared().now());
        QStringList labels;
        for (const AxientStripState::Meter& m : s.antennas)
            labels.append(m.label);
        QCOMPARE(labels, (QStringList{"A", "B", "C", "D", "D", "D"}));
        // With no letters reported, active is empty, which is neither true nor false.
        QCOMPARE(s.antennas.at(0).active, std::optional<bool>());

        setTestLanguage("et");
        rig.channel().antennas = QStringLiteral("R");
        // The tips are put into words when the state is made, so it is made again after the switch
        // of language.
        s = AxientStripState::of(rig.channel(), rig.device, Clock::shared().now());
        QCOMPARE(s.antennas.at(0).tip, QStringLiteral("Antenn A: -60 dBm (punane)"));
    }

    /// The simulator's first receiver: channel 1 (ADX2, ShowLink) and 4 (no transmitter).
    void stripsOfTheSimulator()
    {
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        // A copy of the receiver as it is now. Later changes in the manager do not reach it, which
        // is why the last step of this test asks for the device again.
        const std::optional<AXDevice> receiver = m.device(AxientTestKit::kSim1);
        QVERIFY(receiver);

        AXStrip first(StripSize::normal);
        first.setChannel(*m.channel(AxientTestKit::kSim1 + "/1"), receiver);
        QCOMPARE(first.title(), QStringLiteral("SIM1-1"));
        QCOMPARE(first.accessory(), std::optional<QString>(QStringLiteral("mic")));
        QVERIFY(first.showLinkBadge()->isVisibleTo(&first));
        QVERIFY(!first.muteBadge()->isVisibleTo(&first));
        QVERIFY(first.footer()->battery()->isVisibleTo(&first));
        QVERIFY(!first.isDimmed());
        QVERIFY(first.headerTip().contains(QStringLiteral("SIM 1 · CH 1 – online")));

        AXStrip fourth(StripSize::compact);
        fourth.setChannel(*m.channel(AxientTestKit::kSim1 + "/4"), receiver);
        QCOMPARE(fourth.accessory(), std::optional<QString>());
        QVERIFY(fourth.footer()->noTransmitter()->isVisibleTo(&fourth));
        QVERIFY(!fourth.showLinkBadge()->isVisibleTo(&fourth));

        // Heard 30 s ago: grey and dimmed.
        AXDevice quiet = *receiver;
        // Only the copy is aged. The same channel is shown with it, so the dimming must come from
        // when the receiver was last heard.
        quiet.lastSeen = Clock::shared().now().addMSecs(-30'000);
        first.setChannel(*m.channel(AxientTestKit::kSim1 + "/1"), quiet);
        QVERIFY(first.isDimmed());
        // The strip was online a moment ago; its tip must not keep the old word.
        QVERIFY(!first.headerTip().contains(QStringLiteral(" – online")));

        // Muted by a write the receiver reports back.
        (void)m.engine().send(AxientManager::Kind::write, AxientTestKit::kSim1,
                              QStringLiteral("SET 1 AUDIO_MUTE ON"));
        // The badge follows what the receiver reports, so the test waits for the answer before it
        // publishes and shows the channel again.
        QTRY_COMPARE(m.state(AxientTestKit::kSim1)->channels[0].mute, std::optional<bool>(true));
        m_kit->clock().advance(AxientManager::kFlushMs);
        first.setChannel(*m.channel(AxientTestKit::kSim1 + "/1"), m.device(AxientTestKit::kSim1));
        QVERIFY(first.muteBadge()->isVisibleTo(&first));
    }

    /// The MUTE badge beside SL leaves the battery's runtime no room; once
    /// the mute ends, the strip drawn again shows it whole and keeps no
    /// note of the cut.
    void aMuteThatEndsLeavesNoCutBehind()
    {
        // Switched on before the strip first draws, so that cuts are noted from the start.
        TextFit::setRecording(true);
        AxientManager& m = m_kit->connect({AxientTestKit::kSim1});
        const QString id = AxientTestKit::kSim1 + "/1";
        AXStrip strip(StripSize::normal);
        strip.setChannel(*m.channel(id), m.device(AxientTestKit::kSim1));
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        const BatteryIcon* battery = strip.footer()->battery();
        // Takes the strip through one whole change: send, wait for the report, publish, show, lay
        // out, paint. The order matters, since each step works on the result of the one before.
        const auto drawnWithMute = [&](bool on) {
            (void)m.engine().send(AxientManager::Kind::write, AxientTestKit::kSim1,
                                  QStringLiteral("SET 1 AUDIO_MUTE ") + (on ? "ON" : "OFF"));
            QTRY_COMPARE(m.state(AxientTestKit::kSim1)->channels[0].mute, std::optional<bool>(on));
            m_kit->clock().advance(AxientManager::kFlushMs);
            strip.setChannel(*m.channel(id), m.device(AxientTestKit::kSim1));
            // A badge that comes or goes only posts a request for layout. Delivering it now gives
            // the battery its new room before grab() paints the strip.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            (void)strip.grab();
        };
        // The starting point: without the badge the runtime fits whole, so the cut found next is
        // due to the mute.
        drawnWithMute(false);
        QCOMPARE(battery->shownRuntime(), std::optional<QString>(QStringLiteral("6:50")));
        QVERIFY(TextFit::cuts(battery).isEmpty());
        drawnWithMute(true);
        QVERIFY(strip.muteBadge()->isVisibleTo(&strip));
        // The strip has been painted with the badge, and the battery must have noted exactly one
        // cut.
        QCOMPARE(TextFit::cuts(battery).size(), 1);
        drawnWithMute(false);
        QVERIFY(!strip.muteBadge()->isVisibleTo(&strip));
        QCOMPARE(battery->shownRuntime(), std::optional<QString>(QStringLiteral("6:50")));
        QVERIFY(TextFit::cuts(battery).isEmpty());
    }

    void sizesKeepTheirHeightGroup()
    {
        Rig rig;
        for (const StripSize size : StripSize::allCases()) {
            AXStrip strip(size);
            strip.showState(AxientStripState::of(rig.channel(), rig.device, Clock::shared().now()));
            strip.show();
            // The height is remembered only once the shown strip has been laid out, hence the
            // wait. Each size has a key of its own.
            QTRY_VERIFY(StripHeightMemory::shared().height(AxientStatus::heightKey(size)).has_value());
            QCOMPARE(AxientStatus::heightKey(size), QStringLiteral("axient.") + size.caseName());
        }
        // Made in one size and switched to another without being shown, to check that setStripSize
        // alone is enough.
        AXStrip strip(StripSize::compact);
        strip.setStripSize(StripSize::large);
        QCOMPARE(strip.size().rawValue(), 2);
        QCOMPARE(strip.antennaMeters().size(), 2);
        // The rows' spacing follows the new size at once, not only the next scale change.
        const auto* column = qobject_cast<QVBoxLayout*>(strip.frequencyLabel()->parentWidget()->layout());
        QVERIFY(column);
        QCOMPARE(column->spacing(), UIScale::px(&strip, 6));
    }

    void meterValuesRepaintWithoutRelayout()
    {
        Rig rig;
        rig.channel().tx.model = QStringLiteral("ADX2");
        rig.channel().tx.batteryPercent = 80;
        AXStrip strip;
        strip.showState(AxientStripState::of(rig.channel(), rig.device, Clock::shared().now()));
        strip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&strip));
        // Lets the layout work of opening finish before the filters go on, so it is not counted.
        QCoreApplication::processEvents();

        LayoutRequests requests;
        // findChildren leaves out the strip itself, so it is added by hand.
        const QList<QWidget*> all = strip.findChildren<QWidget*>() << &strip;
        for (QWidget* w : all)
            w->installEventFilter(&requests);
        // Changes each kind of meter value while the number of antennas stays at two, so no meter
        // has to come or go.
        for (int i = 0; i < 5; ++i) {
            rig.channel().audioRms = -30.0 + i;
            rig.channel().audioPeak = -10.0 + i;
            rig.channel().rssi = {-70.0 + i, -72.0};
            rig.channel().quality = i;
            strip.showState(AxientStripState::of(rig.channel(), rig.device, Clock::shared().now()));
            // Runs after each new state, so a request for layout posted by that step is delivered
            // and counted.
            QCoreApplication::processEvents();
        }
        // The last step has i = 4, and -30 + 4 is -26. This shows that the values did reach the
        // meter, so the zero below is not the result of nothing having happened.
        QCOMPARE(strip.audioMeter()->value(), std::optional<double>(-26.0));
        QCOMPARE(requests.count, 0);
    }
};

QTEST_MAIN(TestAXStrip)
#include "tst_axstrip.moc"
