// The overview's device table: the connected count and the empty state,
// group sections collapsed on this page only (and kept), the rename chain
// over visible rows, unfolding with a click and the hover remove button.

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/kit/HorizontalPin.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "ui/zadezavu/DeviceNameCell.h"
#include "ui/zadezavu/DeviceRowControls.h"
#include "ui/zadezavu/ExpandedDeviceDetail.h"
#include "ui/zadezavu/MobileDevicesView.h"
#include "ui/zadezavu/overview/OverviewDeviceTable.h"
#include "zadezavu/shell/MobileDevicesModel.h"
#include "zadezavu/shell/OverviewTexts.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

void overviewState(ZadezavuStore& store, qint64 id, const char* state)
{
    const QString path = QStringLiteral("/api/mts/paired/all/%1").arg(id);
    JSONValue::Object record =
        store.resource(path).value_or(JSONValue::object({})).objectValue().value_or(JSONValue::Object{});
    record.insert(QStringLiteral("state"), JSONValue(QString::fromLatin1(state)));
    store.ingest(path, JSONValue(record));
}

QString overviewMember(const ZadezavuStore& store, qint64 id)
{
    return groupMemberKey(*store.device(id));
}

} // namespace

class TestOverviewDeviceTable : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

    /// Four devices: 1 and 2 in group A, 3 in group B, 4 in none.
    struct Grouped
    {
        OfflineStoreKit kit;
        QList<qint64> ids;
        DeviceGroup a;
        DeviceGroup b;
    };
    static void makeGroups(Grouped& g)
    {
        for (const char* name : {"A one", "A two", "B one", "Loose"})
            g.ids.append(g.kit.addDevice("SKM", name, 0));
        g.a = DeviceGroup{QUuid::createUuid(),
                          "A",
                          "red",
                          {overviewMember(g.kit.store, g.ids[0]), overviewMember(g.kit.store, g.ids[1])}};
        g.b = DeviceGroup{QUuid::createUuid(), "B", "blue", {overviewMember(g.kit.store, g.ids[2])}};
        DeviceGroupStore::shared().setGroups(g.kit.store.groupsKey(), {g.a, g.b});
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        SharedInstance<DeviceGroupStore>::reset();
        setTestLanguage("en");
    }
    void cleanup()
    {
        QTest::qWait(1); // rows handed to deleteLater
        SharedInstance<DeviceGroupStore>::reset();
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    void countAndEmptyState()
    {
        OfflineStoreKit kit;
        HorizontalPin pin;
        OverviewDeviceTable table(&kit.store, nullptr, &pin);
        QCOMPARE(table.countLabel()->text(), "0 / 0 connected");
        QVERIFY(!table.emptyText()->isHidden());
        QVERIFY(table.emptyText()->text().startsWith("No paired devices."));
        QVERIFY(table.columnHeader()->isHidden());
        QVERIFY(table.sectionTitles().isEmpty());

        const char* states[] = {"Connected", "Syncing", "Disconnected"};
        for (const char* state : states)
            overviewState(kit.store, kit.addDevice("SKM", state, 0), state);
        QTRY_COMPARE(table.countLabel()->text(), "2 / 3 connected");
        QVERIFY(table.emptyText()->isHidden());
        QVERIFY(!table.columnHeader()->isHidden());
        QCOMPARE(table.visibleOrder().size(), 3);
        QVERIFY(table.sectionTitles().isEmpty()); // no groups: a flat list
    }

    void collapsingIsThisPagesOwnAndKept()
    {
        Grouped g;
        makeGroups(g);
        HorizontalPin pin;
        auto table = std::make_unique<OverviewDeviceTable>(&g.kit.store, nullptr, &pin);
        QCOMPARE(table->sectionTitles(), (QStringList{"A", "B", "Ungrouped"}));
        QCOMPARE(table->visibleOrder(), g.ids);

        table->setSectionCollapsed(g.b.id.toString(QUuid::WithoutBraces), true);
        QTRY_COMPARE(table->visibleOrder(), (QList<qint64>{g.ids[0], g.ids[1], g.ids[3]}));
        QVERIFY(!table->row(g.ids[2]));
        QVERIFY(!UserDefaults::standard().string(QString::fromLatin1(MobileDevicesRules::kCollapsedKey)));
        MobileDevicesView devicesPage(&g.kit.store);
        QVERIFY(devicesPage.row(g.ids[2]));

        // A new page reads the same collapsed set.
        table.reset();
        OverviewDeviceTable again(&g.kit.store, nullptr, &pin);
        QCOMPARE(again.visibleOrder(), (QList<qint64>{g.ids[0], g.ids[1], g.ids[3]}));
        QCOMPARE(again.sectionTitles(), (QStringList{"A", "B", "Ungrouped"}));
    }

    void tabRenamesThroughOpenGroupsOnly()
    {
        Grouped g;
        makeGroups(g);
        UserDefaults::standard().set(QString::fromLatin1(OverviewTexts::kCollapsedKey),
                                     g.b.id.toString(QUuid::WithoutBraces));
        HorizontalPin pin;
        OverviewDeviceTable table(&g.kit.store, nullptr, &pin);
        table.show();
        table.setRenaming(g.ids[1]);
        QVERIFY(table.row(g.ids[1])->nameCell()->isEditing());
        auto* field = table.row(g.ids[1])->nameCell()->findChild<QLineEdit*>();
        QVERIFY(field);
        QTest::keyClick(field, Qt::Key_Tab);
        QTRY_COMPARE(table.renaming(), std::optional<qint64>(g.ids[3]));
        QTRY_VERIFY(table.row(g.ids[3])->nameCell()->isEditing());
        QVERIFY(!table.row(g.ids[1])->nameCell()->isEditing());

        table.setRenaming(g.ids[0]);
        field = table.row(g.ids[0])->nameCell()->findChild<QLineEdit*>();
        QVERIFY(field);
        QTest::keyClick(field, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_COMPARE(table.renaming(), std::nullopt);
        QTRY_VERIFY(!table.row(g.ids[0])->nameCell()->isEditing());
    }

    void clickUnfoldsAndHoverShowsOneRemoveButton()
    {
        OfflineStoreKit kit;
        const qint64 first = kit.addDevice("SKM", "One", 0);
        const qint64 second = kit.addDevice("SEK", "Two", 0);
        HorizontalPin pin;
        OverviewDeviceTable table(&kit.store, nullptr, &pin);
        table.resize(1600, 600);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        DeviceTableRow* row = table.row(first);
        const QPoint blank(row->width() - 4, 6); // past the last cell
        QTest::mouseClick(row, Qt::LeftButton, {}, blank);
        QVERIFY(row->isExpanded());
        QVERIFY(row->detail() && row->detail()->isVisible());
        QCOMPARE(table.expanded(), QSet<qint64>{first});
        QTest::mouseClick(row, Qt::LeftButton, {}, blank);
        QVERIFY(!row->isExpanded());
        QVERIFY(!row->detail()->isVisible());

        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(table.row(first), &enter);
        QVERIFY(table.row(first)->removeButton()->isShownNow());
        QVERIFY(!table.row(second)->removeButton()->isShownNow());
        // Straight into the next row: its enter may come before the first's leave.
        QCoreApplication::sendEvent(table.row(second), &enter);
        QCoreApplication::sendEvent(table.row(first), &leave);
        QVERIFY(!table.row(first)->removeButton()->isShownNow());
        QVERIFY(table.row(second)->removeButton()->isShownNow());
    }
};

QTEST_MAIN(TestOverviewDeviceTable)
#include "tst_overviewdevicetable.moc"
