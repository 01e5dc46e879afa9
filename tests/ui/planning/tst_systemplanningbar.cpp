// The planning bar of a family page over fake families, offscreen.
#include "fakes/FakeFamily.h"
#include "fakes/FakeFamilyManager.h"
#include "session/SessionManager.h"
#include "support/SessionTestKit.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/planning/AddDevicesWizard.h"
#include "ui/planning/PlanningScreens.h"
#include "ui/planning/SystemPlanningBar.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/SystemPlanningSlot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The id doubles as the host, so two devices need different ids. lastSeen is stamped from the
// shared clock rather than the system time, which makes the device one that was seen at this very
// moment.
FamilyDevice barOnline(const QString& id)
{
    FamilyDevice device;
    device.id = id;
    device.host = id;
    device.lastSeen = Clock::shared().now();
    return device;
}

FamilyFound barWaiting(const QString& host)
{
    FamilyFound found;
    found.id = host;
    found.host = host;
    found.address = host;
    return found;
}

// Searches the whole tree below the bar by object name and gives null when nothing matches.
// Callers use the result unchecked, so the names passed here must stay equal to the object names
// the bar sets.
QWidget* barPart(QWidget& bar, const QString& name)
{
    return bar.findChild<QWidget*>(name);
}

} // namespace

class TestSystemPlanningBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;
    // Copy of the shared slots as they stood before the test; cleanup() puts it back.
    ShellSlots m_slots;
    /// What the slots were asked to open: "<sheet> <family>[ <only>]".
    QStringList m_opened;

    // Hands the session a plan that holds this one kind, each id serving as host too. Call it
    // before the bar is made when the test expects the bar to start with these devices.
    void plan(OtherSystemKind kind, const QStringList& ids)
    {
        QList<SessionDevice> devices;
        for (const QString& id : ids) {
            SessionDevice device;
            device.id = id;
            device.host = id;
            devices.append(device);
        }
        SessionManager::shared().setPlannedDevices({{kind.rawValue(), devices}});
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<SessionTestKit>();
        m_slots = ShellSlots::shared();
        m_opened.clear();
        ShellSlots& slots = ShellSlots::shared();
        // The recorders return null instead of a dialog, so a click comes straight back to the
        // test and only the entry in m_opened remains. They capture this, so they must not outlive
        // the test object.
        slots.bindDevicesSheet = [this](OtherSystemKind kind, const QStringList& only, QWidget*) -> QDialog* {
            m_opened.append(QStringLiteral("bind ") + kind.rawValue() + u' ' + only.join(u','));
            return nullptr;
        };
        // The number written is how many kinds were passed, not how many devices, and first()
        // needs a list that isn't empty.
        slots.rackOrderSheet = [this](const QList<OtherSystemKind>& kinds, QWidget*) -> QDialog* {
            m_opened.append(QStringLiteral("rack ") + kinds.first().rawValue() + u' ' +
                            QString::number(kinds.size()));
            return nullptr;
        };
        slots.plenqoImportSheet = [this](OtherSystemKind kind, QWidget*) -> QDialog* {
            m_opened.append(QStringLiteral("import ") + kind.rawValue());
            return nullptr;
        };
    }
    void cleanup()
    {
        // Overwriting the shared slots drops the recorders, and also whatever a test installed
        // there itself.
        ShellSlots::shared() = m_slots;
        m_kit.reset();
    }

    void chipAndWaitingElement_data()
    {
        QTest::addColumn<QStringList>("planned");
        QTest::addColumn<int>("waiting");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("element");
        // An empty chip or element text means that part must be hidden. Here a planned device with
        // an address for an id brings up neither.
        QTest::newRow("nothing") << QStringList{"10.0.0.9"} << 0 << QString() << QString();
        QTest::newRow("offline only")
            << QStringList{"offline-a", "offline-b", "10.0.0.9"} << 0 << QStringLiteral("2 offline devices")
            << QStringLiteral("Bind to real devices…");
        QTest::newRow("3 waiting") << QStringList{} << 3 << QString()
                                   << QStringLiteral("3 waiting on the network");
    }
    void chipAndWaitingElement()
    {
        QFETCH(QStringList, planned);
        QFETCH(int, waiting);
        QFETCH(QString, chip);
        QFETCH(QString, element);
        plan(OtherSystemKind::ewdx, planned);
        for (int i = 0; i < waiting; ++i)
            m_kit->link(OtherSystemKind::ewdx).found.append(barWaiting(QStringLiteral("10.0.3.%1").arg(i)));
        SystemPlanningBar bar(OtherSystemKind::ewdx);
        bar.resize(900, 40);
        // isVisible() is true only once the ancestors are shown too, so the bar has to be shown
        // before the checks.
        bar.show();
        QCOMPARE(barPart(bar, QStringLiteral("planningChip"))->isVisible(), !chip.isEmpty());
        // The text is read from the last label inside the chip, so a label added after it would
        // change what is compared.
        if (!chip.isEmpty())
            QCOMPARE(barPart(bar, QStringLiteral("planningChip"))->findChildren<QLabel*>().last()->text(),
                     chip);
        auto* capsule = bar.findChild<QAbstractButton*>(QStringLiteral("planningWaiting"));
        QCOMPARE(capsule->isVisible(), !element.isEmpty());
        if (!element.isEmpty())
            QCOMPARE(capsule->text(), element);
        QVERIFY(barPart(bar, QStringLiteral("planningPlan"))->isVisible());
        QVERIFY(barPart(bar, QStringLiteral("planningImport"))->isVisible());
    }

    // The device is added while the bar is already showing, and the checks follow without running
    // the event loop, so the bar has to redraw within the session's change.
    void followsThePlanAsItChanges()
    {
        SystemPlanningBar bar(OtherSystemKind::d6000);
        bar.show();
        QVERIFY(!barPart(bar, QStringLiteral("planningChip"))->isVisible());
        SessionManager::shared().addOfflineDevice(OtherSystemKind::d6000, QStringLiteral("A"),
                                                  QStringLiteral("EM 6000"), 2);
        QVERIFY(barPart(bar, QStringLiteral("planningChip"))->isVisible());
        QCOMPARE(bar.findChild<QAbstractButton*>(QStringLiteral("planningWaiting"))->text(),
                 QStringLiteral("Bind to real devices…"));
    }

    void rackButtonNeedsTwoOnline()
    {
        FakeFamily& d6000 = m_kit->link(OtherSystemKind::d6000);
        d6000.rack = {barOnline(QStringLiteral("rx1"))};
        SystemPlanningBar bar(OtherSystemKind::d6000);
        bar.show();
        auto* rack = bar.findChild<QPushButton*>(QStringLiteral("planningRack"));
        QVERIFY(rack->isVisible());
        QVERIFY(!rack->isEnabled());
        // Changing the fake's list doesn't tell the bar anything; the session change that follows
        // makes it read the list again.
        d6000.rack.append(barOnline(QStringLiteral("rx2")));
        SessionManager::shared().addOfflineDevice(OtherSystemKind::d6000, QStringLiteral("A"),
                                                  QStringLiteral("EM 6000"), 2); // a redraw
        QVERIFY(rack->isEnabled());
        QTest::mouseClick(rack, Qt::LeftButton);
        // The 1 counts the single kind passed on, although two devices are online. Comparing the
        // whole list also proves that one click opened one sheet.
        QCOMPARE(m_opened, QStringList{QStringLiteral("rack d6000 1")});
    }

    void noRackButtonWithoutTheFamilysRackOrder()
    {
        FakeFamilyManager plain;
        // Declared between the manager and the bar so that destruction runs the other way: the bar
        // goes first, then this scope, then the manager it refers to.
        const ScopedFamilyProvider stand(OtherSystemKind::psm1000, plain);
        SystemPlanningBar bar(OtherSystemKind::psm1000);
        bar.show();
        QVERIFY(!bar.findChild<QPushButton*>(QStringLiteral("planningRack"))->isVisible());
    }

    void buttonsOpenTheirSheetsForTheFamily()
    {
        // The offline device makes the waiting element visible, so there is something to click.
        plan(OtherSystemKind::axient, {QStringLiteral("offline-a")});
        QWidget window;
        auto* bar = new SystemPlanningBar(OtherSystemKind::axient, &window);
        window.show();
        QTest::mouseClick(bar->findChild<QAbstractButton*>(QStringLiteral("planningWaiting")),
                          Qt::LeftButton);
        QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("planningImport")), Qt::LeftButton);
        // The trailing space in "bind axient " comes from an empty list of single devices, which
        // means the request wasn't narrowed to some of them.
        QCOMPARE(m_opened, (QStringList{QStringLiteral("bind axient "), QStringLiteral("import axient")}));
        QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("planningPlan")), Qt::LeftButton);
        // The wizard doesn't pass through the recorders; it is looked up among the window's
        // descendants. The click must return while it is still open, so a wizard that blocked in
        // its own loop would hang the test here.
        auto* wizard = window.findChild<AddDevicesWizard*>();
        QVERIFY(wizard);
        QVERIFY(wizard->isVisible());
        QCOMPARE(wizard->plan().kinds(), QList<OtherSystemKind>{OtherSystemKind::axient});
        wizard->reject();
    }

    void narrowBarPutsTheWaitingElementOnASecondRow()
    {
        plan(OtherSystemKind::ulxd, {QStringLiteral("offline-a")});
        SystemPlanningBar bar(OtherSystemKind::ulxd);
        bar.resize(1200, 60);
        bar.show();
        // Lets the pending layout work finish, since the header settles on its rows only when it
        // is given its new width.
        QApplication::processEvents();
        auto* header = bar.findChild<AdaptiveHeader*>();
        QVERIFY(header->isOneRow());
        bar.resize(300, 120);
        QApplication::processEvents();
        QVERIFY(!header->isOneRow());
    }

    void narrowBarWrapsItsButtonsUncut_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("waiting");
        QTest::newRow("view-only, 330 px") << 330 << 0;
        QTest::newRow("view-only, 520 px") << 520 << 0;
        QTest::newRow("waiting, 330 px") << 330 << 2;
        QTest::newRow("waiting, 520 px") << 520 << 2;
    }
    // Each visible part must have at least its preferred width, lie inside the bar and overlap no
    // other. Their united rectangle then shows that they really wrapped and that the heights
    // follow.
    void narrowBarWrapsItsButtonsUncut()
    {
        QFETCH(int, width);
        QFETCH(int, waiting);
        plan(OtherSystemKind::d6000, {QStringLiteral("offline-a")});
        FakeFamily& d6000 = m_kit->link(OtherSystemKind::d6000);
        for (int i = 0; i < waiting; ++i)
            d6000.found.append(barWaiting(QStringLiteral("10.0.4.%1").arg(i)));
        // In a page column as the shell has it, so the bar gets its height for the width.
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        auto* bar = new SystemPlanningBar(OtherSystemKind::d6000);
        column->addWidget(bar);
        // The stretch takes the spare part of the page's 600 px, so the bar keeps the height it
        // asks for, which is compared with heightForWidth() below.
        column->addStretch(1);
        QVERIFY(bar->minimumSizeHint().width() <= width); // leaves the sidebar its width
        page.resize(width, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QApplication::processEvents();
        QCOMPARE(bar->width(), width);

        QList<QWidget*> parts;
        for (const char* name : {"planningChip", "planningPlan", "planningImport", "planningRack"})
            parts.append(barPart(*bar, QLatin1String(name)));
        parts.append(bar->findChild<QAbstractButton*>(QStringLiteral("planningWaiting")));
        // Starts as a null rectangle, which a union ignores, so it grows from the first visible
        // part.
        QRect used;
        for (int i = 0; i < parts.size(); ++i) {
            QWidget* part = parts[i];
            if (!part->isVisible())
                continue;
            QVERIFY2(part->width() >= part->sizeHint().width(), qPrintable(part->objectName()));
            // Parts may sit in different parents, so each is mapped into the bar's coordinates
            // before being compared.
            const QRect inBar(part->mapTo(bar, QPoint(0, 0)), part->size());
            QVERIFY2(bar->rect().contains(inBar), qPrintable(part->objectName()));
            // Looking only at earlier parts tests each pair once.
            for (int j = 0; j < i; ++j) {
                if (parts[j]->isVisible())
                    QVERIFY(!QRect(parts[j]->mapTo(bar, QPoint(0, 0)), parts[j]->size()).intersects(inBar));
            }
            used |= inBar;
        }
        auto* header = bar->findChild<AdaptiveHeader*>();
        QVERIFY(!header->isOneRow());
        QCOMPARE(header->height(), header->heightForWidth(header->width()));
        // geometry() is relative to the header's parent while used is relative to the bar, so this
        // relies on the header sitting directly in the bar.
        QVERIFY(header->geometry().bottom() >= used.bottom());
        QCOMPARE(bar->height(), bar->heightForWidth(width));
        // Parts side by side in one row would be about as tall as a single button; a taller union
        // means more than one row.
        QVERIFY(used.height() > bar->findChild<QPushButton*>(QStringLiteral("planningImport"))->height());
    }

    void slotShowsTheInstalledBarOnlyForAKind()
    {
        // Installs the real screens over the recorders, so the slot builds a real bar.
        PlanningScreens::install(ShellSlots::shared());
        SystemPlanningSlot slot;
        slot.setKind(std::nullopt);
        QVERIFY(slot.isHidden());
        slot.setKind(OtherSystemKind::ewdx);
        QVERIFY(!slot.isHidden());
        auto* bar = slot.findChild<SystemPlanningBar*>();
        QVERIFY(bar);
        QCOMPARE(bar->model().kind(), OtherSystemKind(OtherSystemKind::ewdx));
        slot.setKind(std::nullopt);
        QVERIFY(slot.isHidden());
        // The bar must have left the slot by the time setKind() returns. No event loop runs here,
        // so deleteLater() alone would still leave it to be found.
        QVERIFY(!slot.findChild<SystemPlanningBar*>());
    }
};

QTEST_MAIN(TestSystemPlanningBar)
#include "tst_systemplanningbar.moc"
