/*
 * Drives D6000PageModel over a manager whose links are stubs: replies are handed in as JSON, and
 * outgoing messages are read back from a log. Before each test two receivers with two channels
 * each are set up, giving the strips A/rx1, A/rx2, B/rx1 and B/rx2 that the cases name. Changes to
 * the manager are generally followed by publishReceivers() before the model is asked. Rules that
 * need no page state are static methods of the model and are called with plain values.
 */
#include "devices/DeviceGroupStore.h"
#include "foundation/families/OtherSystems.h"
#include "links/sennheiser/d6000/screen/D6000PageModel.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/OtherDeviceRemoval.h"
#include "support/D6000TestKit.h"

#include <QTest>

namespace {

/// Receivers A and B answering with their names (A "Stage", B "Side"),
/// both linked; extra replies per receiver after.
void pageReceivers(D6000TestKit& kit, const QMap<QString, QString>& extra = {})
{
    // The receivers are selected and linked before their replies are handled, and published once
    // at the end when both have their names.
    kit.select({QStringLiteral("A"), QStringLiteral("B")});
    for (const QString& id : {QStringLiteral("A"), QStringLiteral("B")}) {
        kit.link(id);
        const QString name = id == u"A" ? QStringLiteral("Stage") : QStringLiteral("Side");
        kit.manager().handle(*JSONValue::parse(QStringLiteral(R"({"device":{"name":"%1"}})").arg(name)), id);
        // Extra replies come after the name, so they add to a receiver that is already known. The
        // text must be valid JSON, as the parsed result is used directly.
        if (extra.contains(id))
            kit.manager().handle(*JSONValue::parse(extra.value(id)), id);
    }
    kit.manager().publishReceivers();
}

// Folds kind, text and enabled state into one string per entry, so a single list comparison covers
// the whole menu. A disabled Rename… reads "Rename… (off)".
QStringList pageTexts(const QList<D6KMenuEntry>& entries)
{
    QStringList texts;
    for (const D6KMenuEntry& e : entries)
        texts.append(e.kind == D6KMenuEntry::Kind::separator ? QStringLiteral("—")
                                                             : e.text + (e.enabled ? "" : " (off)"));
    return texts;
}

/// What the application's removal takes: the work session's rows.
QStringList pageRemovable(const QStringList& receiverIds)
{
    const std::optional<OtherDeviceRemoval> request =
        OtherDeviceRemoval::build(OtherSystemKind::d6000, receiverIds);
    // When nothing can be removed there is no request, and the model is told so by an empty list.
    return request ? request->ids() : QStringList();
}

// The selection is a set, so the order in which a row lists its ids does not count.
QSet<QString> pageSet(const QStringList& ids)
{
    return {ids.cbegin(), ids.cend()};
}

} // namespace

/// The Digital 6000 page's rules over the shared manager with stub links:
/// click rules, targets, the strip menu, removal by Delete, rename stepping,
/// sections, summary, the meter note, banner and header texts.
class TestD6000PageModel : public QObject
{
    Q_OBJECT
    std::unique_ptr<D6000TestKit> m_kit;
    // Declared after the kit and so destroyed before it, because the model works on the kit's
    // manager.
    std::unique_ptr<D6000PageModel> m_model;

    D6000PageModel& model() { return *m_model; }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<D6000TestKit>();
        // The store must be fresh before the model is given it; groups of an earlier test would
        // change the sections and the display order.
        SharedInstance<DeviceGroupStore>::reset();
        pageReceivers(*m_kit);
        m_model =
            std::make_unique<D6000PageModel>(m_kit->manager(), DeviceGroupStore::shared(), pageRemovable);
    }
    void cleanup()
    {
        // The reverse of init(): the model goes before the store and the manager it was built
        // over.
        m_model.reset();
        SharedInstance<DeviceGroupStore>::reset();
        m_kit.reset();
    }

    void clickRules_data()
    {
        // Order of the strips: A/rx1, A/rx2, B/rx1, B/rx2.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("anchorAfter");
        QTest::newRow("plain") << QStringList{"A/rx1", "B/rx1"} << "A/rx1"
                               << "A/rx2"
                               << "" << QStringList{"A/rx2"} << "A/rx2";
        // Ctrl takes the clicked strip out of the selection, yet the strip still serves as the
        // anchor.
        QTest::newRow("ctrl on the only selected") << QStringList{"A/rx1"} << "A/rx1"
                                                   << "A/rx1"
                                                   << "ctrl" << QStringList{} << "A/rx1";
        QTest::newRow("ctrl adds") << QStringList{"A/rx1"} << "A/rx1"
                                   << "B/rx2"
                                   << "ctrl" << QStringList{"A/rx1", "B/rx2"} << "B/rx2";
        // With both keys held, shift is ignored: B/rx2 is toggled off. A range from A/rx1 to B/rx2
        // would have selected all four strips.
        QTest::newRow("ctrl shift is ctrl") << QStringList{"A/rx1", "B/rx2"} << "A/rx1"
                                            << "B/rx2"
                                            << "ctrl shift" << QStringList{"A/rx1"} << "B/rx2";
        // Without an anchor there is no range, so the strip is added to the selection and becomes
        // the anchor.
        QTest::newRow("shift without anchor") << QStringList{"B/rx2"} << ""
                                              << "A/rx2"
                                              << "shift" << QStringList{"B/rx2", "A/rx2"} << "A/rx2";
        // The range from A/rx1 to B/rx1 takes in A/rx2 between them and is added to B/rx2. The
        // anchor stays, so a further shift click would measure from A/rx1 again.
        QTest::newRow("shift range keeps the rest")
            << QStringList{"B/rx2"} << "A/rx1"
            << "B/rx1"
            << "shift" << QStringList{"A/rx1", "A/rx2", "B/rx1", "B/rx2"} << "A/rx1";
        QTest::newRow("shift backwards") << QStringList{} << "B/rx1"
                                         << "A/rx2"
                                         << "shift" << QStringList{"A/rx2", "B/rx1"} << "B/rx1";
        // C/rx1 is not among the strips, so it cannot start a range. The click acts as if there
        // were no anchor and sets a new one.
        QTest::newRow("shift after the anchor left") << QStringList{} << "C/rx1"
                                                     << "A/rx2"
                                                     << "shift" << QStringList{"A/rx2"} << "A/rx2";
    }
    void clickRules()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, anchor);
        QFETCH(QString, clicked);
        QFETCH(QString, keys);
        QFETCH(QStringList, after);
        // A plain click is used to set the anchor, but it also selects that strip. The wanted
        // selection therefore has to be set afterwards; it replaces the selection and leaves the
        // anchor alone.
        if (!anchor.isEmpty())
            model().click(anchor, false, false);
        model().setSelection(pageSet(before));
        model().click(clicked, keys.contains(u"ctrl"), keys.contains(u"shift"));
        QCOMPARE(model().selection(), pageSet(after));
        // An empty text in the row stands for no anchor.
        QTEST(model().anchor().value_or(QString()), "anchorAfter");
    }

    void menuEntries_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QStringList>("entries");
        // The part that all rows share; only the common settings at the front and the removal at
        // the end depend on the selection.
        const QStringList tail{"Settings…", "Rename…",
                               "Identify",  "Level history…",
                               "—",         "Mute",
                               "—",         "Add to group",
                               "—",         "Lock receiver (view only)",
                               "—"};
        // A click outside the selection concerns the clicked strip alone: there are no common
        // settings, and the removal names only its receiver.
        QTest::newRow("unselected strip among others")
            << QStringList{"A/rx1", "B/rx1"} << "A/rx2" << (tail + QStringList{"Remove device (RX1 + RX2)…"});
        // Settings count channels and removal counts receivers: A/rx1, A/rx2 and B/rx1 make 3
        // channels but 2 devices.
        QTest::newRow("three selected on two receivers")
            << QStringList{"A/rx1", "A/rx2", "B/rx1"} << "A/rx2"
            << (QStringList{"Common settings… (3 channels)"} + tail +
                QStringList{"Remove selected (2 devices)…"});
        // Two channels are enough for common settings, but they belong to one receiver, so the
        // removal keeps its wording for a single device.
        QTest::newRow("both channels of one receiver") << QStringList{"A/rx1", "A/rx2"} << "A/rx1"
                                                       << (QStringList{"Common settings… (2 channels)"} +
                                                           tail + QStringList{"Remove device (RX1 + RX2)…"});
    }
    void menuEntries()
    {
        QFETCH(QStringList, selection);
        QFETCH(QString, clicked);
        model().setSelection(pageSet(selection));
        // The receiver id is the part before the slash, A for A/rx2. Both lookups must succeed, as
        // their results are used directly.
        const D6KStripItem item{*m_kit->manager().receiver(clicked.section(u'/', 0, 0)),
                                *m_kit->manager().channel(clicked)};
        QTEST(pageTexts(model().stripMenu(item)), "entries");
        QCOMPARE(model().selection(), pageSet(selection)); // the menu never changes the selection
    }

    void menuOfABlockedMutedLockedReceiver()
    {
        m_kit->manager().handle(*JSONValue::parse(QStringLiteral(R"({"rx1":{"audio_mute":true}})")),
                                QStringLiteral("A"));
        // The lock blocks writing to the receiver. Rename and Unmute stay in the menu but are off,
        // while Identify and the unlock entry remain usable.
        m_kit->manager().strips().setLocked(QStringLiteral("A"), true);
        m_kit->manager().publishReceivers();
        const D6KStripItem item{*m_kit->manager().receiver("A"), *m_kit->manager().channel("A/rx1")};
        const QList<D6KMenuEntry> entries = model().stripMenu(item);
        const QStringList texts = pageTexts(entries);
        QVERIFY(texts.contains("Rename… (off)"));
        QVERIFY(texts.contains("Unmute (off)"));
        QVERIFY(texts.contains("Identify"));
        QVERIFY(texts.contains("Unlock receiver"));

        // Settings narrows the selection; the removal entry asks for the receiver.
        model().setSelection({"A/rx1", "B/rx1"});
        // The entries were made before the selection was set, and their actions work on the model
        // as it is when they run. Settings applies to the clicked strip, so B/rx1 is dropped and
        // the sheet is not the common one.
        for (const D6KMenuEntry& e : entries)
            if (e.kind == D6KMenuEntry::Kind::settings)
                e.action();
        QCOMPARE(model().selection(), QSet<QString>{"A/rx1"});
        QVERIFY(model().sheet() && !model().sheet()->common);
        for (const D6KMenuEntry& e : entries)
            if (e.kind == D6KMenuEntry::Kind::remove)
                e.action();
        // The request names the receiver A, not the channel whose menu was opened.
        QCOMPARE(model().removal()->ids(), QStringList{"A"});
    }

    void theMuteEntryWrites()
    {
        const D6KStripItem item{*m_kit->manager().receiver("B"), *m_kit->manager().channel("B/rx2")};
        // Setting up the receivers may have sent messages of its own; the comparison below is for
        // the complete list.
        m_kit->log->sent.clear();
        for (const D6KMenuEntry& e : model().stripMenu(item))
            if (e.kind == D6KMenuEntry::Kind::mute) {
                QCOMPARE(e.text, QStringLiteral("Mute")); // no state reported
                e.action();
            }
        // An unreported state counts as not muted, so the entry writes true.
        QCOMPARE(m_kit->sentTexts("B"), QStringList{R"({"rx2":{"audio_mute":true}})"});
    }

    void theDeleteKey()
    {
        QVERIFY(!model().removeSelected()); // nothing selected
        model().setSelection({"B/rx2", "A/rx1", "C/rx1"});
        // While a name is being edited, Delete must not remove devices, even though the selection
        // would allow it.
        model().setRenamingId(QStringLiteral("A/rx1"));
        QVERIFY(!model().removeSelected());
        model().setRenamingId(std::nullopt);
        QVERIFY(model().removeSelected());
        // C/rx1 belongs to no known receiver and is left out. The selection is a set, so A before
        // B does not come from the order it was written in.
        QCOMPARE(model().removal()->ids(), (QStringList{"A", "B"}));
        QVERIFY(!model().removeSelected()); // a removal already waits
        model().clearRemoval();
        // The selection still holds several strips and A/rx1 is one of them, so open() brings the
        // common sheet, unlike the settings entry of the menu.
        model().open(QStringLiteral("A/rx1"));
        QVERIFY(model().sheet()->common);
        QVERIFY(!model().removeSelected()); // a sheet is open
        model().clearSheet();
        // Neither a sheet nor a removal is in the way now, so the unknown receiver is the only
        // reason left to refuse.
        model().setSelection({"C/rx1"});
        QVERIFY(!model().removeSelected()); // no known receiver
    }

    void receiverIdsKeepTheFirstOrder()
    {
        // A is listed once although two of its channels are given, and Z is dropped because the
        // manager does not know it.
        QCOMPARE(model().receiverIds({"A/rx2", "A/rx1", "Z/rx1", "B/rx1"}), (QStringList{"A", "B"}));
        QVERIFY(model().receiverIds({}).isEmpty());
    }

    // A step looks from the given strip in the given direction for the next writable one. It does
    // not wrap around: running past either end finishes the renaming.
    void renameStepsOverWritableStrips()
    {
        m_kit->manager().strips().setLocked(QStringLiteral("A"), true);
        m_kit->manager().publishReceivers();
        // Display order: A/rx1, A/rx2, B/rx1, B/rx2; A is blocked.
        model().renameStep(QStringLiteral("B/rx1"), 1);
        QCOMPARE(model().renamingId(), std::optional<QString>("B/rx2"));
        model().renameStep(QStringLiteral("B/rx1"), -1);
        QCOMPARE(model().renamingId(), std::optional<QString>()); // A's strips are skipped: past the start
        model().renameStep(QStringLiteral("A/rx2"), 1);
        QCOMPARE(model().renamingId(), std::optional<QString>("B/rx1")); // the blocked strip itself counts
        model().renameStep(QStringLiteral("B/rx2"), 1);
        QCOMPARE(model().renamingId(), std::optional<QString>());
        // With groups, the display order is the sections'.
        m_kit->manager().strips().setLocked(QStringLiteral("A"), false);
        // Band comes first and holds B/rx2, so the order is now B/rx2, A/rx1, A/rx2, B/rx1. The
        // same step that ended the renaming above now leads to A/rx1.
        DeviceGroupStore::shared().create("Band", "green", {"B/rx2"}, D6000PageModel::kGroupKey);
        model().renameStep(QStringLiteral("B/rx2"), 1);
        QCOMPARE(model().renamingId(), std::optional<QString>("A/rx1"));
    }

    void sectionsFollowTheGroups()
    {
        const QList<D6KStripItem> items = m_kit->manager().strips().stripItems();
        // Without groups all strips still form one section, and it needs no header.
        QCOMPARE(D6000PageModel::sections(items, {}).size(), 1);
        QVERIFY(!model().ungroupedHeaderShown());

        DeviceGroup empty{QUuid::createUuid(), "Empty", "red", {"Z/rx1"}};
        DeviceGroup band{QUuid::createUuid(), "Band", "green", {"B/rx2", "A/rx1"}};
        DeviceGroup vox{QUuid::createUuid(), "Vox", "blue", {"A/rx1", "B/rx1"}};
        // Of the three groups, Empty has no strip among the items and yields no section. Band and
        // Vox remain, and the strips left over form a third section at the end.
        const QList<D6KStripSection> sections = D6000PageModel::sections(items, {empty, band, vox});
        QCOMPARE(sections.size(), 3);
        const auto ids = [](const D6KStripSection& s) {
            QStringList out;
            for (const D6KStripItem& i : s.items)
                out.append(i.id());
            return out;
        };
        // Groups are served in the order given, so Band takes A/rx1 before Vox is looked at.
        QCOMPARE(sections.at(0).group->name, QStringLiteral("Band"));
        QCOMPARE(ids(sections.at(0)), (QStringList{"A/rx1", "B/rx2"})); // item order, not member order
        QCOMPARE(ids(sections.at(1)), QStringList{"B/rx1"});            // A/rx1 shows once, in Band
        QCOMPARE(ids(sections.at(2)), QStringList{"A/rx2"});
        QCOMPARE(sections.at(2).identity(), QStringLiteral("ungrouped"));

        DeviceGroupStore::shared().create("Empty", "red", {"Z/rx1"}, D6000PageModel::kGroupKey);
        QVERIFY(model().ungroupedHeaderShown()); // a group without strips still brings the header
        // No items means no sections, not even for a group that has members.
        QVERIFY(D6000PageModel::sections({}, {band}).isEmpty());
    }

    void summaryCountsChannelsTransmittersAndWarnings()
    {
        QCOMPARE(D6000PageModel::summary({}), (QStringList{"0 channels", "0 transmitters", "0 warnings"}));
        // Handles the usual replies again and then one that gives A/rx1 a transmitter and a
        // warning; the other three strips keep neither.
        pageReceivers(*m_kit,
                      {{"A", R"({"rx1":{"skx":{"type":"SK 6212"},"active_warnings":["LowSignal"]}})"}});
        const QList<D6KStripItem> items = m_kit->manager().strips().stripItems();
        // The first item is A/rx1, and a count of one takes the singular.
        QCOMPARE(D6000PageModel::summary(items.mid(0, 1)),
                 (QStringList{"1 channel", "1 transmitter", "1 warning"}));
        // Items 1 and 2 are A/rx2 and B/rx1. Zero takes the plural, like two.
        QCOMPARE(D6000PageModel::summary(items.mid(1, 2)),
                 (QStringList{"2 channels", "0 transmitters", "0 warnings"}));
    }

    void theMeterNoteNeedsAFallbackWithALink()
    {
        // A is linked, but the engine has not started and no fallback is in effect, so a link
        // alone gives no note.
        QCOMPARE(model().meterNote("A"), std::optional<QString>());
        m_kit->manager().start();
        m_kit->clock().advance(2000); // no meters: levels are polled
        // Confirms that the fallback has really set in, so that the note below is tested under the
        // condition it depends on.
        QVERIFY(m_kit->manager().events().meterFallbackIds().contains("A"));
        QCOMPARE(model().meterNote("A"),
                 std::optional<QString>(
                     "Slow update: the meter subscription lapsed, levels are read once per second"));
        m_kit->manager().stop();
        QCOMPARE(model().meterNote("A"), std::optional<QString>()); // the links went with the engine
    }

    void pruningDropsChannelsOfReceiversGone()
    {
        model().setSelection({"A/rx1", "B/rx2"});
        // B leaves the manager's selection, and the change is published before pruning, which
        // keeps only channels of receivers that are still there.
        m_kit->manager().setSelected(QStringLiteral("B"), false);
        m_kit->manager().publishReceivers();
        model().pruneSelection();
        QCOMPARE(model().selection(), QSet<QString>{"A/rx1"});
    }

    void identifyAllOnlyWhileLive()
    {
        m_kit->log->sent.clear();
        const QList<D6KStripItem> items = m_kit->manager().strips().stripItems();
        // The method returns the action instead of running it, hence the second pair of brackets.
        // The first two items are A's channels, and each gets its own message.
        model().identifyAllAction(items.mid(0, 2))();
        QCOMPARE(m_kit->sentTexts("A"),
                 (QStringList{R"({"rx1":{"identify":null}})", R"({"rx2":{"identify":null}})"}));
        // Access and the switch are tried separately: offline while turned on, then turned off
        // while online. In both cases the returned action is empty, which a caller can use to
        // disable its control.
        D6000TestKit::setFamily(true, SystemAccess::offline);
        QVERIFY(!model().identifyAllAction(items));
        D6000TestKit::setFamily(false, SystemAccess::online);
        QVERIFY(!model().identifyAllAction(items));
    }

    void bannerAndHeaderTexts()
    {
        QVERIFY(!D6000PageModel::banner(true, SystemAccess::online));
        // With the family turned off the banner shows even though access is online.
        QCOMPARE(D6000PageModel::banner(false, SystemAccess::online)->text,
                 QStringLiteral("Digital 6000 is turned off (Settings → Other systems)"));
        QCOMPARE(D6000PageModel::banner(true, SystemAccess::viewOnly)->symbol, QStringLiteral("eye"));
        QCOMPARE(D6000PageModel::banner(true, SystemAccess::offline)->tone, D6KTone::grey);
        QVERIFY(!D6000PageModel::searchAgainEnabled(true, SystemAccess::offline));
        // View only still permits a search; being offline or turned off does not.
        QVERIFY(D6000PageModel::searchAgainEnabled(true, SystemAccess::viewOnly));
        QVERIFY(!D6000PageModel::searchAgainEnabled(false, SystemAccess::online));
        QCOMPARE(D6000PageModel::searchAgainTip(false),
                 QStringLiteral("Unavailable – Digital 6000 is offline"));
        QCOMPARE(D6000PageModel::onlineText(m_kit->manager().receivers(), m_kit->clock().now()),
                 QStringLiteral("2 / 2 receivers online"));
        // The time is an argument, so ageing is tested without moving the clock. The receivers
        // counted as online a moment ago no longer do 10 seconds later.
        QCOMPARE(D6000PageModel::onlineText(m_kit->manager().receivers(), m_kit->clock().now().addSecs(10)),
                 QStringLiteral("0 / 2 receivers online"));
    }

    void storedSizesAndWidths()
    {
        // The first number is used if it is a valid size, otherwise the second, otherwise normal.
        // So -1 and 0 give compact, 7 and 2 give large, and -1 and 5 give normal.
        QCOMPARE(D6000PageModel::stripSize(-1, 0), StripSize(StripSize::compact));
        QCOMPARE(D6000PageModel::stripSize(7, 2), StripSize(StripSize::large));
        QCOMPARE(D6000PageModel::stripSize(-1, 5), StripSize(StripSize::normal));
        QCOMPARE(D6000PageModel::stripSize(2, 0), StripSize(StripSize::large));
        // A stored width that is missing, not finite, negative or not a number falls back to 330.
        QCOMPARE(D6000PageModel::inspectorWidth(QVariant()), 330.0);
        QCOMPARE(D6000PageModel::inspectorWidth(QVariant(qQNaN())), 330.0);
        QCOMPARE(D6000PageModel::inspectorWidth(QVariant(qInf())), 330.0);
        QCOMPARE(D6000PageModel::inspectorWidth(QVariant(-5.0)), 330.0);
        QCOMPARE(D6000PageModel::inspectorWidth(QVariant(QStringLiteral("wide"))), 330.0);
        QCOMPARE(D6000PageModel::inspectorWidth(QVariant(700.0)), 700.0); // used as stored
        // Dragging left widens the inspector: the offset is subtracted from the starting width,
        // and the result is kept between 260 and 560. 330 + 1000 is capped at 560, 330 - 1000 is
        // raised to 260, and 330 + 20 stays 350. A stored width is not held to these limits, as
        // the 700 above shows.
        QCOMPARE(D6000PageModel::dragWidth(330, -1000), 560.0);
        QCOMPARE(D6000PageModel::dragWidth(330, 1000), 260.0);
        QCOMPARE(D6000PageModel::dragWidth(330, -20), 350.0);
    }
};

QTEST_MAIN(TestD6000PageModel)
#include "tst_d6000pagemodel.moc"
