/*
 * Follows channel groups from the model's proposal through the editor sheet, the menu and drag and
 * drop, down to the shared group store. The tests act on a page model or on a real page, then
 * compare the store's groups written as short texts and, for drops, the channel order kept by the
 * manager's strips. Model, sheet and page meet in the one shared store, so a change made through
 * one is seen by the others. The store is reset before and after each test, and the model is
 * dropped before the things it refers to.
 */
#include "devices/DeviceGroupStore.h"
#include "links/sennheiser/d6000/screen/D6000PageModel.h"
#include "platform/SharedInstance.h"
#include "support/D6000TestKit.h"
#include "ui/families/d6000/D6000View.h"
#include "ui/families/d6000/D6KGroupEditorSheet.h"
#include "ui/families/d6000/D6KStrip.h"
#include "ui/kit/controls/GroupColorRow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

namespace {

/// Receivers A and B, linked and heard: four channels.
void groupReceivers(D6000TestKit& kit)
{
    // Each receiver's name is its own id, and its two channels are addressed as A/rx1, A/rx2,
    // B/rx1 and B/rx2 in the tests.
    kit.select({QStringLiteral("A"), QStringLiteral("B")});
    for (const QString& id : {QStringLiteral("A"), QStringLiteral("B")}) {
        kit.link(id);
        kit.manager().handle(*JSONValue::parse(QStringLiteral(R"({"device":{"name":"%1"}})").arg(id)), id);
    }
    kit.manager().publishReceivers();
}

// Fetched on each call instead of being kept, because init() and cleanup() reset the shared
// instance and a stored reference would go stale.
DeviceGroupStore& groupStore()
{
    return DeviceGroupStore::shared();
}

/// "Band:A/rx1,B/rx1" per group, in the store's order.
QStringList groupLayout()
{
    // Reads only groups stored under the page's own key. A group without members is still listed,
    // with nothing after the colon, as in "Solo:".
    QStringList out;
    for (const DeviceGroup& g : groupStore().groups(D6000PageModel::kGroupKey))
        out.append(g.name + u':' + g.members.join(u','));
    return out;
}

/// Sends a drop of the text onto the widget, as a drag from the page would.
void groupDropText(QWidget* target, const QString& text)
{
    // The mime data can live on the stack because sendEvent delivers at once and returns after the
    // widget has handled the event.
    QMimeData mime;
    mime.setText(text);
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // The enter event goes first, as in a real drag, where a widget gets to accept the drag before
    // anything is dropped on it. Both events aim at the centre of the widget.
    QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

} // namespace

/// The page's own channel groups: the new-group proposal, the editor sheet,
/// the menu entries, drops on strips and headers on the model, and one
/// synthetic drop event per target on the page.
class TestD6KGroups : public QObject
{
    Q_OBJECT
    std::unique_ptr<D6000TestKit> m_kit;
    // Built on the kit's manager and the shared store, so it must go before both. Being declared
    // after the kit, it is also destroyed first by default.
    std::unique_ptr<D6000PageModel> m_model;

    D6000PageModel& model() { return *m_model; }
    QStringList order() const { return m_kit->manager().strips().channelOrder(); }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<D6000TestKit>();
        // Reset before the model is made, since the model is handed the store that groupStore()
        // returns at that moment. This also keeps groups of an earlier row out of the count.
        SharedInstance<DeviceGroupStore>::reset();
        groupReceivers(*m_kit);
        m_model = std::make_unique<D6000PageModel>(m_kit->manager(), groupStore(), D6000View::removableIds());
    }
    void cleanup()
    {
        // Gives the event loop a short run, so that calls and deletions still queued by a test are
        // dealt with while the model, the store and the kit exist.
        QTest::qWait(1);
        m_model.reset();
        SharedInstance<DeviceGroupStore>::reset();
        m_kit.reset();
    }

    void newGroupProposal_data()
    {
        QTest::addColumn<QStringList>("colors");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("color");
        QTest::newRow("none yet") << QStringList{} << "Group 1"
                                  << "blue";
        // Two groups exist, so the proposal is number 3, and green is the first palette colour
        // that neither of them uses.
        QTest::newRow("blue and orange in use") << QStringList{"blue", "orange"} << "Group 3"
                                                << "green";
        // With the whole palette taken the choice starts over at the first colour, blue, while the
        // number goes on: 8 + 1 = 9.
        QTest::newRow("all eight in use") << DeviceGroup::colorNames() << "Group 9"
                                          << "blue";
    }
    void newGroupProposal()
    {
        QFETCH(QStringList, colors);
        QFETCH(QString, name);
        QFETCH(QString, color);
        // All of them get the same name on purpose: the proposed number comes from how many groups
        // there are, not from the names in use.
        for (const QString& c : colors)
            groupStore().create(QStringLiteral("Group 1"), c, {}, D6000PageModel::kGroupKey);
        model().newGroup({QStringLiteral("A/rx1"), QStringLiteral("B/rx2"), QStringLiteral("B/rx1")});
        QVERIFY(model().groupEditor());
        // An empty group id marks the request as a new group; the editor sheet is given the same
        // kind of request for an existing one.
        QVERIFY(!model().groupEditor()->groupId);
        QCOMPARE(model().groupEditor()->name, name);
        QCOMPARE(model().groupEditor()->colorName, color);
        QCOMPARE(groupStore().groups(D6000PageModel::kGroupKey).size(), colors.size()); // nothing stored yet
    }

    void theEditorCreatesAndSaves()
    {
        // Keys holds A/rx1, which is also among the channels for the new group, so creating that
        // group has to take it out of Keys.
        groupStore().create(QStringLiteral("Keys"), QStringLiteral("green"), {"A/rx1", "A/rx2"},
                            D6000PageModel::kGroupKey);
        model().newGroup({QStringLiteral("A/rx1"), QStringLiteral("B/rx1"), QStringLiteral("B/rx2")});
        // The sheet gets a copy of the request and nothing else, so saving reaches the shared
        // store without going through this test's model.
        D6KGroupEditorSheet sheet(*model().groupEditor());
        QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("New group"));
        QCOMPARE(sheet.noteLabel()->text(), QStringLiteral("3 channels will be added to the group."));
        QCOMPARE(sheet.confirmButton()->text(), QStringLiteral("Create group"));
        // The proposed colour carries the ring.
        for (GroupColorSwatch* swatch : sheet.swatches())
            QCOMPARE(swatch->isChosen(), swatch->colorName() == u"blue");
        // A name of blanks only counts as empty. save() is called directly as well, because it has
        // to refuse by itself and not rely on the disabled button.
        sheet.nameField()->setText(QStringLiteral(" \t"));
        QVERIFY(!sheet.confirmButton()->isEnabled());
        sheet.save();
        QCOMPARE(groupLayout().size(), 1);
        sheet.nameField()->setText(QStringLiteral("  Vox  "));
        sheet.swatches().at(4)->click();
        sheet.confirmButton()->click();
        // The blanks around "Vox" are trimmed, and A/rx1 has moved over: a channel belongs to one
        // group at a time. The swatch at index 4 is purple.
        QCOMPARE(groupLayout(), (QStringList{"Keys:A/rx2", "Vox:A/rx1,B/rx1,B/rx2"}));
        QCOMPARE(groupStore().groups(D6000PageModel::kGroupKey).last().colorName, QStringLiteral("purple"));

        // An existing group: name and colour only.
        const DeviceGroup keys = groupStore().groups(D6000PageModel::kGroupKey).first();
        model().editGroup(keys);
        D6KGroupEditRequest request = *model().groupEditor();
        request.colorName = QStringLiteral("mauve"); // outside the palette: no ring, kept
        D6KGroupEditorSheet edit(request);
        QVERIFY(!edit.noteLabel()->isVisibleTo(&edit));
        QCOMPARE(edit.confirmButton()->text(), QStringLiteral("Save"));
        for (GroupColorSwatch* swatch : edit.swatches())
            QVERIFY(!swatch->isChosen());
        // Only the name is touched here. The members of the group and its colour from outside the
        // palette must come through the save unchanged.
        edit.nameField()->setText(QStringLiteral("Synths"));
        edit.save();
        QCOMPARE(groupLayout(), (QStringList{"Synths:A/rx2", "Vox:A/rx1,B/rx1,B/rx2"}));
        QCOMPARE(groupStore().groups(D6000PageModel::kGroupKey).first().colorName, QStringLiteral("mauve"));
    }

    void menuEntries()
    {
        // With no groups at all the menu has a single entry, whose only child offers a new group.
        QList<D6KMenuEntry> entries = model().groupMenu({QStringLiteral("A/rx1")});
        QCOMPARE(entries.size(), 1); // nothing grouped: no removal
        QCOMPARE(entries.first().children.size(), 1);
        QCOMPARE(entries.first().children.first().text, QStringLiteral("New group…"));
        groupStore().create(QStringLiteral("Band"), QStringLiteral("red"), {"B/rx1"},
                            D6000PageModel::kGroupKey);
        // The menu is asked for again because the list returned earlier doesn't follow the store.
        // Removal is offered now, since one of the two channels is grouped.
        entries = model().groupMenu({QStringLiteral("A/rx1"), QStringLiteral("B/rx1")});
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.first().children.first().text, QStringLiteral("Band"));
        QCOMPARE(entries.first().children.at(1).kind, D6KMenuEntry::Kind::separator);
        // B/rx1 is in Band already and keeps its place; only A/rx1 is added, behind it.
        entries.first().children.first().action();
        QCOMPARE(groupLayout(), QStringList{"Band:B/rx1,A/rx1"});
        QCOMPARE(entries.at(1).text, QStringLiteral("Remove from group"));
        // This entry was built while A/rx1 was still ungrouped, yet it removes both channels: it
        // works on the ids the menu was made for. The emptied group stays in the store.
        entries.at(1).action();
        QCOMPARE(groupLayout(), QStringList{"Band:"});
    }

    /// A strip dropped on another on the model: the group step, then the order.
    void dropsOnStrips_data()
    {
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("groups"); // Band: A/rx1, A/rx2; Solo: B/rx1
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<bool>("moves");
        // Dropping on an ungrouped strip takes the dragged channel out of its own group.
        QTest::newRow("grouped onto ungrouped")
            << "A/rx1"
            << "B/rx2" << true << QStringList{"Band:A/rx2", "Solo:B/rx1"} << true;
        QTest::newRow("ungrouped onto a group")
            << "B/rx2"
            << "A/rx2" << true << QStringList{"Band:A/rx1,A/rx2,B/rx2", "Solo:B/rx1"} << true;
        // The channel joins the group of the strip it lands on, behind that group's members, and
        // leaves Solo behind as an empty group.
        QTest::newRow("from one group to another")
            << "B/rx1"
            << "A/rx1" << true << QStringList{"Band:A/rx1,A/rx2,B/rx1", "Solo:"} << true;
        // Moving inside one group changes the channel order but not the stored order of the
        // members.
        QTest::newRow("within its group")
            << "A/rx2"
            << "A/rx1" << true << QStringList{"Band:A/rx1,A/rx2", "Solo:B/rx1"} << true;
        QTest::newRow("onto itself") << "A/rx1"
                                     << "A/rx1" << true << QStringList{"Band:A/rx1,A/rx2", "Solo:B/rx1"}
                                     << false;
        QTest::newRow("no groups: only the order") << "B/rx2"
                                                   << "A/rx1" << false << QStringList{} << true;
        // Dropped text can come from anywhere, so both ends are checked: an id that names no
        // channel, as the dragged text or as the target, changes neither groups nor order.
        QTest::newRow("unknown text")
            << "Z/rx9"
            << "B/rx2" << true << QStringList{"Band:A/rx1,A/rx2", "Solo:B/rx1"} << false;
        QTest::newRow("onto an unknown text")
            << "A/rx1"
            << "hello" << true << QStringList{"Band:A/rx1,A/rx2", "Solo:B/rx1"} << false;
    }
    void dropsOnStrips()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(bool, groups);
        QFETCH(QStringList, layout);
        QFETCH(bool, moves);
        if (groups) {
            groupStore().create(QStringLiteral("Band"), QStringLiteral("red"), {"A/rx1", "A/rx2"},
                                D6000PageModel::kGroupKey);
            groupStore().create(QStringLiteral("Solo"), QStringLiteral("blue"), {"B/rx1"},
                                D6000PageModel::kGroupKey);
        }
        // Taken before the drop, because the side on which the strip must land depends on where it
        // came from.
        const QStringList before = order();
        model().drop(dragged, target);
        QCOMPARE(groupLayout(), layout);
        if (!moves) {
            QCOMPARE(order(), before);
            return;
        }
        // Next to the target: after it when dragged down, before it when dragged up.
        const qsizetype at = order().indexOf(dragged);
        const qsizetype targetAt = order().indexOf(target);
        QCOMPARE(std::abs(at - targetAt), 1);
        // Say the order is A/rx1, A/rx2, B/rx1, B/rx2. A/rx1 dropped on B/rx2 came from before it
        // and ends up after it; B/rx2 dropped on A/rx1 came from behind and ends up in front.
        QCOMPARE(at > targetAt, before.indexOf(dragged) < before.indexOf(target));
    }

    void dropsOnAHeaderJoinWithoutReordering()
    {
        const DeviceGroup band = groupStore().create(QStringLiteral("Band"), QStringLiteral("red"), {"A/rx1"},
                                                     D6000PageModel::kGroupKey);
        const QStringList before = order();
        // Of the three texts one names no channel and one is a repeat, so exactly one member is
        // added.
        model().dropOnGroup({QStringLiteral("B/rx2"), QStringLiteral("nonsense"), QStringLiteral("B/rx2")},
                            band.id);
        QCOMPARE(groupLayout(), QStringList{"Band:A/rx1,B/rx2"});
        QCOMPARE(order(), before);
        // A list with no valid channel in it leaves the group as it was.
        model().dropOnGroup({QStringLiteral("nonsense")}, band.id);
        QCOMPARE(groupLayout(), QStringList{"Band:A/rx1,B/rx2"});
        // Deleting the group asks nothing; its channels stay, ungrouped.
        model().deleteGroup(band.id);
        QVERIFY(groupLayout().isEmpty());
        QCOMPARE(order(), before);
    }

    void dropEventsOnThePage()
    {
        const DeviceGroup band = groupStore().create(QStringLiteral("Band"), QStringLiteral("red"), {"A/rx1"},
                                                     D6000PageModel::kGroupKey);
        // The group is stored before the page is made, so its header is there from the start. The
        // page isn't given this test's model; it reaches the same groups and order through the
        // shared store and the manager.
        D6000View page(nullptr);
        page.resize(1200, 800);
        page.show();
        QWidget* header = page.groupHeader(band.id);
        QVERIFY(header);
        groupDropText(header, QStringLiteral("B/rx1"));
        QCOMPARE(groupLayout(), QStringList{"Band:A/rx1,B/rx1"});
        // The headers are made anew with the sections: look the strip up afresh.
        QTRY_VERIFY(page.strip(QStringLiteral("A/rx2")));
        // A drag of several channels carries one id per line. The strip acts on the first: A/rx1
        // leaves Band for the ungrouped target, while B/rx1 stays a member.
        groupDropText(page.strip(QStringLiteral("A/rx2")), QStringLiteral("A/rx1\nB/rx1"));
        QCOMPARE(groupLayout(), QStringList{"Band:B/rx1"});
        const QStringList now = order();
        // The dragged channel has to stand directly beside its target; the side is left open here,
        // as the model test covers it.
        QCOMPARE(std::abs(now.indexOf(QStringLiteral("A/rx1")) - now.indexOf(QStringLiteral("A/rx2"))), 1);
    }
};

// Starts an application with widget support, which the page, the sheets and the sent drop events
// need.
QTEST_MAIN(TestD6KGroups)
#include "tst_d6kgroups.moc"
