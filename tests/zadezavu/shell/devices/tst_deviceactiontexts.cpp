// The texts and small rules of the device table's actions: the header bar's
// tips, the removal sheet's title and per-device warning, the firmware
// badge and the bulk edit sheet's count, quick picks and editor ids.

#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "zadezavu/shell/devices/DeviceActionTexts.h"
#include "zadezavu/store/StationWrites.h"

#include <QTest>

namespace {

// The JSON must parse: the result is dereferenced on the spot with no check, so a typo in a test
// literal shows up here and not as a failed comparison.
MobileDevice actDevice(qint64 id, const char* json)
{
    return MobileDevice{id, *JSONValue::parse(QByteArray(json))};
}

/// Link 0 feeds outputs 0 and 2; link 1 is fed by input 1.
void actStation(StationRead& store)
{
    TestStore::ingest(store, "/api/audio/links",
                      StoreTestData::parsed(R"([{"audiolinkId":0,"rfChannelId":0,"modeId":4},
                                                              {"audiolinkId":1,"rfChannelId":0,"modeId":4}])"));
    // Output 1 carries no micAudiolinkId, so a warning for link 0 has to skip it and name only the
    // outputs on either side. Station ids start at 0 while the texts count from 1: outputs 0 and 2
    // read "output 1,3", and input 1 reads "IEM input 2".
    TestStore::ingest(store, "/api/audio/outputs",
                      StoreTestData::parsed(R"([{"outputId":0,"micAudiolinkId":0},
                                                                {"outputId":1},
                                                                {"outputId":2,"micAudiolinkId":0}])"));
    TestStore::ingest(store, "/api/audio/inputs",
                      StoreTestData::parsed(R"([{"inputId":1,"iemAudiolinkId":1}])"));
}

} // namespace

// Calls the static text functions and compares their results word for word, so a changed wording,
// dash or space fails here. Qt Test runs init and cleanup around each test function and each data
// row, which gives every run a fresh profile and English as the starting language. Tests that
// check Estonian switch over midway and rely on the next init to switch back.
class TestDeviceActionTexts : public QObject
{
    Q_OBJECT
    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        // Without this reset the second row of sheetTitles would start in Estonian, left over from
        // the first row, and fail its English comparison.
        setTestLanguage("en");
    }
    void cleanup() { m_profile.reset(); }

    void headerTips()
    {
        // The count selects between two texts: above zero the tip reports the waiting devices, at
        // zero it explains what pairing mode does.
        QCOMPARE(DeviceActionTexts::addDeviceTip(3),
                 QStringLiteral("3 devices waiting to be paired – click to open the pairing bar"));
        QCOMPARE(DeviceActionTexts::addDeviceTip(0),
                 QStringLiteral("Turns pairing mode on and shows waiting devices with their PIN"));
        // The key names are passed in by the caller. With a selection only the shortcut appears in
        // the tip; with none, only the two modifier names do.
        QCOMPARE(DeviceActionTexts::removeSelectedTip(2, "Backspace", "Ctrl", "Shift"),
                 QStringLiteral("Unpairs the 2 selected devices, asks for confirmation first (Backspace)"));
        QCOMPARE(DeviceActionTexts::removeSelectedTip(0, "Backspace", "Ctrl", "Shift"),
                 QStringLiteral(
                     "Unavailable – select devices first (Ctrl-click or Shift-click) or use the 🗑 at "
                     "the end of a row"));
        setTestLanguage("et");
        QCOMPARE(DeviceActionTexts::removeSelectedTip(2, "Backspace", "Ctrl", "Shift"),
                 QStringLiteral("Eemaldab 2 valitud seadme sidumise, küsib enne kinnitust (Backspace)"));
    }

    void removeConfirmTipTakesTheFirstThatHolds()
    {
        const std::optional<QString> reason(QStringLiteral("View only"));
        // The reason is set in this call too, so the result proves that a running removal outranks
        // it. The next call drops the running flag and the reason comes through, even with the
        // last argument true.
        QCOMPARE(DeviceActionTexts::removeConfirmTip(true, reason, false),
                 QStringLiteral("Unavailable – removal in progress"));
        QCOMPARE(DeviceActionTexts::removeConfirmTip(false, reason, true),
                 QStringLiteral("Unavailable: View only"));
        QCOMPARE(DeviceActionTexts::removeConfirmTip(false, std::nullopt, true),
                 QStringLiteral("Unpairs the listed devices (dangerous – confirm with a click)"));
        // Decides from the text it is handed and not from the current language: the Estonian
        // warning is recognised although English is active, and a plain type and serial line is
        // not.
        QVERIFY(DeviceActionTexts::audioStops(QStringLiteral("Heli katkeb (eetris).")));
        QVERIFY(!DeviceActionTexts::audioStops(QStringLiteral("Vox · SKM · SN 1")));
    }

    void sheetTitles_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("estonian");
        // The wording for one device has no number in it, in either language, so the count chooses
        // between two sentences and does more than fill a gap.
        QTest::newRow("one") << 1 << "Remove device pairing?"
                             << "Eemaldada seadme sidumine?";
        QTest::newRow("three") << 3 << "Remove pairing of 3 devices?"
                               << "Eemaldada 3 seadme sidumine?";
    }
    void sheetTitles()
    {
        QFETCH(int, count);
        QFETCH(QString, english);
        QFETCH(QString, estonian);
        QCOMPARE(DeviceActionTexts::removeSheetTitle(count), english);
        // Titles are looked up at the time of the call, so the same count gives the other language
        // straight after the switch.
        setTestLanguage("et");
        QCOMPARE(DeviceActionTexts::removeSheetTitle(count), estonian);
    }

    void audioStopWarnings_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("warning");
        QTest::newRow("idle and unlinked") << QByteArray(R"({"type":"SEK","state":"Offline"})") << "";
        // State names match case-sensitively: "connected" gives no warning, while "Connected" in
        // the next row counts as on air.
        QTest::newRow("live state in other case")
            << QByteArray(R"({"type":"SEK","state":"connected"})") << "";
        QTest::newRow("connected, no link")
            << QByteArray(R"({"type":"SEK","state":"Connected"})") << "audio stops: on air";
        // All three parts at once, in their fixed order. Microphone link 0 leads to outputs 0 and
        // 2, shown as 1,3; IEM link 1 leads to input 1, shown as 2; and "Syncing" counts as on air
        // just as "Connected" does.
        QTest::newRow("outputs, IEM input and on air")
            << QByteArray(R"({"type":"SEK","state":"Syncing","micAudiolinkId":0,"iemAudiolinkId":1})")
            << "audio stops: output 1,3, IEM input 2, on air";
    }
    void audioStopWarnings()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, warning);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        actStation(store);
        // The device is handed over directly and never put into the store, which holds only the
        // links, outputs and inputs needed to resolve its link ids.
        const MobileDevice device{4, *JSONValue::parse(json)};
        // The warning is optional; value_or turns a missing one into a default QString, so one
        // text column serves rows with and without a warning.
        QCOMPARE(DeviceActionTexts::audioStopWarning(store, device).value_or(QString()), warning);
    }

    void typeAndSerial()
    {
        // A missing serial keeps the label and its trailing space, so the line has the same shape
        // for every device.
        QCOMPARE(DeviceActionTexts::typeAndSerial(actDevice(1, R"({"type":"SEK"})")),
                 QStringLiteral("SEK · SN "));
        QCOMPARE(DeviceActionTexts::typeAndSerial(actDevice(1, R"({"type":"SKM","serial":"77"})")),
                 QStringLiteral("SKM · SN 77"));
    }

    void firmwareBadge_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("progress");
        // Only progress strictly between 0 and 100 yields a value. The rows sit on both edges: 1
        // and 99 come back unchanged, while 0, 100, a missing field and a text value all give
        // none.
        QTest::newRow("1 shows the ring") << QByteArray(R"({"swUpdateProgress":1})") << qint64(1);
        QTest::newRow("99") << QByteArray(R"({"swUpdateProgress":99})") << qint64(99);
        QTest::newRow("100 shows the sign") << QByteArray(R"({"swUpdateProgress":100})") << qint64(-1);
        QTest::newRow("0") << QByteArray(R"({"swUpdateProgress":0})") << qint64(-1);
        QTest::newRow("none") << QByteArray("{}") << qint64(-1);
        QTest::newRow("not a number") << QByteArray(R"({"swUpdateProgress":"x"})") << qint64(-1);
    }
    void firmwareBadge()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, progress);
        const MobileDevice device{1, *JSONValue::parse(json)};
        // -1 stands for "no progress" and cannot be mistaken for a real result, as the values that
        // come back here are 1 and 99.
        QCOMPARE(DeviceActionTexts::firmwareProgress(device).value_or(-1), progress);
    }

    void firmwareTips()
    {
        // While an update runs, the percentage replaces the text passed in, so "x" does not
        // appear. Without progress that text opens the tip, as in the Estonian case below.
        QCOMPARE(DeviceActionTexts::firmwareBadgeTip(40, QStringLiteral("x")),
                 QStringLiteral("Firmware update in progress: 40 % – click to open the Firmware view"));
        setTestLanguage("et");
        QCOMPARE(DeviceActionTexts::firmwareBadgeTip(std::nullopt, QStringLiteral("Püsivara 1.2")),
                 QStringLiteral("Püsivara 1.2 – klõps avab Firmware vaate, kus saad uuendada"));
    }

    void bulkSelection()
    {
        QCOMPARE(DeviceActionTexts::bulkCountText(1), QStringLiteral("1 devices selected"));
        // The ids are deliberately out of numeric order, so that a result in station order (5
        // before 3) differs from a sorted one. Device 9 has a number as its type, which a type
        // filter must pass over.
        const QList<MobileDevice> devices{actDevice(5, R"({"type":"SKM"})"),
                                          actDevice(2, R"({"type":"SEK"})"), actDevice(9, R"({"type":7})"),
                                          actDevice(3, R"({"type":"SEK"})")};
        // A default QString means no type filter and picks all four, including the device whose
        // type is not text.
        QCOMPARE(DeviceActionTexts::quickPick(devices, QString()), (QSet<qint64>{5, 2, 9, 3}));
        QCOMPARE(DeviceActionTexts::quickPick(devices, QStringLiteral("SEK")), (QSet<qint64>{2, 3}));
        // Only device 5, an SKM, is left in the list, so the SEK pick comes back empty.
        QCOMPARE(DeviceActionTexts::quickPick(devices.mid(0, 1), QStringLiteral("SEK")), QSet<qint64>{});
        // Station order whatever the picking order; ids of gone devices stay out.
        QCOMPARE(DeviceActionTexts::editorIds(devices, {3, 5, 42}), (QList<qint64>{5, 3}));
        setTestLanguage("et");
        QCOMPARE(DeviceActionTexts::bulkCountText(1), QStringLiteral("1 seadet valitud"));
    }
};

// Starts a QCoreApplication only, so the code under test must get by without widgets or a GUI
// application.
QTEST_GUILESS_MAIN(TestDeviceActionTexts)
#include "tst_deviceactiontexts.moc"
