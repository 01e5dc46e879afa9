/*
 * Drives the sheet that creates an offline station, first inside a shown RootView as a user meets
 * it, then as a widget on its own. The StationManager flag asks for the sheet and the root view
 * presents it, so the tests check flag, sheet, station list and saved files against one another.
 * Settings, toasts and shell slots are shared objects, so they are set up afresh before a test and
 * the slots are dropped after it. The picture run compares nothing; it saves images when an
 * environment variable names a folder.
 */
#include "foundation/kit/ToastCenter.h"
#include "foundation/security/Keychain.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/AppSettings.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/RootView.h"
#include "ui/shell/ShellSlots.h"
#include "ui/zadezavu/ZadezavuScreens.h"
#include "ui/zadezavu/offline/NewOfflineStationSheet.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using StorePtr = StationManager::StorePtr;

namespace {

/// Whether the widget shows a pixel of exactly this colour.
bool shows(QWidget* widget, const QColor& color)
{
    // In RGB32 a pixel reads back with alpha 255, as QColor::rgb() also gives, so the comparison
    // below comes down to red, green and blue.
    const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The match is exact: blended edge pixels do not count, but a single fully covered
            // pixel is enough.
            if (image.pixel(x, y) == color.rgb())
                return true;
        }
    }
    return false;
}

/// The colour a tab of this colour name is drawn in.
QColor tabColor(const QString& colorName)
{
    // The expected colour is asked of StationIdentity through a throwaway store instead of being
    // written down here, so a changed palette needs no change in the tests.
    TestStore storeHolder;
    StationRead& store = *storeHolder;
    TestStore::connection(store).attachOffline(
        OfflineStation::create(QStringLiteral("x"), colorName, false, false));
    return StationIdentity::offlineColor(store);
}

QStringList stationFiles()
{
    // Gives bare file names, and an empty list when the folder does not exist yet, so it can be
    // called before anything was saved.
    return QDir(OfflineStation::folder()).entryList(QDir::Files);
}

} // namespace

class TestNewOfflineStationSheet : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

    // Raises the manager's flag and fetches the sheet the root view presents for it. The root must
    // be built on the same manager. The result is null when no sheet of this type is up, so
    // callers verify it before use.
    NewOfflineStationSheet* openSheet(StationManager& manager, RootView& root)
    {
        manager.setShowNewOffline(true);
        auto* sheet = qobject_cast<NewOfflineStationSheet*>(root.sheet(ShellSheet::newOffline));
        if (sheet)
            (void)QTest::qWaitForWindowExposed(sheet);
        return sheet;
    }

private Q_SLOTS:
    void init()
    {
        ZadezavuScreens::install(ShellSlots::shared());
        m_env = std::make_unique<StoreTestEnvironment>(
            StoreTestEnvironment::Options{.userName = std::nullopt, .manualClock = false});
        UserDefaults::standard().set(QStringLiteral("set.onboarded"), true);
        SharedInstance<AppSettings>::reset();
        SharedInstance<ToastCenter>::reset();
        // The creation test looks for the station's file on disk, so this static switch has to be
        // off whatever ran before.
        OfflineStation::testNoSave = false;
    }
    // Managers, root views and sheets are locals of the test functions, so they are already
    // destroyed when the slots and then the environment go.
    void cleanup()
    {
        SharedInstance<ShellSlots>::reset();
        m_env.reset();
    }

    void escapeLeavesNoTraceAndReturnCreates()
    {
        StationManager manager;
        const StorePtr empty = StationManager::makeStore();
        manager.add(empty, false); // the tab a first launch opens
        RootView root(manager);
        root.resize(900, 600);
        root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&root));

        NewOfflineStationSheet* sheet = openSheet(manager, root);
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->nameField()->hasFocus());
        QCOMPARE(sheet->nameField()->placeholderText(), QStringLiteral("e.g. Theatre – main hall"));
        QTest::keyClicks(sheet->nameField(), QStringLiteral("Stage"));
        sheet->madiBox(1)->click();
        sheet->madiBox(2)->click();
        // Every colour retints the header at once, as its tab will be drawn.
        QCOMPARE(sheet->colorPicker()->count(), 4);
        // Neighbouring rows differ, because setCurrentIndex signals nothing when the index stays
        // the same. Ending on row 3 leaves a choice behind that the next opening has to forget.
        for (int row : {1, 2, 3, 0, 3}) {
            sheet->colorPicker()->setCurrentIndex(row);
            // Picker rows and colorNames() share one order: row 2 in the box must put the name at
            // index 2 into the form.
            const QString name = OfflineStation::colorNames().at(row);
            QCOMPARE(sheet->form().colorName, name);
            QCOMPARE(sheet->headerColor(), tabColor(name));
            QVERIFY2(shows(sheet->findChild<QWidget*>(QStringLiteral("headerSymbol")), tabColor(name)),
                     qPrintable(name));
        }
        // The name and both MADI ticks were entered before the colours were run through, so this
        // also shows that a colour change leaves the other fields alone.
        QCOMPARE(sheet->form().name, QStringLiteral("Stage"));
        QVERIFY(sheet->form().madi1 && sheet->form().madi2);

        // The key goes to the name field, so the field must let Escape through to the sheet. The
        // checks after it do not wait: flag and sheet have to be gone when the key press returns.
        QTest::keyClick(sheet->nameField(), Qt::Key_Escape);
        QVERIFY(!manager.showNewOffline());
        QVERIFY(!root.sheet(ShellSheet::newOffline));
        QCOMPARE(manager.stations(), QList<StorePtr>{empty});
        QVERIFY(stationFiles().isEmpty());
        QVERIFY(!UserDefaults::standard().contains(StationManager::kOfflineKey));

        // The next opening starts afresh.
        sheet = openSheet(manager, root);
        QVERIFY(sheet);
        QCOMPARE(sheet->nameField()->text(), QString());
        QVERIFY(!sheet->madiBox(1)->isChecked() && !sheet->madiBox(2)->isChecked());
        QCOMPARE(sheet->colorPicker()->currentText(), QStringLiteral("Purple"));
        QCOMPARE(sheet->form().colorName, QStringLiteral("purple"));
        QCOMPARE(sheet->headerColor(), tabColor(QStringLiteral("purple")));

        // Return with the fields untouched: a purple default station without MADI, the active tab.
        QTest::keyClick(sheet->nameField(), Qt::Key_Return);
        QVERIFY(!manager.showNewOffline());
        QVERIFY(!root.sheet(ShellSheet::newOffline));
        // Still one station, not two: the new one has taken the place of the empty tab added at
        // the start.
        QCOMPARE(manager.stations().size(), 1);
        const StorePtr created = manager.stations().first();
        QVERIFY(StationIdentity::isOffline(*StationFaces::read(created)));
        QCOMPARE(manager.active(), created);
        QCOMPARE(StationIdentity::offlineName(*StationFaces::read(created)),
                 QStringLiteral("Offline base station"));
        QCOMPARE(StationIdentity::offlineColorName(*StationFaces::read(created)), QStringLiteral("purple"));
        QVERIFY(!WriteTab::of(created).writes->offlineStation()->madiPresent(1) &&
                !WriteTab::of(created).writes->offlineStation()->madiPresent(2));
        // Comparing the whole list checks two things: the file is named after the station's UUID,
        // and no second file lies beside it.
        QCOMPARE(stationFiles(), QStringList{WriteTab::of(created).writes->offlineStation()->uuidText() +
                                             QStringLiteral(".json")});
        // The root may have no station view yet, so the expression is guarded against null and
        // evaluated again until the view shows the new store.
        QTRY_COMPARE(root.stationView() ? root.stationView()->store() : nullptr, created);
    }

    void tooltipsOnlyWhileSwitchedOn_data()
    {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void tooltipsOnlyWhileSwitchedOn()
    {
        QFETCH(bool, on);
        AppSettings::shared().setTooltips(on);
        // The language is set before the sheet is built, and the Estonian button text below proves
        // that it was picked up.
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        StationManager manager;
        NewOfflineStationSheet sheet(manager);
        QCOMPARE(sheet.createButton()->text(), QStringLiteral("Loo"));
        QCOMPARE(sheet.cancelButton()->toolTip(),
                 on ? QStringLiteral("Sulgeb akna midagi loomata (Esc)") : QString());
        QCOMPARE(sheet.madiBox(1)->toolTip().isEmpty(), !on);
        QCOMPARE(sheet.colorPicker()->toolTip().isEmpty(), !on);
        QCOMPARE(sheet.nameField()->toolTip().isEmpty(), !on);
        // Switched while the sheet is open: follows at once.
        AppSettings::shared().setTooltips(!on);
        // With on = true the tooltips have just been switched off, so isEmpty() must be true,
        // which equals on; with on = false both sides are false.
        QCOMPARE(sheet.createButton()->toolTip().isEmpty(), on);
    }

    /// Pictures for a look (CVAIR_SHOT_DIR): light and dark, English and Estonian, 100 % and 150 %.
    void pictures()
    {
        const QString dir = qEnvironmentVariable("CVAIR_SHOT_DIR");
        if (dir.isEmpty())
            QSKIP("CVAIR_SHOT_DIR not set");
        QDir().mkpath(dir);
        UIScaleController::shared().install();
        StationManager manager;
        for (const AppAppearance appearance : {AppAppearance::light, AppAppearance::dark}) {
            appearance.apply();
            for (const char* language : {"en", "et"}) {
                UserDefaults::standard().set(QStringLiteral("language"), QString::fromLatin1(language));
                for (const double factor : {1.0, 1.5}) {
                    UIScaleController::shared().setFactor(factor);
                    // A new sheet for each combination, built after appearance, language and scale
                    // are set: 2 × 2 × 2 gives eight pictures.
                    NewOfflineStationSheet sheet(manager);
                    UIScaleController::shared().addRoot(&sheet, true);
                    sheet.nameField()->setText(QStringLiteral("Teater – suur saal"));
                    sheet.madiBox(1)->setChecked(true);
                    sheet.colorPicker()->setCurrentIndex(2);
                    sheet.show();
                    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
                    QVERIFY(WidgetsQuiet::settle());
                    sheet.adjustSize();
                    // The factor goes into the name as a whole percentage: Estonian at 1.5 ends in
                    // "-et-150.png".
                    sheet.grab().save(
                        QDir(dir).filePath(QStringLiteral("sheet-%1-%2-%3.png")
                                               .arg(appearance.rawValue(), QString::fromLatin1(language))
                                               .arg(int(factor * 100))));
                }
            }
        }
        // Scale and appearance are shared and cleanup() does not touch them, so they are put back
        // here.
        UIScaleController::shared().setFactor(1.0);
        AppAppearance(AppAppearance::light).apply();
    }
};

QTEST_MAIN(TestNewOfflineStationSheet)
#include "tst_newofflinestationsheet.moc"
