#include "ui/kit/controls/ConfirmPrompt.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

/// The question as a real message box: which button Return presses and
/// which one is marked destructive.
class TestConfirmPrompt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void returnPressesTheDefaultButton_data()
    {
        QTest::addColumn<bool>("destructive");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QString>("defaultText");
        QTest::newRow("plain: Return confirms") << false << true << "Delete";
        QTest::newRow("destructive: Return cancels") << true << false << "Cancel";
    }
    void returnPressesTheDefaultButton()
    {
        QFETCH(bool, destructive);
        QFETCH(bool, answer);
        QFETCH(QString, defaultText);
        ConfirmPrompt prompt{QStringLiteral("Delete the link?"), QStringLiteral("It goes."),
                             QStringLiteral("Cancel"), QStringLiteral("Delete")};
        prompt.destructive = destructive;

        QString seenDefault;
        bool confirmIsDestructive = false;
        QTimer probe;
        probe.setInterval(10);
        connect(&probe, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            probe.stop();
            seenDefault = box->defaultButton() ? box->defaultButton()->text() : QString();
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == u"Delete")
                    confirmIsDestructive = box->buttonRole(b) == QMessageBox::DestructiveRole;
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        probe.start();
        QCOMPARE(ConfirmPrompt::ask(nullptr, prompt), answer);
        QCOMPARE(seenDefault, defaultText);
        QCOMPARE(confirmIsDestructive, destructive);
    }

    // Inside a window the question is a sheet over the dimmed window, not a window of its own.
    void insideAWindowTheQuestionIsASheet()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        bool sheet = false;
        QTimer probe;
        probe.setInterval(10);
        connect(&probe, &QTimer::timeout, this, [&] {
            auto* box = window.findChild<QMessageBox*>();
            if (!box || !box->isVisible())
                return;
            probe.stop();
            sheet = !box->isWindow() && box->parentWidget() &&
                    box->parentWidget()->objectName() == QStringLiteral("sheetOverlay");
            QTest::keyClick(box, Qt::Key_Return);
        });
        probe.start();
        QVERIFY(ConfirmPrompt::ask(&window, ConfirmPrompt{"Deploy?", "Sends it.", "Cancel", "Deploy"}));
        QVERIFY(sheet);
        QTRY_VERIFY(!window.findChild<QMessageBox*>());
    }

    // A receiver named like markup is shown as it is named.
    void theMessageIsPlainText()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString message = QStringLiteral("Changing the clock interrupts: <b>Stage</b> &amp; Side");
        std::optional<Qt::TextFormat> format;
        QTimer probe;
        probe.setInterval(10);
        connect(&probe, &QTimer::timeout, this, [&] {
            auto* box = window.findChild<QMessageBox*>();
            if (!box || !box->isVisible())
                return;
            probe.stop();
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text() == message)
                    format = label->textFormat();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        probe.start();
        QVERIFY(!ConfirmPrompt::ask(&window, ConfirmPrompt{"Change?", message, "Cancel", "Change"}));
        QCOMPARE(format, std::optional(Qt::PlainText));
    }

    void anInstalledAnswererIsAskedInstead()
    {
        ConfirmPrompt asked;
        const auto previous = ConfirmPrompt::setAnswerer([&asked](QWidget*, const ConfirmPrompt& p) {
            asked = p;
            return true;
        });
        ConfirmPrompt prompt{QStringLiteral("Send?"), {}, QStringLiteral("Cancel"), QStringLiteral("Deploy")};
        prompt.destructive = true;
        QVERIFY(ConfirmPrompt::ask(nullptr, prompt));
        QCOMPARE(asked.confirmText, QStringLiteral("Deploy"));
        QVERIFY(asked.destructive);
        ConfirmPrompt::setAnswerer(previous);
    }
};

QTEST_MAIN(TestConfirmPrompt)
#include "tst_confirmprompt.moc"
