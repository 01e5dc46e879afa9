// What the audio links page and its port lists show, from mirror fixtures.

#include "platform/UserDefaults.h"
#include "support/OptionalMetaTypes.h"
#include "support/StoreTestData.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/shell/links/AudioLinksModel.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

using namespace StoreTestData;

class TestAudioLinksModel : public QObject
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

    void direction_data()
    {
        QTest::addColumn<QByteArray>("devices");
        QTest::addColumn<qint64>("modeId");
        QTest::addColumn<bool>("mic");
        QTest::addColumn<QString>("users");
        QTest::newRow("heard only through IEM")
            << QByteArray(R"([{"mtUid":1,"serial":"A1","name":"Ear","iemAudiolinkId":0}])") << qint64(11)
            << false << "Ear";
        QTest::newRow("first user plays it as MIC")
            << QByteArray(R"([{"mtUid":1,"serial":"A1","name":"Vox","micAudiolinkId":0},
                             {"mtUid":2,"serial":"A2","name":"Ear","iemAudiolinkId":0}])")
            << qint64(4) << true << "Vox, Ear";
        QTest::newRow("-1 is no link; MIC and IEM mode without user")
            << QByteArray(R"([{"mtUid":1,"serial":"A1","name":"Vox","micAudiolinkId":-1}])") << qint64(4)
            << false << "– no device –";
        QTest::newRow("MIC-only mode without user")
            << QByteArray("[]") << qint64(11) << true << "– no device –";
        QTest::newRow("unknown mode without user")
            << QByteArray("[]") << qint64(999) << false << "– no device –";
    }
    void direction()
    {
        QFETCH(QByteArray, devices);
        QFETCH(qint64, modeId);
        QFETCH(bool, mic);
        QFETCH(QString, users);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/mts/paired/all", parsed(devices));
        TestStore::ingest(store, "/api/audio/links",
                          JSONValue::array({JSONValue::object(
                              {{"audiolinkId", 0}, {"rfChannelId", 1}, {"modeId", modeId}})}));
        const QList<AudioLinksModel::LinkRow> rows = AudioLinksModel::linkRows(store);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().mic, mic);
        QCOMPARE(AudioLinksModel::usersText(rows.first()), users);
        QCOMPARE(AudioLinksModel::linkDetails(rows.first().link, rows.first().mode),
                 rows.first().mode ? QStringLiteral("RF 2 · %1 slots").arg(rows.first().mode->slots)
                                   : QStringLiteral("RF 2"));
    }

    void capacity_data()
    {
        QTest::addColumn<int>("links"); // LIVE stereo ULL links of 32 slots, then one of 16
        QTest::addColumn<bool>("extra16");
        QTest::addColumn<QString>("count");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<QString>("tip");
        QTest::newRow("112") << 3 << true << "112 / 128 slots" << qint64(16)
                             << "RF 1: 112 / 128 time slots in use; 16 free.";
        QTest::newRow("128")
            << 4 << false << "128 / 128 slots" << qint64(0)
            << "RF 1: 128 / 128 time slots – the channel is almost full; a new link may not fit.";
        QTest::newRow("over 128")
            << 4 << true << "144 / 128 slots" << qint64(0)
            << "RF 1: 144 / 128 time slots – the channel is almost full; a new link may not fit.";
    }
    void capacity()
    {
        QFETCH(int, links);
        QFETCH(bool, extra16);
        QFETCH(QString, count);
        QFETCH(qint64, free);
        QFETCH(QString, tip);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/rf/channels",
                          parsed(R"([{"rfChannelId":0,"frequency":518200},{"rfChannelId":1}])"));
        JSONValue::Array list;
        for (int i = 0; i < links; ++i)
            list << JSONValue::object({{"audiolinkId", i}, {"rfChannelId", 0}, {"modeId", 9}});
        if (extra16)
            list << JSONValue::object({{"audiolinkId", 50}, {"rfChannelId", 0}, {"modeId", 8}});
        list << JSONValue::object({{"audiolinkId", 60}, {"rfChannelId", 0}, {"modeId", 999}});
        TestStore::ingest(store, "/api/audio/links", JSONValue(list));
        const QList<AudioLinksModel::Capacity> boxes = AudioLinksModel::capacities(store);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).countText(), count);
        QCOMPARE(boxes.at(0).free, free);
        QCOMPARE(boxes.at(0).tip(), tip);
        QCOMPARE(boxes.at(0).almostFull(), boxes.at(0).used >= 113);
        QCOMPARE(boxes.at(0).frequencyText(), "518.200 MHz");
        QCOMPARE(boxes.at(1).title(), "RF 2");
        QCOMPARE(boxes.at(1).frequencyText(), QString());
        QCOMPARE(boxes.at(1).tip(), "RF 2: 0 / 128 time slots in use; 128 free.");
    }

    void pendingActions_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("shown");
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("empty array") << QByteArray("[]") << false;
        QTest::newRow("empty object") << QByteArray("{}") << false;
        QTest::newRow("string") << QByteArray(R"("x")") << false;
        QTest::newRow("number") << QByteArray("3") << false;
        QTest::newRow("one element") << QByteArray(R"([{"mtUid":1,"action":"link"}])") << true;
        QTest::newRow("object") << QByteArray(R"({"a":1})") << true;
    }
    void pendingActions()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, shown);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        if (!value.isEmpty())
            TestStore::ingest(store, AudioLinksModel::kPendingActionsPath, parsed(value));
        const std::optional<QString> text = AudioLinksModel::pendingActions(store);
        QCOMPARE(text.has_value(), shown);
        if (text)
            QCOMPARE(*JSONValue::parse(*text), parsed(value));
    }

    void portEntries_data()
    {
        QTest::addColumn<bool>("isInput");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<std::optional<qint64>>("link");
        QTest::newRow("link 0") << false << QByteArray(R"({"outputId":0,"micAudiolinkId":0})")
                                << std::optional<qint64>(0);
        QTest::newRow("-1 is free") << false << QByteArray(R"({"outputId":0,"micAudiolinkId":-1})")
                                    << std::optional<qint64>();
        QTest::newRow("numeric text")
            << false << QByteArray(R"({"outputId":0,"micAudiolinkId":"3"})") << std::optional<qint64>(3);
        QTest::newRow("other text is free")
            << false << QByteArray(R"({"outputId":0,"micAudiolinkId":"abc"})") << std::optional<qint64>();
        QTest::newRow("outputs read only their key")
            << false << QByteArray(R"({"outputId":0,"iemAudiolinkId":4})") << std::optional<qint64>();
        QTest::newRow("inputs read only their key")
            << true << QByteArray(R"({"inputId":0,"micAudiolinkId":4,"iemAudiolinkId":5})")
            << std::optional<qint64>(5);
    }
    void portEntries()
    {
        QFETCH(bool, isInput);
        QFETCH(QByteArray, record);
        QFETCH(std::optional<qint64>, link);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, isInput ? "/api/audio/inputs/0" : "/api/audio/outputs/0", parsed(record));
        const QList<AudioLinksModel::PortEntry> entries = AudioLinksModel::portEntries(store, isInput);
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().link, link);
        QCOMPARE(entries.first().path, isInput ? "/api/audio/inputs/0" : "/api/audio/outputs/0");
        QCOMPARE(JSONValue(entries.first().record), parsed(record));
        QCOMPARE(AudioLinksModel::portTitle(isInput, entries.first().id), isInput ? "Input 1" : "Output 1");
    }

    void portRecordThatIsNoObject()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/audio/outputs/2", JSONValue(QStringLiteral("broken")));
        const QList<AudioLinksModel::PortEntry> entries = AudioLinksModel::portEntries(store, false);
        QCOMPARE(entries.size(), 1);
        QVERIFY(entries.first().record.isEmpty());
        QCOMPARE(entries.first().link, std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestAudioLinksModel)
#include "tst_audiolinksmodel.moc"
