// Screenshots of the Settings window's General and Systems & passwords tabs
// (with three saved passwords) and the three steps of the welcome sheet;
// light and dark, 100 % and 150 %, English and Estonian (not a test):
//   bash scripts/netless.sh build/settings-gallery <folder>
// Everything stays on this machine.

#include "app/compose/AppFamilies.h"
#include "app/compose/views/ShellPages.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/PasswordVault.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppSettings.h"
#include "links/family/FamilyRegistry.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/settings/SettingsTransferSection.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/WelcomeSheet.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

QString g_folder;
// Language, look and scale of the round; it keeps the files of the eight rounds apart.
QString g_suffix;

// Shows the widget, runs the event loop for 80 ms and saves the picture. The widget stays open, so
// one window can serve several shots in a row.
void shot(QWidget* w, const QString& name)
{
    w->show();
    QTest::qWait(80);
    const QString path = g_folder + u'/' + name + g_suffix + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The families say their names and symbols as they register.
    AppFamilies::registerAll(FamilyRegistry::shared());
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(g_folder);
    TestProfile profile;
    // Has to come before the passwords are saved below, so they go to memory.
    Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    UIScaleController::shared().install();
    ScopedManualClock clock;
    // Must run before the loop, which takes the settings view and the welcome sheet from
    // ShellSlots.
    ShellPages::install();
    StationManager manager;

    // The three entries differ on purpose: one with all four arguments, one with only the first
    // two, and one written directly to the Keychain under the account "__shared__".
    PasswordVault::save(QStringLiteral("one"), QStringLiteral("192.168.1.20"), QStringLiteral("1234567890"),
                        QStringLiteral("Stage left"));
    PasswordVault::save(QStringLiteral("two"), QStringLiteral("192.168.1.21"));
    Keychain::save(QStringLiteral("three"), QStringLiteral("__shared__"));

    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    // Each of the eight rounds gives nine settings pictures and three of the welcome sheet, 96 in
    // all.
    for (const char* language : {"en", "et"}) {
        UserDefaults::standard().set(QStringLiteral("language"), QString::fromLatin1(language));
        for (const AppAppearance look : looks) {
            look.apply();
            for (const double scale : {1.0, 1.5}) {
                UIScaleController::shared().setFactor(scale);
                g_suffix = QLatin1Char('-') + QString::fromLatin1(language) + QLatin1Char('-') +
                           look.rawValue() + (scale > 1 ? QStringLiteral("_150") : QString());
                {
                    // A new window for each round, so tab, scroll position and open sheets do not
                    // carry over. The content is its child and goes away with it.
                    QWidget window;
                    const ShellContext context{manager, nullptr};
                    QWidget* content = ShellSlots::shared().settingsView(context, &window);
                    auto* layout = new QVBoxLayout(&window);
                    layout->setContentsMargins(0, 0, 0, 0);
                    layout->addWidget(content);
                    UIScaleController::shared().addRoot(&window);
                    window.resize(UIScale::px(&window, 760), UIScale::px(&window, 560));
                    // Found by object name and used without a check, so the name here must match
                    // the one set on the tab widget.
                    auto* tabs = content->findChild<QTabWidget*>(QStringLiteral("settingsTabs"));
                    // Tabs are picked by position: 0, 1, 4, 5 and 6 here. If a tab is added or
                    // moved, these numbers must follow, otherwise pictures are saved under the
                    // wrong names without any error.
                    tabs->setCurrentIndex(0);
                    shot(&window, QStringLiteral("settings-general"));
                    // Scrolls only after the first shot, because the scroll range is known once
                    // the window has been shown and laid out.
                    for (QScrollArea* scroll : tabs->currentWidget()->findChildren<QScrollArea*>())
                        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                    shot(&window, QStringLiteral("settings-general-end"));
                    tabs->setCurrentIndex(1);
                    shot(&window, QStringLiteral("settings-battery"));
                    tabs->setCurrentIndex(4);
                    shot(&window, QStringLiteral("settings-metering"));
                    tabs->setCurrentIndex(5);
                    shot(&window, QStringLiteral("settings-rf"));
                    // Back to the first tab for the export and import sheets.
                    tabs->setCurrentIndex(0);
                    auto* transfer = content->findChild<SettingsTransferSection*>();
                    transfer->openExport();
                    // click acts like a user's press and also emits clicked, which setChecked
                    // would not. It toggles the box, so it counts on the state the newly opened
                    // sheet starts with.
                    transfer->exportSheet()
                        ->findChild<QCheckBox*>(QStringLiteral("includePasswords"))
                        ->click();
                    shot(&window, QStringLiteral("settings-export"));
                    // Closes the sheet and lets the queued events run, so it is gone before the
                    // next one is shown.
                    transfer->exportSheet()->reject();
                    QCoreApplication::processEvents();
                    {
                        // A made-up summary instead of a read file. The sheet is only rejected, so
                        // nothing gets imported.
                        SettingsTransfer::Summary summary;
                        summary.settingsCount = 12;
                        summary.files = {QStringLiteral("device-memory.json"),
                                         QStringLiteral("offline/a.json"), QStringLiteral("scans/b.json")};
                        summary.hasPasswords = true;
                        summary.user = QStringLiteral("Mari");
                        summary.exportedAt = QStringLiteral("2026-05-04T18:22:05Z");
                        auto* preview = new SettingsImportSheet(summary, QByteArray(), &window);
                        SheetOverlay::present(preview, &window);
                        shot(&window, QStringLiteral("settings-import"));
                        preview->reject();
                        QCoreApplication::processEvents();
                    }
                    tabs->setCurrentIndex(6);
                    shot(&window, QStringLiteral("settings-systems"));
                    for (QScrollArea* scroll : tabs->currentWidget()->findChildren<QScrollArea*>())
                        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                    shot(&window, QStringLiteral("settings-passwords"));
                }
                {
                    // Created without a parent, so this block owns the sheet and deletes it after
                    // the last shot. The entry is called at once and must therefore be registered.
                    QDialog* sheet =
                        ShellSlots::shared().sheets.value(ShellSheet::welcome)({manager, nullptr}, nullptr);
                    UIScaleController::shared().addRoot(sheet);
                    // The cast relies on the registered entry creating a WelcomeSheet. The model
                    // is taken by reference, so next() moves the sheet on screen from step 0 to 1
                    // and then to 2.
                    auto& model = static_cast<WelcomeSheet*>(sheet)->model();
                    shot(sheet, QStringLiteral("welcome-0"));
                    model.next();
                    shot(sheet, QStringLiteral("welcome-1"));
                    model.next();
                    shot(sheet, QStringLiteral("welcome-2"));
                    delete sheet;
                }
            }
            // Back to 100 % before the next look or language is applied.
            UIScaleController::shared().setFactor(1.0);
        }
    }
    return 0;
}
