// The API console page's keys, confirmation and log clicks over an offline station.

#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/chrome/Pill.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/zadezavu/explorer/ExplorerView.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/store/ApiConsole.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWritePath.h"
#include "zadezavu/store/StationWrites.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

// Drives the API console page with keys and clicks and judges it by the store's log and the
// station's name. A plain read goes out at once; a changing request first raises a ConfirmPrompt.
// Most tests answer that prompt through the answerer that init() installs, which records it in
// m_asked and returns m_answer. The test of the real message box removes the answerer first, and
// cleanup() removes it after every test.
class TestExplorerView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    QList<ConfirmPrompt> m_asked;
    // init() does not reset this, so the value of an earlier test stays. A test that expects a
    // question sets it before sending.
    bool m_answer = false;

    // Only checkable buttons count, which keeps other buttons with the same text out. The match is
    // exact and the callers use the result unchecked, so the name must be spelled as on the
    // button.
    static QAbstractButton* methodButton(ExplorerView& view, const QString& method)
    {
        for (QAbstractButton* button : view.findChildren<QAbstractButton*>()) {
            if (button->isCheckable() && button->text() == method)
                return button;
        }
        return nullptr;
    }
    static void pressSendKeys(QWidget* focused)
    {
        QTest::keyClick(focused, Qt::Key_Return, Qt::ControlModifier);
    }

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        m_asked.clear();
        // The answerer is static and captures this test object, so it stays in force for any
        // prompt until cleanup() replaces it with an empty one.
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_asked.append(prompt);
            return m_answer;
        });
    }
    void cleanup()
    {
        ConfirmPrompt::setAnswerer({});
        m_env.reset();
    }

    void ctrlReturnSendsTheOpeningReadAtOnce()
    {
        OfflineStoreKit kit;
        ExplorerView view(&kit.store, TestStore::writes(kit.store));
        view.show();
        // The key press needs keyboard focus, and setFocus() gives it only within an active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(&view));
        auto* path = view.findChild<QLineEdit*>("path");
        QCOMPARE(path->text(), "/api/ssc/version");
        QVERIFY(!view.findChild<QPlainTextEdit*>("body")->isVisible());
        path->setFocus();
        // Counted after the page is built, so entries logged before the key press do not enter the
        // comparison.
        const qsizetype logged = StationNotices::log(kit.store).size();
        pressSendKeys(path);
        QTRY_VERIFY(!view.console().running());
        QVERIFY(m_asked.isEmpty());
        // One request, though the keys are also a Return in the path field.
        QCOMPARE(StationNotices::log(kit.store).size(), logged + 1);
        QCOMPARE(view.findChild<QListView*>("log")->model()->rowCount(), int(logged + 1));
        auto* pill = view.findChild<Pill*>("status");
        QVERIFY(pill->isVisible());
        QCOMPARE(pill->text(), "HTTP 200");
        // An opening brace followed by a line break shows that the reply is laid out over several
        // lines.
        QVERIFY(view.findChild<QPlainTextEdit*>("response")->toPlainText().startsWith("{\n"));
    }

    void aChangingRequestAsksFirst_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("cancel") << false;
        QTest::newRow("send") << true;
    }
    // The answer is also the expected outcome: false must leave the log and the name alone, true
    // must lengthen the log and rename the station to Hall.
    void aChangingRequestAsksFirst()
    {
        QFETCH(bool, answer);
        m_answer = answer;
        OfflineStoreKit kit;
        ExplorerView view(&kit.store, TestStore::writes(kit.store));
        view.show();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        // Choosing PUT brings up the body editor, which stays hidden for the opening read.
        methodButton(view, "PUT")->click();
        QVERIFY(view.findChild<QPlainTextEdit*>("body")->isVisible());
        auto* path = view.findChild<QLineEdit*>("path");
        path->setFocus();
        // Without the selection the typed path would be added to the opening one instead of
        // replacing it.
        path->selectAll();
        QTest::keyClicks(path, "/api/device/site");
        auto* body = view.findChild<QPlainTextEdit*>("body");
        body->setFocus();
        QTest::keyClicks(body, R"({"deviceName":"Hall"})");
        const qsizetype logged = StationNotices::log(kit.store).size();
        // The keys send from the body editor too, without adding a line to it.
        pressSendKeys(body);
        QCOMPARE(body->toPlainText(), R"({"deviceName":"Hall"})");
        // No wait is needed here, because the answerer replies before the key press returns.
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked.first().title, "Send a changing request?");
        QCOMPARE(m_asked.first().message,
                 "PUT /api/device/site\n\nThe change applies on the base station immediately.");
        QCOMPARE(m_asked.first().confirmText, "Send");
        QVERIFY(!m_asked.first().destructive);
        QTRY_VERIFY(!view.console().running());
        // The pending question is cleared after either answer, so a later request starts without
        // one.
        QVERIFY(!view.console().confirmWrite());
        QCOMPARE(StationNotices::log(kit.store).size() > logged, answer);
        QCOMPARE(StationFacts::baseStationName(kit.store) == "Hall", answer);
    }

    // The real box over the window: the page does not wait in it. A page
    // left while it is up takes it along, unanswered; a page made anew in
    // its place has no request waiting, so the answer sends nothing.
    void theQuestionLivesAsLongAsItsPage_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("page left") << true;
        QTest::newRow("page made anew, Return") << false;
    }
    void theQuestionLivesAsLongAsItsPage()
    {
        QFETCH(bool, leave);
        // With no answerer set, the prompt appears as a real QMessageBox.
        ConfirmPrompt::setAnswerer({});
        OfflineStoreKit kit;
        PromptWindow window;
        auto* view = window.hold(new ExplorerView(&kit.store, TestStore::writes(kit.store)));
        QVERIFY(window.expose());
        methodButton(*view, "PUT")->click();
        view->console().setPath("/api/device/site");
        view->console().setBodyText(R"({"deviceName":"Hall"})");
        const qsizetype logged = StationNotices::log(kit.store).size();
        // This returns while the box is still open, which lets the test go on to delete or replace
        // the page beneath it.
        pressSendKeys(view->findChild<QLineEdit*>("path"));
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), "Send a changing request?");
        if (leave) {
            delete view;
            // The box may be destroyed a little later than its page, hence the wait for the
            // QPointer to turn null.
            QTRY_VERIFY(!box);
        } else {
            auto* next = window.hold(new ExplorerView(&kit.store, TestStore::writes(kit.store)));
            // The handover must come before the delete. Otherwise the old page would take the box
            // along, as in the other row.
            AskerLink::succeed(view, next);
            delete view;
            QVERIFY(box && box->isVisible());
            QTest::keyClick(box, Qt::Key_Return);
            // After the answer the box may be gone or only hidden; either counts as closed.
            QVERIFY(!box || !box->isVisible());
            QVERIFY(!next->console().running());
        }
        QCOMPARE(StationNotices::log(kit.store).size(), logged);
        QVERIFY(StationFacts::baseStationName(kit.store) != "Hall");
    }

    void aClickOnALogRowTakesOnlyItsPath()
    {
        OfflineStoreKit kit;
        // Puts an entry in the log without sending anything, so there is a known row to click.
        TestStore::writes(kit.store).path().addLogEntry("GET", "/api/rf/channels", 200, "");
        ExplorerView view(&kit.store, TestStore::writes(kit.store));
        view.show();
        // The method differs from the GET of the logged entry, so a click that also took over the
        // method would show.
        methodButton(view, "DELETE")->click();
        auto* list = view.findChild<QListView*>("log");
        const QRect row = list->visualRect(list->model()->index(0, 0));
        // An item view gets its mouse events through the viewport, and visualRect() is given in
        // the viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(view.findChild<QLineEdit*>("path")->text(), "/api/rf/channels");
        QCOMPARE(view.console().method(), "DELETE");
        QVERIFY(methodButton(view, "DELETE")->isChecked());
    }
};

QTEST_MAIN(TestExplorerView)
#include "tst_explorerview.moc"
