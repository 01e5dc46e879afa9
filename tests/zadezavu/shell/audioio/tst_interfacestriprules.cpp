// The interface strip's rules: how an interface's parts combine into one
// verdict, the bubble's open hint, the sample rate, count and clock texts,
// and the four items over mirrored interface documents.

#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/shell/audioio/InterfaceStripRules.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

// Lets the enum be stored in a QVariant, which QTest::addColumn and QFETCH use for the health
// column. It has to stand at global scope, ahead of the first use.
Q_DECLARE_METATYPE(IfaceHealth)

namespace {

/// "ok:tip" → a state; the health word before the first colon.
IfaceState stripState(const QString& text)
{
    // Splitting at the first colon keeps later colons in the tip. With no colon indexOf() gives
    // -1, and both left(-1) and mid(0) return the whole string, so "ok" would become health ok
    // with the tip "ok".
    const qsizetype colon = text.indexOf(u':');
    const QString word = text.left(colon);
    // Any word other than the three tested becomes gray, so a misspelt health in a data row shows
    // up as gray and not as an error.
    const IfaceHealth health = word == "ok"      ? IfaceHealth::ok
                               : word == "warn"  ? IfaceHealth::warn
                               : word == "error" ? IfaceHealth::error
                                                 : IfaceHealth::gray;
    return {health, text.mid(colon + 1)};
}

// The JSON goes straight into the mirror under the given path, with no station involved. The tests
// then build an InterfaceStatus over the store to read it back.
void stripIngest(StationRead& store, const QString& path, const char* json)
{
    TestStore::ingest(store, path, StoreTestData::parsed(QByteArray(json)));
}

} // namespace

// The first tests call the pure rules with hand-made values: combine(), openHint(),
// sampleRateText() and channelTip(). The later ones go the whole way, from mirrored documents
// through InterfaceStatus to finished strip items. The documents are independent of each other, so
// each test ingests just those its item needs and leaves the rest as unreported.
class TestInterfaceStripRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        // Several tests switch to Estonian and do not switch back. Setting English before every
        // row keeps the expected texts independent of the order in which tests run.
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    // States are written as "health:tip" and decoded by stripState(). The primary is the interface
    // itself, the others are its parts. The verdict takes the worst health that counts, and the
    // tip is gathered from the states that explain it.
    void combine_data()
    {
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<IfaceHealth>("health");
        QTest::addColumn<QString>("tip");
        // The verdict is warn, so the tips of the two ok states, "IO fine" and "Secondary up", are
        // dropped and a single line remains.
        QTest::newRow("a port in warn under an ok interface: only the port's tip")
            << "ok:IO fine" << QStringList{"warn:Primary down", "ok:Secondary up"} << IfaceHealth::warn
            << "Primary down";
        // Gray ranks differently from warn and error: an unknown part does not pull down an
        // interface that is known to be fine, and its tip is left out too.
        QTest::newRow("a gray secondary never greys an ok interface")
            << "ok:IO fine" << QStringList{"ok:Primary up", "gray:Secondary unknown"} << IfaceHealth::ok
            << "IO fine";
        QTest::newRow("a gray primary with ok parts keeps its own tip")
            << "gray:IO unknown" << QStringList{"ok:Primary up", "ok:Secondary up"} << IfaceHealth::gray
            << "IO unknown";
        // Here the same kind of gray part does add its tip, because the primary is gray as well.
        // The ok part "x" still adds nothing.
        QTest::newRow("gray tips gathered when the primary is not ok")
            << "gray:IO unknown" << QStringList{"gray:Out unknown", "ok:x"} << IfaceHealth::gray
            << "IO unknown\nOut unknown";
        // Severity picks the health but does not sort the lines: the primary's warning stays first
        // although the error decides the verdict.
        QTest::newRow("an error wins over a warning, both tips in list order")
            << "warn:In unlocked" << QStringList{"error:Out mismatch"} << IfaceHealth::error
            << "In unlocked\nOut mismatch";
        // Once there is a real problem, the gray "In unknown" is noise and is left out of the tip.
        QTest::newRow("an error part under a gray primary")
            << "gray:In unknown" << QStringList{"error:Out mismatch"} << IfaceHealth::error << "Out mismatch";
        QTest::newRow("no parts") << "ok:fine" << QStringList{} << IfaceHealth::ok << "fine";
    }
    void combine()
    {
        QFETCH(QString, primary);
        QFETCH(QStringList, others);
        QFETCH(IfaceHealth, health);
        QFETCH(QString, tip);
        QList<IfaceState> parts;
        // The parts keep their order from the data row, which matters because gathered tips are
        // joined in list order.
        for (const QString& other : others)
            parts << stripState(other);
        const IfaceState combined = InterfaceStrip::combine(stripState(primary), parts);
        QCOMPARE(combined.health, health);
        QCOMPARE(combined.tip, tip);
    }

    // The hint is added as a second line and only when the strip can be clicked. The state's own
    // tip is ready-made text and passes through untouched, so in Estonian just the hint changes.
    void openHintOnlyWhenClickable()
    {
        const IfaceState state{IfaceHealth::warn, "Dante Primary: Unlocked"};
        QCOMPARE(InterfaceStrip::openHint(state, false), "Dante Primary: Unlocked");
        QCOMPARE(InterfaceStrip::openHint(state, true),
                 "Dante Primary: Unlocked\nClick to open the Audio Interfaces card.");
        setTestLanguage("et");
        QCOMPARE(InterfaceStrip::openHint(state, true),
                 "Dante Primary: Unlocked\nKlõps avab Audio Interfaces kaardi.");
    }

    // Hertz become kilohertz without a trailing zero: 48000 gives "48 kHz", 44100 gives "44.1
    // kHz". A rate sent as text is accepted, while a value that is no number gives an empty text
    // and not "0 kHz".
    void sampleRate_data()
    {
        QTest::addColumn<QByteArray>("json"); // empty: no field
        QTest::addColumn<QString>("text");
        QTest::newRow("48000") << QByteArray("48000") << "48 kHz";
        QTest::newRow("44100") << QByteArray("44100") << "44.1 kHz";
        QTest::newRow("numeric text") << QByteArray("\"96000\"") << "96 kHz";
        QTest::newRow("missing") << QByteArray() << "";
        QTest::newRow("null") << QByteArray("null") << "";
        QTest::newRow("words") << QByteArray("\"fast\"") << "";
        // A boolean must not be converted to 1 and shown as a rate.
        QTest::newRow("boolean") << QByteArray("true") << "";
    }
    void sampleRate()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        // An absent field and an explicit null are different inputs: empty bytes become nullopt,
        // while "null" is parsed into a JSON null. Both must give an empty text.
        const std::optional<JSONValue> value =
            json.isEmpty() ? std::nullopt : std::optional<JSONValue>(StoreTestData::parsed(json));
        QCOMPARE(InterfaceStrip::sampleRateText(value), text);
    }

    // The singular is used for exactly 1; zero takes the plural in English.
    void channelTip_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("tip");
        QTest::newRow("one") << "en" << qint64(1) << "MADI 1: 1 channel";
        QTest::newRow("none") << "en" << qint64(0) << "MADI 1: 0 channels";
        QTest::newRow("many") << "en" << qint64(64) << "MADI 1: 64 channels";
        QTest::newRow("one, Estonian") << "et" << qint64(1) << "MADI 1: 1 kanal";
        QTest::newRow("many, Estonian") << "et" << qint64(56) << "MADI 1: 56 kanalit";
    }
    void channelTip()
    {
        QFETCH(QString, language);
        QFETCH(qint64, count);
        QFETCH(QString, tip);
        setTestLanguage(qPrintable(language));
        QCOMPARE(InterfaceStrip::channelTip("MADI 1", count), tip);
    }

    // The two items get to gray in different ways. MADI 1 has no document at all, so its state is
    // unknown; MADI 2 reports moduleType "None", so the card is known to be missing. Both are
    // dimmed, with no channel count and no clock, and their tips tell the two cases apart.
    void withoutMadiCardsBothItemsAreDimmedGray()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        stripIngest(store, "/api/audio/interface/madi2/status", R"({"moduleType":"None"})");
        const QList<InterfaceStrip::Item> items = InterfaceStrip::items(InterfaceStatus(store, false));
        QCOMPARE(items.size(), 4);
        // The position in the list equals the MADI number, so i serves both as index and in the
        // title. The items before and after the pair must not be dimmed.
        for (const int i : {1, 2}) {
            const InterfaceStrip::Item& madi = items.at(i);
            QCOMPARE(madi.title, QStringLiteral("MADI %1").arg(i));
            QCOMPARE(madi.state.health, IfaceHealth::gray);
            QVERIFY(madi.dimmed);
            QCOMPARE(madi.channels, std::nullopt);
            QCOMPARE(madi.clock, QString());
            QCOMPARE(madi.clockTip, QString());
        }
        QVERIFY(items.at(1).state.tip.startsWith("MADI 1: state unknown"));
        QCOMPARE(items.at(2).state.tip, "No MADI 2 card in the base station – its channels cannot be used.");
        QVERIFY(!items.at(0).dimmed);
        QVERIFY(!items.at(3).dimmed);
    }

    // The title is the reported card type and falls back to "Dante" when there is no document or
    // the type is "None". A new InterfaceStatus is built after every ingest, so the checks do not
    // depend on an older one noticing the change.
    void danteTitleCountAndRate()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        InterfaceStrip::Item dante = InterfaceStrip::dante(InterfaceStatus(store, false));
        QCOMPARE(dante.title, "Dante");
        QCOMPARE(dante.channels, std::nullopt);
        QCOMPARE(dante.clock, QString());

        // The rate is given as text here, so the path from document to clock text covers that form
        // too.
        stripIngest(store, "/api/audio/interface/aoip/status",
                    R"({"aoIpType":"Brooklyn3","info":{"txChannels":16},"sampleRateHz":"48000"})");
        const InterfaceStatus status(store, false);
        dante = InterfaceStrip::dante(status);
        QCOMPARE(dante.title, "Brooklyn3");
        // The first comparison ties the strip to the same count that InterfaceStatus gives others;
        // the second pins the number, so the two cannot agree on a wrong value.
        QCOMPARE(dante.channels, status.danteChannels()); // the card's count
        QCOMPARE(dante.channels, std::optional<qint64>(16));
        QCOMPARE(dante.clock, "48 kHz");
        QCOMPARE(dante.clockTip, "Dante sample rate");

        // "None" is a type word in the document but must not be shown as the title.
        stripIngest(store, "/api/audio/interface/aoip/status", R"({"aoIpType":"None"})");
        QCOMPARE(InterfaceStrip::dante(InterfaceStatus(store, false)).title, "Dante");
    }

    // The source is the word used by the station, the clock its short label and the tip a full
    // sentence. A row with an empty source gets no output document.
    void clocks_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("source"); // empty: not reported
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("tip");
        QTest::newRow("follows Dante") << "en"
                                       << "AoIp"
                                       << "Dante"
                                       << "MADI 1 output clock comes from Dante (Output Clock)";
        QTest::newRow("internal, Estonian")
            << "et"
            << "Internal48kHz"
            << "Int 48k"
            << "MADI 1 väljundi kell tuleb sisemisest 48 kHz kellast (Output Clock)";
        // An unlisted source word is still shown as the label, but no sentence can be made for it,
        // so the tip falls back to "source unknown". An unreported source has the same tip and
        // differs by its empty label.
        QTest::newRow("a source without a phrase") << "en"
                                                   << "Quartz"
                                                   << "Quartz"
                                                   << "MADI 1 Output Clock source unknown";
        QTest::newRow("not reported") << "en"
                                      << ""
                                      << ""
                                      << "MADI 1 Output Clock source unknown";
        QTest::newRow("not reported, Estonian") << "et"
                                                << ""
                                                << ""
                                                << "MADI 1 Output Clock allikas pole teada";
    }
    void clocks()
    {
        QFETCH(QString, language);
        QFETCH(QString, source);
        QFETCH(QString, clock);
        QFETCH(QString, tip);
        setTestLanguage(qPrintable(language));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // The card and its 64 channels come from the status document, while the clock source comes
        // from the output document. Both are checked in every row, so a missing clock source must
        // not dim the item or hide its count.
        stripIngest(store, "/api/audio/interface/madi1/status",
                    R"({"moduleType":"MADI","inputStatus":{"status":"Locked","channels":64}})");
        // For an empty source the output document is left out altogether, so the row tests an
        // unreported clock and not an empty string.
        if (!source.isEmpty())
            TestStore::ingest(store, "/api/audio/interface/madi1/output",
                              JSONValue::object({{"outputClockSource", JSONValue(source)}}));
        const InterfaceStrip::Item madi = InterfaceStrip::madi(InterfaceStatus(store, false), 1);
        QVERIFY(!madi.dimmed);
        QCOMPARE(madi.channels, std::optional<qint64>(64));
        QCOMPARE(madi.clock, clock);
        QCOMPARE(madi.clockTip, tip);
    }

    // Word clock keeps its source under "clockSource", not "outputClockSource" as MADI does.
    // "Madi2In" gives the short label "MADI 2" but "the MADI 2 Input" in the sentence, and the tip
    // opens with the item's own title.
    void wordclockTipNamesItself()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::ingest(store, "/api/audio/interface/wordclock/output",
                          JSONValue::object({{"clockSource", JSONValue("Madi2In")}}));
        const InterfaceStrip::Item clock = InterfaceStrip::wordclock(InterfaceStatus(store, false));
        QCOMPARE(clock.title, "Word Clock");
        QCOMPARE(clock.channels, std::nullopt);
        QCOMPARE(clock.clock, "MADI 2");
        QCOMPARE(clock.clockTip, "Word Clock output clock comes from the MADI 2 Input (Output Clock)");
    }
};

// The rules produce texts and states only, so a QCoreApplication without a GUI is enough.
QTEST_GUILESS_MAIN(TestInterfaceStripRules)
#include "tst_interfacestriprules.moc"
