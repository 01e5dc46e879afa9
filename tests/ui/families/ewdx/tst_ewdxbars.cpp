#include "fakes/FakeEWDXReceiver.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "support/EWDXTestKit.h"
#include "ui/families/ewdx/EWDXBars.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

/// The texts of the chip's labels, in order.
QStringList ewdxChipTexts(const QWidget* chip)
{
    QStringList out;
    for (const QLabel* label : chip->findChildren<QLabel*>())
        out.append(label->text());
    return out;
}

} // namespace

class TestEWDXBars : public QObject
{
    Q_OBJECT

    std::optional<EWDXTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit.emplace(); }
    void cleanup() { m_kit.reset(); }

    void chipsShowTheReceivers_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::addColumn<bool>("legacyMode");
        QTest::addColumn<bool>("needsPassword");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("badge");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<bool>("advice");
        QTest::newRow("SSCv1 with Legacy Mode") << true << true << false << "3.2.0" << true << false << true;
        QTest::newRow("SSCv2 with Legacy Mode")
            << false << true << false << "4.1.1" << false << true << false;
        QTest::newRow("wrong password") << false << false << true << "4.0.2" << false << false << true;
        QTest::newRow("no firmware yet") << false << false << false << "" << false << false << false;
    }
    void chipsShowTheReceivers()
    {
        QFETCH(bool, legacy);
        QFETCH(bool, legacyMode);
        QFETCH(bool, needsPassword);
        QFETCH(QString, firmware);
        QFETCH(bool, badge);
        QFETCH(bool, lock);
        QFETCH(bool, advice);
        EWDXManager& m = EWDXTestKit::manager();
        const QString host = QStringLiteral("10.0.0.5");
        m.addDevice(host, QString());
        m.update(host, [&](EWDXDevice& d) {
            d.legacy = legacy;
            d.legacyMode = legacyMode;
            d.needsPassword = needsPassword;
            d.firmware = firmware;
            d.serial = QStringLiteral("77");
        });
        EWDXReceiverBars bars(m, EWDXDiscovery::shared());
        QStringList asked;
        bars.onAskPassword = [&asked](const QString& h) { asked.append(h); };
        QCOMPARE(bars.deviceChips().size(), 1);
        QWidget* chip = bars.deviceChips().first();
        QCOMPARE(chip->toolTip(), QStringLiteral("10.0.0.5\nSN 77"));
        const QStringList texts = ewdxChipTexts(chip);
        QCOMPARE(texts.first(), host); // unnamed: the host
        QCOMPARE(texts.contains(QStringLiteral("SSCv1")), badge);
        QCOMPARE(texts.contains(QStringLiteral("FW ") + firmware), !firmware.isEmpty());
        QCOMPARE(chip->findChild<QWidget*>(QStringLiteral("ewdxLegacyLock")) != nullptr, lock);
        QCOMPARE(chip->findChild<QWidget*>(QStringLiteral("ewdxFirmwareAdvice")) != nullptr, advice);
        auto* password = chip->findChild<QPushButton*>(QStringLiteral("ewdxPasswordButton"));
        QCOMPARE(password != nullptr, needsPassword);
        if (password) {
            password->click();
            QCOMPARE(asked, QStringList{host});
        }
    }

    void chipMenu()
    {
        EWDXManager& m = EWDXTestKit::manager();
        m.addDevice(QStringLiteral("10.0.0.5"), QString());
        EWDXReceiverBars bars(m, EWDXDiscovery::shared());
        QStringList removed;
        QStringList asked;
        bars.onRemove = [&removed](const QStringList& hosts) { removed = hosts; };
        bars.onAskPassword = [&asked](const QString& h) { asked.append(h); };
        const auto menu = bars.chipMenu(QStringLiteral("10.0.0.5"));
        QStringList texts;
        for (const auto& [text, action] : menu)
            texts.append(text);
        QCOMPARE(texts, (QStringList{"Identify (blink)", "Change password…", "", "Remove device…"}));
        menu.at(1).second();
        menu.at(3).second();
        QCOMPARE(asked, QStringList{"10.0.0.5"});
        QCOMPARE(removed, QStringList{"10.0.0.5"});
    }

    void foundReceiversUntilAdded()
    {
        FakeEWDXReceiver rx;
        EWDXDiscovery& discovery = EWDXDiscovery::shared();
        EWDXManager& m = EWDXTestKit::manager();
        EWDXReceiverBars bars(m, discovery);
        QVERIFY(bars.foundBar()->isHidden());
        discovery.start(true);
        m_kit->browser.announce(QStringLiteral("_ssc-https._tcp"), QStringLiteral("Rack B"),
                                QStringLiteral("127.0.0.1"), quint16(rx.host().section(u':', 1).toUInt()),
                                QStringLiteral("127.0.0.1.")); // a name the test machine resolves
        QTRY_COMPARE(discovery.found().size(), 1);
        QTRY_COMPARE(bars.foundItems().size(), 1);
        QVERIFY(!bars.foundBar()->isHidden());
        std::optional<EWDXFound> picked;
        bars.onAddFound = [&picked](const EWDXFound& f) { picked = f; };
        bars.foundItems().first()->findChild<QPushButton*>(QStringLiteral("ewdxAddFound"))->click();
        QCOMPARE(picked->service, QStringLiteral("Rack B"));
        QCOMPARE(bars.foundItems().first()->toolTip(), QStringLiteral("127.0.0.1"));

        // Added under its address: no longer offered.
        m.addDevice(QStringLiteral("127.0.0.1"), QString());
        QTRY_VERIFY(bars.foundBar()->isHidden());
        QCOMPARE(bars.deviceChips().size(), 1);
        m.removeDevice(QStringLiteral("127.0.0.1"));
        QTRY_COMPARE(bars.foundItems().size(), 1);
        // A search afresh (Refresh) forgets what was found.
        discovery.stop();
        discovery.forget();
        QVERIFY(discovery.found().isEmpty() && discovery.resolving().isEmpty());
        QTRY_VERIFY(bars.foundBar()->isHidden());
    }
};

QTEST_MAIN(TestEWDXBars)
#include "tst_ewdxbars.moc"
