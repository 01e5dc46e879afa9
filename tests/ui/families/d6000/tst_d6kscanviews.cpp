#include "coordination/external/ExternalDevices.h"
#include "fakes/LoopbackStation.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/security/Keychain.h"
#include "platform/MemorySecretStore.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/D6000TestKit.h"
#include "support/LiveSwitch.h"
#include "support/PanelChoice.h"
#include "support/PeerNameChecks.h"
#include "ui/families/d6000/CoordD6KScanCard.h"
#include "ui/families/d6000/D6KScanWindow.h"
#include "ui/frequency/coordination/CoordSpectrumPanel.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/WriteTab.h"

#include <QComboBox>
#include <QCoroTask>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// A receiver "A" that has just answered: named, its first channel on 606.5 MHz.
void d6kOnlineReceiver(D6000TestKit& kit, const QString& limits = QString())
{
    kit.select({QStringLiteral("A")});
    kit.link(QStringLiteral("A"));
    kit.manager().handle(
        *JSONValue::parse(
            QStringLiteral(R"({"device":{"name":"EM 6000 Stage"},"rx1":{"name":"Vocal","carrier":606500}})")),
        QStringLiteral("A"));
    if (!limits.isEmpty())
        kit.manager().handle(*JSONValue::parse(limits), QStringLiteral("A"));
    kit.manager().publishReceivers();
}

D6KScanResult d6kResult(const QString& id, QList<ScanPoint> points)
{
    return {id, QStringLiteral("EM 6000 Stage RX1"), QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC),
            std::move(points)};
}

} // namespace

/// The Digital 6000 scan card and window over the shared manager with a
/// stub link: channel choice and range, the scan question, progress, the
/// results they pick up, the CSV and the way to the coordination.
class TestD6KScanViews : public QObject
{
    Q_OBJECT
    std::unique_ptr<D6000TestKit> m_kit;

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<D6000TestKit>();
        Keychain::installSecretStore(std::make_shared<MemorySecretStore>());
    }
    void cleanup()
    {
        ConfirmPrompt::setAnswerer({});
        SharedInstance<ToastCenter>::reset();
        QTest::qWait(1);
        m_kit.reset();
    }

    void theCardOffersOnlineChannelsAndTheirRange()
    {
        CoordD6KScanCard empty;
        QVERIFY(empty.findChild<QLabel*>("noReceivers")->isVisibleTo(&empty));

        d6kOnlineReceiver(
            *m_kit,
            QStringLiteral(
                R"({"osc":{"limits":[{"rx2":{"carrier":[{"min":832000,"max":823000,"inc":25}]}}]}})"));
        CoordD6KScanCard card;
        QCOMPARE(card.options().size(), 2);
        QCOMPARE(card.channelId(), QStringLiteral("A/rx1"));
        // No limits reported for channel 1: the link's defaults.
        QCOMPARE(card.fromText(), QStringLiteral("470.100"));
        QCOMPARE(card.toText(), QStringLiteral("713.900"));
        card.setChannelId(QStringLiteral("A/rx2"));
        QCOMPARE(card.fromText(), QStringLiteral("823.000"));
        QCOMPARE(card.findChild<QComboBox*>("channel")->itemText(0),
                 QStringLiteral("EM 6000 Stage · RX1 (Vocal)"));
        QVERIFY(card.findChild<QPushButton*>("scan")->isEnabled());
        QVERIFY(!card.findChild<QLabel*>("onlineNote")->isVisibleTo(&card));

        // View only: the note, no scan; the picker and fields still work.
        D6000TestKit::setFamily(true, SystemAccess::viewOnly);
        QVERIFY(card.findChild<QLabel*>("onlineNote")->isVisibleTo(&card));
        QVERIFY(!card.findChild<QPushButton*>("scan")->isEnabled());
        QVERIFY(card.findChild<QComboBox*>("channel")->isEnabled());
        QVERIFY(card.findChild<QLineEdit*>("from")->isEnabled());

        // A receiver silent for 10 s drops out.
        m_kit->clock().advance(10000);
        QVERIFY(card.options().isEmpty());
        QCOMPARE(card.selected(), std::nullopt);
    }

    // A receiver named at length, as it may send it: the channel picker shows
    // the start of its entry and "…" inside the box.
    void aLongReceiverNameIsCutInsideThePicker()
    {
        const QString name = QStringLiteral("EM 6000 Stage Right Rack – guest choir and brass section 2");
        m_kit->select({QStringLiteral("A")});
        m_kit->link(QStringLiteral("A"));
        m_kit->manager().handle(
            JSONValue::object({{"device", JSONValue::object({{"name", name}})},
                               {"rx1", JSONValue::object({{"name", "Vocal"}, {"carrier", 606500}})}}),
            QStringLiteral("A"));
        m_kit->manager().publishReceivers();
        CoordD6KScanCard card;
        card.resize(420, 300);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QVERIFY(card.findChild<QComboBox*>("channel")->currentText().startsWith(name));
        const QStringList faults = PeerNameChecks::comboFaults(&card, name);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void aScanIsAskedStartedShownAndStopped()
    {
        d6kOnlineReceiver(*m_kit);
        CoordD6KScanCard card;
        QSignalSpy live(&card, &CoordD6KScanCard::liveScan);
        std::optional<ConfirmPrompt> asked;
        bool answer = false;
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt& prompt) {
            asked = prompt;
            return answer;
        });
        card.findChild<QLineEdit*>("from")->setText(QStringLiteral("600,0"));
        card.findChild<QLineEdit*>("to")->setText(QStringLiteral("590"));
        const std::optional<D6KScanRequest> cancelled = card.ask();
        QVERIFY(cancelled);
        QCOMPARE(cancelled->fromKHz, 600000); // passed on unordered
        QCOMPARE(cancelled->toKHz, 590000);
        QVERIFY(asked && asked->destructive);
        QCOMPARE(asked->title, QStringLiteral("Start the RF scan?"));
        QCOMPARE(asked->confirmText, QStringLiteral("Scan (RX1 receives no audio)"));
        QCOMPARE(asked->message,
                 QStringLiteral("EM 6000 Stage RX1 does not receive its transmitter during the scan "
                                "(600.000–590.000 MHz) – audio drops. Frequency and mute are "
                                "restored afterwards."));
        QCOMPARE(D6000Manager::shared().scans().receiverId(), std::nullopt);

        answer = true;
        card.findChild<QPushButton*>("scan")->click();
        QCOMPARE(D6000Manager::shared().scans().receiverId(), std::optional<QString>("A"));
        QCOMPARE(D6000Manager::shared().scans().liveRangeKHz(),
                 (std::optional<std::pair<qint64, qint64>>({590000, 600000})));
        QVERIFY(!live.isEmpty());
        const auto scan = live.last().first().value<CoordLiveScan>();
        QCOMPARE(scan.range, (std::optional<KHzRange>(KHzRange{590000, 600000})));
        QCOMPARE(scan.position, std::optional<qint64>(590000));
        QVERIFY(card.findChild<QPushButton*>("stop")->isVisibleTo(&card));
        QCOMPARE(card.findChild<QLabel*>("progressText")->text(),
                 QStringLiteral("Scanning: EM 6000 Stage RX1 – 0 %"));

        // A second start is refused with its reason.
        D6000Manager::shared().scans().start(QStringLiteral("A"), 470000, 480000, 1);
        QCOMPARE(D6000Manager::shared().lastMessage(), std::optional<QString>("A scan is already running"));
        card.findChild<QPushButton*>("stop")->click();
        // Nothing to fetch: the scan completes with the first tick 1.5 s later.
        m_kit->clock().advance(D6KScans::kFetchWaitMs + 1);
        D6000Manager::shared().scans().tick(m_kit->clock().now());
        QCOMPARE(D6000Manager::shared().scans().receiverId(), std::nullopt);
        QCOMPARE(D6000Manager::shared().lastMessage(), std::optional<QString>("Scan stopped"));
        QVERIFY(live.last().first().value<CoordLiveScan>().points.isEmpty());
        QVERIFY(!card.findChild<QPushButton*>("stop")->isVisibleTo(&card));

        // Each newly finished result is told once, by id.
        QSignalSpy finished(&card, &CoordD6KScanCard::finished);
        D6000Manager::shared().scans().insertResult(d6kResult(QStringLiteral("R1"), {{600000, -80}}));
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toString(), QStringLiteral("R1"));
    }

    void startRefusesWithTheFirstReason_data()
    {
        QTest::addColumn<QString>("receiver");
        QTest::addColumn<int>("access");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown") << "B" << int(SystemAccess::online) << qint64(470000) << qint64(480000)
                                 << "Receiver not found";
        QTest::newRow("view only") << "A" << int(SystemAccess::viewOnly) << qint64(470000) << qint64(480000)
                                   << "Choose Online for Digital 6000 to scan";
        QTest::newRow("empty after the grid") << "A" << int(SystemAccess::online) << qint64(470112)
                                              << qint64(470124) << "The scan range is invalid";
        QTest::newRow("below the limits") << "A" << int(SystemAccess::online) << qint64(400000)
                                          << qint64(470000) << "The scan range is invalid";
    }
    void startRefusesWithTheFirstReason()
    {
        QFETCH(QString, receiver);
        QFETCH(int, access);
        QFETCH(qint64, from);
        QFETCH(qint64, to);
        d6kOnlineReceiver(*m_kit);
        D6000TestKit::setFamily(true, SystemAccess::Value(access));
        D6000Manager::shared().scans().start(receiver, from, to, 3);
        QCOMPARE(D6000Manager::shared().scans().receiverId(), std::nullopt);
        QTEST(D6000Manager::shared().lastMessage().value_or(QString()), "message");
    }

    void theWindowShowsOnlyResultsThatFinishWhileItIsOpen()
    {
        d6kOnlineReceiver(*m_kit);
        D6000Manager& d6k = D6000Manager::shared();
        d6k.scans().insertResult(d6kResult(QStringLiteral("old"), {{500000, -80}, {500100, -70}}));
        StationManager manager;
        D6KScanWindow window(manager, manager.app());
        QCOMPARE(window.startedWith(), std::optional<QString>("old"));
        QCOMPARE(window.shownResult(), std::nullopt);
        QVERIFY(window.findChild<QLabel*>("status")->text().isEmpty());
        QVERIFY(!window.findChild<QPushButton*>("saveCSV")->isEnabled());
        QCOMPARE(window.fullRange(), (KHzRange{470000, 698000}));

        d6k.scans().insertResult(d6kResult(QStringLiteral("new"), {{606500, -87.3}, {606525, -90}}));
        QCOMPARE(window.shownResult()->id, QStringLiteral("new"));
        QVERIFY(window.findChild<QLabel*>("status")->text().startsWith(
            QStringLiteral("Done: EM 6000 Stage RX1 · 2 points · ")));
        QCOMPARE(window.fullRange(), (KHzRange{606500, 606525}));
        d6k.scans().insertResult(d6kResult(QStringLiteral("newer"), {{606500, -80}}));
        QCOMPARE(window.shownResult()->id, QStringLiteral("newer"));
        QCOMPARE(window.fullRange(), (KHzRange{470000, 698000})); // one point: the default range

        // The carriers: named, or "CH n" for a channel without a name; none without a carrier.
        const QList<CoordCarrierMark> marks = D6KScanWindow::carrierMarks();
        QCOMPARE(marks.size(), 1);
        QCOMPARE(marks.first().name, QStringLiteral("Vocal"));
        QCOMPARE(marks.first().kHz, 606500);
        d6k.handle(*JSONValue::parse(QStringLiteral(R"({"rx2":{"name":" ","carrier":614000}})")), "A");
        d6k.publishReceivers();
        QCOMPARE(D6KScanWindow::carrierMarks().last().name, QStringLiteral("CH 2"));
    }

    // The real box and panel over the window: neither the card nor the
    // scan window waits in them. One that goes while its question is up
    // takes it along, and no scan starts.
    void aQuestionGoesWithItsAsker_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::newRow("scan box, card gone") << false;
        QTest::newRow("save panel, window ended") << true;
    }
    void aQuestionGoesWithItsAsker()
    {
        QFETCH(bool, saving);
        ConfirmPrompt::setAnswerer({});
        d6kOnlineReceiver(*m_kit);
        StationManager manager;
        QWidget window;
        window.resize(1100, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (!saving) {
            auto* card = new CoordD6KScanCard(&window);
            card->show();
            QVERIFY(card->ask());
            const QPointer<QMessageBox> box = window.findChild<QMessageBox*>();
            QVERIFY(box && box->isVisible());
            delete card;
            QTRY_VERIFY(!box || !box->isVisible());
            QCOMPARE(D6000Manager::shared().scans().receiverId(), std::nullopt);
            return;
        }
        const QPointer<D6KScanWindow> scans = new D6KScanWindow(manager, manager.app());
        SheetOverlay::present(scans, &window);
        D6000Manager::shared().scans().insertResult(d6kResult("r", {{606500, -87.3}}));
        scans->saveCSV();
        const QPointer<QFileDialog> panel = shownFilePanel();
        QVERIFY(panel);
        scans->reject();
        QTRY_VERIFY(!scans);
        QTRY_VERIFY(!panel || !panel->isVisible());
    }

    // The window lies over the window and outlives the page a switch of the
    // language makes anew: it comes back in the new words with the result it
    // showed, and still shows only results that finish while it is open.
    void aSwitchOfTheLanguageBringsItBackWithItsResult()
    {
        d6kOnlineReceiver(*m_kit);
        D6000Manager& d6k = D6000Manager::shared();
        d6k.scans().insertResult(d6kResult(QStringLiteral("old"), {{500000, -80}}));
        StationManager manager;
        LiveSwitch::start();
        QWidget window;
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPointer<D6KScanWindow> first = D6KScanWindow::present(manager, manager.app(), &window);
        d6k.scans().insertResult(d6kResult(QStringLiteral("new"), {{606500, -87.3}, {606525, -90}}));

        UserDefaults::standard().set(QStringLiteral("language"), QStringLiteral("et"));
        QTRY_VERIFY(!first);
        D6KScanWindow* next = window.findChild<D6KScanWindow*>();
        QVERIFY(next && next->isVisible());
        QCOMPARE(next->startedWith(), std::optional<QString>("old"));
        QCOMPARE(next->shownResult()->id, QStringLiteral("new"));
        QVERIFY(next->findChild<QLabel*>("status")->text().startsWith(
            QStringLiteral("Valmis: EM 6000 Stage RX1")));
        next->reject();
    }

    void theResultIsSavedAsCSV()
    {
        const D6KScanResult result = d6kResult("r", {{606500, -87.3}, {606525, -90.04}});
        QCOMPARE(D6KScanWindow::proposedFileName(result), QStringLiteral("D6000_scan_EM_6000_Stage_RX1.csv"));
        QCOMPARE(D6KScanWindow::proposedFileName({"r", "EM 6000 Stage", {}, {}}),
                 QStringLiteral("D6000_scan_EM_6000_Stage.csv"));
        QCOMPARE(D6KScanWindow::proposedFileName({"r", "../EM/x\n", {}, {}}),
                 QStringLiteral("D6000_scan_.._EM_x_.csv"));
        QCOMPARE(D6KScanWindow::csv(result),
                 QStringLiteral("Frequency/MHz,Level/dBm\n606.500,-87.3\n606.525,-90.0"));

        StationManager manager;
        D6KScanWindow window(manager, manager.app());
        D6000Manager::shared().scans().insertResult(result);
        QTemporaryDir dir;
        PanelChoice panel({dir.path() + QStringLiteral("/out.csv")});
        window.saveCSV();
        QCOMPARE(panel.asked.size(), 1);
        QCOMPARE(panel.asked.first().kind, FilePanel::Kind::save);
        QCOMPARE(panel.asked.first().proposed, QStringLiteral("D6000_scan_EM_6000_Stage_RX1.csv"));
        QFile file(dir.path() + QStringLiteral("/out.csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), D6KScanWindow::csv(result));
        panel.choose({dir.path() + QStringLiteral("/missing/out.csv")});
        window.saveCSV();
        QVERIFY(D6000TestKit::toast().startsWith(QStringLiteral("Saving the CSV failed: ")));
    }

    void openInCoordinationNeedsAConnectedStation()
    {
        OfflineStation::testNoSave = true;
        StationManager manager;
        {
            D6KScanWindow window(manager, manager.app());
            QVERIFY(!window.offersCoordination()); // no station
        }
        manager.addOffline(OfflineStation::create("Stage", "purple", false, false), std::nullopt);
        {
            D6KScanWindow window(manager, manager.app());
            QVERIFY(!window.offersCoordination());
            QVERIFY(!window.findChild<QPushButton*>("openCoordination")->isVisibleTo(&window));
        }
        LoopbackStation station;
        QVERIFY(station.listening());
        auto live = StationManager::makeStore();
        manager.add(live, false);
        D6KScanWindow window(manager, manager.app());
        QVERIFY(!window.offersCoordination()); // not connected yet
        QCoro::waitFor(
            WriteTab::of(live).connection->connect(station.host(), LoopbackStation::kPassword, false));
        QVERIFY(window.offersCoordination());
        QVERIFY(window.findChild<QPushButton*>("openCoordination")->isVisibleTo(&window));
        window.openInCoordination();
        QVERIFY(UserDefaults::standard().boolValue(QStringLiteral("openCoordination")));
        QCOMPARE(manager.section(), AppSection(AppSection::scan));
        QCOMPARE(window.QDialog::result(), int(QDialog::Accepted));
        WriteTab::of(live).connection->disconnect();
    }
};

QTEST_MAIN(TestD6KScanViews)
#include "tst_d6kscanviews.moc"
