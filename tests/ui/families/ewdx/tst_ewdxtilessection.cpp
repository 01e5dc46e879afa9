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
#include "tst_ewdxtilessection.moc"
