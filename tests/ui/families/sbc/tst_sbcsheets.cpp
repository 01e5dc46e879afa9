// The chargers' add and command log sheets over the real manager: typed
// addresses, a found charger against a loopback SLP responder with the
// probe answered in the test, and the log apart from the other families'.
#include "fakes/FakeNetworkInterfaceSource.h"
#include "links/shure/sbc/SBCManager.h"
#include "links/shure/ulxd/ULXDManager.h"
#include "platform/SharedInstance.h"
#include "support/SBCTestKit.h"
#include "support/ShureSLPResponder.h"
#include "ui/families/sbc/SBCSheets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Operates SBCAddSheet and SBCLogSheet through their own fields and buttons and checks the effect
// on the SBCManager behind them. Each test starts the manager with no hosts, so the host list
// holds just what the sheet added. Discovery runs in two stages: the SLP responder makes an
// address appear, then the probe's answer supplies model and name, and the test decides when that
// answer comes. Log changes made through the manager reach the sheet after its flush interval,
// which the test passes by advancing the kit's clock.
class TestSBCSheets : public QObject
{
    Q_OBJECT

    std::unique_ptr<SBCTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SBCTestKit>(); }
    void cleanup()
    {
        // The log test brings the shared ULXDManager to life. Resetting it here, where Qt Test
        // arrives after a failed test too, keeps its log out of the next one.
        SharedInstance<ULXDManager>::reset();
        m_kit.reset();
    }

    void typedAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("hosts");
        QTest::addColumn<QString>("left");
        QTest::newRow("empty") << "" << false << QStringList() << "";
        QTest::newRow("spaces only") << "   " << false << QStringList() << "   ";
        // The button is enabled by any text other than spaces, not by a valid address. Pressing
        // Return then adds nothing and leaves the text in the field for correction.
        QTest::newRow("a word after the address") << "10.0.0.5 x" << true << QStringList() << "10.0.0.5 x";
        QTest::newRow("spaces around") << " 10.0.0.6 " << true << QStringList{"10.0.0.6"} << "";
    }
    void typedAddress()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        QFETCH(QStringList, hosts);
        QFETCH(QString, left);
        SBCManager& m = SBCTestKit::start({});
        SBCAddSheet sheet(m);
        QCOMPARE(sheet.addressField()->placeholderText(), QStringLiteral("192.168.1.60"));
        sheet.addressField()->setText(typed);
        QCOMPARE(sheet.addAddressButton()->isEnabled(), enabled);
        // Return is pressed even where the button is disabled, so the empty rows also cover the
        // keyboard path.
        QTest::keyClick(sheet.addressField(), Qt::Key_Return);
        QCOMPARE(m.hosts(), hosts);
        QCOMPARE(sheet.addressField()->text(), left);
    }

    void foundChargerGoesFromSpinnerToAdded()
    {
        ScopedFakeInterfaces interfaces;
        ShureSLPResponder slp;
        QVERIFY(slp.listening());
        SBCManager& m = SBCTestKit::start({});
        m.discovery().setSLPDestination(slp.destination());
        std::function<void(std::optional<PSMProbe::Answer>)> answer;
        // The prober keeps the callback instead of calling it, which holds the row at "checking"
        // until the test answers.
        m.discovery().setProber(
            [&answer](const QString&, QObject*, std::function<void(std::optional<PSMProbe::Answer>)> done) {
                answer = std::move(done);
            });
        SBCAddSheet sheet(m);
        QCOMPARE(sheet.foundTexts(), QStringList{"Searching…"});
        sheet.show();
        // Until the probe answers there is no name, so the address fills the name column too, and
        // no Add button is offered.
        QTRY_COMPARE(sheet.foundTexts(), QStringList{"127.0.0.1 | 127.0.0.1 | checking"});
        QVERIFY(!sheet.foundAddButton(QStringLiteral("127.0.0.1")));
        QVERIFY(answer);
        answer(PSMProbe::Answer{QStringLiteral("SBRC"), QStringLiteral("Rack <A>")});
        QTRY_COMPARE(sheet.foundTexts(), QStringList{"Rack <A> | SBRC · 127.0.0.1 | Add"});
        sheet.foundAddButton(QStringLiteral("127.0.0.1"))->click();
        // The host is in the manager as soon as click() returns, while the row's text may follow
        // later and is polled.
        QCOMPARE(m.hosts(), QStringList{"127.0.0.1"});
        QTRY_COMPARE(sheet.foundTexts(), QStringList{"Rack <A> | SBRC · 127.0.0.1 | Added"});
        sheet.doneButton()->click();
        QVERIFY(!m.discovery().discovering());
    }

    void emptyLogCopiesNothing()
    {
        SBCManager& m = SBCTestKit::start({});
        m.setLog({});
        SBCLogSheet sheet(m);
        QCOMPARE(sheet.text()->toPlainText(), QString());
        QCOMPARE(sheet.text()->placeholderText(), QStringLiteral("The log is empty"));
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        sheet.copyButton()->click();
        // Copying an empty log replaces the clipboard with empty text; "before" does not survive
        // the click.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void copyAndClearTouchOnlyThisLog()
    {
        SBCManager& m = SBCTestKit::start({});
        m.setLog({});
        ULXDManager& ulxd = ULXDManager::shared();
        ulxd.addLog(QStringLiteral("10.0.0.9"), QStringLiteral("→"), QStringLiteral("< GET 1 ALL >"));
        // Taken before the sheet exists, so the comparison at the end covers copying as well as
        // clearing.
        const QStringList ulxdLog = ulxd.log();
        SBCLogSheet sheet(m);
        for (int i = 1; i <= 3; ++i)
            m.addLog(QStringLiteral("10.0.0.%1").arg(i), QStringLiteral("→"),
                     QStringLiteral("< GET 0 ALL >"));
        // The sheet takes up the new lines once the flush interval has passed on the manual clock.
        m_kit->clock().advance(SBCManager::kFlushMs);
        QCOMPARE(sheet.text()->toPlainText(), m.log().join(u'\n'));
        sheet.copyButton()->click();
        const QString copied = QGuiApplication::clipboard()->text();
        // Three lines joined without a trailing line break contain two breaks.
        QCOMPARE(copied.count(u'\n'), 2);
        QVERIFY(copied.startsWith(m.log().first()));
        QVERIFY(copied.endsWith(QStringLiteral("< GET 0 ALL >")));

        sheet.clearButton()->click();
        QVERIFY(m.log().isEmpty());
        // Clearing shows in the sheet at once, without advancing the clock.
        QCOMPARE(sheet.text()->toPlainText(), QString());
        QCOMPARE(ulxd.log(), ulxdLog);
    }
};

QTEST_MAIN(TestSBCSheets)
#include "tst_sbcsheets.moc"
