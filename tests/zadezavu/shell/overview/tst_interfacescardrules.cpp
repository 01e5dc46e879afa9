// The audio interfaces card's rules over mirrored interface documents: the
// stored open rows, the output clock's key, source, entries and write, the
// MADI titles and mute rules, and the Dante texts.

#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/shell/overview/InterfacesCardRules.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QCoroTask>
#include <QTest>

// Checks the texts and choices of the interfaces card against small JSON documents. Most table
// rows carry a document as text, which cardJson() turns into an optional value for the function
// under test. Rules that need a store get their documents ingested into an OfflineStoreKit and
// read them through InterfaceStatus. The clock writes go further: mirrorOrder() runs the write to
// its end against the offline station while it notes which mirrored documents change, and the test
// then looks at the requests and at the store.
Q_DECLARE_METATYPE(IfaceHealth)

namespace {

// Empty text stands for a document that is absent, which differs from "{}" or a JSON null. The
// pointer must not be null, since its first character is read.
std::optional<JSONValue> cardJson(const char* text)
{
    if (!*text)
        return std::nullopt;
    return StoreTestData::parsed(QByteArray(text));
}

// Keeps the order of the entries, because the clock test looks at the first and the last label.
QStringList entryLabels(const InterfacesCard::OutputClock& clock)
{
    QStringList labels;
    for (const InterfacesCard::ClockChoice& entry : clock.entries)
        labels << entry.label;
    return labels;
}

/// Writes the clock and gives the order in which the two documents changed in the mirror.
QStringList mirrorOrder(OfflineStoreKit& kit, const QString& output, const QString& status,
                        const QString& key, const QString& value)
{
    QStringList order;
    // The values before the write are the baseline, so documents already in the mirror do not
    // count as changes.
    QHash<QString, std::optional<JSONValue>> last{{output, kit.store.resource(output)},
                                                  {status, kit.store.resource(status)}};
    // The lambda holds references to locals of this function, so the connection must be cut before
    // they go out of scope.
    const auto watch = QObject::connect(&kit.store, &StationRead::resourcesChanged, [&] {
        for (const QString& path : {output, status}) {
            // The signal may come for other documents or for equal content; only a value that
            // differs from the last one seen is noted. If both change before one signal, the
            // output is listed first.
            if (kit.store.resource(path) != last.value(path)) {
                order << path;
                // Moves the baseline along, so a path enters the list again only when its value
                // changes again.
                last[path] = kit.store.resource(path);
            }
        }
    });
    // Blocks until the write coroutine has finished, its re-reads included, while the event loop
    // keeps running. The order is therefore complete when it is returned.
    QCoro::waitFor(
        InterfacesCard::writeOutputClock(&TestStore::writes(kit.store), output, status, key, value));
    QObject::disconnect(watch);
    return order;
}

} // namespace

// Expected texts are English unless a row carries a language. Tests that look at both languages
// switch to Estonian midway and leave it so, relying on init() for the next one.
class TestInterfacesCardRules : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    // Runs before each data row as well as each plain test, so a language set by one row does not
    // reach the next.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
    }
    // Ends the profile after each row, before init() makes another.
    void cleanup() { m_profile.reset(); }

    void openState_data()
    {
        // The stored text is a comma-separated list of row keys, as the card keeps it between
        // runs.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("toggle"); ///< a row key, or "*" for the column line
        QTest::addColumn<bool>("allOpen");
        QTest::addColumn<QString>("after");
        // The repeated "wc" and the empty piece collapse to the two rows wc and dante. With madi1
        // added the list is written in a fixed order, not in the order of opening.
        QTest::newRow("repeats and empty pieces, then madi1") << "wc,,dante,wc"
                                                              << "madi1" << false << "dante,madi1,wc";
        QTest::newRow("closing one") << "wc,,dante,wc"
                                     << "wc" << false << "dante";
        // With one row still closed, the column line opens all five and does not close the four.
        QTest::newRow("four of five open") << "wc,madi2,dante,madi1"
                                           << "*" << false << "dante,madi1,madi2,wc,defaults";
        // The unknown key x does not hinder "all open", and closing everything drops it along with
        // the known keys.
        QTest::newRow("all open with an extra key") << "dante,madi1,madi2,wc,defaults,x"
                                                    << "*" << true << "";
        QTest::newRow("nothing stored") << ""
                                        << "*" << false << "dante,madi1,madi2,wc,defaults";
        QTest::newRow("last row closes to empty") << "defaults"
                                                  << "defaults" << false << "";
    }
    void openState()
    {
        QFETCH(QString, stored);
        QFETCH(QString, toggle);
        QFETCH(bool, allOpen);
        QFETCH(QString, after);
        // Judged on the stored text, before the toggle. It is this answer that decides whether the
        // column line opens or closes.
        QCOMPARE(InterfacesCard::allOpen(stored), allOpen);
        QCOMPARE(toggle == u"*" ? InterfacesCard::toggledAll(stored)
                                : InterfacesCard::toggled(stored, toggle),
                 after);
    }

    void openRowsOfStoredText()
    {
        QCOMPARE(InterfacesCard::openRows("wc,,dante,wc"), (QSet<QString>{"wc", "dante"}));
        // Splitting an empty string gives one empty piece, which must not turn up as an open row.
        QVERIFY(InterfacesCard::openRows("").isEmpty());
    }

    void rowHint_data()
    {
        QTest::addColumn<IfaceHealth>("health");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("tip");
        // The hint is added only when both conditions hold: the row is closed, and its health is
        // warn or error. The remaining rows each break one of them and get the bare text back.
        QTest::newRow("warn, closed") << IfaceHealth::warn << false << "en"
                                      << "Bad Click to expand the row.";
        QTest::newRow("error, closed, Estonian") << IfaceHealth::error << false << "et"
                                                 << "Bad Klõps avab rea.";
        QTest::newRow("warn, open") << IfaceHealth::warn << true << "en"
                                    << "Bad";
        QTest::newRow("gray, closed") << IfaceHealth::gray << false << "en"
                                      << "Bad";
        QTest::newRow("ok, closed") << IfaceHealth::ok << false << "en"
                                    << "Bad";
    }
    void rowHint()
    {
        QFETCH(IfaceHealth, health);
        QFETCH(bool, open);
        QFETCH(QString, language);
        QFETCH(QString, tip);
        setTestLanguage(qPrintable(language));
        // The hint goes after the card's own text with a space between, so "Bad" becomes "Bad
        // Click to expand the row."
        QCOMPARE(InterfacesCard::withRowHint({health, "Bad"}, open), tip);
    }

    void ppmText_data()
    {
        // The values are JSON source: the quoted "1.5" is a JSON string, while -1.5 without quotes
        // is a number. Both are accepted.
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("text that is no number") << R"("abc")"
                                                << "+0.0 ppm";
        QTest::newRow("numeric text") << R"("1.5")"
                                      << "+1.5 ppm";
        // The sign comes from the value before rounding, so -0.04 shows as "-0.0" and not as
        // "+0.0".
        QTest::newRow("small negative") << "-0.04"
                                        << "-0.0 ppm";
        QTest::newRow("negative") << "-1.5"
                                  << "-1.5 ppm";
        // A boolean does not pass for the number 1; like a missing value or other text, it shows
        // as zero.
        QTest::newRow("boolean") << "true"
                                 << "+0.0 ppm";
        QTest::newRow("missing") << ""
                                 << "+0.0 ppm";
    }
    void ppmText()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        QCOMPARE(InterfacesCard::ppm(cardJson(value.toUtf8().constData())), text);
    }

    void tipTexts()
    {
        // One channel takes the singular in both languages. An unknown count gives an empty tip
        // and not a count of zero.
        QCOMPARE(InterfacesCard::channelTipText("Dante IO", "Dante IO", 1), "Dante IO: 1 channel");
        QCOMPARE(InterfacesCard::channelTipText("Dante IO", "Dante IO", 64), "Dante IO: 64 channels");
        QCOMPARE(InterfacesCard::channelTipText("Dante IO", "Dante IO", std::nullopt), "");
        QCOMPARE(InterfacesCard::speakerBubble(false, ""), "Audio passing");
        // When muted, the bubble shows the reason it is handed, unchanged.
        QCOMPARE(InterfacesCard::speakerBubble(true, "x"), "x");
        setTestLanguage("et");
        QCOMPARE(InterfacesCard::channelTipText("Dante IO", "Dante IO", 1), "Dante IO: 1 kanal");
        QCOMPARE(InterfacesCard::channelTipText("Dante IO", "Dante IO", 64), "Dante IO: 64 kanalit");
        QCOMPARE(InterfacesCard::speakerBubble(false, ""), "Heli läbib");
        // After the colon the text goes on in lower case, unlike the bubble above. The Estonian
        // name is the one shown, not the English one passed beside it.
        QCOMPARE(InterfacesCard::speakerTipText("MADI 1 sisend", "MADI 1 Input", false),
                 "MADI 1 sisend: heli läbib");
    }

    // ---- output clock -------------------------------------------------------------------

    void outputClock_data()
    {
        // An empty output or status means no such document. The key to write depends on the output
        // document alone; the status can only supply the current source.
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("first"); ///< the first entry's label
        QTest::newRow("newer key") << R"({"outputClockSource":"Madi2In"})"
                                   << ""
                                   << "outputClockSource"
                                   << "Madi2In"
                                   << "Internal 48 kHz";
        // A station that reports only clockSource must be written through that same key, so the
        // key found is kept for the write.
        QTest::newRow("older key only") << R"({"clockSource":"AoIp"})"
                                        << ""
                                        << "clockSource"
                                        << "AoIp"
                                        << "Internal 48 kHz";
        // The newer key wins over the older one, both for the value shown and for the key written.
        QTest::newRow("both keys") << R"({"clockSource":"AoIp","outputClockSource":"Madi1In"})"
                                   << ""
                                   << "outputClockSource"
                                   << "Madi1In"
                                   << "Internal 48 kHz";
        // Without an output document the key to write is the newer one, even though the status
        // names its source under clockSource.
        QTest::newRow("no output, status reports") << ""
                                                   << R"({"outputStatus":{"clockSource":"WordclockIn"}})"
                                                   << "outputClockSource"
                                                   << "WordclockIn"
                                                   << "Internal 48 kHz";
        // A source outside the six known ones gets an entry of its own at the front under its raw
        // name, so the current choice can still be displayed.
        QTest::newRow("raw unknown source") << R"({"outputClockSource":"Ptp"})"
                                            << ""
                                            << "outputClockSource"
                                            << "Ptp"
                                            << "Ptp";
        // With no source to show, the extra first entry is a dash, and the current value is empty.
        QTest::newRow("no source anywhere") << "{}"
                                            << "{}"
                                            << "outputClockSource"
                                            << ""
                                            << "–";
        // The number 5 is no usable source, so the value comes from the status, where
        // outputClockSource is preferred and gives AoIp. The key to write remains clockSource,
        // because the output document has that key.
        QTest::newRow("a number gives way to the status")
            << R"({"clockSource":5})"
            << R"({"outputStatus":{"outputClockSource":"AoIp","clockSource":"Madi1In"}})"
            << "clockSource"
            << "AoIp"
            << "Internal 48 kHz";
        // A key that is present decides even when its value is null: the search stops there, and
        // Madi1In under the older key is not used.
        QTest::newRow("a null newer key in the status decides")
            << ""
            << R"({"outputStatus":{"outputClockSource":null,"clockSource":"Madi1In"}})"
            << "outputClockSource"
            << ""
            << "–";
    }
    void outputClock()
    {
        QFETCH(QString, output);
        QFETCH(QString, status);
        QFETCH(QString, key);
        QFETCH(QString, current);
        QFETCH(QString, first);
        // The status is first reduced to a single fallback source, which outputClock() uses only
        // when the output document yields none.
        const InterfacesCard::OutputClock clock =
            InterfacesCard::outputClock(cardJson(output.toUtf8().constData()),
                                        InterfacesCard::clockFallback(cardJson(status.toUtf8().constData())));
        QCOMPARE(clock.writeKey, key);
        QCOMPARE(clock.current, current);
        const QStringList labels = entryLabels(clock);
        QCOMPARE(labels.first(), first);
        // Six entries are fixed. A seventh comes in front when the source is unknown or missing,
        // so the first label tells which count to expect.
        QCOMPARE(labels.size(), first == u"Internal 48 kHz" ? 6 : 7);
        QCOMPARE(labels.last(), "Follow Word Clock Input");
    }

    void clockWriteThenReReads()
    {
        // The station in this kit has a MADI 1 card of its own, whose status reports
        // OpticalMultimode.
        OfflineStoreKit kit(true);
        const QString output = "/api/audio/interface/madi1/output";
        const QString status = "/api/audio/interface/madi1/status";
        // Both mirrored documents are seeded with content that differs from the station's. Only a
        // real re-read can then bring the station's values into the store.
        TestStore::ingest(kit.store, output, StoreTestData::parsed(R"({"clockSource":"AoIp"})"));
        TestStore::ingest(kit.store, status, StoreTestData::parsed(R"({"moduleType":"Coax"})"));
        const auto clock = InterfacesCard::outputClock(kit.store.resource(output), std::nullopt);
        QCOMPARE(clock.current, "AoIp");
        QCOMPARE(clock.writeKey, "clockSource");
        kit.mark();
        // Passes on the key found in the output document, so the request body holds that one key,
        // clockSource, with the new value.
        const QStringList order = mirrorOrder(kit, output, status, clock.writeKey, "Internal48kHz");
        QCOMPARE(kit.writes(), QStringList{"PUT " + output});
        QCOMPARE(kit.bodies().first(), StoreTestData::parsed(R"({"clockSource":"Internal48kHz"})"));
        // The station's own documents come back, the status one last.
        QCOMPARE(kit.store.resource(output),
                 JSONValue::parse(kit.station->handle("GET", output).response.data));
        QCOMPARE(kit.store.resource(status), StoreTestData::parsed(R"({"moduleType":"OpticalMultimode"})"));
        // An output may be listed more than once, as its mirrored value can change both through
        // the write and through the re-read. The status has to be the last change of all.
        QCOMPARE(order.last(), status);
        QVERIFY(order.indexOf(output) < order.lastIndexOf(status));
    }

    // Both documents are read again even when the station turns the write down, so the mirror does
    // not keep a state the station does not have.
    void refusedClockWriteStillReReads()
    {
        // No MADI 2 card: the station has no such output document.
        OfflineStoreKit kit;
        const QString status = "/api/audio/interface/madi2/status";
        TestStore::ingest(kit.store, status, StoreTestData::parsed(R"({"moduleType":"Coax"})"));
        kit.mark();
        // The order is of no interest here, so the result is dropped; the call serves to run the
        // write to its end.
        mirrorOrder(kit, "/api/audio/interface/madi2/output", status, "outputClockSource", "AoIp");
        QCOMPARE(kit.writes(), QStringList{"PUT /api/audio/interface/madi2/output"});
        // The seeded Coax has given way to the station's own None, which shows that the status was
        // read again after the refusal.
        QCOMPARE(kit.store.resource(status), StoreTestData::parsed(R"({"moduleType":"None"})"));
    }

    // ---- MADI and word clock ----------------------------------------------------------------

    void madiTitles_data()
    {
        QTest::addColumn<int>("card");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        // The module type picks the connector word after the card number. "BNC" is the same in
        // both languages; the optical word is translated.
        QTest::newRow("coax") << 1 << R"({"moduleType":"Coax"})"
                              << "MADI 1 BNC"
                              << "MADI 1 BNC";
        QTest::newRow("optical") << 2 << R"({"moduleType":"OpticalMultimode"})"
                                 << "MADI 2 optical"
                                 << "MADI 2 optiline";
        // The type is matched with its case, so "coax" is not recognised and gives the plain
        // title, as None, a number or a missing document do.
        QTest::newRow("lower case coax") << 1 << R"({"moduleType":"coax"})"
                                         << "MADI 1"
                                         << "MADI 1";
        QTest::newRow("none") << 1 << R"({"moduleType":"None"})"
                              << "MADI 1"
                              << "MADI 1";
        QTest::newRow("not text") << 2 << R"({"moduleType":3})"
                                  << "MADI 2"
                                  << "MADI 2";
        QTest::newRow("no document") << 1 << ""
                                     << "MADI 1"
                                     << "MADI 1";
    }
    void madiTitles()
    {
        QFETCH(int, card);
        QFETCH(QString, status);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        const auto doc = cardJson(status.toUtf8().constData());
        QCOMPARE(InterfacesCard::madiTitle(card, doc), english);
        // The document stays the same, and only the language changes between the two calls.
        setTestLanguage("et");
        QCOMPARE(InterfacesCard::madiTitle(card, doc), estonian);
    }

    void madiMutes_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("inputMuted");
        // An explicit boolean decides the mute, under either of the names mute and muted.
        QTest::newRow("locked, mute false")
            << R"({"moduleType":"Coax","inputStatus":{"status":"Locked","mute":false}})" << false;
        QTest::newRow("locked, muted true")
            << R"({"moduleType":"Coax","inputStatus":{"status":"Locked","muted":true}})" << true;
        // When both names are present, mute is looked at first and its false stands, although
        // muted says true.
        QTest::newRow("first listed key wins")
            << R"({"moduleType":"Coax","inputStatus":{"status":"Locked","mute":false,"muted":true}})"
            << false;
        // A text is not taken for a boolean, so "yes" is passed over and the Locked status leaves
        // the input unmuted.
        QTest::newRow("a mute that is no boolean")
            << R"({"moduleType":"Coax","inputStatus":{"status":"Locked","mute":"yes"}})" << false;
        // With neither a mute value nor a status word there is no sign of a signal, and the input
        // counts as muted.
        QTest::newRow("no status word") << R"({"moduleType":"Coax","inputStatus":{}})" << true;
        // A missing card outweighs the Locked status, so the input counts as muted.
        QTest::newRow("card not fitted")
            << R"({"moduleType":"None","inputStatus":{"status":"Locked"}})" << true;
    }
    void madiMutes()
    {
        QFETCH(QString, status);
        QFETCH(bool, inputMuted);
        OfflineStoreKit kit;
        TestStore::ingest(kit.store, "/api/audio/interface/madi1/status",
                          StoreTestData::parsed(status.toUtf8()));
        // Built after the ingest, so the status document is in the store by the time it is asked
        // for.
        const InterfaceStatus iface(kit.store, false);
        QCOMPARE(InterfacesCard::madiInputMuted(iface, 1), inputMuted);
    }

    void madiDetails()
    {
        OfflineStoreKit kit;
        // The deviation is given as text on purpose: "2.5" must be read as a number and come out
        // as "+2.5 ppm".
        TestStore::ingest(kit.store, "/api/audio/interface/madi1/status",
                          StoreTestData::parsed(R"({"moduleType":"Coax","inputStatus":{"status":"Locked",
                             "sampleRateHz":48000,"deviationPpm":"2.5","fewerChannelsThanUsed":true}})"));
        // The null under sampleRateHz counts as present, so the 48000 under frequencyHz is not
        // used and the rate shows as 0 Hz.
        TestStore::ingest(
            kit.store, "/api/audio/interface/wordclock/status",
            StoreTestData::parsed(R"({"inputStatus":{"sampleRateHz":null,"frequencyHz":48000}})"));
        const InterfaceStatus iface(kit.store, false);
        QCOMPARE(InterfacesCard::madiInputRate(iface, 1), "48000 Hz");
        QCOMPARE(InterfacesCard::madiInputDeviation(iface, 1), "+2.5 ppm");
        QVERIFY(InterfacesCard::madiFewerChannels(iface, 1));
        // Nothing was ingested for the second card, so the warning flag of the first must not show
        // up there.
        QVERIFY(!InterfacesCard::madiFewerChannels(iface, 2));
        QCOMPARE(InterfacesCard::wordclockInputRate(iface), "0 Hz");
    }

    // ---- Dante --------------------------------------------------------------------------

    void danteTexts_data()
    {
        QTest::addColumn<QString>("aoip");
        QTest::addColumn<QString>("clock");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QString>("rate");
        // The type None does not become a title; the name falls back to Dante. Locked without a
        // mute value means not muted.
        QTest::newRow("type None") << R"({"aoIpType":"None","status":"Locked"})"
                                   << ""
                                   << "Dante®" << false << "0 Hz";
        // An explicit mute outweighs the Locked status.
        QTest::newRow("type Dante, muted") << R"({"aoIpType":"Dante","status":"Locked","mute":true})"
                                           << ""
                                           << "Dante®" << true << "0 Hz";
        // Another type is shown under its own name with the sign added. This row is muted because
        // it has no status word.
        QTest::newRow("other type") << R"({"aoIpType":"Ravenna"})"
                                    << ""
                                    << "Ravenna®" << true << "0 Hz";
        // A rate key that is present but null ends the search, so the clock document's 96000 stays
        // unused.
        QTest::newRow("null rate does not fall back") << R"({"sampleRateHz":null,"status":"Locked"})"
                                                      << R"({"sampleRateHz":96000})"
                                                      << "Dante®" << false << "0 Hz";
        // Here the interface status has no rate key at all, so the clock document is asked. It
        // supplies the rate under another name and as text.
        QTest::newRow("rate from the clock") << R"({"status":"Locked"})"
                                             << R"({"sampleRate":"44100"})"
                                             << "Dante®" << false << "44100 Hz";
        QTest::newRow("no documents") << ""
                                      << ""
                                      << "Dante®" << true << "0 Hz";
    }
    void danteTexts()
    {
        QFETCH(QString, aoip);
        QFETCH(QString, clock);
        QFETCH(QString, title);
        QFETCH(bool, muted);
        QFETCH(QString, rate);
        OfflineStoreKit kit;
        // The two absences differ: without text the interface status is ingested as a JSON null,
        // while the clock document is left out of the store.
        if (!aoip.isEmpty())
            TestStore::ingest(kit.store, "/api/audio/interface/aoip/status",
                              StoreTestData::parsed(aoip.toUtf8()));
        else
            TestStore::ingest(kit.store, "/api/audio/interface/aoip/status", JSONValue());
        if (!clock.isEmpty())
            TestStore::ingest(kit.store, "/api/audio/interface/aoip/clock/input/status",
                              StoreTestData::parsed(clock.toUtf8()));
        const InterfaceStatus iface(kit.store, false);
        QCOMPARE(InterfacesCard::danteTitle(iface), title);
        QCOMPARE(InterfacesCard::danteMuted(iface), muted);
        QCOMPARE(InterfacesCard::danteRate(iface), rate);
    }

    void danteChannelsMatchTheStrip()
    {
        OfflineStoreKit kit;
        // The two counts differ so that the choice shows: rxChannels with 32 is taken before
        // channelCount with 64.
        TestStore::ingest(kit.store, "/api/audio/interface/aoip/status",
                          StoreTestData::parsed(R"({"channelCount":64,"rxChannels":32})"));
        QCOMPARE(InterfaceStatus(kit.store, false).danteChannels(), 32);
    }

    void ports_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("mask");
        QTest::newRow("empty ipv4 address beats ip")
            << R"({"ipv4":{"address":"","method":"Fixed"},"ip":"10.0.0.9","mac":""})"
            << "–"
            << "Fixed IP"
            << ""
            << "";
        // The flat form has other key names. Its mode is shown as written, "Auto", whereas the
        // method inside ipv4 is turned into "Auto IP".
        QTest::newRow("flat ip") << R"({"ip":"10.0.0.5","mode":"Auto","macAddress":"aa:bb"})"
                                 << "10.0.0.5"
                                 << "Auto"
                                 << "aa:bb"
                                 << "";
        QTest::newRow("auto with mask")
            << R"({"ipv4":{"address":"192.168.1.4","method":"Auto","netmask":"255.255.255.0"},"mac":"00:1b"})"
            << "192.168.1.4"
            << "Auto IP"
            << "00:1b"
            << "Mask 255.255.255.0";
        // A method other than Auto and Fixed is shown unchanged. An empty mask gives no text at
        // all, not the word "Mask" by itself.
        QTest::newRow("other method unchanged") << R"({"ipv4":{"method":"DHCP","netmask":""}})"
                                                << "–"
                                                << "DHCP"
                                                << "–"
                                                << "";
        // For a missing port the address and the MAC show a dash, but the mode and the mask stay
        // empty.
        QTest::newRow("no port") << ""
                                 << "–"
                                 << ""
                                 << "–"
                                 << "";
    }
    void ports()
    {
        QFETCH(QString, port);
        QFETCH(QString, ip);
        QFETCH(QString, mode);
        QFETCH(QString, mac);
        QFETCH(QString, mask);
        // One parsed port goes through all four functions, so each row also shows how they agree
        // on the same document.
        const auto value = cardJson(port.toUtf8().constData());
        QCOMPARE(InterfacesCard::portIP(value), ip);
        QCOMPARE(InterfacesCard::portMode(value), mode);
        QCOMPARE(InterfacesCard::portMAC(value), mac);
        QCOMPARE(InterfacesCard::portMask(value), mask);
    }

    void danteEditTipFollowsTheStation()
    {
        OfflineStoreKit kit;
        // Before a network document has been ingested the ports count as editable; nothing yet
        // says otherwise.
        QVERIFY(InterfacesCard::danteEditable(kit.store));
        QVERIFY(InterfacesCard::danteEditTip(kit.store).startsWith("Auto IP or Fixed IP"));
        // An empty list is a report, but one without any Dante port. That turns editing off and
        // changes the tip to the reason.
        TestStore::ingest(kit.store, "/api/interfaces/network", StoreTestData::parsed("[]"));
        QVERIFY(!InterfacesCard::danteEditable(kit.store));
        QCOMPARE(InterfacesCard::danteEditTip(kit.store),
                 "The base station did not report the Dante port network settings");
    }

    // ---- defaults -----------------------------------------------------------------------

    void lockedInterfaces()
    {
        OfflineStoreKit kit(true);
        // The checks below go by position, so the order of this list matters: index 2 has to be
        // the MADI 2 entry.
        const auto& ifaces = InterfacesCard::interfaces();
        // No value means the interface is not locked, which is different from a lock with an empty
        // text.
        QCOMPARE(InterfacesCard::lockedTip(kit.store, ifaces[1]), std::nullopt);
        QCOMPARE(InterfacesCard::lockedTip(kit.store, ifaces[2]),
                 "No MADI 2 card in the base station – this option cannot be used.");
        setTestLanguage("et");
        QCOMPARE(InterfacesCard::lockedTip(kit.store, ifaces[2]),
                 "MADI 2 kaarti pole baasjaamas – seda valikut ei saa kasutada.");
    }

    // The toggle returns a new set and leaves the one it was given alone, so the first set can be
    // compared again at the end. Toggling the same key twice leads back to it: {aoIp} becomes
    // {aoIp, madi1} and then {aoIp} again.
    void outputBoxToggles()
    {
        const QSet<QString> start{"aoIp"};
        const QSet<QString> on = InterfacesCard::toggledOutput(start, "madi1");
        QCOMPARE(on, (QSet<QString>{"aoIp", "madi1"}));
        QCOMPARE(InterfacesCard::toggledOutput(on, "madi1"), start);
    }
};

// A core application is enough, as the rules return texts and values without any widget. It also
// supplies the event loop support that waiting for the clock write depends on.
QTEST_GUILESS_MAIN(TestInterfacesCardRules)
#include "tst_interfacescardrules.moc"
