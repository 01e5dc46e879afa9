// What the link-mode control of a matrix row offers, selects and says, for
// rows with and without a link and a plan.

#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/audioio/rows/RowModeChoice.h"

#include <QTest>

namespace {

MobileDevice choiceDevice(const char* json)
{
    return MobileDevice{12, *JSONValue::parse(QByteArray(json))};
}

AudioLink choiceLink(qint64 id, const char* json)
{
    return AudioLink{id, *JSONValue::parse(QByteArray(json))};
}

QList<qint64> choiceIds(const QList<LinkMode>& modes)
{
    QList<qint64> ids;
    for (const LinkMode& m : modes)
        ids.append(m.id);
    return ids;
}

} // namespace

class TestRowModeChoice : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void offeredModes_data()
    {
        QTest::addColumn<bool>("iem");
        QTest::addColumn<QString>("linkMode"); // "" for no link
        QTest::addColumn<QList<qint64>>("modes");
        QTest::addColumn<std::optional<qint64>>("selection");
        QTest::newRow("MIC with a link")
            << false << R"({"modeId":2})" << QList<qint64>{11, 10, 5, 4, 3, 1, 2} << std::optional<qint64>(2);
        QTest::newRow("MIC without") << false << "" << QList<qint64>{11, 10, 5, 4, 3, 1, 2}
                                     << std::optional<qint64>();
        QTest::newRow("IEM mono") << true << R"({"modeId":3})" << QList<qint64>{4, 3, 1, 2}
                                  << std::optional<qint64>(3);
        QTest::newRow("IEM stereo") << true << R"({"modeId":"8"})" << QList<qint64>{9, 8, 7, 6}
                                    << std::optional<qint64>(8);
        QTest::newRow("IEM without") << true << "" << QList<qint64>{4, 3, 1, 2, 9, 8, 7, 6}
                                     << std::optional<qint64>();
        QTest::newRow("IEM mode unknown")
            << true << R"({"modeId":55})" << QList<qint64>{4, 3, 1, 2, 9, 8, 7, 6} << std::optional<qint64>();
    }
    void offeredModes()
    {
        QFETCH(bool, iem);
        QFETCH(QString, linkMode);
        QFETCH(QList<qint64>, modes);
        QFETCH(std::optional<qint64>, selection);
        const char* key = iem ? "iemAudiolinkId" : "micAudiolinkId";
        const MobileDevice device =
            linkMode.isEmpty()
                ? choiceDevice(R"({"serial":"S1","type":"SEK"})")
                : MobileDevice{
                      12, *JSONValue::parse(
                              QStringLiteral(R"({"serial":"S1","%1":0})").arg(QLatin1String(key)).toUtf8())};
        const std::optional<AudioLink> link =
            linkMode.isEmpty() ? std::nullopt
                               : std::optional<AudioLink>(choiceLink(0, linkMode.toUtf8().constData()));
        const RowModeChoice c = RowModeChoice::make(device, iem, link, std::nullopt, std::nullopt);
        QCOMPARE(choiceIds(c.modes), modes);
        QCOMPARE(c.selection, selection);
        QCOMPARE(c.linkId.has_value(), !linkMode.isEmpty());
    }

    void planWithoutALink()
    {
        const MobileDevice device = choiceDevice(R"({"serial":"S1","type":"SEK"})");
        RowModeChoice c = RowModeChoice::make(device, true, std::nullopt, std::nullopt, std::nullopt);
        QVERIFY(!c.offersNone);
        QVERIFY(!c.showsPlan);
        QVERIFY(!c.disabled);
        QVERIFY(c.tip.startsWith(QStringLiteral("No link. The chosen mode is stored as a plan")));

        c = RowModeChoice::make(device, true, std::nullopt, std::nullopt, 7);
        QCOMPARE(c.selection, std::optional<qint64>(7));
        QVERIFY(c.offersNone);
        QVERIFY(c.showsPlan);
        QCOMPARE(c.noneTitle, QStringLiteral("None – clear the plan"));
        QCOMPARE(RowModeChoice::planLabel(), QStringLiteral("(plan)"));
        QCOMPARE(RowModeChoice::clearPlanText(), QStringLiteral("Clear planned mode"));
        // A read-only station does not stop planning.
        QVERIFY(!RowModeChoice::make(device, true, std::nullopt, QStringLiteral("View only"), 7).disabled);
        // Without a serial there is no plan and nothing to choose.
        c = RowModeChoice::make(choiceDevice(R"({"type":"SEK"})"), true, std::nullopt, std::nullopt, 7);
        QVERIFY(c.disabled);
        QVERIFY(!c.showsPlan);
    }

    void linkWithALeftoverPlan()
    {
        const MobileDevice device = choiceDevice(R"({"serial":"S1","micAudiolinkId":4})");
        const AudioLink link = choiceLink(4, R"({"modeId":10})");
        RowModeChoice c = RowModeChoice::make(device, false, link, std::nullopt, 3);
        QCOMPARE(c.selection, std::optional<qint64>(10));
        QVERIFY(!c.showsPlan);
        QVERIFY(c.offersNone);
        QCOMPARE(c.noneTitle, QStringLiteral("None – remove the connection"));
        QCOMPARE(c.tip, QStringLiteral(
                            "Link Mode of the existing MIC link. Choosing changes the link immediately."));
        // Read-only: disabled, and the reason is the tip.
        c = RowModeChoice::make(device, false, link, QStringLiteral("View only"), 3);
        QVERIFY(c.disabled);
        QCOMPARE(c.tip, QStringLiteral("View only"));
        // A link of unknown mode is acted on, but selects and says as if there were none.
        c = RowModeChoice::make(device, false, choiceLink(4, R"({})"), std::nullopt, 3);
        QCOMPARE(c.linkId, std::optional<qint64>(4));
        QCOMPARE(c.selection, std::optional<qint64>(3));
        QVERIFY(c.showsPlan);
        QCOMPARE(c.noneTitle, QStringLiteral("None – remove the connection"));
        setTestLanguage("et");
        c = RowModeChoice::make(device, false, link, std::nullopt, std::nullopt);
        QCOMPARE(c.tip, QStringLiteral("Olemasoleva MIC lingi Link Mode. Valik muudab linki kohe."));
    }
};

QTEST_MAIN(TestRowModeChoice)
#include "tst_rowmodechoice.moc"
