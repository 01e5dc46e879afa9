/*
 * Checks the D6000 code that builds messages and reads results, without opening a link: the paths
 * to poll, the subscribe message, the coordination rule and the outcome of a probe. Most tests
 * pass plain values in and compare what comes back. The poll paths and the coordination rule
 * depend on stored settings instead, so init() makes a new TestProfile before each test and
 * cleanup() drops it.
 */
#include "foundation/families/SystemFeature.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KProbe.h"
#include "platform/UserDefaults.h"
#include "records/coordination/CoordinatorSettings.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

using ProbeValuesD6K = QMap<QString, JSONValue>;

class TestD6KMessages : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        // The note of the coordination rule is compared word for word, so the language has to be
        // fixed.
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void pollPaths()
    {
        const QList<QStringList> paths = D6KCodec::pollPaths();
        // 14 paths for device and sys (0 to 13) and 28 for each of two channels (14 to 41, 42 to
        // 69) make 70. The positions checked below are the edges of these blocks.
        QCOMPARE(paths.size(), 70);
        QCOMPARE(paths.first().join(u'/'), QStringLiteral("device/name"));
        QCOMPARE(paths.at(13).join(u'/'), QStringLiteral("sys/dante/name"));
        QCOMPARE(paths.at(14).join(u'/'), QStringLiteral("rx1/name"));
        QCOMPARE(paths.at(41).join(u'/'), QStringLiteral("rx1/sync_settings/ignore_auto_lock"));
        QCOMPARE(paths.at(42).join(u'/'), QStringLiteral("rx2/name"));

        // The setting takes effect on the next call, with nothing to reload. Its eleven network
        // paths follow the others, at 70 to 80.
        UserDefaults::standard().set(SystemFeature(SystemFeature::d6kNetwork).key(), true);
        const QList<QStringList> withNetwork = D6KCodec::pollPaths();
        QCOMPARE(withNetwork.size(), 81);
        QCOMPARE(withNetwork.at(70).join(u'/'), QStringLiteral("device/network/ipv4/auto"));
        QCOMPARE(withNetwork.last().join(u'/'), QStringLiteral("device/network/ipv4_dante/gateway"));
    }

    void subscribeMessageReplacesTheOptions()
    {
        // The tree brings its own "#" entry, and the options take its place instead of merging
        // with it: "old" is gone from the expected text. The "mm" leaf passes through as null.
        const JSONValue::Object tree{{"mm", JSONValue()}, {"#", JSONValue("old")}};
        const JSONValue message = D6KCodec::subscribeMessage(tree, JSONValue::object({{"min", 100}}));
        QCOMPARE(message.encoded(),
                 QStringLiteral(R"({"osc":{"state":{"subscribe":[{"#":{"min":100},"mm":null}]}}})"));
    }

    void coordinationRule_data()
    {
        QTest::addColumn<bool>("density");
        QTest::addColumn<QString>("family");
        QTest::addColumn<qint64>("spacing");
        QTest::addColumn<QString>("note");
        QTest::newRow("link density")
            << true << "d6000.LD" << qint64(200) << "Sennheiser D6000 LD: 200 kHz (manual)";
        QTest::newRow("long range") << false << "d6000.LR" << qint64(400)
                                    << "Sennheiser D6000 LR: 400 kHz (manual)";
    }
    void coordinationRule()
    {
        QFETCH(bool, density);
        QFETCH(QString, family);
        QFETCH(qint64, spacing);
        QFETCH(QString, note);
        CoordinatorSettings settings = CoordinatorSettings::load();
        settings.d6000LinkDensity = density;
        // coordinationRule() takes no arguments and works from the stored settings, so this change
        // reaches it only through save().
        settings.save();
        const CoordRule rule = D6KCoordination::coordinationRule();
        // Family and spacing are optional in the rule, and QCOMPARE wants the same type on both
        // sides, hence the wrapping.
        QCOMPARE(rule.family, std::optional(family));
        QCOMPARE(rule.familySpacingKHz, std::optional(spacing));
        QCOMPARE(rule.note, note);
    }

    void probeResults_data()
    {
        QTest::addColumn<ProbeValuesD6K>("values");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("product");
        using V = QMap<QString, JSONValue>;
        const QString macs = QStringLiteral("device/network/ether/macs");
        // The id is the first address in capitals without its separators; the second entry "x"
        // plays no part.
        QTest::newRow("colons") << V{{macs, JSONValue::array({"0a:1b:2c:3d:4e:5f", "x"})}} << true
                                << "0A1B2C3D4E5F"
                                << ""
                                << "";
        QTest::newRow("dashes") << V{{macs, JSONValue::array({"0a-1b-2c-3d-4e-5f"})}} << true
                                << "0A1B2C3D4E5F"
                                << ""
                                << "";
        // Only a list of addresses gives an id. The same address as bare text leaves it empty, yet
        // the probe still counts as reachable.
        QTest::newRow("plain text MAC") << V{{macs, "0a:1b:2c:3d:4e:5f"}} << true << ""
                                        << ""
                                        << "";
        // The product has to be text: the number 6000 is dropped, not turned into "6000".
        QTest::newRow("only a name") << V{{"device/name", "EM Left"}, {"device/identity/product", 6000}}
                                     << true << ""
                                     << "EM Left"
                                     << "";
    }
    void probeResults()
    {
        // The alias is needed here, because the comma in QMap<QString, JSONValue> would split the
        // macro's arguments.
        QFETCH(ProbeValuesD6K, values);
        QFETCH(bool, reachable);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, product);
        const D6KProbe probe = D6KProbe::fromResult({values, true, QStringLiteral("127.0.0.1")});
        QCOMPARE(probe.reachable, reachable);
        QCOMPARE(probe.id, id);
        QCOMPARE(probe.name, name);
        QCOMPARE(probe.product, product);
        QCOMPARE(probe.host, QStringLiteral("127.0.0.1"));
    }

    void unansweredProbeIsEmpty()
    {
        // The result equals a default probe although a host was passed in, whereas an answered
        // probe keeps its host.
        QCOMPARE(D6KProbe::fromResult({{}, false, QStringLiteral("127.0.0.1")}), D6KProbe{});
    }
};

QTEST_MAIN(TestD6KMessages)
#include "tst_d6kmessages.moc"
