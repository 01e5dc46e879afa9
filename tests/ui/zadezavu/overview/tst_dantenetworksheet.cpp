// The Dante network sheet against a scripted loopback station: live errors
// and warnings as the user types, the destructive confirmation, an accepted
// and a refused write with what the sheet shows after them, and its size.

#include "fakes/DocumentStation.h"
#include "fakes/FakeStation.h"
#include "platform/UserDefaults.h"
#include "support/PromptWindow.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/overview/DanteNetworkSheet.h"
#include "zadezavu/shell/overview/DanteNetworkForm.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

const char* const kSheetPorts =
    R"([{"name":"Control","ipv4":{"method":"Fixed","address":"192.168.10.5","netmask":"255.255.255.0"}},
        {"name":"DantePrimary","ipv4":{"method":"Auto","address":"169.254.12.7","netmask":"255.255.0.0",
         "gateway":"0.0.0.0"},"linkStatus":"1Gbps","mac":"00:1B:66:00:00:02"},
        {"name":"DanteSecondary","ipv4":{"method":"Auto","address":"169.254.40.2"}}])";

// Replaces the field's text through key events, so the sheet's live checks run as they do for a
// user. An empty text simply clears the field.
void typeInto(QLineEdit* field, const QString& text)
{
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

} // namespace

// Store, sheet and station talk over a real loopback connection, so results arrive later and are
// awaited with QTRY. The confirmation is answered from m_yes, except in the test that uses the
// real box.
class TestDanteNetworkSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    std::unique_ptr<FakeStation> m_fake;
    // Built on *m_fake, so it must be created after it and go before it.
    std::unique_ptr<DocumentStation> m_station;
    // Starts without a store; init() makes one once the environment and the station exist.
    TestStore m_store{nullptr};
    // Every question asked, in order, so a test can check both its wording and how often it came.
    QList<ConfirmPrompt> m_prompts;
    // The answer to the next question. No is the default, so a test has to allow a write
    // explicitly.
    bool m_yes = false;

    /// The writes the station saw on its network document.
    QList<FakeStation::Request> networkWrites() const
    {
        // The re-reads ask for the same path, so the requests are filtered by method.
        QList<FakeStation::Request> writes;
        for (const FakeStation::Request& r : m_fake->requestsTo(NetworkPorts::kPath))
            if (r.method == "PUT")
                writes << r;
        return writes;
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>(
            StoreTestEnvironment::Options{.userName = std::nullopt, .manualClock = false});
        m_fake = std::make_unique<FakeStation>();
        QVERIFY(m_fake->listen());
        m_station = std::make_unique<DocumentStation>(*m_fake);
        // Put in place before connecting, so that the store's first read already finds the three
        // ports.
        m_station->docs.insert(NetworkPorts::kPath, StoreTestData::parsed(kSheetPorts));
        m_store.renew();
        QCoro::waitFor(
            TestStore::connection(*m_store).connect(m_fake->host(), QStringLiteral("pw-1234"), false));
        // Both waits come before the records are cleared. Requests of the connection phase would
        // otherwise turn up among those of the test.
        QTRY_VERIFY(StationNotices::liveUpdates(*m_store));
        QTRY_VERIFY(NetworkPorts::port(*m_store, "DantePrimary"));
        m_fake->clearRecords();
        m_prompts.clear();
        m_yes = false;
        // Answers in place of the message box, recording the question and returning at once. It
        // captures this test object and must therefore be taken off again in cleanup().
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_prompts << prompt;
            return m_yes;
        });
    }
    void cleanup()
    {
        // The answerer goes first, then the store, the station that serves it, the connection
        // below that and the environment last, so nothing is left using a part that is already
        // gone.
        ConfirmPrompt::setAnswerer({});
        m_store.reset();
        m_station.reset();
        m_fake.reset();
        m_env.reset();
    }

    // The real box over the window: the sheet does not wait in it. A sheet
    // that goes while it is up takes it along, unanswered, and sends nothing.
    void aSheetThatGoesTakesItsQuestionAlong()
    {
        // An empty answerer brings back the real message box, which this test needs on screen.
        ConfirmPrompt::setAnswerer({});
        PromptWindow window;
        auto* sheet = window.hold(new DanteNetworkSheet(&TestStore::writes(*m_store)));
        QVERIFY(window.expose());
        // True stands for a fixed address and false for automatic; portButton() takes true for the
        // primary and false for the secondary port.
        sheet->methodButton(true)->click();
        typeInto(sheet->addressField(), "192.168.20.20");
        typeInto(sheet->netmaskField(), "255.255.255.0");
        QVERIFY(sheet->applyButton()->isEnabled());
        sheet->applyButton()->click();
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), "Change the Dante Primary IP settings?");
        // Return presses the default button, so it cancels just as Esc does and cannot confirm by
        // accident.
        QVERIFY(box->defaultButton() == box->escapeButton());
        delete sheet;
        // Awaited, since the box may be deleted a moment after the sheet.
        QTRY_VERIFY(!box);
        QVERIFY(networkWrites().isEmpty());
    }

    void anAcceptedWriteAfterAnExplicitYes()
    {
        DanteNetworkSheet sheet(&TestStore::writes(*m_store));
        sheet.show();
        QVERIFY(sheet.methodButton(false)->isChecked());
        QVERIFY(sheet.addressField()->isHidden());
        QVERIFY(!sheet.applyButton()->isEnabled());
        QCOMPARE(sheet.applyButton()->toolTip(), "Nothing has changed");
        // The parts are address, method, link and MAC, taken from the port's report. A part the
        // report lacks is shown as a dash, as after the write below.
        QCOMPARE(sheet.currentLabel()->text(), "Now: 169.254.12.7 · Auto IP · 1Gbps · MAC 00:1B:66:00:00:02");

        sheet.methodButton(true)->click();
        QVERIFY(sheet.addressField()->isVisible());
        // Switching to a fixed address starts from the one in use, so the user edits it rather
        // than entering it from scratch.
        QCOMPARE(sheet.addressField()->text(), "169.254.12.7");
        QCOMPARE(sheet.gatewayField()->text(), QString());

        // Errors and warnings come and go as the user types.
        typeInto(sheet.addressField(), "192.168.10.256");
        // Errors are kept by field: index 0 is the address and 2 the gateway. 256 is one above the
        // largest value of an octet.
        QCOMPARE(sheet.errorTexts(0), QStringList{"The IP address is not valid (e.g. 192.168.10.20)"});
        QVERIFY(!sheet.applyButton()->isEnabled());
        typeInto(sheet.addressField(), "192.168.10.20");
        typeInto(sheet.netmaskField(), "255.255.255.0");
        QCOMPARE(sheet.errorTexts(0), QStringList());
        QCOMPARE(
            sheet.warningTexts(),
            QStringList{
                "The address is in the same subnet as the Control network – check that this is intended"});
        typeInto(sheet.gatewayField(), "192.168.11.1");
        QCOMPARE(sheet.errorTexts(2), QStringList{"The gateway must be in the same subnet"});
        typeInto(sheet.gatewayField(), "");
        QVERIFY(sheet.applyButton()->isEnabled());

        // No answers: nothing is sent.
        sheet.applyButton()->click();
        QCOMPARE(m_prompts.size(), 1);
        QVERIFY(m_prompts.first().destructive); // Return is Cancel
        QCOMPARE(m_prompts.first().title, "Change the Dante Primary IP settings?");
        QCOMPARE(m_prompts.first().confirmText, "Change");
        QCOMPARE(m_prompts.first().cancelText, "Cancel");
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(networkWrites().isEmpty());

        m_yes = true;
        sheet.applyButton()->click();
        // Saving starts within the click itself. Apply and the port choice are locked from then
        // on, so no second write can start and the port cannot change under the running one.
        QVERIFY(sheet.form()->saving());
        QVERIFY(!sheet.applyButton()->isEnabled());
        QVERIFY(!sheet.portButton(false)->isEnabled());
        QTRY_VERIFY(!sheet.form()->saving());
        QCOMPARE(sheet.resultLabel()->text(), "Saved. The new address may take a few seconds to apply.");
        QCOMPARE(sheet.dismissButton()->text(), "Close");
        const QList<FakeStation::Request> writes = networkWrites();
        // One write for two clicks on Apply: the first was answered with No.
        QCOMPARE(writes.size(), 1);
        // The body is a list holding just the edited port, with all four address values; Control
        // and the secondary port are left out.
        QCOMPARE(JSONValue::parse(writes.first().body),
                 std::optional<JSONValue>(JSONValue::array(
                     {JSONValue::object({{"name", "DantePrimary"},
                                         {"ipv4", JSONValue::object({{"method", "Fixed"},
                                                                     {"address", "192.168.10.20"},
                                                                     {"netmask", "255.255.255.0"},
                                                                     {"gateway", "0.0.0.0"}})}})})));
        // The re-read report is what "Now:" shows; the fields now match it.
        QCOMPARE(sheet.currentLabel()->text(), "Now: 192.168.10.20 · Fixed IP · – · MAC –");
        QVERIFY(!sheet.applyButton()->isEnabled());
    }

    void aRefusalKeepsTheEntriesForARetry()
    {
        // The next PUT to the network document is answered with HTTP 500. Reads are not affected,
        // so the sheet still has its ports.
        m_station->answers.insert({"PUT", NetworkPorts::kPath}, {FakeStation::Response::json(500, "{}")});
        m_yes = true;
        DanteNetworkSheet sheet(&TestStore::writes(*m_store));
        sheet.show();
        sheet.portButton(false)->click();
        QCOMPARE(sheet.form()->portName(), "DanteSecondary");
        sheet.methodButton(true)->click();
        // The trailing space does not stop the write, and the refused entry must come back exactly
        // as typed, space included.
        typeInto(sheet.addressField(), "10.0.2.20 ");
        sheet.applyButton()->click();
        QTRY_VERIFY(!sheet.form()->saving());
        QVERIFY(!sheet.form()->resultOK());
        // The sheet shows the store's last error word for word, so both places tell the user the
        // same.
        QCOMPARE(sheet.resultLabel()->text(), *StationNotices::lastError(*m_store));
        QVERIFY(sheet.resultLabel()->text().startsWith("PUT /api/interfaces/network → HTTP 500"));
        // Nothing was saved, so the button still says "Cancel"; it turns to "Close" after a
        // success.
        QCOMPARE(sheet.dismissButton()->text(), "Cancel");
        QCOMPARE(sheet.addressField()->text(), "10.0.2.20 ");
        QVERIFY(sheet.applyButton()->isEnabled());
        // The write must concern the chosen port alone, refused or not.
        for (const FakeStation::Request& write : networkWrites())
            QVERIFY(!write.body.contains("Control"));

        // Switching ports clears the result and loads the other port.
        sheet.portButton(true)->click();
        QVERIFY(!sheet.resultLabel()->isVisible());
        // The primary port's own method is back, so the fixed address entered for the secondary
        // port was not carried over.
        QCOMPARE(sheet.form()->method(), "Auto");
    }

    // Each stored side is raised to its minimum of 520 on its own: a width of 400 opens as 520,
    // while a height of 700 is kept.
    void aStoredSizeOpensAtLeastTheLeast()
    {
        UserDefaults::standard().set(DanteNetworkForm::kWidthKey, 400.0);
        UserDefaults::standard().set(DanteNetworkForm::kHeightKey, 700.0);
        DanteNetworkSheet sheet(&TestStore::writes(*m_store));
        QCOMPARE(sheet.size(), QSize(UIScale::px(&sheet, 520), UIScale::px(&sheet, 700)));
        sheet.show();
        // The size is stored without the interface scale: a window of px(610) by px(640) is kept
        // as 610 and 640, so it fits again under another scale.
        sheet.resize(UIScale::px(&sheet, 610), UIScale::px(&sheet, 640));
        QCOMPARE(UserDefaults::standard().doubleValue(DanteNetworkForm::kWidthKey), 610.0);
        QCOMPARE(UserDefaults::standard().doubleValue(DanteNetworkForm::kHeightKey), 640.0);
        QCOMPARE(sheet.minimumSize(), QSize(UIScale::px(&sheet, 520), UIScale::px(&sheet, 520)));
    }
};

QTEST_MAIN(TestDanteNetworkSheet)
#include "tst_dantenetworksheet.moc"
