/*
 * Qt Test suite that drives the status and banner widgets over a store fed by a loopback station.
 * Each test function, and each data row, starts from the environment, station and store that
 * init() builds. It then acts by clicking a widget, ingesting a JSON payload for a resource path
 * or setting the last error, and checks the widget's text or visibility together with the store's
 * own state. Tests that need a live connection call connectStore() first; the others ingest into
 * an unconnected store. Plain checks follow changes expected to show at once, while QTRY checks
 * turn the event loop until the change arrives.
 */
#include "fakes/LoopbackStation.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/SecretRedactor.h"
#include "platform/MemorySecretStore.h"
#include "platform/UserDefaults.h"
#include "support/ManualClock.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestProfile.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/main/banners/ControlTakenBanner.h"
#include "ui/main/banners/ErrorBanner.h"
#include "ui/main/banners/RoutingIssueBar.h"
#include "ui/main/banners/UsagemarkBanner.h"
#include "ui/main/banners/VersionBanner.h"
#include "ui/main/banners/WarningBanners.h"
#include "ui/main/sidebar/ConnectionFooter.h"
#include "ui/main/status/ScanningPill.h"
#include "ui/main/status/StatusDetails.h"
#include "ui/main/status/StatusPill.h"
#include "ui/shell/TakeControlButton.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/status/RoutingIssueText.h"
#include "zadezavu/shell/status/StatusPillText.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StoreDiagnostics.h"
#include "zadezavu/store/WriteTab.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

using Kind = DisplayStatus::Kind;

/// The status pill, its details, the footer and the banners over a store
/// connected to a loopback station.
class TestStatusAndBanners : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;
    // Members are destroyed in reverse order of declaration, so store, station, environment go in
    // the same order as in cleanup(). Keep that order when adding a field.
    std::unique_ptr<LoopbackStation> m_station;
    std::shared_ptr<ZadezavuStore> m_store;

    // Waits for the connect coroutine to finish, so callers may rely on the connected state
    // straight away. That state does not yet mean live updates are running; a test that needs
    // those waits for them itself.
    void connectStore()
    {
        QCoro::waitFor(
            WriteTab::of(m_store).connection->connect(m_station->host(), LoopbackStation::kPassword, false));
        QCOMPARE(WriteTab::of(m_store).connection->state().kind(), StationState::ConnectionState::connected);
    }
    // Builds the payload ingested under kUsagemark. A name with the default timer of 30 stands for
    // a mark in force; mark("", 0) gives an empty usedBy and a timer of 0, which the tests use as
    // its end.
    static JSONValue mark(const QString& usedBy, int timer = 30)
    {
        return JSONValue::object({{"usedBy", usedBy}, {"timer", timer}});
    }

private Q_SLOTS:
    // The environment comes first, so that station and store are created inside it. A station that
    // is not listening fails here, before a test body runs.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_station = std::make_unique<LoopbackStation>();
        QVERIFY(m_station->listening());
        m_store = StationManager::makeStore();
    }
    // Disconnects while the station still exists, then drops the store before the station and the
    // environment last. The prompt answerer and the registered secrets are static state that would
    // otherwise leak into the next test.
    void cleanup()
    {
        WriteTab::of(m_store).connection->disconnect();
        m_store.reset();
        m_station.reset();
        ConfirmPrompt::setAnswerer({});
        SecretRedactor::resetForTesting();
        m_env.reset();
    }

    void pillFollowsTheStore()
    {
        StatusPill pill(WriteTab::of(m_store));
        pill.show();
        QCOMPARE(pill.statusText(), "Not connected");
        QCOMPARE(pill.capsule()->toolTip(), "Not connected – connect to the base station again");
        connectStore();
        // connectStore() vouches for the connection state alone. Live updates may start later, so
        // the test waits for them before it expects the connected text.
        QTRY_VERIFY(StationNotices::liveUpdates(*StationFaces::read(m_store)));
        QCOMPARE(pill.statusText(), "Connected · full access");
        QCOMPARE(StatusPill::kindColor(Kind::fullAccess), KitColors::green());

        // The lock button switches the user's own lock.
        QCOMPARE(pill.lockButton()->toolTip(),
                 "Click to lock to read-only so nothing changes by accident (e.g. during a show)");
        // The click must change the lock in the store, and the pill's text and reason must follow
        // without waiting.
        QTest::mouseClick(pill.lockButton(), Qt::LeftButton);
        QVERIFY(WriteTab::of(m_store).usage->userLock());
        QCOMPARE(pill.statusText(), "Read-only");
        QCOMPARE(pill.reasonText(), "– Locked to view-only (your lock)");

        // The details follow and share the lock.
        pill.toggleDetails();
        QVERIFY(pill.detailsShown());
        StatusDetails* details = pill.details();
        QVERIFY(details->lockToggle()->isChecked());
        // The toggle was checked by the pill's lock button, so this click releases the lock. Both
        // controls work on the same userLock() value rather than keeping one each.
        details->lockToggle()->click();
        QVERIFY(!WriteTab::of(m_store).usage->userLock());
        QCOMPARE(details->headline(), "Connected · full access");
        QCOMPARE(details->rowValue("Serial number"), "1234567890");
        QCOMPARE(details->rowValue("Control"), "free");
        // With control reported as free there is nobody to take it from and nothing of one's own
        // to release, so neither button is offered.
        QVERIFY(details->takeControlButton()->isHidden());
        QVERIFY(details->releaseButton()->isHidden());
    }

    void takeControlAndControlTaken()
    {
        connectStore();
        WarningBanners above(WriteTab::of(m_store), nullptr, WarningBanners::Position::abovePage);
        above.show();
        QVERIFY(above.usagemarkBanner()->isHidden());

        // Another user's mark: banner with the take-over.
        // Its name shows as it was sent, in bold, whatever characters it holds.
        WriteTab::of(m_store).writes->path().ingest(ResourcePaths::kUsagemark, mark("Anna <b>**&amp;"));
        QTRY_VERIFY(above.usagemarkBanner()->isVisible());
        // Compared by its start, because what follows "last change" is left open here.
        QVERIFY(above.usagemarkBanner()->message().toPlain().startsWith(
            "The base station is currently controlled by Anna <b>**&amp; (last change "));
        const QLabel* text = above.usagemarkBanner()->findChild<QLabel*>();
        // Only the tags around the name are markup. The name's own angle brackets become entities,
        // and the ampersand it contains is escaped once more, so an entity typed by a user stays
        // literal text. The asterisks pass through unchanged.
        QVERIFY(text->text().contains("<b>Anna &lt;b&gt;**&amp;amp;</b> (last change "));
        // Rendering the HTML again checks what a reader sees: after the round trip the name must
        // come out exactly as it was sent.
        QTextDocument shown;
        shown.setHtml(text->text());
        QVERIFY2(shown.toPlainText().startsWith(
                     "The base station is currently controlled by Anna <b>**&amp; (last change "),
                 qPrintable(shown.toPlainText()));

        // Declined: nothing happens; confirmed: the store takes control.
        QString asked;
        // Stands in for the real message box and records the title. The lambda holds a reference
        // to the local variable asked, so it is replaced below before that variable goes out of
        // scope.
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt& p) {
            asked = p.title;
            return false;
        });
        above.usagemarkBanner()->takeControlButton()->confirmAndTake();
        QCOMPARE(asked, "Take control?");
        // The refusal must leave the store untouched, not just close the prompt.
        QVERIFY(!WriteTab::of(m_store).usage->overrideUsagemark());
        ConfirmPrompt::setAnswerer([](QWidget*, const ConfirmPrompt&) { return true; });
        QTest::mouseClick(above.usagemarkBanner()->takeControlButton(), Qt::LeftButton);
        // Holding control is waited for, since it need not be in place when the click returns.
        QTRY_VERIFY(WriteTab::of(m_store).usage->holdingControl());
        QVERIFY(above.usagemarkBanner()->isHidden());

        // The other user writes again: control was taken away.
        WriteTab::of(m_store).writes->path().ingest(ResourcePaths::kUsagemark, mark("Bob"));
        // A foreign mark that arrives while this store holds control is recorded as a take-over
        // within the ingest itself; the banner follows later.
        QCOMPARE(WriteTab::of(m_store).usage->controlTakenBy(), QString("Bob"));
        QTRY_VERIFY(above.usagemarkBanner()->isVisible());
        // While Bob's mark is in force, the usagemark banner carries the take-over message along
        // with the read-only hint.
        QCOMPARE(above.usagemarkBanner()->message(),
                 MarkedText().plain("Control taken over by: ").bold("Bob").plain(". You are now read-only."));
        // The mark ends: the notice stays until closed.
        WriteTab::of(m_store).writes->path().ingest(ResourcePaths::kUsagemark, mark("", 0));
        // The usagemark banner follows the mark and goes with it. The control-taken banner follows
        // controlTakenBy(), which outlives the mark, and shows the shorter text.
        QTRY_VERIFY(above.usagemarkBanner()->isHidden());
        QVERIFY(above.controlTakenBanner()->isVisible());
        QCOMPARE(above.controlTakenBanner()->text(),
                 MarkedText().plain("Control taken over by: ").bold("Bob"));
        QTest::mouseClick(above.controlTakenBanner()->closeButton(), Qt::LeftButton);
        // Closing clears the name in the store as well as hiding the banner, so the notice has no
        // state left to come back from.
        QCOMPARE(WriteTab::of(m_store).usage->controlTakenBy(), std::nullopt);
        QVERIFY(above.controlTakenBanner()->isHidden());
    }

    // The real box over the window: the button does not wait in it. A
    // button that goes while it is up (its banner hidden, its tab closed)
    // takes it along, unanswered; Return takes control.
    void theTakeControlQuestionLivesAsLongAsItsButton_data()
    {
        // Each row runs with its own init() and cleanup(), so the first row's mark and deleted
        // button do not reach the second.
        QTest::addColumn<bool>("leave");
        QTest::newRow("button gone") << true;
        QTest::newRow("Return") << false;
    }
    void theTakeControlQuestionLivesAsLongAsItsButton()
    {
        QFETCH(bool, leave);
        connectStore();
        WriteTab::of(m_store).writes->path().ingest(ResourcePaths::kUsagemark, mark("Anna"));
        PromptWindow window;
        auto* button = window.hold(new TakeControlButton(*WriteTab::of(m_store).usage, "Anna"));
        QVERIFY(window.expose());
        // No answerer is set in this test, so the real box opens. The click has to return while
        // the box is still up, or the following lines could not reach it.
        button->click();
        // QPointer turns null when the box is destroyed, which lets the test watch it disappear
        // without touching a dangling pointer.
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), "Take control?");
        if (leave) {
            delete button;
            // The box may be destroyed a little after the button, hence the wait. No override may
            // be set, as going away does not count as consent.
            QTRY_VERIFY(!box);
            QVERIFY(!WriteTab::of(m_store).usage->overrideUsagemark());
            return;
        }
        QTest::keyClick(box, Qt::Key_Return);
        // The override is set as soon as Return is handled; actually holding control comes later
        // and is waited for.
        QVERIFY(WriteTab::of(m_store).usage->overrideUsagemark());
        QTRY_VERIFY(WriteTab::of(m_store).usage->holdingControl());
    }

    void versionAndRoutingBars()
    {
        StationManager manager;
        // The manager's app is passed in because the routing bar's button switches the section,
        // which is read back from the manager below.
        WarningBanners above(WriteTab::of(m_store), &manager.app(), WarningBanners::Position::abovePage);
        above.show();
        QVERIFY(above.versionBanner()->isHidden());
        QVERIFY(above.routingBar()->isHidden());
        // Schema 17.3 differs from the targeted 18.1, so the version banner appears and names
        // both.
        WriteTab::of(m_store).writes->path().ingest(ResourcePaths::kSscVersion,
                                                    JSONValue::object({{"schema", "17.3"}}));
        QTRY_VERIFY(above.versionBanner()->isVisible());
        QCOMPARE(
            above.versionBanner()->text(),
            "The base station API version is 17.3. This app targets version 18.1 – some fields may differ.");

        // A fixed source with one device replaces the bar's own lookup, so the test needs no full
        // set of routing data.
        above.routingBar()->setSource([](const StationRead&) {
            return QList<MobileDevice>{MobileDevice{1, JSONValue::object({{"name", "Vocal 1"}})}};
        });
        // The source above ignores this payload. The ingest serves as a store change, after which
        // the bar must show the source's answer.
        WriteTab::of(m_store).writes->path().ingest("/api/device/site",
                                                    JSONValue::object({{"deviceName", "X"}}));
        QTRY_VERIFY(above.routingBar()->isVisible());
        QVERIFY(above.routingBar()->text().startsWith(
            "1 device(s) have a link on a different RF Channel than the device (Vocal 1)."));
        QVERIFY(above.routingBar()->openButton()->isVisible());
        QTest::mouseClick(above.routingBar()->openButton(), Qt::LeftButton);
        QCOMPARE(manager.section(), AppSection::audioIO);
        // Once its target section is open, the button has nowhere left to lead and hides.
        QVERIFY(above.routingBar()->openButton()->isHidden());
    }

    void errorBannerMasksSecrets()
    {
        // Only the password is registered. The credentials behind the Authorization header are
        // not, yet they must be masked too. cleanup() removes the registration.
        SecretRedactor::registerSecret(LoopbackStation::kPassword);
        WarningBanners below(WriteTab::of(m_store), nullptr, WarningBanners::Position::belowPage);
        below.show();
        QVERIFY(below.errorBanner()->isHidden());
        WriteTab::of(m_store).writes->path().setLastError(
            "Request failed: body repeated s3cret-pass; Authorization: Basic dXNlcjpwYXNz");
        QVERIFY(below.errorBanner()->isVisible());
        const QString shown = below.errorBanner()->shownText();
        // Checking for the mask as well rules out passing merely because the message is empty.
        QVERIFY(shown.contains("••••"));
        QVERIFY(!shown.contains(LoopbackStation::kPassword));
        QVERIFY(!shown.contains("dXNlcjpwYXNz"));
        QTest::mouseClick(below.errorBanner()->closeButton(), Qt::LeftButton);
        // The close button clears the error in the store, and the banner hides as a result of the
        // same click.
        QCOMPARE(StationNotices::lastError(*StationFaces::read(m_store)), std::nullopt);
        QVERIFY(below.errorBanner()->isHidden());
    }

    void footerSavesTheStoresDiagnostics()
    {
        // The store's own writer, into the test profile's desktop folder.
        connectStore();
        ConnectionFooter footer(WriteTab::of(m_store));
        footer.show();
        QTest::mouseClick(footer.saveDiagnosticsButton(), Qt::LeftButton);
        // The success notice travels through lastError() as well, so that field holds more than
        // failures. The path is shown from the desktop folder on, without the home directory.
        QCOMPARE(StationNotices::lastError(*StationFaces::read(m_store)),
                 QString("Diagnostics saved: Desktop/Tellarion/diagnostika.txt"));
    }

    // On a localised desktop the tips and the saved text name the folder the
    // file really goes to.
    void footerNamesTheDesktopItSavesOn()
    {
        // The folder and the user-dirs.dirs entry must both be in place before the footer is
        // built, so that its tips can pick them up. $HOME/Töölaud resolves to the folder just
        // created.
        QVERIFY(QDir().mkpath(QDir::homePath() + QStringLiteral("/Töölaud")));
        QFile dirs(m_env->profile().configRoot() + QStringLiteral("/user-dirs.dirs"));
        QVERIFY(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_DESKTOP_DIR=\"$HOME/Töölaud\"\n");
        // Closing flushes the entry to disk, where the desktop lookup can read it.
        dirs.close();
        connectStore();
        ConnectionFooter footer(WriteTab::of(m_store));
        footer.show();
        // The leading space in the expected text matters: it shows that the path starts at the
        // folder name, with no home directory before it.
        QVERIFY(footer.saveDiagnosticsButton()->toolTip().contains(QStringLiteral(" Töölaud/Tellarion ")));
        QVERIFY(!footer.saveDiagnosticsButton()->toolTip().contains(QStringLiteral("Desktop")));
        QVERIFY(StatusPillText::saveDiagnosticsTip().contains(QStringLiteral(" Töölaud/Tellarion (")));
        QTest::mouseClick(footer.saveDiagnosticsButton(), Qt::LeftButton);
        const QString saved = QStringLiteral("Töölaud/Tellarion/diagnostika.txt");
        QCOMPARE(StationNotices::lastError(*StationFaces::read(m_store)),
                 QStringLiteral("Diagnostics saved: ") + saved);
        // The notice is only text, so the file itself is checked at the place it names.
        QVERIFY(QFile::exists(QDir::homePath() + u'/' + saved));
    }

    void footerReportsSavedDiagnostics()
    {
        int writes = 0;
        connectStore();
        ConnectionFooter footer(WriteTab::of(m_store));
        // This writer touches no disk; it counts calls and returns an absolute path. The notice
        // must shorten it: /home/x/Desktop/Tellarion/diagnostika.txt becomes
        // Desktop/Tellarion/diagnostika.txt. The counter is captured by reference and declared
        // before the footer, so it outlives the writer.
        footer.setDiagnosticsWriter([&](StationState&) -> std::optional<QString> {
            ++writes;
            return QStringLiteral("/home/x/Desktop/Tellarion/diagnostika.txt");
        });
        WarningBanners below(WriteTab::of(m_store), nullptr, WarningBanners::Position::belowPage);
        footer.show();
        below.show();
        QVERIFY(footer.disconnectButton()->isVisible());
        QTest::mouseClick(footer.saveDiagnosticsButton(), Qt::LeftButton);
        QCOMPARE(StationNotices::lastError(*StationFaces::read(m_store)),
                 QString("Diagnostics saved: Desktop/Tellarion/diagnostika.txt"));
        QVERIFY(below.errorBanner()->isVisible());
        // Dismissed, then saved again: shown again.
        QTest::mouseClick(below.errorBanner()->closeButton(), Qt::LeftButton);
        // The second save yields the very same text. It must still bring the banner back, and the
        // count of 2 shows that both clicks reached the writer.
        QTest::mouseClick(footer.saveDiagnosticsButton(), Qt::LeftButton);
        QVERIFY(below.errorBanner()->isVisible());
        QCOMPARE(writes, 2);

        // A failed write keeps the writer's own text.
        footer.setDiagnosticsWriter([this](StationState&) -> std::optional<QString> {
            WriteTab::of(m_store).writes->path().setLastError(
                QStringLiteral("Diagnostikat ei õnnestunud salvestada: disk full"));
            return std::nullopt;
        });
        footer.saveDiagnostics();
        QCOMPARE(StationNotices::lastError(*StationFaces::read(m_store)),
                 QString("Diagnostikat ei õnnestunud salvestada: disk full"));
    }

    void scanningPill()
    {
        StationManager manager;
        QWidget toolbar;
        // Allocated with new because the toolbar, as its parent, deletes it. The manager is
        // declared before the toolbar and so outlives the pill that uses its app.
        auto* pillWidget = new ScanningPill(StationFaces::shared(m_store), &manager.app(), &toolbar);
        ScanningPill& pill = *pillWidget;
        toolbar.show();
        QVERIFY(pill.isHidden());
        // One antenna port whose binding is "Scan" is enough to bring up the pill. The port id "b"
        // is shown in upper case, as in "Scanning B".
        WriteTab::of(m_store).writes->path().ingest(
            "/api/rf/antennas",
            JSONValue::array({
                JSONValue::object(
                    {{"antennaPortId", "b"},
                     {"bindings", JSONValue::array({JSONValue::object({{"binding", "Scan"}})})}}),
            }));
        QTRY_VERIFY(pill.isVisible());
        QCOMPARE(pill.text(), "Scanning B");
        QCOMPARE(pill.toolTip(), "Antenna B is scanning and carries no audio. Click to open Frequency Scan.");
        QTest::mouseClick(&pill, Qt::LeftButton);
        // The stored default keeps the id as the station sent it, lower-case "b", not the form
        // shown on the pill.
        QCOMPARE(UserDefaults::standard().string("scanAntenna"), QString("b"));
        QCOMPARE(manager.section(), AppSection::scan);
    }
};

// QTEST_MAIN supplies the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestStatusAndBanners)
#include "tst_statusandbanners.moc"
