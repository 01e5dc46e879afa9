// Every sheet a family's page offers, open over the page with the family's
// simulator or fake connected, through a switch of the language (which makes
// the page anew), a switch of the look and the window's end: nothing of a
// page that goes is reached, and each sheet comes back in the new words with
// what was typed into it, as a sheet opened fresh in that language reads.

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppSettings.h"
#include "links/shure/axient/AXSimulator.h"
#include "links/shure/axient/AxientManager.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/sbc/SBCSimulator.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "links/shure/ulxd/ULXSimulator.h"
#include "platform/SharedInstance.h"
#include "shell/AppModel.h"
#include "support/ShellWindowKit.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/main/window/DetailColumn.h"
#include "ui/main/window/MainWindow.h"
#include "ui/main/window/RootView.h"
#include "ui/main/window/StationView.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

/// The sheets shown over the window now: the dialogs of the overlays not yet ended.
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

/// The sheet's first field that takes typing.
QLineEdit* typingField(const QDialog& sheet)
{
    for (QLineEdit* field : sheet.findChildren<QLineEdit*>())
        if (field->isVisibleTo(&sheet) && field->isEnabled() && !field->isReadOnly())
            return field;
    return nullptr;
}

/// What opens a sheet on the page as the user does: "#name" the button of
/// that name, "Estonian|English" the button or menu entry of that text in
/// the language shown; none while the page shows no such control.
std::function<void()> openerOn(QWidget& page, const QString& opener)
{
    if (opener.startsWith(u'#')) {
        auto* button = page.findChild<QAbstractButton*>(opener.mid(1));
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

/// The family on and online, with one simulated device of its own connected.
using Connect = std::function<bool()>;

template<class Manager> bool connectSimulator(OtherSystemKind kind)
{
    OtherSystems::shared().setEnabled(true, kind);
    OtherSystems::shared().setAccess(SystemAccess::online, kind);
    Manager::shared().addSimulator();
    const QString host = Manager::shared().hosts().value(0);
    // A guard against a hang only: the simulator answers in milliseconds.
    return QTest::qWaitFor(
        [&host] {
            const auto state = Manager::shared().state(host);
            return state && state->connected;
        },
        30000);
}

QHash<QString, Connect> connections()
{
    return {
        {QStringLiteral("axient"), [] { return connectSimulator<AxientManager>(OtherSystemKind::axient); }},
        {QStringLiteral("ulxd"), [] { return connectSimulator<ULXDManager>(OtherSystemKind::ulxd); }},
        {QStringLiteral("sbc"), [] { return connectSimulator<SBCManager>(OtherSystemKind::sbc); }},
    };
}

std::optional<OtherSystemKind> kindOf(const QString& family)
{
    return OtherSystemKind::fromRaw(family);
}

} // namespace

class TestFamilySheetsSwitch : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void initTestCase() { UIScaleController::shared().install(); }
    void init()
    {
        m_env = ShellWindowKit::begin();
        for (auto* simulator : std::initializer_list<ShureSimulator*>{
                 &AXSimulator::shared(), &ULXSimulator::shared(), &SBCSimulator::shared()})
            simulator->setPortBase(0);
    }
    void cleanup()
    {
        AppSettings::shared().setLanguage(AppLanguage::en);
        AppSettings::shared().setAppearance(AppAppearance::light);
        ShellWindowKit::end(m_env);
        SharedInstance<AxientManager>::reset();
        SharedInstance<ULXDManager>::reset();
        SharedInstance<SBCManager>::reset();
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
        QTest::newRow("Axient receivers") << "axient" << "Vastuvõtjad…|Receivers…" << "axientAddSheet" << true;
        QTest::newRow("Axient command log")
            << "axient" << "Käskude logi…|Command log…" << "axientLogSheet" << false;
        QTest::newRow("ULX-D receivers") << "ulxd" << "Vastuvõtjad…|Receivers…" << "ulxdAddSheet" << true;
        QTest::newRow("ULX-D command log") << "ulxd" << "Käskude logi…|Command log…" << "ulxdLogSheet" << false;
        QTest::newRow("chargers") << "sbc" << "#sbcChargers" << "sbcAddSheet" << true;
        QTest::newRow("charger command log") << "sbc" << "#sbcLog" << "sbcLogSheet" << false;
    }
    void sheetsComeBackInTheNewWords()
    {
        QFETCH(QString, family);
        QFETCH(QString, opener);
        QFETCH(QString, sheet);
        QFETCH(bool, typed);
        auto shown = std::make_unique<ShellWindowKit::PlanWindow>();
        QVERIFY(shown->open({}));
        QVERIFY(connections().value(family)());
        MainWindow& window = shown->window;
        const auto page = [&window]() -> QWidget* {
            StationView* view = window.rootView()->stationView();
            return view ? view->detail()->page() : nullptr;
        };
        shown->manager.app().setOtherSystem(kindOf(family));
        QTRY_VERIFY2(page() && openerOn(*page(), opener), qPrintable(opener));
        QPointer<QWidget> before = page();
        openerOn(*before, opener)();
        QTRY_VERIFY(shownSheet(window, sheet));
        QPointer<QDialog> old = shownSheet(window, sheet);
        const QString text = QStringLiteral("10.0.0.9");
        if (typed) {
            QLineEdit* field = typingField(*old);
            QVERIFY(field);
            QTest::keyClicks(field, text);
        }
        const QStringList english = wordsOf(*old);

        AppSettings::shared().setLanguage(AppLanguage::et);
        QTRY_VERIFY(page() && page() != before);
        QTRY_VERIFY(!old); // the old page's sheet goes with it
        QTRY_VERIFY(shownSheet(window, sheet));
        QCOMPARE(shownSheets(window).size(), 1);
        QPointer<QDialog> back = shownSheet(window, sheet);
        if (typed)
            QCOMPARE(typingField(*back)->text(), text);
        const QStringList estonian = wordsOf(*back);
        QVERIFY(estonian != english);

        // The look changes on the sheet in place.
        AppSettings::shared().setAppearance(AppAppearance::dark);
        QTest::qWait(30);
        QCOMPARE(shownSheet(window, sheet), back.data());

        // Opened fresh in Estonian, the sheet says the same.
        back->reject();
        QTRY_VERIFY(!back);
        QTRY_VERIFY(openerOn(*page(), opener));
        openerOn(*page(), opener)();
        QTRY_VERIFY(shownSheet(window, sheet));
        QCOMPARE(wordsOf(*shownSheet(window, sheet)), estonian);

        // The window goes with the sheet open.
        shown.reset();
        QTest::qWait(1);
    }
};

QTEST_MAIN(TestFamilySheetsSwitch)
#include "tst_familysheetsswitch.moc"
