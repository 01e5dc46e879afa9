/*
 * Exercises the charger tile with its name label, bay squares and menus, and compares the
 * temperature item where both must behave alike. Most tests build a record with heard() and hand
 * it straight to the widget; failedCharger() gets its record from the shared ChargerManager
 * through a scripted feed, and doubleClickWhileSaving() uses a fake device on loopback. Local
 * names, access mode and feature switches live outside the record in shared objects, so tests set
 * them before building a widget, or change them afterwards to see it follow. init() and cleanup()
 * renew the profile, clock, manager and feed around each test, in opposite orders.
 */
#include "fakes/FakeSSCDevice.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/kit/ToastCenter.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/ChargerFeed.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/l6000/ChargerNameLabel.h"
#include "ui/families/l6000/ChargerTemperatureItem.h"
#include "ui/families/l6000/ChargerTile.h"
#include "ui/families/l6000/SlotSquare.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

// Lists a freshly built menu's entries in order, with a dash for each separator, so one comparison
// covers texts, order and grouping. The menu has no parent and is deleted on return, so a test
// that wants to trigger an action builds its own.
QStringList tileMenuTexts(ChargerTile& tile)
{
    std::unique_ptr<QMenu> menu(tile.buildMenu(nullptr));
    QStringList out;
    for (const QAction* action : menu->actions())
        out.append(action->isSeparator() ? QStringLiteral("—") : action->text());
    return out;
}

// Looks at direct children only, so a bubble that belongs to a nested widget is not mistaken for
// this element's. An empty result means no bubble or one without text.
QString warningOf(const QWidget* element)
{
    const WarningTip* tip = element->findChild<WarningTip*>(QString(), Qt::FindDirectChildrenOnly);
    return tip ? tip->text() : QString();
}

// Writes the switch under the feature's own key in the user defaults, so it has to come after
// init() has set up the profile.
void setTileFeature(SystemFeature::Value feature, bool on)
{
    UserDefaults::standard().set(SystemFeature(feature).key(), on);
}

} // namespace

class TestChargerTile : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    // Supplies the manager's answers in place of real chargers. It works on the shared manager, so
    // it is created after the manager's reset and destroyed before the next one.
    std::unique_ptr<ChargerFeed> m_feed;

    /// A charger record heard `agoMs` before now (none: never).
    ChargerInfo heard(std::optional<qint64> agoMs, std::optional<QString> error = std::nullopt)
    {
        ChargerInfo info;
        // Local names are stored under this id, so tests pass info.id to setAlias() to reach this
        // record.
        info.id = info.targetKey = QStringLiteral("SN-1");
        info.name = QStringLiteral("Rack");
        info.host = QStringLiteral("10.0.0.1");
        // A negative value gives a time ahead of the clock: -5000 becomes now plus 5 s. With no
        // value lastSeen stays unset, which is not the same as heard long ago.
        if (agoMs)
            info.lastSeen = m_clock->clock.now().addMSecs(-*agoMs);
        info.error = std::move(error);
        return info;
    }

    /// The charger as the manager lists it after reading the host.
    ChargerInfo listed(const QString& host, const SSCFetchResult& reply)
    {
        // The answer is in place before the host is added, so the first read already finds it.
        m_feed->answer(host, reply);
        m_feed->add(host);
        const auto found = [&host] { return ChargerManager::shared().charger(ChargerFeed::id(host)); };
        // QVERIFY cannot be used in a function that returns a value. A timeout therefore gives an
        // empty record, and the caller has to check its id.
        if (!QTest::qWaitFor([&found] { return found().has_value(); }, TestRegistry::kTryGuardMs))
            return {};
        return *found();
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        m_clock = std::make_unique<ScopedManualClock>();
        SharedInstance<ChargerManager>::reset();
        m_feed = std::make_unique<ChargerFeed>();
        OtherSystems::shared().setEnabled(true, OtherSystemKind::l6000);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::l6000);
        // menu() can leave identify switched off, so both features are turned on again for each
        // test.
        setTileFeature(SystemFeature::chgIdentify, true);
        setTileFeature(SystemFeature::chgStorageMode, true);
    }
    void cleanup()
    {
        // The feed leaves first, while the manager it feeds still exists.
        m_feed.reset();
        SharedInstance<ChargerManager>::reset();
        m_clock.reset();
        m_profile.reset();
    }

    // Online: no error and heard less than 20 s ago (a time ahead counts).
    void onlineRule_data()
    {
        // The optional keeps "never heard" apart from "heard 0 ms ago".
        QTest::addColumn<std::optional<qint64>>("agoMs");
        QTest::addColumn<bool>("error");
        QTest::addColumn<bool>("online");
        QTest::newRow("3 s ago") << std::optional<qint64>(3000) << false << true;
        // This row and the next pin the limit: 19,999 ms is under 20,000 and online, 20,000 is
        // not.
        QTest::newRow("19.999 s ago") << std::optional<qint64>(19999) << false << true;
        QTest::newRow("exactly 20 s ago") << std::optional<qint64>(20000) << false << false;
        QTest::newRow("25 s ago") << std::optional<qint64>(25000) << false << false;
        // The age is -5000 ms, which is below the limit, so a clock set back does not turn a
        // charger grey.
        QTest::newRow("in the future") << std::optional<qint64>(-5000) << false << true;
        QTest::newRow("never") << std::optional<qint64>() << false << false;
        // The age alone would pass here; the error decides.
        QTest::newRow("an error, 2 s ago") << std::optional<qint64>(2000) << true << false;
    }
    void onlineRule()
    {
        QFETCH(std::optional<qint64>, agoMs);
        QFETCH(bool, error);
        QFETCH(bool, online);
        // The error is an empty string on purpose: that an error is present counts, not its text.
        ChargerTile tile(heard(agoMs, error ? std::optional<QString>(QString()) : std::nullopt), 1, {});
        QCOMPARE(tile.online(), online);
        QCOMPARE(tile.findChild<QWidget*>(QStringLiteral("statusDot"))->property("online").toBool(), online);
        // A tile at full strength may carry no effect at all, which counts as opacity 1.
        auto* fade = qobject_cast<QGraphicsOpacityEffect*>(tile.graphicsEffect());
        QCOMPARE(fade ? fade->opacity() : 1.0, online ? 1.0 : 0.5);
        // The tile is never shown, so isVisible() would be false for each child. isVisibleTo()
        // tells whether the button would appear along with the tile.
        QCOMPARE(tile.findChild<QToolButton*>(QStringLiteral("identify"))->isVisibleTo(&tile), online);
    }

    // A charger that answered 2 s ago and then failed: grey, faded, no
    // identify, and the triangle's bubble tells the charger's message.
    void failedCharger()
    {
        const ChargerInfo first =
            listed(QStringLiteral("10.0.0.1"), ChargerFeed::charger("10.0.0.1", "Rack"));
        // Catches the empty record that listed() returns after a timeout.
        QVERIFY(!first.id.isEmpty());
        // Time moves between the good read and the failed one, so the age of 2000 ms below proves
        // that a failed read leaves lastSeen alone.
        m_clock->clock.advance(2000);
        m_feed->silence(QStringLiteral("10.0.0.1"));
        // Set up before refresh(), so a pass that ends quickly is still counted.
        QSignalSpy passes(&ChargerManager::shared(), &ChargerManager::passFinished);
        ChargerManager::shared().refresh();
        QTRY_COMPARE(passes.size(), 1);
        const ChargerInfo failed = *ChargerManager::shared().charger(first.id);
        QVERIFY(failed.error && failed.lastSeen->msecsTo(m_clock->clock.now()) == 2000);

        ChargerTile tile(failed, 1, {});
        // 2 s is well under the 20 s limit, so it is the error that takes the tile offline.
        QVERIFY(!tile.online());
        QCOMPARE(qobject_cast<QGraphicsOpacityEffect*>(tile.graphicsEffect())->opacity(), 0.5);
        QVERIFY(!tile.findChild<QToolButton*>(QStringLiteral("identify"))->isVisibleTo(&tile));
        auto* triangle = tile.findChild<QLabel*>(QStringLiteral("warning"));
        QVERIFY(triangle->isVisibleTo(&tile));
        // Only the start is compared, as a line of advice follows the message.
        QVERIFY2(warningOf(triangle).startsWith(QStringLiteral("Charger message: ") + *failed.error + u'\n'),
                 qPrintable(warningOf(triangle)));
        // The family is live, so the dot warns in a bubble rather than a tooltip.
        auto* dot = tile.findChild<QWidget*>(QStringLiteral("statusDot"));
        QVERIFY(warningOf(dot).startsWith(QStringLiteral("Charger not responding.\n")));
        QVERIFY(dot->toolTip().isEmpty());
        // Offline nobody expects an answer: a plain tip only.
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::l6000);
        // The tile is not rebuilt: the one on hand has to swap its bubble for a tooltip when the
        // access mode changes.
        QVERIFY(warningOf(dot).isEmpty());
        QVERIFY(dot->toolTip().startsWith(QStringLiteral("Charger not responding.\n")));
    }

    void warningText_data()
    {
        // Text() is an absent value and Text("") a present but empty one; the rows below depend on
        // the difference.
        QTest::addColumn<std::optional<QString>>("error");
        QTest::addColumn<std::optional<QString>>("warnings");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("first");
        using Text = std::optional<QString>;
        QTest::newRow("error") << Text("Not responding") << Text() << true
                               << "Charger message: Not responding";
        // Both are joined into one message, the error first.
        QTest::newRow("error and warnings")
            << Text("E1") << Text("Fan") << true << "Charger message: E1 · Fan";
        // An empty error still raises the triangle, with a general text in place of the message.
        // Empty warnings, further down, raise nothing.
        QTest::newRow("an empty error")
            << Text("") << Text() << true << "The charger reported a warning (reason unknown)";
        QTest::newRow("warnings only") << Text() << Text("Hot") << true << "Charger message: Hot";
        QTest::newRow("empty warnings") << Text() << Text("") << false << "";
        QTest::newRow("neither") << Text() << Text() << false << "";
    }
    void warningText()
    {
        QFETCH(std::optional<QString>, error);
        QFETCH(std::optional<QString>, warnings);
        QFETCH(bool, shown);
        QFETCH(QString, first);
        ChargerInfo info = heard(1000, error);
        info.warnings = warnings;
        ChargerTile tile(info, 1, {});
        auto* triangle = tile.findChild<QLabel*>(QStringLiteral("warning"));
        QCOMPARE(triangle->isVisibleTo(&tile), shown);
        // A hidden triangle's bubble is left unchecked.
        if (!shown)
            return;
        QCOMPARE(warningOf(triangle),
                 first + u'\n' +
                     "Check the charger LEDs; if needed, reinsert the battery or restart the charger.");
    }

    // Modules 1…4 of two bays: a square per bay a module holds, a blank
    // panel where it has none (module type 0, or no entry at all).
    void bayGrid()
    {
        ChargerInfo info = heard(1000);
        // Module 2, bay 1, at 85 % and charging.
        ChargerSlot charging = ChargerFeed::bay(2, 1, 85, true);
        charging.timeToFullMin = 40;
        ChargerSlot noType = ChargerFeed::bay(1, 1, 60);
        // An unknown module type is not type 0: the bay still gets its square, as the check on
        // square(1, 1) shows.
        noType.moduleType.reset();
        ChargerSlot blank = ChargerFeed::bay(3, 1, std::nullopt);
        blank.present = false;
        // Type 0 marks a module place with nothing in it, so an entry in the list does not earn a
        // square here.
        blank.moduleType = 0;
        // Module 5 lies outside the tile's 1…4. The checks below have to hold with such an entry
        // in the list.
        ChargerSlot stray = ChargerFeed::bay(5, 1, 50);
        info.bays = {noType, charging, blank, stray};
        ChargerTile tile(info, 1, {});
        // noBays is checked with isVisible() below, which is true only for a widget whose window
        // is shown.
        tile.show();
        SlotSquare* square = tile.square(2, 1);
        QVERIFY(square);
        QCOMPARE(square->fillColor(), std::optional<QColor>(KitColors::blue()));
        QCOMPARE(square->chargeText(), QStringLiteral("85%"));
        QCOMPARE(square->toolTip(),
                 QStringLiteral("Slot 2-1: 85 % · charging · full in 40 min — click for all details"));
        QVERIFY(tile.square(1, 1));
        QVERIFY(!tile.square(3, 1));
        // Module 3 has an entry of type 0 and module 4 has no entry; both end up as the same kind
        // of panel.
        QCOMPARE(tile.blankPanel(3, 1)->toolTip(), QStringLiteral("Module 3: no module (blank panel)"));
        QCOMPARE(tile.blankPanel(4, 2)->toolTip(), QStringLiteral("Module 4: no module (blank panel)"));
        // The count belongs to the class, not to this tile, and just one of the bays is charging.
        QCOMPARE(SlotSquare::pulsingCount(), 1);
        QVERIFY(!tile.findChild<QLabel*>(QStringLiteral("noBays"))->isVisible());

        // The same tile gets a list without bays: the old squares have to go, and the pulsing
        // count has to fall back to 0 with them.
        info.bays.clear();
        tile.setInfo(info);
        QVERIFY(tile.findChild<QLabel*>(QStringLiteral("noBays"))->isVisible());
        QVERIFY(!tile.square(2, 1));
        QCOMPARE(SlotSquare::pulsingCount(), 0);
    }

    void sizes_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("side");
        QTest::addColumn<int>("weight");
        // Sizes out of range act like the nearest end: -1 gives the 30.0 of size 0, and 5 gives
        // the 48.0 of size 2.
        QTest::newRow("-1") << -1 << 30.0 << int(QFont::Bold);
        QTest::newRow("0") << 0 << 30.0 << int(QFont::Bold);
        QTest::newRow("1") << 1 << 38.0 << int(QFont::DemiBold);
        QTest::newRow("2") << 2 << 48.0 << int(QFont::DemiBold);
        QTest::newRow("5") << 5 << 48.0 << int(QFont::DemiBold);
    }
    void sizes()
    {
        QFETCH(int, size);
        ChargerInfo info = heard(1000);
        // One bay is needed, as its square is what gets measured.
        info.bays = {ChargerFeed::bay(1, 1, 50)};
        ChargerTile tile(info, size, {});
        QTEST(tile.square(1, 1)->side(), "side");
        QTEST(int(tile.nameLabel()->label()->font().weight()), "weight");
    }

    void menu_data()
    {
        // Three states: absent, on and off. Absent and off both offer to switch storage mode on.
        QTest::addColumn<std::optional<bool>>("storage");
        QTest::addColumn<bool>("alias");
        QTest::addColumn<bool>("removable");
        QTest::addColumn<bool>("identify");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("storage mode absent")
            << std::optional<bool>() << false << false << true
            << QStringList{"Save data to file", "Identify", "Storage mode on (batteries ~70 %)"};
        // The alias adds "Forget local name"; a remove callback adds the separator and "Remove
        // device…" together.
        QTest::newRow("storage on, alias, removable")
            << std::optional<bool>(true) << true << true << true
            << QStringList{"Save data to file", "Identify", "Storage mode off",
                           "Forget local name", "—",        "Remove device…"};
        // Switching the feature off takes "Identify" out of the menu instead of greying it.
        QTest::newRow("identify off")
            << std::optional<bool>(false) << false << true << false
            << QStringList{"Save data to file", "Storage mode on (batteries ~70 %)", "—", "Remove device…"};
    }
    void menu()
    {
        QFETCH(std::optional<bool>, storage);
        QFETCH(bool, alias);
        QFETCH(bool, removable);
        QFETCH(bool, identify);
        // Replaces the value from init() before the tile is built.
        setTileFeature(SystemFeature::chgIdentify, identify);
        ChargerInfo info = heard(1000);
        info.storageMode = storage;
        info.bays = {ChargerFeed::bay(1, 1, 50)};
        // The alias goes to the manager's names, not into the record, which keeps "Rack".
        if (alias)
            ChargerManager::shared().names().setAlias(QStringLiteral("Front"), info.id);
        int removed = 0;
        // An empty function stands for a charger that cannot be removed, and the tile then offers
        // no such entry.
        ChargerTile tile(info, 1, removable ? std::function<void()>([&removed] { ++removed; }) : nullptr);
        QTEST(tileMenuTexts(tile), "items");
        QCOMPARE(tile.findChild<QLabel*>(QStringLiteral("storageMode"))->isVisibleTo(&tile),
                 storage.value_or(false));
        // With identify off there is no bay menu at all: the result is null, which the comparison
        // below expects.
        std::unique_ptr<QMenu> bay(tile.buildBayMenu(1, 1, nullptr));
        QCOMPARE(bool(bay), identify);
        if (bay)
            QCOMPARE(bay->actions().value(0)->text(), QStringLiteral("Identify this bay"));
        QCOMPARE(tile.findChild<QToolButton*>(QStringLiteral("identify"))->isVisibleTo(&tile), identify);
        if (removable) {
            std::unique_ptr<QMenu> menu(tile.buildMenu(nullptr));
            // "Remove device…" is the last entry whenever it is offered.
            menu->actions().last()->trigger();
            // Waits, so the callback may also come through the event loop after trigger() has
            // returned.
            QTRY_COMPARE(removed, 1);
        }
    }

    // The storage item waits for writes to be allowed; forgetting the local
    // name brings the charger's own back.
    void menuActions()
    {
        ChargerInfo info = heard(1000);
        ChargerManager::shared().names().setAlias(QStringLiteral("Front"), info.id);
        ChargerTile tile(info, 1, {});
        QCOMPARE(tile.nameLabel()->text(), QStringLiteral("Front"));
        // Italics mark a name kept in this program, as opposed to the charger's own.
        QVERIFY(tile.nameLabel()->label()->font().italic());
        // Changed while the tile exists, so the tooltip has to follow; the menu below is built
        // afterwards and starts out view only.
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::l6000);
        QVERIFY(
            tile.nameLabel()->toolTip().contains(QStringLiteral("Renaming is locked: L 6000 is view only")));
        {
            std::unique_ptr<QMenu> menu(tile.buildMenu(nullptr));
            // The entries are save, identify, storage mode and forget, at 0 to 3. Storage mode
            // writes to the charger and is locked, while forgetting a local name does not and
            // still works.
            QVERIFY(!menu->actions().value(2)->isEnabled());
            menu->actions().value(3)->trigger();
        }
        QVERIFY(!ChargerManager::shared().names().hasAlias(info));
        QCOMPARE(tile.nameLabel()->text(), QStringLiteral("Rack"));
        QVERIFY(!tile.nameLabel()->label()->font().italic());
        // Back to save, identify and storage mode: "Forget local name" went with the alias.
        QCOMPARE(tileMenuTexts(tile).size(), 3);
    }

    void nameTips_data()
    {
        QTest::addColumn<QString>("alias");
        QTest::addColumn<QString>("ownName");
        // The mode travels as an int and is turned back into a SystemAccess::Value in nameTips().
        QTest::addColumn<int>("access");
        QTest::addColumn<QStringList>("lines");
        const QString local =
            QStringLiteral("Name saved in this program only – the charger did not allow changing it");
        QTest::newRow("plain") << ""
                               << "Rack" << int(SystemAccess::online)
                               << QStringList{"Double-click to rename the charger"};
        QTest::newRow("alias") << "Front"
                               << "Rack" << int(SystemAccess::online)
                               << QStringList{local, "The charger's own name: Rack",
                                              "Double-click to rename the charger"};
        // With no name from the charger, the line about it is left out instead of ending in
        // nothing.
        QTest::newRow("alias, no own name")
            << "Front"
            << "" << int(SystemAccess::online) << QStringList{local, "Double-click to rename the charger"};
        // The reason for the lock takes the place of the double-click hint.
        QTest::newRow("view only")
            << ""
            << "Rack" << int(SystemAccess::viewOnly)
            << QStringList{"Renaming is locked: L 6000 is view only – choose Online to make changes"};
    }
    void nameTips()
    {
        QFETCH(QString, alias);
        QFETCH(QString, ownName);
        QFETCH(int, access);
        // Set before the label is built, along with the alias below.
        OtherSystems::shared().setAccess(SystemAccess::Value(access), OtherSystemKind::l6000);
        ChargerInfo info = heard(1000);
        info.name = ownName;
        if (!alias.isEmpty())
            ChargerManager::shared().names().setAlias(alias, info.id);
        ChargerNameLabel label(info, QFont(), 150);
        // The tip speaks of double-clicking, so the label carries it only while it handles double
        // clicks itself.
        label.setHandlesDoubleClick(true);
        QTEST(label.tipText().split(u'\n'), "lines");
        QCOMPARE(label.toolTip(), KitLook::plainTip(label.tipText()));
        QCOMPARE(label.label()->font().italic(), !alias.isEmpty());
        // The tag and the italics go together: both appear exactly when there is an alias.
        QCOMPARE(label.tagMark()->isVisibleTo(&label), !alias.isEmpty());
        // Without double clicks it carries no tip.
        label.setHandlesDoubleClick(false);
        QVERIFY(label.toolTip().isEmpty());
    }

    // Editing starts from the shown name, with the field's hints; Esc goes
    // back, and the next edit starts again from the shown name.
    void editing()
    {
        ChargerInfo info = heard(1000);
        ChargerManager::shared().names().setAlias(QStringLiteral("Front"), info.id);
        ChargerNameLabel label(info, QFont(), 150);
        // Shown for real, so that isVisible() on the tag mark means something.
        label.show();
        label.setEditing(true);
        LimitedNameField* field = label.field();
        QVERIFY(field);
        // The field starts from the alias, not from "Rack" in the record.
        QCOMPARE(field->text(), QStringLiteral("Front"));
        QCOMPARE(field->placeholderText(), QStringLiteral("Charger name"));
        QCOMPARE(field->toolTip(),
                 QStringLiteral("Return or a click outside saves, Esc cancels (max 16 characters)"));
        QVERIFY(!label.tagMark()->isVisible());
        // Text that must not survive Esc, neither in the label nor in the next edit.
        field->setText(QStringLiteral("Other"));
        QTest::keyClick(field, Qt::Key_Escape);
        QVERIFY(!label.isEditing());
        QCOMPARE(label.text(), QStringLiteral("Front"));
        label.setEditing(true);
        // Asks the label for its field again, as the pointer from the first edit may no longer be
        // the current one.
        QCOMPARE(label.field()->text(), QStringLiteral("Front"));
    }

    // What the charger sends is shown as it is, never read as markup.
    void deviceTextIsPlain()
    {
        ChargerInfo info = heard(1000);
        // Name, host and warning each carry a tag, one for each place where the charger's text is
        // displayed.
        info.name = QStringLiteral("<b>Rack</b>");
        info.host = QStringLiteral("<i>host</i>");
        info.warnings = QStringLiteral("<u>hot</u>");
        ChargerTile tile(info, 1, {});
        QLabel* name = tile.nameLabel()->label();
        // A QLabel left on automatic format would take the tags for rich text and hide them.
        QCOMPARE(name->textFormat(), Qt::PlainText);
        QCOMPARE(name->text(), info.name);
        // Tooltips have no text format to set and guess rich text too, so the text has to go
        // through plainTip().
        QCOMPARE(tile.nameLabel()->toolTip(), KitLook::plainTip(tile.nameLabel()->tipText()));
        QCOMPARE(tile.findChild<QLabel*>(QStringLiteral("host"))->textFormat(), Qt::PlainText);
        // The tags must still stand in the bubble as they were sent.
        QVERIFY(warningOf(tile.findChild<QLabel*>(QStringLiteral("warning"))).contains(*info.warnings));

        ChargerTemperatureItem item(info, ChargerTemperature::kWarnAt, {});
        QVERIFY(item.shown().tip.contains(info.name));
        QCOMPARE(item.toolTip(), KitLook::plainTip(item.shown().tip));
        // Refreshes reuse the item's one warning bubble rather than stacking more.
        item.refresh();
        item.refresh();
        // Counts direct children only, which is where the item's own bubble sits.
        QCOMPARE(item.findChildren<WarningTip*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    }

    // While a new name is being written the label spins, and a double click
    // beeps with the manager's reason, on the tile and on the temperature strip alike.
    void doubleClickWhileSaving()
    {
        // A real charger on loopback, read and written by a manager of its own.
        m_feed.reset();
        // The manager that the feed had set up is dropped, so the next shared() call starts with
        // one that reads over the network. cleanup() copes with the feed being gone already.
        SharedInstance<ChargerManager>::reset();
        FakeSSCDevice device;
        device.setValue(QStringLiteral("device/identity/product"), "L 6000");
        device.setValue(QStringLiteral("device/identity/serial"), "77");
        device.setValue(QStringLiteral("device/name"), "Old");
        ChargerManager& manager = ChargerManager::shared();
        QVERIFY(manager.addManual(QStringLiteral("127.0.0.1:") + QString::number(device.port())));
        QTRY_COMPARE(manager.chargers().size(), 1);
        // A copy, so later changes in the manager's list do not touch it.
        const ChargerInfo info = manager.chargers().first();
        // Silenced after the first read and before the rename: the charger is known, but the write
        // gets no answer and stays open for the checks below.
        device.setMode(FakeSSCDevice::Mode::silent);
        manager.names().rename(info, QStringLiteral("New"));
        // Checked without waiting: the id is listed as soon as rename() returns, which is what the
        // spinner and the refusal below rely on.
        QVERIFY(manager.names().renaming().contains(info.id));

        ChargerTile tile(info, 1, {});
        tile.show();
        QVERIFY(tile.nameLabel()->spinner()->isVisible());
        QTest::mouseDClick(tile.nameLabel(), Qt::LeftButton);
        QVERIFY(!tile.nameLabel()->isEditing());
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>(QStringLiteral("Saving the name…")));

        // Overwrites the first toast, or the check below would pass on the message the tile left
        // behind.
        ToastCenter::shared().show(QStringLiteral("other"));
        ChargerTemperatureItem item(info, ChargerTemperature::kWarnAt, {});
        // The strip item's own way in: a single click, then the double one.
        item.handleClick(false);
        item.handleClick(true);
        QVERIFY(!item.isEditing());
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>(QStringLiteral("Saving the name…")));

        // The silent charger lets the write time out; the spinner goes with it.
        // Each second's datagrams land before the clock moves on, so a loaded
        // machine slows the write's timeout without running past it; once the
        // test failed the clock only runs on.
        QSignalSpy finished(&manager, &ChargerManager::renameFinished);
        // At most 60 seconds on the manual clock, ending as soon as the rename is reported
        // finished.
        for (int i = 0; i < 60 && finished.isEmpty(); ++i) {
            m_clock->clock.advance(1000);
            // QVERIFY2 returns from the function it stands in. The lambda limits that to this
            // step, so the loop still runs the clock on to the timeout and the rename is not left
            // open.
            if (!QTest::currentTestFailed())
                [] { QVERIFY2(WidgetsQuiet::settle(), "a second's datagrams never landed"); }();
        }
        // Exactly one report: zero means that 60 seconds were not enough, two that one rename
        // ended twice.
        QCOMPARE(finished.size(), 1);
        QVERIFY(!tile.nameLabel()->spinner()->isVisible());
    }
};

// QTEST_MAIN creates the application object, which must exist before a widget does.
QTEST_MAIN(TestChargerTile)
#include "tst_chargertile.moc"
