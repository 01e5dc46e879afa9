#include "foundation/families/OtherSystems.h"
#include "links/shure/psm1000/screen/PSMRequests.h"
#include "links/shure/psm1000/screen/PSMScreenRules.h"
#include "links/shure/psm1000/screen/PSMStripTexts.h"
#include "platform/SharedInstance.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>
#include <cmath>
#include <limits>

namespace {

const QDateTime kRulesNow(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);

PSMDevice transmitter(const QString& host, bool connected, std::optional<qint64> heardMsAgo,
                      std::optional<QString> error = std::nullopt)
{
    PSMDevice device(host);
    device.connected = connected;
    if (heardMsAgo)
        device.lastSeen = kRulesNow.addMSecs(-*heardMsAgo);
    device.error = std::move(error);
    return device;
}

PSMTVChannel rulesRaster(double mhz)
{
    const int n = std::clamp(int(std::lround((mhz - 306) / 8)), 21, 69);
    return {n, 306.0 + 8 * n};
}

} // namespace

class TestPSMScreenRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup()
    {
        SharedInstance<OtherSystems>::reset();
        m_profile.reset();
    }

    void liveness_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<std::optional<qint64>>("heardMsAgo");
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("tip");
        QTest::newRow("19.9 s") << true << std::optional<qint64>(19900) << true
                                << "P10T 10.0.0.5 – connected (TCP 2202)";
        QTest::newRow("exactly 20 s")
            << true << std::optional<qint64>(20000) << false << "P10T 10.0.0.5 – not connected";
        QTest::newRow("never heard") << true << std::optional<qint64>() << false
                                     << "P10T 10.0.0.5 – not connected";
        QTest::newRow("heard, not connected")
            << false << std::optional<qint64>(1000) << false << "P10T 10.0.0.5 – not connected";
    }
    void liveness()
    {
        QFETCH(bool, connected);
        QFETCH(std::optional<qint64>, heardMsAgo);
        QFETCH(bool, live);
        QFETCH(QString, tip);
        const PSMDevice device = transmitter(QStringLiteral("10.0.0.5"), connected, heardMsAgo);
        QCOMPARE(PSMScreenRules::isLive(device, kRulesNow), live);
        QCOMPARE(PSMScreenRules::linkTip(device, kRulesNow), tip);
        QCOMPARE(PSMScreenRules::blockReason(std::nullopt, device, kRulesNow),
                 live ? std::nullopt
                      : std::optional<QString>(QStringLiteral("Transmitter is not connected")));
    }

    void linkStateWithError()
    {
        // A live link outranks a stale error; without one the error shows.
        const PSMDevice live = transmitter(QStringLiteral("h"), true, 100, QStringLiteral("Timed out"));
        QCOMPARE(PSMScreenRules::linkState(live, kRulesNow), PSMScreenRules::LinkState::live);
        const PSMDevice planned = transmitter(QStringLiteral("offline-1"), false, std::nullopt,
                                              QStringLiteral("Offline device (planned)"));
        QCOMPARE(PSMScreenRules::linkState(planned, kRulesNow), PSMScreenRules::LinkState::error);
        QCOMPARE(PSMScreenRules::linkTip(planned, kRulesNow),
                 QStringLiteral("P10T offline-1 – Offline device (planned)"));
    }

    void blockReasonOrder()
    {
        const PSMDevice live = transmitter(QStringLiteral("h"), true, 100);
        const QString viewOnly = QStringLiteral("View only – switch to Online to make changes");
        QCOMPARE(PSMScreenRules::blockReason(viewOnly, live, kRulesNow), std::optional<QString>(viewOnly));
        QCOMPARE(PSMScreenRules::blockReason(std::nullopt, std::nullopt, kRulesNow),
                 std::optional<QString>(QStringLiteral("Transmitter is not connected")));
    }

    void summaryTexts()
    {
        QCOMPARE(PSMScreenRules::summary({}, {}, kRulesNow),
                 (QStringList{"0 channels", "0 / 0 transmitters online", "0 warnings"}));

        PSMDevice a = transmitter(QStringLiteral("a"), true, 500);
        a.channels[0].rfMute = true;
        const PSMDevice b = transmitter(QStringLiteral("b"), true, 20000);
        QCOMPARE(PSMScreenRules::summary({a.channels[0]}, {a, b}, kRulesNow),
                 (QStringList{"1 channel", "1 / 2 transmitters online", "1 warning"}));
        a.channels[1].rfMute = true;
        QCOMPARE(PSMScreenRules::summary(a.channels, {a}, kRulesNow)[2], QStringLiteral("2 warnings"));

        setTestLanguage("et");
        QCOMPARE(PSMScreenRules::summary(a.channels, {a, b}, kRulesNow),
                 (QStringList{"2 kanalit", "1 / 2 saatjat võrgus", "2 hoiatust"}));
    }

    void namesAndHosts()
    {
        PSMDevice named(QStringLiteral("10.0.0.5"));
        named.deviceName = QStringLiteral("  Stage L ");
        QCOMPARE(PSMScreenRules::transmitterName(named, named.id), QStringLiteral("Stage L"));
        QCOMPARE(PSMScreenRules::transmitterName(PSMDevice(QStringLiteral("10.0.0.6")),
                                                 QStringLiteral("10.0.0.6")),
                 QStringLiteral("P10T 10.0.0.6"));
        QCOMPARE(PSMScreenRules::transmitterName(std::nullopt, QStringLiteral("10.0.0.7")),
                 QStringLiteral("10.0.0.7"));

        const QList<PSMChannel> known =
            PSMDevice(QStringLiteral("x")).channels + PSMDevice(QStringLiteral("y")).channels;
        const auto lookup = [&](const QString& id) -> std::optional<PSMChannel> {
            for (const PSMChannel& c : known)
                if (c.id == id)
                    return c;
            return std::nullopt;
        };
        QCOMPARE(PSMScreenRules::deviceHosts({"y/2", "gone/1", "x/1", "y/1", "x/2"}, lookup),
                 (QStringList{"y", "x"}));
        QCOMPARE(PSMScreenRules::deviceHosts({"gone/1"}, lookup), QStringList());
    }

    void pageSettings_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("width");
        QTest::newRow("absent") << QVariant() << 330.0;
        QTest::newRow("stored") << QVariant(412.5) << 412.5;
        QTest::newRow("below the drag range stays") << QVariant(100.0) << 100.0;
        QTest::newRow("nan") << QVariant(std::numeric_limits<double>::quiet_NaN()) << 330.0;
        QTest::newRow("infinite") << QVariant(std::numeric_limits<double>::infinity()) << 330.0;
        QTest::newRow("negative") << QVariant(-20.0) << 330.0;
        QTest::newRow("zero") << QVariant(0.0) << 330.0;
        QTest::newRow("text") << QVariant(QStringLiteral("wide")) << 330.0;
    }
    void pageSettings()
    {
        QFETCH(QVariant, stored);
        QFETCH(double, width);
        QCOMPARE(PSMScreenRules::inspectorWidth(stored), width);
    }

    void dragAndSize()
    {
        QCOMPARE(PSMScreenRules::dragWidth(330, -100), 430.0);
        QCOMPARE(PSMScreenRules::dragWidth(330, 200), 260.0);
        QCOMPARE(PSMScreenRules::dragWidth(330, -400), 560.0);
        QCOMPARE(PSMScreenRules::dragWidth(100, 1), 260.0);

        QCOMPARE(PSMScreenRules::stripSize(std::nullopt, StripSize::compact), StripSize(StripSize::compact));
        QCOMPARE(PSMScreenRules::stripSize(-1, StripSize::large), StripSize(StripSize::large));
        QCOMPARE(PSMScreenRules::stripSize(2, StripSize::compact), StripSize(StripSize::large));
        QCOMPARE(PSMScreenRules::stripSize(7, StripSize::normal), StripSize(StripSize::normal));
    }

    void banners()
    {
        using Kind = PSMScreenRules::Banner::Kind;
        QCOMPARE(PSMScreenRules::banner(true, SystemAccess::online).kind, Kind::none);
        QCOMPARE(PSMScreenRules::banner(true, SystemAccess::viewOnly).kind, Kind::viewOnly);
        QCOMPARE(PSMScreenRules::banner(true, SystemAccess::viewOnly).text,
                 SystemAccess(SystemAccess::viewOnly).explanation());
        QCOMPARE(PSMScreenRules::banner(true, SystemAccess::offline).kind, Kind::offline);
        // Off outranks whatever mode is stored.
        for (const SystemAccess access : SystemAccess::allCases()) {
            QCOMPARE(PSMScreenRules::banner(false, access).kind, Kind::off);
            QCOMPARE(PSMScreenRules::banner(false, access).text,
                     QStringLiteral("Shure PSM 1000 is turned off (Settings → Other systems)"));
        }
        QVERIFY(PSMScreenRules::networkAvailable(true, SystemAccess::viewOnly));
        QVERIFY(!PSMScreenRules::networkAvailable(true, SystemAccess::offline));
        QVERIFY(!PSMScreenRules::networkAvailable(false, SystemAccess::online));
    }

    void subLines_data()
    {
        QTest::addColumn<std::optional<int>>("kHz");
        QTest::addColumn<std::optional<QString>>("groupChan");
        QTest::addColumn<QString>("line");
        QTest::newRow("4 MHz from the centre")
            << std::optional<int>(606000) << std::optional<QString>() << "TV 38";
        QTest::newRow("lowest channel")
            << std::optional<int>(470000) << std::optional<QString>("01,05") << "TV 21 · G01 · Ch05";
        QTest::newRow("8 MHz away") << std::optional<int>(466000) << std::optional<QString>() << " ";
        QTest::newRow("nothing known") << std::optional<int>() << std::optional<QString>() << " ";
    }
    void subLines()
    {
        QFETCH(std::optional<int>, kHz);
        QFETCH(std::optional<QString>, groupChan);
        QFETCH(QString, line);
        PSMChannel channel;
        channel.frequencyKHz = kHz;
        channel.groupChan = groupChan;
        QCOMPARE(PSMStripTexts::subLine(channel, rulesRaster), line);
    }

    void inputCommits_data()
    {
        QTest::addColumn<std::optional<int>>("level");
        QTest::addColumn<double>("typed");
        QTest::addColumn<std::optional<int>>("sent");
        QTest::newRow("half away from zero") << std::optional<int>(-10) << -12.5 << std::optional<int>(-13);
        QTest::newRow("the current value") << std::optional<int>(-12) << -12.2 << std::optional<int>();
        QTest::newRow("unknown level") << std::optional<int>() << -3.0 << std::optional<int>(-3);
        QTest::newRow("infinite") << std::optional<int>(-10) << std::numeric_limits<double>::infinity()
                                  << std::optional<int>();
        QTest::newRow("nan") << std::optional<int>(-10) << std::numeric_limits<double>::quiet_NaN()
                             << std::optional<int>();
        QTest::newRow("too large for an int") << std::optional<int>(-10) << 1e20 << std::optional<int>();
    }
    void inputCommits()
    {
        QFETCH(std::optional<int>, level);
        QFETCH(double, typed);
        QFETCH(std::optional<int>, sent);
        QCOMPARE(PSMStripTexts::inputCommit(level, typed), sent);
    }

    void stripTexts()
    {
        PSMChannel channel = PSMDevice(QStringLiteral("h")).channels[1];
        QCOMPARE(PSMStripTexts::subtitle(QStringLiteral("Stage L"), channel.index),
                 QStringLiteral("Stage L CH2"));
        QVERIFY(!PSMStripTexts::alert(channel));
        channel.rfMute = true;
        QCOMPARE(PSMStripTexts::alert(channel),
                 std::optional<StripAlert>(StripAlert{2, QStringLiteral("RF mute")}));
        channel.rfMute = false;
        channel.flags.insert(QStringLiteral("RF_ALARM"), QStringLiteral("ALARM"));
        QCOMPARE(PSMStripTexts::alert(channel)->level, 1);

        QCOMPARE(PSMStripTexts::lineLevel(0), QStringLiteral("Aux −10 dBV"));
        QCOMPARE(PSMStripTexts::lineLevel(1), QStringLiteral("Line +4 dBu"));
        QCOMPARE(PSMStripTexts::lineLevel(5), QStringLiteral("5"));
        QCOMPARE(PSMStripTexts::lineLevel(std::nullopt), QStringLiteral("–"));
        QCOMPARE(PSMStripTexts::power(50), QStringLiteral("RF Normal"));
        QCOMPARE(PSMStripTexts::power(std::nullopt), QStringLiteral("RF –"));
        QCOMPARE(PSMStripTexts::inputLevel(-12), QStringLiteral("-12 dB"));

        // A control that cannot write tells why instead of its help.
        const QString reason = QStringLiteral("Transmitter is not connected");
        QCOMPARE(PSMStripTexts::muteHelp(std::nullopt, reason), reason);
        QCOMPARE(PSMStripTexts::muteHelp(std::nullopt, std::nullopt),
                 QStringLiteral("Mute RF (the transmitter stops transmitting)"));
        QCOMPARE(PSMStripTexts::powerHelp(100, std::nullopt),
                 QStringLiteral("RF power: 100 mW (High) – click to change (asks for confirmation)"));
    }

    void confirmations()
    {
        PSMChannel channel = PSMDevice(QStringLiteral("h")).channels[0];
        channel.name = QStringLiteral("Mon A");
        channel.frequencyKHz = 518125;
        const PSMConfirm power = PSMConfirm::power(channel, 50);
        QCOMPARE(power.title, QStringLiteral("Change RF power – Mon A?"));
        QCOMPARE(power.button, QStringLiteral("Set 50 mW (Normal)"));
        QCOMPARE(
            power.message,
            QStringLiteral(
                "New power: 50 mW (Normal). Higher power increases intermodulation with other systems."));
        QVERIFY(power.id != PSMConfirm::power(channel, 50).id);

        const PSMConfirm unmute = PSMConfirm::mute(channel, false);
        QCOMPARE(unmute.title, QStringLiteral("Unmute RF – Mon A?"));
        QCOMPARE(unmute.message, QStringLiteral("The transmitter starts transmitting on 518.125 MHz."));
        QCOMPARE(unmute.button, QStringLiteral("RF Unmute"));

        setTestLanguage("et");
        channel.name.clear();
        const PSMConfirm mute = PSMConfirm::mute(channel, true);
        QCOMPARE(mute.title, QStringLiteral("Vaigistada RF – CH 1?"));
        QCOMPARE(mute.button, QStringLiteral("RF Mute"));
        QCOMPARE(PSMConfirm::mute(channel, false).message,
                 QStringLiteral("Saatja hakkab sagedusel 518,125 MHz kiirgama."));

        const PSMSheetRequest one =
            PSMSheetRequest::make(PSMSheetRequest::Kind::frequency, {QStringLiteral("h/1")});
        QCOMPARE(one.channelId(), QStringLiteral("h/1"));
        QVERIFY(PSMSheetRequest::make(PSMSheetRequest::Kind::frequency).channelId().isEmpty());
        QVERIFY(one.id != PSMSheetRequest::make(PSMSheetRequest::Kind::frequency, one.channelIds).id);
    }

private:
    std::unique_ptr<TestProfile> m_profile;
};

QTEST_GUILESS_MAIN(TestPSMScreenRules)
#include "tst_psmscreenrules.moc"
