// The Battery, Metering & Monitoring and RF tabs, and the settings transfer
// section with its two sheets, over a fresh profile.

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/BatteryLevel.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "foundation/settings/AppSettings.h"
#include "foundation/settings/SettingsTransfer.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/StoreTestEnvironment.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/settings/BatterySettingsTab.h"
#include "ui/settings/MeteringSettingsTab.h"
#include "ui/settings/RFSettingsTab.h"
#include "ui/settings/SettingsTransferSection.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/WriteTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

template<typename T> T* child(QWidget* root, const char* name)
{
    return root->findChild<T*>(QString::fromLatin1(name));
}

QByteArray settingsFile(const QJsonObject& extra)
{
    QJsonObject root{{QStringLiteral("format"), QStringLiteral("TellarionSettings")},
                     {QStringLiteral("version"), 1}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        root.insert(it.key(), it.value());
    return QJsonDocument(root).toJson();
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// A file of these bytes in the folder, which the open panel then chooses.
QString offerForImport(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(QStringLiteral("chosen.tellarion-settings"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return {};
    out.close();
    FilePanel::setChooser([path](QWidget*, const FilePanel&) { return QStringList{path}; });
    return path;
}

} // namespace

class TestSettingsTabs : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    AppSettings& s() { return AppSettings::shared(); }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>(StoreTestEnvironment::Options{});
        SharedInstance<AppSettings>::reset();
    }
    void cleanup()
    {
        FilePanel::setChooser({});
        SharedInstance<ToastCenter>::reset();
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    void batteryDefaults()
    {
        BatterySettingsTab tab(s());
        QCOMPARE(child<QLabel>(&tab, "batteryGreenLabel")->text(), QStringLiteral("Green above 50 %"));
        QCOMPARE(child<QLabel>(&tab, "batteryYellow")->text(), QStringLiteral("Yellow: 11–50 %"));
        QCOMPARE(child<QLabel>(&tab, "batteryRedLabel")->text(), QStringLiteral("Red at 10 % or below"));
        QCOMPARE(child<QLabel>(&tab, "batteryListLabel")->text(),
                 QStringLiteral("Battery pop-up lists devices below 20 %"));
        const auto range = [&tab](const char* name) {
            auto* box = child<QSpinBox>(&tab, name);
            return std::tuple(box->minimum(), box->maximum(), box->singleStep());
        };
        QCOMPARE(range("batteryGreen"), std::tuple(20, 95, 5));
        QCOMPARE(range("batteryRed"), std::tuple(5, 50, 5));
        QCOMPARE(range("batteryList"), std::tuple(5, 80, 5));
        QList<BatteryLevel> levels;
        for (const BatteryIcon* icon : tab.preview())
            levels << icon->level();
        QCOMPARE(levels, QList<BatteryLevel>({BatteryLevel::good, BatteryLevel::mid, BatteryLevel::low,
                                              BatteryLevel::unknown}));
    }

    // A step the user makes keeps green above red; the list limit is apart.
    void batteryKeepsGreenAboveRed_data()
    {
        QTest::addColumn<int>("green");
        QTest::addColumn<int>("red");
        QTest::addColumn<QString>("stepper");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("greenAfter");
        QTest::addColumn<int>("redAfter");
        QTest::addColumn<QString>("yellow");
        QTest::newRow("red up to green") << 50 << 45 << "batteryRed" << 50 << 55 << 50 << "Yellow: 51–55 %";
        QTest::newRow("green down to red")
            << 25 << 20 << "batteryGreen" << 20 << 20 << 15 << "Yellow: 16–20 %";
        QTest::newRow("green down onto red")
            << 50 << 45 << "batteryGreen" << 45 << 45 << 40 << "Yellow: 41–45 %";
        QTest::newRow("red below green") << 50 << 10 << "batteryRed" << 30 << 50 << 30 << "Yellow: 31–50 %";
        QTest::newRow("list alone") << 50 << 10 << "batteryList" << 40 << 50 << 10 << "Yellow: 11–50 %";
    }
    void batteryKeepsGreenAboveRed()
    {
        QFETCH(int, green);
        QFETCH(int, red);
        QFETCH(QString, stepper);
        QFETCH(int, value);
        s().setBatteryGreenAbove(green);
        s().setBatteryRedAtOrBelow(red);
        BatterySettingsTab tab(s());
        tab.findChild<QSpinBox*>(stepper)->setValue(value);
        QTEST(int(s().batteryGreenAbove()), "greenAfter");
        QTEST(int(s().batteryRedAtOrBelow()), "redAfter");
        QTEST(child<QLabel>(&tab, "batteryYellow")->text(), "yellow");
        QCOMPARE(s().batteryListBelow(), stepper == u"batteryList" ? qint64(value) : qint64(20));
    }

    void batteryPreviewFollowsTheLimits()
    {
        BatterySettingsTab tab(s());
        BatteryIcon* mid = tab.preview().at(1);
        s().setBatteryGreenAbove(30);
        QCOMPARE(mid->level(), BatteryLevel::good);
        s().setBatteryGreenAbove(50);
        s().setBatteryRedAtOrBelow(40);
        QCOMPARE(mid->level(), BatteryLevel::low);
        // A change from elsewhere is shown but not corrected.
        s().setBatteryRedAtOrBelow(50);
        QCOMPARE(s().batteryGreenAbove(), qint64(50));
    }

    void meteringDefaultsAndTips()
    {
        MeteringSettingsTab tab(s(), SettingsParts{});
        auto* rate = child<QComboBox>(&tab, "meterRate");
        auto* hold = child<QComboBox>(&tab, "peakHold");
        QCOMPARE(rate->currentText(), QStringLiteral("10 per second"));
        QCOMPARE(hold->currentText(), QStringLiteral("1,5 s"));
        QVERIFY(hold->toolTip().startsWith(QStringLiteral("Now: 1.5 s. How long")));
        QCOMPARE(child<QComboBox>(&tab, "monitorMinutes")->currentText(), QStringLiteral("60 min"));
        QCOMPARE(child<QComboBox>(&tab, "monitorInterval")->currentText(), QStringLiteral("1 s"));
        s().setPeakHoldSeconds(0);
        QVERIFY(hold->toolTip().startsWith(QStringLiteral("Now: off. ")));
        s().setPeakHoldSeconds(3);
        QVERIFY(hold->toolTip().startsWith(QStringLiteral("Now: 3 s. ")));

        // A stored rate that is no choice selects none; the tip names it.
        s().setMeterRate(15);
        QCOMPARE(rate->currentIndex(), -1);
        QVERIFY(rate->toolTip().contains(QStringLiteral(" 15 times")));
        rate->setCurrentIndex(2);
        Q_EMIT rate->activated(2);
        QCOMPARE(s().meterRate(), qint64(20));
    }

    void monitoringOffDisablesItsPickers()
    {
        s().setMonitorMinutes(20);
        s().setMonitorInterval(5);
        MeteringSettingsTab tab(s(), SettingsParts{});
        auto* keep = child<QComboBox>(&tab, "monitorMinutes");
        auto* every = child<QComboBox>(&tab, "monitorInterval");
        child<QCheckBox>(&tab, "monitorEnabled")->click();
        QVERIFY(!s().monitorEnabled());
        const QString notRecorded = QStringLiteral(
            "History is not recorded – turn on “Record Mobile Device Monitoring history” first");
        for (QComboBox* box : {keep, every}) {
            QVERIFY(!box->isEnabled());
            QCOMPARE(box->toolTip(), notRecorded);
        }
        child<QCheckBox>(&tab, "monitorEnabled")->click();
        QVERIFY(keep->isEnabled() && every->isEnabled());
        QCOMPARE(keep->currentText(), QStringLiteral("20 min"));
        QCOMPARE(every->currentText(), QStringLiteral("5 s"));
    }

    void peakHoldChoicesUseADecimalComma_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("en") << "en" << QStringList({"Off", "0,5 s", "1,5 s", "3 s"});
        QTest::newRow("et") << "et" << QStringList({"Väljas", "0,5 s", "1,5 s", "3 s"});
    }
    void peakHoldChoicesUseADecimalComma()
    {
        QFETCH(QString, language);
        UserDefaults::standard().set(QStringLiteral("language"), language);
        MeteringSettingsTab tab(s(), SettingsParts{});
        auto* hold = child<QComboBox>(&tab, "peakHold");
        QStringList shown;
        for (int i = 0; i < hold->count(); ++i)
            shown << hold->itemText(i);
        QTEST(shown, "choices");
    }

    void rfTipFollowsTheToggle()
    {
        RFSettingsTab tab(s());
        auto* toggle = child<QCheckBox>(&tab, "allow10MHz");
        QVERIFY(toggle->toolTip().startsWith(QStringLiteral("Off: only 6 and 8 MHz")));
        toggle->click();
        QVERIFY(s().allow10MHz());
        QVERIFY(toggle->toolTip().endsWith(QStringLiteral("Without a licence devices lose their link!")));
        s().setTooltips(false);
        s().setAllow10MHz(false);
        QCOMPARE(toggle->toolTip(), QString());
        QVERIFY(!child<QLabel>(&tab, "rfNote")->text().isEmpty());
    }

    // Each tab's "Restore defaults" puts back its own keys only.
    void restoreDefaults_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("changed");
        QTest::addColumn<QVariant>("restored");
        QTest::newRow("battery") << "battery"
                                 << "set.batList" << QVariant(qint64(40)) << QVariant(qint64(20));
        QTest::newRow("metering") << "metering"
                                  << "set.monInterval" << QVariant(qint64(10)) << QVariant(qint64(1));
        QTest::newRow("metering: hide absent")
            << "metering"
            << "set.meteringHideAbsent" << QVariant(true) << QVariant(false);
        QTest::newRow("rf") << "rf"
                            << "set.allow10MHz" << QVariant(true) << QVariant(false);
        QTest::newRow("rf: Dante secondary mark")
            << "rf"
            << "set.danteSecUnused" << QVariant(true) << QVariant(false);
    }
    void restoreDefaults()
    {
        QFETCH(QString, tab);
        QFETCH(QString, key);
        QFETCH(QVariant, changed);
        UserDefaults& defaults = UserDefaults::standard();
        defaults.set(key, changed);
        defaults.set(QStringLiteral("set.uiScale"), 1.3); // another tab's
        SharedInstance<AppSettings>::reset();
        std::unique_ptr<QWidget> page;
        if (tab == u"battery")
            page = std::make_unique<BatterySettingsTab>(s());
        else if (tab == u"metering")
            page = std::make_unique<MeteringSettingsTab>(s(), SettingsParts{});
        else
            page = std::make_unique<RFSettingsTab>(s());
        child<QPushButton>(page.get(), "restoreDefaults")->click();
        QTEST(defaults.object(key), "restored");
        QCOMPARE(defaults.object(QStringLiteral("set.uiScale")), QVariant(1.3));
    }

    void exportSavesAndCloses()
    {
        QTemporaryDir dir;
        QString saved = dir.filePath(QStringLiteral("out.tellarion-settings"));
        QString proposed;
        FilePanel::setChooser([&](QWidget*, const FilePanel& panel) {
            proposed = panel.proposed;
            return QStringList{saved};
        });
        QWidget window;
        window.resize(800, 600);
        auto* section = new SettingsTransferSection(&window);
        window.show();
        section->openExport();
        QPointer<SettingsExportSheet> sheet = section->exportSheet();
        QVERIFY(sheet);
        child<QCheckBox>(sheet, "includePasswords")->click();
        QVERIFY(!sheet->saveButton()->isEnabled());
        child<QLineEdit>(sheet, "filePassword")->setText(QStringLiteral("secret"));
        child<QLineEdit>(sheet, "filePasswordAgain")->setText(QStringLiteral("secret"));
        QVERIFY(sheet->saveButton()->isEnabled());
        sheet->saveButton()->click();
        QTRY_COMPARE(ToastCenter::shared().message(), std::optional(QStringLiteral("Settings exported")));
        QTRY_VERIFY(!sheet);
        QVERIFY(proposed.startsWith(QStringLiteral("CorvanethAir_")));
        const auto summary = SettingsTransfer::summary(readAll(saved));
        QVERIFY(summary && summary->hasPasswords);
    }

    // The sheet does not wait in its save panel: closed while the panel is
    // up (the window quitting), it takes the panel along and writes nothing.
    void theSavePanelGoesWithItsSheet()
    {
        QWidget window;
        window.resize(800, 600);
        auto* section = new SettingsTransferSection(&window);
        window.show();
        section->openExport();
        QPointer<SettingsExportSheet> sheet = section->exportSheet();
        sheet->saveButton()->click();
        QPointer<QFileDialog> panel;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible())
                panel = dialog;
        QVERIFY(panel);
        delete sheet.data();
        QTRY_VERIFY(!panel || !panel->isVisible());
        QVERIFY(!ToastCenter::shared().message());
    }

    void aFailedWriteStaysInTheSheet()
    {
        FilePanel::setChooser([](QWidget*, const FilePanel&) {
            return QStringList{QStringLiteral("/nonexistent-folder/settings.tellarion-settings")};
        });
        QWidget window;
        auto* section = new SettingsTransferSection(&window);
        window.show();
        section->openExport();
        QPointer<SettingsExportSheet> sheet = section->exportSheet();
        sheet->saveButton()->click();
        QTRY_VERIFY(sheet->errorLabel()->isVisible());
        QVERIFY(!sheet->errorLabel()->text().isEmpty());
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(ToastCenter::shared().message(), std::nullopt);
    }

    void importPreview_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("overwritten");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("password");
        const QJsonObject threeFiles{{QStringLiteral("a.json"), QString()},
                                     {QStringLiteral("offline/x.json"), QString()},
                                     {QStringLiteral("scans/y.json"), QString()}};
        QTest::newRow("offline stations and passwords")
            << settingsFile({{QStringLiteral("settingsCount"), 12},
                             {QStringLiteral("files"), threeFiles},
                             {QStringLiteral("passwords"), QJsonObject()}})
            << "Overwritten: 12 settings and 3 files" << true << true;
        QTest::newRow("neither") << settingsFile({{QStringLiteral("files"),
                                                   QJsonObject{{QStringLiteral("offline.json"), QString()}}}})
                                 << "Overwritten: 0 settings and 1 files" << false << false;
    }
    void importPreview()
    {
        QFETCH(QByteArray, file);
        QTemporaryDir dir;
        QVERIFY(!offerForImport(dir, file).isEmpty());
        QWidget window;
        auto* section = new SettingsTransferSection(&window);
        window.show();
        section->pickImport();
        SettingsImportSheet* sheet = section->importSheet();
        QVERIFY(sheet);
        QTEST(child<QLabel>(sheet, "importOverwritten")->text(), "overwritten");
        QTEST(child<QLabel>(sheet, "importOffline") != nullptr, "offline");
        QTEST(child<QLineEdit>(sheet, "importPassword") != nullptr, "password");
    }

    void anotherFormatOpensNoSheet()
    {
        QTemporaryDir dir;
        QVERIFY(!offerForImport(dir, R"({"format":"SomethingElse"})").isEmpty());
        QWidget window;
        auto* section = new SettingsTransferSection(&window);
        window.show();
        section->pickImport();
        QVERIFY(!section->importSheet());
        QVERIFY(section->errorLabel()->isVisible());
        QCOMPARE(section->errorLabel()->text(), QStringLiteral("This is not a Corvaneth Air settings file."));
        // A cancelled second choice clears the message.
        FilePanel::setChooser([](QWidget*, const FilePanel&) { return QStringList{}; });
        section->pickImport();
        QVERIFY(section->errorLabel()->isHidden());
    }

    void wrongPasswordWritesNothingThenTheRightOneImports()
    {
        UserDefaults& defaults = UserDefaults::standard();
        defaults.set(QStringLiteral("set.batList"), qint64(40));
        const auto exported = SettingsTransfer::exportSettings(false, QStringLiteral("secret"));
        QVERIFY(exported);
        defaults.set(QStringLiteral("set.batList"), qint64(60));

        SettingsImportSheet sheet(*SettingsTransfer::summary(*exported), *exported);
        sheet.show();
        child<QLineEdit>(&sheet, "importPassword")->setText(QStringLiteral("wrong!"));
        sheet.importButton()->click();
        QTRY_VERIFY(sheet.errorLabel()->isVisible());
        QCOMPARE(sheet.errorLabel()->text(),
                 QStringLiteral("Wrong password – the passwords could not be decrypted."));
        QCOMPARE(defaults.object(QStringLiteral("set.batList")), QVariant(qint64(60)));
        QVERIFY(!SettingsTransfer::restartPending());

        child<QLineEdit>(&sheet, "importPassword")->setText(QStringLiteral("secret"));
        sheet.importButton()->click();
        QTRY_VERIFY(sheet.isDone());
        QCOMPARE(defaults.object(QStringLiteral("set.batList")), QVariant(qint64(40)));
        QCOMPARE(child<QLabel>(&sheet, "importDone")->text(),
                 QStringLiteral("Settings imported. The changes take full effect after restarting the app."));
        auto* quit = child<QPushButton>(&sheet, "quit");
        QVERIFY(quit->isDefault() && quit->isVisible() && !sheet.importButton()->isVisible());
        QSignalSpy quitting(&sheet, &SettingsImportSheet::quitRequested);
        QTest::keyClick(&sheet, Qt::Key_Return);
        QCOMPARE(quitting.size(), 1);
    }

    // After an import the running application's own state goes to disk no
    // more: quitting keeps the imported station list and offline stations.
    void anImportIsNotOverwrittenAtQuit()
    {
        StationManager manager;
        const StationManager::StorePtr tab = manager.addOffline(
            OfflineStation::create(QStringLiteral("Stage A"), QStringLiteral("purple"), false, false),
            std::nullopt);
        const std::shared_ptr<OfflineStation> station = WriteTab::of(tab).writes->offlineStation();
        station->saveNow();
        manager.save();
        const auto exported = SettingsTransfer::exportSettings(true, QString());
        QVERIFY(exported);

        station->setName(QStringLiteral("Stage B"));
        station->saveNow();
        const QByteArray before = readAll(station->filePath());
        QVERIFY(SettingsTransfer::apply(*exported, QString()));
        const QByteArray imported = readAll(station->filePath());
        QVERIFY(!imported.isEmpty() && imported != before);
        const QVariant offlineList = UserDefaults::standard().object(StationManager::kOfflineKey);

        station->setName(QStringLiteral("Stage C"));
        manager.saveOfflineStationsNow();
        manager.save();
        QCOMPARE(readAll(station->filePath()), imported);
        QCOMPARE(UserDefaults::standard().object(StationManager::kOfflineKey), offlineList);
    }
};

QTEST_MAIN(TestSettingsTabs)
#include "tst_settingstabs.moc"
