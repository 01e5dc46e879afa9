// The planned devices sheet: the families' blocks and cards as the plan
// and the links stand, entries that store into the plan, binding and
// removing from a card, and what "Done" and "New offline base station…"
// open once the sheet has closed.

#include "app/compose/views/ShellPages.h"
#include "platform/SharedInstance.h"
#include "session/SessionManager.h"
#include "shell/AppModel.h"
#include "support/PeerNameChecks.h"
#include "support/SessionTestKit.h"
#include "ui/kit/controls/CommitTextField.h"
#include "ui/kit/input/TabNavigation.h"
#include "ui/planning/PlannedDevicesSheet.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationManager.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>

class TestPlannedDevicesSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;
    std::unique_ptr<StationManager> m_manager;

    SessionManager& sessions() { return SessionManager::shared(); }
    static QStringList menuTexts(QMenu* menu)
    {
        Q_EMIT menu->aboutToShow();
        QStringList out;
        for (const QAction* action : menu->actions())
            out.append(action->text() + (action->isEnabled() ? "" : " (off)"));
        return out;
    }
    FamilyDevice heldDevice(const QString& host, const QString& name, bool connected)
    {
        FamilyDevice device;
        device.id = device.host = host;
        device.name = name;
        device.connected = connected;
        return device;
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>();
        m_manager = std::make_unique<StationManager>();
    }
    void cleanup()
    {
        m_manager.reset();
        m_kit.reset();
    }

    void emptyFamiliesShowTheirNote()
    {
        PlannedDevicesSheet sheet(m_manager->app(), {});
        for (const OtherSystemKind kind :
             {OtherSystemKind::d6000, OtherSystemKind::psm1000, OtherSystemKind::ewdx,
              OtherSystemKind::axient, OtherSystemKind::ulxd}) {
            QVERIFY2(sheet.emptyNote(kind), qPrintable(kind.rawValue()));
            QCOMPARE(sheet.emptyNote(kind)->text(),
                     "No planned devices. Saving the session also adds all devices on the network here.");
            QVERIFY(!sheet.emptyNote(kind)->isHidden());
        }
        QVERIFY(sheet.tabForm()->order().isEmpty());

        sessions().addOfflineDevice(OtherSystemKind::ewdx, QStringLiteral("Vox"), QString(), 1);
        QVERIFY(sheet.emptyNote(OtherSystemKind::ewdx)->isHidden());
        QVERIFY(!sheet.emptyNote(OtherSystemKind::d6000)->isHidden());
    }

    /// An offline device's card says so and offers only "No unbound
    /// devices…" until a live device of the family is there; choosing that
    /// one binds the plan onto it.
    void offlineCardBindsToALiveDevice()
    {
        const OtherSystemKind kind = OtherSystemKind::ewdx;
        const QString id = sessions().addOfflineDevice(kind, QStringLiteral("Vox"), QString(), 1);
        PlannedDevicesSheet sheet(m_manager->app(), {});
        QCOMPARE(sheet.statusText(kind, id)->text(), "offline device");
        QMenu* menu = sheet.bindMenu(kind, id);
        QVERIFY(menu);
        QCOMPARE(menuTexts(menu), QStringList{"No unbound devices on the network (off)"});

        m_kit->link(kind).held = {heldDevice("10.0.0.5", "Stage L", true),
                                  heldDevice("10.0.0.6", "Gone", false)};
        QCOMPARE(menuTexts(menu), QStringList{"Stage L (10.0.0.5)"});
        menu->actions().first()->trigger();
        QVERIFY(!sessions().plannedDevice(kind, id));
        QCOMPARE(sessions().plannedDevice(kind, "10.0.0.5")->name, "Vox");
        QVERIFY(sessions().bindIntents().isEmpty());
    }

    /// A live device's name, as its family holds it, in an offline card's
    /// bind menu: read as sent, "&" included, no wider than any name, cut
    /// with "…".
    void bindMenuHoldsAnyName_data() { PeerNameChecks::addRows(); }
    void bindMenuHoldsAnyName()
    {
        QFETCH(QString, kept);
        const OtherSystemKind kind = OtherSystemKind::ewdx;
        const QString id = sessions().addOfflineDevice(kind, QStringLiteral("Vox"), QString(), 1);
        PlannedDevicesSheet sheet(m_manager->app(), {});
        m_kit->link(kind).held = {heldDevice("10.0.0.5", kept, true)};
        QMenu* menu = sheet.bindMenu(kind, id);
        QVERIFY(menu);
        Q_EMIT menu->aboutToShow();
        const QStringList faults = PeerNameChecks::menuFaults(menu, kept);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    /// A real device's planned values: its host while not live, "online"
    /// once live; never a bind menu; removing drops only the plan.
    void realDeviceCard()
    {
        const OtherSystemKind kind = OtherSystemKind::ewdx;
        sessions().setPlanned(kind, "10.0.0.5", "10.0.0.5", {}, "10.0.0.5/0", 0, QStringLiteral("Lead"), {},
                              "Rx");
        PlannedDevicesSheet sheet(m_manager->app(), {});
        QCOMPARE(sheet.statusText(kind, "10.0.0.5")->text(), "10.0.0.5");
        QVERIFY(!sheet.bindMenu(kind, "10.0.0.5"));

        m_kit->link(kind).held = {heldDevice("10.0.0.5", "Rx", true)};
        sheet.refresh();
        QCOMPARE(sheet.statusText(kind, "10.0.0.5")->text(), "online");

        sheet.removeButton(kind, "10.0.0.5")->click();
        QVERIFY(sessions().planned().value(kind.rawValue()).isEmpty());
        QVERIFY(m_kit->link(kind).removed.isEmpty());
        QVERIFY(!sheet.emptyNote(kind)->isHidden());
    }

    /// Entries store into the plan: names (an empty device name too) and a
    /// frequency; an emptied frequency keeps the stored one without a toast.
    /// Return in an entry commits it and leaves the sheet open.
    void entriesStoreIntoThePlan()
    {
        const OtherSystemKind kind = OtherSystemKind::d6000;
        const QString id = sessions().addOfflineDevice(kind, QStringLiteral("Vox"), QString(), 2);
        const QString key = id + "/rx1";
        PlannedDevicesSheet sheet(m_manager->app(), {});
        sheet.show();
        CommitTextField* channel = sheet.field("n|d6000|" + key);
        CommitTextField* frequency = sheet.field("f|d6000|" + key);
        CommitTextField* device = sheet.field("dn|d6000|" + id);
        QVERIFY(channel && frequency && device);
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        channel->setFocus();
        QTRY_VERIFY(channel->hasFocus());

        QTest::keyClicks(channel, "Lead");
        QTest::keyClick(channel, Qt::Key_Return);
        QVERIFY(sheet.isVisible());
        frequency->setText(QStringLiteral("556,125"));
        QTest::keyClick(frequency, Qt::Key_Return);
        QCOMPARE(*sessions().plannedChannel(kind, id, key), (SessionChannel{key, 1, "Lead", 556125}));
        QCOMPARE(frequency->value(), "556.125");

        frequency->setText(QString());
        QTest::keyClick(frequency, Qt::Key_Return);
        QCOMPARE(sessions().plannedChannel(kind, id, key)->frequencyKHz, 556125);
        QCOMPARE(SessionTestKit::toast(), "");

        device->setText(QString());
        QTest::keyClick(device, Qt::Key_Return);
        QCOMPARE(sessions().plannedDevice(kind, id)->name, "");
        // The same entries, updated in place.
        QCOMPARE(sheet.field("n|d6000|" + key), channel);
        QVERIFY(sheet.isVisible());
    }

    /// "Done" closes; with an offline device anywhere the all-devices page
    /// follows, once the sheet has gone.
    void doneShowsAllDevicesWithOfflineOnes_data()
    {
        QTest::addColumn<bool>("withOffline");
        QTest::newRow("offline device") << true;
        QTest::newRow("real device only") << false;
    }
    void doneShowsAllDevicesWithOfflineOnes()
    {
        QFETCH(bool, withOffline);
        sessions().setPlanned(OtherSystemKind::psm1000, "10.0.0.1", "10.0.0.1", {}, "10.0.0.1/1", 1, {}, {},
                              {});
        if (withOffline)
            sessions().addOfflineDevice(OtherSystemKind::ulxd, QStringLiteral("Mic"), QString(), 1);
        m_manager->setHubPage(std::nullopt);
        PlannedDevicesSheet sheet(m_manager->app(), {});
        sheet.show();

        sheet.doneButton()->click();
        QVERIFY(!sheet.isVisible());
        QVERIFY(!m_manager->app().hubPage());
        QCoreApplication::processEvents();
        QVERIFY(m_manager->app().hubPage() ==
                (withOffline ? std::optional<HubPage>(HubPage::allDevices) : std::optional<HubPage>()));
    }

    void newOfflineStationFollowsTheClose()
    {
        // As the application's slot makes the sheet, its command bound to the context's tabs.
        SharedInstance<ShellSlots>::reset();
        ShellPages::install();
        const auto restore = qScopeGuard([] { SharedInstance<ShellSlots>::reset(); });
        const std::unique_ptr<QDialog> made(ShellSlots::shared().sheets.value(ShellSheet::planned)(
            ShellContext{*m_manager, nullptr}, nullptr));
        auto* sheet = qobject_cast<PlannedDevicesSheet*>(made.get());
        QVERIFY(sheet);
        sheet->show();
        sheet->newOfflineButton()->click();
        QVERIFY(!sheet->isVisible());
        QVERIFY(!m_manager->showNewOffline());
        QCoreApplication::processEvents();
        QVERIFY(m_manager->showNewOffline());
    }

    void addOpensTheWizardForOneFamily()
    {
        PlannedDevicesSheet sheet(m_manager->app(), {});
        sheet.show();
        sheet.addButton(OtherSystemKind::psm1000)->click();
        QVERIFY(sheet.wizard());
        QVERIFY(sheet.addingFor() == OtherSystemKind(OtherSystemKind::psm1000));
        sheet.wizard()->reject();
        QVERIFY(!sheet.addingFor());
    }
};

QTEST_MAIN(TestPlannedDevicesSheet)
#include "tst_planneddevicessheet.moc"
