/*
 * Checks the model behind a page that merges two device families into one ordered, filterable list
 * of channels. A fresh kit is built before each test or data row. The tests stage devices in the
 * shared managers or flip family switches, then build a model on SennheiserTestKit::pageSources,
 * so later changes to managers, switches and stored settings must show through the same model.
 * Channel ids read device/channel, and the part before the slash is what removal and the menu
 * count as one device. Removal sheets appear on a later turn of the event loop, so those tests
 * wait for them.
 */
#include "fakes/FakeEWDXReceiver.h"
#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/screen/SennheiserPageModel.h"
#include "platform/UserDefaults.h"
#include "support/LoopbackQuiet.h"
#include "support/SennheiserTestKit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The model's selection is a set, so expectations go through this helper and neither order nor
// duplicates in the list matter.
QSet<QString> pageIds(const QStringList& ids)
{
    return QSet<QString>(ids.cbegin(), ids.cend());
}

// Keeps entries without text as empty strings, so an expected list also pins where the gaps
// between the menu's groups fall.
QStringList pageTexts(const QList<SennheiserPageModel::MenuEntry>& entries)
{
    QStringList out;
    for (const SennheiserPageModel::MenuEntry& entry : entries)
        out.append(entry.text);
    return out;
}

const QString kEw = QStringLiteral("127.0.0.2");

} // namespace

/// The combined Sennheiser page's rules over the shared Digital 6000 and
/// EW-DX managers: the stored settings, the sections, the selection, the
/// strip menu, removal family by family and the inspector choice.
class TestSennheiserPageModel : public QObject
{
    Q_OBJECT
    std::optional<SennheiserTestKit> m_kit;

    /// Four Digital 6000 channels (A/rx1 … B/rx2), then three EW-DX ones (127.0.0.2/0 … /2).
    void bothFamilies()
    {
        // Supplies receivers A and B with rx1 and rx2. The order tests expect these four ahead of
        // the EW-DX channels.
        m_kit->stageAndSide();
        SennheiserTestKit::ewdxReceiver(kEw, 3);
    }

private Q_SLOTS:
    // Runs before each data row too, so a setting or selection made by one row starts over in the
    // next.
    void init() { m_kit.emplace(); }
    void cleanup()
    {
        // Lets the event loop run once more while the kit still exists, so that work the test left
        // queued is delivered before the teardown and not during or after it.
        QTest::qWait(1);
        m_kit.reset();
    }

    // Pairs a stored filter text with the sections it lets through. Text that names no family
    // falls back to showing everything, so a stale or foreign setting cannot leave the page blank.
    void storedSettingsAndWhatTheyShow_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("sections");
        QTest::newRow("all") << "all" << QStringList{"d6000", "ewdx", "l6000"};
        QTest::newRow("one family") << "ewdx" << QStringList{"ewdx"};
        QTest::newRow("chargers") << "l6000" << QStringList{"l6000"};
        QTest::newRow("unknown text is all") << "xyz" << QStringList{"d6000", "ewdx", "l6000"};
        QTest::newRow("empty text is all") << "" << QStringList{"d6000", "ewdx", "l6000"};
    }
    void storedSettingsAndWhatTheyShow()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, sections);
        // With the three families switched on, the filter alone decides what is shown.
        SennheiserTestKit::switchOn({OtherSystemKind::d6000, OtherSystemKind::ewdx, OtherSystemKind::l6000});
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        QCOMPARE(model.filterRaw(), QStringLiteral("all")); // nothing stored yet
        // Written straight to the defaults after the model was built: the model must answer from
        // the stored value, not from what it found at construction.
        UserDefaults::standard().set(SennheiserPageModel::kFilterKey, filter);
        QStringList shown;
        for (const OtherSystemKind kind :
             {OtherSystemKind::d6000, OtherSystemKind::ewdx, OtherSystemKind::l6000}) {
            if (model.showsSection(kind))
                shown.append(kind.rawValue());
        }
        QCOMPARE(shown, sections);
        // Hiding sections by filter is not the same as having the families switched off, even when
        // one section is left.
        QVERIFY(!model.allOff());
    }

    // Raw stored number, the size it is read as, and the three measures that follow from it. Large
    // widens the column from 128 to 160 and the tile from 260 to 300, while the size step stays at
    // 1 as for normal.
    void stripSizes_data()
    {
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("tileWidth");
        QTest::addColumn<int>("step");
        QTest::newRow("compact") << qint64(0) << int(StripSize::compact) << 100 << 260 << 0;
        QTest::newRow("normal") << qint64(1) << int(StripSize::normal) << 128 << 260 << 1;
        QTest::newRow("large: tiles one step up only")
            << qint64(2) << int(StripSize::large) << 160 << 300 << 1;
        // 7 names no size, so reading it gives normal with its 128 wide column.
        QTest::newRow("unknown is normal") << qint64(7) << int(StripSize::normal) << 128 << 260 << 1;
    }
    void stripSizes()
    {
        QFETCH(qint64, raw);
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        // Before anything is stored the size reads 1 (normal) and the inspector is shown.
        QCOMPARE(model.stripSizeRaw(), 1);
        QVERIFY(model.inspectorShown());
        model.setStripSizeRaw(raw);
        // The number is stored as given, without correction: in the last row the defaults hold 7
        // while stripSize() reports normal. The fallback belongs to reading.
        QCOMPARE(UserDefaults::standard().integer(SennheiserPageModel::kStripSizeKey), raw);
        // QTEST compares with the named column of the current row, which is why these columns need
        // no QFETCH.
        QTEST(int(model.stripSize().rawValue()), "size");
        QTEST(model.columnWidth(), "column");
        QTEST(model.chargerTileWidth(), "tileWidth");
        QTEST(model.chargerSizeStep(), "step");
    }

    void allOffAndPickers()
    {
        SennheiserTestKit::switchOn({});
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        QVERIFY(model.allOff());
        QVERIFY(model.pickerKinds().isEmpty());
        // Turned on but filtered away: no note, no section.
        SennheiserTestKit::switchOn({OtherSystemKind::d6000});
        model.setFilterRaw(QStringLiteral("ewdx"));
        QVERIFY(!model.allOff());
        QVERIFY(!model.showsSection(OtherSystemKind::d6000));
        // The filter names this family, but the family is off. A section needs both its switch and
        // the filter.
        QVERIFY(!model.showsSection(OtherSystemKind::ewdx));
        // The pickers follow the switches and ignore the filter, so d6000 is still offered while
        // the filter hides its section.
        QCOMPARE(model.pickerKinds(), QList<OtherSystemKind>{OtherSystemKind::d6000});
    }

    void orderAndFamilyLookup()
    {
        bothFamilies();
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        const QStringList all{"A/rx1",       "A/rx2",       "B/rx1",      "B/rx2",
                              "127.0.0.2/0", "127.0.0.2/1", "127.0.0.2/2"};
        QCOMPARE(model.orderedIds(), all);
        QCOMPARE(model.kindOf(QStringLiteral("B/rx2")),
                 std::optional<OtherSystemKind>(OtherSystemKind::d6000));
        QCOMPARE(model.kindOf(QStringLiteral("127.0.0.2/1")),
                 std::optional<OtherSystemKind>(OtherSystemKind::ewdx));
        // An id no manager knows yields an empty optional, not a default family, so callers have
        // to handle that case.
        QVERIFY(!model.kindOf(QStringLiteral("nobody/1")));
        model.setFilterRaw(QStringLiteral("d6000"));
        // The first four entries are the Digital 6000 ones; filtering removes the other family and
        // leaves the order alone.
        QCOMPARE(model.orderedIds(), all.mid(0, 4));
        // The filter still asks for d6000, so with that family off neither one contributes a
        // channel.
        OtherSystems::shared().setEnabled(false, OtherSystemKind::d6000);
        QVERIFY(model.orderedIds().isEmpty());
    }

    void clicks_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("plain replaces")
            << QStringList{"A/rx1", "B/rx1"} << "127.0.0.2/0" << false << false << QStringList{"127.0.0.2/0"};
        QTest::newRow("ctrl drops a selected one")
            << QStringList{"A/rx1", "B/rx1"} << "A/rx1" << true << false << QStringList{"B/rx1"};
        QTest::newRow("ctrl adds") << QStringList{"A/rx1"} << "127.0.0.2/1" << true << false
                                   << QStringList{"A/rx1", "127.0.0.2/1"};
        // Ctrl wins over shift. A range from A/rx1 to B/rx1 would have brought in A/rx2; instead
        // B/rx1 is toggled off.
        QTest::newRow("ctrl and shift toggle")
            << QStringList{"A/rx1", "B/rx1"} << "B/rx1" << true << true << QStringList{"A/rx1"};
        QTest::newRow("shift down across families")
            << QStringList{"A/rx2", "127.0.0.2/2"} << "127.0.0.2/0" << false << true
            << QStringList{"A/rx2", "B/rx1", "B/rx2", "127.0.0.2/0"};
        // The anchor is again the first selected id, B/rx1 at 2. A click at 0 selects positions 0
        // to 2.
        QTest::newRow("shift up") << QStringList{"B/rx1", "127.0.0.2/2"} << "A/rx1" << false << true
                                  << QStringList{"A/rx1", "A/rx2", "B/rx1"};
        QTest::newRow("shift without anchor")
            << QStringList{} << "B/rx2" << false << true << QStringList{"B/rx2"};
        // An id outside the display order cannot anchor a range, so the click acts like a plain
        // one and the unknown id goes away with the old selection.
        QTest::newRow("shift with only unknown ids")
            << QStringList{"gone/rx1"} << "B/rx2" << false << true << QStringList{"B/rx2"};
    }
    void clicks()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, clicked);
        QFETCH(bool, ctrl);
        QFETCH(bool, shift);
        QFETCH(QStringList, after);
        bothFamilies();
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        model.setSelection(pageIds(before));
        model.click(clicked, ctrl, shift);
        QCOMPARE(model.selection(), pageIds(after));
    }

    void shiftIgnoresWhatTheFilterHides()
    {
        bothFamilies();
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        model.setSelection({QStringLiteral("127.0.0.2/1")});
        model.setFilterRaw(QStringLiteral("d6000"));
        // The one selected id is hidden and so has no place in the filtered order. Without an
        // anchor the shift click selects B/rx1 by itself, not a range reaching into hidden
        // channels.
        model.click(QStringLiteral("B/rx1"), false, true);
        QCOMPARE(model.selection(), pageIds({"B/rx1"}));
    }

    void pruningKeepsKnownIds()
    {
        bothFamilies();
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        model.setSelection(pageIds({"A/rx1", "B/rx2", "127.0.0.2/0"}));
        // Attached after setSelection, so the signal for that change is not counted.
        QSignalSpy changed(&model, &SennheiserPageModel::selectionChanged);
        model.prune();
        QCOMPARE(changed.count(), 0); // nothing to drop: not written
        const QStringList before = model.deviceKey();
        // Leaves A as the one chosen receiver; publishing then makes B/rx2 unknown, which the
        // changed deviceKey() reports.
        m_kit->d6k().select({QStringLiteral("A")});
        m_kit->d6k().manager().publishReceivers();
        QVERIFY(model.deviceKey() != before);
        model.prune();
        // B/rx2 goes with its receiver. The EW-DX id stays, because the other family's devices did
        // not change.
        QCOMPARE(model.selection(), pageIds({"A/rx1", "127.0.0.2/0"}));
    }

    void menuTargetsAndTexts()
    {
        bothFamilies();
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        model.setSelection(pageIds({"A/rx1", "127.0.0.2/0"}));
        // An unselected strip: the menu acts on it alone and the selection stays.
        QCOMPARE(model.targets(QStringLiteral("B/rx1")), QStringList{"B/rx1"});
        QCOMPARE(pageTexts(model.menu(QStringLiteral("B/rx1"), {})),
                 (QStringList{"Identify", "Mute", "", "Open Digital 6000 page", "", "Remove device…"}));
        QCOMPARE(model.selection().size(), 2);
        // A selected one: the shown selection in display order, one device per family.
        QCOMPARE(model.targets(QStringLiteral("127.0.0.2/0")), (QStringList{"A/rx1", "127.0.0.2/0"}));
        QCOMPARE(
            pageTexts(model.menu(QStringLiteral("127.0.0.2/0"), {})),
            (QStringList{"Identify", "Mute", "", "Open EW-DX page", "", "Remove selected (2 devices)…"}));
        // Three channels of one receiver are one device.
        model.setSelection(pageIds({"127.0.0.2/0", "127.0.0.2/1", "127.0.0.2/2"}));
        QCOMPARE(pageTexts(model.menu(QStringLiteral("127.0.0.2/1"), {})).last(),
                 QStringLiteral("Remove device…"));
        // Four channels of two receivers are two.
        model.setSelection(pageIds({"A/rx1", "A/rx2", "B/rx1", "B/rx2"}));
        // Grouping drops the channel part and repeats: A/rx1, A/rx2, B/rx1 and B/rx2 become A and
        // B under one family.
        QCOMPARE(model.devicesByKind(model.targets(QStringLiteral("A/rx1"))),
                 (SennheiserPageModel::Devices{{OtherSystemKind::d6000, {"A", "B"}}}));
        // No family knows the id: no page entry.
        QCOMPARE(pageTexts(model.menu(QStringLiteral("nobody/1"), {})),
                 (QStringList{"Identify", "Mute", "", "", "Remove device…"}));

        // Starts empty, so a menu that lacks the page entry fails the comparison below as surely
        // as one that opens the wrong page.
        std::optional<OtherSystemKind> opened;
        for (const SennheiserPageModel::MenuEntry& entry :
             model.menu(QStringLiteral("127.0.0.2/2"), [&](OtherSystemKind kind) { opened = kind; })) {
            // Runs just the page entry. The menu also holds muting and removal, whose actions
            // would change state.
            if (entry.text.startsWith(QLatin1String("Open ")))
                entry.action();
        }
        QCOMPARE(opened, std::optional<OtherSystemKind>(OtherSystemKind::ewdx));
    }

    void muteReadsMuteUnlessAllAreMuted()
    {
        bothFamilies();
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        EWDXManager& ew = SennheiserTestKit::ew();
        ew.chan(kEw, 0, [](EWDXChannel& c) { c.mute = true; });
        // The returned value is the mute state to send next. The one target is already muted, so
        // it is false.
        QVERIFY(model.muteValueFor({QStringLiteral("127.0.0.2/0")}) == false); // "Unmute"
        // A Digital 6000 channel without a reported mute counts as unmuted.
        QVERIFY(model.muteValueFor({QStringLiteral("127.0.0.2/0"), QStringLiteral("A/rx1")}));
        // An unknown id counts as unmuted as well, so one such id in the list is enough to turn
        // the answer to true.
        QVERIFY(model.muteValueFor({QStringLiteral("127.0.0.2/0"), QStringLiteral("nobody/1")}));
        model.setSelection(pageIds({"A/rx1", "127.0.0.2/0"}));
        for (const SennheiserPageModel::MenuEntry& entry : model.menu(QStringLiteral("A/rx1"), {})) {
            if (entry.text == QLatin1String("Mute"))
                entry.action();
        }
        // The comparison is with the whole list, so receiver A must have been sent exactly one
        // text, naming rx1 alone.
        QCOMPARE(m_kit->d6k().sentTexts(QStringLiteral("A")), QStringList{R"({"rx1":{"audio_mute":true}})"});
    }

    void muteReachesAnEWDXReceiver()
    {
        // Stages the Digital 6000 side by itself; the EW-DX side is a fake that answers real
        // requests here, not a staged record.
        m_kit->stageAndSide();
        FakeEWDXReceiver rx(QStringLiteral("EWDX2CHS"));
        EWDXManager& ew = SennheiserTestKit::ew();
        ew.addDevice(rx.host(), QStringLiteral("pw-page"));
        const QString channel = rx.host() + QStringLiteral("/1");
        // The mute needs a finished connection, a known channel and an open stream. Sending sooner
        // would race the fake's start-up.
        QTRY_VERIFY(ew.isConnected(rx.host()) && ew.channel(channel) && rx.openStreamCount() == 1);
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        // One call covers both families, and each id is turned into its own family's request.
        model.setMute({QStringLiteral("B/rx2"), channel}, true);
        QCOMPARE(m_kit->d6k().sentTexts(QStringLiteral("B")), QStringList{R"({"rx2":{"audio_mute":true}})"});
        // The request crosses a loopback connection and arrives later, hence the retry, whereas
        // the Digital 6000 text can be read at once.
        QTRY_COMPARE(rx.requests("PUT", QStringLiteral("/api/channel/1")).size(), 1);
        QCOMPARE(rx.requests("PUT", QStringLiteral("/api/channel/1")).first().body,
                 QByteArray(R"({"mute":true})"));
        // Detaches the manager while the fake still exists. It is a local and is destroyed before
        // cleanup() resets the kit.
        ew.removeDevice(rx.host());
    }

    void removalShowsOneFamilyAfterTheOther()
    {
        bothFamilies();
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        QVERIFY(!model.removeSelected()); // nothing selected: not taken
        model.setSelection(pageIds({"A/rx1", "A/rx2", "127.0.0.2/1"}));
        QVERIFY(model.removeSelected());
        QVERIFY(!model.removal()); // shown on the next turn
        QTRY_VERIFY(model.removal());
        QCOMPARE(model.removal()->kind, OtherSystemKind(OtherSystemKind::d6000));
        // Two channels of A were selected, yet the sheet names the device once.
        QCOMPARE(model.removal()->ids, QStringList{"A"});
        QVERIFY(!model.removeSelected()); // a sheet is up
        model.removalDone();              // cancelled: the next family still follows
        QTRY_VERIFY(model.removal());
        QCOMPARE(model.removal()->kind, OtherSystemKind(OtherSystemKind::ewdx));
        QCOMPARE(model.removal()->ids, QStringList{kEw});
        // Ends the second sheet. The settling that follows gives a wrongly queued third one time
        // to appear before the checks that nothing is left.
        model.removalDone();
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(!model.removal());
        QCOMPARE(model.queuedRemovals(), 0);
    }

    void deleteOffersOnlyTheShownSelection()
    {
        bothFamilies();
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        model.setSelection(pageIds({"A/rx1", "127.0.0.2/1"}));
        model.setFilterRaw(QStringLiteral("ewdx"));
        QVERIFY(model.removeSelected());
        QTRY_VERIFY(model.removal());
        QCOMPARE(model.removal()->kind, OtherSystemKind(OtherSystemKind::ewdx));
        // A/rx1 is still selected but hidden by the filter, so its family must not be waiting
        // behind this sheet.
        QCOMPARE(model.queuedRemovals(), 0);
        // Ids no family knows: nothing to show, the key still taken.
        model.removalDone();
        model.setSelection({QStringLiteral("nobody/1")});
        QVERIFY(model.removeSelected());
        QVERIFY(LoopbackQuiet::settle());
        QVERIFY(!model.removal());
    }

    void inspectorChoice()
    {
        bothFamilies();
        SennheiserPageModel model(SennheiserTestKit::pageSources());
        QCOMPARE(model.inspector(), SennheiserPageModel::Inspector::empty);
        model.setSelection({QStringLiteral("nobody/1")});
        QCOMPARE(model.inspector(), SennheiserPageModel::Inspector::empty);
        model.setSelection(pageIds({"A/rx1", "nobody/1"}));
        // Unknown ids are left out of the count of families, so one known channel beside nobody/1
        // still gets the single inspector.
        QCOMPARE(model.inspector(), SennheiserPageModel::Inspector::single);
        QCOMPARE(model.inspectorKind(), std::optional<OtherSystemKind>(OtherSystemKind::d6000));
        // Ctrl adds the EW-DX channel to the selection, which now spans two families.
        model.click(QStringLiteral("127.0.0.2/2"), true, false);
        QCOMPARE(model.inspector(), SennheiserPageModel::Inspector::mixed);
        QCOMPARE(model.shownSelection(), (QStringList{"A/rx1", "127.0.0.2/2"}));
        // Filtered to Digital 6000: the mixed inspector gets the visible ids only.
        model.setFilterRaw(QStringLiteral("d6000"));
        // The choice looks at the whole selection and not at the filter: it stays mixed although a
        // single id remains visible.
        QCOMPARE(model.inspector(), SennheiserPageModel::Inspector::mixed);
        QCOMPARE(model.shownSelection(), QStringList{"A/rx1"});
        // A hidden EW-DX channel alone still has its family's inspector.
        model.setSelection({QStringLiteral("127.0.0.2/2")});
        QCOMPARE(model.inspectorKind(), std::optional<OtherSystemKind>(OtherSystemKind::ewdx));
    }
};

QTEST_MAIN(TestSennheiserPageModel)
#include "tst_sennheiserpagemodel.moc"
