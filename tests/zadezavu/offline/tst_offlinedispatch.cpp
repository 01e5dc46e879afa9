// The offline station answers the REST API as a real station does: one row
// per rule of dispatch, resource writes and routing, each with the status,
// the text, the events, and an unchanged station on refusal.

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppPaths.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/setup/SetupFile.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// No text means a request without a body, which differs from an empty object. Broken JSON aborts
// the run, so a typing error in a row cannot pass for a refusal by the station.
std::optional<JSONValue> parseBody(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    const auto json = JSONValue::parse(text.toUtf8());
    if (!json)
        qFatal("bad JSON in a test row: %s", qPrintable(text));
    return json;
}

/// "METHOD path body" → the result; the body is everything after the second blank.
OfflineResult send(OfflineStation& station, const QString& line)
{
    const QString method = line.section(u' ', 0, 0);
    const QString path = line.section(u' ', 1, 1);
    // Taking everything from the third section on keeps blanks inside the JSON. "DELETE
    // /api/audio/links/7" has no third section, so its body is empty and parseBody returns
    // nullopt.
    const QString body = line.section(u' ', 2);
    return station.handle(method, path, parseBody(body));
}

QString str(const JSONValue& json, const char* key)
{
    return json[key].value_or(JSONValue()).stringValue().value_or(QStringLiteral("<none>"));
}

// -999 stands for a missing or non-numeric member, a value none of the expected numbers here uses.
qint64 num(const JSONValue& json, const char* key)
{
    return json[key].value_or(JSONValue()).intValue().value_or(-999);
}

// An answer that is empty or not JSON becomes a null value, so str and num then return their
// fallbacks and the comparison fails instead of the test crashing.
JSONValue body(const OfflineResult& r)
{
    return JSONValue::parse(r.response.data).value_or(JSONValue());
}

// Keeps the order of the events, because the table expects the written path first and side effects
// after it.
QStringList paths(const QList<OfflineEvent>& events)
{
    QStringList out;
    for (const OfflineEvent& e : events)
        out << e.path;
    return out;
}

} // namespace

// Most rules are rows of one table: station() builds a station and brings it into the wanted
// state, send() makes one request, and answers() checks status, body, events and stored state. The
// slots after it cover what needs several requests in a row, such as ids used again, the changed
// flag, language and network lists. No connection is involved, since requests go straight to
// OfflineStation::handle.
class TestOfflineDispatch : public QObject
{
    Q_OBJECT
private:
    // Declared before the clock, so that member destruction too takes the clock down first, as
    // cleanup does.
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;

    // Creates the station "Stage" and plays the setup lines as ordinary requests, so a row's
    // starting state has itself passed the rules. A first line beginning with "FILE " supplies a
    // setup file instead, for states no request could produce.
    std::shared_ptr<OfflineStation> station(const QStringList& setup)
    {
        // A copy, because a FILE line is taken off the list before the rest is sent.
        QStringList steps = setup;
        std::optional<SetupFile> file;
        // Only the first line can be a file, since the file is needed at creation. mid(5) cuts off
        // the five characters of "FILE ".
        if (!steps.isEmpty() && steps.first().startsWith(u"FILE ")) {
            file =
                SetupFile(QUuid::createUuid(), QStringLiteral("plan"), *parseBody(steps.takeFirst().mid(5)));
        }
        // Without a FILE line the pointer is null and the station begins with its built-in
        // defaults, which many rows count on, such as frequency 520000 on channel 0.
        auto s = OfflineStation::create(QStringLiteral("Stage"), QStringLiteral("green"), false, false,
                                        file ? &*file : nullptr);
        for (const QString& line : std::as_const(steps)) {
            const OfflineResult r = send(*s, line);
            // Printed ahead of the assert, so the log names the step and the station's reason.
            if (!r.response.ok())
                qWarning("setup step refused: %s → %d %s", qPrintable(line), r.response.status,
                         r.response.data.constData());
            Q_ASSERT(r.response.ok());
        }
        return s;
    }

private Q_SLOTS:
    // QTest calls this before each data row as well, so every row of the table starts with its own
    // profile and clock. The language is set once the profile exists, and the exact English texts
    // below depend on it.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        AppPaths::resetForTesting();
        m_clock = std::make_unique<ScopedManualClock>();
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    }
    void cleanup()
    {
        // The reverse of the order in init.
        m_clock.reset();
        m_profile.reset();
    }

    // Each row is a list of setup lines, which must all succeed, then one request and its outcome.
    // Where several rules could refuse a request, the expected text shows which one is checked
    // first.
    void answers_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("request");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text"); // refusals: the exact body; answers: members the JSON must hold
        QTest::addColumn<QStringList>("events");

        const QString notAvailable = QStringLiteral(
            "Offline base station: this function is not available without a real base station.");
        const QString notFound = QStringLiteral("Resource not found.");
        // Device ids start at 1: Alice is 1, a SEK, and Bob is 2, an SKM. Link ids start at 0.
        const QStringList twoDevices{
            R"(POST /api/mts/paired/all {"type":"SEK","name":"Alice","serial":"S1"})",
            R"(POST /api/mts/paired/all {"type":"SKM","name":"Bob","serial":"S2"})",
        };
        // link 0: MIC (LIVE, RF1); link 1: MIC mode RAW LL (16 slots); link 2: stereo LIVE (RF1)
        const QStringList links{
            R"(POST /api/audio/links {"modeId":4,"rfChannelId":0})",
            R"(POST /api/audio/links {"modeId":11,"rfChannelId":0})",
            R"(POST /api/audio/links {"modeId":7,"rfChannelId":0})",
        };
        // Link 0 becomes a MIC link with Bob as its source and output 0 as its destination, while
        // Alice stays free to try conflicting routes.
        const QStringList routed = twoDevices + links +
                                   QStringList{R"(PUT /api/mts/paired/all/2 {"micAudiolinkId":0})",
                                               R"(PUT /api/audio/outputs/0 {"micAudiolinkId":0})"};
        // Links whose stored mode the table does not know come only from files.
        const QString unknownMicLink = QStringLiteral(
            R"(FILE {"audio":{"links":[{"audiolinkId":0,"modeId":9999,"rfChannelId":0}],"outputs":[{"outputId":0,"micAudiolinkId":0}]}})");
        // Both links are mono or stereo unknown to the station. The placeholder %1 sets the link
        // on input 5: -1 leaves it free, 1 makes it busy.
        const QString unknownIemLink = QStringLiteral(
            R"(FILE {"audio":{"links":[{"audiolinkId":0,"modeId":9999,"rfChannelId":0},{"audiolinkId":1,"modeId":9999,"rfChannelId":0}],"inputs":[{"inputId":4,"iemAudiolinkId":0},{"inputId":5,"iemAudiolinkId":%1}]}})");
        QStringList seven16; // 7 × 16 = 112 slots on RF1
        for (int i = 0; i < 7; ++i)
            seven16 << R"(POST /api/audio/links {"modeId":11,"rfChannelId":0})";

        // ---- dispatch --------------------------------------------------------
        QTest::newRow("method any case") << QStringList{} << "get /api/rf/channels/0" << 200
                                         << R"({"rfChannelId":0,"frequency":520000})" << QStringList{};
        // The path exists, so it is the method alone that gives 405.
        QTest::newRow("unsupported method")
            << QStringList{} << "HEAD /api/rf/channels" << 405 << notAvailable << QStringList{};
        // Both the query and the slash before it must go, or the request would look for an item
        // with an empty id. The empty text leaves the answer's content unchecked.
        QTest::newRow("query and trailing slash dropped")
            << QStringList{} << "GET /api/audio/links/?x=1" << 200 << "" << QStringList{};
        // Reading a missing item gives the "not available" text, while PUT and DELETE on the same
        // path give "Resource not found."
        QTest::newRow("GET missing item")
            << QStringList{} << "GET /api/audio/links/7" << 404 << notAvailable << QStringList{};
        QTest::newRow("GET below an item")
            << QStringList{} << "GET /api/rf/channels/0/identify" << 404 << notAvailable << QStringList{};
        QTest::newRow("PUT missing item")
            << QStringList{} << R"(PUT /api/audio/links/7 {"modeId":4})" << 404 << notFound << QStringList{};
        QTest::newRow("DELETE missing item")
            << QStringList{} << "DELETE /api/audio/links/7" << 404 << notFound << QStringList{};
        QTest::newRow("POST elsewhere") << QStringList{} << R"(POST /api/rf/channels {"rfChannelId":3})"
                                        << 404 << notAvailable << QStringList{};
        // Channel 0 exists, so the refusal is about the array in the body and not the path.
        QTest::newRow("PUT body not an object") << QStringList{} << "PUT /api/rf/channels/0 [1]" << 400
                                                << "A JSON object was expected." << QStringList{};
        // Accepted with no body, no event and no stored change, unlike a PUT to a resource the
        // station keeps.
        QTest::newRow("PUT usage mark is a no-op")
            << QStringList{} << "PUT /api/ssc/usagemark" << 200 << "" << QStringList{};
        QTest::newRow("DELETE pairable is a no-op")
            << QStringList{} << "DELETE /api/mts/pairable/5" << 200 << "" << QStringList{};
        // Only the location is sent; the deviceName in the answer is the name given at creation,
        // which shows that the write merges and does not replace.
        QTest::newRow("PUT single merges")
            << QStringList{} << R"(PUT /api/device/site {"location":"Hall"})" << 200
            << R"({"deviceName":"Stage","location":"Hall"})" << QStringList{"/api/device/site"};
        QTest::newRow("PUT a collection path")
            << QStringList{} << R"(PUT /api/mts/pairable {"a":1})" << 404 << notAvailable << QStringList{};

        // ---- creating links ----------------------------------------------------
        QTest::newRow("link fields required")
            << QStringList{} << R"(POST /api/audio/links {"modeId":4})" << 400
            << "modeId and rfChannelId are required." << QStringList{};
        // Refusals of a value name the field and the value that was sent.
        QTest::newRow("link mode unknown")
            << QStringList{} << R"(POST /api/audio/links {"modeId":99,"rfChannelId":0})" << 400 << "modeId 99"
            << QStringList{};
        QTest::newRow("link channel unknown")
            << QStringList{} << R"(POST /api/audio/links {"modeId":4,"rfChannelId":5})" << 400
            << "rfChannelId 5" << QStringList{};
        // The text "2" is read as 2, and 0.6 is rounded to channel 1.
        QTest::newRow("link numbers read from text and rounded")
            << QStringList{} << R"(POST /api/audio/links {"modeId":"2","rfChannelId":0.6})" << 201
            << R"({"audiolinkId":0,"modeId":2,"rfChannelId":1})" << QStringList{"/api/audio/links/0"};
        // 112 slots are taken and the new link needs 16, which makes 128, exactly full and still
        // allowed. The first seven links have ids 0 to 6, so this one gets 7.
        QTest::newRow("capacity fills to 128")
            << seven16 << R"(POST /api/audio/links {"modeId":11,"rfChannelId":0})" << 201
            << R"({"audiolinkId":7})" << QStringList{"/api/audio/links/7"};
        // The extra link with mode 2 takes one slot: 112 + 1 = 113, and 128 - 113 leaves 15 for a
        // link that needs 16.
        QTest::newRow("capacity one slot over")
            << seven16 + QStringList{R"(POST /api/audio/links {"modeId":2,"rfChannelId":0})"}
            << R"(POST /api/audio/links {"modeId":11,"rfChannelId":0})" << 409
            << "No room on RF1: needs 16, 15 free" << QStringList{};
        // Link 8 is the one on RF2, after ids 0 to 7 on RF1. Moving a link is refused in any case
        // by "link: RF fixed", so the text here shows that capacity is checked before that rule.
        QTest::newRow("capacity counted on a link move")
            << seven16 + QStringList{R"(POST /api/audio/links {"modeId":2,"rfChannelId":0})",
                                     R"(POST /api/audio/links {"modeId":11,"rfChannelId":1})"}
            << R"(PUT /api/audio/links/8 {"rfChannelId":0})" << 409 << "No room on RF1: needs 16, 15 free"
            << QStringList{};

        // ---- planned devices ---------------------------------------------------
        QTest::newRow("device type required")
            << QStringList{} << R"(POST /api/mts/paired/all {"serial":"X"})" << 404
            << "There are no pairable devices offline. Use “Add offline device”." << QStringList{};
        QTest::newRow("device type unknown") << QStringList{} << R"(POST /api/mts/paired/all {"type":"ew"})"
                                             << 400 << "type ew" << QStringList{};
        // The blanks around S1 are trimmed before the comparison, otherwise the serial would count
        // as free.
        QTest::newRow("device serial taken")
            << twoDevices << R"(POST /api/mts/paired/all {"type":"SEK","serial":" S1 "})" << 409
            << "A device with serial S1 already exists." << QStringList{};
        // The letters õ and the underscore are dropped, so "Lõõp_1" becomes "Lp1". The type is
        // matched in any case and stored in capitals.
        QTest::newRow("device name sanitised, next id")
            << twoDevices << R"(POST /api/mts/paired/all {"type":"sek","name":"Lõõp_1"})" << 201
            << R"({"mtUid":3,"type":"SEK","name":"Lp1"})" << QStringList{"/api/mts/paired/all/3"};

        // ---- deleting ----------------------------------------------------------
        QTest::newRow("delete link clears references")
            << routed << "DELETE /api/audio/links/0" << 204 << ""
            << QStringList{"/api/audio/links/0", "/api/mts/paired/all/2", "/api/audio/outputs/0"};

        // ---- device writer -----------------------------------------------------
        QTest::newRow("gain limited per type")
            << twoDevices << R"(PUT /api/mts/paired/all/1 {"micPreampGain":"-20"})" << 200
            << R"({"micPreampGain":-6})" << QStringList{"/api/mts/paired/all/1"};
        // The number sent as text in the row above is read and limited, but a boolean is not taken
        // for 1.
        QTest::newRow("gain not a number")
            << twoDevices << R"(PUT /api/mts/paired/all/1 {"micPreampGain":true})" << 400 << "micPreampGain"
            << QStringList{};
        // Unlike the gain, a low cut is picked from a list, so a value outside it is refused and
        // not moved to the nearest one.
        QTest::newRow("low cut outside the type's list")
            << twoDevices << R"(PUT /api/mts/paired/all/2 {"micLowCutHz":30})" << 400 << "micLowCutHz 30"
            << QStringList{};
        // Keys that do not apply are skipped without an error, and the write still sends its
        // event. The state stays "Offline" although "Online" was sent.
        QTest::newRow("live and SEK-only keys ignored on an SKM")
            << twoDevices << R"(PUT /api/mts/paired/all/2 {"rssi":5,"state":"Online","headphoneVolume":3})"
            << 200 << R"({"state":"Offline"})" << QStringList{"/api/mts/paired/all/2"};
        // The maximum is 5, so a minimum of 7.25 is cut to 5. With both limits at 5, the volume
        // itself has only 5 left and follows in the same answer.
        QTest::newRow("headphone minimum stays below the maximum")
            << twoDevices + QStringList{R"(PUT /api/mts/paired/all/1 {"headphoneVolumeMax":5})"}
            << R"(PUT /api/mts/paired/all/1 {"headphoneVolumeMin":7.25})" << 200
            << R"({"headphoneVolumeMin":5,"headphoneVolume":5})" << QStringList{"/api/mts/paired/all/1"};
        QTest::newRow("device channel unknown")
            << twoDevices << R"(PUT /api/mts/paired/all/1 {"rfChannelId":7})" << 400 << "rfChannelId 7"
            << QStringList{};
        QTest::newRow("device link missing")
            << twoDevices << R"(PUT /api/mts/paired/all/1 {"micAudiolinkId":3})" << 400
            << "Link #3 does not exist." << QStringList{};
        // Device 2 is Bob, an SKM. The device's type is a matter of validity, so this gives 400,
        // while the routing conflicts further down give 409.
        QTest::newRow("IEM only on a SEK")
            << twoDevices + links << R"(PUT /api/mts/paired/all/2 {"iemAudiolinkId":0})" << 400
            << "IEM can only be routed to a SEK." << QStringList{};

        // ---- RF channel, antenna, link and port writers -------------------------
        QTest::newRow("frequency range") << QStringList{} << R"(PUT /api/rf/channels/0 {"frequency":399999})"
                                         << 400 << "frequency 399999" << QStringList{};
        // The check uses the rounded value 50, yet the stored and answered value stays 49.6.
        QTest::newRow("power by nearest whole number")
            << QStringList{} << R"(PUT /api/rf/channels/0 {"txPower":49.6})" << 200 << R"({"txPower":49.6})"
            << QStringList{"/api/rf/channels/0"};
        // The first binding is acceptable, but one Scan in the list refuses the whole write.
        QTest::newRow("antenna scan needs a real station")
            << QStringList{}
            << R"(PUT /api/rf/antennas/a {"bindings":[{"binding":"RfChannel1"},{"binding":"Scan"}]})" << 409
            << "Scanning is not possible on an offline base station." << QStringList{};
        // The entry has no binding at all, so the text ends after the blank, where the value would
        // be.
        QTest::newRow("antenna binding unknown")
            << QStringList{} << R"(PUT /api/rf/antennas/a {"bindings":[{"subAntennaId":0}]})" << 400
            << "binding " << QStringList{};
        QTest::newRow("link mode unknown on write")
            << links << R"(PUT /api/audio/links/0 {"modeId":99})" << 400 << "modeId 99" << QStringList{};
        // Names of input sources must match exactly, unlike device types and HTTP methods.
        QTest::newRow("input source exact case")
            << QStringList{} << R"(PUT /api/audio/inputs/0 {"inputSource":"madi1"})" << 400
            << "inputSource madi1" << QStringList{};
        QTest::newRow("port link missing")
            << QStringList{} << R"(PUT /api/audio/outputs/0 {"micAudiolinkId":4})" << 400
            << "Link #4 does not exist." << QStringList{};

        // ---- network -------------------------------------------------------------
        QTest::newRow("network fixed address kept netmask")
            << QStringList{}
            << R"(PUT /api/interfaces/network/DantePrimary {"ipv4":{"method":"Fixed","address":"10.0.0.5"}})"
            << 200 << "" << QStringList{"/api/interfaces/network"};
        // The last part is above 255, so validIPv4 turns the address down and the text names only
        // the field.
        QTest::newRow("network bad address")
            << QStringList{}
            << R"(PUT /api/interfaces/network/DantePrimary {"ipv4":{"method":"Fixed","address":"10.0.0.256"}})"
            << 400 << "address" << QStringList{};
        QTest::newRow("network method")
            << QStringList{}
            << R"(PUT /api/interfaces/network {"name":"DanteSecondary","ipv4":{"method":"dhcp"}})" << 400
            << "method dhcp" << QStringList{};
        QTest::newRow("network Control is fixed")
            << QStringList{} << R"(PUT /api/interfaces/network/Control {"ipv4":{"address":"10.0.0.1"}})"
            << 403 << "The Control network cannot be changed with this app." << QStringList{};
        // The first patch is valid and comes first, yet answers() expects the station unchanged.
        // The list must therefore be checked completely before anything is written.
        QTest::newRow("network later patch unknown")
            << QStringList{}
            << R"(PUT /api/interfaces/network [{"name":"DantePrimary","ipv4":{"method":"Fixed"}},{"name":"Nope"}])"
            << 404 << "Network interface not found." << QStringList{};
        // Sending Control the values it already has is accepted, so a client can send the whole
        // list back. The event goes out even though nothing differs.
        QTest::newRow("network Control unchanged passes")
            << QStringList{}
            << R"(PUT /api/interfaces/network/Control {"ipv4":{"address":"192.168.0.10","method":"Fixed","netmask":"255.255.255.0","gateway":"192.168.0.1"}})"
            << 200 << "" << QStringList{"/api/interfaces/network"};
        QTest::newRow("network body kind") << QStringList{} << R"(PUT /api/interfaces/network "x")" << 400
                                           << "A JSON object or array was expected." << QStringList{};

        // ---- device routing rules (in their order) ------------------------------
        QTest::newRow("rule: RF change with a link")
            << routed << R"(PUT /api/mts/paired/all/2 {"rfChannelId":1})" << 409
            << "Bob: the RF Channel cannot change while the device has a link – remove the links first."
            << QStringList{};
        // Link 0 is free and on Alice's channel, so no other rule gets in the way of this one.
        QTest::newRow("rule: same link MIC and IEM")
            << twoDevices + links << R"(PUT /api/mts/paired/all/1 {"micAudiolinkId":0,"iemAudiolinkId":0})"
            << 409 << "The same link cannot be a device's MIC and IEM." << QStringList{};
        // The three prepared links have ids 0 to 2, so the added one is 3. Channel ids count from
        // 0 and texts from 1: rfChannelId 1 reads as RF2.
        QTest::newRow("rule: link on another RF")
            << twoDevices + links + QStringList{R"(POST /api/audio/links {"modeId":4,"rfChannelId":1})"}
            << R"(PUT /api/mts/paired/all/1 {"micAudiolinkId":3})" << 409
            << "Link #3 is on RF2, Alice is on RF1 – the link and the device must be on the same RF Channel."
            << QStringList{};
        QTest::newRow("rule: mode not for the role")
            << twoDevices + links << R"(PUT /api/mts/paired/all/1 {"iemAudiolinkId":1})" << 409
            << "Link #1 mode RAW Low Latency (mono) is not valid for IEM." << QStringList{};
        // Bob already feeds link 0, and the text names him so the user can find the conflict.
        QTest::newRow("rule: MIC link has one source")
            << routed << R"(PUT /api/mts/paired/all/1 {"micAudiolinkId":0})" << 409
            << "MIC link #0 already has a source (Bob) – a link has one source." << QStringList{};
        // Being on an input is enough to make link 0 an IEM link; no device has to listen to it.
        QTest::newRow("rule: IEM link as MIC")
            << twoDevices + links + QStringList{R"(PUT /api/audio/inputs/4 {"iemAudiolinkId":0})"}
            << R"(PUT /api/mts/paired/all/1 {"micAudiolinkId":0})" << 409
            << "Link #0 is an IEM link – it cannot be used as MIC." << QStringList{};
        // The reverse of the row above: Bob's use as a source has fixed link 0 as MIC.
        QTest::newRow("rule: MIC link as IEM")
            << routed << R"(PUT /api/mts/paired/all/1 {"iemAudiolinkId":0})" << 409
            << "Link #0 is a MIC link – it cannot be used as IEM." << QStringList{};
        // The link is judged against the channel in the same request. Checked against Alice's old
        // channel it would fail like "rule: link on another RF". The move itself is allowed
        // because she has no link yet.
        QTest::newRow("rule: RF change and link together when free")
            << twoDevices + QStringList{R"(POST /api/audio/links {"modeId":4,"rfChannelId":1})"}
            << R"(PUT /api/mts/paired/all/1 {"rfChannelId":1,"micAudiolinkId":0})" << 200
            << R"({"rfChannelId":1,"micAudiolinkId":0})" << QStringList{"/api/mts/paired/all/1"};

        // ---- input, output and link rules ----------------------------------------
        QTest::newRow("input: mode not for IEM")
            << links << R"(PUT /api/audio/inputs/0 {"iemAudiolinkId":1})" << 409
            << "Link #1 mode RAW Low Latency (mono) is not valid for IEM." << QStringList{};
        // Link 0 has a mode that suits IEM, so the refusal comes from its use by Bob and output 0.
        QTest::newRow("input: MIC link")
            << routed << R"(PUT /api/audio/inputs/0 {"iemAudiolinkId":0})" << 409
            << "Link #0 is a MIC link – a link cannot be on both an input and an output." << QStringList{};
        QTest::newRow("output: mode not for MIC")
            << links << R"(PUT /api/audio/outputs/1 {"micAudiolinkId":2})" << 409
            << "Link #2 mode LIVE (stereo) is not valid for MIC." << QStringList{};
        // The same rule seen from the output side, with the link placed on input 4 first.
        QTest::newRow("output: IEM link")
            << links + QStringList{R"(PUT /api/audio/inputs/4 {"iemAudiolinkId":0})"}
            << R"(PUT /api/audio/outputs/1 {"micAudiolinkId":0})" << 409
            << "Link #0 is an IEM link – a link cannot be on both an input and an output." << QStringList{};
        // The setup switches off five of the six interface settings, which is allowed; the request
        // would take away the last one.
        QTest::newRow("output: interfaces not all off")
            << QStringList{R"(PUT /api/audio/outputs/0 {"aoIpEnableIfCommandIsDisabled":"Off","madi1EnableIfCommandIsDisabled":"Off","madi2EnableIfCommandIsDisabled":"Off","aoIpEnableIfCommandIsEnabled":"Off","madi1EnableIfCommandIsEnabled":false})"}
            << R"(PUT /api/audio/outputs/0 {"madi2EnableIfCommandIsEnabled":"Off"})" << 409
            << "An output's interfaces cannot all be Off." << QStringList{};
        // RF2 is empty here, so capacity does not interfere and the fixed channel is the reason
        // given.
        QTest::newRow("link: RF fixed")
            << links << R"(PUT /api/audio/links/0 {"rfChannelId":1})" << 409
            << "A link's RF Channel cannot be changed – create a new link." << QStringList{};
        // Mode 4 is mono and mode 7 stereo. Changing between modes of the same width is not
        // covered by this refusal.
        QTest::newRow("link: width fixed")
            << links << R"(PUT /api/audio/links/0 {"modeId":7})" << 409
            << "A link cannot switch between mono and stereo – create a new link." << QStringList{};
        // The stored mode 9999 has no known width, so the mono and stereo rule cannot apply and
        // the check of the link's use is reached.
        QTest::newRow("link: MIC use needs a MIC mode")
            << QStringList{unknownMicLink} << R"(PUT /api/audio/links/0 {"modeId":7})" << 409
            << "Mode LIVE (stereo) is not valid for a MIC link." << QStringList{};
        // Modes 4 and 10 are both mono, so the width rule is satisfied and only the use on input 6
        // speaks against the change.
        QTest::newRow("link: IEM use needs an IEM mode")
            << links + QStringList{R"(PUT /api/audio/inputs/6 {"iemAudiolinkId":0})"}
            << R"(PUT /api/audio/links/0 {"modeId":10})" << 409
            << "Mode RAW (mono) is not valid for an IEM link." << QStringList{};

        // ---- stereo pairs ------------------------------------------------------
        QTest::newRow("stereo: pair starts odd")
            << links << R"(PUT /api/audio/inputs/3 {"iemAudiolinkId":2})" << 409
            << "A pair must start on an odd number (IN 4–5 is not allowed)" << QStringList{};
        // Input id 2 is shown as IN 3, an odd number, so the pair may start there. Its partner, id
        // 3 or IN 4, has been deleted.
        QTest::newRow("stereo: partner missing")
            << links + QStringList{"DELETE /api/audio/inputs/3"}
            << R"(PUT /api/audio/inputs/2 {"iemAudiolinkId":2})" << 409
            << "IN 4 does not exist – no stereo pair possible" << QStringList{};
        // Link 3 sits on input 3 and both Alice and Ann listen to it. The text then names the
        // devices; without listeners it names the link, as in the last row of the table.
        QTest::newRow("stereo: partner busy names listeners")
            << twoDevices + links +
                   QStringList{R"(POST /api/audio/links {"modeId":4,"rfChannelId":0})",
                               R"(POST /api/mts/paired/all {"type":"SEK","name":"Ann","serial":"S3"})",
                               R"(PUT /api/audio/inputs/3 {"iemAudiolinkId":3})",
                               R"(PUT /api/mts/paired/all/1 {"iemAudiolinkId":3})",
                               R"(PUT /api/mts/paired/all/3 {"iemAudiolinkId":3})"}
            << R"(PUT /api/audio/inputs/2 {"iemAudiolinkId":2})" << 409
            << "IN 4 is already used by Alice, Ann" << QStringList{};
        // Writing input 2 also places the link on input 3, which is why a second event follows the
        // one for the written input.
        QTest::newRow("stereo: partner joins")
            << links << R"(PUT /api/audio/inputs/2 {"iemAudiolinkId":2})" << 200 << R"({"iemAudiolinkId":2})"
            << QStringList{"/api/audio/inputs/2", "/api/audio/inputs/3"};
        // The partner already carries this link. It must count neither as busy nor as changed, so
        // there is no refusal and just one event.
        QTest::newRow("stereo: rewriting the left input keeps the pair")
            << links + QStringList{R"(PUT /api/audio/inputs/2 {"iemAudiolinkId":2})"}
            << R"(PUT /api/audio/inputs/2 {"iemAudiolinkId":2})" << 200 << ""
            << QStringList{"/api/audio/inputs/2"};
        // Replacing the stereo link with a mono one leaves input 1 without its left half, so it is
        // released and reported.
        QTest::newRow("stereo: leaving releases the partner")
            << links + QStringList{R"(PUT /api/audio/inputs/0 {"iemAudiolinkId":2})"}
            << R"(PUT /api/audio/inputs/0 {"iemAudiolinkId":0})" << 200 << R"({"iemAudiolinkId":0})"
            << QStringList{"/api/audio/inputs/0", "/api/audio/inputs/1"};
        // Link 0 moves from input 5 to input 8 instead of being on both. The written input is
        // reported first, then the one that lost the link.
        QTest::newRow("mono: a link keeps one source")
            << links + QStringList{R"(PUT /api/audio/inputs/5 {"iemAudiolinkId":0})"}
            << R"(PUT /api/audio/inputs/8 {"iemAudiolinkId":0})" << 200 << ""
            << QStringList{"/api/audio/inputs/8", "/api/audio/inputs/5"};
        // The link is on input 4, shown as IN 5, so the pair may start there and the free input 5
        // joins it. The event for the link comes first, because that is what was written.
        QTest::newRow("link becoming stereo takes the partner")
            << QStringList{unknownIemLink.arg(-1)} << R"(PUT /api/audio/links/0 {"modeId":7})" << 200 << ""
            << QStringList{"/api/audio/links/0", "/api/audio/inputs/5"};
        // Input 5 carries link 1, so the mode change is refused although the request never
        // mentions an input.
        QTest::newRow("link becoming stereo needs a free partner")
            << QStringList{unknownIemLink.arg(1)} << R"(PUT /api/audio/links/0 {"modeId":7})" << 409
            << "IN 6 is already used by link #1" << QStringList{};
    }

    // Runs one row: the state is captured after the setup, a single request is sent, and the
    // result is compared. Refusals and answers part ways at status 400.
    void answers()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, request);
        QFETCH(int, status);
        QFETCH(QString, text);
        QFETCH(QStringList, events);

        auto s = station(setup);
        const JSONValue before = s->toJSON();
        // The setup lines may already have marked the station as changed, so a refusal is compared
        // with this value and not with false.
        const bool changedBefore = s->changedSinceFileSave();

        const OfflineResult r = send(*s, request);
        QCOMPARE(r.response.status, status);
        // Compares the order as well as the paths. For refusals the list is empty, so a refused
        // request may not announce anything.
        QCOMPARE(paths(r.events), events);
        if (status >= 400) {
            QCOMPARE(r.response.text(), text);
            QVERIFY(r.response.headers.isEmpty());
            QCOMPARE(s->toJSON(), before); // a refusal changes nothing
            QCOMPARE(s->changedSinceFileSave(), changedBefore);
            return;
        }
        // An answer without a body must not claim a content type.
        if (r.response.data.isEmpty()) {
            QVERIFY(r.response.headers.isEmpty());
        } else {
            QCOMPARE(r.response.headers.value(QStringLiteral("content-type")),
                     QStringLiteral("application/json"));
        }
        if (!text.isEmpty()) {
            const auto answer = JSONValue::parse(r.response.data);
            QVERIFY2(answer, r.response.data.constData());
            // For answers the row's text is a subset: members it leaves out are not checked, so
            // rows stay short and defaults can change without touching them.
            const auto expected = JSONValue::parse(text.toUtf8())->objectValue().value();
            // Compared in encoded form, so the text "1" does not pass for the number 1. A missing
            // member turns into null and fails the comparison.
            for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                QCOMPARE((*answer)[it.key()].value_or(JSONValue()).encoded(), it->encoded());
        }
        // The first event carries the written path and what the answer holds.
        if (!r.events.isEmpty() && !r.response.data.isEmpty())
            QCOMPARE(r.events.first().value, *JSONValue::parse(r.response.data));
    }

    // Shows what the station fills in by itself when only the type is sent, and how device ids and
    // the order react to a deletion.
    void newDeviceFromTypeAlone()
    {
        auto s = station({});
        const OfflineResult first =
            s->handle("POST", "/api/mts/paired/all", JSONValue::object({{"type", "skm"}}));
        QCOMPARE(first.response.status, 201);
        const JSONValue device = body(first);
        QCOMPARE(str(device, "type"), QStringLiteral("SKM"));
        QCOMPARE(str(device, "name"), QStringLiteral("SKM 1"));
        // A serial made up by the station is "OFF" followed by seven digits.
        QVERIFY(QRegularExpression("^OFF[0-9]{7}$").match(str(device, "serial")).hasMatch());
        QCOMPARE(num(device, "micLowCutHz"), 60);
        // An SKM has no headphone members at all, not even with a default value.
        QVERIFY(!device["headphoneVolume"]);

        // The placeholder serial is treated as none given, so the station makes up its own,
        // different from the first.
        const auto second = body(s->handle("POST", "/api/mts/paired/all",
                                           JSONValue::object({{"type", "SKM"}, {"serial", "0000000000"}})));
        QCOMPARE(str(second, "name"), QStringLiteral("SKM 2"));
        QVERIFY(str(second, "serial") != str(device, "serial"));
        QVERIFY(str(second, "serial").startsWith(u"OFF"));
        QCOMPARE(s->deviceOrder(), (QList<qint64>{1, 2}));

        // The highest id freed is used again; the order forgets it.
        QCOMPARE(s->handle("DELETE", "/api/mts/paired/all/2").response.status, 204);
        QCOMPARE(s->deviceOrder(), (QList<qint64>{1}));
        // After the deletion the highest id is 1, so the next device gets 2 again.
        QCOMPARE(num(body(s->handle("POST", "/api/mts/paired/all", JSONValue::object({{"type", "SEK"}}))),
                     "mtUid"),
                 2);
    }

    // Links take the lowest free id: 0 to 3 exist, 2 is deleted and given out again, and the next
    // one is 4.
    void linkIdsReuseGaps()
    {
        auto s = station({});
        const auto link = JSONValue::object({{"modeId", 2}, {"rfChannelId", 0}});
        for (int i = 0; i < 4; ++i)
            QCOMPARE(s->handle("POST", "/api/audio/links", link).response.status, 201);
        QCOMPARE(s->handle("DELETE", "/api/audio/links/2").response.status, 204);
        QCOMPARE(num(body(s->handle("POST", "/api/audio/links", link)), "audiolinkId"), 2);
        QCOMPARE(num(body(s->handle("POST", "/api/audio/links", link)), "audiolinkId"), 4);
    }

    void unchangedWriteKeepsTheFileAlone()
    {
        auto s = station({});
        QVERIFY(!s->changedSinceFileSave());
        // The channel already has txPower 50, so the write is accepted and announced but leaves
        // nothing to save.
        const OfflineResult r = s->handle("PUT", "/api/rf/channels/0", JSONValue::object({{"txPower", 50}}));
        QCOMPARE(r.response.status, 200);
        QCOMPARE(r.events.size(), 1); // the event is sent all the same
        QVERIFY(!s->changedSinceFileSave());
        QVERIFY(!s->savePending());

        // 20 differs from the stored value, so the station is now marked as changed and a save is
        // scheduled.
        QCOMPARE(s->handle("PUT", "/api/rf/channels/0", JSONValue::object({{"txPower", 20}})).response.status,
                 200);
        QVERIFY(s->changedSinceFileSave());
        QVERIFY(s->savePending());
    }

    // The station's own name and the deviceName in its site data are two values. An empty
    // deviceName is stored as sent, but the name keeps "Main".
    void siteNameFollowsOnlyNonEmptyNames()
    {
        auto s = station({});
        QCOMPARE(
            s->handle("PUT", "/api/device/site", JSONValue::object({{"deviceName", "Main"}})).response.status,
            200);
        QCOMPARE(s->name(), QStringLiteral("Main"));
        QCOMPARE(
            s->handle("PUT", "/api/device/site", JSONValue::object({{"deviceName", ""}})).response.status,
            200);
        QCOMPARE(s->name(), QStringLiteral("Main"));
        QCOMPARE(str(s->singles().value("/api/device/site"), "deviceName"), QString());
    }

    void refusalTextsFollowTheLanguage()
    {
        // Overrides the English set in init, before any text is asked for.
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        auto s = station({});
        QCOMPARE(s->handle("HEAD", "/").response.text(),
                 QStringLiteral("Offline baasjaam: see funktsioon pole ilma päris baasjaamata saadaval."));
        // Fills RF2. The single results are ignored, because the refusal below with 0 free already
        // proves that the channel is full.
        for (int i = 0; i < 8; ++i)
            (void)s->handle("POST", "/api/audio/links",
                            JSONValue::object({{"modeId", 9}, {"rfChannelId", 1}}));
        const OfflineResult r =
            s->handle("POST", "/api/audio/links", JSONValue::object({{"modeId", 2}, {"rfChannelId", 1}}));
        QCOMPARE(r.response.status, 409);
        QCOMPARE(r.response.text(), QStringLiteral("RF2 mahtu pole: vaja 1, vaba 0"));
    }

    void networkWrites()
    {
        auto s = station({});
        // Finds an interface by name, since the order in the stored list is not what the test is
        // about. An unknown name gives a null value, which fails the comparison.
        const auto ipv4Of = [](const JSONValue& list, const QString& name) {
            for (const JSONValue& e : list.arrayValue().value_or(JSONValue::Array{})) {
                if (str(e, "name") == name)
                    return e["ipv4"].value_or(JSONValue());
            }
            return JSONValue();
        };
        // The list names the second interface first, so patches have to be matched by name and not
        // by position.
        const OfflineResult r = send(
            *s,
            R"(PUT /api/interfaces/network [{"name":"DanteSecondary","ipv4":{"method":"Fixed","gateway":"","address":"10.1.1.1"}},{"name":"DantePrimary","ipv4":{"method":"Auto","address":"1.1.1.1"}}])");
        QCOMPARE(r.response.status, 200);
        const JSONValue list = body(r);
        QCOMPARE(list, s->singles().value("/api/interfaces/network"));
        // The netmask was not sent and keeps its earlier value, while the gateway sent as empty
        // text is stored as all zeros.
        QCOMPARE(ipv4Of(list, "DanteSecondary"), JSONValue::object({{"method", "Fixed"},
                                                                    {"address", "10.1.1.1"},
                                                                    {"netmask", "255.255.0.0"},
                                                                    {"gateway", "0.0.0.0"}}));
        // With method Auto the address in the request is disregarded.
        QCOMPARE(str(ipv4Of(list, "DantePrimary"), "address"),
                 QStringLiteral("169.254.10.20")); // Auto keeps it
        QVERIFY(s->changedSinceFileSave());

        auto untouched = station({});
        // An empty list is a valid body with nothing to apply, so it succeeds without marking the
        // station as changed.
        QCOMPARE(send(*untouched, "PUT /api/interfaces/network []").response.status, 200);
        QVERIFY(!untouched->changedSinceFileSave());
    }

    // The rows fix how lenient the check is. There must be four parts, each a whole number from 0
    // to 255 after reading, so a sign or a leading zero passes: "-0" is 0 and "01" is 1. An empty
    // part is not a number and fails.
    void validIPv4_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "192.168.0.1" << true;
        QTest::newRow("signed and padded") << "+1.2.3.4" << true;
        QTest::newRow("leading zero") << "01.2.3.4" << true;
        QTest::newRow("minus zero") << "-0.2.3.4" << true;
        QTest::newRow("three parts") << "1.2.3" << false;
        QTest::newRow("empty part") << "1..2.3" << false;
        QTest::newRow("five parts") << "1.2.3.4.5" << false;
        QTest::newRow("above 255") << "256.1.1.1" << false;
        QTest::newRow("four digits") << "1000.1.1.1" << false;
    }
    void validIPv4()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        // A static check, so no station is needed. The network writes refuse an address such as
        // the one in "network bad address" with 400.
        QCOMPARE(OfflineStation::validIPv4(text), valid);
    }
};

// The slots need an application object and an event loop but no windows. The moc file comes last,
// as it needs the full class definition above it.
QTEST_GUILESS_MAIN(TestOfflineDispatch)
#include "tst_offlinedispatch.moc"
