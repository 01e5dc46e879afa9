// The charger tile over the real manager: the live rule on the manual
// clock, its rows and bay columns from a record, and the menu and rename
// popover against a simulated charger on loopback.
#include "foundation/families/OtherSystems.h"
#include "links/shure/sbc/SBCManager.h"
#include "support/SBCTestKit.h"
#include "ui/families/sbc/SBCBaySquare.h"
#include "ui/families/sbc/SBCTile.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/controls/CommitTextField.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>

// Builds SBCTile widgets from charger records, some made by heard() and some read from a simulated
// charger, and checks the rows, bay squares, menu and commands that follow. The hand-made records
// test display rules without a connection, since a tile takes its record in the constructor and
// again through setCharger(). Where a command must go out, the kit connects to the simulator first
// and the manager's log shows what was sent. Liveness depends on the kit's manual clock, so the
// age of a record is exact and does not drift while a test runs.
class TestSBCTile : public QObject
{
    Q_OBJECT

    std::unique_ptr<SBCTestKit> m_kit;

    /// A charger heard from `agoMs` before now (none: never).
    SBCCharger heard(std::optional<qint64> agoMs, int bays = 8)
    {
        SBCCharger c(QStringLiteral("10.0.0.5"), bays);
        c.connected = true;
        // Without an age lastSeen stays unset, which is how a charger that was never heard looks
        // to the tile.
        if (agoMs)
            c.lastSeen = m_kit->clock().now().addMSecs(-*agoMs);
        // The error is set for live records too, so whether its row shows depends on liveness and
        // not on the text being there. The tag in it would become formatting if the label took
        // rich text.
        c.error = QStringLiteral("Connection refused <b>");
        return c;
    }

    // Separators are listed as a dash so that grouping is compared as well. They count as enabled,
    // so they also appear in the enabledOnly list.
    static QStringList menuTexts(QMenu* menu, bool enabledOnly)
    {
        QStringList out;
        for (QAction* a : menu->actions())
            if (!enabledOnly || a->isEnabled())
                out.append(a->isSeparator() ? QStringLiteral("—") : a->text());
        return out;
    }

private Q_SLOTS:
    void init() { m_kit = std::make_unique<SBCTestKit>(); }
    void cleanup() { m_kit.reset(); }

    void liveRule_data()
    {
        QTest::addColumn<std::optional<qint64>>("agoMs");
        QTest::addColumn<bool>("live");
        // The limit itself is already too old: 29000 ms is live, 30000 ms is not.
        QTest::newRow("29 s ago") << std::optional<qint64>(29000) << true;
        QTest::newRow("30 s ago") << std::optional<qint64>(30000) << false;
        QTest::newRow("never heard") << std::optional<qint64>() << false;
    }
    void liveRule()
    {
        QFETCH(std::optional<qint64>, agoMs);
        QFETCH(bool, live);
        SBCManager& m = SBCTestKit::start({});
        // heard() sets connected in all rows, so the age alone decides; an open connection does
        // not make a silent charger live.
        SBCTile tile(m, heard(agoMs), 2, {});
        QCOMPARE(tile.isLive(), live);
        QCOMPARE(tile.opacity(), live ? 1.0 : 0.55);
        QCOMPARE(tile.identifyButton()->isHidden(), !live);
        // The error row only while out of contact, as plain text.
        QCOMPARE(tile.errorLabel()->isHidden(), live);
        QCOMPARE(tile.errorLabel()->textFormat(), Qt::PlainText);
    }

    void rowsAndColumns()
    {
        SBCManager& m = SBCTestKit::start({});
        SBCCharger c = heard(1000);
        // With a simulator's id the address row reads "simulator" and not the id.
        c.id = QStringLiteral("sim-sbc-2");
        c.name = QStringLiteral("<b>Rack</b>");
        c.model = QStringLiteral("<i>SBRC</i>");
        // Modules are given for positions 1 and 3. The eight bays make four columns of two, so
        // columns 2 and 4 have no module and show a dash.
        c.modules = {{1, 4}, {3, 5}};
        c.bays[0].detected = true;
        c.bays[0].state = QStringLiteral("HOT");
        c.bays[1].detected = true;
        // A second cause for the warning symbol beside HOT. Both have to be cleared below before
        // the symbol may hide.
        c.bays[1].error = 4;
        SBCTile tile(m, c, 0, {});
        QCOMPARE(tile.columnCount(), 4);
        QCOMPARE(tile.squares().size(), 8);
        QCOMPARE(tile.squares().first()->side(), 30);
        QCOMPARE(tile.moduleLabels(), (QStringList{"SBM920", "—", "SBM910", "—"}));
        QCOMPARE(tile.addressLabel()->text(), QStringLiteral("simulator"));
        // What the charger calls itself is shown as it is, never as markup.
        QCOMPARE(tile.nameLabel()->text(), QStringLiteral("<b>Rack</b>"));
        QCOMPARE(tile.nameLabel()->textFormat(), Qt::PlainText);
        const QLabel* badge = tile.findChild<QLabel*>(QStringLiteral("sbcModel"));
        QCOMPARE(badge->text(), QStringLiteral("<i>SBRC</i>"));
        QCOMPARE(badge->textFormat(), Qt::PlainText);
        QVERIFY(!tile.warningSymbol()->isHidden());
        QVERIFY(tile.storageSymbol()->isHidden());

        // Updated in place: the same squares take the new values.
        SBCBaySquare* first = tile.squares().first();
        c.bays[0].state = QStringLiteral("FULL");
        c.bays[1].error = std::nullopt;
        c.storageMode = true;
        // With no modules at all the label row is empty, not a row of dashes.
        c.modules.clear();
        tile.setCharger(c);
        QVERIFY(tile.warningSymbol()->isHidden());
        QVERIFY(!tile.storageSymbol()->isHidden());
        QVERIFY(tile.moduleLabels().isEmpty());
        QCOMPARE(tile.squares().first()->bay().state, std::optional<QString>("FULL"));
        Q_UNUSED(first);

        SBCCharger two = heard(1000, 3);
        SBCTile odd(m, two, 5, {});
        // Three bays need two columns, the last one half filled: the count rounds up.
        QCOMPARE(odd.columnCount(), 2);
        // The third constructor argument sets the size of the squares: 0 gave a side of 30 above,
        // 5 gives 46.
        QCOMPARE(odd.squares().first()->side(), 46);
    }

    // A module's name as wide as the smallest squares ends in "…" on
    // screen, whatever width the label had when the name came.
    void aModuleNameKeepsToItsSquares()
    {
        SBCManager& m = SBCTestKit::start({});
        SBCCharger c = heard(1000);
        c.modules = {{1, 4}, {2, 5}};
        SBCTile tile(m, c, 0, {});
        tile.show();
        // Where the name is cut depends on the width the layout gives the label, so the tile has
        // to be on screen before it is measured.
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        QList<const ElidedLabel*> names;
        for (const ElidedLabel* label : tile.findChildren<ElidedLabel*>())
            if (label->fullText().startsWith(QStringLiteral("SBM")))
                names.append(label);
        QCOMPARE(names.size(), 2);
        for (const ElidedLabel* name : std::as_const(names)) {
            // Two checks are needed: the text has to fit the label, and the "…" proves that it was
            // shortened and did not merely happen to fit.
            QVERIFY2(name->fontMetrics().horizontalAdvance(name->text()) <= name->contentsRect().width(),
                     qPrintable(name->text()));
            QVERIFY(name->text().endsWith(QStringLiteral("…")));
        }
    }

    void menuFollowsTheAccess_data()
    {
        QTest::addColumn<int>("access");
        QTest::addColumn<QStringList>("enabled");
        // View only disables the entries that change the charger, Rename… and Storage mode on.
        // Identify and removal stay available.
        QTest::newRow("view only") << int(SystemAccess::viewOnly)
                                   << QStringList{"Identify", "—", "Remove device…"};
        QTest::newRow("online") << int(SystemAccess::online)
                                << QStringList{"Identify", "Rename…", "Storage mode on", "—",
                                               "Remove device…"};
    }
    void menuFollowsTheAccess()
    {
        QFETCH(int, access);
        QFETCH(QStringList, enabled);
        SBCManager& m = SBCTestKit::start({}, SystemAccess::Value(access));
        int removals = 0;
        SBCTile tile(m, heard(1000), 1, [&removals] { ++removals; });
        std::unique_ptr<QMenu> menu(tile.menu(nullptr));
        QCOMPARE(menuTexts(menu.get(), true), enabled);
        menu->actions().last()->trigger();
        // The callback may run after trigger() has returned, so the count is polled; it must reach
        // exactly one.
        QTRY_COMPARE(removals, 1);

        // With an empty removal callback the menu leaves out the removal entry together with its
        // separator, instead of showing it disabled.
        SBCTile plain(m, heard(1000), 1, {});
        std::unique_ptr<QMenu> three(plain.menu(nullptr));
        QCOMPARE(menuTexts(three.get(), false), (QStringList{"Identify", "Rename…", "Storage mode on"}));
    }

    void renameSendsTheTrimmedNameAndCloses()
    {
        SBCManager& m = m_kit->connect({SBCTestKit::kSim1});
        SBCTile tile(m, *m.charger(SBCTestKit::kSim1), 2, {});
        tile.show();
        tile.startRenaming();
        CommitTextField* field = tile.renameField();
        QVERIFY(field);
        // Unchanged: nothing sent, the popover stays.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(SBCTestKit::logWith(m, QStringLiteral("SET DEVICE_ID")).isEmpty());
        QVERIFY(tile.isRenaming());

        field->setText(QStringLiteral("  Rack B  "));
        QTest::keyClick(field, Qt::Key_Return);
        // The surrounding spaces are gone and the inner one is kept. A size of 1 also rules out a
        // second send for one press of Return.
        QCOMPARE(SBCTestKit::logWith(m, QStringLiteral("SET DEVICE_ID {Rack B}")).size(), 1);
        QTRY_VERIFY(!tile.isRenaming());
    }

    void identifyGoesOutInViewOnly()
    {
        SBCManager& m = m_kit->connect({SBCTestKit::kSim1}, SystemAccess::viewOnly);
        SBCTile tile(m, *m.charger(SBCTestKit::kSim1), 2, {});
        QVERIFY(!tile.identifyButton()->isHidden());
        tile.identifyButton()->click();
        // Identify changes no setting, so it is sent in view only as well, and one click makes one
        // command.
        QCOMPARE(SBCTestKit::logWith(m, QStringLiteral("SET FLASH ON")).size(), 1);
    }
};

QTEST_MAIN(TestSBCTile)
#include "tst_sbctile.moc"
