/*
 * Runs the temperature strip's charger item through its readings, reply age, clicks and renaming,
 * first on its own with hand-built records, then inside a real strip fed by the shared
 * ChargerManager. Reply age is measured on a manual clock, so tests advance that clock instead of
 * waiting, while the double-click delay runs on real time in the event loop. Manager, access mode
 * and language are process-wide, so init() sets them anew before each test and cleanup() takes the
 * manager down before the clock and the profile.
 */
#include "fakes/FakeSSCDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/kit/ToastCenter.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"
#include "support/TestFonts.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/l6000/ChargerNameLabel.h"
#include "ui/families/l6000/ChargerTemperatureItem.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/zadezavu/tiles/TemperatureStrip.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QStyleHints>
#include <QTest>

namespace {

/// The strip's items that are chargers', in order.
QList<ChargerTemperatureItem*> chargerItems(const TemperatureStrip& strip)
{
    // Keeps the strip's order and skips items of another type. With no charger the list is empty,
    // so value(0) gives a null pointer, while first() must not be called on it.
    QList<ChargerTemperatureItem*> out;
    for (QWidget* item : strip.familyItems()) {
        if (auto* charger = qobject_cast<ChargerTemperatureItem*>(item))
            out.append(charger);
    }
    return out;
}

} // namespace

class TestChargerTemperatureItem : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    // charger() reads this clock, so a record can be built only after init() has run.
    std::unique_ptr<ScopedManualClock> m_clock;

    /// A charger read now with bays at the given temperatures (NaN: no battery).
    ChargerInfo charger(const QList<double>& temps)
    {
        ChargerInfo info;
        info.id = info.targetKey = QStringLiteral("ip:10.0.0.4");
        info.name = QStringLiteral("Rack");
        // Stamped with the manual clock, so the record has age zero until a test advances it.
        info.lastSeen = m_clock->clock.now();
        // Bays are numbered from 1 in module 1: {31.5, 36.0, NaN} becomes 1-1, 1-2 and 1-3, the
        // last one absent and with its temperature left unset.
        for (int i = 0; i < temps.size(); ++i) {
            ChargerSlot slot;
            slot.id = QStringLiteral("1-") + QString::number(i + 1);
            slot.present = !std::isnan(temps.at(i));
            if (slot.present)
                slot.temperature = temps.at(i);
            info.bays.append(slot);
        }
        return info;
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        // The expected texts are English, so the language is fixed before a widget builds its
        // strings.
        setTestLanguage("en");
        m_clock = std::make_unique<ScopedManualClock>();
        SharedInstance<ChargerManager>::reset();
        // Tests here switch to offline or view only; setting both values again keeps one test's
        // access from reaching the next.
        OtherSystems::shared().setEnabled(true, OtherSystemKind::l6000);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::l6000);
    }
    void cleanup()
    {
        // The reverse of init(): the manager goes while the clock and profile are still there.
        SharedInstance<ChargerManager>::reset();
        m_clock.reset();
        m_profile.reset();
    }

    void values_data()
    {
        QTest::addColumn<QList<double>>("temps");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<QString>("line");
        const double none = std::nan("");
        // The value comes from the warmer bay, 36.0 rather than 31.5. The empty third bay takes no
        // part in it but still gets its own line in the tip.
        QTest::newRow("warm") << QList<double>{31.5, 36.0, none} << "36 °C" << true << "Slot 1-3: empty";
        QTest::newRow("cool") << QList<double>{20.0} << "20 °C" << false << "Slot 1-1: 20 °C";
        QTest::newRow("no temperatures")
            << QList<double>{} << "No batteries" << false << "No batteries in the charger";
    }
    void values()
    {
        QFETCH(QList<double>, temps);
        ChargerTemperatureItem item(charger(temps), ChargerTemperature::kWarnAt, {});
        QTEST(item.shown().value, "value");
        QTEST(item.shown().alert, "alert");
        QFETCH(QString, line);
        // Splitting first makes this a match on a whole line, so a longer line that merely
        // contains the text does not pass.
        QVERIFY2(item.shown().tip.split('\n').contains(line), qPrintable(item.shown().tip));
        QVERIFY(item.shown().tip.startsWith("L 6000 – Rack\n"));
        // A temperature that counts up keeps its width in fixed-pitch digits.
        const auto* value = item.findChild<QLabel*>(QStringLiteral("tempValue"));
        QVERIFY(value);
        QVERIFY(TestFonts::setInOneWidth(value));
    }

    // Drawn 19 s after its last answer it shows its values; at 20 s "no reply", dimmed, in a bubble.
    void replyAge()
    {
        ChargerTemperatureItem item(charger({40.0}), ChargerTemperature::kWarnAt, {});
        // The record was stamped at the start, so its age is now 19,000 ms, still under the limit.
        m_clock->clock.advance(19'000);
        item.refresh();
        QCOMPARE(item.shown().value, QStringLiteral("40 °C"));
        QVERIFY(!item.shown().dimmed);
        // 19,000 + 1,000 = 20,000 ms: the limit itself already counts as no reply.
        m_clock->clock.advance(1'000);
        item.refresh();
        QCOMPARE(item.shown().value, QStringLiteral("no reply"));
        QVERIFY(item.shown().dimmed && item.shown().alert && !item.shown().celsius);
        QVERIFY(item.shown().tip.contains("Charger not responding – check power and network connection"));
        QVERIFY(item.shown().tip.contains("Renaming is locked: The charger is not responding"));
        // The reply is still 20 s old, yet the chosen offline mode takes precedence over the
        // missing answer and lifts the alert.
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::l6000);
        item.refresh();
        QCOMPARE(item.shown().value, QStringLiteral("Offline"));
        QVERIFY(!item.shown().alert);
    }

    // A single click opens the charger only after the double-click interval;
    // a double click renames (or beeps with the reason) and never opens it.
    void clicks()
    {
        // Declared before both items, whose callbacks hold it by reference, so it outlives them.
        int opened = 0;
        ChargerTemperatureItem item(charger({30.0}), ChargerTemperature::kWarnAt, [&opened] { ++opened; });
        item.show();
        QTest::mouseClick(&item, Qt::LeftButton);
        QVERIFY(item.clickPending());
        QCOMPARE(opened, 0);
        QTRY_COMPARE_WITH_TIMEOUT(
            opened, 1, QGuiApplication::styleHints()->mouseDoubleClickInterval() + TestRegistry::kTryGuardMs);

        // A double click arrives as a single click followed by a double one. The first call starts
        // the delayed opening, the second has to cancel it.
        item.handleClick(false);
        item.handleClick(true);
        QVERIFY(!item.clickPending());
        QVERIFY(item.isEditing());
        // Waits past the interval: a count still at 1 shows that the opening was dropped, not just
        // postponed.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QCOMPARE(opened, 1);

        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::l6000);
        ChargerTemperatureItem locked(charger({30.0}), ChargerTemperature::kWarnAt, [&opened] { ++opened; });
        locked.handleClick(false);
        locked.handleClick(true);
        QVERIFY(!locked.isEditing());
        QCOMPARE(
            ToastCenter::shared().message(),
            std::optional<QString>(QStringLiteral("L 6000 is view only – choose Online to make changes")));
    }

    // A double click opens the name field; Return writes the name to the charger.
    void renameFromTheStrip()
    {
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/identity/product"), "L 6000");
        device.setValue(QStringLiteral("device/identity/serial"), "77");
        device.setValue(QStringLiteral("device/name"), "Old");
        ChargerManager& manager = ChargerManager::shared();
        QVERIFY(manager.addManual(QStringLiteral("127.0.0.1:") + QString::number(device.port())));
        // Reading runs through the event loop. The strip is built once the charger is listed, so
        // its item can be fetched right away.
        QTRY_COMPARE(manager.chargers().size(), 1);
        TemperatureStrip strip(nullptr, nullptr);
        strip.show();
        ChargerTemperatureItem* item = chargerItems(strip).value(0);
        QVERIFY(item);
        QCOMPARE(item->title(), QStringLiteral("Old"));
        item->handleClick(false);
        item->handleClick(true);
        QVERIFY(item->isEditing());
        LimitedNameField* field = item->findChild<LimitedNameField*>();
        QVERIFY(field);
        // Typing replaces the selection; without it "Stage" would be added to "Old".
        field->selectAll();
        QTest::keyClicks(field, "Stage");
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(manager.chargers().first().name, QStringLiteral("Stage"));
        // Asks the device itself, which tells a written name from one kept in the program.
        QCOMPARE(device.storedValue(QStringLiteral("device/name"))->stringValue(), QStringLiteral("Stage"));
        QTRY_VERIFY(!item->isEditing());
        // The same pointer as before: a rename updates the item and does not replace it.
        QCOMPARE(chargerItems(strip).value(0), item);
        QCOMPARE(item->title(), QStringLiteral("Stage"));
    }

    // The strip shows one item per charger and keeps it across refreshes.
    void stripKeepsItems()
    {
        ChargerManager& manager = ChargerManager::shared();
        // Stands in for the network. The host doubles as serial number, so two addresses read as
        // two chargers. The lambda captures nothing, as a coroutine's captures live in the lambda
        // object and not in its frame.
        manager.reads().setFetcher([](SSCEndpoint endpoint) -> QCoro::Task<SSCFetchResult> {
            SSCFetchResult r;
            r.reachable = r.isCharger = true;
            r.serial = endpoint.host;
            co_return r;
        });
        QVERIFY(manager.addManual(QStringLiteral("10.0.0.1")));
        QTRY_COMPARE(manager.chargers().size(), 1);
        TemperatureStrip strip(nullptr, nullptr);
        strip.refresh();
        QCOMPARE(chargerItems(strip).size(), 1);
        ChargerTemperatureItem* first = chargerItems(strip).first();
        QVERIFY(manager.addManual(QStringLiteral("10.0.0.2")));
        // No refresh() is called here: the strip has to follow the manager by itself.
        QTRY_COMPARE(chargerItems(strip).size(), 2);
        QVERIFY(chargerItems(strip).contains(first));
        manager.removal().removeDevices({QStringLiteral("10.0.0.1")});
        // Compared without waiting, so the item must be gone when removeDevices() returns. `first`
        // stood for that charger and is not used again.
        QCOMPARE(chargerItems(strip).size(), 1);
    }
};

// Q_OBJECT stands in a .cpp, so the moc output is included below the class it describes.
QTEST_MAIN(TestChargerTemperatureItem)
#include "tst_chargertemperatureitem.moc"
