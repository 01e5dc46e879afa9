#include "foundation/settings/AppSettings.h"
#include "platform/SharedInstance.h"
#include "support/LevelHistoryStationKit.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"
#include "ui/metering/LevelHistoryPanel.h"
#include "ui/metering/LevelHistoryView.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

class TestLevelHistoryPanel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<LevelHistoryStationKit> m_station;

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
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        SharedInstance<LevelHistory>::reset();
        SharedInstance<AppSettings>::reset();
        LevelHistorySelectionMemory::refs().clear();
        setTestLanguage("en");
        m_station = std::make_unique<LevelHistoryStationKit>(m_clock->clock.now());
    }
    void cleanup()
    {
        m_station.reset();
        SharedInstance<AppSettings>::reset();
        SharedInstance<LevelHistory>::reset();
        m_clock.reset();
        m_profile.reset();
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
        panel->rowOf(3)->setChecked(true);
        QCOMPARE(titles(*panel), QStringList{"Bass · MIC"});
    }

    void clearIsRememberedAcrossShowings()
    {
        {
            auto panel = shownPanel();
            panel->findChild<QPushButton*>(QStringLiteral("levelHistoryAll"))->click();
            QCOMPARE(panel->chart()->tracks().size(), 4);
        }
        {
            auto panel = shownPanel();
            QVERIFY(panel->rowOf(1)->isChecked());
            panel->findChild<QPushButton*>(QStringLiteral("levelHistoryClear"))->click();
            panel->hide();
            panel->show();
            QVERIFY(!panel->rowOf(1)->isChecked());
        }
    }

    void requestWhileHiddenWinsWhenShown()
    {
        LevelHistorySelectionMemory::refs() = {LevelHistory::storeKey(m_station->store().id()) + "/2"};
        LevelHistory::shared().requestHistory(m_station->store().id(), 1);
        auto panel = shownPanel();
        QVERIFY(panel->rowOf(1)->isChecked());
        QVERIFY(!panel->rowOf(2)->isChecked());
        QTRY_VERIFY(LevelHistory::shared().requestedKeys().isEmpty());
        // One arriving while shown replaces the selection at once.
        LevelHistory::shared().requestHistory(m_station->store().id(), 2);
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
        QVERIFY(UserDefaults::standard().boolValue(QStringLiteral("set.levelHistory")));
        QVERIFY(!notice->isVisible());
    }
};

QTEST_MAIN(TestLevelHistoryPanel)
#include "tst_levelhistorypanel.moc"
