// The RF configuration page on offline and loopback stations: its rows, the
// read-only rule, the switch that writes at once, the questions whose
// default answer is Cancel, expansion, the offered bandwidths and the
// licence fix button.

#include "coordination/rfconfig/RFChangeFlow.h"
#include "fakes/FakeStation.h"
#include "fakes/FaultyOfflineStation.h"
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "support/OfflineStoreKit.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestFonts.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/ThreeWayPrompt.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/rf/ChannelDetails.h"
#include "ui/zadezavu/rf/FrequencyCommitField.h"
#include "ui/zadezavu/rf/RFChannelRow.h"
#include "ui/zadezavu/rf/RFConfigurationView.h"
#include "ui/zadezavu/rf/RFGlyphs.h"
#include "ui/zadezavu/rf/RFViolationFixButton.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationState.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/StationWrites.h"

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

/// Replaces one mirrored item's members, as a stream event would.
void patchItem(StationRead& store, const QString& path, const char* members)
{
    // An item the mirror does not hold yet, or one that is not an object, starts from an empty
    // object, so the patch can also create an item.
    JSONValue::Object record =
        store.resource(path).value_or(JSONValue::object({})).objectValue().value_or(JSONValue::Object{});
    // Both the parse and the object are used unchecked, so members must be valid JSON text with an
    // object at its top.
    const JSONValue::Object patch = *JSONValue::parse(QByteArray(members))->objectValue();
    // A key already present is overwritten and the others stay: patching {"frequency":522000}
    // moves the channel but leaves its power and state alone.
    for (auto it = patch.cbegin(); it != patch.cend(); ++it)
        record.insert(it.key(), it.value());
    // The merged record is handed over whole, so members the patch does not name reach the store
    // with their former values.
    TestStore::ingest(store, path, JSONValue(record));
}

} // namespace

// Every test builds its own store and, except for the button tested alone, its own page, then
// compares what the widgets show with what was written to the station. Questions never open a
// dialog: the answerers set in init() record them in m_prompts or m_questions and reply from
// m_confirm or m_answer. Tests that check writes first call mark() or clearRecords(), act, and
// then poll, since writes go out after the call returns.
class TestRFConfigurationView : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreTestEnvironment> m_env;
    QList<ConfirmPrompt> m_prompts;
    // False answers Cancel. init() puts it back, so a test that wants a change to go through has
    // to set it true itself.
    bool m_confirm = false;
    QList<ThreeWayPrompt> m_questions;
    ThreeWayPrompt::Answer m_answer = ThreeWayPrompt::Answer::cancel;

private Q_SLOTS:
    // The environment comes first, because the settings object dropped after it is created anew on
    // its next use and must then find this test's profile. The lists are emptied so that first()
    // and size() count this test's questions alone.
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        // The settings object reads the defaults of this test's profile.
        SharedInstance<AppSettings>::reset();
        m_prompts.clear();
        m_questions.clear();
        m_confirm = false;
        // Answering inside the callback keeps a modal dialog from blocking the test. The lambda
        // reads m_confirm at the time of the question, so a test may change its answer between two
        // questions.
        ConfirmPrompt::setAnswerer([this](QWidget*, const ConfirmPrompt& prompt) {
            m_prompts.append(prompt);
            return m_confirm;
        });
        ThreeWayPrompt::setAnswerer([this](QWidget*, const ThreeWayPrompt& question) {
            m_questions.append(question);
            return m_answer;
        });
    }
    // The answerers hold this object's pointer, so they are replaced by empty functions. The
    // settings go before the environment whose profile they read.
    void cleanup()
    {
        ConfirmPrompt::setAnswerer({});
        ThreeWayPrompt::setAnswerer({});
        SharedInstance<AppSettings>::reset();
        m_env.reset();
    }

    // The numbers of a row that change while it is shown keep their width.
    void readOutsInSteadyDigits()
    {
        OfflineStoreKit kit;
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.refreshNow();
        RFChannelRow* row = page.row(0);
        QVERIFY(row);
        const QList<const QWidget*> readOuts = {row->findChild<QLabel*>("channelNumber"),
                                                row->findChild<QLabel*>("connectedCount"),
                                                row->frequencyField()->findChild<QLineEdit*>()};
        // The null check has to come first: a renamed child makes findChild return null, and both
        // the width check and the failure text use the pointer.
        for (const QWidget* readOut : readOuts) {
            QVERIFY(readOut);
            QVERIFY2(TestFonts::setInOneWidth(readOut), qPrintable(readOut->objectName()));
        }
    }

    // The switch differs from the other RF changes: it asks nothing and starts no watch, and it
    // shows the mirror's value rather than the click's.
    void switchWritesAtOnceAndShowsTheMirror()
    {
        OfflineStoreKit kit;
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.refreshNow();
        RFChannelRow* row = page.row(0);
        QVERIFY(row);
        QVERIFY(row->activeSwitch()->isOn());
        kit.mark();
        row->activeSwitch()->click();
        // Still the mirror's value until the station's answer reaches it.
        QVERIFY(row->activeSwitch()->isOn());
        // value(0) gives an empty string while no write has arrived, so polling can start at once;
        // first() on an empty list would abort.
        QTRY_COMPARE(kit.writes().value(0), "PUT /api/rf/channels/0");
        // The body names the channel and the one changed member. Reading it with first() is
        // allowed because the line above has waited for the write.
        QCOMPARE(kit.bodies().first(), JSONValue::object({{"rfChannelId", 0}, {"rfState", "RfMuted"}}));
        QVERIFY(m_prompts.isEmpty());
        // No channel is being watched for lost devices, unlike after the power change in the large
        // scale test.
        QCOMPARE(page.flow()->watching(), std::nullopt);
        QTRY_VERIFY(!page.row(0)->activeSwitch()->isOn());
    }

    void coloursFollowALiveSwitchOfAppearance()
    {
        // Starting from an explicit light look makes the later step to dark a real change,
        // whatever look the desktop has.
        AppAppearance(AppAppearance::light).apply();
        OfflineStoreKit kit;
        patchItem(kit.store, "/api/rf/channels/0", R"({"frequency":522000})"); // a TV channel's centre
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.show(); // a window hears of a new application palette once it is on screen
        page.refreshNow();
        RFChannelRow* row = page.row(0);
        QCOMPARE(row->stateText(), "On air");
        auto* caption = row->findChild<QLabel*>("stateCaption");
        auto* count = row->findChild<QLabel*>("connectedCount");
        auto* entry = row->frequencyField()->findChild<QLineEdit*>();
        QVERIFY(caption && count && entry);
        // The restore button's symbol is drawn in its text's colour, so it
        // shows on the button's light face as well as on the dark one.
        const auto symbolColour = [&page] {
            // The pixmap is drawn afresh on each call, so the second use after the switch sees the
            // new icon and not a kept image.
            const QImage image =
                page.restoreButton()->icon().pixmap(page.restoreButton()->iconSize()).toImage();
            // Looks for the first fully opaque pixel. Edge pixels smoothed by the renderer have a
            // lower alpha and would not give a dependable colour.
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y).alpha() == 255)
                        return image.pixelColor(x, y).rgb();
            // An icon without an opaque pixel cannot pass by chance: this value has alpha 0, while
            // QColor::rgb() returns alpha 255 even for black.
            return QRgb(0);
        };
        QCOMPARE(symbolColour(), page.restoreButton()->palette().color(QPalette::ButtonText).rgb());
        // The drop banner's texts are white on its orange in either look.
        const auto bannerTexts = [&page] {
            QList<QRgb> colours;
            for (const char* name : {"dropHeadline", "dropDetail"})
                colours.append(page.dropBannerWidget()
                                   ->findChild<QLabel*>(name)
                                   ->palette()
                                   .color(QPalette::WindowText)
                                   .rgb());
            return colours;
        };
        // Two entries, one for the headline and one for the detail, in the order the loop above
        // reads them.
        const QList<QRgb> white{QColor(Qt::white).rgb(), QColor(Qt::white).rgb()};
        QCOMPARE(bannerTexts(), white);

        AppAppearance(AppAppearance::dark).apply();
        const QPalette dark = AppAppearance::darkPalette();
        // Palette changes reach widgets through the event loop, so this comparison polls. The ones
        // after it read at once and rely on that wait.
        QTRY_COMPARE(caption->palette().color(QPalette::WindowText), dark.color(QPalette::WindowText));
        // The count uses the muted placeholder role, so it is compared with a different palette
        // entry than the caption.
        QCOMPARE(count->palette().color(QPalette::WindowText), dark.color(QPalette::PlaceholderText));
        QCOMPARE(entry->palette().color(QPalette::Text), dark.color(QPalette::Text));
        QCOMPARE(symbolColour(), page.restoreButton()->palette().color(QPalette::ButtonText).rgb());
        QCOMPARE(bannerTexts(), white);
        // The station's colours stay whatever the look.
        QCOMPARE(row->stateColor(), KitColors::ink(KitColors::green(), row->palette()));
        // The look belongs to the whole application and the next tests run in the same process, so
        // it is handed back to the system's choice.
        AppAppearance(AppAppearance::system).apply();
    }

    // Two parts share one page: first the row's layout at a factor of 1.5, then the drop banner,
    // which must not push the content wider than the scroll area.
    void largeScaleWrapsTheRowAndTheBannerKeepsThePageInItsWindow()
    {
        OfflineStoreKit kit;
        for (const char* name : {"Vox 1", "Vox 2"}) {
            // The devices must be connected before the power change, so that one going offline
            // afterwards counts as a drop.
            const qint64 id = kit.addDevice("SKM", name, 0);
            patchItem(kit.store, QStringLiteral("/api/mts/paired/all/%1").arg(id),
                      R"({"state":"Connected"})");
        }
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.resize(1500, 700);
        UIScale::setRootFactor(&page, 1.5);
        page.show();
        RFChannelRow* row = page.row(0);
        // The cell is too narrow at this scale for one line: the entry keeps its room.
        QTRY_VERIFY(row->statusOnSecondLine());
        auto* entry = row->frequencyField()->findChild<QLineEdit*>();
        auto* unit = row->frequencyField()->findChild<QLabel*>();
        // QRect::right() is the last pixel inside the entry, so a greater x means that the unit
        // label shares no pixel with it.
        QTRY_VERIFY(unit->x() > entry->geometry().right());
        // At a factor of 1.5, a 30 point ring measures 30 × 1.5 = 45 pixels.
        QCOMPARE(row->findChild<QWidget*>("usageRing")->width(), 45);

        // Going straight to the flow skips the question that requestRFChange() would raise; the
        // subject here is what follows a change already made.
        page.flow()->applyRFChange(
            RFSettingChange{0, "txPower", JSONValue(20), JSONValue(50), "RF Power", "20 mW", "50 mW"});
        // The device is taken offline only once the flow watches channel 0, so the loss falls
        // inside the watch.
        QTRY_COMPARE(page.flow()->watching(), std::optional<qint64>(0));
        patchItem(kit.store, QStringLiteral("/api/mts/paired/all/%1").arg(kit.store.devices().first().id),
                  R"({"state":"Offline"})");
        // The comma expression drives the test clock: each poll without a banner advances it by
        // one check interval and yields false, so polling goes on. Once the banner exists, the
        // left side is true and the clock stands still.
        QTRY_VERIFY(page.flow()->dropBanner() ||
                    (m_env->clock().advance(RFChangeFlow::kCheckIntervalMs), false));
        QTRY_VERIFY(page.dropBannerWidget()->isVisible());
        QScrollArea* scroll = page.scrollArea();
        // Equal widths mean that the content fits the viewport exactly, with nothing to scroll
        // sideways.
        QTRY_COMPARE(scroll->widget()->width(), scroll->viewport()->width());
        // The button's right edge is mapped into page coordinates, since its own x is relative to
        // its parent inside the banner.
        QVERIFY(page.restoreButton()->mapTo(&page, QPoint(page.restoreButton()->width(), 0)).x() <=
                scroll->viewport()->width());
    }

    // An active channel reads "On air" only while an antenna serves it. The test takes all four
    // away and then gives one back.
    void activeChannelWithoutConnectedAntenna()
    {
        OfflineStoreKit kit;
        // With no antennas in the store the list is empty and nothing is patched, so the loop does
        // not invent ports on a station that has none.
        for (const QString& port :
             kit.store.antennas().isEmpty() ? QStringList{} : QStringList{"a", "b", "c", "d"})
            patchItem(kit.store, "/api/rf/antennas/" + port, R"({"state":"Unconnected"})");
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.refreshNow();
        QCOMPARE(page.row(0)->stateText(), "No antenna");
        QCOMPARE(page.row(0)->stateColor(), KitColors::ink(KitColors::orange(), page.row(0)->palette()));
        QVERIFY(
            page.row(0)->stateTipText().startsWith("RF 1 is not on air – no connected antenna serves it"));
        // One antenna is enough: a becomes Initialized while b, c and d stay Unconnected, and the
        // row is on air again.
        patchItem(kit.store, "/api/rf/antennas/a", R"({"state":"Initialized"})");
        page.refreshNow();
        QCOMPARE(page.row(0)->stateText(), "On air");
        // The tip explains a problem, so it is empty once the channel is on air.
        QCOMPARE(page.row(0)->stateTipText(), QString());
    }

    void changeQuestionCancelsByDefault()
    {
        OfflineStoreKit kit;
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.refreshNow();
        // The new value stands before the old one, and the texts follow the same order: 20 is
        // sent, and the title reads "50 mW → 20 mW".
        const RFSettingChange change{0,          "txPower", JSONValue(20), JSONValue(50),
                                     "RF Power", "20 mW",   "50 mW"};
        kit.mark();
        page.requestRFChange(change);
        QTRY_COMPARE(m_prompts.size(), 1);
        QVERIFY(m_prompts.first().destructive); // Return answers Cancel
        QCOMPARE(m_prompts.first().title, "Change RF 1 RF Power: 50 mW → 20 mW?");
        QCOMPARE(m_prompts.first().confirmText, "Change");
        // A cancelled change must not stay pending, or it could stand in the way of the next
        // request.
        QCOMPARE(page.pendingRFChange(), std::nullopt);
        // Nothing can be polled for when no write is expected, so the test lets outstanding work
        // finish before it looks at the list.
        QVERIFY(WidgetsQuiet::settle());
        QCOMPARE(kit.writes(), QStringList());

        m_confirm = true;
        page.requestRFChange(change);
        // The mark was set before the first request, so exactly one entry shows both that Cancel
        // wrote nothing and that Change wrote once.
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/rf/channels/0"});
        QCOMPARE(kit.bodies().first(), JSONValue::object({{"rfChannelId", 0}, {"txPower", 20}}));
    }

    void detailsPickerRaisesTheQuestion()
    {
        OfflineStoreKit kit;
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.setExpanded(0, true);
        page.refreshNow();
        ChannelDetails* details = page.details(0);
        // The page is never shown here, so isVisible() would be false in any case; isHidden()
        // tells whether the details themselves were hidden.
        QVERIFY(details && !details->isHidden());
        QComboBox* power = details->picker("txPower");
        // findText() returns -1 when no entry has this text, and that index must not go out with
        // the signal.
        const int twenty = power->findText("20 mW ERP");
        QVERIFY(twenty >= 0);
        // The signal is emitted by hand because Qt sends activated for a user's choice and not for
        // an index set from code.
        Q_EMIT power->activated(twenty);
        QTRY_COMPARE(m_prompts.size(), 1);
        QVERIFY(m_prompts.first().message.startsWith("Changing RF Power changes the range"));
        // The picker still shows the station's value.
        QCOMPARE(power->currentText(), "50 mW ERP");
    }

    // Each row names the language switched to and the ends of two tooltips in it, so the switch is
    // tried in both directions.
    void detailsFollowALiveLanguageSwitch_data()
    {
        QTest::addColumn<bool>("estonian");
        QTest::addColumn<QString>("powerTipEnd");
        QTest::addColumn<QString>("startupTipEnd");
        QTest::newRow("et") << true
                            << "väiksem vähendab häireid teistele süsteemidele. Muutmine küsib kinnitust"
                            << "nagu enne väljalülitamist (Last state). Muutmine küsib kinnitust";
        QTest::newRow("en")
            << false << "lower reduces interference with other systems. Changing asks for confirmation"
            << "as before shutdown (Last state) after the base station starts. Changing asks for "
               "confirmation";
    }

    void detailsFollowALiveLanguageSwitch()
    {
        QFETCH(bool, estonian);
        QFETCH(QString, powerTipEnd);
        QFETCH(QString, startupTipEnd);
        const AppLanguage language = estonian ? AppLanguage::et : AppLanguage::en;
        // The page is built in the other language, so the expected texts can only come from the
        // later switch and not from construction.
        AppSettings::shared().setLanguage(estonian ? AppLanguage::en : AppLanguage::et);
        OfflineStoreKit kit;
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.setExpanded(0, true);
        page.refreshNow();
        ChannelDetails* details = page.details(0);
        QVERIFY(details);

        AppSettings::shared().setLanguage(language);
        // The first tooltip is polled until the page has followed the new language; the second is
        // read straight after it.
        QTRY_VERIFY(details->picker("txPower")->toolTip().endsWith(powerTipEnd));
        QVERIFY(details->picker("rfStateOnStartup")->toolTip().endsWith(startupTipEnd));
        // The row labels and the start-up choices are the station's own
        // terms and read the same in both languages.
        QStringList labels;
        for (const QLabel* label : details->findChildren<QLabel*>())
            labels << label->text();
        // The whole list is compared, so the order of the labels counts and an added label in the
        // details fails here too.
        QCOMPARE(labels, (QStringList{"Bandwidth", "RF Power", "RF Startup"}));
        QVERIFY(details->picker("txPower")->toolTip().startsWith("RF Power: 50 mW ERP – "));
        QComboBox* startup = details->picker("rfStateOnStartup");
        QCOMPARE(startup->itemText(0), "Active");
        QCOMPARE(startup->itemText(2), "Last state");
    }

    void frequencyEntryAsksWithASuggestion()
    {
        OfflineStoreKit kit;
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.show();
        page.refreshNow();
        FrequencyCommitField* field = page.row(0)->frequencyField();
        // Records hold kHz and the entry shows MHz with three decimals: 520000 reads as "520.000".
        QCOMPARE(field->lineEdit()->text(), "520.000");
        // Onto RF 2 (560 MHz): the question offers the nearest free TV centre.
        m_answer = ThreeWayPrompt::Answer::second;
        kit.mark();
        // 561000 kHz is 1 MHz from RF 2's centre, which is what brings up the overlap warning
        // checked below.
        Q_EMIT field->committed(561000);
        QTRY_COMPARE(m_questions.size(), 1);
        const ThreeWayPrompt& question = m_questions.first();
        QCOMPARE(question.title, "Change RF 1 frequency to 561.000 MHz?");
        // The default is checked on the recorded question, because the reply given here is the
        // second answer and would not reveal it.
        QCOMPARE(question.defaultAnswer, ThreeWayPrompt::Answer::cancel);
        QVERIFY(question.message.contains("⚠ OVERLAP"));
        QVERIFY(question.secondText.startsWith("Use "));
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/rf/channels/0"});
        // The suggestion: a TV channel centre clear of RF 2, in whole kHz.
        const double sent = kit.bodies().first()["frequency"]->doubleValue().value_or(0);
        QVERIFY(sent != 561000);
        // Only a centre maps to itself: 522000 gives 522 MHz, whose channel has its centre at 522,
        // and so 522000 again. An off-centre value would come back changed.
        QCOMPARE(sent, RFPlanning::tvChannel(sent / 1000).centerMHz * 1000);
        // The planner's own overlap check is run on the value sent, against the channels now in
        // the store.
        QVERIFY(RFPlanning::overlapIfSet(0, sent / 1000, std::nullopt, kit.store.rfChannels()).isEmpty());
    }

    // Works over a loopback connection instead of the offline kit. Every editor is made visible
    // first, so that each is seen to be locked and not merely absent.
    void readOnlyPageLocksEveryEditor()
    {
        FakeStation fake;
        QVERIFY(fake.listen());
        FaultyOfflineStation station(fake, OfflineStation::create("T", "purple", false, false));
        TestStore storeHolder;
        StationRead& store = *storeHolder;
        // waitFor() runs the event loop until the connection attempt has ended, so the patches
        // below are laid over a mirror that is already connected.
        QCoro::waitFor(TestStore::connection(store).connect(fake.host(), QStringLiteral("pw"), false));
        // 606 MHz lies between the TV centres 602 and 610, which brings up the TV centre button;
        // the violation flag does the same for the fix button.
        patchItem(store, "/api/rf/channels/0", R"({"frequency":606000,"rfRestrictionViolation":true})");
        TestStore::ingest(store, ResourcePaths::kRestrictions,
                          *JSONValue::parse(QByteArray(
                              R"({"allowedFreq":[{"start":470000,"end":700000,"powerLimit":20}]})")));
        TestStore::usage(store).setUserLock(true);
        // The reason is dereferenced, so this has to come after the lock is set: without a reason
        // to refuse edits the optional would be empty.
        const QString locked = "Editing is locked: " + *StationNotices::readOnlyReason(store);
        RFConfigurationView page(&TestStore::writes(store), &TestStore::connection(store), nullptr);
        page.setExpanded(0, true);
        page.refreshNow();
        QVERIFY(!page.readOnlyNote()->isHidden());
        RFChannelRow* row = page.row(0);
        QVERIFY(!row->activeSwitch()->isEnabled());
        QCOMPARE(row->activeSwitch()->toolTip(), locked);
        QVERIFY(!row->frequencyField()->isEnabled());
        // These buttons are checked in pairs, shown and then disabled, since a hidden button would
        // pass the second check without proving the lock.
        QVERIFY(!row->tvCentreButton()->isHidden());
        QVERIFY(!row->tvCentreButton()->isEnabled());
        QCOMPARE(row->tvCentreButton()->toolTip(), locked);
        QVERIFY(!row->fixButton()->isHidden());
        QVERIFY(!row->fixButton()->isEnabled());
        QCOMPARE(row->fixButton()->toolTip(), locked);
        QVERIFY(!page.details(0)->picker("bandwidthMode")->isEnabled());
        QCOMPARE(page.details(0)->picker("txPower")->toolTip(), locked);

        // A change confirmed meanwhile sends nothing and shows the reason.
        m_confirm = true;
        // Clears what connecting has recorded, so that the empty list expected below speaks of
        // this change alone.
        station.clearRecords();
        page.requestRFChange(
            RFSettingChange{0, "txPower", JSONValue(20), JSONValue(50), "RF Power", "20 mW", "50 mW"});
        // The question is still asked on a locked page. The refusal comes after the answer, which
        // covers a lock set while the question is open.
        QTRY_COMPARE(m_prompts.size(), 1);
        QTRY_COMPARE(StationNotices::lastError(store), StationNotices::readOnlyReason(store));
        QCOMPARE(station.writeLines(), QStringList());
        // Ends the session while the station and its loopback server, both locals of this test,
        // still exist.
        TestStore::connection(store).disconnect();
    }

    void expansionIsStoredAppWide()
    {
        OfflineStoreKit kit;
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.setExpanded(3, true);
        page.setExpanded(1, true);
        // Rows were opened as 3 and then 1 but are stored as "1,3": the text is sorted and does
        // not depend on the order of clicks.
        QCOMPARE(UserDefaults::standard().string("rfExpandedChannels"), std::optional<QString>("1,3"));
        page.setExpanded(3, false);
        QCOMPARE(UserDefaults::standard().string("rfExpandedChannels"), std::optional<QString>("1"));

        // Every row open, the scan row closed: all open; then all closed.
        page.setExpanded(0, true);
        // Rows 0 and 1 are open already, yet the toggle opens instead of closing, because the scan
        // row counts as well and is still closed.
        page.toggleAllRows();
        QCOMPARE(page.expanded(), (QSet<qint64>{0, 1}));
        QVERIFY(page.scanExpanded());
        page.toggleAllRows();
        QCOMPARE(UserDefaults::standard().string("rfExpandedChannels"), std::optional<QString>(""));
        QVERIFY(!page.scanExpanded());
        RFConfigurationView other(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        page.setExpanded(1, true);
        // The second page existed before the row was opened on the first, and it sees the change
        // at once, without a refresh or a turn of the event loop.
        QCOMPARE(other.expanded(), QSet<qint64>{1});
    }

    void offeredBandwidths()
    {
        OfflineStoreKit kit;
        RFConfigurationView page(&TestStore::writes(kit.store), &TestStore::connection(kit.store), nullptr);
        const RFChannel first = kit.store.rfChannels().first();
        // Without a licence limit or the 10 MHz setting, 6000 and 8000 kHz are offered.
        QCOMPARE(page.allowedBandwidths(first), (QList<qint64>{6000, 8000}));
        AppSettings::shared().setAllow10MHz(true);
        QCOMPARE(page.allowedBandwidths(first), (QList<qint64>{6000, 8000, 10000}));
        AppSettings::shared().setAllow10MHz(false);
        // A limit of 7000 kHz leaves 6000 and removes 8000. The range 470000 to 700000 contains
        // the channel, so its limit applies.
        TestStore::ingest(kit.store, ResourcePaths::kRestrictions,
                          *JSONValue::parse(QByteArray(
                              R"({"allowedFreq":[{"start":470000,"end":700000,"bandwidthLimit":7000}]})")));
        QCOMPARE(page.allowedBandwidths(first), QList<qint64>{6000});
        // The setting is off again by now, yet 10000 is offered: a licence limit of 12000 admits
        // it without the setting.
        TestStore::ingest(kit.store, ResourcePaths::kRestrictions,
                          *JSONValue::parse(QByteArray(
                              R"({"allowedFreq":[{"start":470000,"end":700000,"bandwidthLimit":12000}]})")));
        QCOMPARE(page.allowedBandwidths(first), (QList<qint64>{6000, 8000, 10000}));
    }

    void fixButtonOnItsOwn()
    {
        OfflineStoreKit kit;
        // A power of 50 against the limit of 20 set below gives the button one thing to mend, so
        // power(20) is the whole list of fixes.
        patchItem(kit.store, "/api/rf/channels/0", R"({"txPower":50,"rfRestrictionViolation":true})");
        TestStore::ingest(kit.store, ResourcePaths::kRestrictions,
                          *JSONValue::parse(QByteArray(
                              R"({"allowedFreq":[{"start":470000,"end":700000,"powerLimit":20}]})")));
        RFViolationFixButton button(&TestStore::writes(kit.store));
        // The channel is passed in after the record and the restrictions are in the store, so the
        // fixes are worked out from both.
        button.setChannel(kit.store.rfChannels().first());
        QCOMPARE(button.fixes(), QList<RFViolationFix>{RFViolationFix::power(20)});
        QVERIFY(!button.isHidden());
        QCOMPARE(button.text(), "Fix…");
        QCOMPARE(button.toolTip(), "Lower RF Power to 20 mW (asks for confirmation)");
        kit.mark();
        button.click();
        // There is no polling here: the button asks during click(), so the question is recorded by
        // the time the call returns.
        QCOMPARE(m_prompts.size(), 1);
        QVERIFY(m_prompts.first().destructive);
        QCOMPARE(m_prompts.first().title, "Change RF 1 RF Power: 50 mW → 20 mW?");
        QCOMPARE(kit.writes(), QStringList());
        m_confirm = true;
        // The first click was cancelled and left the button usable. A second one with the same fix
        // now writes once.
        button.click();
        QTRY_COMPARE(kit.writes(), QStringList{"PUT /api/rf/channels/0"});
        QCOMPARE(kit.bodies().first(), JSONValue::object({{"rfChannelId", 0}, {"txPower", 20}}));
    }
};

// Supplies a main() with a QApplication, which widgets need. The include below brings in the
// meta-object code, as the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestRFConfigurationView)
#include "tst_rfconfigurationview.moc"
