// A device tile offscreen on an offline station: online states, borders and
// opacity, meters, the signal block and parameter column, read-only tiles,
// in-place updates, the context menu and the removal question.

#include "devices/MeterStore.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/OfflineStoreKit.h"
#include "support/PromptWindow.h"
#include "support/StoreTestEnvironment.h"
#include "support/TestFonts.h"
#include "support/TestStore.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/chrome/AskerLink.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/glyphs/StatusDot.h"
#include "ui/kit/meters/VMeter.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/zadezavu/devicekit/DeviceNameCell.h"
#include "ui/zadezavu/tiles/DeviceTile.h"
#include "ui/zadezavu/tiles/TileParamBlock.h"
#include "ui/zadezavu/tiles/TileParts.h"
#include "ui/zadezavu/tiles/TileSignalBlock.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"

#include <QAction>
#include <QColor>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace {

/// The device's mirrored record with the members of patch put over it.
void patchTile(StationRead& store, qint64 id, const char* patch)
{
    // The pointers are followed unchecked: the device must already be in the store, and the patch
    // must be a JSON object.
    JSONValue::Object record = *StationLookups::device(store, id)->json.objectValue();
    const JSONValue::Object members = *JSONValue::parse(QByteArray(patch))->objectValue();
    // Only the top level is merged. A nested member such as capsule replaces the old one whole.
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        record.insert(it.key(), it.value());
    TestStore::ingest(store, QStringLiteral("/api/mts/paired/all/%1").arg(id), JSONValue(record));
}

// The two link qualities differ, 2 for the microphone and 3 for the IEM, so a label showing the
// wrong one is noticed. A level of 8 is low enough for the battery border.
const char* const kOnAir = R"({"state":"Connected","rssi":-70,"dominantAntenna":"b","micLqi":2,"iemLqi":3,
                              "batteryFillLevel":8})";

// Only places 2 and 3 differ from 0, so a meter that reads a neighbouring channel shows 0 and
// fails.
JSONValue tileMeterValue()
{
    return *JSONValue::parse(QByteArray(R"({"madi1In":{"peak":[0,0,-2,-10],"rms":[0,0,-3,-12]}})"));
}

bool shownIn(const QWidget* w, const QWidget* tile)
{
    // Most tests leave the tile unshown, and isVisible() would then be false for every part.
    // isVisibleTo() tells whether the part would be seen if the tile were shown.
    return w->isVisibleTo(tile);
}

} // namespace

// Kits, tiles and windows live inside the single tests, while the environment they need is held in
// m_env from init to cleanup. It is therefore there before them and goes after them.
class TestDeviceTile : public QObject
{
    Q_OBJECT
    std::unique_ptr<StoreTestEnvironment> m_env;

private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<StoreTestEnvironment>();
        // Settings changed by one test must not reach the next. The reset comes after the new
        // environment, so the next shared() is built in it.
        SharedInstance<AppSettings>::reset();
    }
    void cleanup()
    {
        // An answerer may capture locals of the test that has just ended.
        ConfirmPrompt::setAnswerer({});
        // Work still queued gets one turn of the event loop before the environment goes.
        QTest::qWait(1);
        m_env.reset();
    }

    void onlineStatesAndBorders()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        AppSettings& s = AppSettings::shared();
        DeviceTile tile(&kit.store, &TestStore::writes(kit.store), s);
        tile.setDevice(*StationLookups::device(kit.store, ear));
        // The simulator keeps its devices offline: low battery, neutral border, half opacity.
        patchTile(kit.store, ear, R"({"batteryFillLevel":8,"rssi":-60,"dominantAntenna":"a","micLqi":4})");
        // The tile takes up a changed record some time after the ingest. Once the battery has
        // arrived the rest of the same record is there too, so the following checks need no
        // polling.
        QTRY_COMPARE(tile.device().battery(), std::optional<qint64>(8));
        QVERIFY(!tile.isOnline());
        QVERIFY(!tile.lowBatteryBorder());
        QCOMPARE(tile.cardOpacity(), 0.5);
        // The last known battery level stays on show while offline, but the radio values do not:
        // antenna a, -60 dBm and quality 4 are in the record and still read as none.
        QCOMPARE(tile.battery()->percent(), std::optional<qint64>(8));
        QVERIFY(shownIn(tile.battery(), &tile));
        QCOMPARE(tile.antennaLetters()->litLetter(), QString());
        QCOMPARE(tile.signalBlock()->rssiLabel()->text(), "– dBm");
        QCOMPARE(tile.signalBlock()->dominantLabel()->text(), "–");
        QCOMPARE(tile.signalBlock()->interferenceLabel()->text(), "–");
        QCOMPARE(tile.signalBlock()->micLqiLabel()->text(), "–");

        // The same widgets take the online values.
        const TileSignalBlock* block = tile.signalBlock();
        patchTile(kit.store, ear, kOnAir);
        QTRY_VERIFY(tile.isOnline());
        QCOMPARE(tile.signalBlock(), block);
        QVERIFY(tile.lowBatteryBorder());
        // QColor stores alpha as an integer, so 0.7 comes back only approximately.
        QVERIFY(qAbs(tile.borderColor().alphaF() - 0.7) < 0.01);
        QCOMPARE(tile.cardOpacity(), 1.0);
        QCOMPARE(tile.antennaLetters()->litLetter(), "b");
        QCOMPARE(block->rssiLabel()->text(), "-70 dBm");
        // At -70 dBm two bars are lit, in orange.
        QVERIFY(block->rssiBars()->bars() == (TileTexts::RSSIBars{2, TileTone::orange}));
        QCOMPARE(block->dominantLabel()->text(), "B");
        QCOMPARE(block->micLqiLabel()->text(), "2/4");
        // The tone's own hue, made readable on the tile.
        QCOMPARE(block->micLqiLabel()->palette().color(QPalette::WindowText),
                 KitColors::ink(tileToneColor(TileTone::orange, &tile), block->palette()));
        // No IEM link: no IEM link quality even though the record has one.
        QCOMPARE(block->iemLqiLabel()->text(), "–");

        // Going offline shows every "none" form at once.
        patchTile(kit.store, ear, R"({"state":"Offline"})");
        // The patch changes the state alone; -70 dBm, antenna b and the link quality are still in
        // the record. The dashes therefore come from being offline, not from missing values.
        QTRY_VERIFY(!tile.isOnline());
        QCOMPARE(block->rssiLabel()->text(), "– dBm");
        QCOMPARE(block->rssiBars()->bars().lit, 0);
        QCOMPARE(block->dominantLabel()->text(), "–");
        QCOMPARE(block->interferenceLabel()->text(), "–");
        QCOMPARE(block->micLqiLabel()->text(), "–");
        QCOMPARE(tile.antennaLetters()->litLetter(), QString());
        QVERIFY(!tile.lowBatteryBorder());
    }

    // The signal read-outs change while shown: their digits keep one width.
    void signalReadOutsInSteadyDigits()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        DeviceTile tile(&kit.store, &TestStore::writes(kit.store), AppSettings::shared());
        tile.setDevice(*StationLookups::device(kit.store, ear));
        const TileSignalBlock* block = tile.signalBlock();
        // Proportional digits would make the text shift sideways with every new reading.
        for (const QLabel* readOut : {block->rssiLabel(), block->micLqiLabel(), block->iemLqiLabel()})
            QVERIFY(TestFonts::setInOneWidth(readOut));
    }

    void metersByTypeAndLinkMode()
    {
        OfflineStoreKit kit(true);
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        AppSettings& s = AppSettings::shared();
        DeviceTile hand(&kit.store, &TestStore::writes(kit.store), s);
        hand.setDevice(*StationLookups::device(kit.store, vox));
        // A handheld has a microphone and nothing to listen with, so the IEM and headphone parts
        // give way to a note in the signal block.
        QVERIFY(shownIn(hand.micColumn(), &hand));
        QVERIFY(!shownIn(hand.iemColumn(), &hand));
        QVERIFY(!shownIn(hand.headphoneGroup(), &hand));
        QVERIFY(shownIn(hand.signalBlock()->skmNote(), &hand));
        QVERIFY(!shownIn(hand.signalBlock()->iemLqiGroup(), &hand));

        // A stereo IEM from MADI 1 inputs 2 and 3.
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(2, ear, 8)));
        // Naming Madi1 as the source ties input 2 to the madi1In levels ingested below.
        kit.put(QStringLiteral("/api/audio/inputs/2"), QStringLiteral("inputSource"), JSONValue("Madi1"));
        DeviceTile tile(&kit.store, &TestStore::writes(kit.store), s);
        tile.setDevice(*StationLookups::device(kit.store, ear));
        QTRY_COMPARE(tile.iemLabel()->text(), "IEM L R");
        QVERIFY(shownIn(tile.iemMeter(1), &tile));
        TestStore::meters(kit.store).ingest(tileMeterValue(), &kit.store);
        // The left meter takes place 2 of the two arrays, peak -2 and rms -3; the right one takes
        // place 3, peak -10 and rms -12.
        QTRY_VERIFY(tile.iemMeter(0)->level() == (std::optional<MeterLevel>(MeterLevel{-2, -3})));
        QVERIFY(tile.iemMeter(1)->level() == (std::optional<MeterLevel>(MeterLevel{-10, -12})));
        // The ingested value covers madi1In alone, so the microphone meter has no level, which is
        // not the same as a level of 0.
        QVERIFY(!tile.micMeter()->level());
        QCOMPARE(tile.iemMeter(0)->sizeHint(), tile.micMeter()->sizeHint());

        // A mono mode: one meter and "IEM".
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(5, ear, 4)));
        QTRY_COMPARE(tile.iemLabel()->text(), "IEM");
        QVERIFY(!shownIn(tile.iemMeter(1), &tile));
    }

    /// A stereo pack's battery text beside both meters: where even its
    /// smallest size does not fit the tile, the runtime ends in an ellipsis
    /// instead of a glyph cut at the tile's edge.
    void batteryTextStaysWhole_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("grouped");
        // Three sizes, each with and without a group colour, make six rows.
        for (int size = 0; size < 3; ++size) {
            QTest::addRow("size %d", size) << size << false;
            QTest::addRow("size %d grouped", size) << size << true;
        }
    }
    void batteryTextStaysWhole()
    {
        QFETCH(int, size);
        QFETCH(bool, grouped);
        OfflineStoreKit kit(true);
        const qint64 ear = kit.addDevice("SEK", "IEM Bass");
        QVERIFY(QCoro::waitFor(TestStore::writes(kit.store).inEar().routeInputToDevice(2, ear, 8)));
        kit.put(QStringLiteral("/api/audio/inputs/2"), QStringLiteral("inputSource"), JSONValue("Madi1"));
        // A runtime of 305 minutes is 5 × 60 + 5, shown in full as "5 h 05 min". The plugged
        // headphones and the balance put the headphone values on the tile too.
        patchTile(kit.store, ear,
                  R"({"state":"Connected","batteryFillLevel":64,"batteryRuntime":305,
                      "headphonePlugState":"plugged","headphoneBalance":-20})");
        AppSettings& s = AppSettings::shared();
        s.setTileSize(size);
        DeviceTile tile(&kit.store, &TestStore::writes(kit.store), s);
        tile.setTileSize(size);
        // An ungrouped tile is left without any colour rather than given a neutral one.
        if (grouped)
            tile.setGroupColor(QColor(Qt::green));
        tile.setDevice(*StationLookups::device(kit.store, ear));
        QTRY_COMPARE(tile.iemLabel()->text(), "IEM L R");
        tile.show();
        // The text depends on the width the icon really gets, so the tile has to be shown and laid
        // out before anything is measured.
        QVERIFY(QTest::qWaitForWindowExposed(&tile));
        BatteryIcon* battery = tile.battery();
        QTRY_VERIFY(battery->width() > 0);
        // No runtime shown and an empty one are treated alike.
        const QString shown = battery->shownRuntime().value_or(QString());
        // Fonts and tile size decide which branch runs, and both outcomes are allowed. In the
        // second, "5 h…" would pass, because without its last character it is "5 h", a beginning
        // of the full text.
        if (battery->width() >= battery->sizeHint().width()) {
            QCOMPARE(shown, "5 h 05 min");
        } else {
            // Nothing at all where not even the ellipsis fits.
            QVERIFY2(shown.isEmpty() ||
                         (shown.endsWith(u'…') && QStringLiteral("5 h 05 min").startsWith(shown.chopped(1))),
                     qPrintable(shown));
        }
        // The icon's rectangle is carried into the tile's coordinates, and contains() asks for all
        // of it to lie inside, not just a part.
        const QRect onTile(battery->mapTo(&tile, QPoint()), battery->size());
        QVERIFY(tile.rect().contains(onTile));
    }

    void settingsSwitchPartsAndSize()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        AppSettings& s = AppSettings::shared();
        DeviceTile tile(&kit.store, &TestStore::writes(kit.store), s);
        tile.setDevice(*StationLookups::device(kit.store, ear));
        // The tile is 215 wide without the parameter column and 351 with it, so the column adds
        // 136.
        QCOMPARE(tile.width(), 215);
        QVERIFY(!shownIn(tile.paramBlock(), &tile));
        s.setTileMicGain(true);
        // A changed setting resizes the existing tile before the setter returns; nothing is polled
        // here.
        QCOMPARE(tile.width(), 351);
        QVERIFY(shownIn(tile.paramBlock(), &tile));
        // Neither 7 nor -1 is among the sizes 0 to 2 used in the battery test, yet the tile takes
        // both: 427 is above and 292 below the 351 it had.
        tile.setTileSize(7);
        QCOMPARE(tile.width(), 427);
        tile.setTileSize(-1);
        QCOMPARE(tile.width(), 292);

        // Everything off: the top row alone.
        for (auto set :
             {&AppSettings::setTileTypeBadge, &AppSettings::setTileRF, &AppSettings::setTileAntennas,
              &AppSettings::setTileMicMeter, &AppSettings::setTileIemMeter, &AppSettings::setTileBattery,
              &AppSettings::setTilePhonesFader, &AppSettings::setTileRSSIBars, &AppSettings::setTileRSSIdBm,
              &AppSettings::setTileDominant, &AppSettings::setTileInterference, &AppSettings::setTileMicLQI,
              &AppSettings::setTileIemLQI, &AppSettings::setTileMicGain})
            (s.*set)(false);
        // The rows that hold the parts must go with them, or an empty row would still take up
        // space.
        QVERIFY(!shownIn(tile.badgeRow(), &tile));
        QVERIFY(!shownIn(tile.middleRow(), &tile));
        QVERIFY(!shownIn(tile.signalBlock(), &tile));
        // The state dot and the name have no switch among those turned off, so an emptied tile
        // still tells which device it is and how it stands.
        QVERIFY(shownIn(tile.stateDot(), &tile));
        QCOMPARE(tile.shownName(), "Ear");
    }

    void parameterColumn()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        // Here the gain comes as the string "6" and still reads "Gain: 6 dB". The low cut of 60
        // reads OFF on this handheld, while the same 60 on the pack reads "60 Hz".
        patchTile(kit.store, vox, R"({"micPreampGain":"6","micLowCutHz":60,"capsule":{"name":"MD 9235"}})");
        patchTile(kit.store, ear,
                  R"({"micLowCutHz":60,"headphoneBalance":-30,"headphonePlugState":"plugged"})");
        AppSettings& s = AppSettings::shared();
        s.setTileMicInput(true);
        DeviceTile hand(&kit.store, &TestStore::writes(kit.store), s);
        hand.setDevice(*StationLookups::device(kit.store, vox));
        // The input row alone widens the tile but a handheld shows no MIC section.
        QCOMPARE(hand.width(), 351);
        QCOMPARE(hand.paramBlock()->shownLines(), QStringList());

        // The preset reaches the tile that already exists, so its lines are read again without
        // giving it the device anew.
        s.applyTilePreset(AppSettings::TilePreset::all);
        QCOMPARE(hand.paramBlock()->shownLines(),
                 (QStringList{"MIC", "Gain: 6 dB", "Low cut: OFF", "Out: –", "Link: –", "SKM: no IEM",
                              "Capsule: MD 9235 ·  · pad "}));
        DeviceTile pack(&kit.store, &TestStore::writes(kit.store), s);
        pack.setDevice(*StationLookups::device(kit.store, ear));
        // A negative balance leans left: -30 becomes "L 30". The phones read "–" although the
        // record says plugged, because the pack is offline.
        QCOMPARE(pack.paramBlock()->shownLines(),
                 (QStringList{"MIC", "Gain: 0 dB", "Low cut: 60 Hz", "Input: Auto", "Out: –", "Link: –",
                              "IEM", "In: –", "Bal.: L 30", "Mode: –", "Phones: –"}));
        // Only the state changes, and with it the plug state already in the record comes on show.
        patchTile(kit.store, ear, R"({"state":"Connected"})");
        QTRY_VERIFY(pack.paramBlock()->shownLines().contains("Phones: in"));
    }

    void readOnlyTile()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        // Without writes the tile has no way to change the station; the last argument makes it
        // read-only, with a lock in place of the editable name and no context menu.
        DeviceTile tile(&kit.store, nullptr, AppSettings::shared(), true);
        tile.setDevice(*StationLookups::device(kit.store, ear));
        QVERIFY(tile.lockBadge());
        QVERIFY(!tile.nameCell());
        QCOMPARE(tile.shownName(), "Ear");
        QVERIFY(!tile.makeContextMenu(&tile));
        // With this attribute Qt hands mouse events past the row and its children, so the controls
        // in it cannot be operated.
        QVERIFY(tile.middleRow()->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The same device on a tile with writes shows the opposite, so the lock and the missing
        // name cell come from the tile and not from the device.
        DeviceTile editable(&kit.store, &TestStore::writes(kit.store), AppSettings::shared());
        editable.setDevice(*StationLookups::device(kit.store, ear));
        QVERIFY(!editable.lockBadge());
        QVERIFY(editable.nameCell());
    }

    void contextMenuAndRemoval()
    {
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        const qint64 vox = kit.addDevice("SKM", "Vox");
        DeviceTile tile(&kit.store, &TestStore::writes(kit.store), AppSettings::shared());
        tile.setDevice(*StationLookups::device(kit.store, ear));
        // Made without a parent, the menu belongs to this pointer.
        std::unique_ptr<QMenu> menu(tile.makeContextMenu(nullptr));
        QStringList texts;
        for (QAction* a : menu->actions())
            texts.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(texts, (QStringList{"Identify", "-", "Move earlier", "Move later", "-", "Remove pairing…"}));

        // Separators count as actions too, so "Move later" has index 3 and "Remove pairing…" index
        // 5. The text list checked above guards these numbers.
        menu->actions()[3]->trigger();
        // Ear was paired first, so moving it one place later puts it behind Vox.
        QCOMPARE(StationPreferences::deviceOrder(kit.store), (QList<qint64>{vox, ear}));

        QList<ConfirmPrompt> asked;
        ConfirmPrompt::setAnswerer([&](QWidget*, const ConfirmPrompt& p) {
            asked.append(p);
            return false;
        });
        // Pairing and reordering came before this mark, so the writes looked at below are those
        // that follow the question.
        kit.mark();
        menu->actions()[5]->trigger();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, "Remove pairing of Ear?");
        QCOMPARE(asked[0].message, "Ear · SEK · SN " + StationLookups::device(kit.store, ear)->serial());
        QCOMPARE(asked[0].confirmText, "Remove");
        QCOMPARE(asked[0].cancelText, "Cancel");
        QVERIFY(asked[0].destructive);
        // Finding no writes proves something only once the queued work has had its chance to run.
        QVERIFY(WidgetsQuiet::settle());
        QVERIFY(kit.writes().isEmpty());
        QVERIFY(StationLookups::device(kit.store, ear));

        ConfirmPrompt::setAnswerer([](QWidget*, const ConfirmPrompt&) { return true; });
        // Called directly, the question takes the same way as from the menu; this time the answer
        // is yes.
        tile.askRemoval();
        // The device leaves the store only after the station has been written to, so its absence
        // is polled.
        QTRY_VERIFY(!StationLookups::device(kit.store, ear));
        QVERIFY(!kit.writes().isEmpty());
    }

    // The real box over the window: the tile does not wait in it. A tile
    // that goes while it is up (its list made anew) takes it along,
    // unanswered, and removes nothing; one made anew in its place gets the
    // answer and removes the pairing.
    void theRemovalQuestionLivesAsLongAsItsTile_data()
    {
        QTest::addColumn<bool>("leave");
        QTest::newRow("tile gone") << true;
        QTest::newRow("tile made anew, Remove") << false;
    }
    void theRemovalQuestionLivesAsLongAsItsTile()
    {
        QFETCH(bool, leave);
        OfflineStoreKit kit;
        const qint64 ear = kit.addDevice("SEK", "Ear");
        // The tile is made without a parent and handed to the window, and the test deletes it
        // itself while the box is up. A second call gives an equal tile for the same device.
        const auto makeTile = [&] {
            auto* tile = new DeviceTile(&kit.store, &TestStore::writes(kit.store), AppSettings::shared());
            tile->setDevice(*StationLookups::device(kit.store, ear));
            return tile;
        };
        PromptWindow window;
        DeviceTile* tile = window.hold(makeTile());
        QVERIFY(window.expose());
        kit.mark();
        tile->askRemoval();
        // This guarded pointer is how the test sees the box being deleted; a plain one would
        // dangle.
        const QPointer<QMessageBox> box = window.prompt();
        QVERIFY(box);
        QCOMPARE(box->text(), "Remove pairing of Ear?");
        if (leave) {
            delete tile;
            QTRY_VERIFY(!box);
            // Taking the box along must not count as an answer, least of all as Remove.
            QVERIFY(kit.writes().isEmpty());
            QVERIFY(StationLookups::device(kit.store, ear));
            return;
        }
        DeviceTile* next = window.hold(makeTile());
        // The question has to be handed on before the old tile is deleted. Otherwise the box would
        // go with that tile, as in the first row.
        AskerLink::succeed(tile, next);
        delete tile;
        // Read straight after the deletion, without polling: the box must have stayed up
        // throughout, not been closed and asked again.
        QVERIFY(box && box->isVisible());
        PromptWindow::confirmButton(*box)->click();
        // The tile that asked is gone by now, so the removal can only have come through its
        // successor.
        QTRY_VERIFY(!StationLookups::device(kit.store, ear));
    }
};

QTEST_MAIN(TestDeviceTile)
#include "tst_devicetile.moc"
