// The Axient add and command log sheets over the real manager: the search
// against a loopback SLP responder with the probes answered in the test,
// the simulator, and the manager's own log.
#include "fakes/FakeNetworkInterfaceSource.h"
#include "links/shure/axient/AxientManager.h"
#include "support/AxientTestKit.h"
#include "support/ShureSLPResponder.h"
#include "ui/families/axient/AxientSheets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

// The tests open the add sheet or the log sheet over a real manager that starts with no receivers,
// press its controls and compare the manager's hosts or log with what the sheet shows. For the add
// sheet, searching() sends the discovery to the responder on loopback and replaces the probe with
// a fixed answer. For the log sheet, addLines() writes lines and moves the kit's clock so that
// they are published.
class TestAxientSheets : public QObject
{
    Q_OBJECT

    std::unique_ptr<AxientTestKit> m_kit;
    std::unique_ptr<ScopedFakeInterfaces> m_interfaces;
    std::unique_ptr<ShureSLPResponder> m_slp;

    static inline const QString kFound = QStringLiteral("127.0.0.1");

    /// The manager with no receivers, its search pointed at the responder
    /// and every probe answered with `answer` (none: left running).
    AxientManager& searching(const std::optional<PSMProbe::Answer>& answer)
    {
        AxientManager& m = AxientTestKit::start({});
        m.discovery().setSLPDestination(m_slp->destination());
        // The answer is captured by value because the prober is called later, long after
        // searching() has returned and its reference parameter may be gone.
        m.discovery().setProber(
            [answer](const QString&, QObject*, std::function<void(std::optional<PSMProbe::Answer>)> done) {
                // Without an answer the callback is never called, which leaves the found row in
                // its checking state for as long as the test runs.
                if (answer)
                    done(*answer);
            });
        return m;
    }

    /// Lines in the log, published.
    void addLines(AxientManager& m, int count)
    {
        for (int i = 0; i < count; ++i)
            m.addLog(QStringLiteral("10.0.0.%1").arg(i), QStringLiteral("→"),
                     QStringLiteral("< GET 0 ALL >"));
        // Lines reach an open sheet with the next publication, so the clock has to move before the
        // text is compared.
        m_kit->clock().advance(AxientManager::kFlushMs);
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<AxientTestKit>();
        m_interfaces = std::make_unique<ScopedFakeInterfaces>();
        // The responder offers exactly one service, on the loopback host, which is why the tests
        // expect a single found row.
        m_slp = std::make_unique<ShureSLPResponder>(QByteArrayLiteral("service:shure.ad4q://127.0.0.1"));
        // A failed check in init() keeps the test itself from running, so a responder that cannot
        // listen is reported here and not as a missing row later.
        QVERIFY(m_slp->listening());
    }
    void cleanup()
    {
        // Taken down in the reverse order of init(), with the kit and its manager last.
        m_slp.reset();
        m_interfaces.reset();
        m_kit.reset();
    }

    // ---- add sheet -------------------------------------------------------------------------------

    void everyCloseStopsTheSearch_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Done") << "done";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("page gone") << "destroyed";
    }
    void everyCloseStopsTheSearch()
    {
        QFETCH(QString, how);
        AxientManager& m = searching(std::nullopt);
        auto* sheet = new AxientAddSheet(m);
        // Building the sheet must not start the search; showing it does.
        QVERIFY(!m.discovery().discovering());
        sheet->show();
        QVERIFY(m.discovery().discovering());
        // The third case deletes the open sheet without closing it first, so the destructor has to
        // stop the search. std::exchange leaves the pointer null, which makes the later delete
        // harmless.
        if (how == u"done")
            sheet->doneButton()->click();
        else if (how == u"escape")
            QTest::keyClick(sheet, Qt::Key_Escape);
        else
            delete std::exchange(sheet, nullptr);
        QVERIFY(!m.discovery().discovering());
        delete sheet;
        QVERIFY(!m.discovery().discovering());
    }

    void foundRowsFollowTheProbeAndTheHosts()
    {
        AxientManager& m = searching(PSMProbe::Answer{QStringLiteral("AD4Q"), QString()});
        AxientAddSheet sheet(m);
        // Before the sheet is shown there are no results, and the list holds only its placeholder
        // text.
        QCOMPARE(sheet.foundTexts(), QStringList{"Searching…"});
        sheet.show();
        // No name: the host on the first line, model and host below.
        QTRY_COMPARE(sheet.foundTexts(), QStringList{"127.0.0.1 | AD4Q · 127.0.0.1 | Add"});
        // A typed address equal to the found host turns the row to Added and empties the field.
        sheet.addressField()->setText(QStringLiteral(" 127.0.0.1 "));
        sheet.addAddressButton()->click();
        QCOMPARE(m.hosts(), QStringList{kFound});
        QCOMPARE(sheet.addressField()->text(), QString());
        QTRY_COMPARE(sheet.foundTexts(), QStringList{"127.0.0.1 | AD4Q · 127.0.0.1 | Added"});
        // Typed again: accepted without a second entry.
        sheet.addressField()->setText(kFound);
        // The second entry goes in by Return and not by the button. The host is already there, so
        // the list stays at one while the field is emptied as for a new one.
        QTest::keyClick(sheet.addressField(), Qt::Key_Return);
        QCOMPARE(m.hosts(), QStringList{kFound});
        QCOMPARE(sheet.addressField()->text(), QString());
    }

    void probedRowsShowTheirState_data()
    {
        QTest::addColumn<std::optional<PSMProbe::Answer>>("answer");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("probing") << std::optional<PSMProbe::Answer>()
                                 << QStringList{"127.0.0.1 | 127.0.0.1 | checking"};
        // The name holds markup to show that it comes out as plain characters, tags included, and
        // is not taken as formatting.
        QTest::newRow("named") << std::optional(
                                      PSMProbe::Answer{QStringLiteral("AD4D"), QStringLiteral("Stage <b>L")})
                               << QStringList{"Stage <b>L | AD4D · 127.0.0.1 | Add"};
    }
    void probedRowsShowTheirState()
    {
        QFETCH(std::optional<PSMProbe::Answer>, answer);
        QFETCH(QStringList, rows);
        AxientManager& m = searching(answer);
        AxientAddSheet sheet(m);
        sheet.show();
        QTRY_COMPARE(sheet.foundTexts(), rows);
        // Only a row that offers Add has a button to press; the row still being checked is done
        // after the text comparison.
        if (QPushButton* add = sheet.foundAddButton(kFound)) {
            add->click();
            QCOMPARE(m.hosts(), QStringList{kFound});
        }
    }

    void typedAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("hosts");
        QTest::addColumn<QString>("left");
        // An entry of blanks disables the button, and Return adds nothing and leaves the text as
        // typed.
        QTest::newRow("spaces only") << "   " << false << QStringList() << "   ";
        // The button looks only for some text, so it is enabled here; the address is refused on
        // entry, and the text stays so that it can be corrected.
        QTest::newRow("blank inside") << "stage rack" << true << QStringList() << "stage rack";
        QTest::newRow("trimmed") << "  10.0.0.7\t" << true << QStringList{"10.0.0.7"} << "";
    }
    void typedAddress()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        QFETCH(QStringList, hosts);
        QFETCH(QString, left);
        AxientManager& m = AxientTestKit::start({});
        AxientAddSheet sheet(m);
        sheet.show();
        sheet.addressField()->setFocus();
        // Return in a dialog can also press a default button and close it. The spy proves that
        // Return in this field never does, whether the address is taken or refused.
        QSignalSpy closed(&sheet, &QDialog::finished);
        sheet.addressField()->setText(typed);
        QCOMPARE(sheet.addAddressButton()->isEnabled(), enabled);
        // Return is not held back by the button's state.
        QTest::keyClick(sheet.addressField(), Qt::Key_Return);
        QCOMPARE(m.hosts(), hosts);
        QCOMPARE(sheet.addressField()->text(), left);
        QCOMPARE(closed.count(), 0);
    }

    void eachSimulatorPressAddsOne()
    {
        AxientManager& m = AxientTestKit::start({});
        AxientAddSheet sheet(m);
        // Each press must give a new id, counting up from 1, and not find the simulator already
        // there.
        sheet.simulatorButton()->click();
        sheet.simulatorButton()->click();
        QCOMPARE(m.hosts(), (QStringList{"sim-ad4q-1", "sim-ad4q-2"}));
    }

    // ---- log sheet -------------------------------------------------------------------------------

    void emptyLogCopiesAnEmptyText()
    {
        AxientManager& m = AxientTestKit::start({});
        AxientLogSheet sheet(m);
        QCOMPARE(sheet.text()->toPlainText(), QString());
        QCOMPARE(sheet.text()->placeholderText(), QStringLiteral("The log is empty"));
        // Something else is put on the clipboard first; otherwise an empty result could not tell a
        // copy of the empty log from no copy at all.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        sheet.copyButton()->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
    }

    void copyClearAndTheNextLine()
    {
        AxientManager& m = AxientTestKit::start({});
        AxientLogSheet sheet(m);
        // The sheet is already open when the lines come in, so this checks the live update and not
        // the first fill.
        addLines(m, 3);
        QCOMPARE(sheet.text()->toPlainText(), m.log().join(u'\n'));
        sheet.copyButton()->click();
        const QString copied = QGuiApplication::clipboard()->text();
        QCOMPARE(copied, m.log().join(u'\n'));
        QVERIFY(!copied.endsWith(u'\n'));

        sheet.clearButton()->click();
        // Clearing shows at once, in the log and in the sheet, without moving the clock.
        QVERIFY(m.log().isEmpty());
        QCOMPARE(sheet.text()->toPlainText(), QString());
        addLines(m, 1);
        // An emptied document still has one block. The next line has to fill that block; appending
        // after it would leave a blank first line.
        QCOMPARE(sheet.text()->document()->blockCount(), 1);
        QCOMPARE(sheet.text()->toPlainText(), m.log().first());
    }

    void newLinesAreAppendedWhereTheReaderIs()
    {
        AxientManager& m = AxientTestKit::start({});
        // Enough lines to overflow the view, so that the scroll bar has a range to test with.
        addLines(m, 120);
        AxientLogSheet sheet(m);
        sheet.show();
        QScrollBar* bar = sheet.text()->verticalScrollBar();
        // With more than 20 steps, position 10 is neither the top nor the end, so a jump to either
        // would be noticed.
        QVERIFY(bar->maximum() > 20);
        bar->setValue(10);
        // Counts the changes that remove text from the very start of the document, as replacing
        // the whole text would. Pure appending leaves it at 0.
        int rebuilt = 0;
        connect(sheet.text()->document(), &QTextDocument::contentsChange, this,
                [&](int position, int removed, int) { rebuilt += position == 0 && removed > 0; });
        addLines(m, 5);
        QCOMPARE(rebuilt, 0);
        // A reader who has scrolled up keeps the place when lines arrive; the view must not follow
        // the end.
        QCOMPARE(bar->value(), 10);
        QCOMPARE(sheet.text()->toPlainText(), m.log().join(u'\n'));

        // Past the limit the oldest lines leave the top.
        addLines(m, AxientManager::kLogLimit);
        // The log held 125 lines, so adding a full limit's worth pushes out exactly those 125. The
        // sheet has to drop the same ones to stay equal to the log. The rebuild counter is not
        // checked again, since trimming removes text at the top too.
        QCOMPARE(m.log().size(), AxientManager::kLogLimit);
        QCOMPARE(sheet.text()->document()->blockCount(), AxientManager::kLogLimit);
        QCOMPARE(sheet.text()->toPlainText(), m.log().join(u'\n'));
    }
};

// The clipboard and key events used above need the application object that this main creates.
QTEST_MAIN(TestAxientSheets)
#include "tst_axientsheets.moc"
