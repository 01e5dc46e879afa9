// The link-mode control of a device row over an offline station: modes
// offered, plans stored by serial, the "(plan)" label and context entry,
// and the station writes of a row with a link.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "ui/zadezavu/audioio/rows/RowModePicker.h"
#include "ui/zadezavu/links/LinkModeList.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace {

/// The "none" entry, when offered, then the modes under their labels.
QStringList pickerTexts(const RowModePicker& picker)
{
    QStringList texts;
    if (const std::optional<QString> none = picker.picker()->noneEntry())
        texts << *none;
    const QList<LinkMode>& modes = picker.picker()->modes();
    for (const LinkMode& mode : modes)
        texts << mode.label(modes);
    return texts;
}

// Looks the device up anew on each call, so a test calls it again after a write to get the current
// record. The id must be one the store knows, because the result is dereferenced at once.
MobileDevice pickerDevice(const StationRead& store, qint64 id)
{
    return *StationLookups::device(store, id);
}

} // namespace

// Each test builds its own offline kit and hands the picker a device record taken at that moment.
// The picker's last argument chooses the side: false works on the MIC link and MIC plan, true on
// the IEM ones. Without a link a choice goes to StationPreferences, with a link it goes to the
// station, and kit.mark() with kit.writes() tells the two apart.
class TestRowModePicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    // QTest runs this before each test function, so each one starts with its own environment and a
    // reset AppSettings.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
    }
    void cleanup()
    {
        // Runs the event loop once more while the environment still exists, so that posted work
        // and deferred deletions are done before m_env goes.
        QTest::qWait(1);
        m_env.reset();
    }

    void micRowAlwaysOffersTheSevenMicModes()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Vox"));
        RowModePicker none(&TestStore::writes(kit.store), pickerDevice(kit.store, vox), false);
        // With neither link nor plan there is no "none" entry, so the count is that of the modes
        // alone.
        QCOMPARE(pickerTexts(none).size(), 7);
        QCOMPARE(none.width(), 160);
        // Device, output and mode: output 0 gets the device with mode 2, the mode the linked
        // picker must show as its selection below.
        QCOMPARE(
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 0, 2)).has_value(),
            true);
        // A second picker is made from a fresh lookup, since the record given to the first one
        // dates from before the link. The "none" entry now comes on top of the seven modes, which
        // makes 8.
        RowModePicker linked(&TestStore::writes(kit.store), pickerDevice(kit.store, vox), false);
        QCOMPARE(pickerTexts(linked).first(), QStringLiteral("None – remove the connection"));
        QCOMPARE(pickerTexts(linked).size(), 8);
        QCOMPARE(linked.picker()->selection(), std::optional<qint64>(2));
        QCOMPARE(linked.picker()->buttonText(), QStringLiteral("MAX LD"));
    }

    void iemRowOffersModesOfItsLinksWidth()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Ear"));
        const QStringList mono{QStringLiteral("None – remove the connection"), QStringLiteral("LIVE"),
                               QStringLiteral("LIVE Link Density"), QStringLiteral("MAX Range"),
                               QStringLiteral("MAX Link Density")};
        // A link of mode 4 is mono, so just the four mono modes may follow the "none" entry.
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(0, ear, 4)).has_value());
        RowModePicker monoPicker(&TestStore::writes(kit.store), pickerDevice(kit.store, ear), true);
        QCOMPARE(pickerTexts(monoPicker), mono);
        const qint64 stereo = kit.addLink(7);
        // Only the device record is pointed at the new link of mode 7; no input carries it. The
        // picker must take the width from the link the device names.
        kit.put(QStringLiteral("/api/mts/paired/all/") + QString::number(ear),
                QStringLiteral("iemAudiolinkId"), stereo);
        RowModePicker stereoPicker(&TestStore::writes(kit.store), pickerDevice(kit.store, ear), true);
        QCOMPARE(pickerTexts(stereoPicker).mid(1),
                 (QStringList{QStringLiteral("LIVE Ultra Low Latency (stereo)"),
                              QStringLiteral("LIVE Low Latency (stereo)"), QStringLiteral("LIVE (stereo)"),
                              QStringLiteral("LIVE Link Density (stereo)")}));
    }

    // The context menu does not wait: its entry clears the plan once chosen,
    // and a picker that goes while it is up (its rows made anew) takes it along.
    void theContextMenuDoesNotWait()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Ear"));
        const MobileDevice device = pickerDevice(kit.store, ear);
        auto picker = std::make_unique<RowModePicker>(&TestStore::writes(kit.store), device, true);
        picker->show();
        // Emits the signal a right click would cause and finds the menu as a child of the picker.
        // The QPointer turns null when the menu is destroyed, which is how both halves of the test
        // see it go.
        const auto openMenu = [&picker] {
            Q_EMIT picker->customContextMenuRequested(QPoint(2, 2));
            return QPointer<QMenu>(picker->findChild<QMenu*>());
        };
        // The context entry exists only while there is a plan, so one is stored before the menu is
        // opened.
        picker->select(8);
        QPointer<QMenu> menu = openMenu();
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(menu->actions().size(), 1);
        menu->actions().first()->trigger();
        QCOMPARE(StationPreferences::plannedIEMMode(device.serial()), std::nullopt);
        // Triggering the action from code does not close the menu, so the test does. It waits
        // until the menu is gone, or the next findChild could return the old one.
        menu->close();
        QTRY_VERIFY(!menu);

        // The entry has cleared the plan, so it is stored again for the second menu.
        picker->select(8);
        menu = openMenu();
        QVERIFY(menu && menu->isVisible());
        // The menu is a child of the picker and must be gone as soon as the picker is, hence a
        // plain check without retries. Nothing was chosen, so plan 8 stays.
        picker.reset();
        QVERIFY(!menu);
        QCOMPARE(StationPreferences::plannedIEMMode(device.serial()), std::optional<qint64>(8));
    }

    void planWithoutALink()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice(QStringLiteral("SEK"), QStringLiteral("Ear"));
        const MobileDevice device = pickerDevice(kit.store, ear);
        // Plans are stored under the serial, so the checks below mean something only if the device
        // has one.
        QVERIFY(!device.serial().isEmpty());
        RowModePicker picker(&TestStore::writes(kit.store), device, true);
        // Without a link no width is fixed, so the four mono and the four stereo modes are offered
        // together.
        QCOMPARE(pickerTexts(picker).size(), 8); // no "None" while there is no plan
        QVERIFY(picker.planLabel()->isHidden());
        QVERIFY(picker.contextEntries().isEmpty());

        // writes() lists what was sent after the last mark(), which keeps the requests of the
        // setup out of the checks.
        kit.mark();
        picker.select(8);
        QVERIFY(kit.writes().isEmpty()); // a plan is no station write
        QCOMPARE(StationPreferences::plannedIEMMode(device.serial()), std::optional<qint64>(8));
        QVERIFY(!picker.planLabel()->isHidden());
        QCOMPARE(picker.planLabel()->text(), QStringLiteral("(plan)"));
        QCOMPARE(pickerTexts(picker).first(), QStringLiteral("None – clear the plan"));
        QCOMPARE(picker.picker()->buttonText(), QStringLiteral("LIVE LL st"));
        QCOMPARE(picker.contextEntries(), QStringList{QStringLiteral("Clear planned mode")});

        picker.clearPlan();
        QCOMPARE(StationPreferences::plannedIEMMode(device.serial()), std::nullopt);
        QVERIFY(picker.planLabel()->isHidden());
        // The MIC plan is its own.
        RowModePicker mic(&TestStore::writes(kit.store), device, false);
        // The same device takes a MIC plan through the MIC side. Plan 10 must not show up as an
        // IEM plan, and selectNone() without a link clears the plan instead of writing to the
        // station.
        mic.select(10);
        QCOMPARE(StationPreferences::plannedMode(device.serial()), std::optional<qint64>(10));
        QCOMPARE(StationPreferences::plannedIEMMode(device.serial()), std::nullopt);
        mic.selectNone();
        QCOMPARE(StationPreferences::plannedMode(device.serial()), std::nullopt);
    }

    void rowWithALinkWritesTheStation()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Vox"));
        QVERIFY(
            QCoro::waitFor(TestStore::writes(kit.store).links().routeDeviceToOutput(vox, 3, 4)).has_value());
        const qint64 link = *pickerDevice(kit.store, vox).micLink();
        RowModePicker picker(&TestStore::writes(kit.store), pickerDevice(kit.store, vox), false);
        kit.mark();
        // With a link the choice changes the mode of that link in place. The write is
        // asynchronous, so first the request and then the stored modeId are awaited.
        picker.select(3);
        QTRY_COMPARE(kit.writes(),
                     QStringList{QStringLiteral("PUT /api/audio/links/") + QString::number(link)});
        QTRY_COMPARE(
            kit.member(QStringLiteral("/api/audio/links/") + QString::number(link), "modeId").intValue(),
            std::optional<qint64>(3));
        kit.mark();
        // The picker works on the record it was given, so it gets the current one before the link
        // is removed. Removal must include a write to output 3, where the link was routed; other
        // writes may go with it.
        picker.setDevice(pickerDevice(kit.store, vox));
        picker.selectNone();
        QTRY_VERIFY(!pickerDevice(kit.store, vox).micLink());
        QVERIFY(kit.writes().contains(QStringLiteral("PUT /api/audio/outputs/3")));
    }

    void modesThatDoNotFitAreDimmed()
    {
        OfflineStoreKit kit;
        const qint64 vox = kit.addDevice(QStringLiteral("SKM"), QStringLiteral("Vox"));
        // Seven links of mode 11 take 16 slots each, 7 × 16 = 112, and one of mode 4 takes 8 more,
        // 120. Of the 128 slots 8 are left, so only modes that need no more than 8 stay enabled.
        for (int i = 0; i < 7; ++i)
            kit.addLink(11); // 112 of 128 slots taken
        kit.addLink(4);      // 120
        RowModePicker picker(&TestStore::writes(kit.store), pickerDevice(kit.store, vox), false);
        picker.show();
        // The list is fetched after it has been presented; list() is checked for null before its
        // rows are read.
        picker.picker()->presentList();
        const LinkModeList* list = picker.picker()->list();
        QVERIFY(list);
        QStringList usable;
        for (const qint64 id : list->rowIds())
            if (list->row(id)->rowEnabled())
                usable << LinkMode::byId(id)->name;
        QCOMPARE(usable, (QStringList{QStringLiteral("RAW"), QStringLiteral("LIVE"),
                                      QStringLiteral("LIVE Link Density"), QStringLiteral("MAX Range"),
                                      QStringLiteral("MAX Link Density")}));
    }
};

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is declared in this source file and not in a header.
QTEST_MAIN(TestRowModePicker)
#include "tst_rowmodepicker.moc"
