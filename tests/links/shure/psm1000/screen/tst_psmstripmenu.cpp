// The strip menu's entries for what it is opened on, its group entries, the
// new group's name, the copy toast and where Tab moves the name editor.

#include "links/shure/psm1000/screen/PSMStripMenu.h"
#include "support/FamilyTestBase.h"
#include "support/OptionalMetaTypes.h"

#include <QTest>

namespace {

using A = PSMMenuEntry::Action;

PSMGroup stripMenuGroup(const QString& name)
{
    return PSMGroup{QUuid::createUuid(), name, QStringLiteral("green"), {}};
}

const PSMMenuEntry* stripMenuFind(const QList<PSMMenuEntry>& entries, A action)
{
    for (const PSMMenuEntry& e : entries)
        if (e.action == action)
            return &e;
    return nullptr;
}

} // namespace

class TestPSMStripMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<FamilyTestBase> m_base;

private Q_SLOTS:
    void init() { m_base = std::make_unique<FamilyTestBase>(); }
    void cleanup() { m_base.reset(); }

    void entries_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("hosts");
        QTest::addColumn<std::optional<bool>>("mute");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("muteEntry");
        QTest::addColumn<QString>("last");
        QTest::newRow("one channel") << 1 << 1 << std::optional<bool>(false) << "Settings…"
                                     << "RF Mute…"
                                     << "Remove device (CH1 + CH2)…";
        QTest::newRow("three of two transmitters, muted")
            << 3 << 2 << std::optional<bool>(true) << "Common settings… (3 channels)"
            << "RF Unmute…"
            << "Remove selected (2 devices)…";
        QTest::newRow("both channels of one transmitter, mute unknown")
            << 2 << 1 << std::optional<bool>() << "Common settings… (2 channels)"
            << "RF Mute…"
            << "Remove device (CH1 + CH2)…";
    }
    void entries()
    {
        QFETCH(int, channels);
        QFETCH(int, hosts);
        QFETCH(std::optional<bool>, mute);
        QFETCH(QString, first);
        QFETCH(QString, muteEntry);
        QFETCH(QString, last);
        PSMStripMenu::Target target;
        target.clicked.rfMute = mute;
        target.canWrite = true;
        target.channels = channels;
        target.hosts = hosts;
        const QList<PSMMenuEntry> menu = PSMStripMenu::entries(target, {});
        QCOMPARE(menu.first().title, first);
        QCOMPARE(menu.last().title, last);
        const PSMMenuEntry* muteItem = stripMenuFind(menu, mute == true ? A::unmute : A::mute);
        QVERIFY(muteItem);
        QCOMPARE(muteItem->title, muteEntry);
    }

    void writeEntriesDisabledNotHidden()
    {
        PSMStripMenu::Target target;
        target.canWrite = false;
        target.showRaw = true;
        const QList<PSMMenuEntry> menu = PSMStripMenu::entries(target, {});
        for (const A action : {A::rename, A::frequency, A::mute})
            QVERIFY(!stripMenuFind(menu, action)->enabled);
        for (const A action : {A::settings, A::calibrate, A::showRaw, A::copySamples, A::remove})
            QVERIFY(stripMenuFind(menu, action)->enabled);
        QVERIFY(stripMenuFind(menu, A::showRaw)->checked);
    }

    void groupEntries()
    {
        // No group: only "New group…", no separator, nothing to remove from.
        QList<PSMMenuEntry> none = PSMStripMenu::groupEntries({}, false);
        QCOMPARE(none.size(), 1);
        QCOMPARE(none[0].title, QStringLiteral("Add to group"));
        QCOMPARE(none[0].children.size(), 1);
        QCOMPARE(none[0].children[0].title, QStringLiteral("New group…"));

        const QList<PSMGroup> groups{stripMenuGroup(QStringLiteral("Band")),
                                     stripMenuGroup(QStringLiteral("Drums"))};
        const QList<PSMMenuEntry> two = PSMStripMenu::groupEntries(groups, true);
        QCOMPARE(two.size(), 2);
        QCOMPARE(two[1].title, QStringLiteral("Remove from group"));
        const QList<PSMMenuEntry>& into = two[0].children;
        QCOMPARE(into.size(), 4);
        QCOMPARE(into[0].title, QStringLiteral("Band"));
        QCOMPARE(into[0].groupId, groups[0].id);
        QCOMPARE(into[1].groupId, groups[1].id);
        QCOMPARE(into[2].action, A::separator);
        QCOMPARE(into[3].action, A::newGroup);
        QCOMPARE(PSMStripMenu::newGroupName(groups.size()), QStringLiteral("Group 3"));
    }

    void copiedToast()
    {
        QCOMPARE(PSMStripMenu::copiedToast(0),
                 QStringLiteral("No measurements yet – the meter is not sending data"));
        QCOMPARE(PSMStripMenu::copiedToast(12), QStringLiteral("Copied 12 measurements"));
    }

    void renameTarget_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("step");
        QTest::addColumn<std::optional<QString>>("target");
        // B cannot be written: it is skipped, but counts when the editor is on it.
        QTest::newRow("skips the one that cannot be written") << "A" << 1 << std::optional<QString>("C");
        QTest::newRow("back") << "D" << -1 << std::optional<QString>("C");
        QTest::newRow("past the end") << "D" << 1 << std::optional<QString>();
        QTest::newRow("before the start") << "A" << -1 << std::optional<QString>();
        QTest::newRow("from one that became read-only") << "B" << 1 << std::optional<QString>("C");
        QTest::newRow("unknown") << "Z" << 1 << std::optional<QString>();
    }
    void renameTarget()
    {
        QFETCH(QString, from);
        QFETCH(int, step);
        QFETCH(std::optional<QString>, target);
        const QStringList order{"A", "B", "C", "D"};
        QCOMPARE(PSMStripMenu::renameTarget(
                     order, [](const QString& id) { return id != u"B"; }, from, step),
                 target);
    }
};

QTEST_GUILESS_MAIN(TestPSMStripMenu)
#include "tst_psmstripmenu.moc"
