/*
 * Runs the whole SennheiserView over the shared managers, with receivers from the test kit or a
 * fake EW-DX receiver behind a real connection. Mouse events and model calls change the selection,
 * and the tests then look at which inspector, sections and strips the view shows. Changes in the
 * managers, the stored defaults and the family switches reach the view partly through queued
 * calls, which is why many checks wait. Scale, shell slots and kit are shared state that cleanup
 * puts back after each test.
 */
#include "fakes/FakeEWDXReceiver.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/net/SSC.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/FamilyViewers.h"
#include "session/OtherDeviceRemoval.h"
#include "support/FixedSizes.h"
#include "support/PeerNameChecks.h"
#include "support/SennheiserTestKit.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/PlanningAwareInspector.h"
#include "ui/families/d6000/D6000Inspector.h"
#include "ui/families/ewdx/EWDXInspector.h"
#include "ui/families/sennheiser/SennheiserMixedInspector.h"
#include "ui/families/sennheiser/SennheiserView.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/ShellSlots.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

/// The combined Sennheiser page offscreen over the shared Digital 6000 and
/// EW-DX managers: the all-off note, the sections the filter shows, strip
/// clicks and the inspector they choose, strips updated in place, the
/// viewers, and the removal sheets one family after the other.
class TestSennheiserView : public QObject
{
    Q_OBJECT
    std::optional<SennheiserTestKit> m_kit;

    // Clicks the corner of a strip's frame, with modifiers to extend the selection. A failed
    // QVERIFY2 leaves just this helper: the calling test is marked as failed but carries on with
    // its next line.
    static void click(SennheiserView& view, const QString& id, Qt::KeyboardModifiers modifiers = {})
    {
        ChannelStripFrame* strip = view.strip(id);
        QVERIFY2(strip, qPrintable(id));
        QTest::mouseClick(strip, Qt::LeftButton, modifiers, QPoint(2, 2));
    }

private Q_SLOTS:
    void init()
    {
        m_kit.emplace();
        SharedInstance<ShellSlots>::reset();
    }
    void cleanup()
    {
        // The scale belongs to a shared controller, so a test that changed it would otherwise pass
        // its factor on to the next one.
        UIScaleController::shared().setFactor(1.0);
        QTest::qWait(1); // the queued viewer calls
        SharedInstance<ShellSlots>::reset();
        m_kit.reset();
    }

    void followsALiveScaleChange_data()
    {
        // The columns choose one of three states of the page: no family on, families on without
        // devices, and strips with a selection from both families.
        QTest::addColumn<bool>("anyOn");
        QTest::addColumn<bool>("devices");
        QTest::newRow("all off") << false << false;
        QTest::newRow("no devices") << true << false;
        QTest::newRow("strips, mixed selection") << true << true;
    }

    // The scale changed in the settings while the page shows: its sizes
    // follow at once, as those of a page made at the new scale.
    void followsALiveScaleChange()
    {
        QFETCH(bool, anyOn);
        QFETCH(bool, devices);
        SennheiserTestKit::switchOn(
            anyOn ? QList<OtherSystemKind>{OtherSystemKind::d6000, OtherSystemKind::ewdx}
                  : QList<OtherSystemKind>{});
        if (devices) {
            m_kit->stageAndSide();
            SennheiserTestKit::ewdxReceiver(QStringLiteral("127.0.0.2"), 2);
        }
        // Yields two sets of sizes: those of a page that lived through the change of scale, and
        // those of a page made at the new scale. A size computed once at construction and not
        // renewed makes them differ.
        const auto [changed, made] = fixedSizesBesideMadeAt150(
            1.0,
            [devices](QWidget& window, bool) {
                // The window is the parent and so owns the page.
                auto* page = new SennheiserView(nullptr, &window);
                // One channel of each family, so that the mixed inspector is among the widgets
                // measured.
                if (devices)
                    page->model().setSelection({QStringLiteral("A/rx1"), QStringLiteral("127.0.0.2/0")});
                return page;
            },
            {1500, 800});
        QCOMPARE(changed, made);
    }

    // Digital 6000 and EW-DX receivers that tell hostile or careless names,
    // read from their replies' bytes and their answers to the combined
    // page: each shows as its characters, cleaned as a peer's text, on one
    // line no wider than a name may be, cut with "…", its tips no longer
    // than any tip.
    void peerNamesOnThePage_data() { PeerNameChecks::addRows(); }
    void peerNamesOnThePage()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        SennheiserTestKit::switchOn({OtherSystemKind::d6000, OtherSystemKind::ewdx, OtherSystemKind::l6000});
        D6000TestKit& d6k = m_kit->d6k();
        d6k.select({QStringLiteral("A")});
        d6k.link(QStringLiteral("A"));
        // The same name is told for the device and for its channel, as the page shows both.
        const JSONValue reply =
            JSONValue::object({{"device", JSONValue::object({{"name", sent}})},
                               {"rx1", JSONValue::object({{"name", sent}, {"carrier", 606125}})}});
        // The reply is encoded to bytes and parsed again, so the name passes through the reply
        // parser instead of arriving as a ready-made value.
        d6k.manager().handle(*SSC::parseReply(*reply.encodedBytes()), QStringLiteral("A"));
        d6k.manager().publishReceivers();
        FakeEWDXReceiver rx;
        // Set before addDevice(), so the name is already there when the manager first reads the
        // receiver.
        rx.documents.docs.insert(QStringLiteral("/api/device/site"),
                                 JSONValue::object({{"deviceName", sent}}));
        EWDXManager& ew = SennheiserTestKit::ew();
        ew.addDevice(rx.host(), QStringLiteral("pw-names"));
        const QString channel = rx.host() + QStringLiteral("/0");
        // All three have to hold before events are sent: without an open stream there would be
        // nothing to carry them to the manager.
        QTRY_VERIFY(ew.isConnected(rx.host()) && ew.channel(channel) && rx.openStreamCount() == 1);
        // Tells the names once more as events, so both ways in are covered: the documents read on
        // connecting and the changes streamed later.
        rx.sendEvent(QStringLiteral("/api/channel/0"), *JSONValue::object({{"name", sent}}).encodedBytes());
        rx.sendEvent(QStringLiteral("/api/device/site"),
                     *JSONValue::object({{"deviceName", sent}}).encodedBytes());
        // First the managers must hold the cleaned name; what the page makes of it is checked
        // afterwards.
        QTRY_COMPARE(ew.channel(channel)->name, kept);
        QTRY_COMPARE(ew.device(rx.host())->name, kept);
        SennheiserView view;
        view.resize(1400, 860);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Each family's channel in the inspector, then both in the mixed one.
        for (const QSet<QString>& selection : {QSet<QString>{QStringLiteral("A/rx1")}, QSet<QString>{channel},
                                               QSet<QString>{QStringLiteral("A/rx1"), channel}}) {
            view.model().setSelection(selection);
            // Lets the page come to rest after the new selection, so the check does not look at a
            // half-built inspector.
            QVERIFY(WidgetsQuiet::settle());
            // Gathers the faults of the whole page and reports them together, one to a line,
            // instead of stopping at the first.
            const QStringList faults = PeerNameChecks::faults(&view, kept);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
    }

    void allOffShowsOnlyTheNote()
    {
        SennheiserTestKit::switchOn({});
        SennheiserView view;
        view.show();
        QVERIFY(view.allOffNote());
        QVERIFY(view.sectionKinds().isEmpty());
        QVERIFY(view.pickerKinds().isEmpty());
        QStringList titles;
        for (const QPushButton* button : view.turnOnButtons())
            titles.append(button->text());
        QCOMPARE(titles, (QStringList{"Turn on: Digital 6000", "Turn on: EW-DX", "Turn on: L 6000"}));
        // Index 1 is "Turn on: EW-DX" in the order just checked.
        view.turnOnButtons().at(1)->click();
        QVERIFY(OtherSystems::shared().isEnabled(OtherSystemKind::ewdx));
        // Turning a family on from the note grants viewing alone; making changes needs a further
        // step by the user.
        QCOMPARE(OtherSystems::shared().access(OtherSystemKind::ewdx), SystemAccess(SystemAccess::viewOnly));
        // The note gives way to the sections on a later turn, so this waits; what follows can then
        // be read directly.
        QTRY_VERIFY(!view.allOffNote());
        QCOMPARE(view.sectionKinds(), QList<OtherSystemKind>{OtherSystemKind::ewdx});
        QCOMPARE(view.pickerKinds(), QList<OtherSystemKind>{OtherSystemKind::ewdx});
        // The family is on but has no receivers, so its section holds a hint in place of strips.
        QVERIFY(view.emptyHint(OtherSystemKind::ewdx));
    }

    void filterShowsSections_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QList<OtherSystemKind>>("sections");
        QTest::addColumn<int>("checked");
        const QList<OtherSystemKind> all{OtherSystemKind::d6000, OtherSystemKind::ewdx,
                                         OtherSystemKind::l6000};
        // The last column is the index of the checked filter button: 0 is all, 1 Digital 6000, 2
        // EW-DX. An unknown stored text falls back to 0 and all three sections.
        QTest::newRow("unknown text is all") << "xyz" << all << 0;
        QTest::newRow("one family") << "ewdx" << QList<OtherSystemKind>{OtherSystemKind::ewdx} << 2;
    }
    void filterShowsSections()
    {
        QFETCH(QString, stored);
        QFETCH(QList<OtherSystemKind>, sections);
        QFETCH(int, checked);
        SennheiserTestKit::switchOn({OtherSystemKind::d6000, OtherSystemKind::ewdx, OtherSystemKind::l6000});
        m_kit->stageAndSide();
        // Has to be stored before the view is made, as the view's sections are compared straight
        // after its construction.
        UserDefaults::standard().set(SennheiserPageModel::kFilterKey, stored);
        SennheiserView view;
        QCOMPARE(view.sectionKinds(), sections);
        QVERIFY(view.filterButtons().at(checked)->isChecked());
        // Two Digital 6000 receivers with two channels each make 4 strips. Under the EW-DX filter
        // none remain, since no EW-DX receiver was added.
        QCOMPARE(view.stripIds().size(), sections.contains(OtherSystemKind::d6000) ? 4 : 0);
        view.filterButtons().at(1)->click(); // Digital 6000
        // The click replaces the stored text at once, "xyz" included, so the choice holds for the
        // next page made.
        QCOMPARE(UserDefaults::standard().string(SennheiserPageModel::kFilterKey), QStringLiteral("d6000"));
        QCOMPARE(view.sectionKinds(), QList<OtherSystemKind>{OtherSystemKind::d6000});
    }

    void accessPickersTakeOneLineEachWhenNarrow()
    {
        SennheiserTestKit::switchOn({OtherSystemKind::d6000, OtherSystemKind::ewdx, OtherSystemKind::l6000});
        SennheiserView view;
        view.resize(1400, 600);
        view.show();
        QCOMPARE(view.pickerKinds(), (QList<OtherSystemKind>{OtherSystemKind::d6000, OtherSystemKind::ewdx,
                                                             OtherSystemKind::l6000}));
        QVERIFY(view.pickersInOneRow());
        view.resize(500, 600);
        // The pickers are laid out again after the resize, hence the wait here and on the way back
        // to the wide window.
        QTRY_VERIFY(!view.pickersInOneRow());
        view.resize(1400, 600);
        QTRY_VERIFY(view.pickersInOneRow());
    }

    void clicksChooseTheInspector()
    {
        m_kit->stageAndSide();
        SennheiserTestKit::ewdxReceiver(QStringLiteral("127.0.0.2"), 2);
        SennheiserView view;
        view.resize(1200, 700);
        view.show();
        // Digital 6000 strips come before EW-DX, grouped by receiver. Range selection further down
        // counts along this order.
        QCOMPARE(view.stripIds(),
                 (QStringList{"A/rx1", "A/rx2", "B/rx1", "B/rx2", "127.0.0.2/0", "127.0.0.2/1"}));
        // With nothing selected the pane still has content, but not a family's inspector.
        auto* empty = view.inspectorContent();
        QVERIFY(!qobject_cast<PlanningAwareInspector*>(empty));

        click(view, QStringLiteral("A/rx1"));
        QCOMPARE(view.model().selection(), QSet<QString>{QStringLiteral("A/rx1")});
        {
            // The window makes its pages anew for a switch of language: the
            // page made in this one's place selects what this one selected.
            const KeptWork::Rebuild rebuild;
            SennheiserView made;
            QCOMPARE(made.model().selection(), view.model().selection());
        }
        QVERIFY(view.strip(QStringLiteral("A/rx1"))->isSelected());
        auto* single = qobject_cast<PlanningAwareInspector*>(view.inspectorContent());
        // A selection within one family gets the planning-aware wrapper, and normal() is that
        // family's own inspector inside it.
        QVERIFY(single && qobject_cast<D6000Inspector*>(single->normal()));

        // Ctrl adds to the selection, which now spans two families, so the mixed inspector takes
        // over, without the wrapper.
        click(view, QStringLiteral("127.0.0.2/0"), Qt::ControlModifier);
        auto* mixed = qobject_cast<SennheiserMixedInspector*>(view.inspectorContent());
        QVERIFY(mixed);
        QCOMPARE(mixed->countLabel()->text(), QStringLiteral("2 channels (mixed types)"));

        click(view, QStringLiteral("B/rx2"), Qt::ShiftModifier);
        QCOMPARE(view.model().selection().size(), 4); // A/rx1 … B/rx2
        // A click without modifiers drops the four and leaves one EW-DX channel, which brings back
        // a single family's inspector.
        click(view, QStringLiteral("127.0.0.2/1"));
        auto* ew = qobject_cast<PlanningAwareInspector*>(view.inspectorContent());
        QVERIFY(ew && qobject_cast<EWDXInspector*>(ew->normal()));

        // Empty space of the strip area clears the selection.
        QTest::mouseClick(view.stripArea(), Qt::LeftButton, {}, QPoint(3, view.stripArea()->height() - 3));
        QVERIFY(view.model().selection().isEmpty());
        QVERIFY(!qobject_cast<PlanningAwareInspector*>(view.inspectorContent()));
        // A band from the free space beside the strips keeps what it selected once the button is up.
        QWidget* area = view.stripArea();
        const ChannelStripFrame* first = view.strip(QStringLiteral("A/rx1"));
        // The strip's rectangle in the coordinates of the strip area, because the mouse events
        // below are sent to the area.
        const QRect frame(first->mapTo(area, QPoint(0, 0)), first->rect().size());
        // Starts outside the strip, 1 pixel from the area's left edge and 4 below the strip.
        // Dragging to the strip's centre then stretches a band that touches A/rx1 alone.
        QTest::mousePress(area, Qt::LeftButton, {}, QPoint(1, frame.bottom() + 4));
        QTest::mouseMove(area, frame.center());
        QTest::mouseRelease(area, Qt::LeftButton, {}, frame.center());
        QCOMPARE(view.model().selection(), QSet<QString>{QStringLiteral("A/rx1")});
        // The same free spot, pressed and released without a drag, does clear the selection; so
        // the release after a band must not be taken for such a click.
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(1, frame.bottom() + 4));
        QVERIFY(view.model().selection().isEmpty());

        QVERIFY(view.inspectorPane()->isVisible());
        view.inspectorButton()->click();
        QVERIFY(!view.inspectorPane()->isVisible());
        // Hiding the pane is also stored, under the page's own key.
        QCOMPARE(UserDefaults::standard().boolValue(SennheiserPageModel::kInspectorKey), false);
    }

    void stripsFollowInPlace()
    {
        m_kit->stageAndSide();
        SennheiserTestKit::ewdxReceiver(QStringLiteral("127.0.0.2"), 1);
        SennheiserView view;
        view.show();
        // The starting count: an update in place must leave it as it is, while a change in the set
        // of receivers must raise it.
        const int builds = view.sectionBuilds();
        // This pointer is used again after the update, which works because the strip is kept and
        // merely given new content.
        ChannelStripFrame* strip = view.strip(QStringLiteral("127.0.0.2/0"));
        SennheiserTestKit::ew().chan(QStringLiteral("127.0.0.2"), 0,
                                     [](EWDXChannel& c) { c.name = QStringLiteral("Lead"); });
        QTRY_VERIFY(strip->title().contains(QStringLiteral("Lead")));
        QCOMPARE(view.sectionBuilds(), builds);
        // The same object, not a new one with the same id.
        QCOMPARE(view.strip(QStringLiteral("127.0.0.2/0")), strip);
        // A new receiver: the sections are made anew; a receiver gone leaves the selection.
        view.model().setSelection({QStringLiteral("B/rx1"), QStringLiteral("A/rx1")});
        // Selecting A alone takes B away, so B/rx1 has to leave both the strips and the selection
        // while A/rx1 stays selected.
        m_kit->d6k().select({QStringLiteral("A")});
        m_kit->d6k().manager().publishReceivers();
        QTRY_COMPARE(view.model().selection(), QSet<QString>{QStringLiteral("A/rx1")});
        QVERIFY(view.sectionBuilds() > builds);
        QVERIFY(!view.strip(QStringLiteral("B/rx1")));
    }

    void viewersFollowShowAndHide()
    {
        SennheiserView view;
        view.show();
        // Showing the page registers one viewer for each family through queued calls. The second
        // count is read without waiting, so it must be up to date by the time the first one is.
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::d6000), 1);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::ewdx), 1);
        view.hide();
        // Hiding gives both back; a viewer left behind would keep the count at 1.
        QTRY_COMPARE(FamilyViewers::count(OtherSystemKind::d6000), 0);
        QCOMPARE(FamilyViewers::count(OtherSystemKind::ewdx), 0);
    }

    void removalSheetsOneFamilyAfterTheOther()
    {
        m_kit->stageAndSide();
        SennheiserTestKit::ewdxReceiver(QStringLiteral("127.0.0.2"), 1);
        QList<OtherSystemKind> shown;
        QList<QPointer<QDialog>> sheets;
        // Replaces the shell's removal sheet with a plain dialog and records the family of each
        // request. The lambda refers to the two local lists.
        ShellSlots::shared().removalSheet = [&](const OtherDeviceRemoval& request,
                                                QWidget* host) -> QDialog* {
            shown.append(request.kind);
            auto* sheet = new QDialog(host);
            // The dialog deletes itself when closed, which is why the list holds QPointers: they
            // turn null instead of dangling.
            sheet->setAttribute(Qt::WA_DeleteOnClose);
            sheet->open();
            sheets.append(sheet);
            return sheet;
        };
        SennheiserView view;
        view.show();
        view.model().setSelection({QStringLiteral("A/rx1"), QStringLiteral("127.0.0.2/0")});
        // The selection has one channel of each family, so a single call leads to two requests.
        QVERIFY(view.model().removeSelected());
        // One sheet at a time: the EW-DX request must not come while the Digital 6000 sheet is
        // open.
        QTRY_COMPARE(shown.size(), 1);
        QCOMPARE(shown.first(), OtherSystemKind(OtherSystemKind::d6000));
        sheets.first()->reject(); // cancelled: the EW-DX sheet still follows
        QTRY_COMPARE(shown.size(), 2);
        QCOMPARE(shown.last(), OtherSystemKind(OtherSystemKind::ewdx));
        sheets.last()->reject();
        // Gives a wrongly queued third sheet the time to appear before the count is compared.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(shown.size(), 2);
        // After the last sheet closes, the model holds no removal any more.
        QVERIFY(!view.model().removal());
    }
};

QTEST_MAIN(TestSennheiserView)
#include "tst_sennheiserview.moc"
