#include "links/shure/sbc/SBCProtocol.h"
#include "links/shure/sbc/SBCRecords.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

class TestSBCRecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    static SBCCharger withModel(const QString& model, int bays)
    {
        SBCCharger c(QStringLiteral("10.0.0.5"), bays);
        c.model = model;
        return c;
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void bayCountAtCreation_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("bays");
        QTest::newRow("eight") << 8 << 8;
        QTest::newRow("two") << 2 << 2;
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("negative") << -3 << 1;
    }
    void bayCountAtCreation()
    {
        QFETCH(int, count);
        const SBCCharger c(QStringLiteral("10.0.0.5"), count);
        QFETCH(int, bays);
        QCOMPARE(c.bays.size(), bays);
        for (qsizetype i = 0; i < c.bays.size(); ++i)
            QCOMPARE(c.bays[i], SBCBay(int(i + 1)));
        QVERIFY(c.name.isEmpty() && c.model.isEmpty() && !c.connected && !c.storageMode &&
                c.modules.isEmpty());
    }

    void labels()
    {
        QCOMPARE(withModel(QStringLiteral("   "), 2).productLabel(), QStringLiteral("SBC220/240"));
        QCOMPARE(withModel(QStringLiteral("   "), 8).productLabel(), QStringLiteral("SBRC / SBC840"));
        QCOMPARE(withModel(QStringLiteral(" SBC840M "), 2).productLabel(), QStringLiteral("SBC840M"));
        SBCCharger c = withModel(QString(), 8);
        QCOMPARE(c.displayName(), QStringLiteral("SBRC / SBC840 10.0.0.5"));
        c.name = QStringLiteral("\tRack A ");
        QCOMPARE(c.displayName(), QStringLiteral("Rack A"));
    }

    void bayWarnings_data()
    {
        QTest::addColumn<std::optional<int>>("error");
        QTest::addColumn<std::optional<QString>>("state");
        QTest::addColumn<std::optional<QString>>("warning");
        const std::optional<QString> none;
        QTest::newRow("error wins") << std::optional(5) << std::optional<QString>("HOT")
                                    << std::optional<QString>("Check battery");
        QTest::newRow("hot") << std::optional(0) << std::optional<QString>("HOT")
                             << std::optional<QString>("too hot");
        QTest::newRow("state error") << std::optional<int>() << std::optional<QString>("ERROR")
                                     << std::optional<QString>("error");
        QTest::newRow("lower case") << std::optional(0) << std::optional<QString>("hot") << none;
        QTest::newRow("warm") << std::optional(0) << std::optional<QString>("WARM") << none;
        QTest::newRow("unknown error") << std::optional(9) << std::optional<QString>("NORMAL") << none;
    }
    void bayWarnings()
    {
        SBCBay bay(1);
        QFETCH(std::optional<int>, error);
        QFETCH(std::optional<QString>, state);
        QFETCH(std::optional<QString>, warning);
        bay.error = error;
        bay.state = state;
        QCOMPARE(bay.warning(), warning);
    }

    void chargerWarningsInBayOrder()
    {
        SBCCharger c(QStringLiteral("10.0.0.5"), 8);
        c.bays[6].error = 7;
        c.bays[1].state = QStringLiteral("COLD");
        QCOMPARE(c.warnings(), (QStringList{"Bay 2: too cold", "Bay 7: Communication failure"}));
        setTestLanguage("et");
        QCOMPARE(c.warnings(), (QStringList{"Pesa 2: liiga külm", "Pesa 7: Side viga"}));
    }

    void equalityReachesIntoBays()
    {
        SBCCharger a(QStringLiteral("10.0.0.5"), 8);
        SBCCharger b = a;
        QCOMPARE(a, b);
        b.bays[3].tempC = 30;
        QVERIFY(a != b);
    }

    void modelBays_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("bays");
        QTest::newRow("SBC220") << "SBC220" << 2;
        QTest::newRow("sbc240 lower") << "sbc240-e" << 2;
        QTest::newRow("SBRC") << "SBRC" << 8;
        QTest::newRow("SBC840M") << "SBC840M" << 8;
        QTest::newRow("empty") << "" << 8;
    }
    void modelBays()
    {
        QFETCH(QString, model);
        QFETCH(int, bays);
        QCOMPARE(SBCProtocol::bayCount(model), bays);
    }

    void codeTexts()
    {
        QCOMPARE(SBCProtocol::moduleName(0), std::nullopt);
        QCOMPARE(SBCProtocol::moduleName(std::nullopt), std::nullopt);
        QCOMPARE(SBCProtocol::moduleName(4), std::optional<QString>("SBM920"));
        QCOMPARE(SBCProtocol::moduleName(3), std::optional<QString>("SBC-AX (SB900)"));
        QCOMPARE(SBCProtocol::moduleName(255), std::optional<QString>("unknown module"));
        QCOMPARE(SBCProtocol::errorText(0), std::nullopt);
        QCOMPARE(SBCProtocol::errorText(8), std::nullopt);
        QCOMPARE(SBCProtocol::errorText(3), std::optional<QString>("Deep discharge recovery failed"));
        QCOMPARE(SBCProtocol::stateText(std::nullopt), std::nullopt);
        QCOMPARE(SBCProtocol::stateText(QStringLiteral("NO_BATT")), std::nullopt);
        QCOMPARE(SBCProtocol::stateText(QStringLiteral("DISCHARGING")),
                 std::optional<QString>("discharging (storage)"));
        // Unknown codes, lower case ones included, are shown as they came.
        QCOMPARE(SBCProtocol::stateText(QStringLiteral("CHARGING")), std::optional<QString>("CHARGING"));
        QCOMPARE(SBCProtocol::stateText(QStringLiteral("full")), std::optional<QString>("full"));
        setTestLanguage("et");
        QCOMPARE(SBCProtocol::moduleName(255), std::optional<QString>("tundmatu moodul"));
        QCOMPARE(SBCProtocol::stateText(QStringLiteral("READY_TO_STORE")),
                 std::optional<QString>("hoiustamiseks valmis"));
        QCOMPARE(SBCProtocol::errorText(5), std::optional<QString>("Kontrolli akut"));
    }

    void commands()
    {
        QCOMPARE(SBCProtocol::readyRequests(),
                 (QStringList{"GET 0 ALL", "GET MODEL", "GET DEVICE_ID", "GET FW_VER", "GET STORAGE_MODE",
                              "GET 0 BATT_MODULE_TYPE"}));
        QCOMPARE(SBCProtocol::storageMode(true), QStringLiteral("SET STORAGE_MODE ON"));
        QCOMPARE(SBCProtocol::rename(QStringLiteral("ABCDEFGHIJKL")),
                 std::optional<QString>("SET DEVICE_ID {ABCDEFGH}"));
        // The frame's own brackets never reach a name.
        QCOMPARE(SBCProtocol::rename(QStringLiteral("<Rack>")),
                 std::optional<QString>("SET DEVICE_ID {Rack}"));
        QCOMPARE(SBCProtocol::rename(QStringLiteral("{|}")), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestSBCRecords)
#include "tst_sbcrecords.moc"
