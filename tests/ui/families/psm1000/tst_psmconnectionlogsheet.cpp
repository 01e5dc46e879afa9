// The connection log sheet against a simulated P10T: the test it runs when
// shown, the rows beside the main link, Copy log and Clear.

#include "fakes/FakeNetworkInterfaceSource.h"
#include "fakes/FakeShureDevice.h"
#include "foundation/kit/ToastCenter.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "support/PSM1000TestKit.h"
#include "ui/families/psm1000/PSMConnectionLogSheet.h"
#include "ui/kit/scale/KitColors.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// Checks that showing the log sheet, not building it, starts a connection test, and that the
// outcome reaches the manager's diagnostics, the host's row and the copied text. Row texts are
// looked up by object name through this helper, which returns an empty string while a row or label
// is absent, so it can be polled. The second test covers a manager without hosts.
QString logSheetRowText(const PSMConnectionLogSheet& sheet, const QString& host, const QString& part)
{
    QWidget* row = sheet.testRow(host);
    auto* label = row ? row->findChild<QLabel*>(part) : nullptr;
    return label ? label->text() : QString();
}

} // namespace

class TestPSMConnectionLogSheet : public QObject
{
    Q_OBJECT

    std::unique_ptr<PSM1000TestKit> m_kit;
    std::unique_ptr<ScopedFakeInterfaces> m_interfaces;

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<PSM1000TestKit>();
        m_interfaces = std::make_unique<ScopedFakeInterfaces>();
    }
    void cleanup()
    {
        m_interfaces.reset();
        m_kit.reset();
    }

    void testsWhenShownCopiesAndClears()
    {
        FakeShureDevice tx;
        PSM1000Manager& psm = m_kit->connect(tx);
        const QString host = PSM1000TestKit::kHost;
        PSMConnectionLogSheet sheet;
        QVERIFY(psm.diagnostics().tests().isEmpty()); // the test waits for the sheet to appear
        sheet.show();
        // value() yields a default result while the host has no entry yet, so polling needs no
        // separate check for the key.
        QTRY_COMPARE(psm.diagnostics().tests().value(host).kind, PSMConnResult::Kind::connected);
        QTRY_VERIFY(logSheetRowText(sheet, host, QStringLiteral("psmLogResult")).startsWith(u"Connected"));
        QCOMPARE(logSheetRowText(sheet, host, QStringLiteral("psmLogMainLink")),
                 QStringLiteral("main link: connected"));
        QVERIFY(sheet.testButton()->isEnabled());

        // Event lines are drawn secondary, the rest in the text colour.
        QTRY_VERIFY(sheet.logList()->count() > 0);
        // The number of lines depends on the traffic while connecting, so the expected header
        // takes its count from the list.
        QCOMPARE(
            sheet.logHeader()->text(),
            QStringLiteral("Last %1 lines (sent → / received ← / event •)").arg(sheet.logList()->count()));
        // Without this flag the loop would also pass on a log that holds no event line at all.
        bool sawEvent = false;
        for (int i = 0; i < sheet.logList()->count(); ++i) {
            const QListWidgetItem* item = sheet.logList()->item(i);
            const bool event = item->text().contains(QStringLiteral("  • "));
            sawEvent = sawEvent || event;
            // Compares two truths, so it fails for an event in the normal colour as well as for
            // another line in the secondary one.
            QCOMPARE(item->foreground().color() == KitColors::secondary(sheet.palette()), event);
        }
        QVERIFY(sawEvent);

        sheet.copyButton()->click();
        const QString copied = QGuiApplication::clipboard()->text();
        const QString name = psm.device(host)->deviceName;
        QVERIFY(
            copied.startsWith(QStringLiteral("TEST ") + host + u' ' + name + QStringLiteral(": Connected")));
        // A blank line parts the test results from the log. The log is read again after the copy,
        // so the two match only if nothing is logged in between.
        QVERIFY(copied.contains(QStringLiteral("\n\n") + psm.diagnostics().logText()));
        QCOMPARE(ToastCenter::shared().message(), std::optional<QString>(QStringLiteral("Log copied")));

        // Clear empties the log lines but keeps the test result. That is why Copy goes off while
        // Clear stays enabled, and why the row still reads "Connected".
        sheet.clearButton()->click();
        QCOMPARE(sheet.logHeader()->text(), QStringLiteral("Last 0 lines (sent → / received ← / event •)"));
        QCOMPARE(sheet.logList()->count(), 0);
        QVERIFY(!sheet.copyButton()->isEnabled());
        QVERIFY(sheet.clearButton()->isEnabled());
        QVERIFY(logSheetRowText(sheet, host, QStringLiteral("psmLogResult")).startsWith(u"Connected"));
    }

    void noTransmitter()
    {
        // Started with an empty host list: no rows to build and nothing to test.
        PSM1000TestKit::start({}, 1);
        PSMConnectionLogSheet sheet;
        sheet.show();
        QVERIFY(!sheet.testButton()->isEnabled());
        QVERIFY(!sheet.copyButton()->isEnabled());
        QVERIFY(sheet.findChildren<QWidget*>(QStringLiteral("psmLogTestRow")).isEmpty());
        // Called directly, since the disabled button would ignore a click. With no test results in
        // front, the text begins with the line break that normally separates them from the log.
        sheet.copyLog();
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(u'\n'));
    }
};

QTEST_MAIN(TestPSMConnectionLogSheet)
#include "tst_psmconnectionlogsheet.moc"
