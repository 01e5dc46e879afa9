// The texts and colour classes of a device tile: parameter values, signal
// classes, the pairing-removal message and the settings preview's choices.

#include "foundation/settings/AppSettings.h"
#include "support/OptionalMetaTypes.h"
#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/records/InterferenceInfo.h"
#include "zadezavu/shell/devices/RemovalMessage.h"
#include "zadezavu/shell/tiles/TileLayout.h"
#include "zadezavu/shell/tiles/TileTexts.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

namespace {

// The id comes from the caller and is not read from the JSON. The text tests here leave it at 1,
// because the texts they check depend on the record and the station, not on the id.
MobileDevice tileRecord(const QByteArray& json, qint64 id = 1)
{
    return {id, StoreTestData::parsed(json)};
}

/// A MIC on outputs 2 and 3 (link 0, a mono LIVE) that is on air; an SEK
/// fed by input 4 (stereo link 1 from MADI 1) that is off; an SEK on the
/// empty mode's link 2 fed from input 6 without a source.
void tileStation(StationRead& store)
{
    // The list stops at link 2 although the inputs below also name links 3 and 4. That gap is
    // wanted: for those two the input can still be found while the mode has no link entry to come
    // from and shows as a dash.
    TestStore::ingest(store, "/api/audio/links",
                      StoreTestData::parsed(R"([{"audiolinkId":0,"rfChannelId":0,"modeId":4},
                                                              {"audiolinkId":1,"rfChannelId":0,"modeId":8},
                                                              {"audiolinkId":2,"rfChannelId":0,"modeId":1001}])"));
    // Output 0 carries no link, so a search for link 0 has to skip it and not mistake the missing
    // field for 0. Outputs 2 and 3 share link 0, and the texts show ids one higher, so they read
    // "3,4".
    TestStore::ingest(store, "/api/audio/outputs",
                      StoreTestData::parsed(R"([{"outputId":0},{"outputId":2,"micAudiolinkId":0},
                                                                {"outputId":3,"micAudiolinkId":0}])"));
    // Ids count from 0 here and from 1 on screen: inputId 2 is shown as "IN 3" and inputId 9 as
    // "IN 10". The four entries cover a source with its own label, no source at all, an unknown
    // source that is shown as it stands, and a source that is renamed for display.
    TestStore::ingest(store, "/api/audio/inputs",
                      StoreTestData::parsed(R"([{"inputId":2,"iemAudiolinkId":1,"inputSource":"Madi1"},
                                           {"inputId":6,"iemAudiolinkId":2},
                                           {"inputId":8,"iemAudiolinkId":3,"inputSource":"Other"},
                                           {"inputId":9,"iemAudiolinkId":4,"inputSource":"AoIp"}])"));
}

} // namespace

using TileTone_ = TileTone;
// Needed so that tones can travel through QVariant, which is how addColumn and QFETCH carry row
// values. The macro has to stand outside the anonymous namespace and before the first use as a
// column type.
Q_DECLARE_METATYPE(TileTone_)

class TestTileTexts : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    // Runs before every test function and again before every data row, so no row sees settings
    // left by another.
    void init()
    {
        // Built before the language is chosen, so the choice is made on the new profile.
        m_profile = std::make_unique<TestProfile>();
        // Several tests end in Estonian, such as removalMessages and sizeLine. Without this line
        // the next row would compare English texts against Estonian ones.
        setTestLanguage("en");
    }
    // Drops the old profile before the next init. Otherwise the assignment there would build the
    // new profile while the old one is still alive, because make_unique runs before the old object
    // is released.
    void cleanup() { m_profile.reset(); }

    // One table serves three functions that read a single device record without a station. A
    // missing or unusable value gives a dash, and a number stored as text is read like a number.
    void recordTexts_data()
    {
        // Names the function under test: "gain", "lowcut" or "line".
        QTest::addColumn<QString>("which");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("gain") << "gain" << QByteArray(R"({"micPreampGain":12})") << "12 dB";
        // Same result as the row above, so both JSON forms of a number have to be accepted.
        QTest::newRow("gain as text") << "gain" << QByteArray(R"({"micPreampGain":"12"})") << "12 dB";
        QTest::newRow("negative gain") << "gain" << QByteArray(R"({"micPreampGain":-3.5})") << "-3.5 dB";
        // A text that cannot be read as a number counts as missing. It must not turn into "0 dB",
        // which would look like a real setting.
        QTest::newRow("gain not a number") << "gain" << QByteArray(R"({"micPreampGain":"loud"})") << "–";
        // The record is an array and not an object, so the field lookup finds nothing and the text
        // falls back to the dash.
        QTest::newRow("no record") << "gain" << QByteArray(R"([1])") << "–";
        // The value that means "off" depends on the type: 60 for an SKM, 20 for an SEK. The same
        // 60 is therefore "OFF" here and "60 Hz" in the next row.
        QTest::newRow("60 on an SKM is off")
            << "lowcut" << QByteArray(R"({"type":"SKM","micLowCutHz":60})") << "OFF";
        QTest::newRow("60 on an SEK")
            << "lowcut" << QByteArray(R"({"type":"SEK","micLowCutHz":60})") << "60 Hz";
        // The other half of the rule: 20 is the off value of an SEK, but a real frequency on an
        // SKM further down.
        QTest::newRow("20 on an SEK is off")
            << "lowcut" << QByteArray(R"({"type":"SEK","micLowCutHz":20})") << "OFF";
        // Without a type the record follows the SEK rule, so 20 is off here as well.
        QTest::newRow("20 on an unknown type") << "lowcut" << QByteArray(R"({"micLowCutHz":20})") << "OFF";
        QTest::newRow("20 on an SKM")
            << "lowcut" << QByteArray(R"({"type":"SKM","micLowCutHz":20})") << "20 Hz";
        // The number inside the text is read first and then judged by the same rule: 120 is not
        // 20, so it is shown with its unit.
        QTest::newRow("low cut as text")
            << "lowcut" << QByteArray(R"({"type":"SEK","micLowCutHz":"120"})") << "120 Hz";
        // 59.5 rounds to 60, and 60 is the off value of an SKM. Rounding therefore has to come
        // before the comparison; comparing first would give "60 Hz".
        QTest::newRow("rounded half away")
            << "lowcut" << QByteArray(R"({"type":"SKM","micLowCutHz":59.5})") << "OFF";
        // 1e300 fits no integer type, and converting it to one is undefined in C++. The text has
        // to be made from the floating-point value without that step.
        QTest::newRow("huge low cut")
            << "lowcut" << QByteArray(R"({"type":"SKM","micLowCutHz":1e300})") << "1e+300 Hz";
        // A missing value is a dash and not "OFF", because nothing is known about the filter.
        QTest::newRow("no low cut") << "lowcut" << QByteArray(R"({"type":"SKM"})") << "–";
        // In automatic mode the value the device settled on follows in brackets.
        QTest::newRow("auto with its choice")
            << "line" << QByteArray(R"({"micLineSelection":"Auto","micLineSelectionAutoValue":"Line"})")
            << "Auto (Line)";
        // An empty choice leaves the brackets out, so the tile does not show "Auto ()".
        QTest::newRow("auto, choice empty")
            << "line" << QByteArray(R"({"micLineSelection":"Auto","micLineSelectionAutoValue":""})")
            << "Auto";
        QTest::newRow("mic") << "line" << QByteArray(R"({"micLineSelection":"Mic"})") << "Mic";
        // Unlike gain and low cut, this field is not converted between JSON types: the number 3 is
        // not shown as "3" but counts as missing.
        QTest::newRow("line not a text") << "line" << QByteArray(R"({"micLineSelection":3})") << "–";
    }
    void recordTexts()
    {
        QFETCH(QString, which);
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        const MobileDevice d = tileRecord(json);
        // Any name other than "gain" and "lowcut" ends in micLineText, so a misspelt name in a row
        // would test the wrong function instead of stopping.
        const QString got = which == u"gain"     ? TileTexts::gainText(d)
                            : which == u"lowcut" ? TileTexts::lowCutText(d)
                                                 : TileTexts::micLineText(d);
        QCOMPARE(got, text);
    }

    // The device record holds just link ids; the rest comes from the station that tileStation
    // fills. Each row checks three texts for one device, so a value that leaks from the MIC side
    // to the IEM side shows up as well.
    void routingTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("micMode");
        QTest::addColumn<QString>("iemMode");
        // Link 0 is a valid id and must not be taken for "no link". It leads to modeId 4, shown as
        // "LIVE" with 1.6 ms, and the missing IEM link gives two dashes.
        QTest::newRow("mono MIC, no IEM") << QByteArray(R"({"micAudiolinkId":0})") << "–"
                                          << "LIVE · 1.6 ms"
                                          << "–";
        // Link 1 is found in two lists: inputId 2 gives "IN 3" with its source, and modeId 8 gives
        // the mode. The "st" marks the stereo mode.
        QTest::newRow("stereo IEM from MADI 1") << QByteArray(R"({"iemAudiolinkId":1})") << "IN 3 · MADI 1"
                                                << "–"
                                                << "LIVE LL st · 1.1 ms";
        // A part that is unknown becomes a dash while its neighbour stays: the input keeps its
        // number without a source, and the mode keeps its name when its latency is 0.
        QTest::newRow("latency 0, no source") << QByteArray(R"({"iemAudiolinkId":2})") << "IN 7 · –"
                                              << "–"
                                              << "Empty · –";
        // Link 3 has an input but no entry among the links, so the input shows and the mode does
        // not. A source name without a label of its own is passed through unchanged.
        QTest::newRow("unknown source") << QByteArray(R"({"iemAudiolinkId":3})") << "IN 9 · Other"
                                        << "–"
                                        << "–";
        // The source "AoIp" is the one whose screen name differs entirely from its stored name.
        // Link 4 again has no mode.
        QTest::newRow("Dante") << QByteArray(R"({"iemAudiolinkId":4})") << "IN 10 · Dante"
                               << "–"
                               << "–";
        // A negative id matches nothing, in particular not output 0, which has no link id.
        QTest::newRow("negative link") << QByteArray(R"({"micAudiolinkId":-1})") << "–"
                                       << "–"
                                       << "–";
        // The id "0" as text leads to the same link as the number 0, so a lookup must compare
        // numbers and not JSON values.
        QTest::newRow("id as text") << QByteArray(R"({"micAudiolinkId":"0"})") << "–"
                                    << "LIVE · 1.6 ms"
                                    << "–";
    }
    void routingTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, input);
        QFETCH(QString, micMode);
        QFETCH(QString, iemMode);
        // The holder owns the store and the reference below points into it, so it has to stay in
        // scope to the end of the row.
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        tileStation(store);
        const MobileDevice d = tileRecord(json);
        QCOMPARE(TileTexts::inputText(store, d), input);
        // The last argument chooses the side: "micAudio" follows micAudiolinkId and "iemAudio"
        // follows iemAudiolinkId.
        QCOMPARE(TileTexts::modeText(store, d, QStringLiteral("micAudio")), micMode);
        QCOMPARE(TileTexts::modeText(store, d, QStringLiteral("iemAudio")), iemMode);
    }

    // The message has two forms. If audio would stop, it lists the reasons in brackets; if not, it
    // identifies the device by name, type and serial so that the right one is removed.
    void removalMessages_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        // Link 0 leads to outputs 2 and 3, written "3,4", and the state "Connected" adds "on air".
        // The device's name and serial do not appear in this form.
        QTest::newRow("routed MIC on air")
            << QByteArray(
                   R"({"name":"Vox","type":"SKM","serial":"7","micAudiolinkId":0,"state":"Connected"})")
            << "Audio will stop (output 3,4, on air). Links are released."
            << "Heli katkeb (väljund 3,4, eetris). Lingid vabastatakse.";
        // A link alone is enough for the warning, even on a device that is off; just the "on air"
        // part is left out.
        QTest::newRow("fed IEM, off")
            << QByteArray(R"({"name":"Ear","type":"SEK","iemAudiolinkId":1,"state":"Offline"})")
            << "Audio will stop (IEM input 3). Links are released."
            << "Heli katkeb (IEM sisend 3). Lingid vabastatakse.";
        // Fixes the order of the reasons: outputs, IEM input, then on air. "Syncing" counts as on
        // air like "Connected".
        QTest::newRow("both and syncing")
            << QByteArray(R"({"type":"SEK","micAudiolinkId":0,"iemAudiolinkId":1,"state":"Syncing"})")
            << "Audio will stop (output 3,4, IEM input 3, on air). Links are released."
            << "Heli katkeb (väljund 3,4, IEM sisend 3, eetris). Lingid vabastatakse.";
        // The reverse case: no links, but a device that is updating still counts as on air and
        // gets the warning.
        QTest::newRow("on air only") << QByteArray(R"({"name":"Solo","type":"SEK","state":"Updating"})")
                                     << "Audio will stop (on air). Links are released."
                                     << "Heli katkeb (eetris). Lingid vabastatakse.";
        // State names are compared with their exact case. The lower-case "connected" does not
        // count as on air, and with no link either the message falls back to the identifying form.
        QTest::newRow("nothing, with serial")
            << QByteArray(R"({"name":"Spare","type":"SKM","serial":"123","state":"connected"})")
            << "Spare · SKM · SN 123"
            << "Spare · SKM · SN 123";
        // A serial stored as a number is not converted, so nothing follows "SN".
        QTest::newRow("nothing, serial not a text")
            << QByteArray(R"({"name":"Spare","type":"SEK","serial":55})") << "Spare · SEK · SN "
            << "Spare · SEK · SN ";
        // A missing type is shown as "?", which keeps the three parts in their places.
        QTest::newRow("nothing, no serial") << QByteArray(R"({"name":"Spare"})") << "Spare · ? · SN "
                                            << "Spare · ? · SN ";
    }
    void removalMessages()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        tileStation(store);
        const MobileDevice d = tileRecord(json);
        QCOMPARE(removalMessage(store, d), english);
        // Switching the language between two calls on the same store and device shows that the
        // text is made at the time of the call and not kept.
        setTestLanguage("et");
        QCOMPARE(removalMessage(store, d), estonian);
    }

    // The rows sit on both sides of the limits. Green lasts down to -69, orange from -70 to -84,
    // and red starts at -85. The number of lit bars follows limits of its own, so a colour can
    // change while the count stays.
    void signalClasses_data()
    {
        QTest::addColumn<std::optional<qint64>>("rssi");
        QTest::addColumn<int>("lit");
        // The colour of the bars; the next column is the colour of the number. They agree in these
        // rows but come from two functions, so both are checked.
        QTest::addColumn<TileTone_>("tone");
        QTest::addColumn<TileTone_>("figure");
        QTest::addColumn<QString>("text");
        // No reading also lights no bar, like -90 below, but in the neutral tone. Red would claim
        // a bad signal where nothing was measured.
        QTest::newRow("none") << std::optional<qint64>() << 0 << TileTone::secondary << TileTone::secondary
                              << "– dBm";
        QTest::newRow("-59") << std::optional<qint64>(-59) << 4 << TileTone::green << TileTone::green
                             << "-59 dBm";
        // The limit belongs to the lower class: -60 has three bars, and a fourth needs a stronger
        // signal such as -59. The colour does not change here.
        QTest::newRow("-60") << std::optional<qint64>(-60) << 3 << TileTone::green << TileTone::green
                             << "-60 dBm";
        QTest::newRow("-69") << std::optional<qint64>(-69) << 3 << TileTone::green << TileTone::green
                             << "-69 dBm";
        // Bars and colour change together at this limit: -69 is three green bars, -70 two orange
        // ones.
        QTest::newRow("-70") << std::optional<qint64>(-70) << 2 << TileTone::orange << TileTone::orange
                             << "-70 dBm";
        QTest::newRow("-80") << std::optional<qint64>(-80) << 1 << TileTone::orange << TileTone::orange
                             << "-80 dBm";
        QTest::newRow("-84") << std::optional<qint64>(-84) << 1 << TileTone::orange << TileTone::orange
                             << "-84 dBm";
        // One bar stays lit as at -84, but the colour turns from orange to red.
        QTest::newRow("-85") << std::optional<qint64>(-85) << 1 << TileTone::red << TileTone::red
                             << "-85 dBm";
        QTest::newRow("-89") << std::optional<qint64>(-89) << 1 << TileTone::red << TileTone::red
                             << "-89 dBm";
        // The last bar goes out at -90, and the colour is already red from -85 on.
        QTest::newRow("-90") << std::optional<qint64>(-90) << 0 << TileTone::red << TileTone::red
                             << "-90 dBm";
    }
    void signalClasses()
    {
        QFETCH(std::optional<qint64>, rssi);
        QFETCH(int, lit);
        QFETCH(TileTone_, tone);
        QFETCH(TileTone_, figure);
        QFETCH(QString, text);
        // Count and tone are compared as one value, so bars with the right number in the wrong
        // colour fail too.
        QVERIFY(TileTexts::rssiBars(rssi) == (TileTexts::RSSIBars{lit, tone}));
        QCOMPARE(TileTexts::rssiTone(rssi), figure);
        QCOMPARE(TileTexts::rssiText(rssi), text);
    }

    // Walks through its cases in loops instead of data rows. The first failed comparison ends the
    // whole function, so later cases are not run then, and no row name tells which case it was.
    void qualityAndInterference()
    {
        using Q = std::optional<qint64>;
        // 0 is a measured quality and is red with "0/4", while an empty value is neutral with a
        // dash. Red covers 0 and 1, orange 2, green 3 and 4.
        for (const auto& [q, tone, text] :
             {std::tuple{Q(), TileTone::secondary, "–"}, std::tuple{Q(0), TileTone::red, "0/4"},
              std::tuple{Q(1), TileTone::red, "1/4"}, std::tuple{Q(2), TileTone::orange, "2/4"},
              std::tuple{Q(3), TileTone::green, "3/4"}, std::tuple{Q(4), TileTone::green, "4/4"}}) {
            QCOMPARE(TileTexts::lqiTone(q), tone);
            QCOMPARE(TileTexts::lqiText(q), QString::fromUtf8(text));
        }
        using I = std::optional<InterferenceInfo>;
        // Symbol and text have separate tones below level 1: "OK" has an accented symbol beside
        // neutral text. From level 1 on they agree. Level 9 lies beyond the named levels and is
        // treated like 3, so an unexpected high value still warns.
        for (const auto& [info, symbol, textTone, en, et] :
             {std::tuple{I(), TileTone::faint, TileTone::secondary, "–", "–"},
              std::tuple{I({0, {}}), TileTone::accent, TileTone::secondary, "OK", "OK"},
              std::tuple{I({1, {}}), TileTone::yellow, TileTone::yellow, "low", "madal"},
              std::tuple{I({2, {}}), TileTone::orange, TileTone::orange, "mid", "keskm."},
              std::tuple{I({3, {}}), TileTone::red, TileTone::red, "high", "kõrge"},
              std::tuple{I({9, {}}), TileTone::red, TileTone::red, "high", "kõrge"}}) {
            QCOMPARE(TileTexts::interferenceSymbolTone(info), symbol);
            QCOMPARE(TileTexts::interferenceTextTone(info), textTone);
            // Set in each pass, because the pass before has left the language at Estonian.
            setTestLanguage("en");
            QCOMPARE(TileTexts::levelText(info), QString::fromUtf8(en));
            setTestLanguage("et");
            QCOMPARE(TileTexts::levelText(info), QString::fromUtf8(et));
        }
    }

    void tileTexts()
    {
        // Channels count from 0 in the record and from 1 on screen, so 1 becomes "RF 2". A missing
        // channel keeps the "RF" and shows a dash.
        QCOMPARE(TileTexts::rfText(tileRecord(R"({"rfChannelId":1})")), "RF 2");
        QCOMPARE(TileTexts::rfText(tileRecord(R"({})")), "RF –");
        QCOMPARE(TileTexts::rfTip(tileRecord(R"({"rfChannelId":0})")), "The device is on RF Channel 1");
        // The letter arrives in lower case and is raised for the text. The second argument tells
        // whether the device is connected; if it is false, the known letter "b" is not used, as
        // the next check shows.
        QCOMPARE(TileTexts::mainAntennaTip(QStringLiteral("b"), true),
                 "Main antenna B – the device is currently received best on this antenna");
        QCOMPARE(TileTexts::mainAntennaTip(QStringLiteral("b"), false),
                 "Main antenna unknown – device not connected");
        // Both meter tips take an index that counts from 0: 4 becomes input 5 and 0 becomes output
        // 1. The flag selects the word stereo.
        QCOMPARE(TileTexts::iemMeterTip(4, true), "IEM level at base station input 5 (stereo)");
        QCOMPARE(TileTexts::micMeterTip(0), "MIC level at base station output 1 (mono)");
        QCOMPARE(TileTexts::tileTip(true, QStringLiteral("Stage")),
                 "View only – to make changes, open base station Stage (double-click)");
        // With false, the tip gains a second line that invites a click. With true, the caller's
        // text stands alone.
        QCOMPARE(TileTexts::firmwareTip(QStringLiteral("Old"), false),
                 "Old\nClick to open the Firmware view.");
        QCOMPARE(TileTexts::firmwareTip(QStringLiteral("Old"), true), "Old");
        QCOMPARE(TileTexts::withState(QStringLiteral("Tip"), true), "Tip – on");
        QCOMPARE(TileTexts::withState(QStringLiteral("Tip"), false), "Tip – off");
        // Just the state word is translated here. The tip in front of it is the caller's and is
        // passed through as given.
        setTestLanguage("et");
        QCOMPARE(TileTexts::withState(QStringLiteral("Vihje"), false), "Vihje – väljas");
        QCOMPARE(TileTexts::removeTitle(tileRecord(R"({"name":"Vox"})")), "Eemaldada Vox sidumine?");
    }

    // The rows fix an order of preference: the picked device if it is still in the list, then a
    // connected SEK, then an SEK that is not connected, then whatever device there is.
    void sampleDevice_data()
    {
        QTest::addColumn<QByteArray>("devices");
        QTest::addColumn<std::optional<qint64>>("picked");
        QTest::addColumn<std::optional<qint64>>("sample");
        // Arranged so that simple choices fail: the first device is a handheld and the first SEK
        // is offline. The expected 3 is the last entry, and its "Syncing" counts as connected.
        const QByteArray mixed = R"([{"mtUid":1,"type":"SKM","state":"Connected"},
                                     {"mtUid":2,"type":"SEK","state":"Offline"},
                                     {"mtUid":3,"type":"SEK","state":"Syncing"}])";
        QTest::newRow("connected bodypack first")
            << mixed << std::optional<qint64>() << std::optional<qint64>(3);
        // A pick overrides the preference for an SEK: device 1 is a handheld and is still used.
        QTest::newRow("picked") << mixed << std::optional<qint64>(1) << std::optional<qint64>(1);
        // Device 9 is not in the list, so the pick is ignored and the choice is the same as
        // without one.
        QTest::newRow("picked one left") << mixed << std::optional<qint64>(9) << std::optional<qint64>(3);
        // The type weighs more than the connection: the offline SEK wins over the connected
        // handheld.
        QTest::newRow("offline bodypack before a handheld")
            << QByteArray(R"([{"mtUid":1,"type":"SKM","state":"Connected"},{"mtUid":2,"type":"SEK"}])")
            << std::optional<qint64>() << std::optional<qint64>(2);
        // A handheld is better than no preview at all.
        QTest::newRow("only a handheld") << QByteArray(R"([{"mtUid":5,"type":"SKM"}])")
                                         << std::optional<qint64>() << std::optional<qint64>(5);
        // With an empty list there is no sample, even though a pick is set.
        QTest::newRow("none") << QByteArray("[]") << std::optional<qint64>(1) << std::optional<qint64>();
    }
    void sampleDevice()
    {
        QFETCH(QByteArray, devices);
        QFETCH(std::optional<qint64>, picked);
        QFETCH(std::optional<qint64>, sample);
        QList<MobileDevice> list;
        const JSONValue array = StoreTestData::parsed(devices);
        // Kept in a named variable so that the loop runs over a value that lives as long as the
        // loop does.
        const JSONValue::Array items = *array.arrayValue();
        // A row has to be a JSON array whose devices carry a whole-number mtUid, since these
        // lookups are dereferenced directly.
        for (const JSONValue& d : items)
            list.append({*(*d["mtUid"]).intValue(), d});
        const std::optional<MobileDevice> got = TileTexts::sampleDevice(list, picked);
        // Compares ids and not whole records, and maps "no device" to an empty optional so that
        // the last row fits the same check.
        QCOMPARE(got ? std::optional<qint64>(got->id) : std::nullopt, sample);
    }

    void sizeLine()
    {
        // Takes its values from the new profile, so 215 × 215 is the size with default settings.
        AppSettings s;
        QCOMPARE(TileTexts::sizeText(TileLayout(1, s), 1.0), "Tile size: 215 × 215 pt");
        QCOMPARE(TileTexts::sizeText(TileLayout(1, s), 0.8),
                 "Tile size: 215 × 215 pt (preview scaled to 80 %)");
        // Changes the settings object; a layout made afterwards shows the new size, which is why a
        // second one is built below.
        s.applyTilePreset(AppSettings::TilePreset::all);
        const TileLayout all(1, s);
        // Checked first because the next line divides by this width. If the width changed, the 71
        // % below would no longer describe a preview 250 points wide.
        QCOMPARE(all.width(), 351.0);
        // 250 / 351 is about 0.712, which is shown as 71 %.
        QCOMPARE(TileTexts::sizeText(all, 250.0 / 351.0), "Tile size: 351 × 287 pt (preview scaled to 71 %)");
        // 0.9995 is 99.95 %, which rounds to 100 %. The note about scaling is then left out, so
        // the line never says "scaled to 100 %".
        QCOMPARE(TileTexts::sizeText(all, 0.9995), "Tile size: 351 × 287 pt");
        setTestLanguage("et");
        QCOMPARE(TileTexts::sizeText(all, 0.5), "Kasti suurus: 351 × 287 pt (eelvaade vähendatud 50 %)");
    }
};

// The guiless main creates no GUI application, so the tests run without a display. The moc file
// has to be included below because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(TestTileTexts)
#include "tst_tiletexts.moc"
