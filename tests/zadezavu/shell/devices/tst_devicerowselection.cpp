// What the device table does with its rows: clicks with and without
// modifiers, the drag set, the rename chain, the state backgrounds, the
// keys and the context menu's targets and texts, on the page's view state.

#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "zadezavu/shell/devices/MobileDevicesModel.h"

#include <QSignalSpy>
#include <QTest>

namespace {

MobileDevice selDevice(qint64 id, const char* json)
{
    return MobileDevice{id, *JSONValue::parse(QByteArray(json))};
}

/// Rows 1…9 shown top to bottom.
const QList<qint64> kSelRows{1, 2, 3, 4, 5, 6, 7, 8, 9};

/// Runs clicks written as "c3" (Ctrl), "s5" (Shift), "cs4" (Ctrl+Shift), "a2"
/// (Alt), "p2" (plain) on the rows.
void selClicks(MobileDevicesState& state, const QString& clicks, const QList<qint64>& rows = kSelRows)
{
    for (const QString& click : clicks.split(u' ', Qt::SkipEmptyParts)) {
        Qt::KeyboardModifiers modifiers;
        qsizetype at = 0;
        for (; at < click.size() && click[at].isLetter(); ++at) {
            if (click[at] == u'c')
                modifiers |= Qt::ControlModifier;
            else if (click[at] == u's')
                modifiers |= Qt::ShiftModifier;
            else if (click[at] == u'a')
                modifiers |= Qt::AltModifier;
        }
        state.rowTap(click.mid(at).toLongLong(), modifiers, rows);
    }
}

} // namespace

class TestDeviceRowSelection : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;

private Q_SLOTS:
    void init() { m_profile = std::make_unique<TestProfile>(); }
    void cleanup() { m_profile.reset(); }

    void clicks_data()
    {
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QSet<qint64>>("selection");
        QTest::addColumn<QSet<qint64>>("expanded");
        QTest::addColumn<qint64>("anchor");
        QTest::newRow("plain click opens, never selects")
            << "p3" << QSet<qint64>{} << QSet<qint64>{3} << qint64(-1);
        QTest::newRow("second plain click closes")
            << "p3 p3" << QSet<qint64>{} << QSet<qint64>{} << qint64(-1);
        QTest::newRow("plain click on a selected row keeps the selection")
            << "c3 p3" << QSet<qint64>{3} << QSet<qint64>{3} << qint64(3);
        QTest::newRow("shift without anchor selects the row alone")
            << "s4" << QSet<qint64>{4} << QSet<qint64>{} << qint64(4);
        QTest::newRow("second shift adds the inclusive range")
            << "s4 s7" << QSet<qint64>{4, 5, 6, 7} << QSet<qint64>{} << qint64(7);
        QTest::newRow("shift range upwards keeps other rows")
            << "c9 c5 s2" << QSet<qint64>{9, 2, 3, 4, 5} << QSet<qint64>{} << qint64(2);
        QTest::newRow("ctrl on a selected row deselects and anchors")
            << "c3 c5 c3" << QSet<qint64>{5} << QSet<qint64>{} << qint64(3);
        QTest::newRow("ctrl+shift toggles the row only")
            << "c2 cs6" << QSet<qint64>{2, 6} << QSet<qint64>{} << qint64(6);
        QTest::newRow("alt is ignored") << "a2" << QSet<qint64>{} << QSet<qint64>{2} << qint64(-1);
        QTest::newRow("ctrl then shift ranges from the last ctrl row")
            << "c8 s6" << QSet<qint64>{6, 7, 8} << QSet<qint64>{} << qint64(6);
    }
    void clicks()
    {
        QFETCH(QString, clicks);
        QFETCH(QSet<qint64>, selection);
        QFETCH(QSet<qint64>, expanded);
        QFETCH(qint64, anchor);
        MobileDevicesState state(QUuid::createUuid());
        selClicks(state, clicks);
        QCOMPARE(state.selection, selection);
        QCOMPARE(state.expanded, expanded);
        QCOMPARE(state.anchor.value_or(-1), anchor);
    }

    void shiftRangeFromAHiddenAnchorSelectsOnlyTheRow()
    {
        MobileDevicesState state(QUuid::createUuid());
        state.anchor = 42; // collapsed or filtered away
        selClicks(state, "s5");
        QCOMPARE(state.selection, QSet<qint64>{5});
        // Escape empties the selection but keeps the anchor for the next range.
        QVERIFY(state.applyKey(MobileDevicesState::TableKey::escape));
        selClicks(state, "s3");
        QCOMPARE(state.selection, (QSet<qint64>{3, 4, 5}));
    }

    void dragCarries_data()
    {
        QTest::addColumn<QSet<qint64>>("selection");
        QTest::addColumn<qint64>("row");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("unselected row alone") << QSet<qint64>{2, 4} << qint64(3) << QList<qint64>{3};
        QTest::newRow("selected row: all visible selected in table order")
            << QSet<qint64>{7, 2, 4, 42} << qint64(4) << QList<qint64>{2, 4, 7};
        QTest::newRow("only selected row alone") << QSet<qint64>{4} << qint64(4) << QList<qint64>{4};
    }
    void dragCarries()
    {
        QFETCH(QSet<qint64>, selection);
        QFETCH(qint64, row);
        QFETCH(QList<qint64>, ids);
        MobileDevicesState state(QUuid::createUuid());
        state.selection = selection;
        QCOMPARE(state.dragIds(row, kSelRows), ids);
    }

    void renameChainRunsOverVisibleRowsAndEndsPastThem()
    {
        MobileDevicesState state(QUuid::createUuid());
        const QList<qint64> rows{4, 8, 2};
        state.renameNext(4, rows);
        QCOMPARE(state.renaming, std::optional<qint64>(8));
        state.renameNext(2, rows);
        QCOMPARE(state.renaming, std::nullopt);
        state.renamePrevious(8, rows);
        QCOMPARE(state.renaming, std::optional<qint64>(4));
        state.renamePrevious(4, rows);
        QCOMPARE(state.renaming, std::nullopt);
        state.renameNext(99, rows); // no longer visible
        QCOMPARE(state.renaming, std::nullopt);

        // Ending a rename clears only the row still being renamed.
        state.setRenaming(8, true);
        state.setRenaming(4, false);
        QCOMPARE(state.renaming, std::optional<qint64>(8));
        state.setRenaming(8, false);
        QCOMPARE(state.renaming, std::nullopt);
    }

    void backgroundsTakeTheFirstThatHolds()
    {
        MobileDevicesState state(QUuid::createUuid());
        const MobileDevice withSerial = selDevice(5, R"({"serial":"S5","type":"SEK"})");
        const MobileDevice noSerial = selDevice(7, R"({"type":"SKM"})");
        const MobileDevice emptySerial = selDevice(8, R"({"serial":"","type":"SKM"})");
        using Bg = MobileDevicesState::RowBackground;
        QCOMPARE(state.rowBackground(withSerial), Bg::clear);

        state.newlyPaired = {QStringLiteral("S5"), QStringLiteral("uid:7"), QString()};
        QCOMPARE(state.rowBackground(withSerial), Bg::fresh);
        QCOMPARE(state.rowBackground(noSerial), Bg::fresh);
        QCOMPARE(state.rowBackground(emptySerial), Bg::clear);
        // A device without serial is never found through one.
        state.newlyPaired = {QStringLiteral("uid:5"), QStringLiteral("7")};
        QVERIFY(state.isNew(withSerial));
        QVERIFY(!state.isNew(noSerial));

        state.selection = {5};
        QCOMPARE(state.rowBackground(withSerial), Bg::selected);
    }

    void aFlashedSelectedRowIsYellow()
    {
        const QUuid id = QUuid::createUuid();
        MobileDevicesState state(id);
        const MobileDevice vox = selDevice(5, R"({"name":"Vox","type":"SKM"})");
        QVERIFY(state.flashAdded(id, {QStringLiteral("Vox")}, {vox}));
        state.selection = {5};
        QCOMPARE(state.rowBackground(vox), MobileDevicesState::RowBackground::flashed);
        QCOMPARE(MobileDevicesRules::pairedKey(vox), QStringLiteral("uid:5"));
    }

    void keysActAsTheTableSays_data()
    {
        QTest::addColumn<QSet<qint64>>("selection");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("active");
        using K = MobileDevicesState::TableKey;
        QTest::newRow("esc without selection") << QSet<qint64>{} << false << int(K::escape) << false;
        QTest::newRow("esc while renaming") << QSet<qint64>{2} << true << int(K::escape) << false;
        QTest::newRow("return with two") << QSet<qint64>{2, 3} << false << int(K::enter) << false;
        QTest::newRow("return with one") << QSet<qint64>{2} << false << int(K::enter) << true;
        QTest::newRow("space while renaming") << QSet<qint64>{2} << true << int(K::space) << false;
        QTest::newRow("move while renaming") << QSet<qint64>{2} << true << int(K::moveUp) << true;
        QTest::newRow("move without selection") << QSet<qint64>{} << false << int(K::moveDown) << false;
        QTest::newRow("remove with selection") << QSet<qint64>{4} << true << int(K::remove) << true;
    }
    void keysActAsTheTableSays()
    {
        QFETCH(QSet<qint64>, selection);
        QFETCH(bool, editing);
        QFETCH(int, key);
        QFETCH(bool, active);
        MobileDevicesState state(QUuid::createUuid());
        state.selection = selection;
        if (editing)
            state.renaming = 9;
        QCOMPARE(state.keyActive(MobileDevicesState::TableKey(key)), active);
    }

    void keysChangeTheState()
    {
        using K = MobileDevicesState::TableKey;
        MobileDevicesState state(QUuid::createUuid());
        QSignalSpy changes(&state, &MobileDevicesState::changed);
        state.selection = {2, 3};
        state.expanded = {3, 8};
        QVERIFY(state.applyKey(K::space)); // open and closed rows swap
        QCOMPARE(state.expanded, (QSet<qint64>{2, 8}));
        QVERIFY(state.applyKey(K::right));
        QCOMPARE(state.expanded, (QSet<qint64>{2, 3, 8}));
        QVERIFY(state.applyKey(K::left));
        QCOMPARE(state.expanded, QSet<qint64>{8});
        QVERIFY(!state.applyKey(K::enter)); // two selected
        QCOMPARE(state.renaming, std::nullopt);
        QVERIFY(!state.applyKey(K::moveUp)); // the page's, through the store
        state.selection = {3};
        QVERIFY(state.applyKey(K::enter));
        QCOMPARE(state.renaming, std::optional<qint64>(3));
        QVERIFY(!state.applyKey(K::escape)); // the name field's
        QCOMPARE(state.selection, QSet<qint64>{3});
        QCOMPARE(changes.size(), 4);
    }

    void menuTargetsAndTexts()
    {
        setTestLanguage("en");
        const QList<MobileDevice> station{selDevice(5, "{}"), selDevice(2, "{}"), selDevice(9, "{}"),
                                          selDevice(3, "{}")};
        MobileDevicesState state(QUuid::createUuid());
        state.selection = {3, 5, 9};
        QList<qint64> ids;
        for (const MobileDevice& d : state.menuTargets(station[3], station))
            ids.append(d.id);
        QCOMPARE(ids, (QList<qint64>{5, 9, 3})); // station order
        QCOMPARE(state.menuTargets(station[1], station).size(), 1);

        QCOMPARE(MobileDevicesRules::commonSettingsEntry(3), QStringLiteral("Common settings (3 devices)…"));
        QCOMPARE(MobileDevicesRules::removePairingEntry(3), QStringLiteral("Remove pairing (3 devices)…"));
        QCOMPARE(MobileDevicesRules::removePairingEntry(1), QStringLiteral("Remove pairing…"));
        QCOMPARE(MobileDevicesRules::allScopeText(4, QString()), QStringLiteral("applies to 4 devices"));
        QCOMPARE(MobileDevicesRules::allScopeText(1, QString()), QStringLiteral("applies to 1 device"));
        QCOMPARE(MobileDevicesRules::allScopeText(1, QStringLiteral("SEK")),
                 QStringLiteral("applies to 1 SEK"));
        QCOMPARE(MobileDevicesRules::allScopeText(3, QStringLiteral("SEK")),
                 QStringLiteral("applies to 3 SEKs"));
        setTestLanguage("et");
        QCOMPARE(MobileDevicesRules::allScopeText(3, QStringLiteral("SEK")),
                 QStringLiteral("kehtib 3 SEK-ile"));
        QCOMPARE(MobileDevicesRules::allScopeText(1, QString()), QStringLiteral("kehtib 1 seadmele"));
        QCOMPARE(MobileDevicesRules::removePairingEntry(2), QStringLiteral("Eemalda sidumine (2 seadet)…"));
    }
};

QTEST_GUILESS_MAIN(TestDeviceRowSelection)
#include "tst_devicerowselection.moc"
