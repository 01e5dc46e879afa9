/*
 * Drives the Digital 6000 page, its strips, chips and sheets through Qt Test, and checks both what
 * they show and which SSC messages they would send. A test usually puts the kit's receivers and
 * the family's access mode in place, builds the page on the stack, then feeds replies through the
 * manager or operates a control and reads the result. Messages sent land in the kit's log, which
 * tests clear just before the action they measure. The settings, group store, shell slots and UI
 * scale are shared between tests, so set-up and clean-up put them back around each one.
 */
#include "devices/DeviceGroupStore.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/net/SSC.h"
#include "foundation/settings/AppSettings.h"
#include "links/sennheiser/d6000/screen/D6000PageModel.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "session/SessionManager.h"
#include "support/D6000TestKit.h"
#include "support/LiveSwitch.h"
#include "support/PeerNameChecks.h"
#include "support/PeerNameSheets.h"
#include "support/WidgetsQuiet.h"
#include "ui/families/d6000/D6000View.h"
#include "ui/families/d6000/D6KAddReceiversSheet.h"
#include "ui/families/d6000/D6KChannelSettingsSheet.h"
#include "ui/families/d6000/D6KCommonSettingsSheet.h"
#include "ui/families/d6000/D6KGroupEditorSheet.h"
#include "ui/families/d6000/D6KReceiverChip.h"
#include "ui/families/d6000/D6KStrip.h"
#include "ui/families/d6000/D6KStripMeters.h"
#include "ui/kit/controls/LimitedNameField.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/planning/PlannedViews.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellTip.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

/// Receivers A "Stage" and B "Side", linked and answering now; A's first
/// channel on 606.125 MHz with AF out 3 dB.
void viewReceivers(D6000TestKit& kit)
{
    // Both receivers are selected before either is linked or answers, so the replies below belong
    // to receivers the manager already holds. Tests rely on the ids "A" and "B" and on channel ids
    // of the form "A/rx1".
    kit.select({QStringLiteral("A"), QStringLiteral("B")});
    for (const QString& id : {QStringLiteral("A"), QStringLiteral("B")}) {
        kit.link(id);
        kit.manager().handle(
            *JSONValue::parse(
                QStringLiteral(R"({"device":{"name":"%1"}})").arg(id == u"A" ? "Stage" : "Side")),
            id);
    }
    // The carrier is given in kHz: 606125 is 606.125 MHz. Only A's first channel gets a name of
    // its own; the other three strips keep default titles such as "RX 2", which the tests on
    // look-alike names depend on.
    kit.manager().handle(*JSONValue::parse(QStringLiteral(
                             R"({"rx1":{"name":"Vox","carrier":606125},"audio":{"out1":{"level_db":3}}})")),
                         QStringLiteral("A"));
    // Replies are handed over first and published once at the end, so a page built after this call
    // starts from the finished state of both receivers.
    kit.manager().publishReceivers();
}

// Feeds one reply as if the receiver had just sent it and publishes at once, so a page that is
// already open has updated by the time this returns. The text must be well-formed JSON, since the
// parse result is dereferenced directly.
void viewReply(D6000TestKit& kit, const QString& id, const QString& json)
{
    kit.manager().handle(*JSONValue::parse(json), id);
    kit.manager().publishReceivers();
}

/// Two planned receivers of the offline family, as the plan holds them, and
/// the window's inspector of planned channels.
QStringList plannedReceivers()
{
    // The family goes offline before the devices are added, and the planned views are put into the
    // shared shell slots, which outlive the test; cleanup() empties the inspector slot again. The
    // ids come from the session manager, so callers must use the returned list and not fixed
    // names.
    D6000TestKit::setFamily(true, SystemAccess::offline);
    PlannedViews::install(ShellSlots::shared());
    QStringList ids;
    for (const char* name : {"Plan EM A", "Plan EM B"})
        ids.append(SessionManager::shared().addOfflineDevice(
            OtherSystemKind::d6000, QString::fromLatin1(name), QStringLiteral("EM 6000"), 0));
    return ids;
}

} // namespace

/// The Digital 6000 page and its pieces offscreen over the shared manager
/// with stub links and the manual clock: the banner and empty page, the
/// sections, strips and their writes, the header, chips, the viewers and
/// the add receivers sheet.
class TestD6000View : public QObject
{
    Q_OBJECT
    std::unique_ptr<D6000TestKit> m_kit;

    D6000Manager& manager() { return m_kit->manager(); }

private Q_SLOTS:
    void init()
    {
        // Each test gets a new kit, and with it an empty log and a clock of its own. The group
        // store is emptied too, because a group left by an earlier test would add a section to the
        // grid.
        m_kit = std::make_unique<D6000TestKit>();
        SharedInstance<DeviceGroupStore>::reset();
    }
    void cleanup()
    {
        // plannedReceivers() fills this shared slot; left in place, it would still serve the pages
        // of later tests.
        ShellSlots::shared().plannedInspector = {};
        UIScaleController::shared().setFactor(1.0);
        // Pages report being shown or hidden through queued calls. The event loop must run once
        // while the kit still exists, so this wait has to stay ahead of m_kit.reset().
        QTest::qWait(1); // the queued viewer calls
        SharedInstance<DeviceGroupStore>::reset();
        m_kit.reset();
    }

    // A receiver's and its channel's names as a hostile or careless receiver
    // sends them, read from its reply's bytes to the page: the chip, the
    // strip and the inspector show each as its characters, cleaned as a
    // peer's text, on one line no wider than a name may be, cut with "…",
    // their tips no longer than any tip.
    void peerNamesOnThePage_data() { PeerNameChecks::addRows(); }
    // Runs once for each row that PeerNameChecks supplies: "sent" is the raw name and "kept" is
    // the text expected after cleaning. Both receivers use the raw name for their first channel,
    // but only A has it as its device name, which leaves B's chip as a normal neighbour to
    // measure.
    void peerNamesOnThePage()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        D6000TestKit::setFamily(true, SystemAccess::online);
        m_kit->select({QStringLiteral("A"), QStringLiteral("B")});
        for (const QString& id : {QStringLiteral("A"), QStringLiteral("B")}) {
            m_kit->link(id);
            const JSONValue reply = JSONValue::object(
                {{"device", JSONValue::object({{"name", id == u"A" ? sent : QStringLiteral("Side")}})},
                 {"rx1", JSONValue::object({{"name", sent}, {"carrier", 606125}})}});
            // The reply is encoded to bytes and read back through SSC::parseReply, not handed over
            // as a ready-made value, so the name passes through the same decoding as one from the
            // network.
            const std::optional<JSONValue> read = SSC::parseReply(*reply.encodedBytes());
            QVERIFY(read);
            manager().handle(*read, id);
        }
        manager().publishReceivers();
        // Checked at the manager before any widget exists: the cleaning must already have happened
        // in the data, not merely in the way the page draws it.
        QCOMPARE(manager().receiver(QStringLiteral("A"))->name, kept);
        D6000View page(nullptr);
        page.resize(1400, 860);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // One channel in the inspector, then two with their names listed.
        for (const QSet<QString>& selection :
             {QSet<QString>{QStringLiteral("A/rx1")},
              QSet<QString>{QStringLiteral("A/rx1"), QStringLiteral("B/rx1")}}) {
            page.model().setSelection(selection);
            // A change of selection rebuilds parts of the inspector, so the widgets must come to
            // rest before their texts and widths are examined.
            QVERIFY(WidgetsQuiet::settle());
            const QStringList faults = PeerNameChecks::faults(&page, kept);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        }
        // Its removal sheet lists it as the page does: one line, cut with "…".
        const QStringList sheet =
            PeerNameChecks::removalSheetFaults(OtherSystemKind::d6000, {QStringLiteral("A")}, kept);
        QVERIFY2(sheet.isEmpty(), qPrintable(sheet.join(u'\n')));
        // The next receiver's chip stays within reach.
        const D6KReceiverChip* next = page.chip(QStringLiteral("B"));
        // Maps the right edge of B's chip into page coordinates. On this page of 1400 pixels it
        // must lie below 1400, so a long name on A's chip cannot push B's out of view.
        QVERIFY2(next->mapTo(&page, QPoint(next->width(), 0)).x() < page.width(),
                 qPrintable(QString::number(next->mapTo(&page, QPoint(next->width(), 0)).x())));
    }

    // One page stays open while the family's mode changes under it, so this also shows that the
    // banner and buttons follow the setting without the page being rebuilt.
    void theEmptyPageAndItsBanner()
    {
        D6000TestKit::setFamily(false, SystemAccess::online);
        D6000View page(nullptr);
        QVERIFY(page.emptyPage()->isVisibleTo(&page));
        QVERIFY(page.banner()->isVisibleTo(&page));
        QCOMPARE(page.bannerText()->text(),
                 QStringLiteral("Digital 6000 is turned off (Settings → Other systems)"));
        QVERIFY(!page.inspectorButton()->isEnabled());
        D6000TestKit::setFamily(true, SystemAccess::online);
        QVERIFY(!page.banner()->isVisibleTo(&page));
        D6000TestKit::setFamily(true, SystemAccess::offline);
        QVERIFY(!page.searchAgainButton()->isEnabled());
        QCOMPARE(page.searchAgainButton()->toolTip(),
                 QStringLiteral("Unavailable – Digital 6000 is offline"));
        // View only forbids writing to receivers but not looking for them, so searching is
        // possible again here, unlike when offline.
        D6000TestKit::setFamily(true, SystemAccess::viewOnly);
        QVERIFY(page.searchAgainButton()->isEnabled());

        // The button sets a flag in the page's model, and the open sheet follows from it.
        // Rejecting the sheet must clear the flag, or model and window would disagree about
        // whether the picker is open.
        page.addReceiversButton()->click();
        QVERIFY(page.model().showPicker());
        QVERIFY(page.openPicker());
        page.openPicker()->reject();
        QVERIFY(!page.model().showPicker());
    }

    // The manager counts the pages being looked at. Showing adds one, while hiding, or destroying
    // a page that is still shown, takes one away. The calls are queued, hence the QTRY
    // comparisons: the count runs 0, 1, 0, 1, 0.
    void theViewerIsBalanced()
    {
        QCOMPARE(manager().viewers(), 0);
        {
            D6000View page(nullptr);
            page.show();
            QTRY_COMPARE(manager().viewers(), 1);
            page.hide();
            QTRY_COMPARE(manager().viewers(), 0);
            page.show();
            QTRY_COMPARE(manager().viewers(), 1);
        }
        QTRY_COMPARE(manager().viewers(), 0);
    }

    void sectionsAndInPlaceUpdates()
    {
        viewReceivers(*m_kit);
        D6000View page(nullptr);
        QCOMPARE(page.sectionTitles(), QStringList{QString()}); // no group: one section without header
        QCOMPARE(page.strips().size(), 4);
        // The build counter tells an update in place from a new grid. A changed value must leave
        // it alone; a change in grouping or order raises it by exactly one.
        const int builds = page.gridBuilds();
        D6KStrip* vox = page.strip(QStringLiteral("A/rx1"));
        viewReply(*m_kit, QStringLiteral("A"), QStringLiteral(R"({"rx1":{"carrier":614500}})"));
        // The same pointer is expected, not merely an equal strip: a strip replaced for a changed
        // value would lose whatever the user was doing in it, such as an open rename field.
        QCOMPARE(page.strip(QStringLiteral("A/rx1")), vox); // values in place
        QCOMPARE(vox->carrierLabel()->text(), QStringLiteral("614.500 MHz"));
        QCOMPARE(page.gridBuilds(), builds);

        // The group holds B's second channel alone. The other three have no group, and now that a
        // group exists they need a header of their own, "Ungrouped".
        DeviceGroupStore::shared().create(QStringLiteral("Band"), QStringLiteral("green"), {"B/rx2"},
                                          D6000PageModel::kGroupKey);
        QCOMPARE(page.sectionTitles(), (QStringList{"Band", "Ungrouped"}));
        QCOMPARE(page.gridBuilds(), builds + 1);
        manager().strips().moveChannel(QStringLiteral("A/rx1"), QStringLiteral("B/rx1"));
        QCOMPARE(page.gridBuilds(), builds + 2);
        // Index 0 is B/rx2 in the Band section, so index 1 is the first ungrouped strip. Moving
        // A/rx1 to B/rx1's place takes it from the front, and A/rx2 moves up.
        QCOMPARE(page.strips().at(1)->item().id(), QStringLiteral("A/rx2"));
    }

    // Under the view-only banner (linked receivers) and the offline one
    // (planned receivers), at 100 % and 150 %, the receiver chips keep their
    // whole height.
    void theChipsKeepTheirHeightUnderTheBanner_data()
    {
        // "later" puts the receivers in only once the window is on screen, so the chips must claim
        // their height in a layout that has already settled without them.
        QTest::addColumn<double>("factor");
        QTest::addColumn<bool>("planned");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("later");
        QTest::newRow("linked, view only, 100 %") << 1.0 << false << QSize(960, 720) << false;
        QTest::newRow("linked, view only, 150 %") << 1.5 << false << QSize(960, 720) << false;
        QTest::newRow("planned, offline, 100 %") << 1.0 << true << QSize(1200, 800) << false;
        QTest::newRow("planned, offline, 150 %") << 1.5 << true << QSize(1200, 800) << false;
        QTest::newRow("planned once shown, 100 %") << 1.0 << true << QSize(1200, 800) << true;
        QTest::newRow("planned once shown, 150 %") << 1.5 << true << QSize(1200, 800) << true;
        QTest::newRow("linked once shown, 150 %") << 1.5 << false << QSize(1200, 800) << true;
    }
    void theChipsKeepTheirHeightUnderTheBanner()
    {
        QFETCH(double, factor);
        QFETCH(bool, planned);
        QFETCH(QSize, size);
        QFETCH(bool, later);
        UIScaleController::shared().setFactor(factor);
        QStringList ids;
        // Fills ids by reference as well as setting up the receivers. Until it has run ids is
        // empty, so it must come before the selection below, which reads ids.first().
        const auto receivers = [&] {
            if (planned) {
                ids = plannedReceivers();
            } else {
                ids = QStringList{"A", "B"};
                D6000TestKit::setFamily(true, SystemAccess::viewOnly);
                viewReceivers(*m_kit);
            }
        };
        if (!later)
            receivers();
        else
            D6000TestKit::setFamily(true, planned ? SystemAccess::offline : SystemAccess::viewOnly);
        QWidget host;
        // Registers the host as a root of the UI scale, so the row's factor applies to this
        // free-standing window too.
        UIScaleController::shared().addRoot(&host);
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        auto* page = new D6000View(nullptr, &host);
        column->addWidget(page);
        host.resize(size);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        if (later) {
            QVERIFY(WidgetsQuiet::settle());
            receivers();
        }
        // A planned channel chosen: the window's inspector of planned channels.
        page->model().setSelection({ids.first() + QStringLiteral("/rx1")});
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(page->banner()->isVisible());
        for (const QString& id : ids) {
            D6KReceiverChip* chip = page->chip(id);
            QVERIFY(chip);
            QVERIFY(chip->isVisible());
            // Two separate ways to lose height: the layout may squeeze the chip below its size
            // hint, or leave it tall enough while a parent cuts part of it off. This check finds
            // the first, the visible region below finds the second.
            QVERIFY2(
                chip->height() >= chip->sizeHint().height(),
                qPrintable(QStringLiteral("%1 < %2").arg(chip->height()).arg(chip->sizeHint().height())));
            const QRect shown = chip->visibleRegion().boundingRect();
            QCOMPARE(shown.height(), chip->height());
        }
    }

    // Built at 100 % in English, switched live to 150 % and Estonian, the
    // page matches the page built fresh at 150 % in Estonian: planned
    // receivers under the offline banner with a planned channel in the
    // window's planned inspector, and linked ones under the view-only banner
    // with a channel in the page's own inspector.
    // The scale alone too: a new language remakes the strips, a new scale must not need to.
    void aLiveSwitchMatchesAFreshBuild_data()
    {
        QTest::addColumn<bool>("planned");
        QTest::addColumn<bool>("language");
        QTest::newRow("planned, offline") << true << true;
        QTest::newRow("linked, view only") << false << true;
        QTest::newRow("planned, offline, scale alone") << true << false;
        QTest::newRow("linked, view only, scale alone") << false << false;
    }
    void aLiveSwitchMatchesAFreshBuild()
    {
        QFETCH(bool, planned);
        QFETCH(bool, language);
        // Linked rows use the fixed channel "A/rx1"; planned rows replace it with the first id the
        // session manager gave out. It must be final before the builder runs, as the builder
        // captures it by reference.
        QString first = QStringLiteral("A/rx1");
        if (planned) {
            first = plannedReceivers().first() + QStringLiteral("/rx1");
        } else {
            D6000TestKit::setFamily(true, SystemAccess::viewOnly);
            viewReceivers(*m_kit);
            // A strip's lock symbol, drawn from the item.
            viewReply(*m_kit, QStringLiteral("A"), QStringLiteral(R"({"rx1":{"encryption":true}})"));
        }
        // The builder has to make the complete page, selection included, each time it is called,
        // so that the switched page and the fresh one start from the same content and differ only
        // in how they reached their scale and language.
        const auto looks = LiveSwitch::besideFresh(
            [&first](QWidget& window) {
                auto* page = new D6000View(nullptr, &window);
                page->model().setSelection({first});
                return page;
            },
            QSize(1200, 800), 50, language);
        LIVE_SWITCH_COMPARE_WORDS(looks);
        LIVE_SWITCH_COMPARE_PLACES(looks);
        LIVE_SWITCH_COMPARE_ICONS(looks);
    }

    // Each sheet the page opens, made at 100 % in English and switched live
    // to 150 % (and Estonian), matches the one made so: sizes, places and words.
    void aSheetSwitchedLiveMatchesAFreshOne_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("language");
        QTest::newRow("channel settings") << "channel" << false;
        QTest::newRow("common settings") << "common" << false;
        QTest::newRow("group editor") << "group" << false;
        QTest::newRow("add receivers") << "add" << false;
        QTest::newRow("channel settings, Estonian") << "channel" << true;
        QTest::newRow("common settings, Estonian") << "common" << true;
        QTest::newRow("group editor, Estonian") << "group" << true;
        QTest::newRow("add receivers, Estonian") << "add" << true;
    }
    void aSheetSwitchedLiveMatchesAFreshOne()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, language);
        viewReceivers(*m_kit);
        // A ready-filled request for the group editor: two channels of different receivers, a name
        // and a colour, so the sheet has real content to lay out. The other sheets don't use it.
        D6KGroupEditRequest request;
        request.channelIds = {QStringLiteral("A/rx1"), QStringLiteral("B/rx1")};
        request.name = QStringLiteral("Vocals");
        request.colorName = QStringLiteral("blue");
        // The sheet is chosen by the row's name, and any name not tested for falls through to the
        // add receivers sheet. A new row therefore needs its own branch here, or it would quietly
        // test that sheet again.
        const auto looks = LiveSwitch::besideFresh(
            [this, &sheet, &request](QWidget&) -> QWidget* {
                if (sheet == u"channel")
                    return new D6KChannelSettingsSheet(QStringLiteral("A/rx1"));
                if (sheet == u"common")
                    return new D6KCommonSettingsSheet({QStringLiteral("A/rx1"), QStringLiteral("B/rx1")});
                if (sheet == u"group")
                    return new D6KGroupEditorSheet(request);
                return new D6KAddReceiversSheet(manager());
            },
            QSize(900, 800), 50, language);
        UIScaleController::shared().setFactor(1.0);
        LIVE_SWITCH_COMPARE_PLACES(looks);
        LIVE_SWITCH_COMPARE_WORDS(looks);
    }

    // With the receiver names off, strips that read alike ("RX 2" of two
    // receivers) still name their receiver; a strip of its own name does not.
    void stripsThatReadAlikeNameTheirReceiver()
    {
        // Set before the page is built, so that the page starts with the names off.
        UserDefaults::standard().set(D6000PageModel::kShowReceiverNameKey, false);
        viewReceivers(*m_kit);
        D6000View page(nullptr);
        // A strip without a subtitle reads as an empty string here, so comparing with QString()
        // below means "no subtitle needed".
        const auto subtitle = [&page](const char* id) {
            return page.strip(QString::fromLatin1(id))->subtitle().value_or(QString());
        };
        QCOMPARE(page.strip(QStringLiteral("A/rx2"))->title(), page.strip(QStringLiteral("B/rx2"))->title());
        QCOMPARE(subtitle("A/rx2"), QStringLiteral("Stage RX2"));
        QCOMPARE(subtitle("B/rx2"), QStringLiteral("Side RX2"));
        QCOMPARE(subtitle("A/rx1"), QString()); // "Vox"
        QCOMPARE(subtitle("B/rx1"), QString()); // the only "RX 1"

        // Naming B's channel "IEM" leaves A's "RX 2" as the only one of that title. A reply from B
        // must therefore also change a strip of A, which is why subtitles can't be worked out from
        // one receiver alone.
        viewReply(*m_kit, QStringLiteral("B"), QStringLiteral(R"({"rx2":{"name":"IEM"}})"));
        QCOMPARE(subtitle("A/rx2"), QString());
        QCOMPARE(subtitle("B/rx2"), QString());
    }

    void onlineIsLessThanTenSeconds()
    {
        viewReceivers(*m_kit);
        D6000View page(nullptr);
        D6KStrip* strip = page.strip(QStringLiteral("A/rx1"));
        // The limit is strict: at 9900 ms since the last answer the strip still counts as online,
        // and 100 ms later, at exactly 10000, it no longer does. The manual clock makes this
        // exact, and refresh() has the strip read the new time.
        m_kit->clock().advance(9900);
        strip->refresh();
        QVERIFY(strip->isOnline());
        QVERIFY(!strip->isDimmed());
        m_kit->clock().advance(100);
        strip->refresh();
        QVERIFY(!strip->isOnline());
        QVERIFY(strip->isDimmed());
        // Only the end of the tip is compared, because other lines may stand before the state of
        // the receiver.
        QVERIFY(strip->headerTip().endsWith(QStringLiteral("Stage · RX1 – not responding")));
    }

    void warningsColourTheHeader_data()
    {
        QTest::addColumn<QString>("warnings");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("lines");
        // The alert takes the level of its gravest warning and gives each warning a line: two
        // codes make one line break, so two lines. A code the page doesn't know, "Hum", still
        // raises level 1 and is not dropped.
        QTest::newRow("peak and no link") << R"(["RFPeak","NoLink"])" << 2 << 2;
        QTest::newRow("low signal") << R"(["LowSignal"])" << 1 << 1;
        QTest::newRow("unknown") << R"(["Hum"])" << 1 << 1;
    }
    void warningsColourTheHeader()
    {
        QFETCH(QString, warnings);
        viewReceivers(*m_kit);
        viewReply(*m_kit, QStringLiteral("A"),
                  QStringLiteral(R"({"rx1":{"active_warnings":%1}})").arg(warnings));
        D6000View page(nullptr);
        const std::optional<StripAlert> alert = page.strip(QStringLiteral("A/rx1"))->stripAlert();
        // Ends the test when there is no alert, so the lines below can read through the optional.
        QVERIFY(alert);
        QTEST(alert->level, "level");
        QTEST(int(alert->text.count(u'\n')) + 1, "lines");
    }

    void theStripsWrites()
    {
        viewReceivers(*m_kit);
        D6000View page(nullptr);
        D6KStrip* strip = page.strip(QStringLiteral("A/rx1"));
        m_kit->log->sent.clear();
        // AF out is set in whole dB, and an unchanged value is not sent. 2.6 rounds to 3, which
        // the receiver already reports, so nothing goes out; 3.5 rounds to 4 and is written.
        strip->enterAF(2.6);
        QVERIFY(m_kit->sentTexts("A").isEmpty());
        strip->enterAF(3.5);
        QCOMPARE(m_kit->sentTexts("A"), QStringList{R"({"audio":{"out1":{"level_db":4}}})"});
        m_kit->log->sent.clear();
        strip->muteButton()->click(); // no mute state reported: mutes
        QCOMPARE(m_kit->sentTexts("A"), QStringList{R"({"rx1":{"audio_mute":true}})"});
    }

    void aBlockedReceiverKeepsIdentify()
    {
        viewReceivers(*m_kit);
        D6000View page(nullptr);
        // Locked after the page is built, so the controls must follow the lock live. Every control
        // that would change the receiver names the reason in its tip, since a disabled button
        // alone wouldn't explain itself.
        manager().strips().setLocked(QStringLiteral("A"), true);
        D6KStrip* strip = page.strip(QStringLiteral("A/rx1"));
        const QString why = QStringLiteral("This receiver is locked (view only)");
        QVERIFY(!strip->muteButton()->isEnabled());
        QVERIFY(!strip->stepUpButton()->isEnabled());
        QVERIFY(strip->afEntry()->isEntryDisabled());
        QCOMPARE(strip->muteButton()->toolTip(), why);
        QCOMPARE(strip->afRow()->toolTip(), why);
        QVERIFY(strip->identifyButton()->isEnabled());
        m_kit->log->sent.clear();
        strip->identifyButton()->click();
        // Identify is sent as a key with a null value, since it is an action and has no state to
        // set. It stays allowed under the lock because it only helps to find the receiver.
        QCOMPARE(m_kit->sentTexts("A"), QStringList{R"({"rx1":{"identify":null}})"});
        QVERIFY(page.chip(QStringLiteral("A"))->isLocked());
    }

    void theInlineRenameStepsOn()
    {
        viewReceivers(*m_kit);
        D6000View page(nullptr);
        page.show();
        page.model().setRenamingId(QStringLiteral("A/rx1"));
        D6KStrip* strip = page.strip(QStringLiteral("A/rx1"));
        QVERIFY(strip->nameField());
        m_kit->log->sent.clear();
        // Ctrl+A selects the old name so that typing replaces "Vox". The trailing space typed next
        // is trimmed before sending, which is why the message holds "Lead".
        QTest::keyClick(strip->nameField(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(strip->nameField(), QStringLiteral("Lead "));
        QTest::keyClick(strip->nameField(), Qt::Key_Tab);
        QCOMPARE(m_kit->sentTexts("A"), QStringList{R"({"rx1":{"name":"Lead"}})"});
        // Tab does two things: it saves the name and passes the rename on to the next strip, so a
        // whole row can be named from the keyboard.
        QCOMPARE(page.model().renamingId(), std::optional<QString>("A/rx2"));
        // The old field goes only once the event loop has run, as it can't be destroyed inside its
        // own key event; hence the wait.
        QTRY_VERIFY(!strip->nameField());
        QVERIFY(page.strip(QStringLiteral("A/rx2"))->nameField());
    }

    void theMeterNoteOfASlowReceiver()
    {
        viewReceivers(*m_kit);
        D6000View page(nullptr);
        manager().start();
        // No meter values are fed in during these two seconds, so the subscription counts as
        // lapsed and the tip must say that levels are now polled.
        m_kit->clock().advance(2000);
        QVERIFY(page.strip(QStringLiteral("B/rx1"))
                    ->headerTip()
                    .contains(QStringLiteral(
                        "Slow update: the meter subscription lapsed, levels are read once per second")));
        manager().stop();
    }

    void theHeaderAndItsControls()
    {
        viewReceivers(*m_kit);
        D6000View page(nullptr);
        QCOMPARE(page.countLabel()->text(), QStringLiteral("2 / 2 receivers online"));
        // The button is for editing several channels together: it is hidden with nothing selected
        // and appears, with the count in its text, once two channels are.
        QVERIFY(!page.commonButton()->isVisibleTo(&page));
        page.model().setSelection({QStringLiteral("A/rx1"), QStringLiteral("B/rx2")});
        {
            // The window makes its pages anew for a switch of language: the
            // page made in this one's place selects what this one selected.
            const KeptWork::Rebuild rebuild;
            D6000View made(nullptr);
            QCOMPARE(made.model().selection(), page.model().selection());
        }
        QVERIFY(page.commonButton()->isVisibleTo(&page));
        QCOMPARE(page.commonButton()->text(), QStringLiteral("Common settings… (2)"));
        page.commonButton()->click();
        QVERIFY(page.model().sheet()->common);
        QCOMPARE(page.model().sheet()->channelIds, (QSet<QString>{"A/rx1", "B/rx2"}));

        // The page's own size once picked; the application's until then.
        AppSettings::shared().setStripSize(2);
        QCOMPARE(page.size(), StripSize(StripSize::large));
        page.sizeButtons().at(0)->click();
        QCOMPARE(UserDefaults::standard().integer(D6000PageModel::kStripSizeKey), 0);
        AppSettings::shared().setStripSize(1);
        QCOMPARE(page.size(), StripSize(StripSize::compact));
        QCOMPARE(page.strip(QStringLiteral("A/rx1"))->size(), StripSize(StripSize::compact));

        page.receiverNameBox()->click();
        QCOMPARE(page.strip(QStringLiteral("B/rx2"))->headerTip().isEmpty(), false);
        QVERIFY(UserDefaults::standard().boolValue(D6000PageModel::kShowReceiverNameKey));

        page.inspectorButton()->click();
        QVERIFY(!page.inspectorPane()->isVisibleTo(&page));
    }

    void theInspectorWidth()
    {
        // A stored NaN stands for a broken setting. It must be written before the page is built,
        // which then falls back to its default of 330.
        UserDefaults::standard().set(D6000PageModel::kInspectorWidthKey, qQNaN());
        viewReceivers(*m_kit);
        D6000View page(nullptr);
        QCOMPARE(page.inspectorWidth(), 330.0);
        // Dragging left widens the pane: 330 + 400 would be 730, which is held to the maximum of
        // 560.
        page.dragInspector(-400);
        QCOMPARE(page.inspectorWidth(), 560.0);
        // Nothing is stored while the drag lasts. A missing value reads as 0 and meets the first
        // half; the NaN from above counts as true, so it needs the isnan() half. The width is
        // written once, when the drag ends.
        QVERIFY(!UserDefaults::standard().object(D6000PageModel::kInspectorWidthKey).toDouble() ||
                std::isnan(UserDefaults::standard().object(D6000PageModel::kInspectorWidthKey).toDouble()));
        page.endInspectorDrag();
        QCOMPARE(UserDefaults::standard().doubleValue(D6000PageModel::kInspectorWidthKey), 560.0);
    }

    void theReceiverChip()
    {
        viewReceivers(*m_kit);
        viewReply(*m_kit, QStringLiteral("A"), QStringLiteral(R"({"sys":{"booster":true}})"));
        D6000View page(nullptr);
        D6KReceiverChip* chip = page.chip(QStringLiteral("A"));
        QVERIFY(chip->boosterLabel()->isVisibleTo(chip));
        QVERIFY(!page.chip(QStringLiteral("B"))->boosterLabel()->isVisibleTo(chip));
        QCOMPARE(chip->dot()->toolTip(), QStringLiteral("Receiver is online and responding"));

        chip->startRename();
        QCOMPARE(chip->renameField()->text(), QStringLiteral("Stage"));
        // The spaces around the name are trimmed before it is sent. A name of spaces only, tried
        // below, trims to nothing and must send nothing, so a receiver can't be left without a
        // name.
        chip->renameField()->setText(QStringLiteral("  Front  "));
        m_kit->log->sent.clear();
        chip->saveRename();
        QCOMPARE(m_kit->sentTexts("A"), QStringList{R"({"device":{"name":"Front"}})"});
        chip->startRename();
        chip->renameField()->setText(QStringLiteral("   "));
        m_kit->log->sent.clear();
        chip->saveRename();
        QVERIFY(m_kit->sentTexts("A").isEmpty());

        chip->lockButton()->click();
        QVERIFY(manager().strips().lockedIds().contains(QStringLiteral("A")));
        QVERIFY(page.chip(QStringLiteral("A"))->isLocked());
    }

    // These widgets are tried on their own, with no page or manager, so a channel is filled in by
    // hand and handed to each.
    void theCardsPieces()
    {
        D6KWarnings badges;
        QVERIFY(badges.isHidden()); // no codes, no space
        // One code the page knows and one it doesn't: "NoClock" becomes a readable label, while
        // the other is shown exactly as it came, in plain text so that its tags aren't rendered.
        badges.setWarnings({QStringLiteral("NoClock"), QStringLiteral("<b>Odd</b>")});
        QCOMPARE(badges.badges().size(), 2);
        QCOMPARE(badges.badges().at(0)->text(), QStringLiteral("Clock Error"));
        QCOMPARE(badges.badges().at(1)->text(), QStringLiteral("<b>Odd</b>"));
        QCOMPARE(badges.badges().at(1)->textFormat(), Qt::PlainText); // device text stays text
        QVERIFY(badges.badges().at(1)->styleSheet().contains(
            KitColors::withAlpha(KitColors::orange(), 0.85).name(QColor::HexArgb)));

        // Takes a copy of the channel: the receiver is a temporary and is gone at the end of this
        // statement, so a reference into its channel list would dangle.
        D6KChannel c = D6KReceiver(QStringLiteral("R"), QStringLiteral("Stage")).channels.at(0);
        c.rf1Dbm = -90;
        c.rf2Dbm = -95;
        c.rf2Peak = true;
        c.lqi = 76;
        D6KRFRow rf;
        rf.setChannel(c);
        QCOMPARE(rf.bar(0)->tone(), D6KTone::yellow);
        // The peak flag decides the colour here: the second input is the weaker one at -95 dBm,
        // yet it shows orange because it reports a peak.
        QCOMPARE(rf.bar(1)->tone(), D6KTone::orange);
        QCOMPARE(rf.value(2)->text(), QStringLiteral("30 %"));
        D6KLevelMeter level(7);
        level.set(-3, false);
        QCOMPARE(level.bar()->tone(), D6KTone::yellow);
        // A missing level is not the same as a silent one: the text becomes a dash and the bar has
        // no fraction at all, where zero would claim a measurement.
        level.set(std::nullopt, false);
        QCOMPARE(level.value()->text(), QStringLiteral("–"));
        QVERIFY(!level.bar()->fraction());
        c.txBattery = QStringLiteral("low");
        // This placeholder means the transmitter gives no runtime, so the battery falls back to
        // its charge word.
        c.txRuntime = QStringLiteral("-:--");
        D6KBattery battery;
        battery.setChannel(c);
        QCOMPARE(battery.text(), QStringLiteral("Low"));
    }

    void theAddSheetRows()
    {
        viewReceivers(*m_kit);
        // Gives each kind of row: A is selected and found, so it is listed as already added; Z is
        // found but not selected, so it can be added; B is selected but not found, so it is listed
        // as missing.
        m_kit->found(QStringLiteral("10.0.0.20"), QStringLiteral("A"), QStringLiteral("Stage"));
        m_kit->found(QStringLiteral("10.0.0.31"), QStringLiteral("Z"), QStringLiteral("Zed"));
        D6KAddReceiversSheet sheet(manager());
        QCOMPARE(sheet.shownRows(), (QStringList{"A", "Z"}));
        QCOMPARE(sheet.shownMissing(), QStringList{"B"});
        QVERIFY(sheet.missingHeading()->isVisibleTo(&sheet));
        QCOMPARE(sheet.model().state(manager().candidates().at(0)),
                 D6KAddReceiversModel::RowState::alreadyAdded);
        QVERIFY(sheet.addAllButton()->isEnabled());
        QCOMPARE(sheet.addSelectedButton()->text(), QStringLiteral("Add selected (0)"));

        // A receiver found later comes last, whatever its name.
        m_kit->found(QStringLiteral("10.0.0.32"), QStringLiteral("C"), QStringLiteral("Aardvark"));
        // C stands last although "Aardvark" sorts before the others. Rows keep the order of
        // finding, so none moves under the pointer while the user is choosing.
        QCOMPARE(sheet.shownRows(), (QStringList{"A", "Z", "C"}));
        sheet.row(QStringLiteral("C"))->findChild<QCheckBox*>("check")->click();
        QCOMPARE(sheet.addSelectedButton()->text(), QStringLiteral("Add selected (1)"));
        sheet.addSelectedButton()->click();
        QVERIFY(manager().selectedIds().contains(QStringLiteral("C")));
        QCOMPARE(
            sheet.model().state(*std::find_if(manager().candidates().cbegin(), manager().candidates().cend(),
                                              [](const D6KCandidate& c) { return c.id == u"C"; })),
            D6KAddReceiversModel::RowState::added);

        // Typed addresses: trimmed and stored; one with a space stays in the field.
        sheet.ipField()->setText(QStringLiteral("  10.0.0.77 "));
        sheet.addIPButton()->click();
        QVERIFY(sheet.ipField()->text().isEmpty());
        QVERIFY(manager().manualIPs().contains(QStringLiteral("10.0.0.77")));
        // A space inside the address can't be trimmed away, so the entry is refused, but the text
        // stays so that the user can correct it.
        sheet.ipField()->setText(QStringLiteral("10.0 .0.78"));
        sheet.submitIP();
        QCOMPARE(sheet.ipField()->text(), QStringLiteral("10.0 .0.78"));
        sheet.ipField()->setText(QStringLiteral("   "));
        QVERIFY(!sheet.addIPButton()->isEnabled());

        // Offline: the offline text, no adding, the missing ones still listed.
        D6000TestKit::setFamily(true, SystemAccess::offline);
        QVERIFY(sheet.listNote()->isVisibleTo(&sheet));
        QVERIFY(sheet.listNote()->text().startsWith(
            QStringLiteral("Digital 6000 is offline – discovery is stopped.")));
        QVERIFY(sheet.shownRows().isEmpty());
        QVERIFY(!sheet.addAllButton()->isEnabled());
        QVERIFY(!sheet.searchAgainButton()->isEnabled());
        // Going offline clears the found list, so every selected receiver counts as missing,
        // including C, added above. Z was found but not added, so it is not among them.
        QCOMPARE(sheet.shownMissing(), (QStringList{"A", "B", "C"})); // nothing is found while offline
    }

    void removedReceiversComeBackOnlyByHand()
    {
        viewReceivers(*m_kit);
        m_kit->found(QStringLiteral("10.0.0.31"), QStringLiteral("Z"), QStringLiteral("Zed"));
        m_kit->found(QStringLiteral("10.0.0.32"), QStringLiteral("Y"), QStringLiteral("Yak"));
        // Y is removed after being found, so it remains a candidate but is marked as removed. "Add
        // all" must pass over it, and only the button in its own row brings it back.
        manager().removal().removeDevices({QStringLiteral("Y")});
        D6KAddReceiversSheet sheet(manager());
        QCOMPARE(D6KAddReceiversModel::ids(sheet.model().addableAll()), QStringList{"Z"});
        QVERIFY(sheet.row(QStringLiteral("Y"))->findChild<QLabel*>("removedBadge"));
        sheet.addAllButton()->click();
        QVERIFY(!manager().selectedIds().contains(QStringLiteral("Y")));
        // The row's action is a button while the receiver can be added and a label reading "Added"
        // afterwards, both under the object name "rowAction". The type given to findChild
        // therefore matters, and the row is fetched again after the click.
        sheet.row(QStringLiteral("Y"))->findChild<QPushButton*>("rowAction")->click();
        QVERIFY(manager().selectedIds().contains(QStringLiteral("Y")));
        QVERIFY(!sheet.row(QStringLiteral("Y"))->findChild<QLabel*>("removedBadge"));
        QCOMPARE(sheet.row(QStringLiteral("Y"))->findChild<QLabel*>("rowAction")->text(),
                 QStringLiteral("Added"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The class is declared in this
// source file, so its moc output has to be included after it.
QTEST_MAIN(TestD6000View)
#include "tst_d6000view.moc"
