// The audio metering page over an offline station (Dante present, MADI
// cards absent unless fitted) and a loopback station whose reads are counted:
// the freshness dot, hiding absent cards, the bank drawing's columns, the
// read loop while shown, the scroll memory, the hiding switch.

#include "devices/MeterStore.h"
#include "fakes/LoopbackStation.h"
#include "foundation/settings/AppSettings.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/metering/AudioMeteringView.h"
#include "ui/metering/MeterBankView.h"
#include "ui/metering/MeterGroupView.h"
#include "ui/metering/MeteringHideAbsentToggle.h"
#include "ui/metering/MeteringScrollMemory.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/pollers/MeteringPoller.h"

#include <QColor>
#include <QCoroTask>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// Time stands still in these tests unless m_env's clock is advanced, which lets them check limits
// to the millisecond: 2999 against 3000 for freshness, 499 against 500 for the read loop. Each
// test builds its own store and page; the settings and the scroll memory are renewed in init.
class TestAudioMeteringView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // Made after the environment and dropped before it. Pages and the toggle are built on
    // *m_settings, so they must not outlive it; as locals of the tests they are gone before
    // cleanup runs.
    std::unique_ptr<AppSettings> m_settings;

    // Sources of the groups in the order the page holds them, so comparing the list checks the
    // order as well as the selection.
    [[nodiscard]] QStringList sources(const AudioMeteringView& view) const
    {
        QStringList list;
        for (const MeterGroupView* group : view.groupViews())
            list << group->group().source;
        return list;
    }
    // Returns an optional because that is what the drawing takes, with nullopt for no data.
    // Leaving out rms gives an empty list, not silence: the bars then follow the peaks.
    static std::optional<MeterBank> bank(QList<double> peak, QList<double> rms = {})
    {
        return MeterBank{std::move(peak), std::move(rms)};
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        setTestLanguage("en");
        m_settings = std::make_unique<AppSettings>(UserDefaults::standard());
        // The positions are static and keyed by host, so an entry left by one test could scroll
        // the page of another.
        MeteringScrollMemory::positions().clear();
    }
    void cleanup()
    {
        m_settings.reset();
        m_env.reset();
    }

    void freshnessDot()
    {
        OfflineStoreKit kit;
        AudioMeteringView view(&kit.store, *m_settings);
        QCOMPARE(view.freshnessText(), "waiting for data…");
        QCOMPARE(view.dotColor(), KitColors::orange());
        // A single bank with a single peak is enough to turn the whole page live; the other banks
        // still have no data.
        TestStore::meters(kit.store).ingest(*JSONValue::parse(QByteArray(R"({"aoIpIn":{"peak":[-9]}})")),
                                            &kit.store);
        QCOMPARE(view.freshnessText(), "live");
        QCOMPARE(view.dotColor(), KitColors::green());
        QCOMPARE(view.bankViews().first()->bank()->peak, QList<double>{-9});
        // Data counts as live for less than 3000 ms: at 2999 it still does, and the next
        // millisecond ends it. The page must notice this by the clock alone, as nothing new
        // arrives.
        m_env->clock().advance(2999);
        QVERIFY(view.live());
        m_env->clock().advance(1);
        QCOMPARE(view.freshnessText(), "waiting for data…");
        QCOMPARE(view.dotColor(), KitColors::orange());
    }

    void absentCards_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<bool>("madi1");
        QTest::addColumn<bool>("noDante");
        // "absent" names only cards that are on the page and marked as absent. With hiding on it
        // is therefore empty, although cards are missing.
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("hiding off") << false << false << false << QStringList{"AoIp", "Madi1", "Madi2"}
                                    << QStringList{"Madi1", "Madi2"};
        QTest::newRow("hiding on, only Dante")
            << true << false << false << QStringList{"AoIp"} << QStringList{};
        QTest::newRow("hiding on, no Dante, MADI 1")
            << true << true << true << QStringList{"Madi1"} << QStringList{};
    }
    void absentCards()
    {
        QFETCH(bool, hide);
        QFETCH(bool, madi1);
        QFETCH(bool, noDante);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        OfflineStoreKit kit(madi1);
        // The offline station has Dante unless its status says otherwise, so this is ingested
        // before the page is built.
        if (noDante)
            TestStore::ingest(kit.store, "/api/audio/interface/aoip/status",
                              *JSONValue::parse(QByteArray(R"({"aoIpType":"None"})")));
        m_settings->setMeteringHideAbsent(hide);
        AudioMeteringView view(&kit.store, *m_settings);
        QCOMPARE(sources(view), shown);
        for (const MeterGroupView* group : view.groupViews()) {
            const bool isAbsent = absent.contains(group->group().source);
            QCOMPARE(group->absent(), isAbsent);
            // The chip exists on absent cards only; on a present one it is null, not hidden.
            QCOMPARE(group->chip() != nullptr, isAbsent);
            QCOMPARE(group->first(), group == view.groupViews().first());
            // Being first goes by the groups shown, not by a fixed card: with Dante hidden, Madi1
            // leads and is the one without a separator.
            QCOMPARE(group->separator() == nullptr, group->first());
            for (const MeterBankView* bank : group->findChildren<MeterBankView*>()) {
                // An absent card still has its full 32 channels, so hiding is the only thing that
                // takes its meters off the page.
                QCOMPARE(bank->channels(), 32);
                // No bank yet: an absent card is dimmed without the note, a present one says there is no
                // data.
                QCOMPARE(bank->opacity(), isAbsent ? 0.4 : 0.5);
                QCOMPARE(bank->showsNoDataNote(), !isAbsent);
            }
        }
        QCOMPARE(view.bankViews().first()->title(),
                 shown.first() == "AoIp" ? "Dante inputs" : "MADI 1 inputs");

        // The switch changes the page at once.
        m_settings->setMeteringHideAbsent(!hide);
        // Turned off, hiding gives back all three groups; turned on, it leaves Dante alone. The 1
        // holds because the one row that starts with hiding off has no MADI card fitted; a row
        // with one would need another number.
        QCOMPARE(sources(view).size(), hide ? 3 : 1);
    }

    void bankColumns()
    {
        // Blue differs from the green, yellow and red of the levels, so a column in the accent
        // colour cannot be mistaken for a measured one.
        const QColor accent(Qt::blue);
        const QSizeF size(320, 180);
        // 16 peaks: 16 columns drawn, the numbers still 1 to 32.
        QList<double> sixteen(16, -20);
        MeterBankView view("Dante inputs", bank(sixteen), 32, false);
        // Columns follow the number of peaks and the numbering follows the channel count, so a
        // short bank leaves the right half empty and does not stretch.
        QCOMPARE(MeterBankView::columns(view.bank(), 32, size, accent).size(), 16);
        QCOMPARE(view.channelNumbers().size(), 32);
        QCOMPARE(view.channelNumbers().last(), "32");
        QCOMPARE(view.opacity(), 1.0);

        // Six peaks but only three RMS values: the first three columns have a bar level of their
        // own, the last three take it from the peak.
        const auto columns =
            MeterBankView::columns(bank({-130, -119, 0, -3, -12, -40}, {-130, -100, 0}), 32, size, accent);
        // A column's width comes from the 32 channels, not from the six values given.
        const double c = 10; // 320 / 32
        // -130: no bar, an accent line at the bottom.
        QVERIFY(!columns.at(0).bar);
        QCOMPARE(columns.at(0).peakLine, QRectF(0.18 * c, 178, 0.64 * c, 2));
        QCOMPARE(columns.at(0).peakColor, accent);
        // -119: a green line at the bottom; RMS -100 gives a bar of about 11.6 points.
        QCOMPARE(columns.at(1).peakColor, KitColors::green());
        QCOMPARE(columns.at(1).peakLine.top(), 178);
        // The expected height is a rounded figure, hence the tolerance of 0.1.
        QVERIFY(qAbs(columns.at(1).bar->height() - 11.6) < 0.1);
        // The second column starts at 10, so its bar begins at 11.8.
        QCOMPARE(columns.at(1).bar->left(), c + 0.18 * c);
        // 0 dBFS: a red line at the very top, a full bar.
        QCOMPARE(columns.at(2).peakLine.top(), 0);
        QCOMPARE(columns.at(2).peakColor, KitColors::red());
        QCOMPARE(columns.at(2).bar->height(), 180);
        // Together with the next check this places the change from yellow to red above -12 and no
        // higher than -3; the exact limit is not fixed here.
        QCOMPARE(columns.at(3).peakColor, KitColors::red());
        QCOMPARE(columns.at(4).peakColor, KitColors::yellow());
        // Beyond the RMS list the bar follows the peak.
        QCOMPARE(columns.at(5).bar->height(), 180 - columns.at(5).peakLine.top());
        // No bank and no channels both give an empty list. The second case needs its own handling,
        // since the column width is the total width divided by the channel count.
        QVERIFY(MeterBankView::columns(std::nullopt, 32, size, accent).isEmpty());
        QVERIFY(MeterBankView::columns(bank({-1}), 0, size, accent).isEmpty());
    }

    // The page reads "/api/audio/metering" every half second while shown and
    // live updates are off, one read after the other, and nothing once hidden.
    void readsOnlyWhileShownWithoutLiveUpdates()
    {
        LoopbackStation station;
        QVERIFY(station.listening());
        station.docs.insert("/api/audio/metering",
                            *JSONValue::parse(QByteArray(R"({"madi2In":{"peak":[-4]}})")));
        // A stream that never answers keeps live updates off without the store's re-reads.
        station.fake().setFault(FakeStation::Fault::Silent, FakeStation::kStreamPath);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // Runs the event loop until the connection attempt has finished, so the page is built over
        // a connected store.
        QCoro::waitFor(
            TestStore::connection(store).connect(station.host(), LoopbackStation::kPassword, false));
        QVERIFY(!StationNotices::liveUpdates(store));
        // Drops the requests made while connecting, so the counts below start from zero.
        station.fake().clearRecords();
        const auto reads = [&station] { return station.requestLines().count("GET /api/audio/metering"); };

        AudioMeteringView view(&store, *m_settings);
        // Gives a wrongly started read time to arrive; checking for 0 straight away would prove
        // nothing.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(reads(), 0);
        view.show();
        // The first read comes as soon as the page is shown, without the clock moving.
        QTRY_COMPARE(reads(), 1);
        QTRY_VERIFY(StationMeters::meters(store).level("madi2In", 0));
        // The clock may only be advanced once the poller has begun its wait. Any earlier, and the
        // 499 ms would pass before there was a wait to count them against, and the next read would
        // come late.
        QTRY_VERIFY(MeteringPoller::of(&store)->waiting());
        m_env->clock().advance(499);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(reads(), 1);
        m_env->clock().advance(1);
        QTRY_COMPARE(reads(), 2);
        view.hide();
        QVERIFY(!view.reading());
        // Four periods go by after hiding without another read.
        m_env->clock().advance(2000);
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(reads(), 2);
        // Ends the connection while the station still exists; as the first local declared, it is
        // destroyed last.
        TestStore::connection(store).disconnect();
    }

    void scrollMemory()
    {
        OfflineStoreKit kit;
        const QString host = StationIdentity::host(kit.store);
        // The memory holds a group's source for each host, or "top" when the page is scrolled all
        // the way up.
        MeteringScrollMemory::positions().insert(host, "Madi2");
        {
            AudioMeteringView view(&kit.store, *m_settings);
            // Small enough that the groups do not fit, otherwise there would be nothing to scroll
            // and the position could not be restored.
            view.resize(700, 400);
            view.show();
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            // Waits, because the position can only be restored once the groups have been laid out.
            QTRY_COMPARE(view.topIdentity(), "Madi2");
            QVERIFY(view.scrollArea()->verticalScrollBar()->value() > 0);
            // Scrolling back up is remembered.
            view.scrollArea()->verticalScrollBar()->setValue(0);
            // Checked without waiting: the scroll bar's change is remembered at once.
            QCOMPARE(MeteringScrollMemory::positions().value(host), "top");
        }
        // "top" is not restored: the page opens at the top.
        AudioMeteringView again(&kit.store, *m_settings);
        again.resize(700, 400);
        again.show();
        // Leaves time for a late restore, so that the 0 below means none took place.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(again.scrollArea()->verticalScrollBar()->value(), 0);
        // Opening the page must not overwrite what is remembered either.
        QCOMPARE(MeteringScrollMemory::positions().value(host), "top");
    }

    void hideAbsentSwitch()
    {
        MeteringHideAbsentToggle toggle(*m_settings);
        QCOMPARE(toggle.text(), "Hide absent cards (e.g. MADI 2)");
        QVERIFY(!toggle.isChecked());
        QVERIFY(toggle.toolTip().startsWith("Off: meters of an absent card"));
        toggle.click();
        // The click is written through to the settings, the same value that the page reads when it
        // hides cards.
        QVERIFY(m_settings->meteringHideAbsent());
        QVERIFY(toggle.toolTip().startsWith("On: Audio Metering hides"));

        // Tooltips off: no hover help on the switch or the page.
        m_settings->setTooltips(false);
        // The switch made earlier loses its tooltip at once, whereas the page below is built with
        // tooltips already off, so both ways are covered.
        QCOMPARE(toggle.toolTip(), QString());
        OfflineStoreKit kit;
        AudioMeteringView view(&kit.store, *m_settings);
        // Goes through the page's descendants at every depth, so a new widget that sets its
        // tooltip without regard to the setting fails here.
        for (const QWidget* widget : view.findChildren<QWidget*>())
            QCOMPARE(widget->toolTip(), QString());
    }
};

QTEST_MAIN(TestAudioMeteringView)
#include "tst_audiometeringview.moc"
