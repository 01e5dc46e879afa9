#include "devices/LevelHistoryPanelModel.h"
#include "platform/SharedInstance.h"
#include "support/LevelHistoryStationKit.h"
#include "support/ManualClock.h"
#include "support/TestProfile.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationRead.h"

#include <QTest>
#include <memory>

class TestLevelHistoryPanelModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<ScopedManualClock> m_clock;
    std::unique_ptr<LevelHistoryStationKit> m_kit;

    [[nodiscard]] QList<MobileDevice> devices() const { return m_kit->store().devices(); }
    [[nodiscard]] LevelHistoryPanelModel model() const
    {
        return LevelHistoryPanelModel(LevelHistory::shared(), StationIdentity::id(m_kit->store()));
    }
    static QStringList titles(const QList<LevelHistoryTrack>& tracks)
    {
        QStringList list;
        for (const LevelHistoryTrack& track : tracks)
            list.append(track.title);
        return list;
    }

private Q_SLOTS:
    void init()
    {
        m_profile = std::make_unique<TestProfile>();
        m_clock = std::make_unique<ScopedManualClock>();
        SharedInstance<LevelHistory>::reset();
        LevelHistorySelectionMemory::refs().clear();
        m_kit = std::make_unique<LevelHistoryStationKit>(m_clock->clock.now());
    }
    void cleanup()
    {
        m_kit.reset();
        SharedInstance<LevelHistory>::reset();
        m_clock.reset();
        m_profile.reset();
    }

    void tracksOfTickedDevices()
    {
        LevelHistoryPanelModel panel = model();
        const QList<MobileDevice> list = devices();
        QCOMPARE(list.size(), 3);
        panel.selectAll(list);
        const QList<LevelHistoryTrack> tracks = panel.tracks(list);
        QCOMPARE(titles(tracks), (QStringList{"Vox · MIC", "Vox · IEM L", "Vox · IEM R", "Bass · MIC"}));
        QCOMPARE(tracks[0].group, panel.ref(list[0]));
        QCOMPARE(tracks[3].color, LevelHistoryPanelModel::colorAt(1));
        QCOMPARE(tracks[3].kind, QStringLiteral("MIC"));
        QCOMPARE(panel.kindsText(list[1]), QStringLiteral("MIC"));
        QCOMPARE(panel.kindsText(list[2]), QStringLiteral("no data"));
        QVERIFY(panel.rowTip(list[2]).startsWith(QStringLiteral("Spare: no levels recorded yet")));
        QCOMPARE(panel.rowTip(list[0]), QStringLiteral("Vox: show history (MIC · IEM L · IEM R)"));
        QCOMPARE(LevelHistoryPanelModel::allTip(0), QStringLiteral("Show the history of all 0 devices"));
    }

    void selectionIsRemembered()
    {
        const QList<MobileDevice> list = devices();
        {
            LevelHistoryPanelModel panel = model();
            panel.setSelected(list[1], true);
        }
        LevelHistoryPanelModel again = model();
        again.shown();
        QVERIFY(again.isSelected(list[1]));
        again.clear();
        LevelHistoryPanelModel third = model();
        third.shown();
        QVERIFY(third.selected().isEmpty());

        // Another station's refs stay in the set until "All" drops them.
        LevelHistorySelectionMemory::refs() = {QStringLiteral("OTHER/1")};
        LevelHistoryPanelModel fourth = model();
        fourth.shown();
        QVERIFY(fourth.tracks(list).isEmpty());
        fourth.setSelected(list[0], true);
        QVERIFY(fourth.selected().contains(QStringLiteral("OTHER/1")));
        fourth.selectAll(list);
        QVERIFY(!LevelHistorySelectionMemory::refs().contains(QStringLiteral("OTHER/1")));
    }

    void requestWinsOverMemory()
    {
        const QList<MobileDevice> list = devices();
        LevelHistorySelectionMemory::refs() = {model().ref(list[0])};
        LevelHistory::shared().requestHistory(StationIdentity::id(m_kit->store()), list[1].id);
        LevelHistoryPanelModel panel = model();
        panel.shown();
        QCOMPARE(panel.selected(), QSet<QString>{panel.ref(list[1])});
        QCOMPARE(LevelHistorySelectionMemory::refs(), panel.selected());
        LevelHistory::shared().clearRequest();
        QVERIFY(!panel.applyRequest());
        QCOMPARE(panel.selected(), QSet<QString>{panel.ref(list[1])});
    }
};

QTEST_GUILESS_MAIN(TestLevelHistoryPanelModel)
#include "tst_levelhistorypanelmodel.moc"
