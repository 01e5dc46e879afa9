// The info button of a device row and its popover: the rows and their
// values read from an offline station (stale and odd records put into the
// mirror with ingest), where audio goes and comes from, and opening by
// hovering (0.5 s on the manual clock) or pinned by a click, and its sizes
// after a live scale change.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/ManualClock.h"
#include "support/OfflineStoreKit.h"
#include "support/OptionalMetaTypes.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/zadezavu/devicekit/HeadphoneIcon.h"
#include "ui/zadezavu/devices/DeviceInfoPopover.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"

#include <QEnterEvent>
#include <QTest>

namespace {

/// Puts members into the mirrored record of a device (nulls remove them).
void infoPatch(StationRead& store, qint64 id, const char* patch)
{
    // Takes a copy of the mirrored record, so the store sees one finished change through ingest
    // below. The device must already be in the mirror, since the lookup is dereferenced without a
    // check.
    JSONValue::Object record = *StationLookups::device(store, id)->json.objectValue();
    const JSONValue::Object members = *JSONValue::parse(QByteArray(patch))->objectValue();
    // A null takes the key out altogether: {"serial":null} leaves no "serial", while
    // {"version":""} keeps the key with an empty text. Members the patch doesn't name keep their
    // values.
    for (auto it = members.cbegin(); it != members.cend(); ++it) {
        if (it.value().isNull())
            record.remove(it.key());
        else
            record.insert(it.key(), it.value());
    }
    TestStore::ingest(store, QStringLiteral("/api/mts/paired/all/%1").arg(id), JSONValue(record));
}

// Delivers the event directly to the widget, so its hover handling has run when this returns and
// the real pointer plays no part.
void infoEnter(QWidget* widget)
{
    QEnterEvent enter(QPointF(4, 4), QPointF(4, 4), widget->mapToGlobal(QPointF(4, 4)));
    QCoreApplication::sendEvent(widget, &enter);
}

void infoLeave(QWidget* widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(widget, &leave);
}

} // namespace

// QtTest runs init before and cleanup after every test function, and again for each data row, so
// no test builds on the state of another.
class TestDeviceInfoPopover : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        // AppSettings is a shared object and a test here turns its tooltips off, so it is reset
        // before every test. The language is set because the expected texts are English.
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        setTestLanguage("en");
    }
    void cleanup()
    {
        // Lets the event loop run once more, so widgets waiting to be deleted are gone before the
        // environment they used.
        QTest::qWait(1);
        m_env.reset();
    }

    void rowsOfABodypackAndAHandheld()
    {
        // The store must outlive the popovers that point to it, so the kit is declared first and
        // destroyed last.
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear", 0);
        const qint64 vox = kit.addDevice("SKM", "Vox", 1);
        infoPatch(kit.store, ear,
                  R"({"state":"Connected","rssi":-72,"micLqi":3,"iemLqi":2,"dominantAntenna":"b",
                      "serial":null,"version":"","frequencyRange":"A1"})");
        // Three odd cases in one record: the channel given to addDevice is taken away, the antenna
        // is a number where a letter is expected, and the state is missing.
        infoPatch(kit.store, vox, R"({"rfChannelId":null,"dominantAntenna":7,"state":null})");

        DeviceInfoPopover sek(&kit.store, ear);
        // Compares the order of the rows as well as their presence.
        QCOMPARE(sek.rowLabels(),
                 (QStringList{"Serial number", "Frequency range", "Firmware", "State", "Last connected",
                              "RF Channel", "Main antenna", "RSSI", "MIC LQI", "IEM LQI",
                              "Antenna / interference", "Battery", "MIC →", "IEM ←"}));
        // An optional holding an empty text means the row is there but blank. A missing row would
        // give nullopt and fail. A missing serial reads blank, while the empty version below reads
        // "–".
        QCOMPARE(sek.value("Serial number"), std::optional<QString>(QString()));
        QCOMPARE(sek.value("Frequency range"), std::optional<QString>("A1"));
        QCOMPARE(sek.value("Firmware"), std::optional<QString>("–"));
        QCOMPARE(sek.value("State"), std::optional<QString>("Connected"));
        // Channel ids count from 0 and are shown from 1, so the 0 given to addDevice reads "1".
        QCOMPARE(sek.value("RF Channel"), std::optional<QString>("1"));
        QCOMPARE(sek.value("Main antenna"), std::optional<QString>("B"));
        QCOMPARE(sek.value("RSSI"), std::optional<QString>("-72 dBm"));
        QCOMPARE(sek.value("MIC LQI"), std::optional<QString>("3"));
        QCOMPARE(sek.value("IEM LQI"), std::optional<QString>("2"));
        QVERIFY(sek.findChild<HeadphoneIcon*>("infoHeadphones"));

        DeviceInfoPopover skm(&kit.store, vox);
        const QStringList labels = skm.rowLabels();
        QVERIFY(!labels.contains("IEM LQI"));
        QVERIFY(!labels.contains("IEM ←"));
        QVERIFY(labels.contains("MIC →"));
        QVERIFY(!skm.findChild<HeadphoneIcon*>("infoHeadphones"));
        // The three values without a usable source read "–": the removed channel, the numeric
        // antenna 7 and the RSSI that was not patched in. A missing state reads "?" instead.
        QCOMPARE(skm.value("RF Channel"), std::optional<QString>("–"));
        QCOMPARE(skm.value("Main antenna"), std::optional<QString>("–"));
        QCOMPARE(skm.value("RSSI"), std::optional<QString>("–"));
        QCOMPARE(skm.value("State"), std::optional<QString>("?"));

        // The popover follows the mirror.
        infoPatch(kit.store, vox, R"({"rssi":-50})");
        // Polls, because the popover may take up the change on a later turn of the event loop. The
        // same popover goes from "–" to "-50 dBm".
        QTRY_COMPARE(skm.value("RSSI"), std::optional<QString>("-50 dBm"));
    }

    // The popover made at 100 % and switched live to 150 %, against one made
    // at 150 %; and every margin and spacing 1.5 times its size at 100 %.
    void followsTheScale_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("bodypack with a firmware warning") << "SEK";
        QTest::newRow("handheld") << "SKM";
    }
    void followsTheScale()
    {
        QFETCH(QString, type);
        OfflineStoreKit kit;
        const qint64 id = kit.addDevice(type, "Ear", 0);
        // Both types get the version 0.1, and the bodypack also gets an update progress, which
        // adds to what its popover has to lay out.
        infoPatch(kit.store, id, R"({"state":"Connected","rssi":-72,"micLqi":3,"version":"0.1"})");
        if (type == u"SEK")
            infoPatch(kit.store, id, R"({"swUpdateProgress":40})");
        // Every call builds a new popover from the same record, so the compared popovers can
        // differ by scale but not by content.
        const auto make = [&kit, id](QWidget&) -> QWidget* { return new DeviceInfoPopover(&kit.store, id); };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(600, 800), 50, false));
        const QStringList unscaled = LiveSwitch::unscaledLayouts(make, QSize(600, 800));
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    void whereTheAudioGoes()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const QString path = "/api/mts/paired/all/" + QString::number(ear);
        // A snapshot by value. The texts are worked out from the store and the record passed in,
        // so after each change the device has to be looked up again.
        const MobileDevice bare = *StationLookups::device(kit.store, ear);
        QCOMPARE(DeviceInfoPopover::micText(kit.store, bare), QStringLiteral("–"));
        QCOMPARE(DeviceInfoPopover::iemText(kit.store, bare), QStringLiteral("–"));

        const qint64 mic = kit.addLink(4, 0);
        kit.put(path, "micAudiolinkId", mic);
        // A link no output carries reads "–" even with its mode known.
        QCOMPARE(DeviceInfoPopover::micText(kit.store, *StationLookups::device(kit.store, ear)),
                 QStringLiteral("–"));
        // Two outputs carry the same link. Their ids 0 and 1 are shown as "output 1, 2".
        kit.put("/api/audio/outputs/0", "micAudiolinkId", mic);
        kit.put("/api/audio/outputs/1", "micAudiolinkId", mic);
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(3, ear, 7)));
        const MobileDevice routed = *StationLookups::device(kit.store, ear);
        QCOMPARE(DeviceInfoPopover::micText(kit.store, routed), QStringLiteral("output 1, 2 · LIVE"));
        // The input number is taken from the routed record, plus 1 for display, so the test
        // doesn't depend on which id the routing stored.
        QCOMPARE(
            DeviceInfoPopover::iemText(kit.store, routed),
            QStringLiteral("input %1 · LIVE (stereo)").arg(StationLookups::input(kit.store, routed)->id + 1));
        // The same record gives the other language at once, because the text is composed at each
        // call.
        setTestLanguage("et");
        QCOMPARE(DeviceInfoPopover::micText(kit.store, routed), QStringLiteral("väljund 1, 2 · LIVE"));

        // A routed link whose mode is unknown: the outputs without " · ".
        kit.tamper({{"/api/audio/links", mic, "modeId", JSONValue(99)}});
        setTestLanguage("en");
        QCOMPARE(DeviceInfoPopover::micText(kit.store, *StationLookups::device(kit.store, ear)),
                 QStringLiteral("output 1, 2"));
    }

    void hoverOpensAfterHalfASecondAndAClickPins()
    {
        ScopedManualClock clock;
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        QWidget host;
        // The host owns the button and is destroyed before the kit, so the button's store pointer
        // stays valid for its whole life.
        auto* button = new DeviceInfoButton(&kit.store, &host);
        button->setDevice(*StationLookups::device(kit.store, ear));
        host.show();

        // Passing over in less than 0.5 s opens nothing.
        infoEnter(button);
        // Leaving at 300 ms must cancel the wait: 400 ms more makes 700 ms since the entry, when a
        // timer left running would have opened the popover at 500.
        clock.clock.advance(300);
        infoLeave(button);
        clock.clock.advance(400);
        QVERIFY(!button->isShown());

        // Enter, leave, enter: 0.5 s after the last entry.
        infoEnter(button);
        // The second entry comes at 300 ms. Another 399 ms makes 699 since the first entry but 399
        // since the second, so it is still closed; 101 more reaches 500 and opens it.
        clock.clock.advance(200);
        infoLeave(button);
        clock.clock.advance(100);
        infoEnter(button);
        clock.clock.advance(399);
        QVERIFY(!button->isShown());
        clock.clock.advance(101);
        QVERIFY(button->isShown());
        QVERIFY(!button->isPinned());
        // A popover opened by hovering lets mouse events through to what lies under it, so it
        // can't take the pointer from the button.
        QVERIFY(button->popover()->testAttribute(Qt::WA_TransparentForMouseEvents));
        infoLeave(button);
        QVERIFY(!button->isShown());

        // A click pins it: leaving keeps it; a dismissal unpins.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(button->isShown());
        QVERIFY(button->isPinned());
        infoLeave(button);
        QVERIFY(button->isShown());
        // Closes the popover itself instead of going through the button. The pin must go too, or
        // the next opening by hover would count as pinned and survive leaving.
        button->popover()->close();
        QVERIFY(!button->isShown());
        QVERIFY(!button->isPinned());
        infoEnter(button);
        clock.clock.advance(500);
        QVERIFY(button->isShown());
        QVERIFY(!button->isPinned());
        infoLeave(button);
    }

    void tipsFollowReachabilityAndTheSetting()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        DeviceInfoButton button(&kit.store);
        // The button is handed the record again after each patch, and its tip is worked out from
        // that record and the tooltip setting.
        infoPatch(kit.store, ear, R"({"state":"Connected"})");
        button.setDevice(*StationLookups::device(kit.store, ear));
        QCOMPARE(button.toolTip(), QStringLiteral("Device is connected – click or hover for device info"));
        infoPatch(kit.store, ear, R"({"state":"Disconnected"})");
        button.setDevice(*StationLookups::device(kit.store, ear));
        QVERIFY(button.toolTip().startsWith("Device is not connected (off or out of range)"));
        AppSettings::shared().setTooltips(false);
        button.setDevice(*StationLookups::device(kit.store, ear));
        QVERIFY(button.toolTip().isEmpty());
    }
};

// The test class is declared in this source file, so its moc output must be included below it, or
// its meta object would be missing at link time.
QTEST_MAIN(TestDeviceInfoPopover)
#include "tst_deviceinfopopover.moc"
