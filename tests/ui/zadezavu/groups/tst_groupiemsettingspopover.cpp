// The headphone settings of a group's SEKs edited at once, over an offline
// station whose records show what each control wrote: shared values and
// "—", arrows relative to each member's own value, presets and typed
// numbers, the phones output around stereo links, members that left, a
// read-only station, the popover kept on screen and its sizes after a live
// scale change.

#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LiveSwitch.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestData.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestLanguage.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/zadezavu/groups/DeviceGroupInlineRow.h"
#include "ui/zadezavu/groups/GroupIEMSettingsPopover.h"
#include "ui/zadezavu/settings/DSNumberControls.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace StoreTestData;

namespace {

/// The popover over a group of SEKs with what it reports.
struct IEMPopoverRig
{
    // Members are destroyed in reverse order, so the popover declared last goes first, while the
    // kit's store it writes through and the lists its callbacks fill still exist. Keep `popover`
    // at the end.
    OfflineStoreKit kit;
    QList<qint64> ids;
    QList<bool> busy;
    QStringList results;
    std::unique_ptr<GroupIEMSettingsPopover> popover;

    // Pairs the SEKs as "Ear 0", "Ear 1" and so on, but makes no popover yet: a test first puts
    // values into the records and then calls open().
    explicit IEMPopoverRig(int seks)
    {
        for (int i = 0; i < seks; ++i)
            ids.append(kit.addDevice("SEK", QStringLiteral("Ear %1").arg(i)));
    }
    // Takes the devices from the store as they are at this moment. Every id must be known to the
    // store, since the lookup is dereferenced without a check.
    void open()
    {
        QList<MobileDevice> devices;
        for (const qint64 id : std::as_const(ids))
            devices.append(*StationLookups::device(kit.store, id));
        // The callbacks keep `this`, so the rig has to stay where it is once open. One logs each
        // busy change, the other each result text, and settle() counts those texts.
        popover = std::make_unique<GroupIEMSettingsPopover>(
            &TestStore::writes(kit.store), devices, [this](bool on) { busy.append(on); },
            [this](const QString& text) { results.append(text); });
        popover->show();
    }
    // Reads the member back from the kit's record, not from the popover, so a test can tell what
    // was written from what is displayed. `index` is the position in `ids`, not a device id.
    [[nodiscard]] JSONValue value(int index, const char* key) const
    {
        return kit.member(path(kPaired, ids[index]), key);
    }
    // Asks the popover for the field again on each call, so no test keeps a field pointer across a
    // change by way of this.
    [[nodiscard]] QString shown(const QString& key) const { return popover->valueField(key)->text(); }
    /// Waits for the change that started last to report its result.
    void settle(qsizetype before) { QTRY_COMPARE(results.size(), before + 1); }
};

// Compares the whole visible text, which is why the titles used here depend on the English set in
// init(). Gives null when no entry has that title.
QAction* iemMenuEntry(QToolButton* button, const QString& title)
{
    for (QAction* action : button->menu()->actions())
        if (action->text() == title)
            return action;
    return nullptr;
}

} // namespace

// Each test builds its own stations, stores and popovers; the only thing held between init() and
// cleanup() is the environment.
class TestGroupIEMSettingsPopover : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    // QtTest runs this before every test function and again before every data row, so no setting
    // changed by one row reaches the next.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        SharedInstance<AppSettings>::reset();
        setTestLanguage("en");
    }
    void cleanup()
    {
        // Turns the event loop briefly, so that objects waiting on deleteLater are gone before the
        // environment is.
        QTest::qWait(1);
        m_env.reset();
    }

    // The sign of a balance turns into a letter, so -30 reads "L 30" and 0 reads "C". A volume
    // keeps its sign, with a plus added above zero, and -100 reads "MUTE" instead of a number.
    void sharedValuesShow_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("balance centre") << "headphoneBalance" << 0.0 << "C";
        QTest::newRow("balance left") << "headphoneBalance" << -30.0 << "L 30";
        QTest::newRow("volume max up") << "headphoneVolumeMax" << 6.0 << "+6 dB";
        QTest::newRow("volume min down") << "headphoneVolumeMin" << -12.0 << "-12 dB";
        QTest::newRow("volume min mute") << "headphoneVolumeMin" << -100.0 << "MUTE";
    }
    void sharedValuesShow()
    {
        QFETCH(QString, key);
        QFETCH(double, value);
        QFETCH(QString, text);
        IEMPopoverRig rig(2);
        // Both members get the same value before the popover opens. Values that differ would show
        // as "—", as the next test checks.
        for (const qint64 id : std::as_const(rig.ids))
            rig.kit.put(path(kPaired, id), key, JSONValue(value));
        rig.open();
        QCOMPARE(rig.popover->titleLabel()->text(), QStringLiteral("IEM settings – 2 SEK"));
        QVERIFY(!rig.popover->showsLock());
        QCOMPARE(rig.shown(key), text);
        QCOMPARE(rig.popover->countLabel(key)->text(), QStringLiteral("2"));
        // The tooltip repeats the shown text after a colon: for the second row it has to contain
        // ": L 30 – double-click".
        QVERIFY(rig.popover->valueGroup(key)->toolTip().contains(QStringLiteral(": ") + text +
                                                                 " – double-click"));
        QVERIFY(iemMenuEntry(rig.popover->presetButton("headphoneBalance"), "Center"));
    }

    void arrowsMoveEachMemberAndPresetsSetAll()
    {
        IEMPopoverRig rig(3);
        // Three different values, so the field has no shared one to show. They also sit on both
        // sides of the limit: 12 has room for a step of 5, while 24 and 27 do not.
        const QList<double> maxes{12, 24, 27};
        for (int i = 0; i < 3; ++i)
            rig.kit.put(path(kPaired, rig.ids[i]), "headphoneVolumeMax", JSONValue(maxes[i]));
        rig.open();
        QCOMPARE(rig.shown("headphoneVolumeMax"), QStringLiteral("—"));

        // Shift on the up arrow: 5 dB each from its own value, held at 27.5.
        rig.kit.mark();
        QTest::mouseClick(rig.popover->arrows("headphoneVolumeMax")->upButton(), Qt::LeftButton,
                          Qt::ShiftModifier);
        // The argument is the number of results so far. settle(0) waits until there is exactly
        // one, so each later change in a test passes the next higher number.
        rig.settle(0);
        // 12 + 5 = 17 stays as it is; 24 + 5 = 29 and 27 + 5 = 32 both stop at 27.5. Had the step
        // started from one common value, the first member would not end at 17.
        QCOMPARE(rig.value(0, "headphoneVolumeMax"), JSONValue(17));
        QCOMPARE(rig.value(1, "headphoneVolumeMax"), JSONValue(27.5));
        QCOMPARE(rig.value(2, "headphoneVolumeMax"), JSONValue(27.5));
        // Busy goes on and off once for the whole group, not once per member.
        QCOMPARE(rig.busy, (QList<bool>{true, false}));

        // The preset 6 sets all three to 6.
        QTRY_VERIFY(rig.popover->presetButton("headphoneVolumeMax"));
        iemMenuEntry(rig.popover->presetButton("headphoneVolumeMax"), "+6 dB")->trigger();
        rig.settle(1);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rig.value(i, "headphoneVolumeMax"), JSONValue(6));
        // The records are already right here, but the text follows on its own time, so this waits.
        // With all three equal again the "—" gives way to the value.
        QTRY_COMPARE(rig.shown("headphoneVolumeMax"), QStringLiteral("+6 dB"));

        // Balance moves by 10 with Shift, by 1 without.
        QTest::mouseClick(rig.popover->arrows("headphoneBalance")->downButton(), Qt::LeftButton,
                          Qt::ShiftModifier);
        rig.settle(2);
        QCOMPARE(rig.value(0, "headphoneBalance"), JSONValue(-10));
        QTRY_COMPARE(rig.shown("headphoneBalance"), QStringLiteral("L 10"));
        QTest::mouseClick(rig.popover->arrows("headphoneBalance")->upButton(), Qt::LeftButton);
        rig.settle(3);
        // One step up from the -10 written just before: -10 + 1 = -9. The last member is read here
        // and the first one above, so both ends of the group are covered.
        QCOMPARE(rig.value(2, "headphoneBalance"), JSONValue(-9));
    }

    void typedBalanceMayBeRelative()
    {
        IEMPopoverRig rig(2);
        // Unequal on purpose: only then do a step for each member and one value for all end
        // differently.
        rig.kit.put(path(kPaired, rig.ids[0]), "headphoneBalance", JSONValue(-20));
        rig.kit.put(path(kPaired, rig.ids[1]), "headphoneBalance", JSONValue(10));
        rig.open();
        NumberEntryText* balance = rig.popover->valueField("headphoneBalance");
        QCOMPARE(balance->text(), QStringLiteral("—"));
        balance->startEditing();
        // The line edit is there only after startEditing(), so it is checked before it is used.
        QVERIFY(balance->field());
        balance->field()->setText(QStringLiteral("Δ5"));
        QTest::keyClick(balance->field(), Qt::Key_Return);
        rig.settle(0);
        // The "Δ" makes the number a step: -20 + 5 = -15 and 10 + 5 = 15. The members keep their
        // distance of 30.
        QCOMPARE(rig.value(0, "headphoneBalance"), JSONValue(-15));
        QCOMPARE(rig.value(1, "headphoneBalance"), JSONValue(15));

        // In a volume row a typed number is one value for all.
        QTRY_VERIFY(rig.popover->valueField("headphoneVolumeMin"));
        // Fetched only after the first change has reported, not kept from before it.
        NumberEntryText* low = rig.popover->valueField("headphoneVolumeMin");
        low->startEditing();
        // The minus is the sign of the value and not a step down, so both members end at -30
        // whatever they had.
        low->field()->setText(QStringLiteral("-30"));
        QTest::keyClick(low->field(), Qt::Key_Return);
        rig.settle(1);
        QCOMPARE(rig.value(0, "headphoneVolumeMin"), JSONValue(-30));
        QCOMPARE(rig.value(1, "headphoneVolumeMin"), JSONValue(-30));
    }

    void phonesOutputAroundStereoLinks()
    {
        IEMPopoverRig rig(3);
        // Mode 7 is a stereo mode. Only the middle member is put on this link, so a skipped member
        // shows up between two that are not.
        const qint64 stereo = rig.kit.addLink(7);
        rig.kit.put(path(kPaired, rig.ids[1]), "iemAudiolinkId", JSONValue(stereo));
        // All three start as balanced mono, the one on the stereo link too, so the menu has one
        // shared choice to check and "Standard" has something to change in every member.
        rig.kit.put(path(kPaired, rig.ids[0]), "headphoneMonoBalanced", JSONValue(true));
        rig.kit.put(path(kPaired, rig.ids[1]), "headphoneMonoBalanced", JSONValue(true));
        rig.kit.put(path(kPaired, rig.ids[2]), "headphoneMonoBalanced", JSONValue(true));
        rig.open();
        QToolButton* phones = rig.popover->phonesButton();
        QVERIFY(phones->toolTip().startsWith(QStringLiteral("Phones Output: Balanced mono – ")));
        QVERIFY(iemMenuEntry(phones, "Balanced mono")->isChecked());

        // "Standard" reaches every member, the one on a stereo link too.
        iemMenuEntry(phones, "Standard")->trigger();
        rig.settle(0);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rig.value(i, "headphoneMonoBalanced"), JSONValue(false));

        // The check mark moves only once the popover has taken in the new values. Waiting for it
        // keeps the next choice from starting on the old state.
        QTRY_VERIFY(iemMenuEntry(rig.popover->phonesButton(), "Standard")->isChecked());
        rig.kit.mark();
        iemMenuEntry(rig.popover->phonesButton(), "Balanced mono")->trigger();
        rig.settle(1);
        // Three members but two writes: the one on the stereo link gets no request at all, rather
        // than one that leaves its value alone.
        QCOMPARE(rig.kit.writes().size(), 2);
        QVERIFY(rig.results.last().endsWith(QStringLiteral(" · 1 SEKs with a stereo link skipped")));
        // Still false from the "Standard" step, which proves that it was skipped; the starting
        // value was true.
        QCOMPARE(rig.value(1, "headphoneMonoBalanced"), JSONValue(false));
        QCOMPARE(rig.value(2, "headphoneMonoBalanced"), JSONValue(true));
    }

    void memberThatLeftIsNeitherShownNorWritten()
    {
        IEMPopoverRig rig(3);
        rig.open();
        // Unpairs behind the popover's back, after it was given all three devices. waitFor() runs
        // the coroutine to its end, so the station has dropped the member before the title is
        // checked.
        QVERIFY(QCoro::waitFor(TestStore::writes(rig.kit.store).links().unpair(rig.ids[1])));
        QTRY_COMPARE(rig.popover->titleLabel()->text(), QStringLiteral("IEM settings – 2 SEK"));
        // Sets the point from which writes() counts, so the unpairing above is not among the
        // writes compared below.
        rig.kit.mark();
        iemMenuEntry(rig.popover->presetButton("headphoneBalance"), "R 10")->trigger();
        rig.settle(0);
        // One PUT per remaining member, in group order. The list is compared whole, so a request
        // for the member that left would fail it.
        QCOMPARE(rig.kit.writes(),
                 (QStringList{"PUT " + path(kPaired, rig.ids[0]), "PUT " + path(kPaired, rig.ids[2])}));
    }

    void readOnlyStationWritesNothing()
    {
        // The offline station behind a network peer: the station is shared, so a lock holds.
        OfflineStoreKit kit;
        // The kit only supplies the records. The popover below uses a second store, which learns
        // of these devices over its connection.
        const QList<qint64> ids{kit.addDevice("SEK", "Ear 0"), kit.addDevice("SEK", "Ear 1")};
        FakeStation fake;
        QVERIFY(fake.listen());
        FaultyOfflineStation station(fake, kit.station);
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        QCoro::waitFor(TestStore::connection(store).connect(fake.host(), QStringLiteral("pw"), false));
        // connect() may be done before the devices have arrived. Both lookups are dereferenced
        // further down, so the test waits for the second device first.
        QTRY_VERIFY(StationLookups::device(store, ids[1]));
        TestStore::usage(store).setUserLock(true);
        // Taken from the store instead of spelled out, so the lock label and the tooltips are
        // compared with the reason the store itself gives.
        const std::optional<QString> reason = StationNotices::readOnlyReason(store);
        QVERIFY(reason);
        QList<bool> busy;
        QStringList results;
        GroupIEMSettingsPopover popover(
            &TestStore::writes(store),
            {*StationLookups::device(store, ids[0]), *StationLookups::device(store, ids[1])},
            [&busy](bool on) { busy.append(on); }, [&results](const QString& text) { results.append(text); });
        popover.show();
        QVERIFY(popover.showsLock());
        QCOMPARE(popover.lockLabel()->text(), QStringLiteral("Can’t change: ") + *reason);
        const QStringList keys{"headphoneBalance", "headphoneVolumeMin", "headphoneVolumeMax"};
        // The lock has to reach each control of each row by itself: the typed value, the arrows,
        // the presets and the tooltip that tells why.
        for (const QString& key : keys) {
            QVERIFY(popover.valueField(key)->isEntryDisabled());
            QVERIFY(popover.arrows(key)->arrowsDisabled());
            QVERIFY(!popover.presetButton(key)->isEnabled());
            QVERIFY(popover.valueGroup(key)->toolTip().endsWith(QStringLiteral(" – can’t be changed: ") +
                                                                *reason));
        }
        QVERIFY(!popover.phonesButton()->isEnabled());
        const qsizetype before = station.requestLines().size();
        // Called directly, past the disabled controls: the popover has to refuse in commit() and
        // setPhones() as well, not just through its buttons.
        popover.commit(GroupIEMRules::numberRows().first(), 10, true);
        popover.setPhones(true);
        // Lets pending work run out before counting; a request sent late would otherwise come
        // after the comparison and go unnoticed.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(station.requestLines().size(), before);
        // A refused change is silent: no busy on and off, and no result text.
        QVERIFY(busy.isEmpty());
        QVERIFY(results.isEmpty());
    }

    // The popover made at 100 % and switched live to 150 %, against one made
    // at 150 %; and every margin and spacing 1.5 times its size at 100 %.
    void followsTheScale()
    {
        IEMPopoverRig rig(2);
        QList<MobileDevice> devices;
        for (const qint64 id : std::as_const(rig.ids))
            devices.append(*StationLookups::device(rig.kit.store, id));
        // Makes a new popover on each call, so the switched one and the fresh one are built alike.
        // It refers to `rig` and `devices`, which have to outlive both comparisons.
        const auto make = [&rig, &devices](QWidget&) -> QWidget* {
            return new GroupIEMSettingsPopover(
                &TestStore::writes(rig.kit.store), devices, [](bool) {}, [](const QString&) {});
        };
        LIVE_SWITCH_COMPARE_PLACES(LiveSwitch::besideFresh(make, QSize(600, 700), 50, false));
        const QStringList unscaled = LiveSwitch::unscaledLayouts(make, QSize(600, 700));
        QVERIFY2(unscaled.isEmpty(), qPrintable(unscaled.join(u'\n')));
    }

    void rowOpensItOnScreenAndHearsIt()
    {
        OfflineStoreKit kit;
        const qint64 sek = kit.addDevice("SEK", "Ear");
        QWidget host;
        // `host` is the parent and deletes the row.
        auto* row =
            new DeviceGroupInlineRow(&TestStore::writes(kit.store), {*StationLookups::device(kit.store, sek)},
                                     std::nullopt, "", &host);
        // The height is used two steps further on to place the window, so the size has to be
        // settled before the move.
        host.adjustSize();
        // At the bottom edge of the screen: the popover opens above the cell.
        const QRect screen = host.screen()->availableGeometry();
        host.move(screen.left() + 20, screen.bottom() - host.height());
        host.show();
        // The popover is placed relative to the row on the screen, so the window must really be
        // there before the click.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::mouseClick(row->balanceButton(), Qt::LeftButton);
        GroupIEMSettingsPopover* popover = row->iemPopover();
        QVERIFY(popover);
        QTRY_VERIFY(popover->isVisible());
        QTRY_VERIFY(screen.contains(popover->frameGeometry()));
        // Being on screen alone would not show which side was chosen; the popover's top has to lie
        // above the top of the host.
        QVERIFY(popover->y() < host.y());

        kit.mark();
        iemMenuEntry(popover->presetButton("headphoneBalance"), "L 20")->trigger();
        // Closed right after the choice, without waiting for the write. The row must still receive
        // the result and leave its busy state.
        popover->close();
        QTRY_VERIFY(row->result());
        QVERIFY(!row->busy());
        QCOMPARE(kit.member(path(kPaired, sek), "headphoneBalance"), JSONValue(-20));
    }
};

// The class is declared in a .cpp file, so its generated meta-object code has to be included
// below, after the class.
QTEST_MAIN(TestGroupIEMSettingsPopover)
#include "tst_groupiemsettingspopover.moc"
