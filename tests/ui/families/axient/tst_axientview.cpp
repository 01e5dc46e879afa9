// The Axient page over the real manager and its simulator: selection,
// the strips' menu and what it sends, removal and the Delete key's rule,
// the stored view settings, drops and the viewer count.
#include "foundation/families/OtherSystems.h"
#include "links/shure/axient/AxientManager.h"
#include "platform/UserDefaults.h"
#include "session/FamilyViewers.h"
#include "support/AxientTestKit.h"
#include "support/PeerNameChecks.h"
#include "support/PeerNameSheets.h"
#include "support/RecordedRemovals.h"
#include "support/SessionTestKit.h"
#include "support/ShureMimic.h"
#include "support/StripDrops.h"
#include "support/TestLanguage.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/families/axient/AxientSheets.h"
#include "ui/families/axient/AxientView.h"
#include "ui/kit/input/RubberBandSelection.h"
#include "ui/shell/KeptWork.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace {

/// Counts the events of one kind delivered to a widget or any widget inside it.
class EventCounter final : public QObject
{
public:
    // The filter sits on the application, so widgets made inside the root later are counted too,
    // without a filter on each.
    EventCounter(QWidget* root, QEvent::Type type)
        : m_root(root)
        , m_type(type)
    {
        qApp->installEventFilter(this);
    }
    ~EventCounter() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // isWidgetType() guards the cast that follows. The root is compared by itself because
        // isAncestorOf() is false for the widget asked.
        if (event->type() == m_type && watched->isWidgetType() &&
            (watched == m_root || m_root->isAncestorOf(static_cast<QWidget*>(watched))))
            ++count;
        // False lets the event go on to its receiver; swallowing it would change the very layout
        // work being counted.
        return false;
    }

private:
    // Not owned. The widget must outlive the counter, as it does when the counter is a local
    // declared after it.
    QWidget* m_root;
    QEvent::Type m_type;
};

} // namespace

// Drives AxientView by clicks, menus, drops and direct calls, then compares the page, the stored
// settings and the lines logged as sent. planned() gives six strips of three offline receivers for
// tests about selection, order and settings. The simulated receiver serves where a reported state
// or a sent line matters. Removals are not carried out by the page here: the tests read the
// requests from m_removals.
class TestAxientView : public QObject
{
    Q_OBJECT

    std::unique_ptr<AxientTestKit> m_kit;
    // Keeps the removals the page asked for in ids, one list of receivers for each request.
    std::unique_ptr<RecordedRemovals> m_removals;

    static inline const QString kSim = AxientTestKit::kSim1;
    // Channel ids are the receiver's id, a slash and a number counted from 1.
    [[nodiscard]] static QString ch(int n) { return kSim + u'/' + QString::number(n); }

    // Separators are left out, so an expected list holds just the entries a user can choose.
    [[nodiscard]] static QStringList actionTexts(QMenu* menu)
    {
        QStringList out;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                out.append(a->text());
        return out;
    }
    // Matches the whole visible text, including a closing "…", so the result depends on the
    // language the menu was made in. Null when no entry has that text, which some tests check
    // before they trigger it.
    [[nodiscard]] static QAction* action(QMenu* menu, const QString& text)
    {
        for (QAction* a : menu->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    /// Three planned receivers of two channels each.
    AxientManager& planned()
    {
        // No receiver is connected, so nothing a test sees here depends on answers from a link.
        // The names are the ids in capitals, such as OFFLINE-A.
        AxientManager& m = AxientTestKit::start({});
        for (const char* id : {"offline-a", "offline-b", "offline-c"})
            m.planning().addOfflineDevice(QString::fromLatin1(id), QString::fromLatin1(id).toUpper(),
                                          QStringLiteral("AD4D"));
        // Publishes the additions, so a page made from the returned manager finds all six
        // channels.
        m_kit->clock().advance(AxientManager::kFlushMs);
        return m;
    }

    // Mutes channels of the connected simulator and returns once the manager has published it.
    // Channels are numbered from 1 as in the protocol, while the state's list starts at 0, hence n
    // - 1.
    void muted(AxientManager& m, const QList<int>& channels)
    {
        for (const int n : channels)
            QVERIFY(m.engine().send(AxientManager::Kind::write, kSim,
                                    QStringLiteral("SET %1 AUDIO_MUTE ON").arg(n)));
        // Waits for the receiver's own report, not for the send. A mute not yet reported is an
        // empty optional, which is not equal to true, so the wait goes on.
        QTRY_VERIFY(std::all_of(channels.cbegin(), channels.cend(),
                                [&](int n) { return m.state(kSim)->channels[n - 1].mute == true; }));
        m_kit->clock().advance(AxientManager::kFlushMs);
    }

private Q_SLOTS:
    void init()
    {
        m_kit = std::make_unique<AxientTestKit>();
        m_removals = std::make_unique<RecordedRemovals>();
    }
    void cleanup()
    {
        // Taken down in the reverse of the order in init.
        m_removals.reset();
        m_kit.reset();
    }

    // A receiver that tells hostile or careless names in the line protocol
    // (its own, its channels', its transmitters'): read through the line
    // link to the page, each shows as its characters, cleaned as a peer's
    // text, on one line no wider than a name may be, cut with "…", its tips
    // no longer than any tip.
    void peerNamesOnThePage_data() { PeerNameChecks::addRows(true); }
    void peerNamesOnThePage()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        ShureMimic mimic(AXSimulator::shared().ensure(kSim).value_or(0), {QStringLiteral("GET 0 ALL")});
        QVERIFY(mimic.captured());
        mimic.rename({QStringLiteral("DEVICE_ID"), QStringLiteral("CHAN_NAME"),
                      QStringLiteral("TX_DEVICE_ID"), QStringLiteral("SLOT_TX_DEVICE_ID")},
                     sent);
        // The mimic is reached at this address, so the channel ids here start with it and not with
        // kSim.
        const QString host = QStringLiteral("127.0.0.1");
        AxientManager& m = m_kit->connectTo(mimic, kept);
        AxientView view(m);
        // Whether a name is cut depends on the room it has, so the page gets a fixed size.
        view.resize(1400, 860);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // One channel in the inspector, then two with their names listed.
        for (const QSet<QString>& selection :
             {QSet<QString>{host + QStringLiteral("/1")},
              QSet<QString>{host + QStringLiteral("/1"), host + QStringLiteral("/2")}}) {
            view.setSelection(selection);
            // Widths and cuts can be judged only when the layout has come to rest after the new
            // selection.
            QVERIFY(WidgetsQuiet::settle());
            const QStringList faults = PeerNameChecks::faults(&view, kept);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        // Its removal sheet lists it as the page does: one line, cut with "…".
        const QStringList sheet = PeerNameChecks::removalSheetFaults(OtherSystemKind::axient, {host}, kept);
        QVERIFY2(sheet.isEmpty(), qPrintable(sheet.join(u'\n')));
    }

    void clicks_data()
    {
        // The numbers are channels, and each row clicks channel 3. A plain click selects and does
        // not toggle: with 1 and 3 selected it leaves 3, not nothing. Only with a modifier does a
        // click on a selected strip take it out.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("plain") << QStringList{"1", "2"} << int(Qt::NoModifier) << QStringList{"3"};
        QTest::newRow("plain on a selected one")
            << QStringList{"1", "3"} << int(Qt::NoModifier) << QStringList{"3"};
        QTest::newRow("shift adds") << QStringList{"1"} << int(Qt::ShiftModifier) << QStringList{"1", "3"};
        QTest::newRow("ctrl adds") << QStringList{"1"} << int(Qt::ControlModifier) << QStringList{"1", "3"};
        QTest::newRow("shift removes") << QStringList{"1", "3"} << int(Qt::ShiftModifier) << QStringList{"1"};
    }
    void clicks()
    {
        QFETCH(QStringList, before);
        QFETCH(int, modifiers);
        QFETCH(QStringList, after);
        // Turns {"1", "3"} into the full channel ids. A set, because the selection has no order.
        auto ids = [](const QStringList& numbers) {
            QSet<QString> out;
            for (const QString& n : numbers)
                out.insert(ch(n.toInt()));
            return out;
        };
        AxientManager& m = m_kit->connect({kSim});
        AxientView view(m);
        view.setSelection(ids(before));
        QTest::mouseClick(view.strip(ch(3)), Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(view.selection(), ids(after));
        // Equal in both directions: the strip must also lose its mark in the row where Shift
        // removes it.
        QVERIFY(view.strip(ch(3))->isSelected() == after.contains(QStringLiteral("3")));
        QCOMPARE(view.inspector()->channelIds(), ids(after));
        // A click on free space of the grid empties the selection.
        QTest::mouseClick(view.gridArea(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // The click goes to the grid area itself at a point close to its corner, not to a strip.
        QVERIFY(view.selection().isEmpty());
    }

    void rubberBandSelects()
    {
        AxientManager& m = planned();
        AxientView view(m);
        // The width matters: offline-b/2, the fourth strip, has to end the first row with more
        // than 20 pixels free to its right, where the band starts.
        view.resize(1000, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* grid = view.gridArea();
        const QRect last = view.strip(QStringLiteral("offline-b/2"))->geometry();
        const QRect third = view.strip(QStringLiteral("offline-b/1"))->geometry();
        // From free space right of the first row over two of its strips.
        const QPoint free(last.right() + 20, last.center().y());
        // Free space may be the bare grid or some other child widget; only a strip there would
        // spoil the start of the band.
        QVERIFY(!grid->childAt(free) || !qobject_cast<AXStrip*>(grid->childAt(free)));
        QTest::mousePress(grid, Qt::LeftButton, {}, free);
        // The band ends at the middle of offline-b/1 and so covers only half of it. That it is
        // selected shows that touching a strip is enough.
        QTest::mouseMove(grid, third.center());
        QTest::mouseRelease(grid, Qt::LeftButton, {}, third.center());
        // The two strips of offline-a lie further left in the same row and must stay out.
        QCOMPARE(view.selection(), (QSet<QString>{"offline-b/1", "offline-b/2"}));
        QVERIFY(view.strip(QStringLiteral("offline-b/1"))->isSelected());
    }

    void menuTargetsAndRemoval()
    {
        AxientManager& m = planned();
        AxientView view(m);
        QVERIFY(!view.showsEmptyState());
        QCOMPARE(view.stripIds().size(), 6);
        // Given out of grid order, so the ordered list of targets checked further down has to come
        // from the page.
        view.setSelection({"offline-c/1", "offline-a/2", "offline-a/1"});
        {
            // The window makes its pages anew for a switch of language: the
            // page made in this one's place selects what this one selected,
            // and its sheet of receivers opens again with the address typed.
            view.showAddSheet();
            QTest::keyClicks(view.addSheet()->addressField(), QStringLiteral("10.0.0.31"));
            // Must be in place before the second page is made, since that page is to take over the
            // selection and the open sheet of the first.
            const KeptWork::Rebuild rebuild;
            AxientView made(m);
            QCOMPARE(made.selection(), view.selection());
            QVERIFY(made.addSheet());
            QCOMPARE(made.addSheet()->addressField()->text(), QStringLiteral("10.0.0.31"));
            // Closes the first page's sheet; the second page and its own sheet end with this
            // block.
            view.addSheet()->reject();
        }
        // An unselected strip acts alone and leaves the selection.
        QCOMPARE(view.targetIds(QStringLiteral("offline-b/1")), QStringList{"offline-b/1"});
        QCOMPARE(view.selection().size(), 3);
        // A selected one acts on the selection in grid order.
        QCOMPARE(view.targetIds(QStringLiteral("offline-c/1")),
                 (QStringList{"offline-a/1", "offline-a/2", "offline-c/1"}));
        // The caller owns the menu that stripMenu returns, hence the unique_ptr.
        std::unique_ptr<QMenu> two(view.stripMenu(QStringLiteral("offline-b/1")));
        QCOMPARE(actionTexts(two.get()),
                 (QStringList{"Identify", "Identify receiver", "Mute", "Remove device…"}));
        // Both channels belong to one receiver. Removal counts receivers, not strips, so the entry
        // stays in the singular and the request names offline-a once.
        view.setSelection({"offline-a/1", "offline-a/2"});
        std::unique_ptr<QMenu> one(view.stripMenu(QStringLiteral("offline-a/2")));
        QVERIFY(action(one.get(), QStringLiteral("Remove device…")));
        action(one.get(), QStringLiteral("Remove device…"))->trigger();
        QCOMPARE(m_removals->ids, QList<QStringList>{{"offline-a"}});

        // Four strips, but offline-b has two of them: the entry must say 3 devices.
        view.setSelection({"offline-c/2", "offline-b/1", "offline-a/1", "offline-b/2"});
        std::unique_ptr<QMenu> three(view.stripMenu(QStringLiteral("offline-b/1")));
        QVERIFY(action(three.get(), QStringLiteral("Remove selected (3 devices)…")));
        setTestLanguage("et");
        // A menu gets its texts when it is made, so the switch of language is seen in a new one.
        std::unique_ptr<QMenu> estonian(view.stripMenu(QStringLiteral("offline-b/1")));
        QVERIFY(action(estonian.get(), QStringLiteral("Eemalda valitud (3 seadet)…")));
    }

    void deleteKeyRule()
    {
        AxientManager& m = planned();
        AxientView view(m);
        // Nothing selected: the key goes on.
        QVERIFY(!view.removeSelected());
        // gone/1 belongs to no receiver and must not reach the request. The other two are named
        // out of order, while the request lists offline-a before offline-b.
        view.setSelection({"offline-b/2", "offline-a/1", "gone/1"});
        view.showAddSheet();
        // While the sheet for adding receivers is open the key does nothing, even with a
        // selection. Once that sheet is gone the same selection can be removed.
        QVERIFY(!view.removeSelected());
        view.addSheet()->reject();
        // The page may let go of the sheet only after events have run, so this waits instead of
        // checking once.
        QTRY_VERIFY(!view.addSheet());
        QVERIFY(view.removeSelected());
        QCOMPARE(m_removals->ids, QList<QStringList>{(QStringList{"offline-a", "offline-b"})});
        // One pending request at a time.
        QVERIFY(!view.removeSelected());
        // The open removal sheet is what keeps a second request back. With it deleted the next
        // call is taken, which makes two requests in all.
        delete view.removalSheet();
        QVERIFY(view.removeSelected());
        QCOMPARE(m_removals->ids.size(), 2);
    }

    // View only still lets both kinds of Identify through, so its row expects three lines where
    // online expects five; the two missing ones are the mutes.
    void muteAndIdentifyByAccess_data()
    {
        QTest::addColumn<int>("access");
        QTest::addColumn<bool>("muteEnabled");
        QTest::addColumn<QStringList>("sent");
        // The channel lines come as 1, 2 although the test selects 2 before 1. The receiver's own
        // FLASH has no channel number and is sent once, not once for each selected channel.
        QTest::newRow("online") << int(SystemAccess::online) << true
                                << QStringList{"SET 1 FLASH ON", "SET 2 FLASH ON", "SET FLASH ON",
                                               "SET 1 AUDIO_MUTE ON", "SET 2 AUDIO_MUTE ON"};
        QTest::newRow("view only") << int(SystemAccess::viewOnly) << false
                                   << QStringList{"SET 1 FLASH ON", "SET 2 FLASH ON", "SET FLASH ON"};
    }
    void muteAndIdentifyByAccess()
    {
        QFETCH(int, access);
        QFETCH(bool, muteEnabled);
        QFETCH(QStringList, sent);
        AxientManager& m = m_kit->connect({kSim}, SystemAccess::Value(access));
        AxientView view(m);
        view.setSelection({ch(2), ch(1)});
        std::unique_ptr<QMenu> menu(view.stripMenu(ch(2)));
        // Connecting may already have sent lines of this kind; only those after this mark are
        // compared.
        const qsizetype before = AxientTestKit::sentSets(m, kSim).size();
        action(menu.get(), QStringLiteral("Identify"))->trigger();
        action(menu.get(), QStringLiteral("Identify receiver"))->trigger();
        QAction* mute = action(menu.get(), QStringLiteral("Mute"));
        QCOMPARE(mute->isEnabled(), muteEnabled);
        // In view only the entry stays in the menu, greyed out, so it is found above but not
        // triggered.
        if (mute->isEnabled())
            mute->trigger();
        QCOMPARE(AxientTestKit::sentSets(m, kSim).mid(before), sent);
    }

    void offlineSendsNothing()
    {
        AxientManager& m = m_kit->connect({kSim});
        // Access is taken away after connecting, so the receiver and its strips are there to be
        // asked for a menu.
        OtherSystems::shared().setAccess(SystemAccess::offline, OtherSystemKind::axient);
        AxientView view(m);
        QCOMPARE(view.bannerText(),
                 QStringLiteral("Offline: no communication with Axient Digital receivers. Choose "
                                "View only or Online above."));
        // Marks the whole log, not just the sent SET lines, so a FLASH line of any kind would be
        // found.
        const qsizetype before = m.log().size();
        std::unique_ptr<QMenu> menu(view.stripMenu(ch(1)));
        action(menu.get(), QStringLiteral("Identify"))->trigger();
        action(menu.get(), QStringLiteral("Identify receiver"))->trigger();
        QVERIFY(!action(menu.get(), QStringLiteral("Mute"))->isEnabled());
        QCOMPARE(m.log().mid(before).filter(QStringLiteral("FLASH")), QStringList());
    }

    void unmuteOnlyWhenAllReportMute()
    {
        AxientManager& m = m_kit->connect({kSim});
        // Channel 3 is left unmuted on purpose; the second selection needs one channel that does
        // not report mute.
        muted(m, {1, 2});
        AxientView view(m);
        view.setSelection({ch(1), ch(2)});
        std::unique_ptr<QMenu> both(view.stripMenu(ch(1)));
        QVERIFY(action(both.get(), QStringLiteral("Unmute")));
        view.setSelection({ch(1), ch(2), ch(3)});
        std::unique_ptr<QMenu> three(view.stripMenu(ch(3)));
        const qsizetype before = AxientTestKit::sentSets(m, kSim).size();
        // One channel without a reported mute makes the entry Mute for the whole selection, and ON
        // goes to all three, including the two already muted.
        action(three.get(), QStringLiteral("Mute"))->trigger();
        QCOMPARE(AxientTestKit::sentSets(m, kSim).mid(before),
                 (QStringList{"SET 1 AUDIO_MUTE ON", "SET 2 AUDIO_MUTE ON", "SET 3 AUDIO_MUTE ON"}));
        // Nothing waits for channel 3's answer here, so it has not yet reported its mute. The
        // entry still says Mute because it follows reports, not what was sent.
        std::unique_ptr<QMenu> first(view.stripMenu(ch(1)));
        QVERIFY(action(first.get(), QStringLiteral("Mute")));
        // This menu was made while only 1 and 2 were selected. It keeps those targets although the
        // selection now has three, so channel 3 gets no OFF.
        action(both.get(), QStringLiteral("Unmute"))->trigger();
        // Skips the three ON lines counted from the earlier mark.
        QCOMPARE(AxientTestKit::sentSets(m, kSim).mid(before + 3),
                 (QStringList{"SET 1 AUDIO_MUTE OFF", "SET 2 AUDIO_MUTE OFF"}));
    }

    // Echoes that change nothing the page shows (a client toggling mutes
    // elsewhere, a mute told again) still publish the receiver: each such
    // publication redraws the strips from the records but lays out nothing
    // of the window.
    void publicationThatMovesNothingLaysOutNothing()
    {
        AxientManager& m = m_kit->connect({kSim});
        // Muted before the page is made, so the repeated ON below changes nothing that is shown.
        muted(m, {1});
        AxientView view(m);
        view.resize(1000, 700);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Opening a window lays it out. That has to be over before the counter is made, or its
        // requests would be counted as the publications'.
        QVERIFY(WidgetsQuiet::settle());
        int publications = 0;
        QObject::connect(&m, &AxientManager::changed, &view, [&publications] { ++publications; });
        EventCounter layouts(&view, QEvent::LayoutRequest);
        // Only a guard against a hang.
        const auto publishedPast = [&](int count) {
            // Each poll moves the kit's clock by one flush, so an echo that has arrived by then
            // gets published. The wait ends as soon as the count has passed the given one.
            return QTest::qWaitFor(
                [&] {
                    m_kit->clock().advance(AxientManager::kFlushMs);
                    return publications > count;
                },
                30'000);
        };
        for (int i = 0; i < 3; ++i) {
            // Read before the send, so a publication that follows quickly is not missed.
            const int before = publications;
            QVERIFY(m.engine().send(AxientManager::Kind::write, kSim, QStringLiteral("SET 1 AUDIO_MUTE ON")));
            QVERIFY(publishedPast(before));
        }
        // The last echo too.
        QTRY_VERIFY(m.state(kSim)->channels[0].mute == true);
        QVERIFY(WidgetsQuiet::settle());
        m_kit->clock().advance(AxientManager::kFlushMs);
        // Layout requests are posted, not handled at once. Delivering what is queued makes a late
        // one count before the comparison.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(layouts.count, 0);
    }

    // 7 stands for a stored number that is no size; like a missing setting it gives normal and
    // 128.
    void storedSizes_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("width");
        QTest::newRow("none") << QVariant() << int(StripSize::normal) << 128;
        QTest::newRow("0") << QVariant(0) << int(StripSize::compact) << 100;
        QTest::newRow("2") << QVariant(2) << int(StripSize::large) << 160;
        QTest::newRow("7") << QVariant(7) << int(StripSize::normal) << 128;
    }
    void storedSizes()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, size);
        QFETCH(int, width);
        // Stored before the page is made, which takes its size from this setting.
        UserDefaults::standard().set(AxientView::kStripSizeKey, stored);
        AxientManager& m = planned();
        AxientView view(m);
        QCOMPARE(int(view.strip(QStringLiteral("offline-a/1"))->size()), size);
        // The width is worked out from the raw stored number, so the row with 7 also checks the
        // fallback of columnWidth.
        QCOMPARE(AxientView::columnWidth(view.stripSizeRaw()), width);
        // The buttons are in the order of the sizes, so the size serves as the index. For 7 the
        // button of normal is checked.
        QVERIFY(view.sizeButtons().at(size)->isChecked());
        // The picker writes 0, 1 or 2.
        view.sizeButtons().at(2)->click();
        QCOMPARE(UserDefaults::standard().integer(AxientView::kStripSizeKey), 2);
        QCOMPARE(view.strip(QStringLiteral("offline-a/1"))->size(), StripSize(StripSize::large));
    }

    void inspectorSwitchPersists()
    {
        AxientManager& m = planned();
        AxientView view(m);
        // isVisible() is true only inside a shown window, so without this the checks on the
        // inspector would say nothing.
        view.show();
        QVERIFY(view.inspectorShown());
        QVERIFY(view.inspector()->isVisible());
        view.inspectorButton()->click();
        QCOMPARE(UserDefaults::standard().boolValue(AxientView::kInspectorKey), false);
        QVERIFY(!view.inspector()->isVisible());
        // A second page over the same manager has only the stored setting to learn the choice
        // from.
        AxientView again(m);
        QVERIFY(!again.inspectorShown());
    }

    void dropReordersAndPersists()
    {
        AxientManager& m = planned();
        AxientView view(m);
        view.show();
        AXStrip* onto = view.strip(QStringLiteral("offline-b/2"));
        QVERIFY(dropTextOn(onto, QStringLiteral("offline-a/1")));
        // A strip moved forward lands behind the one it is dropped on: offline-a/1 leaves the
        // front and follows offline-b/2.
        const QStringList order{"offline-a/2", "offline-b/1", "offline-b/2",
                                "offline-a/1", "offline-c/1", "offline-c/2"};
        // Compared without advancing the clock: the page and the stored order change with the drop
        // itself.
        QCOMPARE(view.stripIds(), order);
        QCOMPARE(UserDefaults::standard().texts(AxientManager::kOrderKey), order);
        // An empty drop moves nothing and is still taken.
        QVERIFY(dropTextOn(onto, QString()));
        QCOMPARE(view.stripIds(), order);
    }

    void pruningFollowsTheReceivers()
    {
        AxientManager& m = planned();
        AxientView view(m);
        view.setSelection({"offline-a/1", "offline-b/1"});
        // A publication that keeps the receivers keeps the selection.
        m.addLog(QStringLiteral("offline-b"), QStringLiteral("•"), QStringLiteral("note"));
        m_kit->clock().advance(AxientManager::kFlushMs);
        QCOMPARE(view.selection().size(), 2);
        // Takes both of the receiver's channels away, so offline-b/1 must leave the selection and
        // the inspector with it.
        m.removeHost(QStringLiteral("offline-b"));
        m_kit->clock().advance(AxientManager::kFlushMs);
        QCOMPARE(view.selection(), QSet<QString>{"offline-a/1"});
        QCOMPARE(view.inspector()->channelIds(), QSet<QString>{"offline-a/1"});
    }

    void emptyStateAndBanner()
    {
        AxientManager& m = AxientTestKit::start({}, SystemAccess::viewOnly);
        AxientView view(m);
        QVERIFY(view.showsEmptyState());
        QCOMPARE(view.bannerText(),
                 QStringLiteral("View only: levels and status update, but nothing is sent to the "
                                "devices (Identify works)."));
        m.addSimulator();
        m_kit->clock().advance(AxientManager::kFlushMs);
        QVERIFY(!view.showsEmptyState());
        // Online has no banner. The text is compared straight after the change, with no flush in
        // between.
        OtherSystems::shared().setAccess(SystemAccess::online, OtherSystemKind::axient);
        QCOMPARE(view.bannerText(), QString());
    }

    void viewersPairWithShowing()
    {
        AxientManager& m = planned();
        FamilyViewers::start(OtherSystemKind::axient);
        // Counts are compared with this starting value, so the test does not rely on it being
        // zero.
        const int before = FamilyViewers::count(OtherSystemKind::axient);
        {
            AxientView view(m);
            view.show();
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::axient), before + 1);
            view.hide();
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::axient), before);
            view.show();
            QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::axient), before + 1);
        }
        // The page was still showing when its block ended, so destroying it must give the viewer
        // back just as hiding does.
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::axient), before);
        // Pairs with the start above, so the family's viewer count does not stay started for the
        // next test.
        FamilyViewers::stop(OtherSystemKind::axient);
    }
};

QTEST_MAIN(TestAxientView)
#include "tst_axientview.moc"
