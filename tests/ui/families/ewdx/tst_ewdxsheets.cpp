/*
 * Drives the EW-DX add and password sheet and the log sheet by their fields and buttons, then
 * compares what the manager, the Keychain and the clipboard hold afterwards. The manager is
 * shared, so the exact host lists and row counts compared here need a start without receivers or
 * log lines from another test. init() and cleanup() put a new kit around every test run for that,
 * once per data row where a test has rows.
 */
#include "foundation/security/Keychain.h"
#include "foundation/security/SecretRedactor.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "support/EWDXTestKit.h"
#include "support/LiveSwitch.h"
#include "support/TestFonts.h"
#include "ui/families/ewdx/EWDXSheets.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

class TestEWDXSheets : public QObject
{
    Q_OBJECT

    std::optional<EWDXTestKit> m_kit;

private Q_SLOTS:
    // Runs once, ahead of the first init(), so the scale controller is in place before a sheet is
    // built.
    void initTestCase() { UIScaleController::shared().install(); }
    void init() { m_kit.emplace(); }
    // QtTest calls this also after a check has failed and left the test early, so the kit does not
    // stay on into the next run.
    void cleanup() { m_kit.reset(); }

    void addByAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("stored");
        QTest::newRow("blanks around") << "  10.0.0.5  "
                                       << "sheet-pw-1" << true << true;
        // Adding with an empty password takes the receiver but makes no Keychain entry.
        // passwordMode() has the other case: saving an empty field for a known receiver leaves an
        // entry that is empty.
        QTest::newRow("empty password") << "10.0.0.5"
                                        << "" << true << false;
        // Three blanks trim to nothing, so the filled password alone must not enable the button.
        QTest::newRow("blanks only") << "   "
                                     << "sheet-pw-2" << false << false;
    }
    void addByAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, password);
        QFETCH(bool, enabled);
        QFETCH(bool, stored);
        EWDXManager& m = EWDXTestKit::manager();
        // Neither a host nor a found receiver is given: this is the plain add mode, with an
        // address to type and no label for a found receiver.
        EWDXAddSheet sheet(m, std::nullopt, std::nullopt);
        QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("Add EW-DX receiver"));
        QCOMPARE(sheet.confirmButton()->text(), QStringLiteral("Add"));
        QVERIFY(!sheet.foundLabel());
        QCOMPARE(sheet.passwordField()->echoMode(), QLineEdit::Password);
        QVERIFY(!sheet.confirmButton()->isEnabled());
        sheet.addressField()->setText(typed);
        sheet.passwordField()->setText(password);
        QCOMPARE(sheet.confirmButton()->isEnabled(), enabled);
        // Called directly and not through the button, so the "blanks only" row also tests that
        // accept() itself refuses, not just that the button is grey.
        sheet.accept();
        QCOMPARE(m.hosts(), enabled ? QStringList{"10.0.0.5"} : QStringList{});
        QCOMPARE(Keychain::load(QStringLiteral("ewdx.10.0.0.5")).has_value(), stored);
        // A dialog that was never finished reports 0, which equals Rejected, so a refused accept()
        // passes here with the sheet still open.
        QCOMPARE(sheet.result(), enabled ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    void fromAFoundReceiver()
    {
        EWDXFound found;
        // With no host name and no serial set, the sheet falls back to the IP for the address and
        // to the service name for the label. Once both are filled in below, they win over the two.
        found.product = QStringLiteral("EWDX4CHD");
        found.service = QStringLiteral("EM 4 (Rack)");
        found.ip = QStringLiteral("10.0.0.9");
        EWDXManager& m = EWDXTestKit::manager();
        {
            EWDXAddSheet sheet(m, std::nullopt, found);
            QCOMPARE(sheet.foundLabel()->text(), QStringLiteral("EW-DX EM 4 Dante · EM 4 (Rack)"));
            QCOMPARE(sheet.addressField()->text(), QStringLiteral("10.0.0.9"));
        }
        found.hostName = QStringLiteral("ewdx-rack.local");
        found.serial = QStringLiteral("123");
        EWDXAddSheet sheet(m, std::nullopt, found);
        QCOMPARE(sheet.foundLabel()->text(), QStringLiteral("EW-DX EM 4 Dante · SN 123"));
        QCOMPARE(sheet.addressField()->text(), QStringLiteral("ewdx-rack.local"));
    }

    void passwordMode()
    {
        EWDXManager& m = EWDXTestKit::manager();
        // The old password has to be there first, so that the empty one found at the end is known
        // to have replaced it.
        m.addDevice(QStringLiteral("10.0.0.5"), QStringLiteral("sheet-old-pw"));
        EWDXAddSheet sheet(m, QStringLiteral("10.0.0.5"), std::nullopt);
        QCOMPARE(sheet.titleLabel()->text(), QStringLiteral("EW-DX password"));
        QCOMPARE(sheet.confirmButton()->text(), QStringLiteral("Save"));
        QVERIFY(!sheet.addressField());
        QVERIFY(sheet.confirmButton()->isEnabled());
        sheet.accept(); // an empty field stores an empty password
        // An optional equals QString() only when it holds a value, so this fails if the entry was
        // deleted instead of emptied.
        QCOMPARE(Keychain::load(QStringLiteral("ewdx.10.0.0.5")), QString());
        QCOMPARE(m.hosts(), QStringList{"10.0.0.5"});
    }

    void logCopyClearAndFollow()
    {
        EWDXManager& m = EWDXTestKit::manager();
        // Registered before the line that contains it is logged and copied, so the word is already
        // known as a secret by then.
        SecretRedactor::registerSecret(QStringLiteral("log-sheet-secret"));
        m.logLine(QStringLiteral("10.0.0.5"), QStringLiteral("connecting"));
        m.logLine(QStringLiteral("10.0.0.6"), QStringLiteral("refused"));
        EWDXLogSheet sheet(m);
        QCOMPARE(sheet.rows().size(), 2);
        // Just the end of the row is compared: two blanks, the host, two blanks, the text.
        QVERIFY(sheet.rows().first().endsWith(QLatin1String("  10.0.0.5  connecting")));
        // Logged while the sheet is open. The row must be there at once, as no event loop runs
        // before the count.
        m.logLine(QStringLiteral("10.0.0.6"), QStringLiteral("said log-sheet-secret"));
        QCOMPARE(sheet.rows().size(), 3);

        sheet.copyButton()->click();
        const QString copied = QGuiApplication::clipboard()->text();
        const QStringList lines = copied.split(u'\n');
        // Three rows joined by line breaks give three parts. A break after the last row would add
        // an empty fourth.
        QCOMPARE(lines.size(), 3);
        QVERIFY(!copied.endsWith(u'\n'));
        QVERIFY(!copied.contains(QLatin1String("log-sheet-secret")));
        QVERIFY(lines.at(1).endsWith(QLatin1String("  10.0.0.6  refused")));

        sheet.clearButton()->click();
        QVERIFY(m.log().isEmpty());
        QCOMPARE(sheet.rows(), QStringList{});
        // Copying an empty log must overwrite the three lines still on the clipboard, not leave
        // them there.
        sheet.copyButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QVERIFY(sheet.closeButton()->isDefault());
    }

    // An address and a log are read sign by sign: they keep the fixed-pitch
    // face, in the size of the scale, also after the scale changes live.
    void fixedPitchTextsFollowALiveScaleChange_data()
    {
        QTest::addColumn<bool>("log");
        QTest::newRow("password sheet's address") << false;
        QTest::newRow("log") << true;
    }
    void fixedPitchTextsFollowALiveScaleChange()
    {
        QFETCH(bool, log);
        EWDXManager& m = EWDXTestKit::manager();
        m.logLine(QStringLiteral("10.0.0.5"), QStringLiteral("connecting"));
        LiveSwitch::start();
        QWidget window;
        QWidget* shown = nullptr;
        LiveSwitch::showScaled(
            window,
            [&](QWidget& w) -> QWidget* {
                // The two sheet classes are siblings, so one branch needs the cast to give the
                // conditional a common type.
                QDialog* sheet = log ? static_cast<QDialog*>(new EWDXLogSheet(m, &w))
                                     : new EWDXAddSheet(m, QStringLiteral("10.0.0.5"), std::nullopt, &w);
                // Makes the dialog an ordinary child of the window instead of a window of its own.
                sheet->setWindowFlags(Qt::Widget);
                if (log)
                    shown = static_cast<EWDXLogSheet*>(sheet)->list();
                // In password mode the address is a label, not a field, and is found by its text.
                for (QLabel* label : sheet->findChildren<QLabel*>())
                    if (label->text() == u"10.0.0.5")
                        shown = label;
                return sheet;
            },
            QSize(700, 500), 50);
        QVERIFY(shown);
        const double before = shown->font().pointSizeF();
        QVERIFY(TestFonts::setInOneWidth(shown));
        LiveSwitch::switchNow(50, false);
        QVERIFY(TestFonts::setInOneWidth(shown));
        // Compared in hundredths of a point: 9 pt before gives 1350, and so does 13.5 pt after a
        // switch from 100 % to 150 %.
        QCOMPARE(qRound(shown->font().pointSizeF() * 100), qRound(before * 150));
        UIScaleController::shared().setFactor(1.0);
    }

    void logOpensAtTheNewest()
    {
        EWDXManager& m = EWDXTestKit::manager();
        for (int i = 0; i < EWDXManager::kLogLimit; ++i)
            m.logLine(QStringLiteral("10.0.0.5"), QStringLiteral("line ") + QString::number(i));
        EWDXLogSheet sheet(m);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        QScrollBar* bar = sheet.list()->verticalScrollBar();
        // Without a range to scroll, value and maximum would both be 0 and the next check would
        // prove nothing.
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(sheet.rows().size(), EWDXManager::kLogLimit);
        QVERIFY(sheet.rows().last().endsWith(QLatin1String("line 599")));
    }
};

QTEST_MAIN(TestEWDXSheets)
#include "tst_ewdxsheets.moc"
