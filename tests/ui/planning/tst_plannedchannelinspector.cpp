// The inspector of planned channels on a family page: when the switch
// shows it, its blocks and buttons, edits that go into the plan in every
// access mode and in place, and the binding and removal sheets it opens
// for the offline devices.

#include "foundation/families/OtherSystems.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "support/SessionTestKit.h"
#include "ui/families/PlanningAwareInspector.h"
#include "ui/kit/controls/CommitTextField.h"
#include "ui/planning/PlannedChannelInspector.h"
#include "ui/planning/PlannedViews.h"
#include "ui/shell/ShellSlots.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

class TestPlannedChannelInspector : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;
    /// What the binding sheet and the removal confirmation were opened with.
    QList<QStringList> m_bindOnly;
    QList<QStringList> m_removed;

    SessionManager& sessions() { return SessionManager::shared(); }
    QString offline(OtherSystemKind kind, const QString& name, int channels = 2)
    {
        return sessions().addOfflineDevice(kind, name, QStringLiteral("P10T"), channels);
    }
    /// A live EW-DX receiver with one channel.
    void liveReceiver(const QString& host)
    {
        FamilyDevice device;
        device.id = device.host = host;
        device.connected = true;
        device.channels = {FamilyChannel{host + "/0", 0, QStringLiteral("Live"), std::nullopt}};
        m_kit->link(OtherSystemKind::ewdx).held.append(device);
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>();
        m_bindOnly.clear();
        m_removed.clear();
        ShellSlots& slots = ShellSlots::shared();
        PlannedViews::install(slots);
        slots.bindDevicesSheet = [this](OtherSystemKind, const QStringList& only,
                                        QWidget* parent) -> QDialog* {
            m_bindOnly.append(only);
            return new QDialog(parent);
        };
        slots.removalSheet = [this](const OtherDeviceRemoval& request, QWidget* host) -> QDialog* {
            m_removed.append(request.ids());
            return new QDialog(host);
        };
    }
    void cleanup()
    {
        ShellSlots& slots = ShellSlots::shared();
        slots.plannedInspector = {};
        slots.sheets.remove(ShellSheet::planned);
        slots.bindDevicesSheet = {};
        slots.removalSheet = {};
        m_kit.reset();
    }

    void switchShowsPlannedOnlyWhenEveryChannelIsPlanned_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<bool>("planned");
        QTest::newRow("empty") << QStringList{} << false;
        QTest::newRow("two channels of an offline device") << QStringList{"$0/0", "$0/1"} << true;
        QTest::newRow("a live channel beside") << QStringList{"$0/0", "10.0.0.9/0"} << false;
        QTest::newRow("a device not planned") << QStringList{"$0/0", "offline-gone/0"} << false;
        QTest::newRow("a real device not live") << QStringList{"10.0.0.2/0"} << true;
        QTest::newRow("a real device live") << QStringList{"10.0.0.9/0"} << false;
    }
    void switchShowsPlannedOnlyWhenEveryChannelIsPlanned()
    {
        QFETCH(QStringList, ids);
        QFETCH(bool, planned);
        const OtherSystemKind kind = OtherSystemKind::ewdx;
        const QString device = offline(kind, QStringLiteral("Vox"));
        for (const QString& host : {QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.9")})
            sessions().setPlanned(kind, host, host, QString(), host + "/0", 0, QStringLiteral("Lead"), {},
                                  host);
        liveReceiver(QStringLiteral("10.0.0.9"));
        QSet<QString> selection;
        for (QString id : ids)
            selection.insert(id.replace(QStringLiteral("$0"), device));

        auto* normal = new QWidget;
        PlanningAwareInspector column(kind, normal);
        column.setChannelIds(selection);
        QCOMPARE(column.showsPlanned(), planned);
        QCOMPARE(qobject_cast<PlannedChannelInspector*>(column.planned()) != nullptr, planned);
    }

    /// Two channels of one offline device: a block each, the titles for one
    /// device, and each button opens its sheet for that device once.
    void oneOfflineDeviceBindsAndDeletes()
    {
        const OtherSystemKind kind = OtherSystemKind::d6000;
        const QString id = offline(kind, QStringLiteral("Vox"));
        PlannedChannelInspector inspector(kind, {id + "/rx2", id + "/rx1"});

        QCOMPARE(inspector.blockTitles(), (QStringList{"Vox · RX 1", "Vox · RX 2"}));
        QCOMPARE(inspector.bindButton()->text(), "Bind to real device…");
        QCOMPARE(inspector.deleteButton()->text(), "Delete offline device…");
        QVERIFY(!inspector.deleteButton()->isHidden());
        inspector.bindButton()->click();
        inspector.bindButton()->click();
        QCOMPARE(m_bindOnly, (QList<QStringList>{{id}}));
        QVERIFY(inspector.bindSheet());
        inspector.deleteButton()->click();
        QCOMPARE(m_removed, (QList<QStringList>{{id}}));
        QVERIFY(inspector.removalSheet());
    }

    /// Planned values of a real device: the binding sheet lists every
    /// offline device (an empty `only`) and nothing offers deletion.
    void realDeviceBindsAllAndHasNoDelete()
    {
        const OtherSystemKind kind = OtherSystemKind::psm1000;
        sessions().setPlanned(kind, "10.0.0.2", "10.0.0.2", {}, "10.0.0.2/1", 1, QStringLiteral("Wedge"), {},
                              "IEM");
        PlannedChannelInspector inspector(kind, {QStringLiteral("10.0.0.2/1")});

        QVERIFY(inspector.deleteButton()->isHidden());
        inspector.bindButton()->click();
        QCOMPARE(m_bindOnly, (QList<QStringList>{{}}));
    }

    /// A channel the session lacks gets an empty block of its index; a name
    /// committed there creates it, in every access mode, and the block stays
    /// the same widgets.
    void namingAMissingChannelCreatesIt_data()
    {
        QTest::addColumn<int>("access");
        QTest::newRow("online") << int(SystemAccess::online);
        QTest::newRow("view only") << int(SystemAccess::viewOnly);
        QTest::newRow("offline") << int(SystemAccess::offline);
    }
    void namingAMissingChannelCreatesIt()
    {
        QFETCH(int, access);
        const OtherSystemKind kind = OtherSystemKind::d6000;
        OtherSystems::shared().setAccess(SystemAccess::Value(access), kind);
        const QString id = offline(kind, QStringLiteral("Vox"));
        const QString key = id + "/rx3";
        PlannedChannelInspector inspector(kind, {key});

        QCOMPARE(inspector.blockTitles(), QStringList{"Vox · RX 3"});
        CommitTextField* name = inspector.nameField(key);
        CommitTextField* frequency = inspector.frequencyField(key);
        QVERIFY(name && frequency);
        QVERIFY(name->text().isEmpty() && frequency->text().isEmpty());
        QTest::keyClicks(name, "Lead");
        QTest::keyClick(name, Qt::Key_Return);
        QCOMPARE(*sessions().plannedChannel(kind, id, key), (SessionChannel{key, 3, "Lead", {}}));
        QTest::keyClicks(frequency, "556,125");
        QTest::keyClick(frequency, Qt::Key_Return);
        QCOMPARE(sessions().plannedChannel(kind, id, key)->frequencyKHz, 556125);
        QCOMPARE(inspector.nameField(key), name);
        QCOMPARE(frequency->value(), "556.125");
    }

    /// A refused frequency toasts and keeps the stored one; the entry keeps the text.
    void refusedFrequencyToasts()
    {
        const OtherSystemKind kind = OtherSystemKind::ulxd;
        const QString id = offline(kind, QStringLiteral("Mic"), 1);
        const QString key = id + "/1";
        sessions().setPlanned(kind, id, id, {}, key, 1, {}, 600'000, {});
        PlannedChannelInspector inspector(kind, {key});
        CommitTextField* frequency = inspector.frequencyField(key);
        QCOMPARE(frequency->text(), "600.000");

        frequency->setText(QStringLiteral("3000"));
        QTest::keyClick(frequency, Qt::Key_Return);
        QCOMPARE(SessionTestKit::toast(), "Frequency in megahertz, e.g. 556.125");
        QCOMPARE(sessions().plannedChannel(kind, id, key)->frequencyKHz, 600'000);
        QCOMPARE(frequency->text(), "3000");
    }

    /// A name typed, not yet committed, when another channel is selected:
    /// stored before the old inspector goes.
    void typingSurvivesANewSelection()
    {
        const OtherSystemKind kind = OtherSystemKind::ewdx;
        const QString id = offline(kind, QStringLiteral("Vox"));
        QWidget window;
        auto* column = new PlanningAwareInspector(kind, new QWidget, &window);
        column->setChannelIds({id + "/0"});
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        CommitTextField* name =
            qobject_cast<PlannedChannelInspector*>(column->planned())->nameField(id + "/0");
        name->setFocus();
        QTRY_VERIFY(name->hasFocus());
        QTest::keyClicks(name, "Lead");

        column->setChannelIds({id + "/1"});
        QCOMPARE(sessions().plannedChannel(kind, id, id + "/0")->name, "Lead");
        QVERIFY(column->showsPlanned());
    }

    /// The device leaves the plan while its inspector is shown: the switch
    /// goes back to the family's inspector.
    void removedDeviceGivesTheNormalInspector()
    {
        const OtherSystemKind kind = OtherSystemKind::axient;
        const QString id = offline(kind, QStringLiteral("Mic"), 1);
        auto* normal = new QWidget;
        PlanningAwareInspector column(kind, normal);
        column.setChannelIds({id + "/1"});
        QVERIFY(column.showsPlanned());

        sessions().removePlanned(kind, id);
        QVERIFY(!column.showsPlanned());
        QCOMPARE(column.normal(), normal);
    }
};

QTEST_MAIN(TestPlannedChannelInspector)
#include "tst_plannedchannelinspector.moc"
