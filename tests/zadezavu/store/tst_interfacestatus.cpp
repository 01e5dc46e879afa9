/*
 * Checks how InterfaceStatus turns station documents into a health colour and a tooltip for the
 * Dante, MADI and word clock rows, in English and Estonian. The verdict table loads a fixture into
 * a fresh TestStore, builds InterfaceStatus over that store and compares one row's IfaceState. The
 * other tests ingest small documents to pin single lookups, or call the static helpers that choose
 * words, rates and speeds. The texts depend on the language kept in UserDefaults, which is shared
 * state, so init() sets it to English again before each test and a test switches it before asking
 * for text.
 */
#include "platform/UserDefaults.h"
#include "support/StoreTestData.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/store/InterfaceStatus.h"
#include "zadezavu/store/StationWrites.h"

#include <QFile>
#include <QTest>

using namespace StoreTestData;

// QTest columns keep their values in QVariant, so a type used with addColumn() and QFETCH has to
// be known to the meta-type system. The macro must stand at global scope and before the first use
// of the type.
Q_DECLARE_METATYPE(IfaceHealth)
Q_DECLARE_METATYPE(std::optional<JSONValue>)

namespace {

// Maps the row name of a data table to one InterfaceStatus call, which keeps the table plain text.
// A new name in verdicts_data() needs a branch here; a misspelt one ends the whole run in qFatal
// instead of comparing a default state.
IfaceState verdict(const InterfaceStatus& status, const QString& row)
{
    if (row == "danteIO")
        return status.danteIO();
    if (row == "dantePrimary")
        return status.dantePort(true);
    if (row == "danteSecondary")
        return status.dantePort(false);
    if (row == "madiIn1")
        return status.madiIn(1);
    if (row == "madiOut1")
        return status.madiOut(1);
    if (row == "madiIn2")
        return status.madiIn(2);
    if (row == "madiOut2")
        return status.madiOut(2);
    if (row == "wordclockIn")
        return status.wordclockIn();
    if (row == "wordclockOut")
        return status.wordclockOut();
    qFatal("unknown row");
    return {};
}

// The result stays optional so that it can stand directly in a column or argument where an empty
// optional means "not reported". Callers that write *json(...) dereference it without a check, so
// their text must parse.
std::optional<JSONValue> json(const char* text)
{
    return JSONValue::parse(QByteArray(text));
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, not just around each function, so rows
// share neither profile nor language.
class TestInterfaceStatus : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    // Setting the language here is what lets a row or test switch to Estonian without restoring
    // it.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        UserDefaults::standard().set("language", "en");
    }
    // Without this reset, the assignment in init() would build the next profile while the old one
    // is still alive and destroy the old one afterwards.
    void cleanup() { m_profile.reset(); }

    // ---- verdicts of whole stations ----------------------------------------------------

    void verdicts_data()
    {
        // Each row streams its values in the order of these columns, while verdicts() fetches them
        // by name. The types must match exactly, which is why the health values below are typed
        // constants.
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("secondaryUnused");
        QTest::addColumn<QString>("row");
        QTest::addColumn<IfaceHealth>("health");
        QTest::addColumn<QString>("tip");
        const auto gray = IfaceHealth::gray;
        const auto ok = IfaceHealth::ok;
        const auto warn = IfaceHealth::warn;
        const auto error = IfaceHealth::error;

        // Being unlocked is not a fault in itself. With no device and no output clock relying on
        // Dante the row stays gray, and the second line says so.
        QTest::newRow("Dante unlocked, nobody uses it")
            << "interfaces-dante-unlocked.json"
            << "en" << false << "danteIO" << gray
            << "Dante IO: Unlocked\nNo Mobile Device or Output Clock uses Dante – this is fine.";
        // The same "Unlocked" becomes a warning as soon as one device depends on it. The count
        // also picks the singular, "1 Mobile Device", against "3 Mobile Devices" further down.
        QTest::newRow("Dante unlocked, one output uses it")
            << "interfaces-dante-one-output.json"
            << "en" << false << "danteIO" << warn
            << "Dante IO: Unlocked\nUsed by 1 Mobile Device. Check the Dante network and the subscriptions "
               "in Dante "
               "Controller.";
        // The language changes only the tip; the health must equal that of the English row on the
        // same fixture.
        QTest::newRow("Dante unlocked, one output uses it, Estonian")
            << "interfaces-dante-one-output.json"
            << "et" << false << "danteIO" << warn
            << "Dante IO: pole lukus\nKasutab 1 seade. Kontrolli Dante võrku ja tellimusi (subscriptions) "
               "Dante "
               "Controlleris.";
        QTest::newRow("port down while Dante is unused")
            << "interfaces-dante-unlocked.json"
            << "en" << false << "dantePrimary" << gray
            << "Dante Primary: Link Down – port not connected.\nDante is not in use right now – this is "
               "fine.";
        // A port without a record is "No Data", not "Link Down": the text must not claim a state
        // that the station never reported.
        QTest::newRow("array without the secondary record")
            << "interfaces-dante-unlocked.json"
            << "en" << false << "danteSecondary" << gray
            << "Dante Secondary: No Data\nThe base station did not report the port state – the reason is not "
               "known.";
        // Compare the MADI 2 rows below: here nothing is known about the card, so the tip says it
        // may be missing, while there the card is stated to be absent.
        QTest::newRow("MADI card not reported")
            << "interfaces-dante-unlocked.json"
            << "en" << false << "madiOut1" << gray
            << "MADI 1: state unknown – the base station did not report it (the card may be missing).";
        QTest::newRow("Dante not reported") << "interfaces-madi.json"
                                            << "en" << false << "danteIO" << gray
                                            << "Dante IO: No Data\nState unknown – the base station did not "
                                               "report it; the reason is not known.";

        // A good state is ok even when nothing uses the input; lack of use only softens bad states
        // to gray.
        QTest::newRow("MADI input locked, unused")
            << "interfaces-madi.json"
            << "en" << false << "madiIn1" << ok << "MADI 1 Input: Locked\nNot in use right now.";
        QTest::newRow("MADI output on the internal clock")
            << "interfaces-madi.json"
            << "en" << false << "madiOut1" << ok
            << "MADI 1 Output: Internal 96 kHz – OK\nNot in use right now.";
        QTest::newRow("MADI output on the internal clock, Estonian")
            << "interfaces-madi.json"
            << "et" << false << "madiOut1" << ok
            << "MADI 1 väljund: sisemine kell 96 kHz – korras\nPraegu pole kasutusel.";
        // A missing card gives the same sentence for input and output, without a status line,
        // because neither direction has a state to show.
        QTest::newRow("no MADI 2 card: input")
            << "interfaces-madi.json"
            << "en" << false << "madiIn2" << gray
            << "No MADI 2 card in the base station – its channels cannot be used.";
        QTest::newRow("no MADI 2 card: output")
            << "interfaces-madi.json"
            << "en" << false << "madiOut2" << gray
            << "No MADI 2 card in the base station – its channels cannot be used.";
        // No signal is harmless while no output follows the word clock input. The row that feeds
        // MADI 1 has the same missing signal and is an error.
        QTest::newRow("word clock without signal, unused")
            << "interfaces-madi.json"
            << "en" << false << "wordclockIn" << gray
            << "Word Clock IN: No Signal (48000 Hz)\nNo output takes its clock from the Word Clock input – "
               "this is fine.";
        // An unknown source is a warning here although no user of the output is named: the tip
        // asks for a choice to be made.
        QTest::newRow("word clock output without a source")
            << "interfaces-madi.json"
            << "en" << false << "wordclockOut" << warn
            << "Word Clock OUT: Output Clock source unknown\nThe base station did not report the Output "
               "Clock source – "
               "the reason is not known. Choose it in Audio Interfaces → Word Clock → Output Clock.";

        // Being the clock source of another output counts as use, so the missing signal turns from
        // gray into an error and the tip names the dependent output.
        QTest::newRow("word clock without signal feeds MADI 1")
            << "interfaces-wordclock-feeds-madi.json"
            << "en" << false << "wordclockIn" << error
            << "Word Clock IN: No Signal (44100 Hz)\nOutput Clock source for MADI 1. Check the cable and "
               "that the source "
               "is sending a signal.";
        // An output that follows an input takes over that input's trouble: word clock "No Signal"
        // makes MADI 1 Output an error, and the two devices playing through it are counted in the
        // tip.
        QTest::newRow("MADI output follows the silent word clock")
            << "interfaces-wordclock-feeds-madi.json"
            << "en" << false << "madiOut1" << error
            << "MADI 1 Output follows Word Clock Input – No Signal\nUsed by 2 Mobile Devices. The output "
               "clock is not "
               "stable – choose a working Output Clock source (Audio Interfaces → row → Output Clock).";
        // Unlocked means a signal is present but does not lock, so even an input that serves as
        // clock source is only a warning, where a missing signal is an error.
        QTest::newRow("MADI input unlocked, clock source of word clock")
            << "interfaces-wordclock-feeds-madi.json"
            << "en" << false << "madiIn1" << warn
            << "MADI 1 Input: Unlocked (44100 Hz)\nOutput Clock source for Word Clock. Signal present but "
               "the clock "
               "does not lock – check the source clock and rate (48/96 kHz).";
        // The followed state decides the severity: an unlocked MADI 1 input gives warn here, while
        // the silent word clock gave MADI 1 Output an error.
        QTest::newRow("word clock output follows an unlocked MADI input, Estonian")
            << "interfaces-wordclock-feeds-madi.json"
            << "et" << false << "wordclockOut" << warn
            << "Word Clock OUT järgib MADI 1 sisendit – pole lukus\nVäljundi kell pole stabiilne – vali "
               "töötav Output "
               "Clock allikas (Audio Interfaces → rida → Output Clock).";

        // Both kinds of use go into one sentence, devices first, then the outputs that take their
        // clock from Dante, separated by a semicolon.
        QTest::newRow("Dante used by devices and the word clock")
            << "interfaces-dante-ports.json"
            << "en" << false << "danteIO" << ok
            << "Dante IO: Locked\nUsed by 3 Mobile Devices; Output Clock source for Word Clock.";
        QTest::newRow("Dante used by devices and the word clock, Estonian")
            << "interfaces-dante-ports.json"
            << "et" << false << "danteIO" << ok
            << "Dante IO: lukus\nKasutab 3 seadet; Output Clock allikas: Word Clock.";
        // One port down is a warning and not an error because audio still flows through the other
        // one; what is lost is redundancy.
        QTest::newRow("primary down, audio via secondary")
            << "interfaces-dante-ports.json"
            << "en" << false << "dantePrimary" << warn
            << "Dante Primary: Link Down – port not connected.\nAudio flows via Secondary; no redundancy. "
               "Check the cable.";
        QTest::newRow("secondary up with its speed")
            << "interfaces-dante-ports.json"
            << "en" << false << "danteSecondary" << ok << "Dante Secondary: Link Up (1 Gbps).";
        // A healthy followed source needs no advice, so the tip has no second line.
        QTest::newRow("word clock output follows Dante")
            << "interfaces-dante-ports.json"
            << "en" << false << "wordclockOut" << ok << "Word Clock OUT follows Dante – Locked";

        QTest::newRow("ports found by key, speed in Mbps")
            << "interfaces-secondary-down.json"
            << "en" << false << "dantePrimary" << ok << "Dante Primary: Link Up (100 Mbps).";
        // Only the secondary port gets the hint about marking it as not used; the primary row with
        // the same trouble ends at "Check the cable."
        QTest::newRow("secondary down, audio via primary")
            << "interfaces-secondary-down.json"
            << "en" << false << "danteSecondary" << warn
            << "Dante Secondary: Link Down – port not connected.\nAudio flows via Primary; no redundancy. "
               "Check the cable "
               "or right-click and mark “Dante Secondary not used”.";
        QTest::newRow("secondary down, audio via primary, Estonian")
            << "interfaces-secondary-down.json"
            << "et" << false << "danteSecondary" << warn
            << "Dante Secondary: Link Down – port pole ühendatud.\nHeli liigub Primary kaudu; redundantsus "
               "puudub. "
               "Kontrolli kaablit või märgi paremklõpsuga „Dante Secondary pole kasutusel“.";
        // The flag changes only the judgement: the link is still shown as down, but the warning of
        // the row above becomes gray.
        QTest::newRow("secondary marked unused")
            << "interfaces-secondary-down.json"
            << "en" << true << "danteSecondary" << gray
            << "Dante Secondary: Link Down – port not connected.\nMarked as not used (right-click to change) "
               "– this is "
               "fine.";

        // An input can put Dante in use without any device to count. The tip then says just "In
        // use.", and the error still counts as an error.
        QTest::newRow("Dante in use by an input without listeners")
            << "interfaces-both-ports-down.json"
            << "en" << false << "danteIO" << error
            << "Dante IO: Error\nIn use. Check the Dante network and the subscriptions in Dante Controller.";
        QTest::newRow("both ports down") << "interfaces-both-ports-down.json"
                                         << "en" << false << "dantePrimary" << error
                                         << "Dante Primary: Link Down – port not connected.\nNo Dante port "
                                            "is connected – no Dante audio. Check the "
                                            "network cables and the switch.";
        // The user's mark wins over the state of the other port: the primary row of this fixture
        // is an error, yet the marked secondary stays gray.
        QTest::newRow("both down, secondary marked unused")
            << "interfaces-both-ports-down.json"
            << "en" << true << "danteSecondary" << gray
            << "Dante Secondary: Link Down – port not connected.\nMarked as not used (right-click to change) "
               "– this is "
               "fine.";
    }
    void verdicts()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, language);
        QFETCH(bool, secondaryUnused);
        QFETCH(QString, row);
        QFETCH(IfaceHealth, health);
        QFETCH(QString, tip);
        // Replaces the English set by init(); it has to happen before the verdict is made, because
        // the tip is built as finished text.
        UserDefaults::standard().set("language", language);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QVERIFY(loadFixture(store, fixture));
        const IfaceState state = verdict(InterfaceStatus(store, secondaryUnused), row);
        // QCOMPARE leaves the function at the first mismatch, so a wrong tip is reported and the
        // health is then not compared.
        QCOMPARE(state.tip, tip);
        QCOMPARE(state.health, health);
    }

    void usageCountsOnlyLinkedOutputsAndInputs()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QVERIFY(loadFixture(store, "interfaces-dante-unlocked.json"));
        const InterfaceStatus status(store, false);
        // Output 0 is enabled on both interfaces but plays no link.
        const IfaceUsage aoip = status.outUsage("aoIp");
        QVERIFY(!aoip.used);
        QVERIFY(!aoip.inUse());
        // MADI 1 does have a linked output. The set holds exactly device 1, so the enabled but
        // unlinked output 0 adds nothing to it.
        const IfaceUsage madi = status.outUsage("madi1");
        QVERIFY(madi.used);
        QCOMPARE(madi.devices, QSet<qint64>{1});
        QVERIFY(!status.inUsage("AoIp").used);
        // No use gives no sentence at all rather than an empty one, so a caller can tell whether
        // there is a line to add.
        QCOMPARE(InterfaceStatus::usageSentence(IfaceUsage{}), std::optional<QString>());
        // Clock users alone are enough for a sentence, even with no devices and the used flag
        // false. The ids become display names in the given order: "madi2", "wordclock" turns into
        // "MADI 2, Word Clock."
        QCOMPARE(InterfaceStatus::usageSentence(IfaceUsage{{}, false, {"madi2", "wordclock"}}),
                 std::optional<QString>("Output Clock source for MADI 2, Word Clock."));
    }

    void documentLookups()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // Both fixtures go into one store, because the lookups below need documents from MADI and
        // from Dante together.
        QVERIFY(loadFixture(store, "interfaces-madi.json"));
        QVERIFY(loadFixture(store, "interfaces-dante-unlocked.json"));
        const InterfaceStatus status(store, false);
        QCOMPARE(status.madiInStatus(1), std::optional<QString>("Locked"));
        QCOMPARE(status.madiInChannels(1), 64);  // found one level down
        QCOMPARE(status.madiOutChannels(1), 56); // the whole document's "outputChannels"
        // For the absent MADI 2 card the lookups return an empty optional instead of "" or 0, so
        // that "no card" is not mistaken for a card with zero channels. Its raw output health is
        // gray.
        QCOMPARE(status.madiInStatus(2), std::optional<QString>());
        QCOMPARE(status.madiInChannels(2), std::optional<qint64>());
        QCOMPARE(status.madiOutRaw(2), IfaceHealth::gray);
        QCOMPARE(status.madiOutRaw(1), IfaceHealth::ok);
        QCOMPARE(status.danteChannels(), 64);
        QCOMPARE(status.clockSource("madi1"), "Internal96kHz");
        // clockSource() returns plain text, so an unknown source is an empty string here and not
        // an empty optional.
        QCOMPARE(status.clockSource("wordclock"), QString());

        TestStore oddHolder;

        StationRead& odd = *oddHolder;
        QVERIFY(loadFixture(odd, "network-object.json"));
        const InterfaceStatus oddStatus(odd, false);
        // A module type that is not text counts as no card.
        QCOMPARE(oddStatus.madiInStatus(2), std::optional<QString>());
        QCOMPARE(oddStatus.madiOutChannels(2), std::optional<qint64>());
        // madiMissing() returns a ready verdict when the card is known to be absent and nothing
        // otherwise, as the check for card 1 shows.
        QCOMPARE(oddStatus.madiMissing(2)->tip,
                 "No MADI 2 card in the base station – its channels cannot be used.");
        QVERIFY(!oddStatus.madiMissing(1));
    }

    void portOfTheNetworkDocument_data()
    {
        QTest::addColumn<QByteArray>("network");
        QTest::addColumn<bool>("primary");
        QTest::addColumn<std::optional<JSONValue>>("port");
        QTest::newRow("empty array") << QByteArray("[]") << true << std::optional<JSONValue>();
        // In an array the port is found by its name and returned whole, "name" included. The first
        // entry must be passed over when the secondary is asked for.
        QTest::newRow("array, secondary")
            << QByteArray(R"([{"name":"DantePrimary"},{"name":"DanteSecondary","speed":100}])") << false
            << json(R"({"name":"DanteSecondary","speed":100})");
        // In an object the key identifies the port, and the short "pri" is enough for the primary.
        // The record needs no "name" of its own.
        QTest::newRow("object by key")
            << QByteArray(R"({"pri":{"speed":1000}})") << true << json(R"({"speed":1000})");
    }
    void portOfTheNetworkDocument()
    {
        QFETCH(QByteArray, network);
        QFETCH(bool, primary);
        QFETCH(std::optional<JSONValue>, port);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/interfaces/network", *JSONValue::parse(network));
        QCOMPARE(InterfaceStatus(store, false).port(primary), port);
    }

    void clockSourceTakesTheFirstDecidingMember()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // The output document has the member but not as text: it decides (empty).
        TestStore::ingest(store, "/api/audio/interface/madi1/output", *json(R"({"outputClockSource":5})"));
        // This usable "AoIp" must not be taken: the output document is asked first, and its
        // member, though a number, has already settled the answer as empty.
        TestStore::ingest(store, "/api/audio/interface/madi1/status",
                          *json(R"({"outputStatus":{"clockSource":"AoIp"}})"));
        // Both members are text here. "outputClockSource" goes before "clockSource" although it is
        // written second, so the result is "WordclockIn" and not "Madi2In".
        TestStore::ingest(
            store, "/api/audio/interface/madi2/status",
            *json(R"({"outputStatus":{"clockSource":"Madi2In","outputClockSource":"WordclockIn"}})"));
        const InterfaceStatus status(store, false);
        QCOMPARE(status.clockSource("madi1"), QString());
        QCOMPARE(status.clockSource("madi2"), "WordclockIn");
    }

    // ---- vocabulary --------------------------------------------------------------------

    void health_data()
    {
        QTest::addColumn<std::optional<QString>>("word");
        QTest::addColumn<IfaceHealth>("health");
        // Gray stands for "cannot tell": nothing reported, a word in the wrong case or a word not
        // in the vocabulary. The match is case-sensitive, so "ok" is gray while "OK" is ok.
        QTest::newRow("nothing") << std::optional<QString>() << IfaceHealth::gray;
        QTest::newRow("lower-case ok") << std::optional<QString>("ok") << IfaceHealth::gray;
        QTest::newRow("OK") << std::optional<QString>("OK") << IfaceHealth::ok;
        QTest::newRow("LoopThrough") << std::optional<QString>("LoopThrough") << IfaceHealth::ok;
        QTest::newRow("Warning") << std::optional<QString>("Warning") << IfaceHealth::warn;
        // "None" is a reported word and means an error; it is not the same as no word at all,
        // which is gray.
        QTest::newRow("None") << std::optional<QString>("None") << IfaceHealth::error;
        QTest::newRow("NoToggle") << std::optional<QString>("NoToggle") << IfaceHealth::error;
        QTest::newRow("unknown") << std::optional<QString>("Sleepy") << IfaceHealth::gray;
    }
    void health()
    {
        QFETCH(std::optional<QString>, word);
        QFETCH(IfaceHealth, health);
        QCOMPARE(InterfaceStatus::health(word), health);
    }

    void wordsAndLines()
    {
        QCOMPARE(InterfaceStatus::statusLine("MADI 1 sisend", "MADI 1 Input", QString("Unlocked")),
                 "MADI 1 Input: Unlocked");
        // An unknown word is passed on unchanged in both languages, so a state the vocabulary
        // lacks is still visible to the user.
        QCOMPARE(InterfaceStatus::stateWords(QString("Sleepy")), (IfaceWords{"Sleepy", "Sleepy"}));
        QCOMPARE(
            InterfaceStatus::inputFix(QString("TooFast")).en,
            "The input rate does not match the base station – set the source to the same rate (48/96 kHz).");
        QCOMPARE(InterfaceStatus::inputFix(std::nullopt).en, "Check the cable and the source clock.");
        QCOMPARE(InterfaceStatus::clockFrom("Madi2In")->en, "the MADI 2 Input");
        // An unknown source has no phrase, so callers must check before dereferencing.
        // clockShort() below differs: it returns the unknown word itself, and a dash for empty
        // text.
        QVERIFY(!InterfaceStatus::clockFrom("Foo"));
        QCOMPARE(InterfaceStatus::clockShort(QString()), "–");
        QCOMPARE(InterfaceStatus::clockShort("Foo"), "Foo");
        QCOMPARE(InterfaceStatus::clockShort("WordclockIn"), "WC");
        UserDefaults::standard().set("language", "et");
        // Both labels are passed in and the current language picks one along with the state words,
        // so the same call now gives the Estonian line.
        QCOMPARE(InterfaceStatus::statusLine("MADI 1 sisend", "MADI 1 Input", QString("Unlocked")),
                 "MADI 1 sisend: pole lukus");
        QCOMPARE(InterfaceStatus::statusLine("Dante IO", "Dante IO", std::nullopt),
                 "Dante IO: andmed puuduvad");
    }

    void rateText_data()
    {
        QTest::addColumn<std::optional<JSONValue>>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << json("48000") << "48000 Hz";
        // Text is accepted as a number, and the fraction is cut, not rounded: 48000.9 gives 48000.
        QTest::newRow("numeric text, cut") << json(R"("48000.9")") << "48000 Hz";
        // Cutting goes towards zero; rounding down would give -48001.
        QTest::newRow("negative, towards zero") << json("-48000.7") << "-48000 Hz";
        QTest::newRow("bool") << json("true") << "0 Hz";
        QTest::newRow("object") << json("{}") << "0 Hz";
        // Text that reads as infinity has no integer value and falls back to 0, like values that
        // are not numbers.
        QTest::newRow("infinite text") << json(R"("inf")") << "0 Hz";
        // Finite, but far beyond the range of a 64-bit integer (about 9.2e18), so the number is
        // printed in floating-point form instead of being converted.
        QTest::newRow("huge") << json("1e300") << "1e+300 Hz";
        QTest::newRow("nothing") << std::optional<JSONValue>() << "0 Hz";
    }
    void rateText()
    {
        QFETCH(std::optional<JSONValue>, value);
        QFETCH(QString, text);
        QCOMPARE(InterfaceStatus::rateText(value), text);
    }

    void portSpeed_data()
    {
        QTest::addColumn<std::optional<JSONValue>>("port");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<std::optional<QString>>("status");
        // Each row checks two readings of the same record: the text to display and the status
        // word. A link that is down shows "Link Down" in place of a speed.
        QTest::newRow("link down") << json(R"({"linkStatus":"LinkDown"})") << "Link Down"
                                   << std::optional<QString>("LinkDown");
        // A speed inside "linkStatus" serves both: it is shown as it stands, and it implies
        // "LinkUp".
        QTest::newRow("reported text")
            << json(R"({"linkStatus":"1 Gbps"})") << "1 Gbps" << std::optional<QString>("LinkUp");
        QTest::newRow("1000") << json(R"({"speed":1000})") << "1 Gbps" << std::optional<QString>();
        // The value may be nested one level down and may be text. From 1000 up it is divided by
        // 1000, so 2500 becomes "2.5 Gbps".
        QTest::newRow("2500 as text")
            << json(R"({"x":{"linkSpeed":"2500"}})") << "2.5 Gbps" << std::optional<QString>();
        // Below 1000 the unit stays Mbps and the fraction is cut, so 100.7 shows as 100. A speed
        // alone says nothing about the status, which stays empty.
        QTest::newRow("100") << json(R"({"speed":100.7})") << "100 Mbps" << std::optional<QString>();
        QTest::newRow("word") << json(R"({"speedMbps":"fast","state":"Up"})") << "fast"
                              << std::optional<QString>("Up");
        // "nan" could be read as a number but has no usable value, so the reported text is shown
        // unchanged.
        QTest::newRow("not finite") << json(R"({"speed":"nan"})") << "nan" << std::optional<QString>();
        QTest::newRow("empty") << json("{}") << "" << std::optional<QString>();
        // The port may be a bare string instead of an object; the word is then the status itself.
        QTest::newRow("a bare word") << json(R"("Down")") << "Link Down" << std::optional<QString>("Down");
        QTest::newRow("nothing") << std::optional<JSONValue>() << "" << std::optional<QString>();
    }
    void portSpeed()
    {
        QFETCH(std::optional<JSONValue>, port);
        QFETCH(QString, speed);
        QFETCH(std::optional<QString>, status);
        QCOMPARE(InterfaceStatus::portSpeed(port), speed);
        QCOMPARE(InterfaceStatus::portStatus(port), status);
    }

    void findPrefersTheTopThenDepthFirst()
    {
        // A null member counts as missing, so the search goes past the top-level null and finds
        // the 8 one level down.
        QCOMPARE(InterfaceStatus::find(json(R"({"a":{"channels":8},"channels":null})"), {"channels"}),
                 json("8"));
        // Nested objects are visited in key order, not in the order written: "a" comes before "b",
        // so the result is 1 and not 2.
        QCOMPARE(InterfaceStatus::find(json(R"({"b":{"n":2},"a":{"n":1},"n":null})"), {"n"}), json("1"));
        // The search does not enter arrays, so the "n" inside the list is not found.
        QCOMPARE(InterfaceStatus::find(json(R"({"a":[{"n":1}]})"), {"n"}), std::optional<JSONValue>());
        // The order of the names decides, not the order in the document: "n" is asked first and
        // gives 2.
        QCOMPARE(InterfaceStatus::find(json(R"({"m":1,"n":2})"), {"n", "m"}), json("2"));
        QCOMPARE(InterfaceStatus::find(json("[1]"), {"n"}), std::optional<JSONValue>());
    }

    void outStatusSaysOnlyWhatItKnows()
    {
        QCOMPARE(InterfaceStatus::outStatus(json(R"({"clockSourceStatus":"Locked","status":"Error"})")),
                 std::optional<QString>("Locked"));
        // A member that is not text is skipped and the next one is tried. clockSource() behaves
        // differently, as there such a member ends the search.
        QCOMPARE(InterfaceStatus::outStatus(json(R"({"clockSourceStatus":5,"status":"Error"})")),
                 std::optional<QString>("Error"));
        // Only words from the vocabulary are returned, so "Fine" gives nothing. A bare string
        // gives nothing either, although portStatus() accepts one.
        QCOMPARE(InterfaceStatus::outStatus(json(R"({"status":"Fine"})")), std::optional<QString>());
        QCOMPARE(InterfaceStatus::outStatus(json(R"("Locked")")), std::optional<QString>());
    }
};

// Runs under QCoreApplication, so no display is needed. The .moc include must stay because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestInterfaceStatus)
#include "tst_interfacestatus.moc"
