// The record-reading device widgets and texts the base-station pages share:
// headphone state, RF level and link quality, kind and capsule, main antenna
// and interference.
#include "platform/UserDefaults.h"
#include "support/LiveSwitch.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/zadezavu/devicekit/DeviceAntennaInfo.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/devicekit/HeadphoneIcon.h"
#include "ui/zadezavu/devicekit/HeadphonePlug.h"
#include "zadezavu/records/InterferenceInfo.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QLabel>
#include <QScopeGuard>
#include <QTest>

namespace {

// Wraps parsed JSON text in a record whose first field is 1 for every device made here. The parse
// result is dereferenced unchecked, so the literal must be well-formed JSON, though it need not be
// an object: kindAndCapsule() passes "[1]" on purpose.
MobileDevice kitDevice(const char* json)
{
    return MobileDevice{1, *JSONValue::parse(QByteArray(json))};
}

MobileDevice device(const char* json)
{
    return kitDevice(json);
}

// Writes to the shared defaults, so the choice outlives the calling test until something
// overwrites it; init() does that. The code is read as Latin-1.
void setLanguage(const char* lang)
{
    UserDefaults::standard().set(QStringLiteral("language"), QString::fromLatin1(lang));
}

} // namespace

// Each private slot is run by Qt Test as a test of its own, and a slot ending in _data fills the
// table for the slot of the same name. Most tests build a record from inline JSON and compare
// exact texts, so a changed wording, dash or line break in the device texts shows up here.
class TestDeviceKit : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and before every data row, so no test depends
    // on the settings an earlier one left behind.
    void init()
    {
        // headphoneTips() ends with the language at "et" and does not put it back; this line is
        // what keeps the English texts expected elsewhere valid.
        setLanguage("en");
        // Removing the key, instead of storing a value, makes each test start with no stored
        // choice.
        UserDefaults::standard().remove(QStringLiteral("set.tooltips"));
    }

    // An empty optional stands for "cannot tell" and is a different result from false. The words
    // cover mixed case, spaces and underscores: "Plugged In" and "plugged_in" both give true.
    void headphoneParse_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::optional<bool>>("expected");
        QTest::newRow("Plugged In") << QByteArray(R"("Plugged In")") << std::optional<bool>(true);
        QTest::newRow("plugged_in") << QByteArray(R"("plugged_in")") << std::optional<bool>(true);
        QTest::newRow("NOT_PLUGGED") << QByteArray(R"("NOT_PLUGGED")") << std::optional<bool>(false);
        QTest::newRow("removed") << QByteArray(R"("removed")") << std::optional<bool>(false);
        QTest::newRow("maybe") << QByteArray(R"("maybe")") << std::optional<bool>();
        // Numbers are not judged by being non-zero: 1 is true and 0 is false, but 2 is unknown.
        QTest::newRow("1") << QByteArray("1") << std::optional<bool>(true);
        QTest::newRow("0") << QByteArray("0") << std::optional<bool>(false);
        QTest::newRow("2") << QByteArray("2") << std::optional<bool>();
        // A JSON false is a definite answer, while null and an object leave the state unknown.
        QTest::newRow("false") << QByteArray("false") << std::optional<bool>(false);
        QTest::newRow("null") << QByteArray("null") << std::optional<bool>();
        QTest::newRow("object") << QByteArray(R"({"a":1})") << std::optional<bool>();
    }
    void headphoneParse()
    {
        // The fetched types must be exactly those given to addColumn, or Qt Test aborts the run.
        QFETCH(QByteArray, json);
        QFETCH(std::optional<bool>, expected);
        QCOMPARE(HeadphonePlug::parse(*JSONValue::parse(json)), expected);
    }

    void headphoneTips()
    {
        // The connection state outranks the plug field: this record says "plugged" but is
        // disconnected, so the state counts as unknown. The tip still quotes the raw value in
        // brackets.
        const auto offline = kitDevice(R"({"state":"Disconnected","headphonePlugState":"plugged"})");
        QVERIFY(!HeadphonePlug::isKnown(offline));
        QCOMPARE(
            HeadphonePlug::plugTip(offline),
            QStringLiteral("Headphone state unknown – device not connected (headphonePlugState: plugged)"));
        // A connected device without the field gets the word "missing" in the brackets.
        const auto missing = kitDevice(R"({"state":"Connected"})");
        QVERIFY(HeadphonePlug::plugTip(missing).endsWith(QStringLiteral("(headphonePlugState: missing)")));
        // Syncing counts as being in contact, so the field is believed. A JSON true is written as
        // "jah" even in the English text.
        const auto yes = kitDevice(R"({"state":"Syncing","headphonePlugState":true})");
        QVERIFY(HeadphonePlug::isKnown(yes));
        QCOMPARE(HeadphonePlug::plugTip(yes),
                 QStringLiteral("Headphones are plugged into the SEK (headphonePlugState: jah)"));
        // The same records are asked again after the switch, which shows that the tip is worded at
        // call time in the current language: "missing" becomes "puudub", while "jah" stays.
        setLanguage("et");
        QVERIFY(HeadphonePlug::plugTip(missing).endsWith(QStringLiteral("(headphonePlugState: puudub)")));
        QVERIFY(HeadphonePlug::plugTip(yes).endsWith(QStringLiteral("(headphonePlugState: jah)")));
    }

    // The rows sit on both sides of each limit: -69 is still strong, -70 to -84 is getting weak,
    // and -85 is very weak. The plain literals are turned into QString from UTF-8, which the dash
    // relies on.
    void rssiTip_data()
    {
        QTest::addColumn<std::optional<qint64>>("rssi");
        QTest::addColumn<QString>("expected");
        QTest::newRow("-69") << std::optional<qint64>(-69) << "RSSI -69 dBm – strong signal";
        // A reading above zero is not rejected; it is simply strong.
        QTest::newRow("3") << std::optional<qint64>(3) << "RSSI 3 dBm – strong signal";
        QTest::newRow("-70") << std::optional<qint64>(-70)
                             << "RSSI -70 dBm – signal is getting weak; check distance and antennas";
        QTest::newRow("-84") << std::optional<qint64>(-84)
                             << "RSSI -84 dBm – signal is getting weak; check distance and antennas";
        QTest::newRow("-85")
            << std::optional<qint64>(-85)
            << "RSSI -85 dBm – very weak signal, audio may drop out; move the device closer to the antenna";
        // Absence is an empty optional, not 0, which would be a valid reading.
        QTest::newRow("absent") << std::optional<qint64>() << "No RSSI – device not connected";
    }
    void rssiTip()
    {
        QFETCH(std::optional<qint64>, rssi);
        QFETCH(QString, expected);
        QCOMPARE(DeviceTexts::deviceRSSITip(rssi), expected);
    }

    void lqiTip()
    {
        // Keeps only what follows the first " – ", so "IEM LQI 2/4 – fair quality; …" becomes
        // "fair quality; …" and the rows below check the verdict alone.
        const auto ending = [](qint64 lqi, qint64 max) {
            return DeviceTexts::deviceLQITip(QStringLiteral("IEM"), lqi, max)
                .section(QStringLiteral(" – "), 1);
        };
        const QString good = QStringLiteral("link quality is good");
        const QString fair = QStringLiteral("fair quality; check distance and antennas");
        const QString weak =
            QStringLiteral("weak link, audio may drop out; check distance, antennas and interference");
        // With either maximum, the checked values give good for 4, fair for 2 and weak for 1. A
        // value of 3 is checked only against 4, so 3 of 5 is not pinned down here.
        QCOMPARE(ending(4, 4), good);
        QCOMPARE(ending(3, 4), good);
        QCOMPARE(ending(2, 4), fair);
        QCOMPARE(ending(1, 4), weak);
        QCOMPARE(ending(0, 4), weak);
        QCOMPARE(ending(4, 5), good);
        QCOMPARE(ending(2, 5), fair);
        QCOMPARE(ending(1, 5), weak);
        QCOMPARE(DeviceTexts::deviceLQITip(QStringLiteral("MIC"), 2, 4),
                 QStringLiteral("MIC LQI 2/4 – fair quality; check distance and antennas"));
        // A missing value gives the unavailable text even though a maximum is passed.
        QCOMPARE(DeviceTexts::deviceLQITip(QStringLiteral("IEM"), std::nullopt, 4),
                 QStringLiteral("IEM LQI unavailable – device not connected or no IEM Audio Link"));
    }

    void kindAndCapsule()
    {
        QCOMPARE(DeviceTexts::kindDescription(kitDevice("{}")), QStringLiteral("Unknown device type: ?"));
        // Type names are matched with regard to case: "sek" is not taken for SEK and is quoted
        // unchanged, while a record without a type shows "?".
        QCOMPARE(DeviceTexts::kindDescription(kitDevice(R"({"type":"sek"})")),
                 QStringLiteral("Unknown device type: sek"));
        QVERIFY(DeviceTexts::kindDescription(kitDevice(R"({"type":"SKM"})"))
                    .startsWith(QStringLiteral("SKM – handheld")));

        // A null micModule does not end the search; the lookup goes on to capsule and returns its
        // value.
        QCOMPARE(DeviceTexts::capsuleModule(kitDevice(R"({"micModule":null,"capsule":"MD 9235"})")),
                 std::optional<JSONValue>(JSONValue("MD 9235")));
        QVERIFY(!DeviceTexts::capsuleModule(kitDevice("{}")));
        // A record that is an array instead of an object must yield no module.
        QVERIFY(!DeviceTexts::capsuleModule(kitDevice("[1]")));
        QVERIFY(!DeviceTexts::capsuleSummary(kitDevice(R"({"capsule":""})")));
        // A null capsule gives no summary at all, not a label with nothing after it.
        QVERIFY(!DeviceTexts::capsuleSummary(kitDevice(R"({"capsule":null})")));
        // A number is accepted as the module and printed as text.
        QCOMPARE(DeviceTexts::capsuleSummary(kitDevice(R"({"module":935})")),
                 std::optional<QString>("Capsule: 935"));
        // For an object the summary is put together from its fields. The comparison is exact,
        // including the two separators with only spaces between them.
        QCOMPARE(DeviceTexts::capsuleSummary(kitDevice(R"({"micCapsule":{"name":"MMD 935","pad":true}})")),
                 std::optional<QString>("Capsule: MMD 935 ·  · pad jah"));
    }

    void antennaTexts()
    {
        const QList<Antenna> antennas{
            {QStringLiteral("A"), *JSONValue::parse(QByteArray(R"({"state":"Connected"})"))},
            {QStringLiteral("B"), *JSONValue::parse(QByteArray(
                                      R"({"state":"Initialized","bindings":[{"binding":"RfChannel0"}]})"))}};
        // The lower-case "b" finds the antenna with id "B" and is shown in upper case.
        const auto connected = kitDevice(R"({"state":"Connected","dominantAntenna":"b"})");
        const auto matched = DeviceTexts::matchedAntenna(connected, antennas);
        QVERIFY(matched && matched->id == QStringLiteral("B"));
        QCOMPARE(DeviceTexts::antennaLabel(connected), QStringLiteral("Antenna B"));
        // The second line comes from the matched antenna: Initialized reads as "Working", and
        // RfChannel0 becomes "RF 1", counted from one.
        QCOMPARE(DeviceTexts::antennaTip(connected, matched),
                 QStringLiteral("Main antenna B – the device is currently received best on this antenna\n"
                                "Antenna state: Working · RF 1"));
        // An idle device names no antenna, even though its record still holds "b" and a matched
        // antenna is passed in.
        const auto away = kitDevice(R"({"state":"Idle","dominantAntenna":"b"})");
        QCOMPARE(DeviceTexts::antennaLabel(away), QStringLiteral("Antenna –"));
        QCOMPARE(DeviceTexts::antennaTip(away, matched),
                 QStringLiteral("Main antenna unknown – device not connected"));
        // With no antenna "C" in the list there is no state to report, so the tip stays on one
        // line.
        const auto unknown = kitDevice(R"({"state":"Connected","dominantAntenna":"C"})");
        QVERIFY(!DeviceTexts::matchedAntenna(unknown, antennas));
        QVERIFY(!DeviceTexts::antennaTip(unknown, std::nullopt).contains(u'\n'));

        QCOMPARE(DeviceTexts::interferenceLevelText(std::nullopt), QStringLiteral("Interference: –"));
        // A level as large as 7 still reads as high; antennaInfo() shows that 2 reads as medium.
        QCOMPARE(DeviceTexts::interferenceLevelText(InterferenceSummary{7, {}}),
                 QStringLiteral("Interference: high"));
        // At level 0 the tip is the summary's text alone; at level 2 a line of advice is added.
        QCOMPARE(DeviceTexts::interferenceTip(InterferenceSummary{0, QStringLiteral("quiet")}),
                 QStringLiteral("quiet"));
        QCOMPARE(DeviceTexts::interferenceTip(InterferenceSummary{2, QStringLiteral("x")}),
                 QStringLiteral("x\nCheck in Frequency Scan or change the frequency"));
    }

    void headphoneIcon()
    {
        // One icon takes all three records in turn, so each setDevice() must replace the color,
        // strike and tip of the one before.
        HeadphoneIcon icon;
        icon.setDevice(device(R"({"state":"Connected","headphonePlugState":"Plugged In"})"));
        QCOMPARE(icon.symbolColor(), KitLook::kGreen);
        QVERIFY(!icon.isStruck());
        icon.setDevice(device(R"({"state":"Connected","headphonePlugState":"out"})"));
        QCOMPARE(icon.symbolColor(), KitLook::kRed);
        QVERIFY(icon.isStruck());
        // Unknown is struck through just like unplugged; only the color, secondary instead of red,
        // tells them apart.
        icon.setDevice(device(R"({"state":"Disconnected","headphonePlugState":"plugged"})"));
        QCOMPARE(icon.symbolColor(), KitLook::secondary(&icon));
        QVERIFY(icon.isStruck());
        QVERIFY(icon.toolTip().startsWith(QStringLiteral("Headphone state unknown – device not connected")));
    }

    /// A name cell of a tile or the table, with its check mark and type icon,
    /// takes a live scale change as one built at the new scale.
    void nameCellFollowsALiveScaleChange()
    {
        // The scale factor is shared by the whole process. The guard puts it back on every way
        // out, including the early return of a failed check, so later tests run at 1.0.
        const auto restore = qScopeGuard([] { UIScaleController::shared().setFactor(1.0); });
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(
            [](QWidget& window) {
                // The window is the parent and so owns the cell; the returned pointer must not be
                // deleted.
                auto* cell = new DeviceNameCell(nullptr, &window);
                cell->setDevice(device(R"({"type":"SEK","name":"Ear 1","state":"Connected"})"));
                cell->setSelected(true);
                return cell;
            },
            {240, 40}, 50, false));
    }

    void antennaInfoShowsTheStoresInterference()
    {
        TestStore storeHolder;
        // The reference is good only while storeHolder lives, which here is to the end of the
        // test.
        StationRead& store = *storeHolder;
        TestStore::ingest(
            store, QStringLiteral("/api/rf/antennas/B"),
            *JSONValue::parse(QByteArray(
                R"({"antennaPortId":"B","state":"Initialized","bindings":[{"binding":"RfChannel0"}],)"
                R"("interference":{"mainInterferers":[{"frequency":470200,"power":-62}]}})")));
        // The severity stands in the device record, the interferer in the antenna record ingested
        // above, and dominantAntenna "b" links the two.
        const MobileDevice d =
            device(R"({"state":"Connected","dominantAntenna":"b","interference":{"severity":"Mid"}})");
        DeviceAntennaInfo info;
        info.setData(d, store);
        QCOMPARE(info.antennaLabel()->text(), QStringLiteral("Antenna B"));
        QCOMPARE(info.stateLabel()->text(), QStringLiteral("Working · RF 1"));
        QCOMPARE(info.levelLabel()->text(), QStringLiteral("Interference: medium"));
        QCOMPARE(info.detailLabel()->text(), StationFacts::interferenceInfo(store, d)->text);
        // The stored frequency 470200 is printed as 470.200 MHz, so it is in kHz.
        QVERIFY(info.detailLabel()->text().contains(QStringLiteral("Interferer 1: 470.200 MHz, -62 dBm")));

        // No radio contact: the store has no figures, the widget says so.
        const MobileDevice idle =
            device(R"({"state":"Idle","dominantAntenna":"b","interference":{"severity":"High"}})");
        // The same widget is reused, so the earlier "medium" must give way to the dash, although
        // this record itself claims a severity of High.
        info.setData(idle, store);
        QCOMPARE(info.levelLabel()->text(), DeviceTexts::interferenceLevelText(std::nullopt));
    }

    void antennaInfo()
    {
        const QList<Antenna> antennas{
            {QStringLiteral("B"),
             *JSONValue::parse(QByteArray(R"({"state":"Initialized","bindings":[{"binding":"Scan"}]})"))}};
        DeviceAntennaInfo info;
        // This overload takes the antennas and the summary directly, with no store involved.
        info.setData(
            device(R"({"state":"Connected","dominantAntenna":"b"})"), antennas,
            InterferenceSummary{2, QStringLiteral("470.200 MHz −62 dBm, a rather long line of interferers")});
        QCOMPARE(info.antennaLabel()->text(), QStringLiteral("Antenna B"));
        QCOMPARE(info.stateLabel()->text(), QStringLiteral("Working · Scan"));
        // The widget is never shown, so isVisible() would be false for every label. isHidden()
        // reports only whether the label itself was hidden.
        QVERIFY(!info.stateLabel()->isHidden());
        QCOMPARE(info.levelLabel()->text(), QStringLiteral("Interference: medium"));
        QVERIFY(!info.detailLabel()->isHidden());

        // With level 0 and no text the detail line has nothing to say and is hidden, though the
        // previous call had shown it.
        info.setData(device(R"({"state":"Connected","dominantAntenna":"b"})"), antennas,
                     InterferenceSummary{0, {}});
        QVERIFY(info.detailLabel()->isHidden());
        // No antenna matches "z", so the state line disappears and the tip loses its second line.
        info.setData(device(R"({"state":"Connected","dominantAntenna":"z"})"), antennas, std::nullopt);
        QVERIFY(info.stateLabel()->isHidden());
        QCOMPARE(info.levelLabel()->text(), QStringLiteral("Interference: –"));
        QVERIFY(!info.antennaLine()->toolTip().contains(u'\n'));
    }

private:
    // As a member it is constructed before the first init() and lives until the test object is
    // destroyed, after the last test.
    TestProfile m_profile;
};

// Supplies main(), which creates the application object before the tests; the widgets built above
// need it. The class is declared in a .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestDeviceKit)
#include "tst_devicekit.moc"
