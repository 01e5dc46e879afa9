/*
 * Checks how record types turn loosely typed JSON into values for display, and what they fall back
 * to when a member is missing or has the wrong type. A table row names an accessor as text;
 * accessors() looks that name up in readers(), runs the reader on the parsed fixture and compares
 * the resulting text, under two interface languages. Optional results pass through show(), so one
 * text column serves numbers, texts and absence alike. Separate tests cover the translated antenna
 * labels and the equality and hashing of records.
 */
#include "records/zadezavu/AudioPort.h"
#include "records/zadezavu/MobileDevice.h"
#include "support/TestLanguage.h"
#include "zadezavu/records/Antenna.h"
#include "zadezavu/records/AudioLink.h"
#include "zadezavu/records/RFChannel.h"

#include "platform/UserDefaults.h"
#include "support/TestProfile.h"

#include <QSet>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Stands for an empty optional. It has to differ from the empty text, the dash and the question
// mark, which are results that accessors do return.
const QString kNothing = QStringLiteral("<nothing>");

// Overloaded on the optional's type, so a reader can pass on an accessor's result whether it is a
// whole number, a text or a double. Accessors that return a plain text skip it.
QString show(const std::optional<qint64>& v)
{
    return v ? QString::number(*v) : kNothing;
}
QString show(const std::optional<QString>& v)
{
    return v ? *v : kNothing;
}
// The shortest text that reads back to the same double, so 470.2 only
// matches a result that is exactly the double 470.2.
QString show(const std::optional<double>& v)
{
    return v ? JSONValue(*v).encoded() : kNothing;
}

// A fixture that does not parse is a mistake in the test itself, so it aborts the run instead of
// failing one row. Valid JSON of an unexpected shape, such as an array where an object belongs,
// passes through on purpose.
JSONValue fixture(const QByteArray& text)
{
    const auto v = JSONValue::parse(text);
    if (!v)
        qFatal("bad fixture: %s", text.constData());
    return *v;
}

using Reader = std::function<QString(const JSONValue&)>;

// Maps the accessor names used in the rows to functions that wrap the JSON in a record and read
// one value. The id given to the record is a filler, as these accessors are tested on their JSON.
// A new accessor needs an entry here before a row can name it.
const QHash<QString, Reader>& readers()
{
    static const QHash<QString, Reader> table{
        {"device.serial",
         [](const JSONValue& j) {
             return MobileDevice{1, j}.serial();
         }},
        {"device.name",
         [](const JSONValue& j) {
             return MobileDevice{1, j}.name();
         }},
        {"device.type",
         [](const JSONValue& j) {
             return MobileDevice{1, j}.type();
         }},
        {"device.state",
         [](const JSONValue& j) {
             return MobileDevice{1, j}.state();
         }},
        {"device.rfChannel",
         [](const JSONValue& j) {
             return show(MobileDevice{1, j}.rfChannel());
         }},
        {"device.micLink",
         [](const JSONValue& j) {
             return show(MobileDevice{1, j}.micLink());
         }},
        {"device.iemLink",
         [](const JSONValue& j) {
             return show(MobileDevice{1, j}.iemLink());
         }},
        {"device.battery",
         [](const JSONValue& j) {
             return show(MobileDevice{1, j}.battery());
         }},
        {"device.runtimeMinutes",
         [](const JSONValue& j) {
             return show(MobileDevice{1, j}.batteryRuntimeMinutes());
         }},
        {"device.runtimeText",
         [](const JSONValue& j) {
             return show(MobileDevice{1, j}.batteryRuntimeText());
         }},
        {"device.rssi",
         [](const JSONValue& j) {
             return show(MobileDevice{1, j}.rssi());
         }},
        {"device.micLqi",
         [](const JSONValue& j) {
             return show(MobileDevice{1, j}.micLqi());
         }},
        {"device.iemLqi",
         [](const JSONValue& j) {
             return show(MobileDevice{1, j}.iemLqi());
         }},
        {"device.pairingPin",
         [](const JSONValue& j) {
             return show(MobileDevice{1, j}.pairingPin());
         }},
        {"channel.frequencyMHz",
         [](const JSONValue& j) {
             return show(RFChannel{1, j}.frequencyMHz());
         }},
        {"channel.bandwidthMHz",
         [](const JSONValue& j) {
             return show(RFChannel{1, j}.bandwidthMHz());
         }},
        {"channel.txPower",
         [](const JSONValue& j) {
             return RFChannel{1, j}.txPower();
         }},
        {"channel.rfState",
         [](const JSONValue& j) {
             return RFChannel{1, j}.rfState();
         }},
        {"channel.restrictionViolation",
         [](const JSONValue& j) {
             // Turned into words because the rows compare texts.
             return RFChannel{1, j}.restrictionViolation() ? QStringLiteral("yes") : "no";
         }},
        {"antenna.state",
         [](const JSONValue& j) {
             return Antenna{"0", j}.state();
         }},
        {"antenna.binding",
         [](const JSONValue& j) {
             return Antenna{"0", j}.binding();
         }},
        {"antenna.bindings",
         [](const JSONValue& j) {
             // Joined with commas so that a row can check the order as well as the content. An
             // empty list gives an empty text.
             return Antenna{"0", j}.bindings().join(u',');
         }},
    };
    return table;
}

} // namespace

// Qt Test calls init() and cleanup() around each row of a table too, so no row sees the profile of
// the one before.
class TestRecords : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void accessors_data()
    {
        QTest::addColumn<QString>("accessor");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");

        const auto row = [](const char* tag, const char* accessor, const char* json,
                            const QString& expected) {
            // The tag is what Qt Test prints for a failing row, so it should say which rule the
            // row stands for.
            QTest::newRow(tag) << QString::fromLatin1(accessor) << QByteArray(json) << expected;
        };
        // Reads UTF-8, since some expected texts contain an en dash.
        const auto s = [](const char* text) { return QString::fromUtf8(text); };

        // Names
        row("empty name: type and serial", "device.name", R"({"name":"","type":"SKM","serial":"1234567"})",
            s("SKM 1234567"));
        // The fallback name is the type, a space and the serial. A missing type gives a question
        // mark and a missing serial nothing, so the space stays at the end.
        row("empty name, no type or serial", "device.name", R"({"name":""})", s("? "));
        row("no name member", "device.name", R"({"type":"SEK","serial":"42"})", s("SEK 42"));
        row("own name", "device.name", R"({"name":"Vocal 1","type":"SKM","serial":"1"})", s("Vocal 1"));
        // Numbers do not count as texts here: the name 5 is treated as missing and the serial 99
        // as empty, which leaves the type and the space.
        row("numeric name and serial", "device.name", R"({"name":5,"type":"SEK","serial":99})", s("SEK "));
        row("record not an object", "device.name", R"([{"name":"x"}])", s("? "));
        row("type absent", "device.type", "{}", s("?"));
        row("type null", "device.type", R"({"type":null})", s("?"));
        // An absent serial reads as empty text, whereas an absent type or state reads as a
        // question mark.
        row("serial absent", "device.serial", "{}", QString());
        row("state absent", "device.state", "{}", s("?"));
        row("state", "device.state", R"({"state":"Online"})", s("Online"));
        // Link ids: negative means no link, 0 is a link
        row("mic link -1", "device.micLink", R"({"micAudiolinkId":-1})", kNothing);
        row("mic link 0", "device.micLink", R"({"micAudiolinkId":0})", s("0"));
        // Ids are also accepted as numeric text, but a boolean is not taken for 0 or 1.
        row("mic link as text", "device.micLink", R"({"micAudiolinkId":"3"})", s("3"));
        row("mic link boolean", "device.micLink", R"({"micAudiolinkId":true})", kNothing);
        row("mic link key is case-sensitive", "device.micLink", R"({"micAudioLinkId":4})", kNothing);
        row("iem link -2", "device.iemLink", R"({"iemAudiolinkId":-2})", kNothing);
        row("iem link 7", "device.iemLink", R"({"iemAudiolinkId":7})", s("7"));
        row("rf channel", "device.rfChannel", R"({"rfChannelId":1})", s("1"));
        // Numbers
        row("battery as text", "device.battery", R"({"batteryFillLevel":"87"})", s("87"));
        row("battery 87.5", "device.battery", R"({"batteryFillLevel":87.5})", s("88"));
        // Halves round away from zero: 87.5 gives 88 and -87.5 gives -88. Rounding halves upwards
        // would give -87 here.
        row("battery -87.5", "device.battery", R"({"batteryFillLevel":-87.5})", s("-88"));
        row("battery non-numeric", "device.battery", R"({"batteryFillLevel":"full"})", kNothing);
        row("rssi rounds", "device.rssi", R"({"rssi":-62.4})", s("-62"));
        row("mic lqi as text", "device.micLqi", R"({"micLqi":"95"})", s("95"));
        // 1e30 is too large for a 64-bit integer, so the result is no value instead of an
        // overflowed one.
        row("iem lqi out of range", "device.iemLqi", R"({"iemLqi":1e30})", kNothing);
        // Battery runtime
        row("runtime 59", "device.runtimeText", R"({"batteryRuntime":59})", s("59 min"));
        // Hours appear from 60 minutes on, and the minutes then have two digits: 125 = 2 * 60 + 5
        // gives 2 h 05 min. Below 60 the minutes stand alone.
        row("runtime 60", "device.runtimeText", R"({"batteryRuntime":60})", s("1 h 00 min"));
        row("runtime 125", "device.runtimeText", R"({"batteryRuntime":125})", s("2 h 05 min"));
        row("runtime 0", "device.runtimeText", R"({"batteryRuntime":0})", s("0 min"));
        // The largest runtime that is still shown: 1092 * 60 = 65520, and 14 more make 65534. The
        // next number, 65535, means no value, both as text and as minutes.
        row("runtime 65534", "device.runtimeText", R"({"batteryRuntime":65534})", s("1092 h 14 min"));
        row("runtime 65535 text", "device.runtimeText", R"({"batteryRuntime":65535})", kNothing);
        row("runtime 65535 minutes", "device.runtimeMinutes", R"({"batteryRuntime":65535})", kNothing);
        row("runtime negative", "device.runtimeMinutes", R"({"batteryRuntime":-1})", kNothing);
        row("runtime absent", "device.runtimeText", "{}", kNothing);
        row("runtime 59 minutes", "device.runtimeMinutes", R"({"batteryRuntime":"59"})", s("59"));
        // Pairing pin
        row("pin number", "device.pairingPin", R"({"name":"x","pairingPin":1234})", s("1234"));
        // The pin is found under different keys, here pairingPin, PIN and pinCode, and a text
        // keeps its leading zeros.
        row("pin key in capitals", "device.pairingPin", R"({"PIN":"0042"})", s("0042"));
        // An empty pin shows a dash, while a record without a pin gives no value at all. Callers
        // can tell the two apart.
        row("pin empty", "device.pairingPin", R"({"pinCode":""})", s("\u2013"));
        row("no pin", "device.pairingPin", R"({"name":"x"})", kNothing);
        row("pin of a non-object", "device.pairingPin", R"(["pin"])", kNothing);

        // RF channels
        row("frequency", "channel.frequencyMHz", R"({"frequency":470200})", s("470.2"));
        row("frequency as text", "channel.frequencyMHz", R"({"frequency":"470200"})", s("470.2"));
        row("frequency boolean", "channel.frequencyMHz", R"({"frequency":true})", kNothing);
        // A text has to be a number as a whole; the leading 470 is not picked out of it.
        row("frequency unreadable text", "channel.frequencyMHz", R"({"frequency":"470 MHz"})", kNothing);
        row("frequency absent", "channel.frequencyMHz", "{}", kNothing);
        row("bandwidth", "channel.bandwidthMHz", R"({"bandwidthMode":8000})", s("8"));
        // Empty, null and absent all show the same dash, so txPower() has a text to show in each
        // of these cases.
        row("tx power empty text", "channel.txPower", R"({"txPower":""})", s("\u2013"));
        row("tx power null", "channel.txPower", R"({"txPower":null})", s("\u2013"));
        row("tx power absent", "channel.txPower", "{}", s("\u2013"));
        row("tx power 50", "channel.txPower", R"({"txPower":50})", s("50"));
        // jah is Estonian for yes. accessors() expects it under English as well, so this word does
        // not follow the interface language.
        row("tx power true", "channel.txPower", R"({"txPower":true})", s("jah"));
        row("tx power text", "channel.txPower", R"({"txPower":"High"})", s("High"));
        row("rf state absent", "channel.rfState", "{}", s("?"));
        row("restriction true", "channel.restrictionViolation", R"({"rfRestrictionViolation":true})",
            s("yes"));
        // Only the JSON value true counts as a violation; the text true does not.
        row("restriction as text", "channel.restrictionViolation", R"({"rfRestrictionViolation":"true"})",
            s("no"));
        row("restriction absent", "channel.restrictionViolation", "{}", s("no"));

        // Antennas
        row("antenna state absent", "antenna.state", "{}", s("?"));
        // binding() falls back to Off wherever no text can be read: an empty list, an element
        // without the member, a number instead of a text, or no list at all.
        row("binding of empty list", "antenna.binding", R"({"bindings":[]})", s("Off"));
        row("first element lacks binding", "antenna.binding", R"({"bindings":[{}]})", s("Off"));
        row("binding not a text", "antenna.binding", R"({"bindings":[{"binding":3}]})", s("Off"));
        row("bindings not a list", "antenna.binding", R"({"bindings":"Scan"})", s("Off"));
        // Entries are ordered by sub-antenna and not by their place in the list: Scan belongs to 1
        // and Off to 0, so Off comes first.
        row("bindings by sub-antenna", "antenna.bindings",
            R"({"bindings":[{"subAntennaId":1,"binding":"Scan"},{"subAntennaId":0,"binding":"Off"}]})",
            s("Off,Scan"));
        // The text 1 counts as 1 and 0.4 rounds to 0, so B comes before A.
        row("sub-antenna as text, rounded", "antenna.bindings",
            R"({"bindings":[{"subAntennaId":"1","binding":"A"},{"subAntennaId":0.4,"binding":"B"}]})",
            s("B,A"));
        // A has 1, while B with an unreadable id and C without one both count as 0. They move
        // ahead of A and keep their own order, which takes a stable sort.
        row("unreadable sub-antenna counts as 0, ties keep order", "antenna.bindings",
            R"({"bindings":[{"subAntennaId":1,"binding":"A"},{"subAntennaId":"x","binding":"B"},{"binding":"C"}]})",
            s("B,C,A"));
        // Unusable entries are kept as Off and not dropped, so the result has as many items as the
        // list: the number 7 and the bare 5 give two.
        row("entry without a text binding is Off", "antenna.bindings",
            R"({"bindings":[{"subAntennaId":0,"binding":7},5]})", s("Off,Off"));
        // Unlike binding(), which answers Off here, bindings() returns an empty list.
        row("bindings not a list give none", "antenna.bindings", R"({"bindings":{"binding":"Scan"}})",
            QString());
        row("bindings absent", "antenna.binding", "{}", s("Off"));
        row("first binding wins", "antenna.binding",
            R"({"bindings":[{"binding":"RfChannel1"},{"binding":"Scan"}]})", s("RfChannel1"));
    }
    void accessors()
    {
        QFETCH(QString, accessor);
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        // An unknown name yields an empty std::function. The check after it reports a mistyped
        // accessor by name, where calling the empty function would throw.
        const auto reader = readers().value(accessor);
        QVERIFY2(reader, qPrintable(accessor));
        setTestLanguage("et");
        QCOMPARE(reader(fixture(json)), expected);
        // None of these texts depends on the interface language.
        setTestLanguage("en");
        QCOMPARE(reader(fixture(json)), expected);
    }

    void antennaStateLabel_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("et");
        QTest::addColumn<QString>("en");
        // Initialized and Connected share one label in both languages. A state without a
        // translation is shown as it came, and an absent one as a question mark.
        QTest::newRow("Initialized") << "Initialized"
                                     << "Töötab"
                                     << "Working";
        QTest::newRow("Connected") << "Connected"
                                   << "Töötab"
                                   << "Working";
        QTest::newRow("Unconnected") << "Unconnected"
                                     << "Pole ühendatud"
                                     << "Not connected";
        QTest::newRow("Updating") << "Updating"
                                  << "Uuendab"
                                  << "Updating";
        QTest::newRow("Error") << "Error"
                               << "Viga"
                               << "Error";
        QTest::newRow("unknown stays") << "Booting"
                                       << "Booting"
                                       << "Booting";
        QTest::newRow("absent") << QString() << "?"
                                << "?";
    }
    void antennaStateLabel()
    {
        QFETCH(QString, state);
        QFETCH(QString, et);
        QFETCH(QString, en);
        // A null text in the row stands for a record without the state member, so that the absent
        // case gets an empty object and not an object with an empty state.
        const Antenna a{QStringLiteral("1"), state.isNull() ? JSONValue(JSONValue::Object{})
                                                            : JSONValue::object({{"state", state}})};
        setTestLanguage("et");
        QCOMPARE(a.stateLabel(), et);
        // The same Antenna is asked again after the switch, so the label has to be looked up at
        // each call and not kept from the first.
        setTestLanguage("en");
        QCOMPARE(a.stateLabel(), en);
    }

    // The id tells which item a record describes, while equality also compares the content. Two
    // readings of one device can thus be matched by id and still be recognised as changed.
    void identityIsTheIdEqualityTheWholeRecord()
    {
        const MobileDevice a{7, fixture(R"({"name":"A","gain":12})")};
        // The same members in another order must give an equal record and an equal hash, or a QSet
        // would hold the device twice.
        const MobileDevice b{7, fixture(R"({"gain":12,"name":"A"})")};
        const MobileDevice changed{7, fixture(R"({"name":"A","gain":15})")};
        // Shares the JSON of a, so the id is the one thing in which they differ.
        const MobileDevice other{8, a.json};
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        QVERIFY(a != changed);
        QCOMPARE(a.id, changed.id);
        QVERIFY(a != other);
        // a and b collapse into one entry; changed and other each stay separate, which makes
        // three.
        QCOMPARE(QSet<MobileDevice>({a, b, changed, other}).size(), 3);

        const Antenna x{QStringLiteral("0"), fixture(R"({"state":"Connected"})")};
        // The additional parentheses keep the preprocessor from splitting the macro argument at
        // the comma inside the braces.
        QVERIFY((x != Antenna{QStringLiteral("1"), x.json}));
        QCOMPARE(qHash(x), qHash(Antenna{QStringLiteral("0"), fixture(R"({"state":"Connected"})")}));

        const AudioLink link{3, fixture(R"({"linkMode":4})")};
        QVERIFY((link != AudioLink{3, fixture(R"({"linkMode":7})")}));
        const AudioPort port{0, fixture(R"({"name":"Out 1"})")};
        QCOMPARE(port, (AudioPort{0, fixture(R"({"name":"Out 1"})")}));
        // A default JSONValue and an empty object are different content, so two channels with id 0
        // remain two entries.
        QCOMPARE(QSet<RFChannel>({RFChannel{0, {}}, RFChannel{0, JSONValue::Object{}}}).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
