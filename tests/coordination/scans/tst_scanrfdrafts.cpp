// The scan page's RF channel drafts without widgets: a draft within 1 kHz
// of the channel's frequency is none, the steps along the 8 MHz TV raster
// and the centre, and the problems a draft is checked for (the station's
// own channels, the other open stations, the licensed ranges), which also
// mark the chart's previews.

#include "coordination/scans/ScanRFDrafts.h"
#include "support/ListStationTabs.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationWrites.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

using OptionalKHz = std::optional<double>;

namespace {

// Returns a copy, so a patch made to the store afterwards does not show in it; tests that patch a
// channel first must read it after the patch. An id the store does not hold ends the whole run
// through qFatal, which spares callers a check.
RFChannel draftChannel(const StationRead& store, qint64 id)
{
    for (const RFChannel& c : store.rfChannels()) {
        if (c.id == id)
            return c;
    }
    qFatal("no RF channel %lld", static_cast<long long>(id));
}

// Builds a licence resource from start and end pairs in kHz, one zone object for each pair in the
// order given. A test has to ingest it under ResourcePaths::kRestrictions before problems() or
// previews() can take it into account.
JSONValue draftLicence(const QList<std::pair<int, int>>& rangesKHz)
{
    JSONValue::Array zones;
    for (const auto& [start, end] : rangesKHz)
        zones.append(JSONValue::object({{"start", start}, {"end", end}}));
    return JSONValue::object({{"allowedFreq", JSONValue(zones)}});
}

} // namespace

// Qt Test runs init() and cleanup() around every test function and every data row, so no row sees
// another's environment. The stores are locals of the test functions and are therefore gone before
// cleanup() drops m_env.
class TestScanRFDrafts : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup() { m_env.reset(); }

    void aDraftNearTheCurrentFrequencyIsNone()
    {
        OfflineStoreKit kit;
        ListStationTabs::patchChannel(kit.store, 0, {{"frequency", "600000"}}); // numeric text reads too
        const RFChannel channel = draftChannel(kit.store, 0);
        QCOMPARE(ScanRFDrafts::currentKHz(channel), 600000.0);
        ScanRFDrafts drafts;
        QSignalSpy changed(&drafts, &ScanRFDrafts::changed);

        drafts.setDraft(channel, 606500);
        QCOMPARE(drafts.draft(0), OptionalKHz(606500));
        QCOMPARE(drafts.shownKHz(channel), 606500.0);
        // The signal count of 1 checked below belongs to the first call alone. Emitting for an
        // unchanged draft would make it 2 here and break the later count as well.
        drafts.setDraft(channel, 606500); // the same again: no word
        QCOMPARE(changed.size(), 1);
        // 600000.9 is 0.9 kHz from the current 600000, under the 1 kHz limit, so it removes the
        // stored 606500 instead of replacing it. That removal is a change and gives the second
        // signal.
        drafts.setDraft(channel, 600000.9);
        QCOMPARE(drafts.draft(0), std::nullopt);
        QCOMPARE(drafts.shownKHz(channel), 600000.0);
        QCOMPARE(changed.size(), 2);

        // A channel without a readable frequency counts as 0.
        ListStationTabs::patchChannel(kit.store, 1, {{"frequency", "none"}});
        QCOMPARE(ScanRFDrafts::currentKHz(draftChannel(kit.store, 1)), 0.0);
        // The distance is measured from 0 here: 0.5 kHz is under the limit, so nothing is stored.
        drafts.setDraft(draftChannel(kit.store, 1), 0.5);
        QVERIFY(drafts.drafts().isEmpty());
    }

    // The centres run from 474 to 858 MHz in steps of 8. A step goes to the next centre strictly
    // below or above the given frequency and is held at the ends of the raster. Input is in MHz,
    // the result in kHz.
    void stepsAlongTheTVRaster_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<OptionalKHz>("down");
        QTest::addColumn<OptionalKHz>("up");
        QTest::newRow("from a centre") << 482.0 << OptionalKHz(474000) << OptionalKHz(490000);
        QTest::newRow("lowest centre") << 474.0 << OptionalKHz(474000) << OptionalKHz(482000);
        QTest::newRow("between centres") << 477.0 << OptionalKHz(474000) << OptionalKHz(482000);
        // Outside the raster both directions lead to its nearest end: from 470 even the step down
        // goes up to 474, and from 900 the step up goes down to 858.
        QTest::newRow("below the raster") << 470.0 << OptionalKHz(474000) << OptionalKHz(474000);
        QTest::newRow("highest centre") << 858.0 << OptionalKHz(850000) << OptionalKHz(858000);
        QTest::newRow("above the raster") << 900.0 << OptionalKHz(858000) << OptionalKHz(858000);
        // Zero and NaN give no step at all, unlike a real frequency outside the raster, which is
        // brought to its end.
        QTest::newRow("no frequency") << 0.0 << OptionalKHz() << OptionalKHz();
        QTest::newRow("not finite") << qQNaN() << OptionalKHz() << OptionalKHz();
    }
    void stepsAlongTheTVRaster()
    {
        QFETCH(double, mhz);
        QFETCH(OptionalKHz, down);
        QFETCH(OptionalKHz, up);
        QCOMPARE(ScanRFDrafts::stepDownKHz(mhz), down);
        QCOMPARE(ScanRFDrafts::stepUpKHz(mhz), up);
    }

    // A result means that there is somewhere to move to, so a frequency already on its centre
    // gives none. The tolerance includes 1 kHz itself: 610.001 MHz counts as on the centre, while
    // 609.998 is 2 kHz off and gets 610000.
    void centreOnlyWhenOffIt_data()
    {
        QTest::addColumn<double>("mhz");
        QTest::addColumn<OptionalKHz>("centre");
        QTest::newRow("on channel 38's centre") << 610.0 << OptionalKHz();
        QTest::newRow("within 1 kHz") << 610.001 << OptionalKHz();
        QTest::newRow("2 kHz below") << 609.998 << OptionalKHz(610000);
        // Channel 38 spans 606 to 614 MHz, so 607.5 belongs to the centre at 610.
        QTest::newRow("inside channel 38") << 607.5 << OptionalKHz(610000);
        QTest::newRow("no frequency") << 0.0 << OptionalKHz();
    }
    void centreOnlyWhenOffIt()
    {
        QFETCH(double, mhz);
        QFETCH(OptionalKHz, centre);
        QCOMPARE(ScanRFDrafts::centreKHz(mhz), centre);
    }

    // The other band covers 611 to 619 MHz and the draft reaches 3 MHz to each side. At 607.6 the
    // draft ends at 610.6, which leaves 0.4 MHz and is too close; at 607.4 it leaves 0.6 and
    // passes. Touching edges count as a gap of 0.0, not as an overlap.
    void anotherStationsBandsAreCheckedWithTheGuard_data()
    {
        // Another station's 8 MHz band at 615 MHz; the draft is 6 MHz wide.
        QTest::addColumn<double>("draftKHz");
        QTest::addColumn<QString>("problem");
        QTest::newRow("edges touch")
            << 608000.0 << "Too close: Other · RF1 · 615 MHz (gap 0.0 MHz, at least 0.5 MHz needed)";
        QTest::newRow("0.4 MHz gap")
            << 607600.0 << "Too close: Other · RF1 · 615 MHz (gap 0.4 MHz, at least 0.5 MHz needed)";
        QTest::newRow("0.6 MHz gap") << 607400.0 << QString();
        QTest::newRow("1 MHz overlap") << 609000.0 << "Overlaps: Other · RF1 · 615 MHz (by 1.0 MHz)";
    }
    void anotherStationsBandsAreCheckedWithTheGuard()
    {
        QFETCH(double, draftKHz);
        QFETCH(QString, problem);
        OfflineStoreKit own;
        OfflineStoreKit other;
        TestStore::writes(other.store).renameOffline(QStringLiteral("Other"));
        ListStationTabs::patchChannel(other.store, 0, {{"frequency", 615000}, {"bandwidthMode", 8000}});
        // Moves the second channel far away, so that a reported problem can only come from RF1.
        ListStationTabs::patchChannel(other.store, 1, {{"frequency", 700000}});
        ListStationTabs tabs;
        // The station's own store is among the tabs too, yet no expected list has an entry for it:
        // problems() must not hold a station against itself as another one.
        tabs.borrow(own.store);
        tabs.borrow(other.store);

        const QStringList problems =
            ScanRFDrafts::problems(own.store, &tabs, draftChannel(own.store, 0), draftKHz);
        QCOMPARE(problems, problem.isEmpty() ? QStringList{} : QStringList{problem});
        // Without the other tabs only the station itself is checked.
        QCOMPARE(ScanRFDrafts::problems(own.store, nullptr, draftChannel(own.store, 0), draftKHz),
                 QStringList{});
    }

    // The draft at 610 MHz covers 607 to 613. The other station's RF1 covers 608 to 616 and
    // overlaps it by 5 MHz, its RF2 covers 602 to 610 and overlaps by 3, so the deeper overlap is
    // listed first. The licence leaves out 608 to 614, which the draft runs into.
    void everyProblemInItsOrder()
    {
        OfflineStoreKit own;
        OfflineStoreKit other;
        TestStore::writes(other.store).renameOffline(QStringLiteral("Other"));
        ListStationTabs::patchChannel(other.store, 0, {{"frequency", 612000}, {"bandwidthMode", 8000}});
        ListStationTabs::patchChannel(other.store, 1, {{"frequency", 606000}, {"bandwidthMode", 8000}});
        ListStationTabs::patchChannel(own.store, 1, {{"frequency", 613000}});
        ListStationTabs tabs;
        tabs.borrow(other.store);
        tabs.borrow(own.store);
        const RFChannel rf1 = draftChannel(own.store, 0);

        // No restrictions resource: no licence check at all.
        QCOMPARE(ScanRFDrafts::problems(own.store, &tabs, rf1, 500000), QStringList{});
        // Two zones with a hole between them: a draft has to fit into one of them with its full
        // width, not just with its centre.
        TestStore::ingest(own.store, ResourcePaths::kRestrictions,
                          draftLicence({{470000, 608000}, {614000, 703000}}));
        // The draft would cover 698 to 704 MHz and cross the upper limit of 703. Passing no tabs
        // keeps the other station out of these licence checks; its RF2 at 606 would otherwise add
        // a problem to the draft at 605.
        QCOMPARE(ScanRFDrafts::problems(own.store, nullptr, rf1, 701000),
                 QStringList{"Outside the licensed frequency range"});
        QCOMPARE(ScanRFDrafts::problems(own.store, nullptr, rf1, 700000), QStringList{}); // 697…703 fits
        QCOMPARE(ScanRFDrafts::problems(own.store, nullptr, rf1, 605000), QStringList{}); // 602…608 fits

        // The own channel first, then the other station's bands by gap, the licence last.
        const QStringList all = ScanRFDrafts::problems(own.store, &tabs, rf1, 610000);
        QCOMPARE(all.size(), 4);
        // Only the start of the text is compared, which leaves the amount of the overlap with the
        // own channel open.
        QVERIFY2(all[0].startsWith("Overlaps RF Channel 2 by "), qPrintable(all[0]));
        QCOMPARE(all[1], "Overlaps: Other · RF1 · 612 MHz (by 5.0 MHz)");
        QCOMPARE(all[2], "Overlaps: Other · RF2 · 606 MHz (by 3.0 MHz)");
        QCOMPARE(all[3], "Outside the licensed frequency range");
        // Several problems are summed up as a count, a single one is shown in its own words and an
        // empty list reads "clear".
        QCOMPARE(ScanRFDrafts::checkText(all), "4 problems");
        QCOMPARE(ScanRFDrafts::checkText(all.mid(3)), "Outside the licensed frequency range");
        QCOMPARE(ScanRFDrafts::checkText({}), "clear");
    }

    // The drafts are set for channel 1 first and channel 0 second, but the previews come as 0, 1.
    // The third draft has an id the station does not hold and gets no preview, hence two from
    // three drafts.
    void previewsFollowTheStationsOrderAndChecks()
    {
        OfflineStoreKit kit;
        TestStore::ingest(kit.store, ResourcePaths::kRestrictions, draftLicence({{470000, 608000}}));
        ListStationTabs::patchChannel(kit.store, 1, {{"bandwidthMode", "bad"}});
        ScanRFDrafts drafts;
        drafts.setDraft(draftChannel(kit.store, 1), 500000);
        drafts.setDraft(draftChannel(kit.store, 0), 650000);
        drafts.setDraft(RFChannel{5, JSONValue::object({{"frequency", 520000}})},
                        600000); // not the station's

        const QList<ScanRFPreview> previews = drafts.previews(kit.store, nullptr);
        QCOMPARE(previews.size(), 2);
        QCOMPARE(previews[0].id, 0);
        QCOMPARE(previews[0].centerMHz, 650.0);
        QCOMPARE(previews[0].bandwidthMHz, 6.0);
        // 650 MHz with 6 MHz of width covers 647 to 653, above the licensed end at 608. The other
        // draft covers 496 to 504 and fits.
        QVERIFY(previews[0].bad); // outside the licence
        QCOMPARE(previews[1].id, 1);
        QCOMPARE(previews[1].bandwidthMHz, 8.0); // unreadable: 8 MHz
        QVERIFY(!previews[1].bad);
    }
};

// The .moc include below holds the meta-object code for the Q_OBJECT class declared in this source
// file; the program does not link without it.
QTEST_MAIN(TestScanRFDrafts)
#include "tst_scanrfdrafts.moc"
