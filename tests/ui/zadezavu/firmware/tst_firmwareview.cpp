// The firmware page's choice of a file and its question before the upload,
// over an offline station: a page that goes while either is open.

#include "records/session/SessionPrompts.h"
#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/zadezavu/firmware/FirmwareView.h"
#include "zadezavu/store/StationWrites.h"

#include <QPointer>
#include <QTest>

class TestFirmwareView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

    static FirmwareView* makeView(OfflineStoreKit& kit)
    {
        return new FirmwareView(&kit.store, TestStore::writes(kit.store), TestStore::connection(kit.store),
                                nullptr);
    }

private Q_SLOTS:
    void init() { m_env = std::make_unique<StoreTestEnvironment>(); }
    void cleanup()
    {
        SessionPrompts::install({});
        ConfirmPrompt::setAnswerer({});
        m_env.reset();
    }

    // The open panel answers before it returns: a page left meanwhile
    // takes the chosen file nowhere and asks nothing.
    void aPageLeftWhileTheFileIsChosenAsksNothing()
    {
        OfflineStoreKit kit;
        PromptWindow window;
        QPointer<FirmwareView> view = window.hold(makeView(kit));
        QVERIFY(window.expose());
        int asked = 0;
        ConfirmPrompt::setAnswerer([&asked](QWidget*, const ConfirmPrompt&) {
            ++asked;
            return false;
        });
        SessionPrompts::Handlers handlers;
        handlers.openPath = [&view](const SessionPrompts::OpenPanel&) -> std::optional<QString> {
            delete view.data();
            return QStringLiteral("/tmp/firmware.bin");
        };
        SessionPrompts::install(handlers);
        view->pick();
        QVERIFY(!view);
        QCOMPARE(asked, 0);
    }

    // The real box over the window: the page does not wait in it. Return
    // cancels; a page left while it is up takes it along, unanswered.
    void theUploadQuestionLivesAsLongAsItsPage_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("Return") << false;
        QTest::newRow("page left") << true;
    }
    void theUploadQuestionLivesAsLongAsItsPage()
    {
        QFETCH(bool, leave);
        OfflineStoreKit kit;
        PromptWindow window;
        FirmwareView* view = window.hold(makeView(kit));
        QVERIFY(window.expose());
        view->page().setPickedFile(QStringLiteral("/tmp/firmware.bin"));
        view->confirmUpload();
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Update the base station firmware?"));
        QVERIFY(box->informativeText().startsWith(QStringLiteral("File: firmware.bin")));
        QVERIFY(box->defaultButton() == box->escapeButton());
        if (leave) {
            delete view;
            QTRY_VERIFY(!box);
            return;
        }
        QTest::keyClick(box, Qt::Key_Return);
        QVERIFY(!box || !box->isVisible());
        QVERIFY(!view->page().uploading());
    }
};

QTEST_MAIN(TestFirmwareView)
#include "tst_firmwareview.moc"
