/*
 * Drives the chargers section and the screen around it as real widgets, with a scripted feed in
 * place of hardware and a clock the tests move by hand. A typical test scripts the answers, has
 * the shared ChargerManager read them, then checks what the tiles, count line, popover, removal
 * sheet or notes show. The manager, the access settings, the scale and the shell's slots are
 * process-wide, so every test starts from a fresh profile, clock, manager and feed. Answers go
 * into the feed before the read that should find them, and time passes for them only when the
 * clock is advanced.
 */
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/net/SSC.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/FamilyViewers.h"
#include "session/OtherDeviceRemoval.h"
#include "support/ChargerFeed.h"
#include "support/FixedSizes.h"
#include "support/ManualClock.h"
#include "support/PeerNameChecks.h"
#include "support/PeerNameSheets.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/l6000/ChargerNameLabel.h"
#include "ui/families/l6000/ChargerTile.h"
#include "ui/families/l6000/ChargersScreen.h"
#include "ui/families/l6000/ChargersSection.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSlots.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

// Each private slot is one test, and a slot ending in _data supplies the rows for the test of the
// same name. QtTest runs init() and cleanup() around every row, so rows share nothing through
// these members.
class TestChargersSection : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    // The feed and the manager work on this clock, so it is made before them and let go after
    // them. Tests reach it as m_clock->clock to let answers age and timers fall due without real
    // waiting.
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<ChargerFeed> m_feed;

    // Fetched anew on every call instead of being kept, because init() and cleanup() reset the
    // shared instance and a stored reference would dangle.
    static ChargerManager& chargers() { return ChargerManager::shared(); }

    /// Types the hosts while offline, then reads them all in one pass.
    void readAll(const QStringList& hosts)
    {
        // Adding hosts while online could start reads of the first ones before the last is in.
        // Going offline first holds them back, so the refresh below covers the whole list. An
        // empty list is allowed and simply reads again what is already listed.
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::l6000);
        for (const QString& host : hosts)
            m_feed->add(host);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::l6000);
        // The spy is made before refresh() so that the end of the pass cannot be missed. A timeout
        // fails the test but only leaves this helper: QVERIFY returns from the function it stands
        // in, and the calling test runs on.
        QSignalSpy passes(&chargers(), &ChargerManager::passFinished);
        chargers().refresh();
        QVERIFY(QTest::qWaitFor([&passes] { return !passes.isEmpty(); }, TestRegistry::kTryGuardMs));
    }
    void answerAll(const QStringList& hosts)
    {
        for (const QString& host : hosts)
            m_feed->answer(host, ChargerFeed::charger(host, QStringLiteral("Rack ") + host.section(u'.', 3)));
        readAll(hosts);
    }

    // Finds a label by object name anywhere below the widget, or gives null if there is none. The
    // tests depend on these object names, so renaming one in the UI means renaming it here too.
    static QLabel* label(const QWidget& in, const char* name)
    {
        return in.findChild<QLabel*>(QString::fromLatin1(name));
    }

private Q_SLOTS:
    // The order matters: the profile comes first so that settings are read from and written to it,
    // then the clock, and only then is the manager dropped so that its next use builds one under
    // both. Enabled and online are set explicitly because earlier tests leave the family switched
    // off, offline or view only.
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        setTestLanguage("en");
        m_clock = std::make_unique<ScopedManualClock>();
        SharedInstance<ChargerManager>::reset();
        m_feed = std::make_unique<ChargerFeed>();
        OtherSystems::shared().setEnabled(true, OtherSystemKind::l6000);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::l6000);
    }
    // Takes things down in the reverse order of init(), so the feed and the manager are gone
    // before the clock and the profile they use. The scale goes back to 1.0 here and not in the
    // test that raises it, because a failed check returns from that test early.
    void cleanup()
    {
        UIScaleController::shared().setFactor(1.0);
        m_feed.reset();
        SharedInstance<ChargerManager>::reset();
        m_clock.reset();
        m_profile.reset();
    }

    // A charger that tells a hostile or careless name, its identity read from
    // its reply's bytes to the section: the name shows as its characters,
    // cleaned as a peer's text, on one line no wider than a name may be, cut
    // with "…", its tips no longer than any tip.
    void peerNamesOnTheTiles_data() { PeerNameChecks::addRows(); }
    // Sends the name through encoding, parsing and the codec before it reaches a tile, so each
    // stage handles the text as it would for a real reply. The same expected text is checked after
    // the codec and again on screen, which tells whether a failure lies in reading or in showing.
    void peerNamesOnTheTiles()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        JSONValue::Object tree;
        SSC::insert({QStringLiteral("device"), QStringLiteral("name")}, JSONValue(sent), tree);
        SSC::insert({QStringLiteral("device"), QStringLiteral("identity"), QStringLiteral("product")},
                    JSONValue(QStringLiteral("L 6000")), tree);
        SSC::insert({QStringLiteral("device"), QStringLiteral("identity"), QStringLiteral("serial")},
                    JSONValue(QStringLiteral("L6K-9")), tree);
        // The tree is encoded to bytes and parsed back, not handed over directly, so that escapes
        // and unusual characters in the name pass through the parser as well.
        const std::optional<JSONValue> reply = SSC::parseReply(*JSONValue(tree).encodedBytes());
        QVERIFY(reply);
        QMap<QString, JSONValue> identity;
        // Picks out the paths the codec asks for and keys each by its parts joined with "/", so
        // device, name becomes "device/name". Paths the reply doesn't hold are left out of the
        // map, not entered as empty values.
        for (const QStringList& path : ChargerCodec::chargerIdentityPaths())
            if (const std::optional<JSONValue> value = SSC::value(path, *reply))
                identity.insert(path.join(u'/'), *value);
        QMap<QString, JSONValue> module;
        module.insert(QStringLiteral("slot1/type"), JSONValue(1));
        SSCFetchResult read = ChargerCodec::readCharger(identity, {module});
        // The codec is given only the identity and one module here. Reachability, host and bays
        // are filled in by hand to make a complete result the feed can serve.
        read.reachable = true;
        read.host = QStringLiteral("10.0.0.1");
        read.slots = {ChargerFeed::bay(1, 1, 40)};
        read.isCharger = true;
        QCOMPARE(read.name, kept);
        // The answer is in place before the host is added, since the family is online and nothing
        // here calls refresh(). The tile arrives by itself, which is why its count is waited for
        // below.
        m_feed->answer(read.host, read);
        m_feed->add(read.host);
        ChargersSection section(300, 2);
        section.show();
        QVERIFY(QTest::qWaitForWindowExposed(&section));
        QTRY_COMPARE(section.tiles().size(), 1);
        QVERIFY(WidgetsQuiet::settle());
        const QStringList faults = PeerNameChecks::faults(&section, kept);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // Its removal sheet lists it as the page does: one line, cut with "…".
        const QStringList sheet = PeerNameChecks::removalSheetFaults(
            OtherSystemKind::l6000, {ChargerManager::shared().chargers().value(0).id}, kept);
        QVERIFY2(sheet.isEmpty(), qPrintable(sheet.join(u'\n')));
    }

    // One with an error, one heard 25 s ago, one exactly 20 s ago, two 3 s ago.
    void onlineCount()
    {
        const QStringList hosts{"10.0.0.1", "10.0.0.2", "10.0.0.3", "10.0.0.4", "10.0.0.5"};
        m_feed->answer(hosts[0], ChargerFeed::charger(hosts[0], "A"));
        m_feed->answer(hosts[1], ChargerFeed::charger(hosts[1], "B"), 5000);
        m_feed->silence(hosts[2]);
        m_feed->answer(hosts[3], ChargerFeed::charger(hosts[3], "D"), 22000);
        m_feed->answer(hosts[4], ChargerFeed::charger(hosts[4], "E"), 22000);
        ChargersSection section(300, 2);
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::l6000);
        for (const QString& host : hosts)
            m_feed->add(host);
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::l6000);
        QSignalSpy passes(&chargers(), &ChargerManager::passFinished);
        chargers().refresh();
        // Brings the clock to the last scripted reply, so the pass can end. It still needs the
        // event loop to report that, hence the waiting compare.
        m_clock->clock.advance(22000);
        QTRY_COMPARE(passes.size(), 1);
        // Reaches 25 s in all, which makes D and E 3 s old and B exactly 20 s.
        m_clock->clock.advance(3000);
        QCOMPARE(chargers().chargers().size(), 5);
        QCOMPARE(section.countText(), QStringLiteral("2 / 5 online"));
        // This section is never shown, so the label is brought up to date by hand. countText()
        // works its text out when asked, so it also gives the Estonian wording below without
        // another refresh.
        section.refresh();
        QCOMPARE(label(section, "chargersCount")->text(), QStringLiteral("2 / 5 online"));
        QCOMPARE(section.tiles().size(), 5);
        setTestLanguage("et");
        QCOMPARE(section.countText(), QStringLiteral("2 / 5 võrgus"));
    }

    // Shown, the count follows the clock without a publication.
    void countFollowsTheClock()
    {
        answerAll({"10.0.0.1"});
        ChargersSection section(300, 2);
        section.show();
        // Waits until the shown section has registered as a viewer before the engine is stopped,
        // so that a late registration cannot start it again.
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::l6000), 1);
        chargers().stopEngine(); // no more reads: the charger's answer only ages
        QCoreApplication::processEvents();
        QCOMPARE(label(section, "chargersCount")->text(), QStringLiteral("1 / 1 online"));
        // Goes straight to the 20 s limit, at which a charger is no longer online. The label is
        // read right after, with no event processing and no refresh, so the update has to happen
        // within the advance itself.
        m_clock->clock.advance(20000);
        QCOMPARE(label(section, "chargersCount")->text(), QStringLiteral("0 / 1 online"));
        QVERIFY(!section.tile(ChargerFeed::id("10.0.0.1"))->online());
    }

    // Tiles are kept by charger id: a publication updates them, an open rename survives.
    void tilesUpdateInPlace()
    {
        answerAll({"10.0.0.1", "10.0.0.2"});
        ChargersSection section(300, 2);
        section.show();
        ChargerTile* tile = section.tile(ChargerFeed::id("10.0.0.1"));
        QVERIFY(tile);
        tile->nameLabel()->setEditing(true);
        // The new answer changes the name and brings a bay. Both must reach the tile's info and
        // squares while its name is being edited, without closing the editor.
        m_feed->answer("10.0.0.1", ChargerFeed::charger("10.0.0.1", "Renamed", {ChargerFeed::bay(1, 1, 40)}));
        readAll({});
        QCOMPARE(section.tile(ChargerFeed::id("10.0.0.1")), tile);
        QVERIFY(tile->nameLabel()->isEditing());
        QCOMPARE(tile->info().name, QStringLiteral("Renamed"));
        QVERIFY(tile->square(1, 1));
        // Taking away the second charger must leave the first one's tile object untouched, not
        // rebuild the list.
        chargers().removal().removeDevices({ChargerFeed::id("10.0.0.2")});
        QCOMPARE(section.tiles(), QList<QWidget*>{tile});
    }

    // The pages that embed the section make it before they place it: shown
    // in a page at 150 %, it looks as one made in place does, also a line
    // that appears only later.
    void madeBeforeItsPageTakesThePageScale()
    {
        answerAll({"10.0.0.1"});
        UIScaleController::shared().setFactor(1.5);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        // The page is made a scale root before either section exists. One section is built inside
        // it and takes the scale from the start; the other is built without a parent and comes
        // under the page only through addWidget(), so it has to take the scale then.
        UIScaleController::shared().addRoot(&page);
        auto* inPlace = new ChargersSection(200, 1, &page);
        auto* placed = new ChargersSection(200, 1);
        column->addWidget(inPlace);
        column->addWidget(placed);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Pairs the labels by position, which works because both sections build the same children
        // in the same order; the size check guards that. Labels hidden in the page are skipped, so
        // a line that appears later needs a second call. Point sizes are fractions, hence the
        // tolerance of 0.01.
        const auto sameTexts = [&page, inPlace, placed] {
            const QList<QLabel*> expected = inPlace->findChildren<QLabel*>();
            const QList<QLabel*> got = placed->findChildren<QLabel*>();
            QCOMPARE(got.size(), expected.size());
            for (qsizetype i = 0; i < got.size(); ++i) {
                if (got[i]->isVisibleTo(&page))
                    QVERIFY2(qAbs(got[i]->font().pointSizeF() - expected[i]->font().pointSizeF()) < 0.01,
                             qPrintable(got[i]->objectName() + u' ' + got[i]->text()));
            }
        };
        sameTexts();
        // The checks inside the lambda return only from the lambda, so the test has to ask whether
        // one failed before it goes on.
        if (QTest::currentTestFailed())
            return;
        const QLabel* count = placed->findChild<QLabel*>(QStringLiteral("chargersCount"));
        // Checks against an absolute value too, since the comparison above would also pass if both
        // sections were wrong in the same way. The label must have the unscaled text size times
        // 1.5, and a tile asked to be 200 wide must be 200 × 1.5 = 300.
        QVERIFY(qAbs(count->font().pointSizeF() - UIScale::textFont(nullptr, 1.0).pointSizeF() * 1.5) < 0.01);
        QCOMPARE(placed->tiles().constFirst()->width(), 300);

        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::l6000);
        // A refused write makes the status line appear, which gives a label that was hidden during
        // the first comparison. It must come up at the page's scale as well.
        chargers().guardWrite();
        QVERIFY(placed->statusLine()->isVisible());
        sameTexts();
    }

    void followsALiveScaleChange_data()
    {
        QTest::addColumn<bool>("page");
        QTest::newRow("section") << false;
        QTest::newRow("page") << true;
    }

    // The scale changed in the settings while shown: sized as one made at
    // the new scale.
    void followsALiveScaleChange()
    {
        QFETCH(bool, page);
        answerAll({"10.0.0.1"});
        // The factory builds either the bare section or the whole screen in the window it is
        // given; its second argument is not used. The casts give both branches of the conditional
        // one type, which the lambda's deduced return type needs.
        const auto [changed, made] = fixedSizesBesideMadeAt150(
            1.0,
            [page](QWidget& window, bool) {
                return page ? static_cast<QWidget*>(new ChargersScreen(&window))
                            : static_cast<QWidget*>(new ChargersSection(200, 1, &window));
            },
            {1000, 600});
        QCOMPARE(changed, made);
    }

    // Nothing listed: the empty row, whose link opens the popover at the header's button.
    void emptyRow()
    {
        ChargersSection section(300, 2);
        section.show();
        QVERIFY(section.findChild<QWidget*>(QStringLiteral("chargersEmpty"))->isVisible());
        QCOMPARE(label(section, "noChargers")->text(), QStringLiteral("No chargers found"));
        QCOMPARE(
            section.findChild<QWidget*>(QStringLiteral("chargersEmpty"))->toolTip(),
            QStringLiteral("No chargers found – the L 6000 must be switched on and on the same network as "
                           "this computer"));
        // The click comes from the link in the empty row, yet the popover's parent must be the
        // header's addIP button, so both ways of opening it end at the same place.
        section.findChild<QAbstractButton*>(QStringLiteral("emptyAdd"))->click();
        QVERIFY(section.addPopover());
        QCOMPARE(section.addPopover()->parentWidget(), section.findChild<QWidget*>(QStringLiteral("addIP")));
    }

    void addAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("manual");
        QTest::newRow("blanks around") << " 10.0.0.7 " << true << QStringList{"10.0.0.7"};
        QTest::newRow("a blank inside") << "10.0 .0.7" << false << QStringList{"10.0.0.8"};
        QTest::newRow("already added") << "10.0.0.8" << true << QStringList{"10.0.0.8"};
    }
    void addAddress()
    {
        QFETCH(QString, typed);
        QFETCH(bool, taken);
        if (QTest::currentDataTag() != QLatin1String("blanks around"))
            m_feed->add(QStringLiteral("10.0.0.8"));
        ChargersSection section(300, 2);
        section.show();
        section.openAdd();
        QLineEdit* field = section.addressField();
        QVERIFY(field);
        QCOMPARE(field->placeholderText(), QStringLiteral("e.g. 169.254.187.156"));
        QTest::keyClicks(field, typed);
        section.addPopover()->findChild<QPushButton*>(QStringLiteral("add"))->click();
        QTEST(chargers().manualIPs(), "manual");
        // A taken address closes the popover. A refused one leaves it open with the text exactly
        // as typed, so it can be corrected.
        QCOMPARE(bool(section.addPopover()), !taken);
        if (!taken) {
            QCOMPARE(field->text(), typed);
            return;
        }
        // After a successful add the next opening starts empty. Only text that wasn't added is
        // kept, as popoverKeepsText() checks.
        section.openAdd();
        QCOMPARE(section.addressField()->text(), QString());
    }

    // Closing without adding keeps the text for the next opening; Return adds.
    void popoverKeepsText()
    {
        ChargersSection section(300, 2);
        section.show();
        section.openAdd();
        QTest::keyClicks(section.addressField(), "10.0");
        section.addPopover()->close();
        // Closing may take a turn of the event loop, so the test waits for the popover to be gone;
        // otherwise openAdd() could meet the old one.
        QTRY_VERIFY(!section.addPopover());
        section.openAdd();
        QCOMPARE(section.addressField()->text(), QStringLiteral("10.0"));
        QTest::keyClicks(section.addressField(), ".0.9");
        QTest::keyClick(section.addressField(), Qt::Key_Return);
        QCOMPARE(chargers().manualIPs(), QStringList{"10.0.0.9"});
        QTRY_VERIFY(!section.addPopover());
    }

    // The typed addresses are listed with their × while the popover is open.
    void manualList()
    {
        m_feed->add(QStringLiteral("10.0.0.1"));
        m_feed->add(QStringLiteral("10.0.0.2"));
        ChargersSection section(300, 2);
        section.show();
        section.openAdd();
        QFrame* popover = section.addPopover();
        QCOMPARE(popover->findChildren<QWidget*>(QStringLiteral("manualRow")).size(), 2);
        QAbstractButton* remove = popover->findChild<QAbstractButton*>(QStringLiteral("removeManual"));
        QCOMPARE(remove->toolTip(),
                 KitLook::plainTip(QStringLiteral("Removes 10.0.0.1 from the manually added list")));
        remove->click();
        QCOMPARE(chargers().manualIPs(), QStringList{"10.0.0.2"});
        // The manager's list changes at once, but the row may go a little later, so only the row
        // count is waited for. Dropping a typed address is not the removal of a charger, hence no
        // offer to show removed ones.
        QTRY_COMPARE(popover->findChildren<QWidget*>(QStringLiteral("manualRow")).size(), 1);
        QVERIFY(section.addPopover());
        QVERIFY(!popover->findChild<QAbstractButton*>(QStringLiteral("showRemoved")));
    }

    // "Show removed chargers (2)" brings both back at once; the popover stays.
    void showRemoved()
    {
        for (const QString host : {"10.0.0.1", "10.0.0.2"}) {
            m_feed->answer(host, ChargerFeed::charger(host, host));
            // These chargers are announced and not typed, so they appear without entries in the
            // manual list. Nothing calls refresh(), so the list is waited for.
            m_feed->announce(host, host);
        }
        ChargersSection section(300, 2);
        section.show();
        QTRY_COMPARE(chargers().chargers().size(), 2);
        chargers().removal().removeDevices({ChargerFeed::id("10.0.0.1"), ChargerFeed::id("10.0.0.2")});
        QVERIFY(chargers().chargers().isEmpty());
        QVERIFY(section.tiles().isEmpty());
        section.openAdd();
        auto* show = section.addPopover()->findChild<QAbstractButton*>(QStringLiteral("showRemoved"));
        QVERIFY(show);
        QCOMPARE(show->text(), QStringLiteral("Show removed chargers (2)"));
        show->click();
        QCOMPARE(chargers().chargers().size(), 2);
        // Once nothing is removed any more, the stored key has to be gone altogether; an empty
        // list left under it would fail here.
        QVERIFY(!UserDefaults::standard().contains(ChargerManager::kRemovedKey));
        QVERIFY(section.addPopover());
        QTRY_VERIFY(!section.addPopover()->findChild<QAbstractButton*>(QStringLiteral("showRemoved")));
        QCOMPARE(section.tiles().size(), 2);
    }

    // A tile's removal opens the shell's sheet for that one charger; an id no
    // longer listed opens nothing.
    void removal()
    {
        answerAll({"10.0.0.1"});
        std::optional<OtherDeviceRemoval> asked;
        // Here slots is a plain variable name, which works only with Qt's lower-case keyword
        // macros turned off; the class uses Q_SLOTS for the same reason.
        ShellSlots& slots = ShellSlots::shared();
        const ShellSlots::RemovalSheetFactory before = slots.removalSheet;
        // Stands in for the shell's sheet: it records the request and returns a bare dialog owned
        // by the host widget. The factory is process-wide and captures a local by reference, so
        // the previous one is put back at the end.
        slots.removalSheet = [&asked](const OtherDeviceRemoval& request, QWidget* host) -> QDialog* {
            asked = request;
            return new QDialog(host);
        };
        ChargersSection section(300, 2);
        QVERIFY(section.requestRemoval(ChargerFeed::id("10.0.0.1")));
        QVERIFY(asked && section.removalSheet());
        QCOMPARE(asked->items.size(), 1);
        QCOMPARE(asked->items.first().name, QStringLiteral("Rack 1"));
        QCOMPARE(asked->items.first().detail, QStringLiteral("L 6000 · 10.0.0.1"));
        // Cleared so that the check after the second request shows whether the factory was called
        // again, not what the first call left behind.
        asked.reset();
        QVERIFY(!section.requestRemoval(QStringLiteral("SN-gone")));
        QVERIFY(!asked);
        slots.removalSheet = before;
    }

    // One viewer while shown, none while the family is switched off; offline
    // the search-again button is out of use.
    void viewerAndAccess()
    {
        {
            ChargersSection section(300, 2);
            section.show();
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::l6000), 1);
            OtherSystems::shared().setEnabled(false, OtherSystemKind::l6000);
            QVERIFY(!section.content()->isVisible());
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::l6000), 0);
            OtherSystems::shared().setEnabled(true, OtherSystemKind::l6000);
            // Offline, the shown section still counts as a viewer, but the engine must not run and
            // searching is disabled. View only forbids changes, not reading, so the button works
            // again.
            OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::l6000);
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::l6000), 1);
            QVERIFY(!chargers().engineRunning());
            QVERIFY(!section.refreshButton()->isEnabled());
            QCOMPARE(section.refreshButton()->toolTip(), QStringLiteral("Unavailable – L 6000 is offline"));
            OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::l6000);
            QVERIFY(section.refreshButton()->isEnabled());
        }
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::l6000), 0);
    }

    void statusLine()
    {
        ChargersSection section(300, 2);
        section.show();
        QVERIFY(!section.statusLine()->isVisible());
        OtherSystems::shared().setAccess(SystemAccess::viewOnly, OtherSystemKind::l6000);
        // Asks for permission to write while the family is view only; the refusal is what brings
        // up the line, which is hidden at first.
        chargers().guardWrite();
        QVERIFY(section.statusLine()->isVisible());
        QCOMPARE(section.statusLine()->text(),
                 QStringLiteral("L 6000 is view only – choose Online to make changes"));
    }

    void screenNote_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("access");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("text");
        // The family is online here, yet the note says it is turned off: being switched off wins
        // over the access setting. An empty symbol in the last row means no note at all.
        QTest::newRow("turned off") << false << int(SystemAccess::online) << "powersleep"
                                    << "L 6000 is turned off (Settings → Other systems)";
        QTest::newRow("offline") << true << int(SystemAccess::offline) << "powersleep"
                                 << SystemAccess(SystemAccess::offline).explanation();
        QTest::newRow("view only") << true << int(SystemAccess::viewOnly) << "eye"
                                   << SystemAccess(SystemAccess::viewOnly).explanation();
        QTest::newRow("online") << true << int(SystemAccess::online) << ""
                                << "";
    }
    void screenNote()
    {
        QFETCH(bool, enabled);
        QFETCH(int, access);
        QFETCH(QString, symbol);
        OtherSystems::shared().setAccess(SystemAccess::Value(access), OtherSystemKind::l6000);
        OtherSystems::shared().setEnabled(enabled, OtherSystemKind::l6000);
        ChargersScreen screen;
        screen.show();
        QCOMPARE(screen.note()->isVisible(), !symbol.isEmpty());
        // The section's content depends only on the family being enabled. Offline and view only
        // add a note but leave the tiles in place.
        QCOMPARE(screen.section()->content()->isVisible(), enabled);
        if (symbol.isEmpty())
            return;
        QCOMPARE(screen.noteSymbol(), symbol);
        QTEST(screen.noteText()->text(), "text");
    }

    // A reveal scrolls the tile to the middle and ends 3.5 s later; a second
    // reveal meanwhile is not ended by the first one's timer.
    void revealAndClear()
    {
        QStringList hosts;
        for (int i = 1; i <= 8; ++i)
            hosts.append(QStringLiteral("10.0.0.") + QString::number(i));
        answerAll(hosts);
        // Ties animations to the manual clock, so that advancing it by 300 ms completes the
        // scroll.
        ScopedManualAnimations animations(m_clock->clock);
        ChargersScreen screen;
        screen.resize(420, 400);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        const QString last = ChargerFeed::id("10.0.0.8");
        chargers().reveal(last);
        QCoreApplication::processEvents();
        m_clock->clock.advance(300);
        QScrollBar* bar = screen.scrollArea()->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        const ChargerTile* tile = screen.section()->tile(last);
        const int middle = tile->mapTo(screen.scrollArea()->viewport(), QPoint(0, tile->height() / 2)).y();
        // The last tile may be too near the end to reach the middle, so a bar at its maximum also
        // passes. Otherwise the tile's middle may be at most 1 pixel off the viewport's, which
        // allows for rounding.
        QVERIFY2(bar->value() == bar->maximum() ||
                     qAbs(middle - screen.scrollArea()->viewport()->height() / 2) <= 1,
                 qPrintable(QString::number(middle)));
        QVERIFY(tile->focused());

        const QString other = ChargerFeed::id("10.0.0.2");
        // The first reveal, at 0 s, would end at 3.5 s; the second comes at 300 + 1700 ms = 2 s
        // and lasts until 5.5 s. At 3.5 s the second charger must still have the focus, and 2 s
        // later it must be cleared.
        m_clock->clock.advance(1700); // 2 s after the first reveal
        chargers().reveal(other);
        m_clock->clock.advance(1500); // the first timer is due
        QCOMPARE(chargers().focusedChargerId(), std::optional<QString>(other));
        m_clock->clock.advance(2000);
        QCOMPARE(chargers().focusedChargerId(), std::nullopt);
    }

    // A charger not yet listed keeps its focus until it is listed.
    void revealBeforeListed()
    {
        answerAll({"10.0.0.1"});
        ChargersScreen screen;
        screen.show();
        const QString later = ChargerFeed::id("10.0.0.2");
        chargers().reveal(later);
        // Longer than the 3.5 s a reveal lasts, so the focus would be gone by now if its time ran
        // from the reveal and not from the listing.
        m_clock->clock.advance(5000);
        QCOMPARE(chargers().focusedChargerId(), std::optional<QString>(later));
        answerAll({"10.0.0.1", "10.0.0.2"});
        QVERIFY(screen.section()->tile(later));
        // The time starts when the charger is listed: at 3499 ms the focus is still there, and 1
        // ms more ends it. Reading the chargers moves no manual time, so nothing is used up before
        // this.
        m_clock->clock.advance(3499);
        QCOMPARE(chargers().focusedChargerId(), std::optional<QString>(later));
        m_clock->clock.advance(1);
        QCOMPARE(chargers().focusedChargerId(), std::nullopt);
    }
};

// Supplies main() with a full QApplication, which widgets need. The .moc include must follow
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestChargersSection)
#include "tst_chargerssection.moc"
