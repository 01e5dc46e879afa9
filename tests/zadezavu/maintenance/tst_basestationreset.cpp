// The defaults a reset writes (inputs, outputs, antennas, devices), the
// backups it makes first and their names.

#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/maintenance/BaseStationReset.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationSetup.h"
#include "zadezavu/store/StationWrites.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

JSONValue bsrJson(const char* text)
{
    return *JSONValue::parse(QByteArray(text));
}

JSONValue bsrObject(const JSONValue::Object& o)
{
    return JSONValue(o);
}

} // namespace

class TestBaseStationReset : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void portValues_data()
    {
        QTest::addColumn<bool>("input");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QByteArray>("changes");
        QTest::newRow("input at its default")
            << true << QByteArray(R"({"inputId":1,"name":""})") << QByteArray("{}");
        QTest::newRow("input from MADI with a name")
            << true << QByteArray(R"({"inputSource":"Madi1","name":"Vox"})")
            << QByteArray(R"({"inputSource":"AoIp","name":""})");
        QTest::newRow("input source no text")
            << true << QByteArray(R"({"inputSource":4})") << QByteArray("{}");
        QTest::newRow("output all on")
            << false << QByteArray(R"({"aoIpEnableIfCommandIsDisabled":"On","name":""})") << QByteArray("{}");
        QTest::newRow("output switches off, a number left alone")
            << false
            << QByteArray(
                   R"({"madi1EnableIfCommandIsEnabled":"Off","aoIpEnableIfCommandIsEnabled":1,"name":"A"})")
            << QByteArray(R"({"madi1EnableIfCommandIsEnabled":"On","name":""})");
    }
    void portValues()
    {
        QFETCH(bool, input);
        QFETCH(QByteArray, record);
        QFETCH(QByteArray, changes);
        const AudioPort port{1, *JSONValue::parse(record)};
        const JSONValue::Object got =
            input ? BaseStationReset::inputValues(port) : BaseStationReset::outputValues(port);
        QCOMPARE(bsrObject(got), *JSONValue::parse(changes));
    }

    void deviceDefaults_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<std::optional<qint64>>("firstRF");
        QTest::addColumn<QByteArray>("changes");
        QTest::newRow("handheld without low-cut")
            << QByteArray(R"({"type":"SKM","serial":"S1","micPreampGain":12,"rfChannelId":0,"name":"Vox"})")
            << std::optional<qint64>(0) << QByteArray(R"({"micPreampGain":0})");
        QTest::newRow("bodypack at its volume, on another channel")
            << QByteArray(R"({"type":"SEK","headphoneVolume":-20.0,"micLowCutHz":60,"rfChannelId":1})")
            << std::optional<qint64>(0) << QByteArray(R"({"micLowCutHz":20,"rfChannelId":0})");
        QTest::newRow("another type is a bodypack, no channel at all")
            << QByteArray(R"({"type":"XYZ","cableEmulation":"On","rfChannelId":1})")
            << std::optional<qint64>() << QByteArray(R"({"cableEmulation":"Off"})");
        QTest::newRow("names and links are never written")
            << QByteArray(R"({"type":"SKM","name":"x","micAudiolinkId":3,"state":"Offline"})")
            << std::optional<qint64>() << QByteArray("{}");
    }
    void deviceDefaults()
    {
        QFETCH(QByteArray, record);
        QFETCH(std::optional<qint64>, firstRF);
        QFETCH(QByteArray, changes);
        const MobileDevice device{5, *JSONValue::parse(record)};
        QCOMPARE(bsrObject(BaseStationReset::deviceDefaults(device, firstRF)), *JSONValue::parse(changes));
    }

    void antennasGoHalfAndHalf()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QVERIFY(BaseStationReset::antennaBody(store, {"a", bsrJson(R"({"antennaPortId":"a"})")}).isEmpty());
        TestStore::ingest(store, "/api/rf/channels", bsrJson(R"([{"rfChannelId":0},{"rfChannelId":1}])"));
        TestStore::ingest(
            store, "/api/rf/antennas",
            bsrJson(R"([{"antennaPortId":"a","bindings":[{"subAntennaId":0,"binding":"RfChannel0","x":1}]},
                                 {"antennaPortId":"b"},{"antennaPortId":"c"}])"));
        const QList<Antenna> antennas = store.antennas();
        QVERIFY(BaseStationReset::antennaBody(store, antennas.at(0)).isEmpty()); // already bound
        QCOMPARE(bsrObject(BaseStationReset::antennaBody(store, antennas.at(1))),
                 bsrJson(R"({"antennaPortId":"b","bindings":[{"subAntennaId":0,"binding":"RfChannel0"},
                                                              {"subAntennaId":1,"binding":"RfChannel0"}]})"));
        QCOMPARE(
            bsrObject(BaseStationReset::antennaBody(store, antennas.at(2)))["bindings"]->arrayValue()->at(0),
            bsrJson(R"({"subAntennaId":0,"binding":"RfChannel1"})"));
        TestStore::ingest(store, "/api/rf/antennas/a", bsrJson(R"({"antennaPortId":"a","bindings":[5]})"));
        QCOMPARE(bsrObject(BaseStationReset::antennaBody(store, store.antennas().at(0)))["bindings"],
                 std::optional<JSONValue>(bsrJson(R"([{"binding":"RfChannel0"}])")));
        const BaseStationResetSummary summary = BaseStationReset::summary(store);
        QCOMPARE(summary.antennasToChange, 3);
        QCOMPARE(summary.rfChannelCount, 2);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("forbidden characters") << "A/B:C"
                                              << "A-B-C";
        QTest::newRow("only forbidden") << "///"
                                        << "---";
        QTest::newRow("blanks only") << "   "
                                     << "Base Station";
        QTest::newRow("cut to 60") << QString(100, u'x') << QString(60, u'x');
    }
    void fileNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(BaseStationReset::safeFileName(name), safe);
        QCOMPARE(
            BaseStationReset::backupFileName("Stage Left", QDateTime(QDate(2026, 3, 3), QTime(14, 5, 9))),
            QStringLiteral("Stage Left-2026-03-03_140509.json"));
    }

    void backupsMoveInWithTheFormerFolder()
    {
        const QString documents = QDir::homePath() + "/Documents";
        QVERIFY(QDir().mkpath(documents + "/Tellarion/Backups"));
        QFile old(documents + "/Tellarion/Backups/old.json");
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("{}") == 2);
        old.close();
        const QString folder = BaseStationReset::backupDirectory();
        QCOMPARE(folder, documents + "/Corvaneth Air/Backups");
        QVERIFY(QFile::exists(folder + "/old.json"));

        TestStore storeHolder;

        StationRead& store = *storeHolder;
        const std::expected<QString, QString> written = BaseStationReset::writeBackup(store);
        QVERIFY2(written, qPrintable(written.error()));
        QFile file(*written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), *StationSetup::exportSetup(store));
        QVERIFY(QFileInfo(*written).fileName().startsWith(
            BaseStationReset::safeFileName(StationIdentity::displayName(store)) + "-"));
    }
};

QTEST_GUILESS_MAIN(TestBaseStationReset)
#include "tst_basestationreset.moc"
