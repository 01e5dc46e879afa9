// The status dots of the audio interfaces: a missing card, the status
// documents each interface reads and this page's own words for them.

#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "zadezavu/shell/audioio/InterfaceDot.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

namespace {

// The parse result is dereferenced unchecked, so the text must be well-formed JSON. The document
// is returned by value and does not depend on the caller's buffer.
JSONValue dotDoc(const char* text)
{
    return *JSONValue::parse(QByteArray(text));
}

} // namespace

// Two table-driven tests check the wording and where the status word is read from; the third
// covers a card that is not fitted. Two of them end with Estonian set, so the English checks that
// follow depend on a fresh environment for the next run.
class TestInterfaceDot : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around every data row, not just once per test function,
    // so no row sees the language or state left by another.
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    // The tone travels as an int, cast both here and in the test body, so the enum needs no
    // metatype declaration to be a column.
    void wordsOfTheStatus_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        using T = InterfaceDot::Tone;
        QTest::newRow("locked") << "Locked" << int(T::green) << "Dante: locked"
                                << "Dante: lukus";
        QTest::newRow("loop through") << "LoopThrough" << int(T::green) << "Dante: locked"
                                      << "Dante: lukus";
        QTest::newRow("unlocked") << "Unlocked" << int(T::orange)
                                  << "Dante: not locked – check the cable and the clock"
                                  << "Dante: pole lukus – kontrolli kaablit ja kella";
        QTest::newRow("mismatch") << "Mismatch" << int(T::red) << "Dante: sample rate mismatch"
                                  << "Dante: sample rate ei sobi";
        QTest::newRow("too fast") << "TooFast" << int(T::red) << "Dante: sample rate mismatch"
                                  << "Dante: sample rate ei sobi";
        QTest::newRow("no toggle") << "NoToggle" << int(T::secondary) << "Dante: no signal"
                                   << "Dante: signaal puudub";
        // A word outside the known set is shown unchanged in both languages, with the neutral
        // tone.
        QTest::newRow("other word as it is") << "Booting" << int(T::secondary) << "Dante: Booting"
                                             << "Dante: Booting";
        // Matching is case-sensitive. The English text looks the same as for "Locked", but the
        // secondary tone and the untranslated Estonian text show that "locked" took the
        // unknown-word path.
        QTest::newRow("case counts") << "locked" << int(T::secondary) << "Dante: locked"
                                     << "Dante: locked";
    }
    void wordsOfTheStatus()
    {
        QFETCH(QString, word);
        QFETCH(int, tone);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        // The word is turned into a dot directly, without a store. Opacity stays 1.0 even for
        // unknown words, because dimming marks a missing card.
        const InterfaceDot dot = interfaceDotForWord(word, QStringLiteral("Dante"));
        QCOMPARE(int(dot.tone), tone);
        QCOMPARE(dot.opacity, 1.0);
        QCOMPARE(dot.text, english);
        setTestLanguage("et");
        // The dot has to be built again: its text is put together in the language set at the time
        // of the call.
        QCOMPARE(interfaceDotForWord(word, QStringLiteral("Dante")).text, estonian);
    }

    // The rows pair an interface name with the path its status is mirrored under. The title "X"
    // belongs to no interface, so it can appear in the text only if the prefix comes from the
    // caller's argument.
    void statusDocumentsOfEachInterface_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("text");
        QTest::newRow("dante") << "AoIp"
                               << "/api/audio/interface/aoip/status"
                               << R"({"aoIpType":"Dante","status":"LoopThrough"})"
                               << "X: locked";
        QTest::newRow("dante without status") << "AoIp"
                                              << "/api/audio/interface/aoip/status"
                                              << R"({"aoIpType":"Dante"})"
                                              << "X: status unknown";
        // A status that is a number counts as no status; it is not printed as "3".
        QTest::newRow("dante status no text") << "AoIp"
                                              << "/api/audio/interface/aoip/status"
                                              << R"({"aoIpType":"Dante","status":3})"
                                              << "X: status unknown";
        QTest::newRow("madi 1 input") << "Madi1"
                                      << "/api/audio/interface/madi1/status"
                                      << R"({"moduleType":"Coax","inputStatus":{"status":"TooFast"}})"
                                      << "X: sample rate mismatch";
        // For MADI the word sits under inputStatus. A "Locked" at the top level, where the Dante
        // document has it, must not turn the dot's text into "locked".
        QTest::newRow("madi 1 top-level status ignored") << "Madi1"
                                                         << "/api/audio/interface/madi1/status"
                                                         << R"({"moduleType":"Coax","status":"Locked"})"
                                                         << "X: status unknown";
    }
    void statusDocumentsOfEachInterface()
    {
        QFETCH(QString, source);
        QFETCH(QString, path);
        QFETCH(QString, document);
        QFETCH(QString, text);
        OfflineStoreKit kit(true);
        TestStore::ingest(kit.store, path, dotDoc(document.toUtf8().constData()));
        QCOMPARE(interfaceDot(kit.store, source, QStringLiteral("X")).text, text);
    }

    // The document contradicts itself on purpose: moduleType "None" beside an input that is
    // "Locked". The card check has to come first, otherwise the dot would read "MADI 2: locked" in
    // green.
    void missingCardWinsWhateverTheStatusSays()
    {
        OfflineStoreKit kit(true); // MADI 1 fitted, MADI 2 not
        TestStore::ingest(kit.store, QStringLiteral("/api/audio/interface/madi2/status"),
                          dotDoc(R"({"moduleType":"None","inputStatus":{"status":"Locked"}})"));
        InterfaceDot dot = interfaceDot(kit.store, QStringLiteral("Madi2"), QStringLiteral("MADI 2"));
        QCOMPARE(dot.text, QStringLiteral("No MADI 2 card"));
        // Half opacity sets a missing card apart from an unknown status word, which has the same
        // secondary tone at full opacity.
        QCOMPARE(dot.opacity, 0.5);
        QCOMPARE(dot.tone, InterfaceDot::Tone::secondary);
        setTestLanguage("et");
        QCOMPARE(interfaceDot(kit.store, QStringLiteral("Madi2"), QStringLiteral("MADI 2")).text,
                 QStringLiteral("MADI 2 kaarti pole"));
        // The fitted card reads its own input status.
        TestStore::ingest(kit.store, QStringLiteral("/api/audio/interface/madi1/status"),
                          dotDoc(R"({"moduleType":"Coax","inputStatus":{"status":"Unlocked"}})"));
        dot = interfaceDot(kit.store, QStringLiteral("Madi1"), QStringLiteral("MADI 1"));
        QCOMPARE(dot.tone, InterfaceDot::Tone::orange);
        QCOMPARE(dot.opacity, 1.0);
    }
};

// Q_OBJECT is used in a .cpp, so the generated moc source has to be included after the class;
// without it the test's meta-object code is not linked in.
QTEST_MAIN(TestInterfaceDot)
#include "tst_interfacedot.moc"
