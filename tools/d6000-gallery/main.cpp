// Screenshots of the Digital 6000 page for a visual check (not a test):
//   bash scripts/netless.sh build/d6000-gallery <folder> [et]
// The empty page with the offline banner, planned receivers under it, two groups with chips and the
// inspector pane, strips in three sizes (online, slow, offline, blocked),
// the header in one and two rows, the add receivers sheet with every row
// state, and the inspector (empty, pending edits, sync state, the risky
// change question), the inspector's receiver rows for one and several receivers,
// the network editor, the scan block idle and scanning, meters of two channels
// and the walk test running and ended; light and dark, 100 % and 150 %. The receivers are stub links
// on this machine fed with replies.

#include "app/compose/AppFamilies.h"
#include "app/compose/views/AppFamilyViews.h"
#include "devices/DeviceGroupStore.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/settings/AppAppearance.h"
#include "links/family/FamilyRegistry.h"
#include "links/sennheiser/d6000/D6KWalkTest.h"
#include "links/sennheiser/d6000/screen/D6000PageModel.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/D6000TestKit.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/d6000/D6000Inspector.h"
#include "ui/families/d6000/D6000TilesSection.h"
#include "ui/families/d6000/D6000View.h"
#include "ui/families/d6000/D6KAddReceiversSheet.h"
#include "ui/families/d6000/D6KChannelSettingsSheet.h"
#include "ui/families/d6000/D6KCommonSettingsSheet.h"
#include "ui/families/d6000/D6KCoordinationSection.h"
#include "ui/families/d6000/D6KGroupEditorSheet.h"
#include "ui/families/d6000/D6KReceiverSection.h"
#include "ui/families/d6000/D6KStrip.h"
#include "ui/families/d6000/D6KWalkTestPanel.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/kit/chrome/SoftBackground.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/UIScale.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Set once in main() before the first shot. It has no slash at its end, since the places that
// build a path add one.
QString g_folder;
// A dash, the raw value of the look, a dash and the language. It ends each file name and is set
// anew for each look, so the dark pass does not write over the light pictures.
QString g_look;
// The second argument, or "en". It is used twice: as the language setting in language() and as
// part of the file names through g_look.
QString g_language;

/// The kit starts in English: the language asked for comes after it.
void language()
{
    // Called right after a kit is made and before any widget is, so that the views are built with
    // their texts in this language.
    UserDefaults::standard().set("language", g_language);
}

// Shows the widget, lets it settle, and saves its picture under folder, name and g_look. The
// caller's name already holds the scale suffix: d6000_groups at 150 % arrives as d6000_groups_150.
// Two shots with the same name in one pass would leave only the later picture. The widget stays
// visible afterwards, so a caller can change it and shoot again.
void shot(QWidget* w, const QString& name)
{
    w->show();
    // Runs the event loop for 80 ms, so that pending layout and paint events are handled before
    // the grab.
    QTest::qWait(80);
    const QString path = g_folder + u'/' + name + g_look + QStringLiteral(".png");
    w->grab().save(path);
    qInfo("%s", qPrintable(path));
}

// The text must be valid JSON, because the result of the parse is dereferenced at once.
JSONValue parsed(const QString& text)
{
    return *JSONValue::parse(text);
}

/// A meter row: RF A and B in dBm, diversity on A, LQI raw, audio in dBFS.
QString meterRow(double rfA, double rfB, bool divA, int lqi, double af, bool afPeak)
{
    // Turns readable levels into the raw numbers of a reply: RF is doubled and moved up by 255,
    // audio is moved up by 128, doubled and lowered by one. The call with -62, -71, true, 230,
    // -18, false gives [131,0,113,0,1,0,230,219,0]. Exactly one of the two diversity flags is 1.
    // The levels are doubles, so a value between half-dB steps gives a raw number with decimals.
    return QStringLiteral("[%1,0,%2,0,%3,%4,%5,%6,%7]")
        .arg(rfA * 2 + 255)
        .arg(rfB * 2 + 255)
        .arg(divA ? 1 : 0)
        .arg(divA ? 0 : 1)
        .arg(lqi)
        .arg((af + 128) * 2 - 1)
        .arg(afPeak ? 1 : 0);
}

/// Three receivers: Stage (full channels, a warning, a test tone), Side
/// (slow levels), Drums (locked); and a planned-looking silent one.
void feed(D6000TestKit& kit)
{
    // These ids come back in all channel ids below: "A/rx1" is the channel rx1 of receiver A.
    kit.select({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    const QStringList ids{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const QStringList names{QStringLiteral("Stage"), QStringLiteral("Side"), QStringLiteral("Drums")};
    for (int i = 0; i < 3; ++i) {
        kit.link(ids.at(i));
        // The four values go in with one arg() call, which takes strings and fills %1 to %4 in a
        // single pass. That is why the number and the boolean are passed as text.
        kit.manager().handle(
            parsed(
                QStringLiteral(R"({"device":{"name":"%1","identity":{"product":"EM 6000%2","version":"4.1.2"},
                "network":{"ipv4":{"ipaddr":"10.0.0.%3"}}},"sys":{"booster":%4}})")
                    .arg(names.at(i), i == 1 ? QStringLiteral(" Dante") : QString(), QString::number(20 + i),
                         i == 0 ? QStringLiteral("true") : QStringLiteral("false"))),
            ids.at(i));
    }
    // One reply for both channels of Stage. They are opposites where a strip has two states: rx1
    // is unmuted and encrypted, rx2 is muted and not encrypted, has no bank, a low battery and two
    // warnings at once.
    kit.manager().handle(parsed(QStringLiteral(R"({
        "rx1":{"name":"Lead Vox","carrier":606125,"active_bank_channel":["u1",5],"audio_mute":false,"encryption":true,
               "skx":{"type":"SKM 6000","name":"Lead","battery":["70%","4:10"]},"active_warnings":["LowSignal"]},
        "rx2":{"name":"Guitar","carrier":614500,"active_bank_channel":["--",0],"audio_mute":true,"encryption":false,
               "testtone":-10,"skx":{"type":"SK 6212","name":"Guitar","battery":["low","0:20"]},
               "active_warnings":["RFPeak","NoLink"]},
        "audio":{"out1":{"level_db":6},"out2":{"level_db":-4}}})")),
                         QStringLiteral("A"));
    // The second row becomes [79,0,95,0,0,1,60,251,1]: weaker RF, diversity on B and an audio peak
    // at -2 dBFS.
    kit.manager().handle(
        parsed(QStringLiteral(R"({"mm":[%1,%2]})")
                   .arg(meterRow(-62, -71, true, 230, -18, false), meterRow(-88, -80, false, 60, -2, true))),
        QStringLiteral("A"));
    // Side is fed with gaps: a battery without a running time, a second channel without a
    // transmitter, and a level for the first output only.
    kit.manager().handle(parsed(QStringLiteral(R"({
        "rx1":{"name":"Keys L","carrier":622000,"skx":{"type":"SK 6000","battery":["30%","-:--"]}},
        "rx2":{"name":"Keys R","carrier":622400},"audio":{"out1":{"level_db":0}}})")),
                         QStringLiteral("B"));
    // The only meter rows B gets in this program. pageShots() relies on that when it moves the
    // clock on and renews the rows of A alone.
    kit.manager().handle(parsed(QStringLiteral(R"({"mm":[%1,%2]})")
                                    .arg(meterRow(-70, -66, false, 150, -30, false),
                                         meterRow(-95, -99, true, 20, -45, false))),
                         QStringLiteral("B"));
    // Drums gets names, carriers and warnings but no meter rows at all.
    kit.manager().handle(parsed(QStringLiteral(R"({
        "rx1":{"name":"Kick","carrier":630250,"skx":{"type":"SKM 6000","battery":["100%","8:00"]},
               "active_warnings":["NoClock","Mystery"]},
        "rx2":{"name":"Snare","carrier":638000}})")),
                         QStringLiteral("C"));
    // This lock is what the blocked strip, the blocked common settings and the locked channel
    // settings show further down.
    kit.manager().strips().setLocked(QStringLiteral("C"), true);
    // Comes after the last reply and the lock. Callers that handle further replies of their own
    // publish again before they shoot.
    kit.manager().publishReceivers();
}

void emptyShots(const QString& suffix)
{
    // Declared before the host, so it is destroyed after it: the page and its model are gone
    // before the manager and the clock of the kit. The other functions here keep the same order.
    D6000TestKit kit;
    language();
    D6000TestKit::setFamily(true, SystemAccess::offline);
    // As in the window: the page is made inside a scaled root.
    QWidget host;
    UIScaleController::shared().addRoot(&host);
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    auto* page = new D6000View(nullptr, &host);
    SoftBackground::apply(page);
    column->addWidget(page);
    // Plain pixels, not UIScale::px(): the size asked for is the same at 150 %, so the enlarged
    // page has less room in it.
    host.resize(1100, 520);
    shot(&host, QStringLiteral("d6000_empty_offline") + suffix);
}

void plannedShots(const QString& suffix)
{
    // Two planned receivers under the offline banner in a 1200 × 800 window.
    D6000TestKit kit;
    language();
    D6000TestKit::setFamily(true, SystemAccess::offline);
    for (const char* id : {"offline-11111111", "offline-22222222"})
        kit.manager().planning().addOfflineReceiver(QString::fromLatin1(id));
    QWidget host;
    UIScaleController::shared().addRoot(&host);
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    auto* page = new D6000View(nullptr, &host);
    SoftBackground::apply(page);
    column->addWidget(page);
    // Planned receivers have channel ids of the same form. The part before the slash must be one
    // of the ids added above.
    page->model().setSelection({QStringLiteral("offline-11111111/rx1")});
    host.resize(1200, 800);
    shot(&host, QStringLiteral("d6000_planned_offline") + suffix);
}

void pageShots(const QString& suffix)
{
    D6000TestKit kit;
    language();
    // This function runs once for each look and scale in the same process and creates the same two
    // groups every time, so it begins with a new store.
    SharedInstance<DeviceGroupStore>::reset();
    feed(kit);
    // The members are channel ids. Vocals takes the fourth channel of A and B, and both channels
    // of C stay outside any group.
    DeviceGroupStore::shared().create(QStringLiteral("Band"), QStringLiteral("green"),
                                      {"A/rx2", "B/rx1", "B/rx2"}, D6000PageModel::kGroupKey);
    DeviceGroupStore::shared().create(QStringLiteral("Vocals"), QStringLiteral("purple"), {"A/rx1"},
                                      D6000PageModel::kGroupKey);
    {
        // In a block of its own, so the page and its model are destroyed before the manager starts
        // and the clock moves.
        QWidget host;
        UIScaleController::shared().addRoot(&host);
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        auto* page = new D6000View(nullptr, &host);
        SoftBackground::apply(page);
        column->addWidget(page);
        // One channel from each group, and from two different receivers.
        page->model().setSelection({QStringLiteral("A/rx1"), QStringLiteral("B/rx1")});
        host.resize(1400, 900);
        shot(&host, QStringLiteral("d6000_groups") + suffix);
        // The same page made narrower, which is what puts its header into two rows. At 1500 pixels
        // below it fits into one again.
        host.resize(760, 900);
        shot(&host, QStringLiteral("d6000_header_two_rows") + suffix);
        // The header is a child of the page, so this grabs just its part of the window in the
        // width the page gives it.
        shot(page->header(), QStringLiteral("d6000_header_only_two_rows") + suffix);
        host.resize(1500, 900);
        // The new width reaches the header through the layouts of the host and the page. The wait
        // lets them run before the header is shot by itself.
        QTest::qWait(40);
        shot(page->header(), QStringLiteral("d6000_header_one_row") + suffix);
        host.hide();
    }

    // Strips in three sizes: online, slow, offline (silent), blocked (locked).
    kit.manager().start();
    kit.clock().advance(2000); // B's meters lapse: slow
    // The same two rows as in feed(), but handled after the clock has moved, so the meters of A
    // are 2 s newer than those of B.
    kit.manager().handle(
        parsed(QStringLiteral(R"({"mm":[%1,%2]})")
                   .arg(meterRow(-62, -71, true, 230, -18, false), meterRow(-88, -80, false, 60, -2, true))),
        QStringLiteral("A"));
    kit.manager().publishReceivers();
    QWidget board;
    SoftBackground::apply(&board);
    UIScaleController::shared().addRoot(&board);
    auto* column = new QVBoxLayout(&board);
    // One row for each size with five strips in it: the four channels listed and the silent copy
    // of B.
    for (const StripSize size : StripSize::allCases()) {
        auto* row = new QHBoxLayout;
        row->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        for (const QString& id : {QStringLiteral("A/rx1"), QStringLiteral("A/rx2"), QStringLiteral("B/rx1"),
                                  QStringLiteral("C/rx1")}) {
            // "A/rx1" gives "A". Locks and block reasons belong to the receiver, while the strip
            // needs both the receiver and the channel.
            const QString receiver = id.section(u'/', 0, 0);
            // Receiver and channel are both dereferenced, so the ids in the list must be among
            // those feed() made.
            auto* strip = new D6KStrip({*kit.manager().receiver(receiver), *kit.manager().channel(id)}, size,
                                       kit.manager(), &board);
            // The strip is told its block reason from outside. It is asked for each receiver, and
            // C is the one that was locked.
            strip->setBlockReason(kit.manager().writes().writeBlockReason(receiver));
            strip->setSelected(id == u"A/rx1");
            row->addWidget(strip, 0, Qt::AlignTop);
        }
        // A receiver silent for 12 s: not responding.
        D6KReceiver silent = *kit.manager().receiver(QStringLiteral("B"));
        // Changes a copy, so B in the manager keeps its own time and the next size starts from the
        // same state. The 12 s are counted back from the clock of the kit, not from the time of
        // the machine.
        silent.lastSeen = kit.clock().now().addSecs(-12);
        // Index 1 is the second channel, rx2, so this strip is another channel of B than the slow
        // one beside it.
        auto* offline = new D6KStrip({silent, silent.channels.at(1)}, size, kit.manager(), &board);
        row->addWidget(offline, 0, Qt::AlignTop);
        column->addLayout(row);
    }
    board.resize(900, 1200);
    shot(&board, QStringLiteral("d6000_strips") + suffix);
    // Ends what start() began above, while the kit and the board still exist.
    kit.manager().stop();
}

void sheetShots(const QString& suffix)
{
    D6000TestKit kit;
    language();
    feed(kit);
    // Found now: Stage (in use), a new one, one with an error, one removed; Side and Drums missing.
    kit.manager().removal().removeDevices({QStringLiteral("E")});
    // Stage is found at the address it was fed with. B and C are not reported here, which is what
    // makes them missing.
    kit.found(QStringLiteral("10.0.0.20"), QStringLiteral("A"), QStringLiteral("Stage"));
    kit.found(QStringLiteral("10.0.0.31"), QStringLiteral("D"), QStringLiteral("Monitor rack"));
    // X is the row with the error: it reports a product that none of the fed receivers has.
    kit.found(QStringLiteral("10.0.0.40"), QStringLiteral("X"), QStringLiteral("Old unit"),
              QStringLiteral("SR 2050"));
    kit.found(QStringLiteral("10.0.0.41"), QStringLiteral("E"), QStringLiteral("Spare"),
              QStringLiteral("EM 6000 Dante"));
    D6KAddReceiversSheet sheet(kit.manager());
    UIScaleController::shared().addRoot(&sheet, true);
    // Goes through the model of the sheet in place of a click, so the row of D is caught in the
    // state that follows an add.
    sheet.model().add({QStringLiteral("D")});
    sheet.resize(700, 600);
    shot(&sheet, QStringLiteral("d6000_add_sheet") + suffix);
}

/// The inspector alone: empty, one channel and three with pending marks, in
/// sync and not, and the risky-change question over it.
void inspectorShots(const QString& suffix)
{
    D6000TestKit kit;
    language();
    feed(kit);
    // Stage's first channel: its transmitter follows; the second one's does not.
    kit.manager().handle(parsed(QStringLiteral(R"({
        "rx1":{"sync_settings":{"gain":12,"low_cut_frequency":1,"display":1},"skx":{"gain":"12 dB","lowcut":"60 Hz",
               "display":"Name","capsule":"MMD 945"}},
        "rx2":{"sync_settings":{"gain":0,"low_cut_frequency":3,"display":0},"skx":{"gain":"-3 dB","lowcut":"60 Hz",
               "display":"Name"}}})")),
                         QStringLiteral("A"));
    kit.manager().publishReceivers();
    // The inspector comes in without a parent and becomes a child of the new host. The host is
    // returned as a plain pointer that the caller owns: each block below puts it into a
    // unique_ptr, which deletes both.
    const auto frame = [](D6000Inspector* inspector) {
        auto* host = new QWidget;
        UIScaleController::shared().addRoot(host);
        auto* column = new QVBoxLayout(host);
        column->setContentsMargins(0, 0, 0, 0);
        inspector->setParent(host);
        column->addWidget(inspector);
        // Points, as the pages size the pane: the 150 % shots are as wide as there.
        host->resize(UIScale::px(host, 360), UIScale::px(host, 1000));
        return host;
    };
    {
        auto* inspector = new D6000Inspector({});
        std::unique_ptr<QWidget> host(frame(inspector));
        // Replaces the height set by frame(), since the empty pane needs less. At a factor of 1.5
        // the 360 by 400 points become 540 by 600 pixels.
        host->resize(UIScale::px(host.get(), 360), UIScale::px(host.get(), 400));
        shot(host.get(), QStringLiteral("d6000_inspector_empty") + suffix);
    }
    {
        auto* inspector = new D6000Inspector({QStringLiteral("A/rx1")});
        std::unique_ptr<QWidget> host(frame(inspector));
        shot(host.get(), QStringLiteral("d6000_inspector_in_sync") + suffix);
        // The same pane moves on to the other channel. For rx1 the settings 12, 1 and 1 match the
        // "12 dB", "60 Hz" and "Name" of its transmitter. For rx2 all three differ: 0 against "-3
        // dB", 3 against "60 Hz" and 0 against "Name".
        inspector->setChannelIds({QStringLiteral("A/rx2")});
        shot(host.get(), QStringLiteral("d6000_inspector_out_of_sync") + suffix);
        // Controls are found by object name and used without a check, so these names must stay the
        // same as in the inspector.
        auto* af = inspector->findChild<QComboBox*>(QStringLiteral("d6i_afPicker"));
        af->setCurrentIndex(af->findText(QStringLiteral("+3 dB")));
        // QComboBox sends activated() for a choice by the user only, not for setCurrentIndex().
        // Without this line the box would show +3 dB but the inspector would not hear of an edit.
        Q_EMIT af->activated(af->currentIndex());
        // Stands for typing a frequency and confirming it. With the AF level there are now two
        // edits pending; the "one" in the file name counts channels.
        Q_EMIT inspector->findChild<NumberEntryText*>(QStringLiteral("d6i_frequency"))
            ->committed(540.0, false);
        shot(host.get(), QStringLiteral("d6000_inspector_one_pending") + suffix);
        // The question is a sheet over the window; it is grabbed there and cancelled.
        QTimer::singleShot(300, host.get(), [&host, &suffix] {
            // Searches below the host, so the question has to be a descendant of it. Without a box
            // nothing is saved or clicked.
            if (auto* box = host->findChild<QMessageBox*>()) {
                const QString path = g_folder + QStringLiteral("/d6000_inspector_confirm") + suffix + g_look +
                                     QStringLiteral(".png");
                // Saved directly and not through shot(), which would show the host again and wait
                // in one more event loop inside this one.
                host->grab().save(path);
                qInfo("%s", qPrintable(path));
                // The box must be closed in either case, or apply() would go on waiting and the
                // run would stop here.
                box->button(QMessageBox::Cancel) ? box->button(QMessageBox::Cancel)->click()
                                                 : box->buttons().first()->click();
            }
        });
        // The timer has to be set before this call, because the question waits for its answer in
        // here. After 300 ms the timer takes the picture and cancels, and only then does the call
        // return. Its function uses host and suffix by reference, which both live until then.
        inspector->apply();
    }
    {
        auto* inspector =
            new D6000Inspector({QStringLiteral("A/rx1"), QStringLiteral("A/rx2"), QStringLiteral("B/rx1")});
        std::unique_ptr<QWidget> host(frame(inspector));
        auto* mute = inspector->findChild<QComboBox*>(QStringLiteral("d6i_mute"));
        // Only the signal is sent and the box itself is not moved: the index in the signal carries
        // the choice. A/rx1 was fed as unmuted, A/rx2 as muted and B/rx1 without a mute value, so
        // one edit meets three different starting points.
        Q_EMIT mute->activated(mute->findText(QStringLiteral("Muted")));
        auto* gain = inspector->findChild<QComboBox*>(QStringLiteral("d6i_gainPicker"));
        Q_EMIT gain->activated(gain->findText(QStringLiteral("9 dB")));
        shot(host.get(), QStringLiteral("d6000_inspector_three_pending") + suffix);
    }
}

/// The common settings sheet over mixed channels (blank rows), blocked and
/// not, one channel's settings (full, and locked), and the dashboard tiles
/// at sizes 0 and 1.
void commonAndTileShots(const QString& suffix)
{
    D6000TestKit kit;
    language();
    feed(kit);
    {
        D6KCommonSettingsSheet sheet(
            {QStringLiteral("A/rx1"), QStringLiteral("A/rx2"), QStringLiteral("B/rx1")});
        UIScaleController::shared().addRoot(&sheet, true);
        shot(&sheet, QStringLiteral("d6000_common_settings") + suffix);
    }
    {
        // One locked receiver is enough: A alone could be written, but C in the selection blocks
        // the sheet.
        D6KCommonSettingsSheet sheet({QStringLiteral("A/rx1"), QStringLiteral("C/rx1")});
        UIScaleController::shared().addRoot(&sheet, true);
        shot(&sheet, QStringLiteral("d6000_common_settings_blocked") + suffix);
    }
    for (const QString& id : {QStringLiteral("A/rx1"), QStringLiteral("C/rx1")}) {
        D6KChannelSettingsSheet sheet(id);
        UIScaleController::shared().addRoot(&sheet, true);
        // Keeps the width the sheet chose and sets only the height.
        sheet.resize(sheet.width(), 900);
        // Only the receiver goes into the name, as in d6000_channel_settings_A. Two channels of
        // one receiver would write the same file.
        shot(&sheet, QStringLiteral("d6000_channel_settings_") + id.section(u'/', 0, 0) + suffix);
    }
    {
        // A new group: the ring on the first colour no group uses.
        SharedInstance<DeviceGroupStore>::reset();
        DeviceGroupStore::shared().create(QStringLiteral("Band"), QStringLiteral("blue"), {"B/rx1"},
                                          D6000PageModel::kGroupKey);
        // Made after the store was reset and filled, because it is handed the store that is shared
        // at this moment.
        D6000PageModel model(kit.manager(), DeviceGroupStore::shared(), D6000View::removableIds());
        // Must come before groupEditor() is dereferenced below, as it opens the editor the sheet
        // works on.
        model.newGroup({QStringLiteral("A/rx1"), QStringLiteral("A/rx2"), QStringLiteral("C/rx1")});
        D6KGroupEditorSheet sheet(*model.groupEditor());
        UIScaleController::shared().addRoot(&sheet, true);
        shot(&sheet, QStringLiteral("d6000_group_editor") + suffix);
        SharedInstance<DeviceGroupStore>::reset();
    }
    for (const int size : {0, 1}) {
        QWidget host;
        SoftBackground::apply(&host);
        UIScaleController::shared().addRoot(&host);
        auto* column = new QVBoxLayout(&host);
        column->addWidget(new D6000TilesSection(D6000TilesSection::tileWidth(size), size, nullptr, &host));
        // Takes up the height left over, so the tiles stay together at the top.
        column->addStretch(1);
        host.resize(size == 0 ? 720 : 900, 640);
        shot(&host, QStringLiteral("d6000_tiles_") + QString::number(size) + suffix);
    }
}

/// The inspector's receiver, network, meter, scan and walk test parts, each
/// section opened for the shot.
void sectionShots(const QString& suffix)
{
    D6000TestKit kit;
    language();
    // Set before any inspector is built, so that these sections are open from the first shot on.
    for (const char* key : {"d6000.inspector.receiver", "d6000.inspector.meters", "d6000.inspector.walktest",
                            "d6000.inspector.coordination"})
        UserDefaults::standard().set(QString::fromLatin1(key), true);
    // Closed, because the panes below have fixed heights and these two sections would take room
    // from the others.
    UserDefaults::standard().set(QStringLiteral("d6000.inspector.channel"), false);
    UserDefaults::standard().set(QStringLiteral("d6000.inspector.transmitter"), false);
    // Brightness and network each have a feature switch of their own, which is turned on before
    // the receiver section is built.
    UserDefaults::standard().set(SystemFeature(SystemFeature::d6kBrightness).key(), true);
    UserDefaults::standard().set(SystemFeature(SystemFeature::d6kNetwork).key(), true);
    feed(kit);
    kit.manager().handle(parsed(QStringLiteral(R"({"sys":{"clock":1,"clock_frequency_measured":"48.000 kHz",
        "brightness":60,"dante":{"name":"Stage-Rx","version":"4.2.1"}},
        "device":{"network":{"ipv4":{"auto":false,"mdns":true,"static_ipaddr":"10.0.0.20",
        "static_netmask":"255.255.255.0","static_gateway":"10.0.0.1"},"ipv4_dante":{"auto":true}}}})")),
                         QStringLiteral("A"));
    // Clock and brightness differ from those of A (1 and 60 there, 3 and 40 here), so the shot
    // with both receivers has mixed values to show.
    kit.manager().handle(parsed(QStringLiteral(R"({"sys":{"clock":3,"brightness":40}})")),
                         QStringLiteral("B"));
    kit.manager().coordination().setRFZone(QStringLiteral("Stage"), {QStringLiteral("A/rx1")});
    // A finished scan put in by hand, so the block has a result without a scan having run. Its
    // three points are 25 apart, with the peak of -71.5 in the middle.
    kit.manager().scans().insertResult({QStringLiteral("r1"),
                                        QStringLiteral("Stage RX2"),
                                        kit.clock().now(),
                                        {{600000, -92}, {600025, -71.5}, {600050, -88}}});
    kit.manager().publishReceivers();
    // Returns the frame and the inspector inside it. The unique_ptr owns both; the plain pointer
    // is good only as long as the frame lives.
    const auto host = [](const QSet<QString>& ids, int height) {
        auto frame = std::make_unique<QWidget>();
        UIScaleController::shared().addRoot(frame.get());
        auto* column = new QVBoxLayout(frame.get());
        column->setContentsMargins(0, 0, 0, 0);
        auto* inspector = new D6000Inspector(ids, frame.get());
        column->addWidget(inspector);
        // The width is in points and the height in pixels: at 1.5 the pane is 570 pixels wide, but
        // the height stays as passed.
        frame->resize(UIScale::px(frame.get(), 380), height);
        return std::pair{std::move(frame), inspector};
    };
    {
        auto [frame, inspector] = host({QStringLiteral("A/rx1")}, 1500);
        shot(frame.get(), QStringLiteral("d6000_sections_one_receiver") + suffix);
        // Opens the network editor in the pane already shown, so the two pictures differ by the
        // editor alone.
        inspector->receiverSection()->networkToggle()->setChecked(true);
        shot(frame.get(), QStringLiteral("d6000_sections_network") + suffix);
    }
    {
        auto [frame, inspector] = host({QStringLiteral("A/rx1"), QStringLiteral("B/rx1")}, 1100);
        shot(frame.get(), QStringLiteral("d6000_sections_several") + suffix);
    }
    {
        auto [frame, inspector] = host({QStringLiteral("A/rx1")}, 1500);
        // Started before the loop, so that the rows handled there fall into the running test.
        D6KWalkTest::shared().start(*kit.manager().channel(QStringLiteral("A/rx1")));
        for (int i = 0; i < 160; ++i) {
            // Moves the clock before each row, so the 160 rows lie 100 ms apart and make up 16 s.
            kit.clock().advance(100);
            // A fade from step 61 to 89 that grows by 0.9 dB a step to 26.1 dB and is gone at step
            // 90. Antenna B gets half of it.
            const double dip = i > 60 && i < 90 ? -(i - 60) * 0.9 : 0;
            // The link quality is 0 for the four steps 72 to 75, 400 ms within the fade. Otherwise
            // it runs from 200 to 230.
            const int lqi = i >= 72 && i < 76 ? 0 : 200 + (i % 7) * 5;
            // The remainders add a small ripple, and diversity changes sides every ten steps. At
            // step 72 A is at -58 - 10.8 - 2 = -70.8 dBm and B at -66 - 5.4 - 0 = -71.4 dBm, with
            // diversity on B. The second channel stays constant.
            kit.manager().handle(parsed(QStringLiteral(R"({"mm":[%1,%2]})")
                                            .arg(meterRow(-58 + dip - (i % 5), -66 + dip / 2 - (i % 3),
                                                          i % 20 < 10, lqi, -20, false),
                                                 meterRow(-80, -80, false, 100, -40, false))),
                                 QStringLiteral("A"));
        }
        kit.manager().publishReceivers();
        shot(frame.get(), QStringLiteral("d6000_sections_walk_running") + suffix);
        // Ends the test by the channel id it was started for. The same pane is then shot again.
        D6KWalkTest::shared().stop(QStringLiteral("A/rx1"), std::nullopt);
        shot(frame.get(), QStringLiteral("d6000_sections_walk_ended") + suffix);
    }
    {
        auto [frame, inspector] = host({QStringLiteral("A/rx2")}, 1500);
        // Started after the pane was built, so the pane has to follow the change by itself.
        kit.manager().scans().start(QStringLiteral("A"), 600000, 610000, 2);
        shot(frame.get(), QStringLiteral("d6000_sections_scanning") + suffix);
        // The scan is shot while it runs and ended here, before the pane and the kit are
        // destroyed.
        kit.manager().scans().stop();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    g_folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    g_language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en");
    // Makes missing parent folders too, and does nothing if the folder is there already.
    QDir().mkpath(g_folder);
    // Families and their views are registered once, before any page or sheet is built from them.
    AppFamilies::registerAll(FamilyRegistry::shared());
    AppFamilyViews::registerAll(FamilyViewRegistry::shared());
    UIScaleController::shared().install();
    const AppAppearance looks[] = {AppAppearance(AppAppearance::light), AppAppearance(AppAppearance::dark)};
    for (const AppAppearance look : looks) {
        look.apply();
        // Must follow the look of this round, as all pictures taken below carry it in their names.
        g_look = QLatin1Char('-') + look.rawValue() + QLatin1Char('-') + g_language;
        for (const double scale : {1.0, 1.5}) {
            // Set before the widgets of the round are made, so each is built at its scale and not
            // switched to it.
            UIScaleController::shared().setFactor(scale);
            const QString suffix = scale > 1 ? QStringLiteral("_150") : QString();
            emptyShots(suffix);
            plannedShots(suffix);
            pageShots(suffix);
            sheetShots(suffix);
            inspectorShots(suffix);
            commonAndTileShots(suffix);
            sectionShots(suffix);
        }
    }
    return 0;
}
