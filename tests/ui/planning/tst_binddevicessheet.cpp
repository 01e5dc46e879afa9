// The binding sheet opened through the shell's slot, driven offscreen.
#include "app/compose/views/ShellPages.h"
#include "fakes/FakeEWDXReceiver.h"
#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/BindingFixtures.h"
#include "support/EWDXTestKit.h"
#include "support/PSM1000TestKit.h"
#include "support/PeerNameChecks.h"
#include "support/SessionTestKit.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/planning/BindDevicesSheet.h"
#include "ui/shell/ShellSlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

namespace {

// Checks how the sheet pairs planned offline devices with real ones: what pickers offer, what
// suggesting chooses, what binding stores and what closing gives back. Tests mostly put planned
// devices into SessionManager and real ones into the kit's link, open the sheet under m_window,
// act on its widgets and read the outcome there or in the session. Widgets are found by object
// names such as "picker:" plus a planned id. A change can make rows anew, so the event loop has to
// run and widgets be looked up again afterwards. The last two tests swap m_kit for a family's own
// kit.
QStringList sheetPlan(OtherSystemKind kind, const QStringList& names)
{
    // The ids keep the order of the names, and tests index them by it: {"B", "A"} gives B as
    // ids[0].
    QStringList ids;
    for (const QString& name : names)
        ids.append(SessionManager::shared().addOfflineDevice(kind, name, QStringLiteral("P10T"), 1));
    return ids;
}

// Gives the entry texts in their shown order, so a comparison checks the sorting as well as the
// content.
QStringList sheetItems(const QComboBox* picker)
{
    QStringList items;
    for (int i = 0; i < picker->count(); ++i)
        items.append(picker->itemText(i));
    return items;
}

} // namespace

class TestBindDevicesSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;
    // Parent of the sheets; destroying it destroys a sheet that is still open.
    std::unique_ptr<QWidget> m_window;

    // Null when the shell gives no sheet of this type. An empty `only` lists all planned devices
    // of the family. The event loop runs once so that the rows are laid out before a test looks
    // for them.
    BindDevicesSheet* open(OtherSystemKind kind, const QStringList& only = {})
    {
        auto* sheet = qobject_cast<BindDevicesSheet*>(presentBindDevicesSheet(kind, only, m_window.get()));
        if (sheet)
            QCoreApplication::processEvents();
        return sheet;
    }
    // Null when the sheet has no row for this planned device.
    static QComboBox* picker(QWidget* sheet, const QString& plannedId)
    {
        return sheet->findChild<QComboBox*>(QStringLiteral("picker:") + plannedId);
    }
    /// Picks the entry as a user would and lets the sheet lay itself out again.
    static void pick(QWidget* sheet, const QString& plannedId, int index)
    {
        QComboBox* box = picker(sheet, plannedId);
        box->setCurrentIndex(index);
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // it is sent by hand. The box may be replaced as a result; fetch it again with picker()
        // afterwards.
        Q_EMIT box->activated(index);
        QCoreApplication::processEvents();
    }
    /// Online .20 and .3, found .5, disconnected .4.
    void fourReal(OtherSystemKind kind)
    {
        // Listed as .20, .4, .3, which is not the order the pickers show. Only .3 holds a channel,
        // "Gtr" on 600 MHz, which the mark for differing values is tested against.
        m_kit->link(kind).held = {
            BindingFixtures::held(QStringLiteral("10.0.0.20"), true),
            BindingFixtures::held(QStringLiteral("10.0.0.4"), false),
            BindingFixtures::held(QStringLiteral("10.0.0.3"), true,
                                  {{QStringLiteral("10.0.0.3/1"), 1, QStringLiteral("Gtr"), 600000}})};
        m_kit->link(kind).found = {BindingFixtures::found(QStringLiteral("10.0.0.5"))};
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>();
        // Fills the shell slots through which open() gets its sheet.
        ShellPages::install();
        m_window = std::make_unique<QWidget>();
        m_window->show();
    }
    void cleanup()
    {
        // The window goes first and takes any open sheet with it, while the kit and the shell
        // slots still exist.
        m_window.reset();
        m_kit.reset();
        SharedInstance<ShellSlots>::reset();
    }

    void familyWithNothingShowsTheHintAndADisabledBind()
    {
        BindDevicesSheet* sheet = open(OtherSystemKind::axient);
        QVERIFY(sheet);
        QCOMPARE(sheet->windowModality(), Qt::WindowModal);
        QCOMPARE(sheet->findChild<QLabel*>(QStringLiteral("bindTitle"))->text(),
                 QStringLiteral("Bind offline devices to real devices – Axient Digital"));
        QVERIFY(sheet->findChild<QLabel*>(QStringLiteral("bindWaitingHint"))->isVisible());
        // The button is absent here, not just disabled. With a planned device but no real one it
        // exists and is disabled, as sendWarningFollowsIntentAndAccess checks.
        QVERIFY(!sheet->suggestButton());
        QVERIFY(sheet->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^add:"))).isEmpty());
        QCOMPARE(sheet->bindButton()->text(), QStringLiteral("Bind selected (0)"));
        QVERIFY(!sheet->bindButton()->isEnabled());
        sheet->reject();
    }

    // 820 × 640 points where the screen has the room (this one is 800 × 800
    // pixels), the screen's room where it has not; in the sheet nothing
    // outside the list (which scrolls) is cut, also with the longest
    // toolbar ("Show all") and the send warning, in either language.
    void fitsItsScreenAndCutsNoText_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<QString>("language");
        QTest::newRow("100 %") << 1.0 << QStringLiteral("en");
        // 150 % asks for 1230 × 960 and is limited both ways on an 800 × 800 screen; at 100 % only
        // the width of 820 is.
        QTest::newRow("150 %") << 1.5 << QStringLiteral("en");
        QTest::newRow("150 %, Estonian") << 1.5 << QStringLiteral("et");
    }
    void fitsItsScreenAndCutsNoText()
    {
        QFETCH(double, scale);
        QFETCH(QString, language);
        // Language and scale are set before the sheet is opened, so that it is built with both.
        UserDefaults::standard().set(QStringLiteral("language"), language);
        UIScaleController::shared().install();
        UIScaleController::shared().setFactor(scale);
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        // View-only access brings up the send warning, and opening with a single id brings up
        // "Show all": together they give the fullest sheet.
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, kind);
        const QStringList ids = sheetPlan(kind, {"B", "A"});
        fourReal(kind);
        BindDevicesSheet* sheet = open(kind, {ids[0]});
        // The frame's size is known only once the window is on screen, and the room below is
        // computed from it.
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QVERIFY(sheet->showAllBox() && sheet->warning()->isVisible());
        const QSize frame = sheet->frameGeometry().size() - sheet->size();
        const QSize room = sheet->screen()->availableGeometry().size() - frame;
        QCOMPARE(sheet->size(), QSize(qRound(820 * scale), qRound(640 * scale)).boundedTo(room));
        // A layout whose minimum exceeds the sheet would be squeezed, and its texts cut.
        QVERIFY(sheet->layout()->minimumSize().width() <= sheet->width());
        QVERIFY(sheet->layout()->minimumSize().height() <= sheet->height());
        const QWidget* list = sheet->findChild<QScrollArea*>();
        for (const QLabel* label : sheet->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(sheet) || label->text().isEmpty() || list->isAncestorOf(label))
                continue;
            QVERIFY2(label->width() >= label->minimumSizeHint().width(), qPrintable(label->text()));
            // The height of a wrapped label depends on the width it got, so it is asked for that
            // width; sizeHint() would assume another one.
            const int needed =
                label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            QVERIFY2(label->height() >= needed, qPrintable(label->text()));
        }
        // QAbstractButton covers push buttons, radio buttons and check boxes in one pass.
        for (const QAbstractButton* button : sheet->findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(sheet) && !list->isAncestorOf(button))
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->text()));
        }
        sheet->reject();
        // Scale and language are shared settings, put back for the tests that follow.
        UIScaleController::shared().setFactor(1.0);
        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("en"));
    }

    // A planned name longer than its cell ends in "…" there, whole in its
    // tip, and the cell keeps its width beside what the chosen device
    // holds; the row's device name does the same in its part.
    void longNamesEndInAnEllipsisInTheirCells()
    {
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        const QString device = QStringLiteral("Stage Right Rack – Guests & Choir");
        const QString channel = QStringLiteral("Guest vocal monitor, stage left 1");
        const QStringList ids = sheetPlan(kind, {device});
        // Gives the device's channel 1 a name and 636500 kHz, which the tip shows as "636.500
        // MHz".
        SessionManager::shared().setPlanned(kind, ids[0], ids[0], QString(), ids[0] + QStringLiteral("/1"), 1,
                                            channel, 636500, std::nullopt);
        fourReal(kind);
        BindDevicesSheet* sheet = open(kind);
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        // Suggesting chooses a real device for the row, and with a choice its grid of planned and
        // real values becomes visible.
        QTest::mouseClick(sheet->suggestButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QWidget* grid = sheet->findChild<QWidget*>(QStringLiteral("grid:") + ids[0]);
        QVERIFY(grid);
        QTRY_VERIFY(grid->isVisible());
        // Neither planned name contains "…", so finding it in the label's text proves the
        // shortening.
        const auto shown = [](QLabel* label) { return label->isVisible() && label->text().contains(u'…'); };
        QLabel* planned = nullptr;
        QLabel* name = nullptr;
        // Searched by tip, because the label's own text is shortened and no longer equals the
        // name.
        for (QLabel* label : sheet->findChildren<QLabel*>()) {
            if (label->toolTip() == channel + QStringLiteral(" · 636.500 MHz"))
                planned = label;
            else if (label->toolTip() == device)
                name = label;
        }
        QVERIFY(planned && name);
        QTRY_VERIFY(shown(planned));
        QVERIFY(shown(name));
        // The cell is 230 points wide at the label's scale, however long the name is.
        QCOMPARE(planned->width(), UIScale::px(planned, 230));
        // Labels may have different parents, so each rectangle is mapped to the grid before they
        // are compared.
        const QRect cell(planned->mapTo(grid, QPoint()), planned->size());
        int beside = 0;
        for (QLabel* label : grid->findChildren<QLabel*>()) {
            const QRect other(label->mapTo(grid, QPoint()), label->size());
            // Keeps only visible labels that share some height with the planned cell and start to
            // the right of its left edge.
            if (label == planned || !label->isVisible() || other.bottom() < cell.top() ||
                other.top() > cell.bottom() || other.left() <= cell.left())
                continue;
            ++beside;
            // QRect::right() is the last column inside the rectangle, so a neighbour must start
            // beyond it.
            QVERIFY2(other.left() > cell.right(), qPrintable(label->text()));
        }
        QVERIFY(beside > 0); // what the chosen device holds, beside it
        // A real device named at length: its picker shows the start and "…" inside the box.
        const QString real = QStringLiteral("Stage Right Rack – in-ear transmitter for the guest choir 2");
        // held[0] is 10.0.0.20. The new name reaches the open sheet through announce().
        m_kit->link(kind).held[0].name = real;
        m_kit->link(kind).announce();
        QTRY_VERIFY(picker(sheet, ids[0])->findText(real, Qt::MatchContains) >= 0);
        // The entry holds more than the name, so it is searched by a part of its text.
        pick(sheet, ids[0], picker(sheet, ids[0])->findText(real, Qt::MatchContains));
        // The row is made anew for the choice: the old one goes from the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY(picker(sheet, ids[0])->isVisible());
        // Returns one line for each fault; an empty list means the name is shown as it should be.
        const QStringList faults = PeerNameChecks::comboFaults(sheet, real);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        sheet->reject();
    }

    void pickersGridsAndBinding()
    {
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        OtherSystems::shared().setAccess(SystemAccess::online, kind);
        // Vox 1 is planned second yet gets the first real device below, so suggestions go by name
        // and not by the order of planning.
        const QStringList ids = sheetPlan(kind, {"Vox 2", "Vox 1"});
        SessionManager::shared().setPlanned(kind, ids[1], ids[1], QString(), ids[1] + QStringLiteral("/1"), 1,
                                            QStringLiteral("Vox"), 556125, std::nullopt);
        fourReal(kind);
        // Binding closes and deletes the sheet, and the QPointer lets the test see that.
        QPointer<BindDevicesSheet> sheet = open(kind);
        QVERIFY(sheet->suggestButton()->isEnabled());
        QVERIFY(!sheet->showAllBox()); // only with `only`
        // Online devices come first, then found ones, then disconnected ones. Addresses sort by
        // number: .3 stands before .20, where a text sort would put it after.
        QCOMPARE(sheetItems(picker(sheet, ids[1])),
                 (QStringList{"(not yet)", "\u25CF Unit 3 · 10.0.0.3", "\u25CF Unit 20 · 10.0.0.20",
                              "\u25CD Found 5 · 10.0.0.5", "\u25CB Unit 4 · 10.0.0.4"}));
        QVERIFY(!sheet->bindButton()->isEnabled());
        QVERIFY(!sheet->findChild<QLabel*>(QStringLiteral("status:") + ids[1]));

        QTest::mouseClick(sheet->suggestButton(), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(picker(sheet, ids[1])->currentData().toString(), QStringLiteral("10.0.0.3")); // Vox 1
        QCOMPARE(picker(sheet, ids[0])->currentData().toString(), QStringLiteral("10.0.0.20"));
        // A real device chosen in one row leaves the other pickers, so two planned devices cannot
        // take the same one.
        QVERIFY(!sheetItems(picker(sheet, ids[0])).contains(QStringLiteral("\u25CF Unit 3 · 10.0.0.3")));
        QVERIFY(sheet->findChild<QLabel*>(QStringLiteral("status:") + ids[1]));
        QCOMPARE(sheet->bindButton()->text(), QStringLiteral("Bind selected (2)"));
        // Vox on 556.125 MHz against Gtr on 600 MHz: marked.
        QVERIFY(sheet->findChild<QLabel*>(QStringLiteral("mark:") + ids[1] + QStringLiteral("/1")));

        pick(sheet, ids[1], 0); // "(not yet)": its device is offered to the other row again
        QVERIFY(sheetItems(picker(sheet, ids[0])).contains(QStringLiteral("\u25CF Unit 3 · 10.0.0.3")));
        // The mark compares with the chosen device, so it goes when the choice does.
        QVERIFY(!sheet->findChild<QLabel*>(QStringLiteral("mark:") + ids[1] + QStringLiteral("/1")));
        QCOMPARE(sheet->bindButton()->text(), QStringLiteral("Bind selected (1)"));

        // Return does what the Bind button does. One row is still chosen, hence "Bound 1".
        QTest::keyClick(sheet, Qt::Key_Return);
        QCOMPARE(SessionTestKit::toast(),
                 QStringLiteral("Bound 1 – the planned values go to the device once it is online"));
        QTRY_VERIFY(!sheet);
        // The planned device is now found under the real host instead of its offline id.
        QVERIFY(SessionManager::shared().plannedDevice(kind, QStringLiteral("10.0.0.20")));
        // Intents are stored under family and host joined by "|". It is send because the test left
        // the sheet's preset choice alone.
        QCOMPARE(SessionManager::shared().bindIntents().value(QStringLiteral("psm1000|10.0.0.20")),
                 SessionManager::BindIntent::send);
    }

    void onlyListsItsDevicesUntilAllAreShown()
    {
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        // Planned from E down to A, so ids[3] is B and ids[1] is D.
        const QStringList ids = sheetPlan(kind, {"E", "D", "C", "B", "A"});
        fourReal(kind);
        BindDevicesSheet* sheet = open(kind, {ids[3], ids[1]});
        QCOMPARE(sheet->showAllBox()->text(), QStringLiteral("Show all (5)"));
        QCOMPARE(sheet->findChildren<QComboBox*>().size(), 2);
        // Opened with `only`, the sheet already has its suggestions: B gets .3 and D gets .20.
        // Without `only`, the suggest button has to be pressed first.
        QCOMPARE(picker(sheet, ids[3])->currentData().toString(), QStringLiteral("10.0.0.3"));
        QCOMPARE(picker(sheet, ids[1])->currentData().toString(), QStringLiteral("10.0.0.20"));

        sheet->showAllBox()->setChecked(true);
        QCoreApplication::processEvents();
        QCOMPARE(sheet->findChildren<QComboBox*>().size(), 5);
        // A joins with nothing chosen although its name sorts before B; showing all keeps the two
        // choices and suggests nothing new.
        QCOMPARE(picker(sheet, ids[4])->currentIndex(), 0);
        QCOMPARE(picker(sheet, ids[3])->currentData().toString(), QStringLiteral("10.0.0.3"));
        QCOMPARE(sheet->bindButton()->text(), QStringLiteral("Bind selected (2)"));
        sheet->reject();
    }

    void sendWarningFollowsIntentAndAccess()
    {
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, kind);
        sheetPlan(kind, {"A"});
        BindDevicesSheet* sheet = open(kind);
        QVERIFY(!sheet->suggestButton()->isEnabled()); // no real device listed
        QVERIFY(sheet->sendButton()->isChecked());
        QVERIFY(sheet->warning()->isVisible());
        sheet->adoptButton()->click();
        QVERIFY(!sheet->warning()->isVisible());
        // Back to send first, so that only the change of access can hide the warning this time.
        sheet->sendButton()->click();
        OtherSystems::shared().setAccess(SystemAccess::online, kind);
        QCoreApplication::processEvents();
        QVERIFY(!sheet->warning()->isVisible());
        sheet->reject();
    }

    void waitingOnlyAddsFoundDevicesAndKeepsTyping()
    {
        const OtherSystemKind kind = OtherSystemKind::ewdx;
        // Nothing is planned for this family, so the sheet lists just the found device, with a
        // password field and an add button.
        m_kit->link(kind).found = {
            BindingFixtures::found(QStringLiteral("10.0.0.7"), QStringLiteral("EW-DX EM 2"))};
        BindDevicesSheet* sheet = open(kind);
        auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("password:10.0.0.7"));
        QVERIFY(field);
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QCOMPARE(field->placeholderText(), QStringLiteral("password"));
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("sec"));

        // Another device found while typing: the list is laid out anew, the typing goes on.
        m_kit->link(kind).found.append(BindingFixtures::found(QStringLiteral("10.0.0.8")));
        m_kit->link(kind).announce();
        QTRY_VERIFY(sheet->findChild<QPushButton*>(QStringLiteral("add:10.0.0.8")));
        // The list was laid out anew, so the earlier pointer must not be used again.
        field = sheet->findChild<QLineEdit*>(QStringLiteral("password:10.0.0.7"));
        QCOMPARE(field->text(), QStringLiteral("sec"));
        QVERIFY(field->hasFocus());
        // Typed without setting the focus again: "secret" comes out whole only if text, focus and
        // cursor all carried over.
        QTest::keyClicks(field, QStringLiteral("ret"));

        sheet->findChild<QPushButton*>(QStringLiteral("add:10.0.0.7"))->click();
        // The last part is the password typed in two halves around the new layout.
        QCOMPARE(m_kit->link(kind).addedFound, QStringList{"10.0.0.7|10.0.0.7|secret"});
        QVERIFY(sheet->isVisible()); // the sheet stays open
        sheet->reject();

        // Reopened: nothing typed or chosen is left.
        sheet = open(kind);
        QCOMPARE(sheet->findChild<QLineEdit*>(QStringLiteral("password:10.0.0.7"))->text(), QString());
        // Send is the preset choice of a newly opened sheet.
        QVERIFY(sheet->sendButton()->isChecked());
        sheet->reject();
    }

    void everyWayOfClosingGivesBackTheSearch_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Close") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("Bind selected") << 2;
        QTest::newRow("window gone") << 3;
    }
    void everyWayOfClosingGivesBackTheSearch()
    {
        QFETCH(int, way);
        // This test counts the users of a real discovery, so the general kit makes way for
        // PSM1000TestKit and its manager.
        m_kit.reset();
        PSM1000TestKit psm;
        ShellPages::install();
        PSM1000Manager& manager = PSM1000TestKit::start({QStringLiteral("10.0.0.9")}, 1);
        sheetPlan(OtherSystemKind::psm1000, {"A"});
        // Makes the test the first user of the search, as a page would be; the sheet adds the
        // second.
        manager.discovery().start(false); // the page's planning bar
        QPointer<BindDevicesSheet> sheet = open(OtherSystemKind::psm1000);
        QCOMPARE(manager.discovery().users(), 2);
        switch (way) {
        case 0: sheet->findChild<QPushButton*>(QStringLiteral("bindClose"))->click(); break;
        case 1: QTest::keyClick(sheet, Qt::Key_Escape); break;
        case 2:
            // Binding needs a chosen device, and suggesting picks the only real one.
            QTest::mouseClick(sheet->suggestButton(), Qt::LeftButton);
            QCoreApplication::processEvents();
            sheet->bindButton()->click();
            QVERIFY(
                SessionManager::shared().plannedDevice(OtherSystemKind::psm1000, QStringLiteral("10.0.0.9")));
            break;
        // Destroys the parent, so the sheet goes without accept() or reject(); the search must be
        // given back on this way too.
        default: m_window.reset(); break;
        }
        QTRY_VERIFY(!sheet);
        // Only the sheet's own use ends. The search goes on for the first user until the stop
        // below.
        QCOMPARE(manager.discovery().users(), 1);
        QVERIFY(manager.discovery().discovering());
        manager.discovery().stop(false);
        // The psm kit is a local and ends with this test, before cleanup() runs, so window and
        // slots are taken down while it still exists.
        m_window.reset();
        SharedInstance<ShellSlots>::reset();
    }

    void foundEWDXReceiverWithoutPasswordStoresNothing()
    {
        m_kit.reset();
        EWDXTestKit ewdx;
        ShellPages::install();
        EWDXTestKit::setAccess(SystemAccess::viewOnly);
        FakeEWDXReceiver rx;
        const QString planned = sheetPlan(OtherSystemKind::ewdx, {"EM Plan"}).first();
        BindDevicesSheet* sheet = open(OtherSystemKind::ewdx);
        // The fake's host() reads "address:port"; the part after the colon is announced as the
        // service's port.
        ewdx.browser.announce(QStringLiteral("_ssc-https._tcp"), QStringLiteral("Rack B"),
                              QStringLiteral("127.0.0.1"), quint16(rx.host().section(u':', 1).toUInt()),
                              QStringLiteral("127.0.0.1."));
        // Two entries are "(not yet)" and the announced receiver, which makes the receiver index 1
        // below.
        QTRY_COMPARE(picker(sheet, planned)->count(), 2);
        pick(sheet, planned, 1);
        auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("password:127.0.0.1"));
        QVERIFY(field && field->text().isEmpty());
        sheet->bindAll();
        // The receiver is added even though no password was typed, and no entry for an empty one
        // lands among the secrets.
        QVERIFY(EWDXTestKit::manager().hosts().contains(QStringLiteral("127.0.0.1")));
        QCOMPARE(ewdx.secrets().size(), 0);
        // Taken down here because the ewdx kit ends with this test, before cleanup() would do it.
        m_window.reset();
        SharedInstance<ShellSlots>::reset();
    }
};

QTEST_MAIN(TestBindDevicesSheet)
#include "tst_binddevicessheet.moc"
