#include "foundation/net/NetworkAdapterChoice.h"
#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QTest>

namespace {
NetworkAdapterInfo adapter(const QString& id, const QString& ip, bool up, bool wired = true)
{
    NetworkAdapterInfo a;
    a.id = id;
    a.displayName = wired ? QStringLiteral("Ethernet") : QStringLiteral("Wi-Fi");
    a.ipv4 = ip;
    a.netmask = ip.isEmpty() ? QString() : QStringLiteral("255.255.255.0");
    a.isUp = up;
    a.isWired = wired;
    return a;
}
} // namespace

class TestNetworkAdapterChoice : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;
private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        UserDefaults::standard().set("language", "en");
    }
    void cleanup() { m_profile.reset(); }

    void automaticNeverWarns()
    {
        const QList<NetworkAdapterInfo> list{adapter("enp3s0", "192.168.1.5", true)};
        QVERIFY(!NetworkAdapterChoice::selectedMissing(list, QString()));
        QCOMPARE(NetworkAdapterChoice::rows(list, QString()).size(), 1);
        QVERIFY(NetworkAdapterChoice::pickerTip(QString()).startsWith(
            "Automatic: the adapter in the base station's subnet"));
    }

    void upWithoutAddressCountsAsMissing()
    {
        const QList<NetworkAdapterInfo> list{adapter("enp3s0", QString(), true)};
        QCOMPARE(NetworkAdapterChoice::selectedMissing(list, "enp3s0"), QString("enp3s0"));
        QCOMPARE(NetworkAdapterChoice::rows(list, "enp3s0").size(), 1); // listed, no placeholder
    }

    void unknownChoiceGetsAPlaceholder()
    {
        const QList<NetworkAdapterInfo> list{adapter("enp3s0", "10.0.0.2", true)};
        const QList<NetworkAdapterInfo> rows = NetworkAdapterChoice::rows(list, "en7");
        QCOMPARE(rows.size(), 2);
        QCOMPARE(NetworkAdapterChoice::rowText(rows.last()), "en7 (en7) – –  (down)");
        QCOMPARE(NetworkAdapterChoice::missingText("en7"),
                 "en7 is not available right now – automatic selection is used");
        QCOMPARE(NetworkAdapterChoice::pickerTip("en7"), "Selected: en7. Search and statistics use only this "
                                                         "adapter; if it disappears, automatic selection is "
                                                         "used");
    }

    void texts()
    {
        QCOMPARE(NetworkAdapterChoice::rowText(adapter("enp3s0", "10.0.0.2", true)),
                 "Ethernet (enp3s0) – 10.0.0.2/24");
        QCOMPARE(NetworkAdapterChoice::inUseText(std::nullopt), "no adapter");
        UserDefaults::standard().set("language", "et");
        QCOMPARE(NetworkAdapterChoice::inUseText(std::nullopt), "ühtki liidest pole");
        QCOMPARE(NetworkAdapterChoice::rowText(adapter("wlan0", QString(), false, false)),
                 "Wi-Fi (wlan0) – –  (maas)");
    }
};

QTEST_GUILESS_MAIN(TestNetworkAdapterChoice)
#include "tst_networkadapterchoice.moc"
