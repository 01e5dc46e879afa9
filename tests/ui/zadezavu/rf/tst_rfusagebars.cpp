// The RF usage bars: the shares, colours and widths of their rules, and the
// channels, segments, tooltips and legend read from an offline station.

#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/zadezavu/rf/RFUsageBars.h"
#include "zadezavu/shell/links/LinkModeActions.h"
#include "zadezavu/store/StationLookups.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <memory>

// Checks the bars at two levels: static rules that turn a slot count or link mode into a
// percentage, colour, text or width, and whole widgets that read channels and links from an
// offline store. Tests of the second kind fill the store through the kit and then ask the widget
// for its channels, segments, tips or legend, mostly without showing it. A fresh environment
// surrounds each test, so a setting changed in one does not reach the next.
class TestRFUsageBars : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // The rows sit on both sides of the colour steps: 108 / 128 is 84.4 percent, shown as 84 in
    // plain text, and 109 / 128 is 85.2, shown as 85 in orange. Above 128 the percentage runs on,
    // 140 giving 109, while the free count stops at 0.
    void shareOfTheSlots_data()
    {
        QTest::addColumn<qint64>("used");
        QTest::addColumn<qint64>("percent");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("freeText");
        QTest::newRow("empty") << qint64(0) << qint64(0) << "text"
                               << "0 / 128 time slots in use, 128 free";
        QTest::newRow("108") << qint64(108) << qint64(84) << "text"
                             << "108 / 128 time slots in use, 20 free";
        QTest::newRow("109") << qint64(109) << qint64(85) << "orange"
                             << "109 / 128 time slots in use, 19 free";
        QTest::newRow("full") << qint64(128) << qint64(100) << "red"
                              << "128 / 128 time slots in use, 0 free";
        QTest::newRow("over") << qint64(140) << qint64(109) << "red"
                              << "140 / 128 time slots in use, 0 free";
    }
    void shareOfTheSlots()
    {
        QFETCH(qint64, used);
        QFETCH(qint64, percent);
        QFETCH(QString, colour);
        QFETCH(QString, freeText);
        QCOMPARE(RFUsageBars::percent(used), percent);
        const std::optional<QColor> c = RFUsageBars::percentColor(used);
        // An empty optional means that no special colour applies and the ordinary text colour is
        // used, which the table calls "text".
        QCOMPARE(c ? (*c == KitColors::red() ? "red" : "orange") : "text", colour);
        // Channel ids count from 0 and the texts from 1, so id 1 reads "RF Channel 2".
        QCOMPARE(RFUsageBars::channelTip(1, used),
                 "RF Channel 2: " + freeText + ". Hover a segment for link details.");
    }

    void segmentsFillTheBarExactly()
    {
        // 16 links of 8 slots: each 1 point narrower than its share, 1 point apart.
        const LinkMode live = *LinkMode::byId(4);
        // Each share is 8 × 170 / 128 = 10.625 points, drawn 9.625 wide. Sixteen of them make 154,
        // and 15 gaps of 1 bring the total to 169, one less than the bar. These fractions are
        // exact in binary, so a plain comparison holds.
        double total = 0;
        for (int i = 0; i < 16; ++i)
            total += RFUsageBars::segmentWidth(live, 170) + (i < 15 ? RFUsageBars::kSegmentGap : 0);
        QCOMPARE(total, 170.0 - RFUsageBars::kSegmentGap);
        // Two points is the least width: a link of unknown mode and one of the small mode 2 both
        // stay visible.
        QCOMPARE(RFUsageBars::segmentWidth(std::nullopt, 170), 2.0);
        QCOMPARE(RFUsageBars::segmentWidth(*LinkMode::byId(2), 170), 2.0);
    }

    void channelsSegmentsAndTips()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice("SKM", "Vox");
        const qint64 anna = kit.addDevice("SEK", "Anna");
        // The arguments are the mode and then the channel: modes 4 and 7 go on channel 0, mode 2
        // on channel 1.
        const qint64 mic = kit.addLink(4, 0);
        const qint64 iem = kit.addLink(7, 0);
        const qint64 spare = kit.addLink(2, 1);
        // A link's users are found through the devices and outputs that name its id. The spare
        // link is named by none and so shows "No devices" later.
        kit.put("/api/mts/paired/all/" + QString::number(vox), "micAudiolinkId", mic);
        kit.put("/api/audio/outputs/2", "micAudiolinkId", mic);
        kit.put("/api/mts/paired/all/" + QString::number(anna), "iemAudiolinkId", iem);
        kit.put("/api/rf/channels/1", "rfState", "RfMuted");

        RFUsageBars bars(&kit.store, 170, true);
        const QList<RFUsageBars::Channel> channels = bars.channels();
        QCOMPARE(channels.size(), 2);
        // Both links on this channel take 8 slots, 8 + 8 = 16.
        QCOMPARE(channels[0].used, 16);
        QVERIFY(!channels[0].off);
        QCOMPARE(channels[0].segments.size(), 2);
        QCOMPARE(channels[0].segments[0].link.id, mic);
        QCOMPARE(channels[0].segments[0].widthPoints, 8 * 170.0 / 128 - 1);
        // A muted channel is marked as off but still lists its segment, because the link keeps its
        // place there.
        QVERIFY(channels[1].off);
        QCOMPARE(channels[1].segments.size(), 1);
        QCOMPARE(channels[1].segments[0].widthPoints, 2.0);

        const QString micInfo = LinkModeActions::infoText(*LinkMode::byId(4), 0);
        QCOMPARE(
            bars.segmentTip(*StationLookups::audioLink(kit.store, mic)),
            QStringLiteral("MIC Audio Link #%1\n%2 · 8 time slots\nVox\nOutput 3").arg(mic).arg(micInfo));
        // Held as an IEM link by a device: IEM, whatever the mode could carry.
        QVERIFY(bars.segmentTip(*StationLookups::audioLink(kit.store, iem))
                    .startsWith(QStringLiteral("IEM Audio Link #%1\n").arg(iem)));
        QVERIFY(bars.segmentTip(*StationLookups::audioLink(kit.store, iem)).endsWith(u"\nAnna"));
        QVERIFY(bars.segmentTip(*StationLookups::audioLink(kit.store, spare)).endsWith(u"\nNo devices"));

        QList<qint64> legend;
        for (const LinkMode& mode : bars.usedModes())
            legend << mode.id;
        // The links were added as 4, 7, 2, so this result follows neither their creation nor their
        // ids.
        QCOMPARE(legend, (QList<qint64>{4, 2, 7})); // table order, each once
    }

    void theLegendsLineIsKeptSoTheFirstLinkMovesNothing()
    {
        OfflineStoreKit kit;
        RFUsageBars bars(&kit.store, 170, true);
        const QSize empty = bars.sizeHint();
        kit.addLink(4, 0);
        // The height is compared only after the bars have taken in the new link; before that it
        // would be unchanged anyway.
        QTRY_VERIFY(!bars.usedModes().isEmpty());
        QCOMPARE(bars.sizeHint().height(), empty.height());
        RFUsageBars plain(&kit.store, 170, false);
        // Bars without a legend are lower, which proves that the equal heights above include the
        // line kept for it.
        QVERIFY(plain.sizeHint().height() < empty.height());
    }

    void unknownModeIsAGreySliver()
    {
        OfflineStoreKit kit;
        const qint64 link = kit.addLink(4, 0);
        // No mode has the id 99, so the lookup finds nothing: the link counts for 0 slots, its tip
        // lacks the mode line and the legend stays empty.
        kit.tamper({{"/api/audio/links", link, "modeId", JSONValue(99)}});
        RFUsageBars bars(&kit.store, 170, true);
        const RFUsageBars::Channel first = bars.channels().first();
        QCOMPARE(first.used, 0);
        QVERIFY(!first.segments.first().mode);
        QCOMPARE(first.segments.first().widthPoints, 2.0);
        QCOMPARE(bars.segmentTip(first.segments.first().link),
                 QStringLiteral("MIC Audio Link #%1\nNo devices").arg(link));
        QVERIFY(bars.usedModes().isEmpty());
    }

    void tooltipsFollowTheSetting()
    {
        OfflineStoreKit kit;
        RFUsageBars bars(&kit.store, 170, false);
        bars.resize(bars.sizeHint());
        bars.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bars));
        // The point lies 3 pixels above the bottom edge and 20 from the left, where the first
        // channel answers.
        const QPoint inFirst(20, bars.height() - 3);
        QHelpEvent on(QEvent::ToolTip, inFirst, bars.mapToGlobal(inFirst));
        // Sending the event directly avoids the hover delay and the need for a real pointer.
        QCoreApplication::sendEvent(&bars, &on);
        QTRY_VERIFY(QToolTip::text().startsWith(u"RF Channel 1: 0 / 128"));
        QToolTip::hideText();
        // The first tip has to be gone before the setting is tried, or its text would still be
        // read at the end.
        QTRY_VERIFY(QToolTip::text().isEmpty());
        // Writes the stored default directly, and the next line confirms that the settings read
        // the same key.
        UserDefaults::standard().set(QStringLiteral("set.tooltips"), false);
        QVERIFY(!AppSettings::tooltipsOn());
        QHelpEvent off(QEvent::ToolTip, inFirst, bars.mapToGlobal(inFirst));
        QCoreApplication::sendEvent(&bars, &off);
        QVERIFY(QToolTip::text().isEmpty());
    }
};

QTEST_MAIN(TestRFUsageBars)
#include "tst_rfusagebars.moc"
