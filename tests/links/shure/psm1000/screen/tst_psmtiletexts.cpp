// What the dashboards show of the PSM 1000 channels: sizes, the online
// count by the live rule, the RF line and the remove entry.

#include "links/shure/psm1000/screen/PSMScreenRules.h"
#include "links/shure/psm1000/screen/PSMTileTexts.h"
#include "support/FamilyTestBase.h"

#include <QTest>

class TestPSMTileTexts : public QObject
{
    Q_OBJECT

    std::unique_ptr<FamilyTestBase> m_base;

private Q_SLOTS:
    void init() { m_base = std::make_unique<FamilyTestBase>(); }
    void cleanup() { m_base.reset(); }

    void sizes_data()
    {
        QTest::addColumn<qint64>("tileSize");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("strip");
        QTest::newRow("small") << qint64(0) << 100 << int(StripSize::compact);
        QTest::newRow("medium") << qint64(1) << 128 << int(StripSize::normal);
        QTest::newRow("large") << qint64(2) << 160 << int(StripSize::large);
        QTest::newRow("anything else") << qint64(7) << 128 << int(StripSize::normal);
    }
    void sizes()
    {
        QFETCH(qint64, tileSize);
        QFETCH(int, width);
        QFETCH(int, strip);
        QCOMPARE(PSMTileTexts::stripWidth(tileSize), width);
        QCOMPARE(int(PSMTileTexts::stripSize(tileSize)), strip);
    }

    void texts()
    {
        const QDateTime now = m_base->clock().now();
        PSMDevice live(QStringLiteral("10.0.0.1"));
        live.connected = true;
        live.lastSeen = now.addMSecs(-19999);
        PSMDevice twenty(QStringLiteral("10.0.0.2"));
        twenty.connected = true;
        twenty.lastSeen = now.addSecs(-20);
        QCOMPARE(PSMTileTexts::onlineText({live, twenty}, now), QStringLiteral("1 / 2 transmitters online"));

        PSMChannel channel;
        QCOMPARE(PSMTileTexts::rfLine(channel), QStringLiteral("RF – · –"));
        channel.rfPowerMW = 10;
        channel.txMode = 3;
        QCOMPARE(PSMTileTexts::rfLine(channel), QStringLiteral("RF 10 mW (Low) · Stereo"));
        // A transmitter without a name is named by its host.
        QCOMPARE(PSMTileTexts::removeTitle(PSMScreenRules::transmitterName(twenty, twenty.id)),
                 QStringLiteral("Remove transmitter P10T 10.0.0.2 (CH1 + CH2)…"));
    }
};

QTEST_GUILESS_MAIN(TestPSMTileTexts)
#include "tst_psmtiletexts.moc"
