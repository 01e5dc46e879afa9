// The firmware page's choice of a file and its question before the upload,
// over an offline station, and a page that goes while either is open.

#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestStore.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/FilePanel.h"
#include "ui/zadezavu/firmware/FirmwareView.h"
#include "zadezavu/store/StationWrites.h"

#include <QFileDialog>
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
        FilePanel::setChooser({});
        ConfirmPrompt::setAnswerer({});
        m_env.reset();
    }

    // The open panel does not wait either: a chosen file is asked about
    // before the upload; a page left while the panel is up takes it along,
    // choosing nothing and asking nothing.
    void theOpenPanelLivesAsLongAsItsPage()
    {
        OfflineStoreKit kit;
        PromptWindow window;
        FirmwareView* view = window.hold(makeView(kit));
        QVERIFY(window.expose());
        QList<ConfirmPrompt> asked;
        ConfirmPrompt::setAnswerer([&asked](QWidget*, const ConfirmPrompt& prompt) {
            asked << prompt;
            return false;
        });
        FilePanel::setChooser([](QWidget*, const FilePanel& panel) {
            return panel.kind == FilePanel::Kind::open ? QStringList{QStringLiteral("/tmp/firmware.bin")}
                                                       : QStringList{};
        });
        view->pick();
        QCOMPARE(asked.size(), 1);
        QVERIFY(asked.first().message.startsWith(QStringLiteral("File: firmware.bin")));

        FilePanel::setChooser({});
        view->pick();
        const QPointer<QFileDialog> panel = window.findChild<QFileDialog*>();
        QVERIFY(panel && panel->isVisible());
        delete view;
        QTRY_VERIFY(!panel || !panel->isVisible());
        QCOMPARE(asked.size(), 1);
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
