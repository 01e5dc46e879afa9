/*
 * Works a LevelHistoryPanel on a small station store and checks what the device rows, the buttons,
 * outside requests and the recording setting do to its chart and labels. A panel's ticks outlive
 * it in LevelHistorySelectionMemory, while requests and settings sit in shared instances, so
 * init() puts these back before each test. Tests that ask what carries over build a second panel,
 * or hide and show the same one. Child widgets are looked up by object name, which makes those
 * names part of what is tested.
 */
#include "foundation/settings/AppAppearance.h"
#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LevelHistoryStationKit.h"
#include "support/ManualClock.h"
#include "support/PeerNameChecks.h"
#include "support/StoreTestData.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "support/WidgetsQuiet.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/metering/LevelHistoryPanel.h"
#include "ui/metering/LevelHistoryView.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <memory>

class TestLevelHistoryPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    // Holds the store the panels are built on. Panels are locals of the tests, so they are gone
    // before cleanup() lets this go.
    std::unique_ptr<LevelHistoryStationKit> m_station;

    // The panel comes back already shown, since showing it is the moment at which a waiting
    // history request takes effect. Its width of 1200 is also the limit used for long names at the
    // end.
    [[nodiscard]] std::unique_ptr<LevelHistoryPanel> shownPanel() const
    {
        auto panel = std::make_unique<LevelHistoryPanel>(m_station->store());
        panel->resize(1200, 700);
        panel->show();
        return panel;
    }
    static QStringList titles(const LevelHistoryPanel& panel)
    {
        QStringList list;
        for (const LevelHistoryTrack& track : panel.chart()->tracks())
            list.append(track.title);
        return list;
    }

private Q_SLOTS:
    void init()
    {
        // The profile and the clock are in place before the shared objects are dropped, so what is
        // built anew afterwards finds them. The station needs the clock's time for its data.
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        SharedInstance<LevelHistory>::reset();
        SharedInstance<AppSettings>::reset();
        // The remembered ticks are not held by a SharedInstance, so the resets above do not reach
        // them. Left alone, the ticks of one test would show up in the next panel.
        LevelHistorySelectionMemory::refs().clear();
        setTestLanguage("en");
        m_station = std::make_unique<LevelHistoryStationKit>(m_clock->clock.now());
    }
    void cleanup()
    {
        // Taken down in the opposite direction: the station first, then the shared objects, and
        // the clock and profile last.
        m_station.reset();
        SharedInstance<AppSettings>::reset();
        SharedInstance<LevelHistory>::reset();
        m_clock.reset();
        m_profile.reset();
    }

    void labelsReadInBothLooks_data()
    {
        // "built" is the palette at construction and "shown" the one in force when the colours are
        // read. The two rows where they differ catch a colour worked out once and then kept.
        QTest::addColumn<QPalette>("built");
        QTest::addColumn<QPalette>("shown");
        const QPalette light = AppAppearance::lightPalette();
        const QPalette dark = AppAppearance::darkPalette();
        QTest::newRow("light") << light << light;
        QTest::newRow("dark") << dark << dark;
        QTest::newRow("light, then dark live") << light << dark;
        QTest::newRow("dark, then light live") << dark << light;
    }
    // Every label of the pane, the recording-off notice (orange), the note
    // under the chart (secondary at 70 %: 2.7:1), the rows' kinds and the
    // paused mark among them, reads at 4.5:1 on the window in either look,
    // also after a live switch of look.
    void labelsReadInBothLooks()
    {
        QFETCH(QPalette, built);
        QFETCH(QPalette, shown);
        const QPalette before = QApplication::palette();
        // A failed QVERIFY returns from the test at once, so a guard puts the application's
        // palette back on that way out too.
        const auto restore = qScopeGuard([&before] { QApplication::setPalette(before); });
        QApplication::setPalette(built);
        // Recording is off before the panel is built, so that the orange notice is among the
        // visible labels.
        AppSettings::shared().setLevelHistoryEnabled(false);
        auto panel = shownPanel();
        QApplication::setPalette(shown);
        // Lets the palette change be handled by the widgets before their label colours are read.
        QVERIFY(WidgetsQuiet::settle());
        QStringList low;
        int checked = 0;
        for (const QLabel* label : panel->findChildren<QLabel*>()) {
            // An empty label has no ink to judge. The paused mark is the exception and is measured
            // even while it has no text.
            if (label->text().isEmpty() && label->objectName() != u"levelHistoryPaused")
                continue;
            ++checked;
            // A translucent ink shows as its mix with the window.
            const QColor ink = label->palette().color(QPalette::WindowText);
            const QColor window = shown.color(QPalette::Window);
            // Mixes one channel by the ink's alpha: black at 0.7 on white gives 0 * 0.7 + 1 * 0.3
            // = 0.3. An opaque ink comes out unchanged.
            const auto mix = [a = ink.alphaF()](float top, float under) { return top * a + under * (1 - a); };
            const QColor seen =
                QColor::fromRgbF(mix(ink.redF(), window.redF()), mix(ink.greenF(), window.greenF()),
                                 mix(ink.blueF(), window.blueF()));
            const double ratio = KitColors::contrast(seen, window);
            if (ratio < KitColors::kTextContrast)
                low << QStringLiteral("%1 «%2» %3").arg(label->objectName(), label->text()).arg(ratio);
        }
        QVERIFY2(low.isEmpty(), qPrintable(low.join(QStringLiteral("\n"))));
        // Without this count a search that found no labels would pass with an empty list of
        // faults.
        QVERIFY(checked >= 8);
        QVERIFY(panel->findChild<QLabel*>(QStringLiteral("levelHistoryOff"))->isVisible());
    }

    void ticksBecomeTracks()
    {
        auto panel = shownPanel();
        QVERIFY(panel->chart()->tracks().isEmpty());
        QVERIFY(panel->rowOf(2)->isVisible());
        panel->rowOf(2)->setChecked(true);
        QCOMPARE(titles(*panel), QStringList{"Bass · MIC"});
        const auto kinds = panel->findChildren<QLabel*>(QStringLiteral("levelHistoryKinds"));
        QCOMPARE(kinds.size(), 3);
        QCOMPARE(kinds[2]->text(), QStringLiteral("SEK · no data"));
        // Ticking a row without recorded levels adds no track: the chart still holds only the
        // bass.
        panel->rowOf(3)->setChecked(true);
        QCOMPARE(titles(*panel), QStringList{"Bass · MIC"});
    }

    void clearIsRememberedAcrossShowings()
    {
        {
            auto panel = shownPanel();
            panel->findChild<QPushButton*>(QStringLiteral("levelHistoryAll"))->click();
            // Four tracks come from three rows, so a device may bring in more than one.
            QCOMPARE(panel->chart()->tracks().size(), 4);
        }
        {
            auto panel = shownPanel();
            // The first panel was destroyed with its scope, so this tick can only have come from
            // the remembered selection.
            QVERIFY(panel->rowOf(1)->isChecked());
            panel->findChild<QPushButton*>(QStringLiteral("levelHistoryClear"))->click();
            // Hiding and showing reads the selection again. The cleared state must have been
            // stored by then, or the earlier ticks would return.
            panel->hide();
            panel->show();
            QVERIFY(!panel->rowOf(1)->isChecked());
        }
    }

    void requestWhileHiddenWinsWhenShown()
    {
        // Puts a remembered tick on device 2 in the form the panel stores, the store's key
        // followed by the number. The request for device 1 then has to replace it, not add to it.
        LevelHistorySelectionMemory::refs() = {
            LevelHistory::storeKey(StationIdentity::id(m_station->store())) + "/2"};
        LevelHistory::shared().requestHistory(StationIdentity::id(m_station->store()), 1);
        auto panel = shownPanel();
        QVERIFY(panel->rowOf(1)->isChecked());
        QVERIFY(!panel->rowOf(2)->isChecked());
        // The request's key may be taken only on a later turn of the event loop, hence the wait.
        // The ticks themselves are checked without one.
        QTRY_VERIFY(LevelHistory::shared().requestedKeys().isEmpty());
        // One arriving while shown replaces the selection at once.
        LevelHistory::shared().requestHistory(StationIdentity::id(m_station->store()), 2);
        QVERIFY(panel->rowOf(2)->isChecked());
        QVERIFY(!panel->rowOf(1)->isChecked());
        QTRY_VERIFY(LevelHistory::shared().requestedKeys().isEmpty());
    }

    void recordingOffNotice()
    {
        AppSettings::shared().setLevelHistoryEnabled(false);
        auto panel = shownPanel();
        auto* notice = panel->findChild<QLabel*>(QStringLiteral("levelHistoryOff"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Level history recording is turned off."));
        panel->findChild<QPushButton*>(QStringLiteral("levelHistoryTurnOn"))->click();
        QVERIFY(AppSettings::shared().levelHistoryEnabled());
        // Looks past the settings object at the stored value, so the button is known to have saved
        // the choice too.
        QVERIFY(UserDefaults::standard().boolValue(QStringLiteral("set.levelHistory")));
        QVERIFY(!notice->isVisible());
    }

    // A device's name as the station's reply sent it, on its row: one line
    // cut with "…" (never cut off), its whole in the tip, and the pane keeps
    // its width.
    void rowsHoldAnyName_data() { PeerNameChecks::addRows(); }
    void rowsHoldAnyName()
    {
        QFETCH(QString, sent);
        QFETCH(QString, kept);
        // "sent" is the raw name in the reply and "kept" the one the store is expected to hold
        // after reading it. The reply passes through the JSON encoder and parser, so unusual
        // characters take the same way as in a real message.
        const QByteArray reply =
            *JSONValue::object(
                 {{"type", "SKM"}, {"serial", "4444444444"}, {"state", "Connected"}, {"name", sent}})
                 .encodedBytes();
        TestStore::ingest(m_station->store(), StoreTestData::path(StoreTestData::kPaired, 4),
                          StoreTestData::parsed(reply));
        QCOMPARE(StationLookups::device(m_station->store(), 4)->name(), kept);
        LevelHistoryPanel panel(m_station->store());
        const QStringList faults = PeerNameChecks::shownFaults(panel, kept, {1200, 700});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
        // A name on one line that could not be shortened would push its full width into the
        // minimum size and make the pane wider than 1200.
        QVERIFY2(panel.minimumSizeHint().width() <= 1200,
                 qPrintable(QString::number(panel.minimumSizeHint().width())));
    }
};

QTEST_MAIN(TestLevelHistoryPanel)
#include "tst_levelhistorypanel.moc"
