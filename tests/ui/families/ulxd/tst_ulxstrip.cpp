// The ULX-D channel strip: what it shows of a channel, the widget over the
// real manager and its simulator, and the tiles of the all-devices page.
#include "links/shure/ulxd/ULXDManager.h"
#include "platform/Clock.h"
#include "shell/AppModel.h"
#include "support/TestLanguage.h"
#include "support/ULXDTestKit.h"
#include "ui/families/shure/ShureStripFooter.h"
#include "ui/families/ulxd/ULXDTilesSection.h"
#include "ui/families/ulxd/ULXStrip.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/meters/StripBadge.h"
#include "ui/kit/meters/StripMeter.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/stations/StationManager.h"

#include <QLabel>
#include <QTest>

namespace {

/// Counts the paint events a widget receives.
class ULXPaints final : public QObject
{
public:
    // Public so that a case can set it back to 0 once the first paints are over.
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False passes the event on, so the watched widget still paints as usual while it is
        // counted.
        return false;
    }
};

} // namespace

// The cases work on three levels. Those with a ULXRig fill in a channel by hand and check the
// ULXStripState worked out from it, some also through a strip that shows it. stripOverSimulator
// feeds a strip from the manager's channels, and the tile cases check a whole ULXDTilesSection,
// its clicks and its repaints.
class TestULXStrip : public QObject
{
    Q_OBJECT

    std::unique_ptr<ULXDTestKit> m_kit;

    static inline const QString kSim = ULXDTestKit::kSim1;
    // A strip's id is the host, a slash and the channel number, counted from 1: ch(4) is kSim
    // followed by "/4".
    [[nodiscard]] static QString ch(int n) { return kSim + u'/' + QString::number(n); }

    /// A live receiver with one channel.
    struct ULXRig
    {
        ULXDevice device{QStringLiteral("10.0.0.9"), 1};
        ULXRig()
        {
            device.deviceName = QStringLiteral("Rack B");
            device.connected = true;
            // Seen just now, because a strip counts as online only while its receiver's last reply
            // is recent; stripOverSimulator shows the other side of that limit.
            device.lastSeen = Clock::shared().now();
        }
        ULXChannel& channel() { return device.channels[0]; }
        [[nodiscard]] ULXStripState state()
        {
            // Worked out anew at each call, so a case may change channel() and call again to see
            // the effect.
            return ULXStripState::of(channel(), device, Clock::shared().now());
        }
    };

private Q_SLOTS:
    // Qt Test runs init and cleanup around each data row too, so no row sees what an earlier one
    // left in the kit.
    void init() { m_kit = std::make_unique<ULXDTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void alerts_data()
    {
        QTest::addColumn<bool>("interference");
        QTest::addColumn<bool>("keyMismatch");
        QTest::addColumn<int>("bars");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        // Level 0 stands for no alert at all: the test then expects an empty optional and does not
        // compare the text.
        QTest::newRow("none") << false << false << 3 << 0 << "";
        // Both causes share one alert: the texts are joined with interference first, and the level
        // is the higher one. Battery low alone gives 1, with interference it is 2.
        QTest::newRow("interference and battery low")
            << true << false << 1 << 2 << "Interference, Battery low";
        QTest::newRow("battery low alone") << false << false << 1 << 1 << "Battery low";
        QTest::newRow("key mismatch") << false << true << 4 << 2 << "Encryption key mismatch (IR sync)";
    }
    void alerts()
    {
        QFETCH(bool, interference);
        QFETCH(bool, keyMismatch);
        QFETCH(int, bars);
        QFETCH(int, level);
        QFETCH(QString, text);
        ULXRig rig;
        rig.channel().interference = interference;
        rig.channel().encryptionWarning = keyMismatch;
        // The battery belongs to a transmitter, and a channel has one only when a known type is
        // set, as transmitter() checks.
        rig.channel().tx.type = QStringLiteral("ULXD2");
        rig.channel().tx.batteryBars = bars;
        const ULXStripState s = rig.state();
        QCOMPARE(s.alert.has_value(), level > 0);
        if (s.alert) {
            QCOMPARE(s.alert->level, level);
            QCOMPARE(s.alert->text, text);
        }
    }

    void antennaAndLevels_data()
    {
        QTest::addColumn<QString>("antenna");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("active"); // −1 none, 0 off, 1 on
        QTest::addColumn<QString>("tip");
        // The text has one place for each antenna, with X for one that is not in use: "AX" is A
        // alone, "XB" is B alone and "XX" is neither, which turns the label back to RF and the
        // light off.
        QTest::newRow("A") << "AX"
                           << "A" << 1 << "RF level -72 dBm · antenna A";
        QTest::newRow("B") << "XB"
                           << "B" << 1 << "RF level -72 dBm · antenna B";
        QTest::newRow("both") << "AB"
                              << "AB" << 1 << "RF level -72 dBm · antennas A and B";
        QTest::newRow("no signal") << "XX"
                                   << "RF" << 0 << "RF level -72 dBm · no signal";
        // Nothing reported is not the same as no signal: the light has no state here, while "XX"
        // gives a definite off.
        QTest::newRow("empty") << ""
                               << "RF" << -1 << "RF level -72 dBm · –";
        // A text outside the known ones still counts as active, but names no antenna in label or
        // tip.
        QTest::newRow("other") << "QQ"
                               << "RF" << 1 << "RF level -72 dBm · –";
    }
    void antennaAndLevels()
    {
        QFETCH(QString, antenna);
        QFETCH(QString, label);
        QFETCH(int, active);
        QFETCH(QString, tip);
        ULXRig rig;
        rig.channel().antenna = antenna;
        // A fraction on purpose: the tips expect whole dBm, so -72.4 must read -72.
        rig.channel().rfDbm = -72.4;
        const ULXStripState s = rig.state();
        QCOMPARE(s.rf.label, label);
        // Turns the column into three states: -1 becomes an empty optional, 0 false and 1 true.
        QCOMPARE(s.rf.active, active < 0 ? std::nullopt : std::optional<bool>(active == 1));
        QCOMPARE(s.rf.tip, tip);
    }

    void audioClipsAboveMinusOne_data()
    {
        QTest::addColumn<double>("dbfs");
        QTest::addColumn<bool>("clip");
        QTest::addColumn<QString>("tip");
        QTest::newRow("-0.5") << -0.5 << true << "";
        // The limit itself does not clip: -1.0 stays clear and -0.5, above it, clips.
        QTest::newRow("-1") << -1.0 << false << "AF -1 dBFS";
        QTest::newRow("-20") << -20.0 << false << "AF -20 dBFS";
    }
    void audioClipsAboveMinusOne()
    {
        QFETCH(double, dbfs);
        QFETCH(bool, clip);
        QFETCH(QString, tip);
        ULXRig rig;
        rig.channel().audioDbfs = dbfs;
        const ULXStripState s = rig.state();
        QCOMPARE(s.clip, clip);
        // The clipping row leaves the tip empty, which means not checked here, not that the tip is
        // empty.
        if (!tip.isEmpty())
            QCOMPARE(s.audio.tip, tip);
        // With the level gone the clip must go too, and the tip shows a dash instead of an old
        // number.
        rig.channel().audioDbfs.reset();
        QVERIFY(!rig.state().clip);
        QCOMPARE(rig.state().audio.tip, QStringLiteral("AF –"));
    }

    void transmitter_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("accessory");
        QTest::addColumn<QString>("runtime");
        // 125 minutes are 2 hours and 5 minutes, with the minutes padded to two digits: "2:05".
        QTest::newRow("handheld") << "ULXD2" << 125 << "mic"
                                  << "2:05";
        // Zero minutes is a real reading and shows as "0:00"; the -1 of the next row is no reading
        // and leaves the runtime out.
        QTest::newRow("bodypack") << "ULXD1" << 0 << "dot.radiowaves.right"
                                  << "0:00";
        QTest::newRow("boundary") << "ULXD8" << -1 << "dot.radiowaves.right"
                                  << "";
        // Both rows without a transmitter still carry 60 minutes, so a leftover battery time must
        // not make one appear.
        QTest::newRow("none heard") << "UNKN" << 60 << ""
                                    << "";
        QTest::newRow("not reported") << "" << 60 << ""
                                      << "";
    }
    void transmitter()
    {
        QFETCH(QString, type);
        QFETCH(int, minutes);
        QFETCH(QString, accessory);
        QFETCH(QString, runtime);
        ULXRig rig;
        // An empty type leaves the field as the rig made it, which is how a channel looks before a
        // type is reported.
        if (!type.isEmpty())
            rig.channel().tx.type = type;
        rig.channel().tx.batteryMinutes = minutes;
        const ULXStripState s = rig.state();
        // The accessory column also tells whether a transmitter is expected: an empty name means
        // none.
        QCOMPARE(s.transmitter, !accessory.isEmpty());
        QCOMPARE(s.accessory.value_or(QString()), accessory);
        if (s.transmitter)
            QCOMPARE(s.runtime.value_or(QString()), runtime);
    }

    void stripOverSimulator()
    {
        ULXDManager& m = m_kit->connect({kSim});
        ULXStrip strip(StripSize::normal);
        strip.setChannel(*m.channel(ch(1)), m.device(kSim));
        QCOMPARE(strip.title(), QStringLiteral("ULX1-1"));
        QVERIFY(strip.state().online);
        QCOMPARE(strip.frequencyLabel()->text(), m.channel(ch(1))->frequencyText());
        QVERIFY(!strip.footer()->battery()->isHidden());

        // No transmitter on channel 4, and a muted channel shows its badge all the same.
        (void)m.engine().send(ULXDManager::Kind::write, kSim, QStringLiteral("SET 4 AUDIO_MUTE ON"));
        // The write goes out to the simulator and its answer comes back through the event loop, so
        // wait until the manager's state has it. Only then flush and read the channel, or the
        // strip could be given the old mute.
        QTRY_VERIFY(m.state(kSim)->channel(4)->mute == true);
        m_kit->clock().advance(ULXDManager::kFlushMs);
        strip.setChannel(*m.channel(ch(4)), m.device(kSim));
        QVERIFY(!strip.footer()->noTransmitter()->isHidden());
        QCOMPARE(strip.footer()->noTransmitter()->text(), QStringLiteral("No transmitter"));
        QVERIFY(!strip.muteBadge()->isHidden());

        // After 30 s without a reply the strip goes grey at its next redraw.
        ULXDevice silent = *m.device(kSim);
        // Only the copy is aged, so the manager's own device stays online. A reply 30 s old is
        // already too old, although the receiver still counts as connected in the copy.
        silent.lastSeen = Clock::shared().now().addSecs(-30);
        strip.setChannel(*m.channel(ch(1)), silent);
        QVERIFY(!strip.state().online);
        QVERIFY(strip.isDimmed());
        QCOMPARE(strip.state().statusTip, QStringLiteral("ULX 1 · CH 1"));
    }

    void groupChannelLineNotCompact()
    {
        ULXRig rig;
        // Group and channel are split at the comma and keep their leading zeros: "01,05" becomes
        // "G01 · Ch05".
        rig.channel().groupChan = QStringLiteral("01,05");
        for (const StripSize size : {StripSize::compact, StripSize::normal, StripSize::large}) {
            ULXStrip strip(size);
            strip.showState(rig.state());
            QCOMPARE(strip.groupChannelLabel()->isHidden(), size == StripSize::compact);
            // The compact strip has no text in the label either, not just a hidden one.
            QCOMPARE(strip.groupChannelLabel()->text(),
                     size == StripSize::compact ? QString() : "G01 · Ch05");
        }
        ULXStrip strip(StripSize::normal);
        strip.showState(rig.state());
        // Changing the size of a strip that already shows a state must hide the line at once,
        // without another showState.
        strip.setStripSize(StripSize::compact);
        QVERIFY(strip.groupChannelLabel()->isHidden());
    }

    void tilesOpenThePage()
    {
        ULXDManager& m = m_kit->connect({kSim});
        StationManager manager;
        ULXDTilesSection tiles(m, 0, &manager.app());
        QCOMPARE(tiles.channelIds(), (QStringList{ch(1), ch(2), ch(3), ch(4)}));
        ULXStrip* last = tiles.strip(ch(4));
        QCOMPARE(last->size(), StripSize(StripSize::compact));
        // Compared through UIScale, so the check holds at any interface scale.
        QCOMPARE(last->width(), UIScale::px(last, 170));
        QVERIFY(!last->isSelected());
        QCOMPARE(last->toolTip(), QStringLiteral("Double-click opens the ULX-D view"));
        // Without the application's model nothing happens.
        ULXDTilesSection unwired(m, 0);
        QTest::mouseDClick(unwired.strip(ch(4)), Qt::LeftButton);
        QTest::mouseClick(last, Qt::LeftButton);
        // Covers both clicks before it: the double-click on the section without a model and the
        // single click on the wired one. It has to come before the last double-click, which sets
        // the value.
        QCOMPARE(manager.app().otherSystem(), std::nullopt);
        QTest::mouseDClick(last, Qt::LeftButton);
        QCOMPARE(manager.app().otherSystem(), std::optional<OtherSystemKind>(OtherSystemKind::ulxd));
    }

    void meterUpdateRepaintsOnlyItsStrip()
    {
        ULXDManager& m = m_kit->connect({kSim});
        ULXDTilesSection tiles(m, 1);
        tiles.resize(1000, 600);
        tiles.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tiles));
        ULXPaints other;
        tiles.strip(ch(2))->installEventFilter(&other);
        // Lets the paints from showing the window arrive first; counted later, they would look
        // like repaints caused by the update.
        QCoreApplication::processEvents();
        other.count = 0;

        ULXStripState changed = tiles.strip(ch(1))->state();
        changed.audio.value = -12;
        tiles.strip(ch(1))->showState(changed);
        // Strip 2 gets its own state back unchanged, as in an update where only strip 1 has news.
        // An equal state must cause no paint.
        tiles.strip(ch(2))->showState(tiles.strip(ch(2))->state());
        QCoreApplication::processEvents();
        // Shows that the update did reach strip 1, so the zero count below is not due to nothing
        // having happened.
        QCOMPARE(tiles.strip(ch(1))->audioMeter()->value(), std::optional<double>(-12));
        QCOMPARE(other.count, 0);
    }

    void estonianTexts()
    {
        // Set before the state is worked out, because the state itself carries finished texts such
        // as the RF tip.
        setTestLanguage("et");
        ULXRig rig;
        rig.channel().antenna = QStringLiteral("AB");
        // The rig has no RF level here, so a dash stands in its place while the antennas are still
        // named.
        QCOMPARE(rig.state().rf.tip, QStringLiteral("RF tase – · antennid A ja B"));
        ULXStrip strip;
        strip.showState(rig.state());
        QCOMPARE(strip.footer()->noTransmitter()->text(), QStringLiteral("Saatjat pole"));
    }
};

QTEST_MAIN(TestULXStrip)
#include "tst_ulxstrip.moc"
