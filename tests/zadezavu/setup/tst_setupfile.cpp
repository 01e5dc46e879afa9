// Setup files: reading (problems, accessors, the MADI rule), recognising and
// converting offline base station records, the file's encoding and the
// writer that replaces a file whole or not at all.

#include "foundation/security/SecretRedactor.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/setup/SetupFile.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTest>

using Kind = SetupFile::Problem::Kind;
// Qt Test keeps column values by meta type, so the optional must be known there before load_data()
// can declare a column of it and load() can fetch it.
Q_DECLARE_METATYPE(std::optional<SetupFile::Problem>)

namespace {

// Dereferences the parse result unchecked, so the text must be valid JSON. Damaged input belongs
// in the load() table, which passes raw bytes.
JSONValue parsed(const QByteArray& text)
{
    return *JSONValue::parse(text);
}

// Gives empty bytes when the file is not found or cannot be opened. A load() row that expects
// success then fails as invalid JSON instead of passing unnoticed.
QByteArray fixture(const QString& name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("zadezavu/fixtures/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Calls the constructor directly and so skips the checks of load(). Accessor tests can therefore
// use fragments that have no "format" member.
SetupFile setupOf(const QByteArray& text)
{
    return SetupFile(QUuid::createUuid(), QStringLiteral("t"), parsed(text));
}

/// A value inside a converted root: "a/b" walks objects; "a/b#key" gives
/// the key of every element of the array there (null when missing).
JSONValue convertedAt(const JSONValue& root, const QString& query)
{
    // "devices#mtUid" gives the parts "devices" and "mtUid"; a query without "#" gives one part
    // and returns the value it walked to.
    const QStringList parts = query.split(u'#');
    JSONValue value = root;
    // A step that is missing becomes null and the walk goes on, so a wrong path shows up as a
    // failed comparison.
    for (const QString& step : parts.first().split(u'/', Qt::SkipEmptyParts))
        value = value[step].value_or(JSONValue());
    if (parts.size() == 1)
        return value;
    // Null stands in for an element without the key, so positions in the column still match those
    // in the array. If the value is no array, the column is empty.
    JSONValue::Array column;
    for (const JSONValue& element : value.arrayValue().value_or(JSONValue::Array{}))
        column.append(element[parts.at(1)].value_or(JSONValue()));
    return JSONValue(column);
}

/// A fresh offline station's own document with members replaced; a key
/// "collections|/api/x" replaces one member of "collections".
JSONValue editedOfflineDocument(const QByteArray& edits)
{
    // Starting from a real station's document means a row has to name just the members it changes;
    // the rest stays as toJSON() writes it.
    JSONValue::Object document =
        *OfflineStation::create("Plan", "green", false, false)->toJSON().objectValue();
    const JSONValue::Object changes = *parsed(edits).objectValue();
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        // The bar separates the levels because the inner keys are themselves paths with slashes.
        // "collections|/api/audio/inputs" splits into "collections" and "/api/audio/inputs", while
        // a key without a bar replaces the whole top-level member.
        const QStringList path = it.key().split(u'|');
        if (path.size() == 1) {
            document.insert(it.key(), *it);
            continue;
        }
        // This is a copy of the inner object, so the changed copy must be put back into the
        // document below. If the member is missing or no object, the edit starts from an empty
        // one.
        JSONValue::Object level = document.value(path.first()).objectValue().value_or(JSONValue::Object{});
        level.insert(path.at(1), *it);
        document.insert(path.first(), JSONValue(level));
    }
    return JSONValue(document);
}

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after every row. A
// slot ending in _data fills the table for the slot of the same name.
class TestSetupFile : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    // Conversion tests compare a savedAt with a later reading of Clock::shared().now(). The two
    // agree reliably only while time stands still between them.
    std::unique_ptr<ScopedManualClock> m_clock;
private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        // The expected texts are English, and problemTexts() switches to Estonian, so the language
        // is set anew for every test.
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
        // This flag is static and outlives the test, so cleanup() has to set it back.
        OfflineStation::testNoSave = true;
    }
    void cleanup()
    {
        OfflineStation::testNoSave = false;
        // Secrets are registered through a static call. Without the reset, the "123" from the
        // encoding test could still be masked in tests that run after it.
        SecretRedactor::resetForTesting();
        m_clock.reset();
        m_profile.reset();
    }

    // ---- reading -------------------------------------------------------------------------

    void load_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<std::optional<SetupFile::Problem>>("problem");
        using P = SetupFile::Problem;
        // Qt Test checks the type of each streamed value against its column, so success is a typed
        // empty optional; a bare std::nullopt would not match.
        const auto ok = std::optional<P>();

        QTest::newRow("zero bytes") << QByteArray() << std::optional(P::invalidJSON());
        QTest::newRow("truncated") << QByteArray(R"({"format":"TellarionSetup","devices":[)")
                                   << std::optional(P::invalidJSON());
        // The brackets are balanced, so it is the nesting depth alone that makes this text fail.
        QTest::newRow("deeper than the parser allows")
            << QByteArray(5000, '[') + QByteArray(5000, ']') << std::optional(P::invalidJSON());
        // Valid JSON that is no object counts as foreign, not as invalid.
        QTest::newRow("array") << QByteArray("[]") << std::optional(P::foreignJSON());
        QTest::newRow("no format") << QByteArray(R"({"devices":[]})") << std::optional(P::foreignJSON());
        // The app is judged before the version; the other way round, this row would report
        // newerVersion(5).
        QTest::newRow("other app, even newer")
            << QByteArray(R"({"format":"TellarionSetup","app":"Other","version":5,"devices":[]})")
            << std::optional(P::foreignJSON());
        // Files naming the app "Tellarion" still open, and a missing version is no obstacle.
        QTest::newRow("earlier name")
            << QByteArray(R"({"format":"TellarionSetup","app":"Tellarion","devices":[]})") << ok;
        // Only a text can name a foreign app; a number there is ignored.
        QTest::newRow("numeric app") << QByteArray(R"({"format":"TellarionSetup","app":7,"devices":[]})")
                                     << ok;
        QTest::newRow("version 2") << QByteArray(R"({"format":"TellarionSetup","version":2,"devices":[]})")
                                   << std::optional(P::newerVersion(2));
        // The version is rounded to the nearest whole number before the comparison: 1.4 becomes 1
        // and opens, while 1.5 in the next row becomes 2 and is refused.
        QTest::newRow("version 1.4 reads as 1")
            << QByteArray(R"({"format":"TellarionSetup","version":1.4,"devices":[]})") << ok;
        QTest::newRow("version 1.5 reads as 2")
            << QByteArray(R"({"format":"TellarionSetup","version":1.5,"devices":[]})")
            << std::optional(P::newerVersion(2));
        // Numeric text is read as a number, so "3" is refused just like 3.
        QTest::newRow("version as text") << QByteArray(R"({"format":"TellarionSetup","version":"3","rf":{}})")
                                         << std::optional(P::newerVersion(3));
        QTest::newRow("version 0") << QByteArray(R"({"format":"TellarionSetup","version":0,"rf":{}})") << ok;
        QTest::newRow("only rf object") << QByteArray(R"({"format":"TellarionSetup","rf":{}})") << ok;
        // The format is right, so the file is not foreign, but "rf" counts as content only when it
        // is an object. That leaves nothing to load, hence emptySetup.
        QTest::newRow("only rf array")
            << QByteArray(R"({"format":"TellarionSetup","rf":[]})") << std::optional(P::emptySetup());
        // The version limit holds for offline documents as well, before any conversion result is
        // handed out.
        QTest::newRow("offline, newer")
            << QByteArray(R"({"format":"ZadezavuOfflineStation","version":2,"collections":{}})")
            << std::optional(P::newerVersion(2));
        // The format name alone does not make an offline session; without "collections" the
        // document is treated like any other JSON.
        QTest::newRow("offline without collections")
            << QByteArray(R"({"format":"ZadezavuOfflineStation"})") << std::optional(P::foreignJSON());
        QTest::newRow("small station") << fixture("setup-small.zadezavu") << ok;
        QTest::newRow("offline station") << fixture("offline-station.json") << ok;
    }
    void load()
    {
        QFETCH(QByteArray, data);
        QFETCH(std::optional<SetupFile::Problem>, problem);
        const std::expected<SetupFile, SetupFile::Problem> file = SetupFile::load(data, "x.zadezavu");
        // An empty problem means success, so has_value() must be the opposite of whether the row
        // carries a problem.
        QCOMPARE(file.has_value(), !problem);
        if (problem)
            QCOMPARE(file.error(), *problem);
        else
            QCOMPARE(file->name(), QStringLiteral("x.zadezavu"));
        // fromData() must accept and refuse the same bytes as load(); here only the outcome is
        // compared, not the reason.
        QCOMPARE(SetupFile::fromData(data, "x").has_value(), !problem);
    }

    void eachLoadHasItsOwnId()
    {
        const QByteArray data = fixture("setup-small.zadezavu");
        // Same bytes and same name still give different ids, so an id cannot be used to tell
        // whether two files have equal content.
        QVERIFY(SetupFile::load(data, "a")->id() != SetupFile::load(data, "a")->id());
    }

    void problemTexts()
    {
        using P = SetupFile::Problem;
        QCOMPARE(P::invalidJSON().title(), QStringLiteral("Invalid JSON"));
        QCOMPARE(P::invalidJSON().message(),
                 QStringLiteral(
                     "The file is empty or damaged \u2013 it is not valid JSON. Choose a Corvaneth Air setup "
                     "file (.zadezavu) or an offline base station file."));
        QCOMPARE(P::newerVersion(2).message(),
                 QStringLiteral("The file was saved by a newer version of Corvaneth Air "
                                "(format 2). Update the app to open it."));
        QCOMPARE(P::unreadable("Permission denied").message(), QStringLiteral("Permission denied"));
        // Equality includes the version number carried along. Without that, the load() rows could
        // not tell newerVersion(2) from newerVersion(3).
        QVERIFY(P::newerVersion(2) != P::newerVersion(3));
        // Problems built after the switch speak the new language at once, with no restart.
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QCOMPARE(P::foreignJSON().title(), QStringLiteral("JSON, aga mitte Corvaneth Airi fail"));
        QCOMPARE(P::emptySetup().message(),
                 QStringLiteral("Corvaneth Airi seadistusfailis pole seadmeid, audio ega RF seadeid."));
    }

    void accessorsOfALoadedFile()
    {
        const SetupFile file = *SetupFile::load(fixture("setup-small.zadezavu"), "small.zadezavu");
        QCOMPARE(file.savedAt(), QStringLiteral("2026-03-01T18:30:00Z"));
        QCOMPARE(file.sourceStation(), QStringLiteral("Main stage"));
        QVERIFY(!file.isFromOfflineSession());
        QCOMPARE(file.devices().size(), 3);
        QCOMPARE(file.links().size(), 2);
        QCOMPARE(file.clocks().keys(), QStringList{"/api/audio/interface/wordclock/output"});

        // Missing and wrong-kind levels read as empty, quietly.
        const SetupFile odd = setupOf(R"({"audio":[1],"rf":{"channels":{}},"station":{"name":5}})");
        // "?" stands for a missing time, and also for a station name that is not text, such as the
        // 5 here.
        QCOMPARE(odd.savedAt(), QStringLiteral("?"));
        QCOMPARE(odd.sourceStation(), QStringLiteral("?"));
        QVERIFY(odd.links().isEmpty() && odd.rfChannels().isEmpty() && odd.clocks().isEmpty());
        // Defaults that are absent give an empty optional, whereas a value of the wrong kind is
        // handed out as it is: the 3 below comes back unchanged.
        QVERIFY(!odd.defaults());
        QCOMPARE(setupOf(R"({"defaults":3})").defaults(), std::optional(JSONValue(3)));
    }

    // MADI is in use when an input with a "Madi…" source has an iemAudiolinkId, or an output with
    // a micAudiolinkId has a madi1 or madi2 switch set to "On". Link 0 is a real link and -1 means
    // none, so a test for non-zero would get both wrong.
    void usesMadi_data()
    {
        QTest::addColumn<QByteArray>("audio");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Madi input on link 0")
            << QByteArray(R"({"inputs":[{"inputSource":"Madi1","iemAudiolinkId":0}]})") << true;
        // The link may be stored as text: "3" counts as link 3. The source may carry more text
        // after the "Madi2".
        QTest::newRow("Madi input, link as text")
            << QByteArray(R"({"inputs":[{"inputSource":"Madi2 ch","iemAudiolinkId":"3"}]})") << true;
        QTest::newRow("Madi input without link")
            << QByteArray(R"({"inputs":[{"inputSource":"Madi1","iemAudiolinkId":-1}]})") << false;
        // The source is compared with regard to case.
        QTest::newRow("lower-case source")
            << QByteArray(R"({"inputs":[{"inputSource":"madi1","iemAudiolinkId":0}]})") << false;
        // The leading 1 is no object and must be stepped over without ending the search. Either
        // switch is enough, here madi2.
        QTest::newRow("output with madi switch on")
            << QByteArray(R"({"outputs":[1,{"micAudiolinkId":2,"madi2EnableIfCommandIsDisabled":"On"}]})")
            << true;
        QTest::newRow("output without link")
            << QByteArray(R"({"outputs":[{"micAudiolinkId":-1,"madi1EnableIfCommandIsDisabled":"On"}]})")
            << false;
        QTest::newRow("output switch off")
            << QByteArray(R"({"outputs":[{"micAudiolinkId":2,"madi1EnableIfCommandIsDisabled":"Off"}]})")
            << false;
        // 1e300 fits no integer, so it counts as no link instead of being cut down to some valid
        // number.
        QTest::newRow("link beyond range")
            << QByteArray(R"({"inputs":[{"inputSource":"Madi1","iemAudiolinkId":1e300}]})") << false;
    }
    void usesMadi()
    {
        QFETCH(QByteArray, audio);
        QFETCH(bool, expected);
        // The row's text is spliced in as the "audio" member. The document has no format, which
        // setupOf() permits.
        QCOMPARE(setupOf(R"({"audio":)" + audio + "}").usesMadi(), expected);
    }

    // ---- recognising and converting --------------------------------------------------------

    void isSetup_data()
    {
        // A setup needs its format, no foreign app name, and content such as a "devices" array or
        // an "rf" or "audio" object. An offline session counts too, since it can be converted.
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<bool>("expected");
        QTest::newRow("offline session")
            << QByteArray(R"({"format":"ZadezavuOfflineStation","collections":{}})") << true;
        QTest::newRow("rf object") << QByteArray(R"({"format":"TellarionSetup","rf":{}})") << true;
        // Agrees with the load() row that reports emptySetup for the same document.
        QTest::newRow("rf array alone") << QByteArray(R"({"format":"TellarionSetup","rf":[]})") << false;
        QTest::newRow("audio object") << QByteArray(R"({"format":"TellarionSetup","audio":{}})") << true;
        QTest::newRow("foreign app with devices")
            << QByteArray(R"({"format":"TellarionSetup","app":"WebUI","devices":[]})") << false;
        QTest::newRow("numeric app") << QByteArray(R"({"format":"TellarionSetup","app":3,"devices":[]})")
                                     << true;
        QTest::newRow("no format") << QByteArray(R"({"devices":[]})") << false;
    }
    void isSetup()
    {
        QFETCH(QByteArray, document);
        QFETCH(bool, expected);
        QCOMPARE(SetupFile::isSetup(parsed(document)), expected);
    }

    void isOfflineSession_data()
    {
        // Both conditions are needed: the format as text and "collections" as an object.
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<bool>("expected");
        QTest::newRow("format and collections")
            << QByteArray(R"({"format":"ZadezavuOfflineStation","collections":{}})") << true;
        QTest::newRow("collections array")
            << QByteArray(R"({"format":"ZadezavuOfflineStation","collections":[]})") << false;
        QTest::newRow("no format") << QByteArray(R"({"collections":{}})") << false;
        QTest::newRow("format of another kind") << QByteArray(R"({"format":1,"collections":{}})") << false;
        QTest::newRow("a setup") << QByteArray(R"({"format":"TellarionSetup","collections":{}})") << false;
    }
    void isOfflineSession()
    {
        QFETCH(QByteArray, document);
        QFETCH(bool, expected);
        QCOMPARE(SetupFile::isOfflineSession(parsed(document)), expected);
        // A document that is no offline session is no setup either without a setup's format.
        if (!expected && !document.contains("TellarionSetup"))
            QVERIFY(!SetupFile::isSetup(parsed(document)));
    }

    // Each row edits a fresh station's document, converts it and compares the one place the query
    // points to.
    void conversion_data()
    {
        QTest::addColumn<QByteArray>("edits");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("expected"); // "now": the conversion's own time
        // Zero is a real time, the start of 1970, and must not be mistaken for a missing one.
        QTest::newRow("created at 0")
            << QByteArray(R"({"createdAt":0})") << "savedAt" << QByteArray(R"("1970-01-01T00:00:00Z")");
        QTest::newRow("created at as text")
            << QByteArray(R"({"createdAt":"0"})") << "savedAt" << QByteArray(R"("1970-01-01T00:00:00Z")");
        // Text that is no number falls back to the time of conversion.
        QTest::newRow("created at unreadable")
            << QByteArray(R"({"createdAt":"soon"})") << "savedAt" << QByteArray("now");
        // 7 is listed first and 3 second; the repeated 7 changes nothing. 9 and 5 are not listed,
        // so they follow by id as 5, 9, giving 7, 3, 5, 9.
        QTest::newRow("order: listed by first place, the rest by id")
            << QByteArray(
                   R"({"deviceOrder":[7,3,7],"collections|/api/mts/paired/all":[{"mtUid":9},{"mtUid":5},{"mtUid":3},{"mtUid":7}]})")
            << "devices#mtUid" << QByteArray("[7,3,5,9]");
        // The text "12" has to match the numeric id 12. If it did not, 12 could not come ahead of
        // 5.
        QTest::newRow("order read as numbers")
            << QByteArray(
                   R"({"deviceOrder":["12",4.6],"collections|/api/mts/paired/all":[{"mtUid":5},{"mtUid":12}]})")
            << "devices#mtUid" << QByteArray("[12,5]");
        // An element with no id, an id that is no number, a bare text and an empty object are
        // dropped, which leaves device 1.
        QTest::newRow("devices without a usable id left out")
            << QByteArray(
                   R"({"collections|/api/mts/paired/all":[{"mtUid":1},{"serial":"x"},{"mtUid":"abc"},"text",{}]})")
            << "devices#mtUid" << QByteArray("[1]");
        // Only an absent link member is filled with -1, the value for no link. A null that is
        // present stays null.
        QTest::newRow("link members completed, present ones kept")
            << QByteArray(
                   R"({"collections|/api/mts/paired/all":[{"mtUid":1,"micAudiolinkId":2},{"mtUid":2,"iemAudiolinkId":null}]})")
            << "devices" << QByteArray(R"([{"mtUid":1,"micAudiolinkId":2,"iemAudiolinkId":-1},
                              {"mtUid":2,"micAudiolinkId":-1,"iemAudiolinkId":null}])");
        // "2" sorts as the number 2 but keeps its text form in the result. Sorting by text would
        // put 10 ahead of 9.
        QTest::newRow("ids by number, numeric text included")
            << QByteArray(
                   R"({"collections|/api/audio/inputs":[{"inputId":10},{"inputId":9},{"inputId":"2"}]})")
            << "audio/inputs#inputId" << QByteArray(R"(["2",9,10])");
        // Numeric ids come before the others, so 3 leads even though empty text would sort ahead
        // of "3" if both were compared as text.
        QTest::newRow("a missing id compares as empty text")
            << QByteArray(R"({"collections|/api/audio/inputs":[{"inputId":3,"name":"b"},{"name":"a"}]})")
            << "audio/inputs#name" << QByteArray(R"(["b","a"])");
        // Unlike devices, these lists keep elements without an id. The bare 7 has none, so it
        // sorts as empty text, ahead of "a" and "b".
        QTest::newRow("items of any kind stay")
            << QByteArray(
                   R"({"collections|/api/rf/antennas":[{"antennaPortId":"b"},7,{"antennaPortId":"a"}]})")
            << "rf/antennas" << QByteArray(R"([7,{"antennaPortId":"a"},{"antennaPortId":"b"}])");
        // An object is not turned into a list of its values; the result is an empty array.
        QTest::newRow("collection stored as an object")
            << QByteArray(R"({"collections|/api/audio/links":{"0":{"audiolinkId":0}}})") << "audio/links"
            << QByteArray("[]");
        // isOfflineSession() refuses such a document, but this test calls setupRoot() directly,
        // which must still give empty lists.
        QTest::newRow("collections of another kind")
            << QByteArray(R"({"collections":[{"audiolinkId":0}]})") << "audio/outputs" << QByteArray("[]");
        // "colour" is dropped and the missing outputInterfaces is filled with an empty list.
        QTest::newRow("defaults: only the two")
            << QByteArray(R"({"defaults":{"inputSource":"Madi1","colour":"red"}})") << "defaults"
            << QByteArray(R"({"inputSource":"Madi1","outputInterfaces":[]})");
        // Values that are present are not checked: the null source and the 3 among the interfaces
        // both survive.
        QTest::newRow("defaults copied whole")
            << QByteArray(R"({"defaults":{"inputSource":null,"outputInterfaces":["aoIp",3]}})") << "defaults"
            << QByteArray(R"({"inputSource":null,"outputInterfaces":["aoIp",3]})");
        // When the defaults are no object, both members get their fallback values.
        QTest::newRow("defaults of another kind")
            << QByteArray(R"({"defaults":[1]})") << "defaults"
            << QByteArray(R"({"inputSource":"AoIp","outputInterfaces":[]})");
        QTest::newRow("name not text")
            << QByteArray(R"({"name":5})") << "station/name" << QByteArray(R"("Offline")");
        QTest::newRow("identity copied whole")
            << QByteArray(R"({"singles|/api/device/identity":{"serial":"Z9","extra":[1]}})")
            << "station/identity" << QByteArray(R"({"serial":"Z9","extra":[1]})");
        // Numbers are not turned into text here: 18 gives an empty api, not "18".
        QTest::newRow("schema not text") << QByteArray(R"({"singles|/api/ssc/version":{"schema":18}})")
                                         << "station/api" << QByteArray(R"("")");
        // The output path is kept and the status path of the same interface is left out.
        QTest::newRow("only the setup's clock paths")
            << QByteArray(R"({"singles":{"/api/audio/interface/madi2/output":{"outputClockSource":"Madi2"},
                                         "/api/audio/interface/madi2/status":{}}})")
            << "audio/clocks"
            << QByteArray(R"({"/api/audio/interface/madi2/output":{"outputClockSource":"Madi2"}})");
    }
    void conversion()
    {
        QFETCH(QByteArray, edits);
        QFETCH(QString, query);
        QFETCH(QByteArray, expected);
        const JSONValue root = SetupFile::setupRoot(editedOfflineDocument(edits));
        // "now" is a marker and no valid JSON, so it must be caught before parsed() sees it.
        const JSONValue wanted =
            expected == "now" ? JSONValue(SetupFile::dateText(Clock::shared().now())) : parsed(expected);
        QCOMPARE(convertedAt(root, query), wanted);
        // Whatever was edited, the root is a complete setup of eleven members.
        QCOMPARE(root.objectValue()->keys(),
                 (QStringList{"app", "audio", "convertedFrom", "defaults", "devices", "format", "groups",
                              "rf", "savedAt", "station", "version"}));
        QVERIFY(SetupFile::isSetup(root));
    }

    // Only the format and an empty "collections" are given, so every other value in the result is
    // a fallback. Going through load() also shows that a setup without devices is accepted after
    // conversion.
    void minimalOfflineDocumentIsACompleteSetup()
    {
        const std::expected<SetupFile, SetupFile::Problem> file =
            SetupFile::load(R"({"format":"ZadezavuOfflineStation","collections":{}})", "min.json");
        QVERIFY(file);
        JSONValue::Object root = *file->root().objectValue();
        // take() removes savedAt from this copy, so the remaining members can be compared with a
        // fixed text.
        QCOMPARE(root.take("savedAt"), JSONValue(SetupFile::dateText(Clock::shared().now())));
        QCOMPARE(JSONValue(root), parsed(R"({"format":"TellarionSetup","version":1,"app":"Corvaneth Air",
            "convertedFrom":"ZadezavuOfflineStation",
            "station":{"name":"Offline","host":"offline","identity":null,"api":""},
            "devices":[],
            "audio":{"links":[],"inputs":[],"outputs":[],"clocks":{}},
            "rf":{"channels":[],"antennas":[]},
            "defaults":{"inputSource":"AoIp","outputInterfaces":[]},
            "groups":[]})"));
        // The root now carries the setup's own format, yet the file still reports where it came
        // from.
        QVERIFY(file->isFromOfflineSession());
    }

    // Fills the station through its request handler and passes the encoded document to load(), so
    // the member names the station writes and those the conversion reads are tested against each
    // other.
    void offlineStationBecomesASetup()
    {
        const auto station = OfflineStation::create("Side stage", "green", true, false);
        for (const char* type : {"SKM", "SEK", "SKM"})
            QCOMPARE(station->handle("POST", "/api/mts/paired/all", JSONValue::object({{"type", type}}))
                         .response.status,
                     201);
        QCOMPARE(
            station
                ->handle("POST", "/api/audio/links", JSONValue::object({{"modeId", 4}, {"rfChannelId", 0}}))
                .response.status,
            201);
        // The three devices get the ids 1, 2 and 3. Listing 3, 1, 3 leaves out 2, so the expected
        // order is 3, 1, 2.
        station->setDeviceOrder({3, 1, 3});

        const SetupFile file = *SetupFile::load(*station->toJSON().encodedBytes(), "side.json");
        const JSONValue& root = file.root();
        QVERIFY(file.isFromOfflineSession());
        QCOMPARE(root["format"], std::optional(JSONValue("TellarionSetup")));
        QCOMPARE(root["app"], std::optional(JSONValue("Corvaneth Air")));
        QCOMPARE(file.sourceStation(), QStringLiteral("Side stage"));
        QCOMPARE((*root["station"])["host"], std::optional(JSONValue("offline")));
        QCOMPARE((*root["station"])["api"], std::optional(JSONValue("18.1")));
        // A converted file counts as saved when the station was created, not when it was
        // converted.
        QCOMPARE(file.savedAt(), SetupFile::dateText(station->createdAt()));
        QCOMPARE(root["groups"], std::optional(JSONValue(JSONValue::Array{})));
        // Listed first (first listing wins), then the rest by id.
        QList<qint64> order;
        for (const JSONValue& device : file.devices())
            order << *device["mtUid"]->intValue();
        QCOMPARE(order, (QList<qint64>{3, 1, 2}));
        QCOMPARE((*file.devices().first()["micAudiolinkId"]).intValue(), std::optional<qint64>(-1));
        QCOMPARE(file.links().size(), 1);
        QCOMPARE(file.inputs().size(), 32);
        // Position 10 holding id 10 shows the order by number; by text, "10" would come right
        // after "1".
        QCOMPARE(*file.inputs().at(10)["inputId"], JSONValue(10));
        QCOMPARE(file.clocks().keys(),
                 (QStringList{"/api/audio/interface/madi1/output", "/api/audio/interface/wordclock/output"}));
    }

    void bareOfflineDocumentConverts()
    {
        const SetupFile file = *SetupFile::load(R"({"format":"ZadezavuOfflineStation","collections":{
            "/api/mts/paired/all":[{"mtUid":"7","serial":"X"},{"serial":"no id"}],
            "/api/audio/links":[{"audiolinkId":"b"},{"audiolinkId":10},{"audiolinkId":9},{"audiolinkId":"a"}]}})",
                                                "bare.json");
        const JSONValue& root = file.root();
        QCOMPARE((*root["station"])["name"], std::optional(JSONValue("Offline")));
        // The optional holds a null: the identity member is present without a value, which differs
        // from a missing member.
        QCOMPARE((*root["station"])["identity"], std::optional(JSONValue()));
        QCOMPARE(root["defaults"], std::optional(parsed(R"({"inputSource":"AoIp","outputInterfaces":[]})")));
        QCOMPARE(file.savedAt(), SetupFile::dateText(Clock::shared().now()));
        // The second device has no mtUid and is left out. The first keeps its id as the text "7"
        // and gains both link members.
        QCOMPARE(file.devices().size(), 1);
        QCOMPARE(file.devices().first(),
                 parsed(R"({"mtUid":"7","serial":"X","micAudiolinkId":-1,"iemAudiolinkId":-1})"));
        QList<JSONValue> ids;
        for (const JSONValue& link : file.links())
            ids << *link["audiolinkId"];
        // Numbers among themselves by value, the rest by text ("" before "a").
        QCOMPARE(ids, (QList<JSONValue>{JSONValue(9), JSONValue(10), JSONValue("a"), JSONValue("b")}));
    }

    void openTypesAndFilters()
    {
        // The desktop's MIME database as the package installs it (read on first use).
        const QString packages = m_profile->dataRoot() + "/mime/packages";
        // The package must be in place before the first MIME lookup in this test, or the types
        // below would not be known.
        QVERIFY(QDir().mkpath(packages));
        QVERIFY(QFile::copy(QFINDTESTDATA("../packaging/mime/corvaneth-air.xml"),
                            packages + "/corvaneth-air.xml"));
        QCOMPARE(SetupFile::openContentTypes(),
                 (QStringList{"application/json", "application/x-zadezavu-setup"}));
        // Matching by extension looks at the name alone, so show.zadezavu need not exist.
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile("show.zadezavu", QMimeDatabase::MatchExtension);
        QVERIFY(type.inherits("application/json"));
        // The .cvair extension is known to the MIME package as a kind of JSON but is not among the
        // open dialog's name filters below.
        QVERIFY(QMimeDatabase()
                    .mimeTypeForFile("work.cvair", QMimeDatabase::MatchExtension)
                    .inherits("application/json"));
        QCOMPARE(SetupFile::openNameFilters(), QStringList{"Setup files (*.zadezavu *.json)"});
    }

    // ---- encoding and writing --------------------------------------------------------------------

    void encodingMasksSecretsWithoutBreakingTheDocument()
    {
        // "123" occurs below as a whole text, inside a text and as a number, because masking must
        // treat these differently.
        SecretRedactor::registerSecret("123");
        const auto root = JSONValue::object({{"name", "123"},
                                             {"gain", 123},
                                             {"/api/audio/interface/madi1/output", "x123y"},
                                             {"auth", "Basic dXNlcjpwYXNzd29yZA=="}});
        const QByteArray bytes = *SetupFile::encode(root);
        QVERIFY(bytes.contains(R"("\/api\/audio\/interface\/madi1\/output")"));
        // The quote after 123 limits the search to the end of a text, so the number in "gain" does
        // not match. The "auth" value was never registered and is masked all the same.
        QVERIFY(!bytes.contains("123\"") && !bytes.contains("dXNlcjpw"));
        const JSONValue back = parsed(bytes);
        // The mask is four bullets whatever the length of the secret, here three characters.
        QCOMPARE(back["name"], std::optional(JSONValue("\u2022\u2022\u2022\u2022")));
        // The number stays, since bullets in its place would no longer be valid JSON.
        QCOMPARE(back["gain"], std::optional(JSONValue(123)));
        QCOMPARE(back["/api/audio/interface/madi1/output"],
                 std::optional(JSONValue("x\u2022\u2022\u2022\u2022y")));
        // JSON has no form for NaN, so encode() gives no bytes at all instead of a changed value.
        QVERIFY(!SetupFile::encode(JSONValue::object({{"bad", std::nan("")}})));
    }

    void dateTextIsIsoUtc()
    {
        // 03:04:05.678 at an offset of 7200 seconds is 01:04:05 UTC. The milliseconds are cut off;
        // rounding would give second 06.
        const QDateTime t(QDate(2026, 1, 2), QTime(3, 4, 5, 678), Qt::OffsetFromUTC, 7200);
        QCOMPARE(SetupFile::dateText(t), QStringLiteral("2026-01-02T01:04:05Z"));
    }

    void writeReplacesTheFileWholeOrNotAtAll()
    {
        const QString path = m_profile->path() + "/show.zadezavu";
        QVERIFY(SetupFile::write("first", path));
        // The second write finds the file already there and must replace its content, not append
        // to it or fail.
        QVERIFY(SetupFile::write("second version", path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second version"));

        // A folder of that name cannot be replaced: the error is said and it stays.
        const QString folder = m_profile->path() + "/taken.zadezavu";
        // The inner folder makes the target a non-empty directory, which cannot be replaced by
        // renaming a file over it.
        QVERIFY(QDir().mkpath(folder + "/inner"));
        const std::expected<void, QString> failed = SetupFile::write("data", folder);
        QVERIFY(!failed);
        // The message gives the file's name without its folder. Only the start is compared,
        // because the reason that follows depends on the system.
        QVERIFY(failed.error().startsWith(QStringLiteral("Could not write \u201ctaken.zadezavu\u201d: ")));
        QVERIFY(QFileInfo(folder + "/inner").isDir());
        // The wildcard would also catch a temporary file named after the target. QDir::Files
        // leaves out the folder itself, so an empty list means the failed write left nothing
        // behind.
        QCOMPARE(QDir(m_profile->path()).entryList({"taken.zadezavu*"}, QDir::Files), QStringList());
    }
};

// Runs on QCoreApplication, so no display is needed. The moc include below is required because a
// class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestSetupFile)
#include "tst_setupfile.moc"
