#include "links/sennheiser/ewdx/EWDXManager.h"
#include "support/EWDXTestKit.h"
#include "ui/families/ewdx/EWDXStrip.h"
#include "ui/families/ewdx/EWDXTilesSection.h"
#include "ui/kit/meters/StripMeter.h"

#include <QTest>

class TestEWDXTilesSection : public QObject
{
    Q_OBJECT

    std::optional<EWDXTestKit> m_kit;

private Q_SLOTS:
    // Hostile or careless names read through the family's intake to its
    // tiles: each shows as its characters, cleaned as a peer's text, cut
    // with "…" to the tile, its tips no longer than any tip.
    void peerNamesOnTheTiles_data() { PeerNameChecks::addRows(); }
    void peerNamesOnTheTiles()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        EWDXTestKit::setAccess(SystemAccess::online);
        FakeEWDXReceiver rx;
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(rx.host(), QStringLiteral("pw-names"));
        const QString channel = rx.host() + QStringLiteral("/0");
        QTRY_VERIFY(m.isConnected(rx.host()) && m.channel(channel) && rx.openStreamCount() == 1);
        rx.sendEvent(QStringLiteral("/api/channel/0"), *JSONValue::object({{"name", sent}}).encodedBytes());
        rx.sendEvent(QStringLiteral("/api/device/site"),
                     *JSONValue::object({{"deviceName", sent}}).encodedBytes());
        QTRY_COMPARE(m.channel(channel)->name, kept);
        QTRY_COMPARE(m.device(rx.host())->name, kept);
        m_kit->clock().advance(1000);
        EWDXTilesSection section(0);
        // The strips draw their names themselves, shortened with "…" (TextFit);
        // what else shows or tips the names is checked.
        const QStringList faults = PeerNameChecks::shownFaults(section, kept, {}, false);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void init() { m_kit.emplace(); }
    void cleanup() { m_kit.reset(); }

    void stripsFollowTheChannelsInPlace()
    {
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(QStringLiteral("127.0.0.2"), QString());
        m.chan(QStringLiteral("127.0.0.2"), 0, [](EWDXChannel&) {});
        EWDXTilesSection section(0);
        QList<EWDXStrip*> strips = section.findChildren<EWDXStrip*>();
        QCOMPARE(strips.size(), 1);
        QCOMPARE(strips.first()->size(), StripSize::compact);
        // A meter update reaches the strip that is there, once the turn ends.
        m.chan(QStringLiteral("127.0.0.2"), 0, [](EWDXChannel& c) { c.rssi = -70; });
        m.chan(QStringLiteral("127.0.0.2"), 0, [](EWDXChannel& c) { c.rssi = -71; });
        QTRY_COMPARE(strips.first()->rfMeter()->value(), -71.0);
        QCOMPARE(section.findChildren<EWDXStrip*>(), strips);
        // Another channel: the strips are laid out anew in the channel order.
        m.chan(QStringLiteral("127.0.0.2"), 1, [](EWDXChannel&) {});
        QTRY_COMPARE(section.channelIds(), (QStringList{"127.0.0.2/0", "127.0.0.2/1"}));
        QCOMPARE(section.findChildren<EWDXStrip*>().size(), 2);
    }
};

QTEST_MAIN(TestEWDXTilesSection)
#include "fakes/FakeEWDXReceiver.h"
#include "support/PeerNameChecks.h"
#include "tst_ewdxtilessection.moc"
