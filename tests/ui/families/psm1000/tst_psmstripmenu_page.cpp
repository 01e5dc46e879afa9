// The strip menu on the page: its entries follow the selection, New group…
// opens the editor with the next name, Copy measurements and the frequency
// entry's access check.

#include "fakes/FakeShureDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "support/PSM1000TestKit.h"
#include "ui/families/psm1000/PSM1000Screen.h"
#include "ui/families/psm1000/PSMGroupEditorSheet.h"
#include "ui/kit/controls/LimitedNameField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

namespace {

// Exercises PSM1000Screen against a manager prepared by PSM1000TestKit, calling the screen's
// functions directly and then reading the menu, sheet, toast or clipboard that results. init()
// builds a new kit before a test function and cleanup() drops it. Menu entries are found by their
// visible text through the two helpers, so a changed wording shows up as a failure here.
// ToastCenter, OtherSystems and the clipboard are shared by the whole process, so expectations on
// them depend on the order of calls within a test.
QStringList pageMenuTitles(QMenu* menu)
{
    QStringList titles;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            titles.append(action->text());
    return titles;
}

// Searches depth first: an entry's own title is compared before its submenu is entered, and the
// first match wins. Gives nullptr when no level holds the title.
QAction* pageMenuAction(QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == title)
            return action;
        if (action->menu())
            if (QAction* inner = pageMenuAction(action->menu(), title))
                return inner;
    }
    return nullptr;
}

} // namespace

class TestPSMStripMenuPage : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<PSM1000TestKit>(); }
    void cleanup() { m_kit.reset(); }

    void entriesFollowTheSelection()
    {
        PSM1000Manager& psm =
            PSM1000TestKit::start({QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")}, 1);
        PSM1000Screen screen;
        const PSMChannel a1 = *psm.channel(QStringLiteral("10.0.0.1/1"));
        screen.setSelection(
            {QStringLiteral("10.0.0.1/1"), QStringLiteral("10.0.0.1/2"), QStringLiteral("10.0.0.2/1")});
        // The menu is made without a parent, so the unique_ptr is its owner.
        std::unique_ptr<QMenu> three(screen.stripMenu(a1, false, nullptr));
        QCOMPARE(pageMenuTitles(three.get()).first(), QStringLiteral("Common settings… (3 channels)"));
        QCOMPARE(pageMenuTitles(three.get()).last(), QStringLiteral("Remove selected (2 devices)…"));
        QVERIFY(!pageMenuAction(three.get(), QStringLiteral("Rename…"))->isEnabled());

        screen.setSelection({QStringLiteral("10.0.0.1/1"), QStringLiteral("10.0.0.1/2")});
        std::unique_ptr<QMenu> both(screen.stripMenu(a1, false, nullptr));
        // With both targets on one device, the removal entry names the two channels that go with
        // it instead of a device count.
        QCOMPARE(pageMenuTitles(both.get()).last(), QStringLiteral("Remove device (CH1 + CH2)…"));

        // With two groups New group… proposes the third, for the targets.
        psm.channelGroups().create(QStringLiteral("Band"), QStringLiteral("green"), {});
        psm.channelGroups().create(QStringLiteral("Drums"), QStringLiteral("orange"), {});
        QWidget window;
        // The page is a child of the window so that the sheet can be found from the window's
        // object tree; the window also deletes the page.
        auto* page = new PSM1000Screen(&window);
        window.show();
        page->setSelection({QStringLiteral("10.0.0.1/1"), QStringLiteral("10.0.0.1/2")});
        std::unique_ptr<QMenu> menu(page->stripMenu(a1, false, nullptr));
        QAction* newGroup = pageMenuAction(menu.get(), QStringLiteral("New group…"));
        QVERIFY(newGroup);
        newGroup->trigger();
        // The sheet may appear after trigger() has returned, so the test polls for it while events
        // run.
        QTRY_VERIFY(window.findChild<PSMGroupEditorSheet*>());
        const PSMGroupEditorSheet* sheet = window.findChild<PSMGroupEditorSheet*>();
        QCOMPARE(sheet->nameField()->name(), QStringLiteral("Group 3"));
        // The menu was opened for channel 1 alone, yet the request must carry the whole selection,
        // in order.
        QCOMPARE(sheet->request().channelIds,
                 (QStringList{QStringLiteral("10.0.0.1/1"), QStringLiteral("10.0.0.1/2")}));
    }

    void copyMeasurements()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        PSM1000Screen screen;
        const QString id = PSM1000TestKit::kHost + QStringLiteral("/1");
        // A known text on the clipboard shows that copying without samples leaves it untouched.
        QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
        screen.copySamples(*psm.channel(id));
        QCOMPARE(
            ToastCenter::shared().message(),
            std::optional<QString>(QStringLiteral("No measurements yet – the meter is not sending data")));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("kept"));

        QByteArray burst;
        // Twelve messages with the values 100 to 111 go out in one write, so the receiver has to
        // split them itself.
        for (int i = 0; i < 12; ++i)
            burst += "< SAMPLE 1 AUDIO_IN_LVL_L " + QByteArray::number(100 + i) + " >";
        tx.sendRaw(burst);
        // Copying before all twelve have been read would report a smaller number in the toast.
        QTRY_COMPARE(psm.meters().samplesCount(id), 12);
        screen.copySamples(*psm.channel(id));
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(QStringLiteral("Copied 12 measurements")));
        QCOMPARE(QGuiApplication::clipboard()->text(), psm.meters().samplesText(id));
    }

    void frequencyNeedsOnline()
    {
        PSM1000TestKit::start({QStringLiteral("10.0.0.1")}, 1, SystemAccess::viewOnly);
        PSM1000Screen screen;
        screen.openFrequency(QStringLiteral("10.0.0.1/1"));
        QVERIFY(!screen.sheet());
        QCOMPARE(ToastCenter::shared().message(),
                 std::optional<QString>(QStringLiteral("View only – switch to Online to make changes")));
        // The same screen is used again after the switch, so openFrequency() has to look at the
        // access at the time of the call.
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::psm1000);
        screen.openFrequency(QStringLiteral("10.0.0.1/1"));
        QVERIFY(screen.sheet());
        QCOMPARE(screen.sheet()->kind, PSMSheetRequest::Kind::frequency);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this .cpp and not in a
// header.
QTEST_MAIN(TestPSMStripMenuPage)
#include "tst_psmstripmenu_page.moc"
