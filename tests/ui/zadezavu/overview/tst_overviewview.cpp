// The overview page on an offline station: saving and opening a setup
// through the session dialogs, the station and status cards, the RF card
// row and the rows that stay in view while the page scrolls sideways.

#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"
#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/StickyColumns.h"
#include "ui/kit/controls/AlertNotice.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/zadezavu/overview/OverviewView.h"
#include "ui/zadezavu/overview/RFChannelCard.h"
#include "ui/zadezavu/setup/LoadSetupSheet.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>
#include <cmath>

namespace {

// A file that cannot be opened reads as empty, just like one without content, so callers compare
// with bytes that are not empty.
QByteArray overviewFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces whatever the file held. A short write counts as a failure, and the file is closed on
// return, so the page under test reads the full content.
bool overviewWriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// File panels and alerts would wait for a user, so init puts recorders in their place. The tests
// then steer the page through m_chosen and read what it asked for or reported from the two lists.
class TestOverviewView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    // Takes only the panels that ask where to save; those for opening are answered but not
    // recorded.
    QList<FilePanel> m_savePanels;
    QList<AlertNotice> m_alerts;
    // The path that the next panel answers with, for opening and saving alike. Unset means that
    // the user cancelled. It stays in force until a test changes it.
    std::optional<QString> m_chosen;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        setTestLanguage("en");
        m_savePanels.clear();
        m_alerts.clear();
        m_chosen.reset();
        // Chooser and shower are static and their lambdas capture this object, so cleanup has to
        // take them out again.
        FilePanel::setChooser([this](QWidget*, const FilePanel& panel) {
            if (panel.kind == FilePanel::Kind::save)
                m_savePanels.append(panel);
            // An empty list is how a cancelled panel looks to the page.
            return m_chosen ? QStringList{*m_chosen} : QStringList{};
        });
        AlertNotice::setShower([this](QWidget*, const AlertNotice& alert) { m_alerts.append(alert); });
    }
    void cleanup()
    {
        FilePanel::setChooser({});
        AlertNotice::setShower({});
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    void saveSuggestsTheUTCDayAndReportsFailures()
    {
        // Half past midnight two hours east of UTC is still the 7th in UTC.
        ManualClock clock(QDateTime(QDate(2025, 3, 8), QTime(0, 30), QTimeZone(2 * 3600)));
        Clock::setShared(&clock);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // The station's name comes back twice below: in the proposed file name and as the source
        // station of the saved setup.
        TestStore::connection(store).attachOffline(
            OfflineStation::create("Main Stage", "purple", false, false));
        OverviewView page(&TestStore::writes(store), &TestStore::usage(store), &TestStore::connection(store),
                          nullptr);

        page.saveSetup(); // cancelled: nothing written, nothing reported
        QCOMPARE(m_savePanels.size(), 1);
        QCOMPARE(m_savePanels.first().proposed, "Main Stage_2025-03-07.zadezavu");
        // A name typed without its ending is a setup file, not a work file.
        QCOMPARE(m_savePanels.first().defaultSuffix, "zadezavu");
        QCOMPARE(StationNotices::lastError(store), std::nullopt);

        const QString folder = m_env->profile().path();
        QVERIFY(overviewWriteFile(folder + "/plain", "kept"));
        // The path runs through a plain file, so it cannot be opened for writing. The page has to
        // report that and leave the file in the way untouched.
        m_chosen = folder + "/plain/setup.zadezavu"; // a file is no folder
        page.saveButton()->click();
        QVERIFY(StationNotices::lastError(store).value_or(QString()).startsWith("Saving failed: "));
        QCOMPARE(overviewFileBytes(folder + "/plain"), QByteArray("kept"));

        // A setup that cannot be written leaves the file there as it was.
        m_chosen = folder + "/old.zadezavu";
        QVERIFY(overviewWriteFile(*m_chosen, "old"));
        // The intact record is kept so that the same channel can be repaired further down.
        const JSONValue channel = *store.resource("/api/rf/channels/0");
        JSONValue::Object broken = *channel.objectValue();
        // JSON has no way to write NaN, so the setup cannot be encoded although the target itself
        // is writable.
        broken.insert("frequency", JSONValue(std::nan("")));
        TestStore::ingest(store, "/api/rf/channels/0", JSONValue(broken));
        page.saveSetup();
        QVERIFY(StationNotices::lastError(store).value_or(QString()).startsWith("Saving failed: "));
        // The old bytes survive only if the target is not truncated before the setup has been
        // encoded.
        QCOMPARE(overviewFileBytes(*m_chosen), QByteArray("old"));

        TestStore::ingest(store, "/api/rf/channels/0", channel);
        page.saveSetup();
        // The error of the failed attempt is still standing at this point, so this also shows that
        // a successful save clears it.
        QCOMPARE(StationNotices::lastError(store), std::nullopt);
        // Reading the file back through the loader proves that it is a complete setup and not
        // merely that something was written.
        const std::expected<SetupFile, SetupFile::Problem> saved =
            SetupFile::load(overviewFileBytes(*m_chosen), "old.zadezavu");
        QVERIFY(saved.has_value());
        QCOMPARE(saved->sourceStation(), "Main Stage");
        Clock::setShared(nullptr);
    }

    // The real save panel over the window: the page does not wait in it. A
    // page left while it is up takes it along, choosing nothing: nothing is
    // written and nothing reported.
    void theSavePanelLivesAsLongAsItsPage()
    {
        // An empty function takes out the recorder from init and brings back the real panel.
        FilePanel::setChooser({});
        OfflineStoreKit kit;
        PromptWindow window;
        auto* page = window.hold(new OverviewView(&TestStore::writes(kit.store), &TestStore::usage(kit.store),
                                                  &TestStore::connection(kit.store), nullptr));
        QVERIFY(window.expose());
        page->saveButton()->click();
        // The panel may be deleted along with the page, so it is held in a QPointer, which turns
        // null when that happens.
        const QPointer<QFileDialog> panel = window.findChild<QFileDialog*>();
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(panel->acceptMode(), QFileDialog::AcceptSave);
        // With a file name filled in, a panel that accepted on closing would leave this file
        // behind. Its absence below therefore shows that nothing was chosen.
        panel->selectFile(m_env->profile().path() + "/left.zadezavu");
        delete page;
        // Either ending is fine: the panel deleted, or still there but no longer visible.
        QTRY_VERIFY(!panel || !panel->isVisible());
        QVERIFY(!QFile::exists(m_env->profile().path() + "/left.zadezavu"));
        QCOMPARE(StationNotices::lastError(kit.store), std::nullopt);
    }

    void openShowsProblemsOrTheLoadSheet()
    {
        OfflineStoreKit kit;
        OverviewView page(&TestStore::writes(kit.store), &TestStore::usage(kit.store),
                          &TestStore::connection(kit.store), nullptr);
        const QString folder = m_env->profile().path();

        m_chosen = folder + "/other.json";
        // Well-formed JSON without anything that marks a setup, so the loader must name it as
        // foreign and not as unreadable.
        QVERIFY(overviewWriteFile(*m_chosen, R"({"hello":1})"));
        page.openSetup();
        QCOMPARE(m_alerts.size(), 1);
        QCOMPARE(m_alerts.first().title, "JSON, but not a Corvaneth Air file");
        QCOMPARE(m_alerts.first().message, SetupFile::Problem::foreignJSON().message());
        QVERIFY(!page.loadedSetup());
        QVERIFY(!page.loadSheet());

        m_chosen = folder + "/missing.zadezavu";
        page.openSetup();
        // A file that cannot be read gets an alert as well; the page does not give up silently.
        QCOMPARE(m_alerts.size(), 2);
        QVERIFY(!page.loadSheet());

        // An offline station's file opens the sheet just like a setup file.
        m_chosen = QFINDTESTDATA(QStringLiteral("zadezavu/fixtures/offline-station.json"));
        // QFINDTESTDATA returns an empty string when it finds nothing. Checking here makes a
        // missing fixture fail as such and not as a loading problem.
        QVERIFY(!m_chosen->isEmpty());
        page.openSetup();
        // Still the two alerts from before: this file was accepted without a message.
        QCOMPARE(m_alerts.size(), 2);
        QVERIFY(page.loadedSetup());
        QVERIFY(page.loadedSetup()->isFromOfflineSession());
        QVERIFY(qobject_cast<LoadSetupSheet*>(page.loadSheet()));
        QVERIFY(page.loadSheet()->windowModality() == Qt::WindowModal);
        page.loadSheet()->reject();
        // Turning the sheet down also drops the loaded setup, so the page does not hold on to a
        // file that nobody applied.
        QVERIFY(!page.loadedSetup());
    }

    void cardsShowTheStationAndItsState()
    {
        OfflineStoreKit kit;
        // The values are in the store before the page is built, so the cards have to pick up what
        // is already there and not just later changes.
        TestStore::ingest(kit.store, "/api/firmware/update/state",
                          JSONValue::object({{"deviceVersion", "5.0.1"}, {"danteVersion", "4.2"}}));
        TestStore::ingest(kit.store, "/api/health/tempstateoverall",
                          JSONValue::object({{"temperature", 66.04}}));
        TestStore::ingest(kit.store, "/api/audio/pendingactions", JSONValue::object({{"n", 2.5}}));
        OverviewView page(&TestStore::writes(kit.store), &TestStore::usage(kit.store),
                          &TestStore::connection(kit.store), nullptr);
        QTRY_COMPARE(page.stationValue("Firmware"), "5.0.1");
        QCOMPARE(page.stationValue("Dante / AoIP"), "4.2");
        // The en dash stands for a value that the station does not give.
        QCOMPARE(page.stationValue("Location"), "–");
        // The reading is shown in whole degrees: 66.04 becomes 66.
        QCOMPARE(page.stationValue("Temperature"), "66 °C");
        QCOMPARE(page.stationValue("Name"), StationFacts::baseStationName(kit.store));
        QCOMPARE(page.otherUserLabel()->text(), "Nobody else is editing the base station");
        QVERIFY(!page.pendingRow()->isHidden());
        // The count is rounded to a whole number, with the half going up: 2.5 becomes 3.
        QCOMPARE(page.pendingLabel()->text(), "Pending audio actions: 3");

        // A count below zero means nothing is pending, so the row goes away and does not show a
        // negative number.
        TestStore::ingest(kit.store, "/api/audio/pendingactions", JSONValue::object({{"n", -2.5}}));
        QTRY_VERIFY(page.pendingRow()->isHidden());

        kit.mark();
        page.identifyButton()->click();
        QTRY_COMPARE(kit.writes().size(), 1);
    }

    void rfRowFollowsTheChannels()
    {
        OfflineStoreKit kit;
        OverviewView page(&TestStore::writes(kit.store), &TestStore::usage(kit.store),
                          &TestStore::connection(kit.store), nullptr);
        QCOMPARE(page.rfCards().size(), kit.store.rfChannels().size());
        // Without this, the comparison above would also pass with no channels and no cards.
        QVERIFY(!page.rfCards().isEmpty());
        QCOMPARE(page.rfCards().first()->titleLabel()->text(), "RF 1");
        QVERIFY(!page.rfRow()->isHidden());

        TestStore::ingest(kit.store, "/api/rf/channels", JSONValue::array({}));
        QTRY_VERIFY(page.rfCards().isEmpty());
        // With no channels left the whole row is hidden, so no empty strip remains on the page.
        QVERIFY(page.rfRow()->isHidden());
    }

    void narrowWindowScrollsWhileUpperRowsStay()
    {
        OfflineStoreKit kit;
        OverviewView page(&TestStore::writes(kit.store), &TestStore::usage(kit.store),
                          &TestStore::connection(kit.store), nullptr);
        page.resize(1000, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QScrollBar* bar = page.scrollArea()->horizontalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        page.resize(800, 800); // the audio interfaces card goes under the other two
        QTRY_VERIFY(!page.cardsSideBySide());
        // Scrolled as far right as it goes, a row that moved with the content would be furthest
        // out of view.
        bar->setValue(bar->maximum());
        const int viewport = page.scrollArea()->viewport()->width();
        for (PinnedToViewport* row : page.pinnedRows()) {
            if (row->isHidden())
                continue;
            // In viewport coordinates a pinned row starts at 0 or more. One that scrolled along
            // would start left of it: with the bar at 300, a row at the content's left edge would
            // sit at -300.
            const QPoint left = row->mapTo(page.scrollArea()->viewport(), QPoint(0, 0));
            QTRY_VERIFY2(left.x() >= 0 && left.x() + row->width() <= viewport, qPrintable(row->objectName()));
        }

        page.resize(2000, 800);
        QTRY_VERIFY(page.cardsSideBySide());
        // At this width the content fits, so there must be nothing left to scroll.
        QTRY_COMPARE(bar->maximum(), 0);
    }
};

QTEST_MAIN(TestOverviewView)
#include "tst_overviewview.moc"
