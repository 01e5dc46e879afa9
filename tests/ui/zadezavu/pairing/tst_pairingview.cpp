// The pairing page, its pre-flight block and the pairing banner on a
// loopback station whose live updates are off: polling of the waiting
// list, rows, pairing and its failures, the switch-on confirmation, the
// waiting hint, the banner's cards, "Pair all" and Done.

#include "fakes/LoopbackStation.h"
#include "foundation/kit/ToastCenter.h"
#include "manual/ManualNavigator.h"
#include "platform/SharedInstance.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/pairing/PairingBanner.h"
#include "ui/zadezavu/pairing/PairingView.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include <QCheckBox>
#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

// Device 11 has every field the rows show; device 12 has just a number and a type, which brings
// out the fallbacks: "SN ?", no pin label and the key "uid:12".
const char* const kTwoWaiting =
    R"([{"mtUid":11,"type":"SEK","serial":"111","frequencyRange":"470-550","pin":"4711"},
                                    {"mtUid":12,"type":"SKM"}])";

/// The page's own reads of the waiting list: with its stream down the store
/// re-reads every collection now and then, the paired devices among them.
qsizetype pairableReads(const LoopbackStation& station)
{
    // Takes the store's own re-reads out of the count by way of the paired list: three reads of
    // the waiting list and one of the paired list make two reads by the page. The two requests of
    // one re-read need not arrive together, so the result can be off for a moment, and callers
    // compare with QTRY_COMPARE.
    const QStringList lines = station.requestLines();
    return lines.count(QStringLiteral("GET /api/mts/pairable")) -
           lines.count(QStringLiteral("GET /api/mts/paired/all"));
}

} // namespace

// Each test talks to a fresh loopback station through a real store. connectStation() puts the
// station's documents in place first, then the widget under test is built on the store, and the
// checks read either the widget or the requests the station recorded. Time is moved by hand on the
// environment's clock.
class TestPairingView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // docs holds what the station serves and what a PUT left there, overrides replaces the answer
    // to one method and path, and the fake beneath keeps the request records.
    std::unique_ptr<LoopbackStation> m_station;
    // Empty until init() renews it, so that each test starts with its own store.
    TestStore m_store{nullptr};

    /// Connects with the stream refused (live updates off) and pairing as given.
    void connectStation(bool pairing, const char* waiting = "[]")
    {
        // The fault must be set before connecting, or the stream could open and the page would
        // have no reason to poll.
        m_station->fake().setFault(FakeStation::Fault::Unavailable, FakeStation::kStreamPath);
        m_station->docs.insert("/api/mts/pairing", JSONValue::object({{"enable", pairing}}));
        // The text is dereferenced without a check, so callers must pass valid JSON.
        m_station->docs.insert("/api/mts/pairable", *JSONValue::parse(QByteArray(waiting)));
        // Blocks until the connection attempt is over while the event loop keeps running, so the
        // mirror holds the documents above when the caller goes on.
        QCoro::waitFor(
            TestStore::connection(*m_store).connect(m_station->host(), LoopbackStation::kPassword, false));
        // A failed check returns from this helper alone; the test is marked as failed, but its
        // remaining lines still run.
        QCOMPARE(TestStore::connection(*m_store).state().kind(), StationState::ConnectionState::connected);
        QVERIFY(!StationNotices::liveUpdates(*m_store));
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        // Toasts and the requested manual section are shared by the whole process, so both start
        // anew; otherwise a message from an earlier test could satisfy a check.
        SharedInstance<ToastCenter>::reset();
        SharedInstance<ManualNavigator>::reset();
        m_station = std::make_unique<LoopbackStation>();
        QVERIFY(m_station->listening());
        m_store.renew();
    }
    void cleanup()
    {
        // An answerer may hold references to the locals of the test that set it, so it must not
        // stay beyond that test.
        ConfirmPrompt::setAnswerer({});
        // The store can be empty here when init() stopped before renew().
        if (m_store)
            TestStore::connection(*m_store).disconnect();
        // Gives queued events and deferred deletions a turn while the store still exists; after
        // that the store, the station and the environment go in the reverse of the order they were
        // made.
        QTest::qWait(1);
        m_store.reset();
        m_station.reset();
        m_env.reset();
    }

    void thePagePollsOnlyWhilePairingIsOnAndUpdatesAreNotLive()
    {
        connectStation(false);
        PairingView page(&TestStore::writes(*m_store), nullptr);
        page.show();
        QCOMPARE(page.emptyTitle()->text(), QStringLiteral("No devices"));
        QCOMPARE(page.emptyText()->text(), QStringLiteral("Turn on pairing mode."));
        QVERIFY(page.preflight()->isHidden());
        // Drops the requests made while connecting and showing the page, so the counts below start
        // at zero.
        m_station->fake().clearRecords();
        // Ten seconds would hold three polls of 3 s each if the page polled with pairing off.
        m_env->clock().advance(10000);
        // Lets requests under way arrive first; a count of zero taken right after the clock moved
        // would prove nothing.
        QVERIFY(WidgetsQuiet::settle());
        QTRY_COMPARE(pairableReads(*m_station), 0);

        // Switched on elsewhere: one read at once, then one every 3 s.
        m_station->docs.insert("/api/mts/pairing", JSONValue::object({{"enable", true}}));
        // Changing the station's document does not reach the mirror by itself, since live updates
        // are off. The refresh brings it over, and the page reacts to the mirror.
        QCoro::waitFor(m_store->refresh("/api/mts/pairing"));
        QTRY_COMPARE(pairableReads(*m_station), 1);
        QCOMPARE(page.emptyTitle()->text(), QStringLiteral("Waiting for devices…"));
        QTRY_COMPARE(page.pairingSwitch()->isChecked(), true);
        // The page must be waiting for its next poll before the clock moves; time that passes
        // earlier would not count towards that poll.
        QTRY_VERIFY(page.pollWaiting());
        // Stops one millisecond short of the interval, where no second read may happen; the single
        // millisecond after it brings the read.
        m_env->clock().advance(PairingView::kPollMs - 1);
        QVERIFY(WidgetsQuiet::settle());
        QTRY_COMPARE(pairableReads(*m_station), 1);
        m_env->clock().advance(1);
        QTRY_COMPARE(pairableReads(*m_station), 2);

        // Refresh reads whatever the mode.
        page.refreshButton()->click();
        QTRY_COMPARE(pairableReads(*m_station), 3);
    }

    void waitingRowsPairAndFail()
    {
        connectStation(true, kTwoWaiting);
        PairingView page(&TestStore::writes(*m_store), nullptr);
        page.show();
        QVERIFY(page.row(11) && page.row(12));
        QVERIFY(!page.emptyTitle()->isVisible());
        // A missing serial is shown as a question mark, so the title keeps its form.
        QCOMPARE(page.row(12)->findChild<QLabel*>("title")->text(), QStringLiteral("SKM · SN ?"));
        QCOMPARE(page.row(11)->findChild<QLabel*>("pin")->text(), QStringLiteral("4711"));
        QVERIFY(!page.row(12)->findChild<QLabel*>("pin"));
        // The expected text has two blanks after SKM, which has no serial here.
        QVERIFY(page.row(12)->findChild<QPushButton*>("pair")->toolTip().startsWith("Pairs SKM  with"));

        // A refused pair adds nothing and frees the row.
        m_station->overrides.insert({"POST", "/api/mts/paired/all"}, FakeStation::Response::json(500, "{}"));
        page.row(12)->findChild<QPushButton*>("pair")->click();
        // The row is marked busy within the click, before the station has answered.
        QVERIFY(page.busy().contains(12));
        QTRY_VERIFY(page.busy().isEmpty());
        QVERIFY(page.justPaired().isEmpty());
        QVERIFY(page.row(12)->isEnabled());

        m_station->overrides.clear();
        page.row(11)->findChild<QPushButton*>("pair")->click();
        // The entry is made of type and serial, "SEK 111", and the label below shows the same
        // text.
        QTRY_COMPARE(page.justPaired(), QStringList{"SEK 111"});
        QTRY_VERIFY(page.justPairedLabel()->isVisible());
        QVERIFY(page.justPairedLabel()->text().endsWith("Paired: SEK 111"));
        QVERIFY(m_station->requestLines().contains("POST /api/mts/paired/all"));
    }

    void theSwitchShowsTheMirroredState()
    {
        connectStation(false);
        PairingView page(&TestStore::writes(*m_store), nullptr);
        page.show();
        TestStore::usage(*m_store).setUserLock(true);
        // click() toggles the switch by itself, so the page must set it back to the mirrored state
        // at once when the station is locked.
        page.pairingSwitch()->click();
        QVERIFY(!page.pairingSwitch()->isChecked());
        // Checked a second time after things have settled, so that a late change of the switch or
        // a late PUT would show up.
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(!page.pairingSwitch()->isChecked());
        QVERIFY(m_station->requestLines().filter("PUT /api/mts/pairing").isEmpty());
        TestStore::usage(*m_store).setUserLock(false);
        page.pairingSwitch()->click();
        // Without the lock the click goes through to the station; the state is waited for because
        // the answer arrives later.
        QTRY_VERIFY(page.pairingSwitch()->isChecked());
    }

    void switchingOnAChannelAsksAndStopsWhenTheStationTurnedReadOnly()
    {
        connectStation(true);
        // One muted channel while pairing is on gives exactly one issue, the one with the "Switch
        // on" button.
        m_station->docs.insert("/api/rf/channels",
                               *JSONValue::parse(QByteArray(R"([{"rfChannelId":0,"rfState":"RfMuted"}])")));
        QCoro::waitFor(m_store->refresh("/api/rf/channels"));
        PairingPreflightWarnings block(&TestStore::writes(*m_store), nullptr);
        block.show();
        QCOMPARE(block.shownIssues().size(), 1);
        auto* switchOn = block.findChild<QPushButton*>("switchOn");
        QVERIFY(switchOn && switchOn->isEnabled());

        QString asked;
        // Answers in place of the message box. Locking the station before saying yes puts the
        // change between question and action, so the block has to look at the lock again after the
        // answer instead of relying on the state at the click.
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt& prompt) {
            asked = prompt.title;
            TestStore::usage(*m_store).setUserLock(true); // while the question is open
            return true;
        });
        m_station->fake().clearRecords();
        switchOn->click();
        // The question counts channels from one: rfChannelId 0 is "RF Channel 1".
        QCOMPARE(asked, QStringLiteral("Switch RF Channel 1 on (Active)?"));
        QCOMPARE(ToastCenter::shared().message(), StationNotices::readOnlyReason(*m_store));
        QVERIFY(WidgetsQuiet::settle());
        // filter() matches parts of a line. The slash at the end picks requests for a single
        // channel and leaves out reads of the whole list, "GET /api/rf/channels".
        QVERIFY(m_station->requestLines().filter("/api/rf/channels/").isEmpty());
        // The button is looked up anew each time, as the block may build its rows again when the
        // lock changes and an older pointer could then dangle.
        QTRY_VERIFY(!block.findChild<QPushButton*>("switchOn")->isEnabled());

        TestStore::usage(*m_store).setUserLock(false);
        ConfirmPrompt::setAnswerer([](QWidget*, const ConfirmPrompt&) { return true; });
        QTRY_VERIFY(block.findChild<QPushButton*>("switchOn")->isEnabled());
        block.findChild<QPushButton*>("switchOn")->click();
        QTRY_VERIFY(m_station->requestLines().contains("PUT /api/rf/channels/0"));
        // The station stored the body of the PUT, so this checks that the channel was sent with
        // its state changed from RfMuted to RfActive.
        QCOMPARE(m_station->docs.value("/api/rf/channels/0"),
                 *JSONValue::parse(QByteArray(R"({"rfChannelId":0,"rfState":"RfActive"})")));
    }

    // The real box over the window: the block does not wait in it. A block
    // that goes while it is up takes it along, unanswered; one made anew in
    // its place gets the answer and switches the channel on.
    void theSwitchOnQuestionLivesAsLongAsItsBlock_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("block gone") << true;
        QTest::newRow("block made anew, Switch on") << false;
    }
    // Both rows start alike, with the question open over the window. They part at "leave": the
    // first deletes the block and expects the box to go, the second hands the question to a new
    // block before it deletes the old one.
    void theSwitchOnQuestionLivesAsLongAsItsBlock()
    {
        QFETCH(bool, leave);
        connectStation(true);
        m_station->docs.insert("/api/rf/channels",
                               *JSONValue::parse(QByteArray(R"([{"rfChannelId":0,"rfState":"RfMuted"}])")));
        QCoro::waitFor(m_store->refresh("/api/rf/channels"));
        PromptWindow window;
        const auto makeBlock = [this] {
            return new PairingPreflightWarnings(&TestStore::writes(*m_store), nullptr);
        };
        PairingPreflightWarnings* block = window.hold(makeBlock());
        QVERIFY(window.expose());
        // From here on a line for a single channel means that the switch-on was sent.
        m_station->fake().clearRecords();
        block->findChild<QPushButton*>("switchOn")->click();
        // The click has returned although the box is open, so the test can act meanwhile. The
        // QPointer turns null when the box is deleted, which is how the first case sees it go.
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Switch RF Channel 1 on (Active)?"));
        if (leave) {
            delete block;
            QTRY_VERIFY(!box);
            // The question went away unanswered, so nothing may have been sent for the channel.
            QVERIFY(m_station->requestLines().filter("/api/rf/channels/").isEmpty());
            return;
        }
        PairingPreflightWarnings* next = window.hold(makeBlock());
        // The new block must take over before the old one is deleted. In the other order the box
        // would go with its block, as in the first case, and there would be no answer to pass on.
        AskerLink::succeed(block, next);
        delete block;
        QVERIFY(box && box->isVisible());
        // Return accepts the question. The old block is gone by now, so the PUT that follows shows
        // that its successor received the answer.
        QTest::keyClick(box, Qt::Key_Return);
        QTRY_VERIFY(m_station->requestLines().contains("PUT /api/rf/channels/0"));
    }

    void aRefusedSwitchOnIsTheStoresLastErrorAndTheWarningStays()
    {
        connectStation(true);
        m_station->docs.insert("/api/rf/channels",
                               *JSONValue::parse(QByteArray(R"([{"rfChannelId":0,"rfState":"RfMuted"}])")));
        QCoro::waitFor(m_store->refresh("/api/rf/channels"));
        // The refusal carries a plain text, which must turn up in the error message below.
        m_station->overrides.insert({"PUT", "/api/rf/channels/0"},
                                    FakeStation::Response::json(409, "channel held by the scanner"));
        PairingPreflightWarnings block(&TestStore::writes(*m_store), nullptr);
        block.show();
        ConfirmPrompt::setAnswerer([](QWidget*, const ConfirmPrompt&) { return true; });
        // Without clearing it, the wait for an error below would be satisfied at once by the old
        // one and the checks of its text would run too early.
        TestStore::writes(*m_store).path().setLastError(std::nullopt); // the refused stream's
        m_station->fake().clearRecords();
        block.findChild<QPushButton*>("switchOn")->click();
        QTRY_VERIFY(StationNotices::lastError(*m_store).has_value());
        // The message opens with method, path and status; the text from the station's answer is
        // looked for separately.
        QVERIFY(StationNotices::lastError(*m_store)->startsWith("PUT /api/rf/channels/0 → HTTP 409"));
        QVERIFY(StationNotices::lastError(*m_store)->contains("channel held by the scanner"));
        // The records were cleared just before the click, so this read of the list was made after
        // it.
        QTRY_VERIFY(m_station->requestLines().contains("GET /api/rf/channels"));
        QVERIFY(WidgetsQuiet::settle());
        // The channel is still muted, so the issue keeps its unmute fix, and the button must be
        // enabled again to allow another try.
        QCOMPARE(block.shownIssues().size(), 1);
        QCOMPARE(block.shownIssues().first().fix, PairingIssue::Fix::unmute);
        auto* switchOn = block.findChild<QPushButton*>("switchOn");
        QVERIFY(switchOn && switchOn->isEnabled());
    }

    void theHintFollowsThirtySecondsOfWaiting()
    {
        connectStation(true);
        // Passed to the block so that the manual button has a section to switch; declared first,
        // it also outlives the block.
        StationManager manager;
        PairingPreflightWarnings block(&TestStore::writes(*m_store), &manager);
        block.show();
        // One millisecond before the limit the hint must still be hidden; the next one completes
        // the wait.
        m_env->clock().advance(PairingPreflightWarnings::kHintAfterMs - 1);
        QVERIFY(!block.hintShown());
        m_env->clock().advance(1);
        QTRY_VERIFY(block.hintShown());
        auto* manual = block.findChild<QPushButton*>("manualPairing");
        QVERIFY(manual);
        manual->click();
        // The click does two things: it moves the manager to the manual and asks the navigator for
        // the pairing section there.
        QCOMPARE(manager.section(), AppSection(AppSection::manual));
        QCOMPARE(ManualNavigator::shared().requestedSectionId(), std::optional<QString>("mobile.pairing"));

        // A waiting device hides it; off and on again starts the wait afresh.
        TestStore::ingest(*m_store, "/api/mts/pairable",
                          *JSONValue::parse(QByteArray(R"([{"mtUid":5,"type":"SEK"}])")));
        QTRY_VERIFY(!block.hintShown());
        TestStore::ingest(*m_store, "/api/mts/pairable", JSONValue(JSONValue::Array{}));
        // The clock has not moved since the hint was hidden, so the wait already served is kept
        // while pairing stays on.
        QTRY_VERIFY(block.hintShown());
        TestStore::ingest(*m_store, "/api/mts/pairing", JSONValue::object({{"enable", false}}));
        QTRY_VERIFY(block.isHidden());
        TestStore::ingest(*m_store, "/api/mts/pairing", JSONValue::object({{"enable", true}}));
        QTRY_VERIFY(block.isVisible());
        // Turning pairing off and on clears the wait, unlike the device that came and went above;
        // the whole kHintAfterMs has to pass again.
        QVERIFY(!block.waitedLong());
        m_env->clock().advance(PairingPreflightWarnings::kHintAfterMs);
        QTRY_VERIFY(block.hintShown());
    }

    void theBannerPairsOneOrAllAndCloses()
    {
        connectStation(true, kTwoWaiting);
        PairingBanner banner(&TestStore::writes(*m_store), nullptr);
        banner.show();
        QVERIFY(banner.card(11) && banner.card(12));
        QCOMPARE(banner.card(12)->findChild<QLabel*>("serial")->text(), QStringLiteral("SN ?"));
        // The number is that of the devices waiting, two here.
        QCOMPARE(banner.pairAllButton()->text(), QStringLiteral("Pair all (2)"));
        QVERIFY(banner.pairAllButton()->isVisible());
        QVERIFY(banner.subtitleLabel()->text().endsWith("Turns off automatically in 5:00."));
        // Two ticks take the text from 5:00 to 4:56, four seconds. The remaining time therefore
        // follows the clock and does not drop by one second per tick.
        m_env->clock().advance(2 * PairingBanner::kTickMs);
        QTRY_VERIFY(banner.subtitleLabel()->text().endsWith("in 4:56."));

        // A failure does not stop the run; the keys of paired devices are told.
        m_station->overrides.insert({"POST", "/api/mts/paired/all"}, FakeStation::Response::json(500, "{}"));
        QSignalSpy paired(&banner, &PairingBanner::devicePaired);
        m_station->fake().clearRecords();
        // The button is disabled before any answer has come, which keeps a second run from
        // starting on top of this one.
        banner.pairAll();
        QVERIFY(!banner.pairAllButton()->isEnabled());
        // Both requests are refused, yet there are two of them: the run went on to the second
        // device after the first failure.
        QTRY_COMPARE(m_station->requestLines().count("POST /api/mts/paired/all"), 2);
        QTRY_VERIFY(banner.busy().isEmpty());
        QCOMPARE(paired.count(), 0);
        QVERIFY(banner.pairAllButton()->isEnabled());

        m_station->overrides.clear();
        // The station now lists one device, which the banner learns with its next read of the
        // waiting list; card 12 is in the banner before and after that.
        m_station->docs.insert("/api/mts/pairable",
                               *JSONValue::parse(QByteArray(R"([{"mtUid":12,"type":"SKM"}])")));
        banner.card(12)->findChild<QPushButton*>("pair")->click();
        QTRY_COMPARE(paired.count(), 1);
        // Device 12 has no serial, and the key told is its number with "uid:" in front.
        QCOMPARE(paired.first().first().toString(), QStringLiteral("uid:12"));
        QTRY_VERIFY(banner.pairAllButton()->isHidden()); // one left

        QSignalSpy closed(&banner, &PairingBanner::closed);
        m_station->fake().clearRecords();
        QTest::keyClick(&banner, Qt::Key_Escape);
        // The signal comes during the key press itself, and once. Turning pairing off needs a
        // request, so that part is waited for.
        QCOMPARE(closed.count(), 1);
        QTRY_VERIFY(m_station->requestLines().contains("PUT /api/mts/pairing"));
        QCOMPARE(m_station->docs.value("/api/mts/pairing"), JSONValue::object({{"enable", false}}));
    }

    void pageAndBannerFollowTheInterfaceScale()
    {
        connectStation(true, kTwoWaiting);
        PairingView page(&TestStore::writes(*m_store), nullptr);
        auto* title = page.findChild<QLabel*>("stepsTitle");
        auto* badge = page.findChild<QWidget*>("stepBadge");
        QVERIFY(title && badge);
        // Sizes are taken before the factor is set, so the test compares ratios and does not
        // depend on the platform's font.
        const double titlePoints = title->font().pointSizeF();
        const int badgeSide = badge->width();
        UIScale::setRootFactor(&page, 1.5);
        QCOMPARE(title->font().pointSizeF(), titlePoints * 1.5);
        // Widget widths are whole numbers, so the expected side is rounded: 21 would become 31.5
        // and then 32. The point size stays fractional and is compared as it is.
        QCOMPARE(badge->width(), qRound(badgeSide * 1.5));

        PairingBanner banner(&TestStore::writes(*m_store), nullptr);
        const double bannerPoints = banner.titleLabel()->font().pointSizeF();
        UIScale::setRootFactor(&banner, 1.5);
        QCOMPARE(banner.titleLabel()->font().pointSizeF(), bannerPoints * 1.5);
        // The card must still be found after the change of scale.
        QVERIFY(banner.card(11));
    }

    void theHideButtonDrawsACross()
    {
        connectStation(true, kTwoWaiting);
        PairingBanner banner(&TestStore::writes(*m_store), nullptr);
        QVERIFY(banner.card(11));
        auto* hide = banner.card(11)->findChild<QToolButton*>("hide");
        QVERIFY(hide);
        // A pixmap may come in device pixels or in another size than asked for; scaling the image
        // makes the fractions below fall on the same spots either way.
        const QImage image = hide->icon().pixmap(QSize(44, 44)).toImage().scaled(44, 44);
        const auto inked = [&image](double x, double y) {
            // Positions are fractions of the side: 0.3 of 44 is 13.2, read at pixel 13. Faint edge
            // pixels count as ink, too.
            return qAlpha(image.pixel(int(x * image.width()), int(y * image.height()))) > 0;
        };
        // Both strokes of the cross reach towards the corners; the middle of
        // each edge stays clear (a dot would leave the corners clear).
        QVERIFY(inked(0.5, 0.5));
        QVERIFY(inked(0.3, 0.3) && inked(0.7, 0.3) && inked(0.3, 0.7) && inked(0.7, 0.7));
        QVERIFY(!inked(0.5, 0.2) && !inked(0.2, 0.5));
    }

    void theHelpPopoverListsFiveSteps()
    {
        PairingHelpButton help;
        help.show();
        help.click();
        QVERIFY(help.popover());
        QStringList numbers;
        // findChildren() walks the children in their order, so the comparison covers the sequence
        // of the steps as well as their number.
        for (QLabel* label : help.popover()->findChildren<QLabel*>("stepNumber"))
            numbers << label->text();
        QCOMPARE(numbers, (QStringList{"1.", "2.", "3.", "4.", "5."}));
        // Closed while the button still exists, so no open popover is left for the next test.
        help.popover()->close();
    }
};

QTEST_MAIN(TestPairingView)
#include "tst_pairingview.moc"
