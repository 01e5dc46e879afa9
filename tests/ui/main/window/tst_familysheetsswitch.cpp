// Every sheet a family's page offers, open over the page with the family's
// simulator or fake connected, through a switch of the language (which makes
// the page anew), a switch of the look and the window's end: nothing of a
// page that goes is reached, and each sheet comes back in the new words with
// what was typed into it, as a sheet opened fresh in that language reads.

#include "foundation/settings/AppSettings.h"
#include "foundation/settings/SettingsTransfer.h"
#include "links/family/FamilyRegistry.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/SharedInstance.h"
#include "shell/AppModel.h"
#include "support/FamilyDevices.h"
#include "support/ShellWindowKit.h"
#include "support/WidgetsQuiet.h"
#include "ui/frequency/hub/HubLibraryBar.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/DetailColumn.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/StationView.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

/// The sheets shown over the window now: the dialogs of the overlays not
/// yet ended, and the window's own dialogs.
QList<QDialog*> shownSheets(QWidget& window)
{
    QList<QDialog*> sheets;
    for (QWidget* overlay : window.findChildren<QWidget*>(QStringLiteral("sheetOverlay"))) {
        if (!overlay->isVisible())
            continue;
        for (QDialog* dialog : overlay->findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
            if (dialog->isVisible())
                sheets.append(dialog);
    }
    for (QDialog* dialog : window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (dialog->isWindow() && dialog->isVisible())
            sheets.append(dialog);
    return sheets;
}

QDialog* shownSheet(QWidget& window, const QString& name)
{
    for (QDialog* sheet : shownSheets(window))
        if (sheet->objectName() == name)
            return sheet;
    return nullptr;
}

/// What the sheet says: its title, its labels, buttons, group titles and
/// the hints of its fields (not what was typed into them), in order.
QStringList wordsOf(const QDialog& sheet)
{
    QStringList words{sheet.windowTitle()};
    for (const QWidget* w : sheet.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&sheet))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            words.append(label->text());
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            words.append(button->text() + u'|' + button->toolTip());
        else if (const auto* group = qobject_cast<const QGroupBox*>(w))
            words.append(group->title());
        else if (const auto* field = qobject_cast<const QLineEdit*>(w))
            words.append(field->placeholderText());
    }
    return words;
}

/// The sheet's first field that takes typing (a spin box's takes numbers only).
QLineEdit* typingField(const QDialog& sheet)
{
    for (QLineEdit* field : sheet.findChildren<QLineEdit*>())
        if (field->isVisibleTo(&sheet) && field->isEnabled() && !field->isReadOnly() &&
            !qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
            return field;
    return nullptr;
}

/// The page's first channel strip it shows.
ChannelStripFrame* firstStrip(QWidget& page)
{
    for (ChannelStripFrame* strip : page.findChildren<ChannelStripFrame*>())
        if (strip->isVisible())
            return strip;
    return nullptr;
}

/// The page's first channel strip asked for its menu, as a right click
/// asks; whether the page shows a strip.
bool askStripMenu(QWidget& page)
{
    ChannelStripFrame* strip = firstStrip(page);
    if (!strip)
        return false;
    const QPoint at = strip->rect().center();
    QContextMenuEvent ask(QContextMenuEvent::Mouse, at, strip->mapToGlobal(at));
    QCoreApplication::sendEvent(strip, &ask);
    return true;
}

/// What opens a sheet on the page as the user does: "#name" the button of
/// that name, "Estonian|English" the button or menu entry of that text in
/// the language shown, "~Estonian|English" that entry of the menu a channel
/// strip offers; none while the page shows no such control.
std::function<void()> openerOn(QWidget& page, const QString& opener)
{
    if (opener.startsWith(u'~')) {
        // The strip's menu is made as it is asked for: it is asked for, its
        // entry chosen and the menu closed, as a right click and a choice do.
        const QStringList pair = opener.mid(1).split(u'|');
        const QString text = AppLanguage::current() == AppLanguage::en ? pair.value(1) : pair.value(0);
        if (!firstStrip(page))
            return {};
        return [on = QPointer<QWidget>(&page), text] {
            if (!on)
                return;
            // Chosen once the menu shows, whether the strip opens it and
            // returns (a popup) or waits in it until it closes (exec).
            QTimer::singleShot(0, on, [text] {
                QList<QMenu*> tops;
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* menu = qobject_cast<QMenu*>(top); menu && menu->isVisible())
                        tops.append(menu);
                for (QMenu* top : std::as_const(tops)) {
                    QList<QMenu*> menus = top->findChildren<QMenu*>();
                    menus.prepend(top);
                    for (const QMenu* menu : menus) {
                        for (QAction* action : menu->actions()) {
                            if (action->text() == text && action->isEnabled()) {
                                action->trigger();
                                top->close();
                                return;
                            }
                        }
                    }
                }
            });
            askStripMenu(*on);
        };
    }
    if (opener.startsWith(u'#')) {
        // The page's own button, or its planning bar's above it.
        QWidget& holder = page.parentWidget() ? *page.window() : page;
        auto* button = holder.findChild<QAbstractButton*>(opener.mid(1));
        if (!button || !button->isVisible() || !button->isEnabled())
            return {};
        return [button] { button->click(); };
    }
    const QStringList pair = opener.split(u'|');
    const QString text = AppLanguage::current() == AppLanguage::en ? pair.value(1) : pair.value(0);
    for (QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        if (button->text() == text && button->isVisible() && button->isEnabled())
            return [button] { button->click(); };
    }
    for (QAction* action : page.findChildren<QAction*>()) {
        if (action->text() == text && action->isEnabled())
            return [action] { action->trigger(); };
    }
    return {};
}

/// What the announcers say from the moment the tally starts: a spy on each
/// signal of each object handed to it.
class AnnouncementTally
{
public:
    void listen(QObject* announcer)
    {
        const QMetaObject* meta = announcer->metaObject();
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                m_spies.push_back(std::make_unique<QSignalSpy>(announcer, meta->method(i)));
        }
    }
    /// "Class::signal ×n" for each signal that spoke since listen().
    [[nodiscard]] QStringList said() const
    {
        QStringList out;
        for (const std::unique_ptr<QSignalSpy>& spy : m_spies) {
            if (!spy->isEmpty())
                out.append(QString::fromLatin1(spy->signal()) + QStringLiteral(" ×") +
                           QString::number(spy->size()));
        }
        return out;
    }

private:
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

} // namespace

class TestFamilySheetsSwitch : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FamilyDevices> m_fakes;

    /// The page the window shows now.
    static QWidget* shownPage(MainWindow& window)
    {
        StationView* view = window.rootView()->stationView();
        return view ? view->detail()->page() : nullptr;
    }

    /// The window shown with the family's device connected, on its page
    /// (`page`), with the sheet open.
    void openOnPage(ShellWindowKit::PlanWindow& shown, const QString& family, const QString& opener,
                    const QString& sheet, QPointer<QWidget>& page)
    {
        QVERIFY(shown.open({}));
        m_fakes = std::make_unique<FamilyDevices>();
        const std::function<bool()> connected = m_fakes->add(family);
        if (opener.startsWith(QLatin1String("#planning")))
            FamilyDevices::plan(family);
        shown.manager.app().setOtherSystem(FamilyDevices::kindOf(family));
        QTRY_VERIFY2(shownPage(shown.window) && openerOn(*shownPage(shown.window), opener),
                     qPrintable(opener));
        page = shownPage(shown.window);
        // A guard against a hang only: a device on loopback answers in milliseconds.
        QTRY_VERIFY_WITH_TIMEOUT(connected(), TestRegistry::kHangGuardMs);
        openerOn(*page, opener)();
        QTRY_VERIFY(shownSheet(shown.window, sheet));
    }

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void init() { m_env = ShellWindowKit::begin(); }
    void cleanup()
    {
        if (m_fakes)
            m_fakes->heard.stop();
        AppSettings::shared().setLanguage(AppLanguage::en);
        AppSettings::shared().setAppearance(AppAppearance::light);
        ShellWindowKit::end(m_env);
        SharedInstance<AxientManager>::reset();
        SharedInstance<ULXDManager>::reset();
        SharedInstance<SBCManager>::reset();
        SharedInstance<PSM1000Manager>::reset();
        SharedInstance<EWDXManager>::reset();
        SharedInstance<EWDXDiscovery>::reset();
        SharedInstance<D6000Manager>::reset();
        m_fakes.reset();
        SharedInstance<AXSimulator>::reset();
        SharedInstance<ULXSimulator>::reset();
        SharedInstance<SBCSimulator>::reset();
        QTest::qWait(1); // what went with deleteLater
    }

    void sheetsComeBackInTheNewWords_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("typed");
        QTest::newRow("Axient receivers") << "axient"
                                          << "Vastuvõtjad…|Receivers…"
                                          << "axientAddSheet" << true;
        QTest::newRow("Axient command log") << "axient"
                                            << "Käskude logi…|Command log…"
                                            << "axientLogSheet" << false;
        QTest::newRow("ULX-D receivers") << "ulxd"
                                         << "Vastuvõtjad…|Receivers…"
                                         << "ulxdAddSheet" << true;
        QTest::newRow("ULX-D command log") << "ulxd"
                                           << "Käskude logi…|Command log…"
                                           << "ulxdLogSheet" << false;
        QTest::newRow("chargers") << "sbc"
                                  << "#sbcChargers"
                                  << "sbcAddSheet" << true;
        QTest::newRow("charger command log") << "sbc"
                                             << "#sbcLog"
                                             << "sbcLogSheet" << false;
        QTest::newRow("PSM 1000 add from network") << "psm1000"
                                                   << "#psmAddButton"
                                                   << "psmSheet" << true;
        QTest::newRow("PSM 1000 connection log") << "psm1000"
                                                 << "#psmLogButton"
                                                 << "psmSheet" << false;
        QTest::newRow("EW-DX add from network") << "ewdx"
                                                << "#ewdxAddButton"
                                                << "ewdxAddSheet" << true;
        QTest::newRow("EW-DX connection log") << "ewdx"
                                              << "#ewdxLogButton"
                                              << "ewdxLogSheet" << false;
        QTest::newRow("Digital 6000 receivers") << "d6000"
                                                << "Vastuvõtjad…|Receivers…"
                                                << "d6kAddReceiversSheet" << true;
        // The planning bar's sheets lie over the window and outlive the page.
        QTest::newRow("Axient plan offline devices") << "axient"
                                                     << "#planningPlan"
                                                     << "addDevicesWizard" << true;
        QTest::newRow("Axient bind") << "axient"
                                     << "#planningWaiting"
                                     << "bindDevicesSheet" << false;
        QTest::newRow("Axient import") << "axient"
                                       << "#planningImport"
                                       << "plenqoImportSheet" << false;
        QTest::newRow("Digital 6000 plan offline devices") << "d6000"
                                                           << "#planningPlan"
                                                           << "addDevicesWizard" << true;
        QTest::newRow("Digital 6000 bind") << "d6000"
                                           << "#planningWaiting"
                                           << "bindDevicesSheet" << false;
        QTest::newRow("Digital 6000 sort by rack") << "d6000:two"
                                                   << "#planningRack"
                                                   << "rackOrderSheet" << false;
        // The strips' menus: the sheets lie over the window.
        QTest::newRow("PSM 1000 group editor") << "psm1000"
                                               << "~Uus grupp…|New group…"
                                               << "psmSheet" << true;
        QTest::newRow("Digital 6000 level history") << "d6000:two"
                                                    << "~Taseme ajalugu…|Level history…"
                                                    << "d6kHistory" << false;
        // The removal sheet lies over the window: its rows in the new words too.
        for (const char* family : {"axient", "ulxd", "ewdx"})
            QTest::addRow("%s remove device", family)
                << QString::fromLatin1(family) << "~Eemalda seade…|Remove device…"
                << "otherDevicesRemoveSheet" << false;
        QTest::newRow("psm1000 remove device") << "psm1000"
                                               << "~Eemalda seade (CH1 + CH2)…|Remove device (CH1 + CH2)…"
                                               << "otherDevicesRemoveSheet" << false;
        QTest::newRow("d6000 remove device") << "d6000:two"
                                             << "~Eemalda seade (RX1 + RX2)…|Remove device (RX1 + RX2)…"
                                             << "otherDevicesRemoveSheet" << false;
    }
    void sheetsComeBackInTheNewWords()
    {
        QFETCH(QString, family);
        QFETCH(QString, opener);
        QFETCH(QString, sheet);
        QFETCH(bool, typed);
        auto shown = std::make_unique<ShellWindowKit::PlanWindow>();
        MainWindow& window = shown->window;
        QPointer<QWidget> before;
        openOnPage(*shown, family, opener, sheet, before);
        if (QTest::currentTestFailed())
            return;
        const auto page = [&window]() -> QWidget* { return shownPage(window); };
        QPointer<QDialog> old = shownSheet(window, sheet);
        const QString text = QStringLiteral("10.0.0.9");
        if (typed) {
            // Typed in place of what the sheet may offer (a new group's name).
            QLineEdit* field = typingField(*old);
            QVERIFY(field);
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        const QStringList english = wordsOf(*old);

        AppSettings::shared().setLanguage(AppLanguage::et);
        QTRY_VERIFY(page() && page() != before);
        // Back in the new words: its title among them, not only a part that
        // moved on as the page was made anew.
        const auto inNewWords = [&] {
            const QDialog* shown = shownSheet(window, sheet);
            if (!shown)
                return false;
            const QStringList words = wordsOf(*shown);
            return words != english && (english.value(0).isEmpty() || words.value(0) != english.value(0));
        };
        QTRY_VERIFY(inNewWords());
        QCOMPARE(shownSheets(window).size(), 1);
        QPointer<QDialog> back = shownSheet(window, sheet);
        if (typed)
            QCOMPARE(typingField(*back)->text(), text);

        // The look changes on the sheet in place: once the sheet shown is
        // dark and what the switch set off has run, it is the same sheet.
        AppSettings::shared().setAppearance(AppAppearance::dark);
        const auto shownDark = [&] {
            const QDialog* shown = shownSheet(window, sheet);
            return shown && shown->palette().color(QPalette::Window).lightnessF() < 0.5;
        };
        QTRY_VERIFY(shownDark());
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(shownSheet(window, sheet), back.data());
        const QStringList estonian = wordsOf(*back);
        QVERIFY(estonian != english);

        // No word of the English sheet that a sheet opened fresh in Estonian
        // lacks is left (what the rows show may have moved on meanwhile).
        back->reject();
        QTRY_VERIFY(!back);
        QTRY_VERIFY(openerOn(*page(), opener));
        openerOn(*page(), opener)();
        QTRY_VERIFY(shownSheet(window, sheet));
        const QStringList fresh = wordsOf(*shownSheet(window, sheet));
        QStringList left;
        for (const QString& word : estonian)
            if (english.contains(word) && !fresh.contains(word))
                left.append(word);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));

        // The window goes with the sheet open.
        shown.reset();
        QTest::qWait(1);
    }

    // The sheets of the frequency pages and of the Settings window lie over
    // their window and outlive the page or tab a switch of the language
    // makes anew: each comes back in the new words with what was typed and
    // chosen in it, both ways.
    void otherSheetsComeBackInTheNewWords_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("toEstonian");
        for (const char* sheet : {"externalDevicesSheet", "externalGroupEditor", "scanImportSheet",
                                  "settingsExportSheet", "settingsImportSheet"}) {
            QTest::addRow("%s, to Estonian", sheet) << QString::fromLatin1(sheet) << true;
            QTest::addRow("%s, to English", sheet) << QString::fromLatin1(sheet) << false;
        }
    }
    void otherSheetsComeBackInTheNewWords()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, toEstonian);
        AppSettings::shared().setLanguage(toEstonian ? AppLanguage::en : AppLanguage::et);
        auto shown = std::make_unique<ShellWindowKit::PlanWindow>();
        QVERIFY(shown->open({}));
        MainWindow& window = shown->window;
        const QString typed = QStringLiteral("Stage 2 & <b>");
        // Where the sheet lies, opened as the user opens it (whether its
        // control was there to press), and what the user does in it.
        QPointer<QWidget> host = &window;
        std::function<bool()> open;
        std::function<void(QDialog&)> work;
        std::function<void(QDialog&)> kept;
        QTemporaryDir files;
        if (sheet.startsWith(u"settings")) {
            window.showSettings();
            host = window.findChild<QWidget*>(QStringLiteral("settingsWindow"));
            QVERIFY(host);
            const QString button = sheet == u"settingsExportSheet" ? QStringLiteral("exportSettings")
                                                                   : QStringLiteral("importSettings");
            open = [host, button] {
                // The tab made anew in another language shows a turn after it is made.
                for (QAbstractButton* b : host->findChildren<QAbstractButton*>(button)) {
                    if (b->isVisible()) {
                        b->click();
                        return true;
                    }
                }
                return false;
            };
            work = [](QDialog& d) {
                if (auto* passwords = d.findChild<QAbstractButton*>(QStringLiteral("includePasswords")))
                    passwords->click();
            };
            kept = [](QDialog& d) {
                if (auto* passwords = d.findChild<QAbstractButton*>(QStringLiteral("includePasswords")))
                    QVERIFY(passwords->isChecked());
            };
            // The file chosen to import holds passwords: the sheet asks for its password.
            const auto exported = SettingsTransfer::exportSettings(false, QStringLiteral("secret"));
            QVERIFY(exported);
            const QString path = files.filePath(QStringLiteral("chosen.tellarion-settings"));
            QFile out(path);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(*exported) == exported->size());
            out.close();
            FilePanel::setChooser([path](QWidget*, const FilePanel&) { return QStringList{path}; });
        } else {
            shown->manager.app().setFreqPage(FreqPage::spectrum);
            QTRY_VERIFY(openerOn(window, QStringLiteral("Välised seadmed…|External devices…")));
            open = [&window, sheet] {
                if (sheet == u"scanImportSheet") {
                    // The library bar's menu, as it is made when it opens.
                    for (HubLibraryBar* bar : window.findChildren<HubLibraryBar*>())
                        if (bar->isVisible())
                            for (QAction* action : bar->scansMenu()->actions())
                                if (action->text() == (AppLanguage::current() == AppLanguage::en
                                                           ? QStringLiteral("Manage library…")
                                                           : QStringLiteral("Halda teeki…"))) {
                                    action->trigger();
                                    return true;
                                }
                    return false;
                }
                const std::function<void()> opener =
                    openerOn(window, QStringLiteral("Välised seadmed…|External devices…"));
                if (!opener)
                    return false;
                opener();
                if (sheet == u"externalGroupEditor")
                    if (QDialog* devices = shownSheet(window, QStringLiteral("externalDevicesSheet")))
                        devices->findChild<QAbstractButton*>(QStringLiteral("addGroup"))->click();
                return true;
            };
            if (sheet == u"scanImportSheet") {
                work = [](QDialog&) {};
            } else if (sheet == u"externalDevicesSheet") {
                // A project's name being typed: its field shows once Rename… is chosen.
                work = [](QDialog& d) { d.findChild<QAction*>(QStringLiteral("renameProject"))->trigger(); };
            } else {
                work = [](QDialog& d) {
                    auto* kind = d.findChild<QComboBox*>(QStringLiteral("kind"));
                    kind->setCurrentIndex(kind->count() - 1);
                    Q_EMIT kind->activated(kind->currentIndex());
                };
                kept = [](QDialog& d) {
                    auto* kind = d.findChild<QComboBox*>(QStringLiteral("kind"));
                    QCOMPARE(kind->currentIndex(), kind->count() - 1);
                };
            }
        }
        QTRY_VERIFY(shownSheet(*host, sheet) || open()); // pressed once: the check runs twice
        QTRY_VERIFY(shownSheet(*host, sheet));
        QPointer<QDialog> old = shownSheet(*host, sheet);
        work(*old);
        // The library takes no typing but a name in its rows.
        QLineEdit* field = typingField(*old);
        QCOMPARE(field != nullptr, sheet != u"scanImportSheet");
        if (field) {
            field->setFocus();
            QTest::keyClicks(field, typed);
        }
        const QString text = field ? field->text() : QString();
        const QStringList before = wordsOf(*old);

        AppSettings::shared().setLanguage(toEstonian ? AppLanguage::et : AppLanguage::en);
        const auto inNewWords = [&] {
            const QDialog* now = shownSheet(*host, sheet);
            if (!now || now == old)
                return false;
            const QStringList words = wordsOf(*now);
            return words != before && (before.value(0).isEmpty() || words.value(0) != before.value(0));
        };
        QTRY_VERIFY(inNewWords());
        QCOMPARE(shownSheets(*host).size(), sheet == u"externalGroupEditor" ? 2 : 1);
        QPointer<QDialog> back = shownSheet(*host, sheet);
        if (field)
            QCOMPARE(typingField(*back)->text(), text);
        if (kept)
            kept(*back);
        const QStringList after = wordsOf(*back);

        // No word of the old sheet is left that a sheet opened fresh in the
        // new language, and used the same way, lacks.
        for (QDialog* up : shownSheets(*host))
            up->reject();
        QTRY_VERIFY(shownSheets(*host).isEmpty());
        QTRY_VERIFY(shownSheet(*host, sheet) || open()); // pressed once: the check runs twice
        QTRY_VERIFY(shownSheet(*host, sheet));
        work(*shownSheet(*host, sheet));
        const QStringList fresh = wordsOf(*shownSheet(*host, sheet));
        QStringList left;
        for (const QString& word : after)
            if (before.contains(word) && !fresh.contains(word))
                left.append(word);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(u'\n')));
        shown.reset();
        FilePanel::setChooser({});
        QTest::qWait(1);
    }

    // A sheet that lies over its page goes with it when the user leaves the
    // page (the sidebar stays in reach), reaching nothing of the page.
    void leavingThePageEndsItsSheet_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("sheet");
        QTest::newRow("Axient receivers") << "axient"
                                          << "Vastuvõtjad…|Receivers…"
                                          << "axientAddSheet";
        QTest::newRow("ULX-D command log") << "ulxd"
                                           << "Käskude logi…|Command log…"
                                           << "ulxdLogSheet";
    }
    void leavingThePageEndsItsSheet()
    {
        QFETCH(QString, family);
        QFETCH(QString, opener);
        QFETCH(QString, sheet);
        ShellWindowKit::PlanWindow shown;
        QPointer<QWidget> page;
        openOnPage(shown, family, opener, sheet, page);
        if (QTest::currentTestFailed())
            return;
        shown.manager.setSection(AppSection::overview);
        QTRY_VERIFY(!page);
        QVERIFY(!shownSheet(shown.window, sheet));
    }
    // The window ends with the family's page shown and a planned device
    // waiting for its search: what the page's parts stop as they go (the
    // search given back, the page's viewing, a rename under way) is said to
    // none of the pages, which are being taken apart.
    void theWindowsEndTellsNoPage_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("opener");
        QTest::newRow("Axient") << "axient" << QString();
        QTest::newRow("ULX-D") << "ulxd" << QString();
        QTest::newRow("chargers") << "sbc" << QString();
        QTest::newRow("PSM 1000, renaming") << "psm1000"
                                            << "~Nimeta ümber…|Rename…";
        QTest::newRow("EW-DX") << "ewdx" << QString();
        QTest::newRow("Digital 6000") << "d6000:two" << QString();
        QTest::newRow("L 6000") << "l6000" << QString();
        QTest::newRow("Dante") << "dante" << QString();
    }
    void theWindowsEndTellsNoPage()
    {
        QFETCH(QString, family);
        QFETCH(QString, opener);
        auto shown = std::make_unique<ShellWindowKit::PlanWindow>();
        QVERIFY(shown->open({}));
        m_fakes = std::make_unique<FamilyDevices>();
        const std::function<bool()> connected = m_fakes->add(family);
        FamilyDevices::plan(family);
        shown->manager.app().setOtherSystem(FamilyDevices::kindOf(family));
        QTRY_VERIFY(shownPage(shown->window));
        QTRY_VERIFY_WITH_TIMEOUT(connected(), 30000);
        if (!opener.isEmpty()) {
            QTRY_VERIFY(openerOn(*shownPage(shown->window), opener));
            openerOn(*shownPage(shown->window), opener)();
        }
        QTest::qWait(1);

        AnnouncementTally tally;
        FamilyRegistry& families = FamilyRegistry::shared();
        for (const OtherSystemKind kind : families.kinds())
            if (auto* announcer = dynamic_cast<QObject*>(families.family(kind)))
                tally.listen(announcer);
        tally.listen(&EWDXDiscovery::shared());
        tally.listen(&D6KWalkTest::shared());
        shown.reset();
        QVERIFY2(tally.said().isEmpty(), qPrintable(tally.said().join(u'\n')));
        // The living hear the families' state again on the next turn.
        QTest::qWait(1);
    }
};

QTEST_MAIN(TestFamilySheetsSwitch)
#include "tst_familysheetsswitch.moc"
