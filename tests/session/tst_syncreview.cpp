// The sync banner's hiding rule and the sync sheet's choice: ticking,
// the selection button, keeping device values and sending per access mode.
#include "foundation/data/JSONValue.h"
#include "foundation/families/OtherSystemKind.h"
#include "session/SessionManager.h"
#include "session/planning/SyncReview.h"
#include "support/SessionTestKit.h"
#include "support/SyncDiffKit.h"
#include "support/TestLanguage.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QTest>

namespace {

// The keys run from p/1 to p/count and come out the same on each call. The "back" step of choice()
// needs that: the fifth row it brings back must count as the row dropped before, not as a new one.
QList<SyncDiff> reviewDiffs(int count)
{
    QList<SyncDiff> diffs;
    for (int n = 1; n <= count; ++n) {
        SyncDiff diff;
        diff.system = OtherSystemKind::psm1000;
        diff.channelKey = QStringLiteral("p/%1").arg(n);
        diffs.append(diff);
    }
    return diffs;
}

} // namespace

// The kit is a member because the planned differences, the recorded writes and the toast that the
// tests read all go through it.
class TestSyncReview : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionTestKit> m_kit;

private Q_SLOTS:
    // Qt Test calls this before each test function, and in a data-driven one before each row, so
    // no row sees the plans or writes of the row before it.
    void init() { m_kit = std::make_unique<SessionTestKit>(); }
    // Releasing the kit here means the old one is gone before the next init() builds its own; a
    // plain reassignment in init() would have both alive for a moment.
    void cleanup() { m_kit.reset(); }

    // The banner is hidden for one exact count, not up to a limit: after hiding at 3, both 2 and 4
    // show it again.
    void bannerHidesUntilTheCountChanges_data()
    {
        QTest::addColumn<std::optional<int>>("hiddenAt");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("shows");
        QTest::newRow("none") << std::optional<int>() << 0 << false;
        QTest::newRow("three") << std::optional<int>() << 3 << true;
        QTest::newRow("hidden at three, three") << std::optional(3) << 3 << false;
        QTest::newRow("hidden at three, two") << std::optional(3) << 2 << true;
        QTest::newRow("hidden at three, four") << std::optional(3) << 4 << true;
        // A count of 0 has nothing to report, so the banner stays away although 0 is not the count
        // it was hidden at.
        QTest::newRow("hidden at three, none") << std::optional(3) << 0 << false;
    }
    void bannerHidesUntilTheCountChanges()
    {
        QFETCH(std::optional<int>, hiddenAt);
        QFETCH(int, count);
        QFETCH(bool, shows);
        SyncBannerRule rule;
        // A row without a value leaves the rule as constructed, which stands for a banner nobody
        // has hidden yet.
        if (hiddenAt)
            rule.hide(*hiddenAt);
        QCOMPARE(rule.shows(count), shows);
        // Coming back to the count it was hidden at hides it again.
        if (hiddenAt) {
            QVERIFY(!rule.shows(*hiddenAt));
            // Asking about another count must not wipe the remembered one: after hide(3) and
            // shows(4) the rule still holds 3.
            QCOMPARE(rule.hiddenAt(), hiddenAt);
        }
    }

    void bannerMessageInBothLanguages()
    {
        QCOMPARE(
            SyncBannerRule::message(3),
            QStringLiteral("Session and device values differ (3) – e.g. a frequency or name was changed on "
                           "the device or in the session."));
        // The first comparison needs English to be in force when the function starts. The text is
        // made on each call, so switching here is enough for the next message to come out in
        // Estonian.
        setTestLanguage("et");
        QCOMPARE(SyncBannerRule::message(12),
                 QStringLiteral("Sessiooni ja seadmete väärtused erinevad (12) – nt sagedus või nimi muudeti "
                                "seadmes või sessioonis."));
    }

    void choice_data()
    {
        // Steps on five differences: "appear", "untick N", "toggle", "drop"
        // (the last row is gone), "back" (all five again).
        QTest::addColumn<QStringList>("steps");
        // The number of ticked rows is counted against the list as it stands after the last step,
        // not against the five rows at the start.
        QTest::addColumn<int>("ticked");
        // The button names what the next press will do, so it reads "Select none" only while every
        // row is ticked.
        QTest::addColumn<QString>("button");
        QTest::newRow("before appearing") << QStringList{} << 0 << "Select all";
        QTest::newRow("opening ticks all") << QStringList{"appear"} << 5 << "Select none";
        // The number is an index from 0, so "untick 2" clears the third row, p/3, and 5 - 1 = 4
        // rows stay ticked.
        QTest::newRow("one unticked") << QStringList{"appear", "untick 2"} << 4 << "Select all";
        QTest::newRow("select none") << QStringList{"appear", "toggle"} << 0 << "Select all";
        // Toggling a partly ticked list fills it up and does not invert each row: from 4 ticked it
        // goes to 5, where inverting would leave 1.
        QTest::newRow("select all again")
            << QStringList{"appear", "untick 2", "toggle"} << 5 << "Select none";
        // Only the first appear() ticks everything. If the second did so too, a sheet shown again
        // would lose the user's choice and this row would end at 5.
        QTest::newRow("second appearance keeps the choice")
            << QStringList{"appear", "untick 2", "appear"} << 4 << "Select all";
        // retain() forgets the tick of a row that has left the list. When p/5 returns it is
        // unticked, so 4 of 5 are chosen and nothing is sent that the user has not seen ticked.
        QTest::newRow("a row back later starts unticked")
            << QStringList{"appear", "drop", "back"} << 4 << "Select all";
    }
    void choice()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, ticked);
        QFETCH(QString, button);
        QList<SyncDiff> diffs = reviewDiffs(5);
        SyncReview review;
        for (const QString& step : std::as_const(steps)) {
            if (step == u"appear") {
                review.appear(diffs);
            } else if (step.startsWith(u"untick ")) {
                // The prefix "untick " is seven characters long, so mid(7) leaves the index. It
                // has to lie within the current list, as at() does no wrapping or clamping.
                review.setTicked(diffs.at(step.mid(7).toInt()).id(), false);
            } else if (step == u"toggle") {
                review.toggleAll(diffs);
            } else if (step == u"drop") {
                // The list shrinks first and retain() then gets the shorter one; with the old list
                // the dropped row would still count as present.
                diffs.removeLast();
                review.retain(diffs);
            } else if (step == u"back") {
                diffs = reviewDiffs(5);
                review.retain(diffs);
            }
        }
        // chosen() returns the ticked rows out of the list it is given. With no steps run,
        // appear() was never called, so nothing is ticked and the result is empty.
        QCOMPARE(review.chosen(diffs).size(), ticked);
        QCOMPARE(SyncReview::selectionText(review.allTicked(diffs)), button);
    }

    void sendWritesOnlineFamiliesAndNamesTheOthers_data()
    {
        QTest::addColumn<int>("d6000Access");
        QTest::addColumn<bool>("tickDigital");
        QTest::addColumn<QStringList>("d6000Writes");
        QTest::addColumn<QString>("toast");
        // The link records a write as device/channel=name, and the name sent is the planned one,
        // since sending carries the session's values to the device.
        const QStringList d6kWrites{"d6000-rx/rx1=Plan 1", "d6000-rx/rx2=Plan 2"};
        QTest::newRow("Digital 6000 view only") << int(SystemAccess::viewOnly) << true << QStringList{}
                                                << "Switch to Online to send: Digital 6000";
        QTest::newRow("Digital 6000 offline") << int(SystemAccess::offline) << true << QStringList{}
                                              << "Switch to Online to send: Digital 6000";
        QTest::newRow("all online") << int(SystemAccess::online) << true << d6kWrites << "";
        // Rows that are not ticked cannot be held back, so a view-only family without a tick
        // causes no toast.
        QTest::newRow("view-only rows left unticked")
            << int(SystemAccess::viewOnly) << false << QStringList{} << "";
    }
    void sendWritesOnlineFamiliesAndNamesTheOthers()
    {
        QFETCH(int, d6000Access);
        QFETCH(bool, tickDigital);
        QFETCH(QStringList, d6000Writes);
        QFETCH(QString, toast);
        // EW-DX stays online in every data row, so its two writes must go through whatever access
        // the second family has.
        planNameDifferences(*m_kit, OtherSystemKind::ewdx, 2, SystemAccess::online);
        planNameDifferences(*m_kit, OtherSystemKind::d6000, 2, SystemAccess::Value(d6000Access));
        const QList<SyncDiff> diffs = SessionSync::diffs();
        // Two channels in each of two families make four rows; a wrong number here would make the
        // later checks meaningless.
        QCOMPARE(diffs.size(), 4);
        SyncReview review;
        review.appear(diffs);
        if (!tickDigital) {
            for (const SyncDiff& diff : diffs) {
                if (diff.system == OtherSystemKind::d6000)
                    review.setTicked(diff.id(), false);
            }
        }
        review.send(diffs);
        QCOMPARE(m_kit->link(OtherSystemKind::ewdx).writes,
                 (QStringList{"ewdx-rx/1=Plan 1", "ewdx-rx/2=Plan 2"}));
        QCOMPARE(m_kit->link(OtherSystemKind::d6000).writes, d6000Writes);
        QCOMPARE(SessionTestKit::toast(), toast);
        // One family was written, and that clears the whole choice, the ticked Digital 6000 rows
        // that were held back included. Compare aRefusedSendKeepsTheChoiceForTheNextOne(), where
        // nothing at all was sent.
        QVERIFY(review.selected().isEmpty());
    }

    // When no ticked row can be sent, send() returns the families it skipped and leaves the ticks
    // as they were, so the user can change the access and press again.
    void aRefusedSendKeepsTheChoiceForTheNextOne()
    {
        planNameDifferences(*m_kit, OtherSystemKind::d6000, 3, SystemAccess::viewOnly);
        const QList<SyncDiff> diffs = SessionSync::diffs();
        SyncReview review;
        review.appear(diffs);
        // Index 1 is the row of rx2, which is why the second send below writes rx1 and rx3 only.
        review.setTicked(diffs.at(1).id(), false);
        const QSet<QString> chosen = review.selected();
        QCOMPARE(review.send(diffs), QList<OtherSystemKind>{OtherSystemKind::d6000});
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Switch to Online to send: Digital 6000"));
        QCOMPARE(review.selected(), chosen);
        QVERIFY(m_kit->link(OtherSystemKind::d6000).writes.isEmpty());

        // Only the access changes here; the review and the list are the same objects. The second
        // send succeeds because the access is looked up at the time of sending and not kept from
        // appear().
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::d6000);
        QVERIFY(review.send(diffs).isEmpty());
        QCOMPARE(m_kit->link(OtherSystemKind::d6000).writes,
                 (QStringList{"d6000-rx/rx1=Plan 1", "d6000-rx/rx3=Plan 3"}));
        QVERIFY(review.selected().isEmpty());
    }

    void skippedFamiliesInFamilyOrder()
    {
        // PSM 1000 before ULX-D, whichever was ticked first.
        planNameDifferences(*m_kit, OtherSystemKind::psm1000, 1, SystemAccess::viewOnly);
        planNameDifferences(*m_kit, OtherSystemKind::ulxd, 1, SystemAccess::viewOnly);
        QList<SyncDiff> diffs = SessionSync::diffs();
        // Turning the list round shows that the returned order comes from the families themselves
        // and not from the order of the rows.
        std::reverse(diffs.begin(), diffs.end());
        SyncReview review;
        review.appear(diffs);
        QCOMPARE(review.send(diffs),
                 (QList<OtherSystemKind>{OtherSystemKind::psm1000, OtherSystemKind::ulxd}));
        QCOMPARE(SessionTestKit::toast(), QStringLiteral("Switch to Online to send: Shure PSM 1000, ULX-D"));
        setTestLanguage("et");
        QCOMPARE(SyncReview::skippedText({OtherSystemKind::d6000}),
                 QStringLiteral("Saatmiseks lülita Online: Digital 6000"));
    }

    // Keeping moves values the other way from sending: the device's value goes into the session's
    // plan. The device is not written, so view-only access is enough.
    void keepTakesOnlyTheTickedDeviceValues()
    {
        planNameDifferences(*m_kit, OtherSystemKind::axient, 2, SystemAccess::viewOnly);
        const QList<SyncDiff> diffs = SessionSync::diffs();
        SyncReview review;
        review.appear(diffs);
        review.setTicked(diffs.at(1).id(), false);
        review.keep(diffs);
        QVERIFY(review.selected().isEmpty());
        QVERIFY(m_kit->link(OtherSystemKind::axient).writes.isEmpty());
        // The differences are worked out afresh here. The kept row no longer differs, so of two
        // rows only the unticked one is left.
        const QList<SyncDiff> left = SessionSync::diffs();
        QCOMPARE(left.size(), 1);
        QCOMPARE(left.at(0).id(), diffs.at(1).id());
        const std::optional<SessionDevice> planned =
            SessionManager::shared().plannedDevice(OtherSystemKind::axient, QStringLiteral("axient-rx"));
        // QVERIFY returns from the function when it fails, so the lines below never dereference an
        // empty optional.
        QVERIFY(planned);
        // The ticked first channel took the device's "Live 1", while the unticked second one still
        // has its planned name.
        QCOMPARE(planned->channels.at(0).name, QStringLiteral("Live 1"));
        QCOMPARE(planned->channels.at(1).name, QStringLiteral("Plan 2"));
    }

    // ULX-D is planned first but its block comes second: the family order decides, not the order
    // in which the differences arose.
    void blocksFollowTheFamilyOrder()
    {
        planNameDifferences(*m_kit, OtherSystemKind::ulxd, 1, SystemAccess::online);
        planNameDifferences(*m_kit, OtherSystemKind::d6000, 2, SystemAccess::viewOnly);
        const QList<SyncFamilyBlock> blocks = SyncReview::blocks(SessionSync::diffs());
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks.at(0).title, QStringLiteral("Digital 6000"));
        QCOMPARE(blocks.at(0).access, QStringLiteral("View only"));
        QCOMPARE(blocks.at(0).rows.size(), 2);
        QCOMPARE(blocks.at(1).title, QStringLiteral("ULX-D"));
        QCOMPARE(blocks.at(1).access, QStringLiteral("Editing allowed"));
        QCOMPARE(blocks.at(1).icon, QStringLiteral("mic.circle"));
    }

    void stationsWithASessionSetupInTabOrder()
    {
        const JSONValue setup = *JSONValue::parse(QByteArray(
            R"({"format":"TellarionSetup","version":1,"app":"Corvaneth Air","devices":[{"serial":"S1","name":"Mic"}]})"));
        SessionManager::shared().setOpenedStations(
            {{"10.0.0.9", "Hall", setup}, {"10.0.0.1", "Stage", setup}});
        QList<ReadTab> tabs;
        for (const char* host : {"10.0.0.1", "10.0.0.5", "10.0.0.9"}) {
            const StationManager::StorePtr store = StationManager::makeStore();
            WriteTab::of(store).connection->setPrefillHost(QString::fromLatin1(host));
            tabs.append(StationFaces::reading(store));
        }
        QCOMPARE(SyncReview::setupStations(tabs), (QList<ReadTab>{tabs.at(0), tabs.at(2)}));
        QVERIFY(SyncReview::setupStations({tabs.at(1)}).isEmpty());
    }
};

// The class with Q_OBJECT lives in a .cpp file, so moc's output has to be included after it for
// the test to link.
QTEST_MAIN(TestSyncReview)
#include "tst_syncreview.moc"
