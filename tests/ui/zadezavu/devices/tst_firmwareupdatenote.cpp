/*
 * Drives the firmware notice through what it depends on: a release finding kept in the user
 * defaults, the station version in the store, and the daily check setting. A test either stores a
 * finding or lets the shared checker run against a local HTTP server, then builds a note and reads
 * its content, texts and buttons. The checker, settings and link opener are shared instances, so
 * the fixture sets them up anew around each test. A finding has to be stored before the note is
 * built, because storing it also drops the current checker.
 */
#include "foundation/families/AppSection.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"
#include "support/FirmwareTestKit.h"
#include "support/LiveSwitch.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/zadezavu/devices/FirmwareUpdateNote.h"
#include "ui/zadezavu/overview/OverviewView.h"
#include "zadezavu/firmware/UpdateChecker.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationWrites.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using Content = FirmwareNoteTexts::Content;

// Stands in for the system's opener: it keeps the addresses in the order they were opened and
// reports success, so no browser starts during a test.
class NoteOpener final : public UrlOpener
{
public:
    bool open(const QUrl& url) override
    {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

// Puts the version where the station's own firmware state arrives. A second call with another
// version acts as a station that was updated while a note is open.
void setStationVersion(StationRead& store, const QString& version)
{
    TestStore::ingest(store, QStringLiteral("/api/firmware/update/state"),
                      JSONValue::object({{QStringLiteral("deviceVersion"), JSONValue(version)}}));
}

/// The firmware notice in its two forms: what it shows for each state of the
/// release check and the station, its links and check button, and the
/// version it hands the checker. The checker reads a loopback fake.
class TestFirmwareUpdateNote : public QObject
{
    Q_OBJECT

    std::unique_ptr<FirmwareTestKit> m_kit;
    // Not owned: the shared instance holds the opener, so the pointer is valid only from init()
    // until cleanup() resets it.
    NoteOpener* m_opener = nullptr;

    /// A found version and a finished check, as a restart would read them.
    void storeFinding(const QString& latest)
    {
        UserDefaults& defaults = UserDefaults::standard();
        defaults.set(UpdateChecker::latestKey, latest);
        // Stored as seconds with a fraction, from the kit's clock in milliseconds: 1500 ms becomes
        // 1.5.
        defaults.set(UpdateChecker::checkedKey,
                     double(m_kit->clock.clock.now().toMSecsSinceEpoch()) / 1000.0);
        // A checker made earlier could still hold what it read before, so it is dropped and the
        // next use makes one that meets the stored keys.
        SharedInstance<UpdateChecker>::reset();
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<FirmwareTestKit>();
        auto opener = std::make_unique<NoteOpener>();
        // Taken before the move, which leaves the local pointer empty.
        m_opener = opener.get();
        SharedInstance<UrlOpener>::install(std::move(opener));
    }
    void cleanup()
    {
        // Undone in the reverse order of init(): the opener goes first, then the kit that was made
        // before it.
        SharedInstance<UrlOpener>::reset();
        m_kit.reset();
    }

    void offlineStationShowsNothing()
    {
        // Far above the versions used elsewhere, so that an empty notice is due to the offline
        // station and not to the lack of a newer release.
        storeFinding(QStringLiteral("9.0.0"));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        TestStore::connection(store).attachOffline(OfflineStation::create("Planned", "purple", false, false));
        for (const bool compact : {false, true}) {
            FirmwareUpdateNote note(&store, nullptr, compact);
            // Coming into view is what makes a note hand on the station version, so the check of
            // the hint key below would mean little without it.
            note.show();
            QCOMPARE(note.content(), Content::none);
            QVERIFY(!note.availableBlock()->isVisibleTo(&note));
            QVERIFY(!note.statusRow()->isVisibleTo(&note));
        }
        // An offline station has no version to hand to the checker, even with both forms shown.
        QVERIFY(!UserDefaults::standard().contains(UpdateChecker::currentHintKey));
    }

    void statusRows_data()
    {
        QTest::addColumn<QString>("latest");  // empty: never found
        QTest::addColumn<QString>("station"); // empty: state not loaded
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withTime");
        // The invalid QColor() marks a row whose colour is not compared.
        QTest::newRow("never checked")
            << ""
            << "1.4.1"
            << "questionmark.circle" << QColor() << "Updates have not been checked yet" << false;
        // With no station version there is nothing to compare, so the text names the newest
        // release and does not claim that the firmware is up to date.
        QTest::newRow("station unknown")
            << "1.5.0"
            << ""
            << "checkmark.circle" << KitColors::green() << "Newest on the Sennheiser website: 1.5.0" << true;
        QTest::newRow("up to date") << "1.5.0"
                                    << "1.5.0"
                                    << "checkmark.circle" << KitColors::green()
                                    << "Firmware is up to date (newest 1.5.0)" << true;
        // A station ahead of the found release counts as up to date; 1.5.0 is not offered to
        // 1.6.0.
        QTest::newRow("station newer")
            << "1.5.0"
            << "1.6.0"
            << "checkmark.circle" << KitColors::green() << "Firmware is up to date (newest 1.5.0)" << true;
    }
    void statusRows()
    {
        QFETCH(QString, latest);
        QFETCH(QString, station);
        QFETCH(QString, symbol);
        QFETCH(QColor, color);
        QFETCH(QString, text);
        QFETCH(bool, withTime);
        // Without a finding no check time is stored either, which is why this row expects no time
        // after the text.
        if (!latest.isEmpty())
            storeFinding(latest);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        if (!station.isEmpty())
            setStationVersion(store, station);
        FirmwareUpdateNote note(&store, nullptr, false);
        QCOMPARE(note.content(), Content::status);
        QCOMPARE(note.statusSymbol(), symbol);
        if (color.isValid())
            QCOMPARE(note.statusColor(), color);
        QVERIFY(note.statusLabel()->text().startsWith(text));
        // The time follows the text in brackets. A closing bracket alone does not prove it, since
        // "(newest 1.5.0)" ends in one too, so the label must also differ from the bare text.
        QCOMPARE(note.statusLabel()->text().endsWith(u')') && note.statusLabel()->text() != text, withTime);
        QVERIFY(note.checkButton()->isEnabled());
        QVERIFY(!note.vendorPageButton()->isVisibleTo(&note));
        QCOMPARE(note.statusWarningTip(), QString()); // no failure: a plain tooltip
        FirmwareUpdateNote compact(&store, nullptr, true);
        QCOMPARE(compact.content(), Content::none);
        // The compact form has no check button at all: the pointer is null, not a hidden button,
        // so callers have to test it.
        QCOMPARE(compact.checkButton(), nullptr);
    }

    void checkFailsAndRetries()
    {
        m_kit->server->setRoute("/en-de/catalog/products/wireless-systems/zadezavu",
                                {PlainHttpServer::kSilent, {}, {}});
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        setStationVersion(store, QStringLiteral("1.4.1"));
        FirmwareUpdateNote note(&store, nullptr, false);
        note.checkButton()->click();
        // No events have run since the click, so the click itself must put the note into its
        // checking state and lock the button against a second start.
        QCOMPARE(note.statusSymbol(), QStringLiteral("arrow.triangle.2.circlepath"));
        QCOMPARE(note.statusLabel()->text(), QStringLiteral("Checking the Sennheiser website…"));
        QVERIFY(!note.checkButton()->isEnabled());
        // Runs the event loop until the check has ended; the server's answer could not arrive
        // otherwise.
        QTRY_VERIFY(!UpdateChecker::shared().checking());

        QCOMPARE(note.statusSymbol(), QStringLiteral("exclamationmark.triangle"));
        QCOMPARE(note.statusColor(), KitColors::orange());
        // The text is compared only up to the open bracket, as the time after it varies.
        QVERIFY(note.statusLabel()->text().startsWith("Could not check: Page not found (HTTP 404) ("));
        QVERIFY(note.statusWarningTip().startsWith(
            "The update check failed: Page not found (HTTP 404)\n\nSources:\n"
            "• Product page: Page not found (HTTP 404)\n"));
        QVERIFY(note.vendorPageButton()->isVisibleTo(&note));
        note.vendorPageButton()->click();
        QCOMPARE(m_opener->opened, QList<QUrl>{UpdateChecker::downloadPage()});
        // The note is never shown in this test, yet the station version is stored by now, so
        // coming into view is not the only way it gets there.
        QCOMPARE(UserDefaults::standard().string(UpdateChecker::currentHintKey), QStringLiteral("1.4.1"));

        // A new check after a failure: the symbol turns, the colour stays orange.
        note.checkButton()->click();
        QCOMPARE(note.statusSymbol(), QStringLiteral("arrow.triangle.2.circlepath"));
        QCOMPARE(note.statusColor(), KitColors::orange());
        QVERIFY(!note.vendorPageButton()->isVisibleTo(&note));
        // Waits for the second check too, so that it does not run on into the teardown of the
        // server.
        QTRY_VERIFY(!UpdateChecker::shared().checking());
    }

    // The daily check setting silences only the compact form. The full one still offers a known
    // newer version, as the second row shows.
    void newerVersion_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("daily");
        QTest::addColumn<bool>("shown");
        QTest::newRow("full") << false << true << true;
        QTest::newRow("full, daily check off") << false << false << true;
        QTest::newRow("compact") << true << true << true;
        QTest::newRow("compact, daily check off") << true << false << false;
    }
    void newerVersion()
    {
        QFETCH(bool, compact);
        QFETCH(bool, daily);
        QFETCH(bool, shown);
        AppSettings::shared().setCheckFirmwareUpdates(daily);
        storeFinding(QStringLiteral("1.5.0"));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        setStationVersion(store, QStringLiteral("1.4.1"));
        StationManager manager;
        FirmwareUpdateNote note(&store, &manager, compact);
        note.show();
        QCOMPARE(note.content(), shown ? Content::available : Content::none);
        // A silent note has none of the texts and links tested below.
        if (!shown)
            return;
        QCOMPARE(note.availableLabel()->text(), QStringLiteral("Available 1.5.0 (now 1.4.1)"));
        const QString tip =
            QStringLiteral("A newer Zadezavu firmware 1.5.0 is available (base station has 1.4.1).\n"
                           "Download it from the Sennheiser website and choose it in the Firmware "
                           "view or the WebUI.");
        // Only the compact symbol acts on a click, so only its tooltip has the extra sentence.
        QCOMPARE(note.availableSymbolTip(), compact ? tip + " Click to open the Firmware view." : tip);
        QCOMPARE(note.checkButton() != nullptr, !compact);
        QTest::mouseClick(note.availableSymbol(), Qt::LeftButton);
        // Holds for both forms: the click must lead to the firmware section when compact and must
        // leave the section alone when not.
        QCOMPARE(manager.section() == AppSection::firmware, compact);

        note.notesButton()->click();
        note.downloadButton()->click();
        const QUrl notes(m_kit->server->baseUrl() +
                         "/globalassets/digizuite/50745-en-zadezavu_release_notes_v1.5.0_en.pdf");
        // The whole list is compared, so it also proves that the click on the symbol opened no
        // address. The notes link carries the found version, 1.5.0, in its file name.
        QCOMPARE(m_opener->opened, (QList<QUrl>{notes, UpdateChecker::downloadPage()}));

        setTestLanguage("et");
        // The note already exists when the language changes, so its texts are rebuilt by hand
        // here.
        note.refresh();
        QCOMPARE(note.availableLabel()->text(), QStringLiteral("Saadaval 1.5.0 (praegu 1.4.1)"));
        QCOMPARE(note.downloadButton()->text(), QStringLiteral("Ava allalaadimisleht"));
        // The full form ends with the last words of the common tip, the compact form with the
        // added sentence about the click.
        QVERIFY(note.availableSymbolTip().endsWith(compact ? " Klõps avab Firmware vaate."
                                                           : "vali see Firmware vaates või WebUI-s."));
    }

    // The notice of a newer version made at 100 % and switched live to 150 %,
    // against one made at 150 %; and every margin and spacing 1.5 times its
    // size at 100 %.
    void followsTheScale_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::newRow("full") << false;
        QTest::newRow("compact") << true;
    }
    void followsTheScale()
    {
        QFETCH(bool, compact);
        storeFinding(QStringLiteral("1.5.0"));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        setStationVersion(store, QStringLiteral("1.4.1"));
        // Builds a new note on each call and leaves the passed parent unused. The finding and the
        // station version are set beforehand, so each one made shows the available block and its
        // layouts.
        const auto make = [&store, compact](QWidget&) -> QWidget* {
            return new FirmwareUpdateNote(&store, nullptr, compact);
        };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(900, 200), 50, false));
        const QStringList unscaled = LiveSwitch::unscaledLayouts(make, QSize(900, 200));
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    void notesTheStationVersion()
    {
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        setStationVersion(store, QStringLiteral("1.4.1"));
        FirmwareUpdateNote note(&store, nullptr, true);
        QVERIFY(!UserDefaults::standard().contains(UpdateChecker::currentHintKey)); // not in view yet
        note.show();
        QCOMPARE(UserDefaults::standard().string(UpdateChecker::currentHintKey), QStringLiteral("1.4.1"));
        setStationVersion(store, QStringLiteral("1.4.2"));
        // Polled, since a change in the store may reach the open note only once events have run.
        QTRY_COMPARE(UserDefaults::standard().string(UpdateChecker::currentHintKey), QStringLiteral("1.4.2"));
    }

    void overviewCardHoldsTheCompactNote()
    {
        storeFinding(QStringLiteral("1.5.0"));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        setStationVersion(store, QStringLiteral("1.4.1"));
        OverviewView page(&TestStore::writes(store), &TestStore::usage(store), &TestStore::connection(store),
                          nullptr);
        FirmwareUpdateNote* note = page.firmwareNote();
        // Ends the test on a null pointer, before the lines below dereference it.
        QVERIFY(note);
        QVERIFY(note->compact());
        QCOMPARE(note->parentWidget()->objectName(), QStringLiteral("stationCard"));
        QCOMPARE(note->content(), Content::available);
        AppSettings::shared().setCheckFirmwareUpdates(false);
        // Takes effect on the existing note with no refresh() call and no events run in between,
        // and matches the compact row with the daily check off in newerVersion.
        QCOMPARE(note->content(), Content::none);
    }

    void toggleStartsADueCheck()
    {
        // Set before the toggle is built, which takes its first state from the setting.
        AppSettings::shared().setCheckFirmwareUpdates(false);
        FirmwareUpdateToggle toggle;
        QVERIFY(!toggle.isChecked());
        QCOMPARE(toggle.text(), QStringLiteral("Check for Zadezavu firmware updates (once a day)"));
        toggle.click();
        QVERIFY(AppSettings::shared().checkFirmwareUpdates());
        // No check has been made yet in this test, so one is due and turning the setting on starts
        // it at once.
        QVERIFY(UpdateChecker::shared().checking());
        QTRY_VERIFY(!UpdateChecker::shared().checking());
        // Counted only after the check has ended; requests still on their way would spoil the
        // comparison below.
        const qsizetype requests = m_kit->server->requests().size();
        toggle.click();
        toggle.click(); // on again within the day: nothing
        QVERIFY(!UpdateChecker::shared().checking());
        // The same count as before shows that turning it off and on again sent nothing, which
        // checking() alone could not prove.
        QCOMPARE(m_kit->server->requests().size(), requests);
    }
};

} // namespace

QTEST_MAIN(TestFirmwareUpdateNote)
#include "tst_firmwareupdatenote.moc"
