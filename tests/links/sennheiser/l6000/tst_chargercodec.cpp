/*
 * Checks ChargerCodec against fixed JSON datagrams: how answers become charger and bay readings,
 * and how requests are encoded down to the exact text. Most tests are table-driven: a slot ending
 * in _data fills rows, and the slot of the same name runs once per row, fetching columns by name.
 * JSON text is parsed first, either directly or through SSC, and the codec is then called as a set
 * of static functions, so no device or network takes part. The test profile is the only state the
 * tests share; it is rebuilt around each run, together with the language, so no row depends on an
 * earlier one.
 */
#include "foundation/net/SSC.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "support/OptionalMetaTypes.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>

// Test columns travel through QVariant, so a type used in addColumn, QFETCH or QTEST needs a
// metatype. The name write tests use both the plain outcome and its optional.
Q_DECLARE_METATYPE(std::optional<ChargerNameWrite>)
Q_DECLARE_METATYPE(ChargerNameWrite)

class TestChargerCodec : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

    // Callers that dereference the result at once must pass valid JSON, since text that does not
    // parse leaves nothing to dereference.
    static std::optional<JSONValue> json(const char* text)
    {
        if (!text)
            return std::nullopt;
        return JSONValue::parse(QByteArray(text));
    }

    /// A datagram's values at the paths asked, as SSC::get hands them over.
    static QMap<QString, JSONValue> answered(const QByteArray& datagram, const QList<QStringList>& paths)
    {
        // Keys are the path parts joined by a slash, so device, name becomes "device/name". A
        // datagram that does not parse gives an empty map, and a path the reply lacks gets no
        // entry; the codec therefore sees a missing key where a charger stayed silent.
        QMap<QString, JSONValue> values;
        const std::optional<JSONValue> reply = SSC::parseReply(datagram);
        if (!reply)
            return values;
        for (const QStringList& path : paths) {
            if (const auto value = SSC::value(path, *reply))
                values.insert(path.join(u'/'), *value);
        }
        return values;
    }

    // Stands in for the fetch: one identity datagram and one datagram holding all module trees.
    // The same module text is filtered once per module, each time with that module's own paths, so
    // the list holds four maps in module order, with module 1 at index 0. A module that did not
    // answer still has its map, only an empty one.
    static SSCFetchResult readDatagrams(const QByteArray& identity, const QByteArray& modules)
    {
        QList<QMap<QString, JSONValue>> answers;
        for (int module = 1; module <= 4; ++module)
            answers.append(answered(modules, ChargerCodec::chargerModulePaths(module)));
        return ChargerCodec::readCharger(answered(identity, ChargerCodec::chargerIdentityPaths()), answers);
    }

private Q_SLOTS:
    // QTest calls this before each data row as well as before each plain test. Setting the
    // language here undoes the switch to "et" that texts() makes, whatever order the tests run in.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    // Each row gives the three raw inputs of a bay and the readings expected from them. The
    // detection and param texts are JSON, so a JSON string needs its own quotes, while led is
    // plain text. An empty optional such as P() means the reading must be missing, which is not
    // the same as zero.
    void bay_data()
    {
        QTest::addColumn<QString>("detection");
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("led");
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("charging");
        QTest::addColumn<std::optional<qint64>>("percent");
        QTest::addColumn<std::optional<double>>("voltage");
        QTest::addColumn<std::optional<qint64>>("toFull");
        using P = std::optional<qint64>;
        using V = std::optional<double>;
        // An empty text stands for a value not given.
        QTest::newRow("detected false, flashing") << "false"
                                                  << ""
                                                  << "YELLOW_FLASHING" << false << false << P() << V() << P();
        // Without a detection value the LED decides whether a battery is there. This colour begins
        // with green but also names red and blinks, so a match on the first word alone would
        // wrongly report a battery.
        QTest::newRow("no detection, green_red lower case")
            << ""
            << ""
            << "green_red_blink" << false << false << P() << V() << P();
        QTest::newRow("no detection, green") << ""
                                             << ""
                                             << "GREEN" << true << false << P() << V() << P();
        // The same key may carry millivolts or volts: 8250 here and 8.25 in the next row must both
        // read as 8.25 V. The next row also gives detection as the number 1, which counts as true.
        QTest::newRow("millivolts in an object") << "true"
                                                 << R"({"voltage":8250})"
                                                 << "" << true << false << P() << V(8.25) << P();
        QTest::newRow("volts in an object") << "1"
                                            << R"({"voltage":8.25})"
                                            << "" << true << false << P() << V(8.25) << P();
        // Array parameters are read by position, counted from 0: 8250 at 1 is the voltage and
        // gives 8.25 V, 99 at 7 is the percentage, and 1 at 10 is the time to full in hours and
        // gives 60 minutes. Position 3 is the current; it is 0 here, so the bay is not charging.
        QTest::newRow("array") << "true"
                               << "[30,8250,0,0,0,0,0,99,0,0,1]"
                               << "" << true << false << P(99) << V(8.25) << P(60);
        // Charging needs more than a current: at 100 percent the bay counts as full even though 50
        // still flows. The next row, with 99 percent and the same current, does charge.
        QTest::newRow("full at 100 with current") << "true"
                                                  << R"({"soc":100,"current":50})"
                                                  << "" << true << false << P(100) << V() << P();
        QTest::newRow("99 with current charges") << "true"
                                                 << R"({"soc":99,"current":50})"
                                                 << "" << true << true << P(99) << V() << P();
        // A percentage above 100 is dropped as a reading, and it must not pass for full either:
        // with the percentage missing, the current alone makes the bay charging.
        QTest::newRow("101 is no percent, still charging") << "true"
                                                           << R"({"soc":101,"current":50})"
                                                           << "" << true << true << P() << V() << P();
        // The value at position 10 is out of range, so the time to full is missing, and the 5
        // after it does not bring it back. The zeros at the other positions are real readings: the
        // percentage is 0 and the voltage 0 V, not missing.
        QTest::newRow("time to full 100 h is none") << "true"
                                                    << "[0,0,0,0,0,0,0,0,0,0,100,5]"
                                                    << "" << true << false << P(0) << V(0) << P();
        QTest::newRow("time to full -1 is none") << "true"
                                                 << "[0,0,0,0,0,0,0,0,0,0,-1]"
                                                 << "" << true << false << P(0) << V(0) << P();
        // A detection that is present but is neither a boolean nor a number is treated like none
        // at all, so the LED is asked, and OFF means no battery.
        QTest::newRow("detection no number falls to LED") << "\"x\""
                                                          << ""
                                                          << "OFF" << false << false << P() << V() << P();
        // Converting 1e300 to a 64-bit integer is undefined behaviour in C++, so the range has to
        // be checked before the conversion. One such value must not spoil its neighbours: the
        // voltage at position 1 still reads 8.25 V.
        QTest::newRow("hostile: numbers beyond 64 bits read as none")
            << "true"
            << "[1e300,8250,1e300,1e300,1e300,1e300,1e300,1e300,1e300,1e300,1e300]"
            << "" << true << false << P() << V(8.25) << P();
        // The parameters as a whole must be an array or an object. A bare JSON string yields no
        // reading even when its text is a number, but the bay stays present because detection said
        // so.
        QTest::newRow("hostile: parameters as text") << "true"
                                                     << R"("8250")"
                                                     << "" << true << false << P() << V() << P();
    }
    void bay()
    {
        QFETCH(QString, detection);
        QFETCH(QString, param);
        QFETCH(QString, led);
        // An empty column has to become a missing value before parsing, so that the codec is
        // tested with no input and not with whatever an empty text parses to.
        const auto d = detection.isEmpty() ? std::nullopt : JSONValue::parse(detection);
        const auto p = param.isEmpty() ? std::nullopt : JSONValue::parse(param);
        // Module 2, bay 1, module type 1: the first two numbers make the id "2-1", and the third
        // gives the type text checked below, which is the same in each row.
        const ChargerSlot slot =
            ChargerCodec::makeSlot(2, 1, 1, d, p, led.isEmpty() ? std::nullopt : std::optional<QString>(led));
        QCOMPARE(slot.id, QStringLiteral("2-1"));
        QTEST(slot.present, "present");
        QTEST(slot.charging, "charging");
        QTEST(slot.percent, "percent");
        QTEST(slot.voltage, "voltage");
        QTEST(slot.timeToFullMin, "toFull");
        QCOMPARE(slot.type, std::optional<QString>(QStringLiteral("LM 6060 (BA 60/BA 61)")));
        if (!slot.present)
            QVERIFY(!slot.temperature && !slot.currentMA && !slot.cycles);
    }

    // A charger marks a reading it does not know with 0xFF00 (a temperature
    // with -128): shown as missing, while the values beside the markers are
    // measurements.
    void noValueMarkers_data()
    {
        QTest::addColumn<QString>("param");
        QTest::addColumn<QStringList>("missing");
        // Current is not in this list: no row marks it, and the test expects it to read 10 each
        // time, which shows that a marker affects only its own value.
        const QStringList all{"temperature", "voltage", "capacity", "energy", "percent", "cycles"};
        QTest::newRow("array") << "[-128,65280,65280,10,65280,1,2,65280,65280,90]" << all;
        // Raw string pieces next to each other are joined by the compiler, so the two lines form
        // one JSON object. The split only keeps the lines short.
        QTest::newRow("object")
            << R"({"temperature":-128,"voltage":65280,"capacity":65280,"current":10,"energy":65280,)"
               R"("soc":65280,"cycle_count":65280})"
            << all;
        // Covers the second set of key names, such as temp, voltage_mv and percent, and numbers
        // sent as text. A quoted marker must be recognised like a bare one.
        QTest::newRow("object, markers as texts under the other keys")
            << R"({"temp":"-128","voltage_mv":"65280","capacity":"65280","current":10,"energy":"65280",)"
               R"("percent":"65280","cycles":"65280"})"
            << all;
        // Only the exact markers mean missing. The neighbours -127, 65279 and 65281 are ordinary
        // readings, so a comparison such as "at or above 0xFF00" would lose the energy and the
        // cycles in this row.
        QTest::newRow("one below and above the markers")
            << "[-127,65279,65279,10,65281,1,2,100,65281,90]" << QStringList{};
    }
    void noValueMarkers()
    {
        QFETCH(QString, param);
        QFETCH(QStringList, missing);
        // No LED is passed, so detection alone makes the bay present. That matters because a bay
        // without a battery has no readings, and all values would then look missing for the wrong
        // reason.
        const ChargerSlot slot =
            ChargerCodec::makeSlot(1, 1, 1, JSONValue(true), JSONValue::parse(param), {});
        QVERIFY(slot.present);
        const QMap<QString, bool> has{
            {"temperature", slot.temperature.has_value()}, {"voltage", slot.voltage.has_value()},
            {"capacity", slot.capacityMAh.has_value()},    {"energy", slot.energyMWh.has_value()},
            {"percent", slot.percent.has_value()},         {"cycles", slot.cycles.has_value()}};
        // The two sides must differ: a value is either present or listed as missing. This catches
        // a marker shown as a reading as well as a reading lost, and the key is printed to tell
        // which value failed.
        for (auto it = has.cbegin(); it != has.cend(); ++it)
            QVERIFY2(it.value() != missing.contains(it.key()), qPrintable(it.key()));
        QCOMPARE(slot.currentMA, std::optional<qint64>(10));
        if (missing.isEmpty()) {
            QCOMPARE(slot.temperature, std::optional<double>(-127));
            // 65279 is read as millivolts and becomes 65.279 V. The marker therefore has to be
            // compared with the raw number, before it is scaled to volts.
            QCOMPARE(slot.voltage, std::optional<double>(65.279));
            QCOMPARE(slot.cycles, std::optional<qint64>(65281));
        }
    }

    // Whole answers as a charger sends them: identity and the four modules'
    // trees in one datagram each. "bays" lists each bay as id, then "+" for a
    // battery or "-" for none.
    void charger_data()
    {
        QTest::addColumn<QByteArray>("identity");
        QTest::addColumn<QByteArray>("modules");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("name");
        QTest::addColumn<std::optional<bool>>("storageMode");
        QTest::addColumn<std::optional<QString>>("warnings");
        QTest::addColumn<QStringList>("bays");
        QTest::addColumn<bool>("isCharger");
        using B = std::optional<bool>;
        using W = std::optional<QString>;
        // Bays come out in module and bay order. Module 4 mentions only its second bay, yet 4-1 is
        // listed as well, without a battery; modules 2 and 3 sent nothing and add no bays. The
        // warnings list is kept as its compact JSON text.
        QTest::newRow("valid")
            << QByteArray(R"({"device":{"name":"Rack","identity":{"product":"L 6000","version":"2.1",)"
                          R"("serial":"4711"},"storage_mode":false,"warnings":["Fan"]}})")
            << QByteArray(
                   R"({"slot1":{"type":1,"subslot1":{"accu_detection":true,"accu_parameter":[31.5,8250]},)"
                   R"("subslot2":{"accu_detection":false,"led":"OFF"}},)"
                   R"("slot4":{"type":2,"subslot2":{"led":"GREEN"}}})")
            << "4711"
            << "Rack" << B(false) << W(R"(["Fan"])") << QStringList{"1-1+", "1-2-", "4-1-", "4-2+"} << true;
        // The JSON escapes decode to real NUL and escape characters inside the name and the
        // serial. They are dropped and the rest is joined, so the serial reads 4711. The product
        // without a blank, L6000, is still recognised.
        QTest::newRow("hostile: NUL and control characters in the name")
            << QByteArray(R"({"device":{"name":"Ra\u0000ck\u001b","identity":{"product":"L6000",)"
                          R"("serial":"47\u000011"}}})")
            << QByteArray("{}") << "4711"
            << "Rack" << B() << W() << QStringList{} << true;
        // The serial is a number and so is not used; the first MAC takes its place, in capitals
        // and without colons. A storage mode of 2 counts as on. The datagram ends in a newline and
        // a NUL, which the parser has to tolerate; the explicit length 2 is needed because
        // QByteArray would otherwise stop at the NUL.
        QTest::newRow("MAC in place of a serial that is no text")
            << QByteArray(
                   R"({"device":{"identity":{"serial":5},"network":{"ether":{"macs":["0a:1b:2c:3d:4e:5f"]}},)"
                   R"("storage_mode":2}})") +
                   QByteArray("\n\0", 2)
            << QByteArray("{}") << "0A1B2C3D4E5F"
            << "" << B(true) << W() << QStringList{} << false;
        // Type 0 is a dummy panel and has no bays, even though its first bay claims a battery. A
        // module whose only value is null counts as silent. The product name alone makes this a
        // charger.
        QTest::newRow("dummy panels and silent modules")
            << QByteArray(R"({"device":{"identity":{"product":"Battery charger"}}})")
            << QByteArray(R"({"slot1":{"type":0,"subslot1":{"accu_detection":true}},"slot2":{"type":null}})")
            << ""
            << "" << B() << W() << QStringList{} << true;
        // Both texts end in the middle of a value, so neither parses and nothing is taken over
        // from the readable beginning, not even the name or the serial.
        QTest::newRow("truncated: cut inside the datagram")
            << QByteArray(R"({"device":{"name":"Rack","identity":{"serial":"4711")")
            << QByteArray(R"({"slot1":{"type":1,"subslot1":{"accu_detection":tr)") << ""
            << "" << B() << W() << QStringList{} << false;
        // One value is enough for a module to show both its bays, here without a type because none
        // was sent. EM 6000 is not a charger even though bays were read.
        QTest::newRow("truncated: a bay with only its detection")
            << QByteArray(R"({"device":{"identity":{"product":"EM 6000"}}})")
            << QByteArray(R"({"slot3":{"subslot1":{"accu_detection":1}}})") << ""
            << "" << B() << W() << QStringList{"3-1+", "3-2-"} << false;
        // Values of the wrong kind read as missing and must not hide their neighbours. Module 1
        // still shows its two bays, without a type or batteries, and those bays make the device a
        // charger although the product is unusable. Module 2 is a list and adds nothing, and
        // module 5 lies outside the four that are asked for.
        QTest::newRow("hostile: every value of the wrong kind")
            << QByteArray(R"({"device":{"name":{"x":1},"identity":{"product":[1],"serial":null},)"
                          R"("network":{"ether":{"macs":"0a:1b"}},"storage_mode":"on","warnings":null}})")
            << QByteArray(
                   R"({"slot1":{"type":"x","subslot1":{"accu_detection":"x","accu_parameter":{"soc":"x"},)"
                   R"("led":7}},"slot2":[1,2],"slot5":{"type":1,"subslot1":{"accu_detection":true}}})")
            << ""
            << "" << B() << W() << QStringList{"1-1-", "1-2-"} << true;
    }
    void charger()
    {
        QFETCH(QByteArray, identity);
        QFETCH(QByteArray, modules);
        QFETCH(QStringList, bays);
        const SSCFetchResult r = readDatagrams(identity, modules);
        // Holds for the truncated row too: this reader does not judge whether the device was
        // reached. It sees only values and no address, so the host stays empty.
        QVERIFY(r.reachable);
        QVERIFY(r.host.isEmpty());
        QTEST(r.serial, "serial");
        QTEST(r.name, "name");
        QTEST(r.storageMode, "storageMode");
        QTEST(r.warnings, "warnings");
        QTEST(r.isCharger, "isCharger");
        QStringList read;
        for (const ChargerSlot& slot : r.slots) {
            read.append(slot.id + (slot.present ? u'+' : u'-'));
            // The type text and the type number come as a pair: a bay whose module sent no usable
            // type must have neither.
            QCOMPARE(slot.type.has_value(), slot.moduleType.has_value());
        }
        QCOMPARE(read, bays);
    }

    // Warnings that say nothing, namely an empty text, a lone dash, an empty list and an empty
    // object, read as missing so that they are not shown as a warning. A whole number loses its
    // fraction, 3.0 giving "3", while 2.5 stays as it is.
    void texts()
    {
        QCOMPARE(ChargerCodec::warningsText(*json(R"("")")), std::nullopt);
        QCOMPARE(ChargerCodec::warningsText(*json(R"("–")")), std::nullopt);
        QCOMPARE(ChargerCodec::warningsText(*json("[]")), std::nullopt);
        QCOMPARE(ChargerCodec::warningsText(*json("{}")), std::nullopt);
        QCOMPARE(ChargerCodec::warningsText(*json("true")), std::optional<QString>(QStringLiteral("jah")));
        QCOMPARE(ChargerCodec::warningsText(*json("3.0")), std::optional<QString>(QStringLiteral("3")));
        QCOMPARE(ChargerCodec::warningsText(*json("2.5")), std::optional<QString>(QStringLiteral("2.5")));
        // Switches the language in the middle of the test, so the type name has to be looked up at
        // the time of the call. A text cached under "en" would fail here.
        setTestLanguage("et");
        QCOMPARE(ChargerCodec::moduleTypeName(3), std::optional<QString>(QStringLiteral("Tundmatu / viga")));
    }

    // The flag decides only for a product name that says nothing: X follows it both ways. EM 6000
    // is turned down even with the flag set, and the two known charger names are accepted without
    // it.
    void products()
    {
        QVERIFY(!ChargerCodec::isChargerProduct(QStringLiteral("EM 6000"), true));
        QVERIFY(ChargerCodec::isChargerProduct(QStringLiteral("L 6000"), false));
        QVERIFY(ChargerCodec::isChargerProduct(QStringLiteral("Battery charger"), false));
        QVERIFY(ChargerCodec::isChargerProduct(QStringLiteral("X"), true));
        QVERIFY(!ChargerCodec::isChargerProduct(QStringLiteral("X"), false));
    }

    // The limit may come inside lists or bare, under different keys, and as a number or as text.
    // Anything that gives no positive number for the path device/name reads as no limit.
    void nameLimit_data()
    {
        QTest::addColumn<QByteArray>("answer"); // empty: no answer
        QTest::addColumn<std::optional<qint64>>("limit");
        using L = std::optional<qint64>;
        QTest::newRow("in a list") << QByteArray(R"({"osc":{"limits":[{"device":{"name":[{"max":12}]}}]}})")
                                   << L(12);
        // No lists this time, another key, and the number as text: "20" must still give 20.
        QTest::newRow("bare") << QByteArray(R"({"osc":{"limits":{"device":{"name":{"max_length":"20"}}}}})")
                              << L(20);
        QTest::newRow("no answer") << QByteArray() << L();
        QTest::newRow("an error") << QByteArray(R"({"osc":{"error":[{"device":{"name":[404]}}]}})") << L();
        QTest::newRow("truncated: an empty list") << QByteArray(R"({"osc":{"limits":[]}})") << L();
        // The bound belongs to another leaf. A search for the first max anywhere in the tree would
        // wrongly return 9.
        QTest::newRow("another path")
            << QByteArray(R"({"osc":{"limits":[{"device":{"alias":[{"max":9}]}}]}})") << L();
        // Neither 0 nor -3 can be a length limit. Taking 0 at face value would cut each name to
        // nothing.
        QTest::newRow("hostile: no positive bound")
            << QByteArray(R"({"osc":{"limits":[{"device":{"name":[{"max":0,"length":-3}]}}]}})") << L();
        QTest::newRow("hostile: limits no tree") << QByteArray(R"({"osc":{"limits":"max 12"}})") << L();
    }
    void nameLimit()
    {
        QFETCH(QByteArray, answer);
        // An empty column stands for silence, so it becomes a missing reply and is not handed to
        // the parser.
        const std::optional<JSONValue> reply = answer.isEmpty() ? std::nullopt : SSC::parseReply(answer);
        QTEST(ChargerCodec::readNameLimit(reply), "limit");
    }

    // What a write's answer and the read-back after it tell, for a write of "Stage".
    void nameAnswers_data()
    {
        // The two columns differ where the answer is readable but does not confirm the name. After
        // the write that leaves the outcome open, shown as an empty optional, and a read-back has
        // to settle it. In the read-back the same answer is final and counts as refused.
        QTest::addColumn<QByteArray>("answer"); // empty: no answer
        QTest::addColumn<std::optional<ChargerNameWrite>>("written");
        QTest::addColumn<ChargerNameWrite>("readBack");
        using W = std::optional<ChargerNameWrite>;
        QTest::newRow("echoed") << QByteArray(R"({"device":{"name":"Stage"}})")
                                << W(ChargerNameWrite::accepted) << ChargerNameWrite::accepted;
        QTest::newRow("no answer") << QByteArray() << W(ChargerNameWrite::noReply)
                                   << ChargerNameWrite::noReply;
        QTest::newRow("an error") << QByteArray(R"({"osc":{"error":[{"device":{"name":[403]}}]}})")
                                  << W(ChargerNameWrite::refused) << ChargerNameWrite::refused;
        // A charger may echo the name it had before. Straight after the write this proves nothing,
        // but a read-back that still says "Old" when "Stage" was written means the write did not
        // take.
        QTest::newRow("the old name")
            << QByteArray(R"({"device":{"name":"Old"}})") << W() << ChargerNameWrite::refused;
        QTest::newRow("no name in it") << QByteArray(R"({"device":{}})") << W() << ChargerNameWrite::refused;
        // The list contains the right text, but a name must be a plain text, so this is not taken
        // as a confirmation.
        QTest::newRow("hostile: a name of another kind")
            << QByteArray(R"({"device":{"name":["Stage"]}})") << W() << ChargerNameWrite::refused;
    }
    void nameAnswers()
    {
        QFETCH(QByteArray, answer);
        const std::optional<JSONValue> reply = answer.isEmpty() ? std::nullopt : SSC::parseReply(answer);
        const QString name = QStringLiteral("Stage");
        QTEST(ChargerCodec::readNameWritten(reply, name), "written");
        QTEST(ChargerCodec::readNameReadBack(reply, name), "readBack");
    }

    // The requests, as the charger reads them.
    void nameRequests()
    {
        // A value at the leaf writes it and a null asks for it; the two requests differ in nothing
        // else. The limit question exists in two forms, with its tree inside a list or bare,
        // chosen by the flag.
        QCOMPARE(ChargerCodec::nameWrite(QStringLiteral("Stage")).encoded(),
                 QString::fromLatin1(R"({"device":{"name":"Stage"}})"));
        QCOMPARE(ChargerCodec::nameQuestion().encoded(), QString::fromLatin1(R"({"device":{"name":null}})"));
        QCOMPARE(ChargerCodec::nameLimitQuestion(true).encoded(),
                 QString::fromLatin1(R"({"osc":{"limits":[{"device":{"name":null}}]}})"));
        QCOMPARE(ChargerCodec::nameLimitQuestion(false).encoded(),
                 QString::fromLatin1(R"({"osc":{"limits":{"device":{"name":null}}}})"));
    }

    // Characters as people count them: a letter with its marks, a flag.
    void cutToLimit_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("cut");
        QTest::newRow("fits") << "Stage left" << qint64(16) << "Stage left";
        QTest::newRow("exactly the limit") << "Stage" << qint64(5) << "Stage";
        // Fourteen letters are cut to twelve: the capital and eleven of the thirteen small ones.
        // Each takes two bytes in UTF-8, so counting bytes would keep only six.
        QTest::newRow("accented letters") << "Ä" + QString(13, u'ä') << qint64(12) << "Ä" + QString(11, u'ä');
        // Five UTF-16 units make three characters: e with an accent, e with an accent, and e. A
        // limit of 2 keeps four units; cutting after two units would leave a single letter.
        QTest::newRow("combining marks stay with their letter")
            << QStringLiteral("e\u0301e\u0301e") << qint64(2) << QStringLiteral("e\u0301e\u0301");
        // The flag is two regional indicators of two UTF-16 units each, so a limit of one
        // character keeps four units. Cutting by units or code points would split it.
        QTest::newRow("a flag is one")
            << QStringLiteral("\U0001F1EA\U0001F1EAx") << qint64(1) << QStringLiteral("\U0001F1EA\U0001F1EA");
    }
    void cutToLimit()
    {
        QFETCH(QString, name);
        QFETCH(qint64, limit);
        QTEST(ChargerCodec::cutToLimit(name, limit), "cut");
    }

    // ---- subscriptions ---------------------------------------------------------------------

    // One datagram per module that keeps a leaf, then the warnings; the
    // leaves a charger rejected stay out of later batches and cancels.
    void subscriptionBatch_data()
    {
        // The skip column uses the same slash-joined paths that readSubscriptionDatagram reports
        // as unsupported, so its result can be fed back into the next batch.
        QTest::addColumn<QStringList>("skip");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("datagrams");
        // The third datagram shows most: in a full batch it is module 3, and when an earlier
        // module drops out, the next one moves up into its place. The %1 in the template below is
        // the LED of bay 3-2, filled in or left out by each row.
        QTest::addColumn<QString>("third"); // the third datagram, compact
        // moc reads a "#" in a raw string as a directive: "@" stands in for it.
        const QString module3 =
            QString::fromLatin1(
                R"({"osc":{"state":{"subscribe":[{"@":{"count":1000,"lifetime":30},"slot3":{"subslot1":)"
                R"({"accu_detection":null,"accu_parameter":null,"led":null},"subslot2":{"accu_detection":null,)"
                R"("accu_parameter":null%1},"type":null}}]}}})")
                .replace(u'@', u'#');
        // Five datagrams: four modules and the warnings.
        QTest::newRow("all") << QStringList{} << false << 5 << module3.arg(R"(,"led":null)");
        QTest::newRow("the LED of bay 3-2 rejected")
            << QStringList{"slot3/subslot2/led"} << false << 5 << module3.arg("");
        // A cancel names the same leaves as the subscription it ends, and only the settings in
        // front change: cancel takes the place of count and lifetime.
        QTest::newRow("a cancel leaves it out too")
            << QStringList{"slot3/subslot2/led"} << true << 5
            << module3.arg("").replace(R"({"count":1000,"lifetime":30})", R"({"cancel":true})");
        QStringList module2;
        for (const char* leaf : {"type", "subslot1/accu_detection", "subslot1/led", "subslot1/accu_parameter",
                                 "subslot2/accu_detection", "subslot2/led", "subslot2/accu_parameter"})
            module2.append(QStringLiteral("slot2/") + QString::fromLatin1(leaf));
        // With all seven leaves of module 2 rejected, no empty datagram is sent for it. Four
        // remain, and the third is now module 4, hence the changed slot name.
        QTest::newRow("a module with every leaf rejected")
            << module2 << false << 4 << module3.arg(R"(,"led":null)").replace("slot3", "slot4");
        QStringList all{"device/warnings"};
        for (int module = 1; module <= 4; ++module) {
            // Reuses the leaves of module 2 for each module: mid(5) cuts off "slot2", so
            // "slot2/subslot1/led" becomes "slot3/subslot1/led" for module 3.
            for (const QString& leaf : std::as_const(module2))
                all.append(QStringLiteral("slot") + QString::number(module) + leaf.mid(5));
        }
        QTest::newRow("every leaf rejected") << all << false << 0 << QString();
    }
    void subscriptionBatch()
    {
        QFETCH(QStringList, skip);
        QFETCH(bool, cancel);
        QFETCH(int, datagrams);
        const QList<JSONValue> batch =
            ChargerCodec::subscriptionBatch(QSet<QString>(skip.begin(), skip.end()), cancel);
        // A wrong count ends the test here, so the access to the third datagram below stays within
        // the list. The row with no datagrams skips both text checks.
        QCOMPARE(batch.size(), datagrams);
        if (datagrams >= 3)
            QTEST(batch.at(2).encoded(), "third");
        // Five datagrams mean that nothing was dropped as a whole, so the last one has to be the
        // warnings, with the same settings as the modules.
        if (datagrams == 5)
            QCOMPARE(
                batch.last().encoded(),
                QString::fromLatin1(
                    cancel
                        ? R"({"osc":{"state":{"subscribe":[{"@":{"cancel":true},"device":{"warnings":null}}]}}})"
                        : R"({"osc":{"state":{"subscribe":[{"@":{"count":1000,"lifetime":30},"device":{"warnings":null}}]}}})")
                    .replace(u'@', u'#'));
    }

    void subscriptionDatagram_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<bool>("renew");
        QTest::addColumn<QStringList>("unsupported");
        QTest::addColumn<int>("notifications");
        QTest::newRow("bare acknowledgement")
            << QByteArray(R"({"osc":{"state":{"subscribe":[{"\u0023":{"count":1000}}]}}})") << true << false
            << false << QStringList{} << 0;
        // The settings under # are not a value, and the 7 is no object, so the list yields one
        // notification. In the row before, an entry with nothing but settings is an answer without
        // any notification.
        QTest::newRow("answer with values")
            << QByteArray(R"({"osc":{"state":{"subscribe":[{"\u0023":{},"slot1":{"type":1}},7]}}})") << true
            << false << false << QStringList{} << 1;
        QTest::newRow("empty answer list") << QByteArray(R"({"osc":{"state":{"subscribe":[]}}})") << false
                                           << false << false << QStringList{} << 0;
        // Values may also arrive at the top level, outside any osc envelope. The three keys here
        // make two notifications, and blanks around a key must not hide it.
        QTest::newRow("notification, key with blanks")
            << QByteArray(R"({" slot3 ":{"subslot2":{"led":"GREEN"}},"device":{"warnings":"hot"},"rx1":{}})")
            << true << false << false << QStringList{} << 2;
        // An error is either a bare number or a list that starts with the number, as here, where
        // 403 is followed by an object with a description.
        QTest::newRow("refusal")
            << QByteArray(R"({"osc":{"error":[{"osc":{"state":{"subscribe":[403,{"desc":"full"}]}}}]}})")
            << false << true << false << QStringList{} << 0;
        // On a value's own path a 404 marks that leaf as unsupported, as the next row shows. On an
        // osc path it concerns the subscription itself and so refuses it. The error tree is also
        // accepted without its list.
        QTest::newRow("404 on an osc path is a refusal")
            << QByteArray(R"({"osc":{"error":{"osc":{"state":404}}}})") << false << true << false
            << QStringList{} << 0;
        QTest::newRow("404 on a leaf")
            << QByteArray(R"({"osc":{"error":[{"slot3":{"subslot2":{"led":[404,{}]}}}]}})") << false << false
            << false << QStringList{"slot3/subslot2/led"} << 0;
        // A rejected leaf does not spoil the rest: the warnings are noted as unsupported while the
        // module's part still counts as an answer. An empty module tree is a notification too.
        QTest::newRow("454 on a leaf, with values")
            << QByteArray(
                   R"({"osc":{"error":[{"device":{"warnings":454}}],"state":{"subscribe":[{"slot1":{}}]}}})")
            << true << false << false << QStringList{"device/warnings"} << 1;
        // Code 310 asks for the subscription to be made again. It must not count as a refusal, nor
        // as an answer.
        QTest::newRow("310 renews") << QByteArray(
                                           R"({"osc":{"error":[{"osc":{"state":{"subscribe":310}}}]}})")
                                    << false << false << true << QStringList{} << 0;
        QTest::newRow("210 is nothing") << QByteArray(R"({"osc":{"error":[{"slot1":{"type":210}}]}})")
                                        << false << false << false << QStringList{} << 0;
        // With no code to tell what went wrong, the cautious reading applies: the subscription
        // counts as refused.
        QTest::newRow("an error naming no code refuses")
            << QByteArray(R"({"osc":{"error":"busy"}})") << false << true << false << QStringList{} << 0;
        QTest::newRow("refusal with data")
            << QByteArray(R"({"osc":{"error":[{"osc":{"x":500}}]},"slot2":{"type":1}})") << true << true
            << false << QStringList{} << 1;
        QTest::newRow("no object") << QByteArray("[1,2]") << false << false << false << QStringList{} << 0;
        QTest::newRow("osc not an object")
            << QByteArray(R"({"osc":[1]})") << false << false << false << QStringList{} << 0;
    }
    void subscriptionDatagram()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QStringList, unsupported);
        // The reply is dereferenced without a check, so each row must hold valid JSON. The rows
        // that are not a proper answer are wrong in shape, not in syntax.
        const ChargerCodec::SubscriptionDatagram read =
            ChargerCodec::readSubscriptionDatagram(*SSC::parseReply(datagram));
        QTEST(read.answered, "answered");
        QTEST(read.refused, "refused");
        QTEST(read.renew, "renew");
        QCOMPARE(read.unsupported, QSet<QString>(unsupported.begin(), unsupported.end()));
        QTEST(int(read.notifications.size()), "notifications");
    }

    // A notification changes only the values it carries; a bay or module
    // type the charger's bays do not fit asks for a full read instead.
    void notification_data()
    {
        // Each row starts from the same three bays, set up in the test below: 1-1 with a battery,
        // 1-2 without one, and 3-1 whose module type is unknown. Module 2 has no bays. The columns
        // from led onwards describe bay 1-1 and the warnings after the notification.
        QTest::addColumn<QByteArray>("notification");
        QTest::addColumn<bool>("fullRead");
        QTest::addColumn<QString>("led"); // bay 1-1 afterwards
        QTest::addColumn<std::optional<double>>("temperature");
        QTest::addColumn<bool>("present");
        QTest::addColumn<std::optional<QString>>("warnings");
        const std::optional<double> t(31.5);
        // The bay is worked out again from the new LED together with the detection and parameters
        // it already had. Building it from the notification alone would lose the battery and its
        // 31.5 degrees.
        QTest::newRow("LED only keeps detection and parameters")
            << QByteArray(R"({"slot1":{"subslot1":{"led":"GREEN"}}})") << false << "GREEN" << t << true
            << std::optional<QString>();
        QTest::newRow("keys with blanks")
            << QByteArray(R"({" slot1":{"subslot1 ":{"accu_parameter":[40.0]}}})") << false
            << "YELLOW_FLASHING" << std::optional<double>(40.0) << true << std::optional<QString>();
        // Taking the battery out also clears its readings, although the notification says nothing
        // about them. The LED keeps the last colour reported.
        QTest::newRow("battery taken out")
            << QByteArray(R"({"slot1":{"subslot1":{"accu_detection":false}}})") << false << "YELLOW_FLASHING"
            << std::optional<double>() << false << std::optional<QString>();
        QTest::newRow("same type") << QByteArray(R"({"slot1":{"type":1}})") << false << "YELLOW_FLASHING" << t
                                   << true << std::optional<QString>();
        // Another type means the bays themselves may have changed, so a full read is asked for.
        // The bay keeps type 1 until then, as the end of the test checks.
        QTest::newRow("another type") << QByteArray(R"({"slot1":{"type":2}})") << true << "YELLOW_FLASHING"
                                      << t << true << std::optional<QString>();
        // A dummy panel has no bays and none are known for module 2, so everything fits. Type 1 in
        // the next row means bays that are not known yet, which needs a full read.
        QTest::newRow("no bays known, dummy panel")
            << QByteArray(R"({"slot2":{"type":0}})") << false << "YELLOW_FLASHING" << t << true
            << std::optional<QString>();
        QTest::newRow("no bays known, a module")
            << QByteArray(R"({"slot2":{"type":1}})") << true << "YELLOW_FLASHING" << t << true
            << std::optional<QString>();
        // Bays of module 3 are known, but a dummy panel has none, so the two contradict each other
        // and a full read is needed. Type 2 in the next row fits a module with bays and needs
        // none.
        QTest::newRow("bays without a type, dummy panel")
            << QByteArray(R"({"slot3":{"type":0}})") << true << "YELLOW_FLASHING" << t << true
            << std::optional<QString>();
        QTest::newRow("bays without a type, a module")
            << QByteArray(R"({"slot3":{"type":2}})") << false << "YELLOW_FLASHING" << t << true
            << std::optional<QString>();
        QTest::newRow("a bay not known") << QByteArray(R"({"slot2":{"subslot1":{"led":"GREEN"}}})") << true
                                         << "YELLOW_FLASHING" << t << true << std::optional<QString>();
        // Keys that do not name one of the four modules are ignored. Asking for a full read would
        // not help, since such a read does not cover them either.
        QTest::newRow("module 5 and a word")
            << QByteArray(R"({"slot5":{"type":1},"slotx":{"type":1},"slot":{}})") << false
            << "YELLOW_FLASHING" << t << true << std::optional<QString>();
        QTest::newRow("warnings") << QByteArray(R"({"device":{" warnings":["hot"]}})") << false
                                  << "YELLOW_FLASHING" << t << true << std::optional<QString>(R"(["hot"])");
    }
    void notification()
    {
        QFETCH(QByteArray, notification);
        ChargerInfo info;
        info.bays = {
            ChargerCodec::makeSlot(1, 1, 1, JSONValue(true), JSONValue::array({31.5, 8250}),
                                   QStringLiteral("YELLOW_FLASHING")),
            ChargerCodec::makeSlot(1, 2, 1, JSONValue(false), std::nullopt, QStringLiteral("OFF")),
            ChargerCodec::makeSlot(3, 1, std::nullopt, JSONValue(false), std::nullopt, std::nullopt)};
        QTEST(ChargerCodec::applyNotification(*json(notification.constData())->objectValue(), info),
              "fullRead");
        // Applying a notification neither adds nor removes bays, whatever it carries; a new set of
        // bays comes only from the full read it asks for.
        QCOMPARE(info.bays.size(), 3);
        const ChargerSlot& bay = info.bays.first();
        QCOMPARE(bay.id, QStringLiteral("1-1"));
        QTEST(bay.led.value_or(QString()), "led");
        QTEST(bay.temperature, "temperature");
        QTEST(bay.present, "present");
        QTEST(info.warnings, "warnings");
        QCOMPARE(bay.moduleType, std::optional<qint64>(1));
    }

    // With a bay given, the request goes to that bay. Without one it goes to the whole device, and
    // the module number 3 leaves no trace in it. A write counts as accepted only when a reply came
    // and holds no error for it; silence is not acceptance.
    void writeRequests()
    {
        QCOMPARE(ChargerCodec::identifyRequest(3, 2).encoded(),
                 QString::fromLatin1(R"({"slot3":{"subslot2":{"identify":null}}})"));
        QCOMPARE(ChargerCodec::identifyRequest(3, std::nullopt).encoded(),
                 QString::fromLatin1(R"({"device":{"identify":null}})"));
        QCOMPARE(ChargerCodec::storageModeRequest(true).encoded(),
                 QString::fromLatin1(R"({"device":{"storage_mode":true}})"));
        QVERIFY(ChargerCodec::writeAccepted(json(R"({"device":{"storage_mode":true}})")));
        QVERIFY(!ChargerCodec::writeAccepted(json(R"({"osc":{"error":[{"device":{"storage_mode":403}}]}})")));
        QVERIFY(!ChargerCodec::writeAccepted(std::nullopt));
    }

    // ---- the schema dump -------------------------------------------------------------------

    // Never a leaf whose last key names an action, in any case and anywhere
    // in the key, nor an osc path ending in subscribe.
    void dumpAsks_data()
    {
        // A question is a null at a leaf, and identifyRequest sends that same null to make a
        // device identify itself. Asking for such a leaf would therefore carry out the action,
        // which is why the dump has to leave it out.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("asks");
        QTest::newRow("a value") << "device/name" << true;
        QTest::newRow("identify") << "slot1/subslot2/identify" << false;
        QTest::newRow("reset") << "device/reset" << false;
        QTest::newRow("reboot") << "device/reboot" << false;
        QTest::newRow("factory reset") << "device/factory_reset" << false;
        QTest::newRow("restart in capitals") << "device/Restart_Now" << false;
        QTest::newRow("identify inside a word") << "slot1/led_identify_all" << false;
        // Only the last key decides. A value below a key called reset is still a value and is
        // asked for.
        QTest::newRow("an action word higher up only") << "reset/counter" << true;
        QTest::newRow("osc subscribe") << "osc/state/subscribe" << false;
        // The word subscribe is held back only under osc; the same word under device is an
        // ordinary leaf.
        QTest::newRow("subscribe elsewhere") << "device/subscribe" << true;
    }
    void dumpAsks()
    {
        QFETCH(QString, path);
        QTEST(ChargerCodec::dumpAsks(path.split(u'/')), "asks");
    }

    // An empty object is a branch still to be asked about; anything that is not an object is a
    // leaf, including the null, the number and the list with an object in it. The paths come out
    // sorted by key, a before b although the text has b first, and the second argument is put in
    // front of each path.
    void schemaTrees()
    {
        const JSONValue tree = *json(R"({"b":{"y":{},"x":null,"z":{"deep":{}}},"a":{},"c":[{}],"d":1})");
        QCOMPARE(ChargerCodec::collectBranches(tree, {}),
                 (QList<QStringList>{{"a"}, {"b", "y"}, {"b", "z", "deep"}}));
        QCOMPARE(ChargerCodec::collectLeaves(tree, {QStringLiteral("p")}),
                 (QList<QStringList>{{"p", "b", "x"}, {"p", "c"}, {"p", "d"}}));
        // A tree that is a bare value has no key to name a leaf by, so it yields no paths.
        QVERIFY(ChargerCodec::collectLeaves(JSONValue(3), {}).isEmpty());
        // The count, the tenth entry and the last one pin down the list and its order. Adding a
        // path changes the count here, and adding it ahead of osc/limits moves that entry as well.
        QCOMPARE(ChargerCodec::dumpKnownPaths().size(), 38);
        QCOMPARE(ChargerCodec::dumpKnownPaths().at(9), (QStringList{"osc", "limits"}));
        QCOMPARE(ChargerCodec::dumpKnownPaths().last(), (QStringList{"slot4", "subslot2", "led"}));
        QCOMPARE(ChargerCodec::branchQuestion({"device", "identity"}, true).encoded(),
                 QString::fromLatin1(R"({"osc":{"schema":[{"device":{"identity":null}}]}})"));
        QCOMPARE(ChargerCodec::schemaQuestion(true).encoded(),
                 QString::fromLatin1(R"({"osc":{"schema":[{}]}})"));
    }

    // The schema may sit directly under its key or in a list. The branch column asks for the tree
    // at device, and finding one there requires a readable schema first.
    void schemaAnswers_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("schema");
        QTest::addColumn<bool>("branch"); // at device
        QTest::newRow("object") << QByteArray(R"({"osc":{"schema":{"device":{"name":null}}}})") << true
                                << true;
        QTest::newRow("array envelope")
            << QByteArray(R"({"osc":{"schema":[{"device":{}}]}})") << true << true;
        // The schema as a whole is readable, but a null at device is a leaf and not a tree, so
        // there is no branch to go into.
        QTest::newRow("null at the branch")
            << QByteArray(R"({"osc":{"schema":{"device":null}}})") << true << false;
        // An error wins over a schema in the same reply, even though the schema given is an
        // object.
        QTest::newRow("error") << QByteArray(R"({"osc":{"error":[{"osc":{"schema":404}}],"schema":{}}})")
                               << false << false;
        QTest::newRow("empty array") << QByteArray(R"({"osc":{"schema":[]}})") << false << false;
        QTest::newRow("no schema") << QByteArray(R"({"device":{}})") << false << false;
    }
    void schemaAnswers()
    {
        QFETCH(QByteArray, answer);
        QTEST(ChargerCodec::readSchema(json(answer.constData())).has_value(), "schema");
        QTEST(ChargerCodec::readBranch(json(answer.constData()), {QStringLiteral("device")}).has_value(),
              "branch");
        QVERIFY(!ChargerCodec::readSchema(std::nullopt));
    }

    // The leaf's own value is returned only from a reply without an error. With an error, or when
    // the path is missing, the whole reply is returned instead, so the dump records what the
    // charger really said, even where a name "x" stands beside the error.
    void leafValues()
    {
        const QStringList path{"device", "name"};
        QCOMPARE(ChargerCodec::dumpLeafValue(*json(R"({"device":{"name":"Rack"}})"), path),
                 JSONValue("Rack"));
        const JSONValue error = *json(R"({"osc":{"error":[{"device":{"name":403}}]},"device":{"name":"x"}})");
        QCOMPARE(ChargerCodec::dumpLeafValue(error, path), error);
        QCOMPARE(ChargerCodec::dumpLeafValue(*json("{}"), path), *json("{}"));
        QCOMPARE(ChargerCodec::dumpKey(path), QStringLiteral("/device/name"));
    }

    // The id comes from the device and goes into a file name, so a slash or a blank becomes an
    // underscore, and an empty id gets a fixed word.
    void safeFileName_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("file");
        QTest::newRow("slash and blank") << "A/B 1"
                                         << "l6000-A_B_1.json";
        QTest::newRow("empty") << ""
                               << "l6000-unknown.json";
        // Letters outside ASCII, dots, hyphens and underscores are kept, so the rule is not
        // limited to plain Latin letters.
        QTest::newRow("other scripts stay") << "Pärnu-ö_1.2"
                                            << "l6000-Pärnu-ö_1.2.json";
        // The dots stay, but without slashes they no longer name a parent folder: the result is
        // one file name that starts with the fixed prefix.
        QTest::newRow("a way out of the folder") << "../../x"
                                                 << "l6000-.._.._x.json";
    }
    void safeFileName()
    {
        QFETCH(QString, id);
        QTEST(ChargerCodec::dumpFileName(id), "file");
    }
};

// Supplies main() and runs the private slots as tests. The class with Q_OBJECT is defined in a
// .cpp file, so the moc output has to be included at the end, after the class, or its meta-object
// code would be missing at link time.
QTEST_MAIN(TestChargerCodec)
#include "tst_chargercodec.moc"
