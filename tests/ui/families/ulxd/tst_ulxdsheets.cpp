// The ULX-D add and command log sheets over the real manager: what is the
// family's own (texts, simulator hosts, whose log is cleared).
#include "links/shure/ulxd/ULXDManager.h"
#include "support/TestLanguage.h"
#include "support/ULXDTestKit.h"
#include "ui/families/ulxd/ULXDSheets.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Each case starts the manager with no hosts, puts a sheet over it, clicks the sheet's own buttons
// and reads the outcome back from the manager, so the check covers the sheet's wiring as well as
// its texts.
class TestULXDSheets : public QObject
{
    Q_OBJECT

    std::unique_ptr<ULXDTestKit> m_kit;

private Q_SLOTS:
    void init() { m_kit = std::make_unique<ULXDTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void addSheetAddsSimulatedReceivers()
    {
        ULXDManager& m = ULXDTestKit::start({});
        ULXDAddSheet sheet(m);
        QCOMPARE(sheet.windowTitle(), QStringLiteral("ULX-D receivers"));
        QCOMPARE(sheet.addressField()->placeholderText(), QStringLiteral("192.168.1.50"));
        sheet.simulatorButton()->click();
        sheet.simulatorButton()->click();
        // Two clicks give two hosts with rising numbers, so a second click must not find the first
        // simulator again.
        QCOMPARE(m.hosts(), (QStringList{"sim-ulxd-1", "sim-ulxd-2"}));
        // The blanks around the address are there on purpose: the host list must hold it trimmed.
        sheet.addressField()->setText(QStringLiteral("  10.0.0.9 "));
        sheet.addAddressButton()->click();
        QCOMPARE(m.hosts().last(), QStringLiteral("10.0.0.9"));

        setTestLanguage("et");
        // The language is switched first and a new sheet built after it; the open one is not
        // checked for a change.
        ULXDAddSheet estonian(m);
        QCOMPARE(estonian.windowTitle(), QStringLiteral("ULX-D vastuvõtjad"));
    }

    void logSheetShowsAndClearsTheULXDLog()
    {
        ULXDManager& m = ULXDTestKit::start({});
        m.addLog(QStringLiteral("10.0.0.1"), QStringLiteral("→"), QStringLiteral("< GET 0 ALL >"));
        m_kit->clock().advance(ULXDManager::kFlushMs);
        ULXDLogSheet sheet(m);
        QCOMPARE(sheet.windowTitle(), QStringLiteral("ULX-D – command log"));
        sheet.clearButton()->click();
        // Read from the manager, so emptying the sheet's display alone would not pass.
        QVERIFY(m.log().isEmpty());
        setTestLanguage("et");
        QCOMPARE(ULXDLogSheet(m).windowTitle(), QStringLiteral("ULX-D – käskude logi"));
    }
};

QTEST_MAIN(TestULXDSheets)
#include "tst_ulxdsheets.moc"
