#pragma once

#include "ui/metering/MeterGroup.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/pollers/StationPoller.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class AppSettings;
class ClockTimer;
class MeterBankView;
class MeterGroupView;
class QLabel;
class QScrollArea;
class StationRead;

/// The first tab of a base station's metering page: the live levels of
/// every bank of the station's interface cards (Dante, MADI 1, MADI 2),
/// inputs and outputs, 32 channels each. While shown it watches the
/// station's MeteringPoller, which reads the metering resource every half
/// second while live updates are off. The header's dot tells whether levels
/// arrived in the last 3 s; absent cards are marked, or left out with
/// "set.meteringHideAbsent"; each station's page opens where it was
/// scrolled to (MeteringScrollMemory). GUI thread.
class AudioMeteringView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kChannels = 32;
    static constexpr qint64 kFreshMs = 3000;
    static inline const QString kTopId = QStringLiteral("top");

    AudioMeteringView(StationRead* store, AppSettings& settings, QWidget* parent = nullptr);
    ~AudioMeteringView() override;

    /// The groups shown: all, or with hiding on those whose card is present.
    [[nodiscard]] QList<MeterGroup> visibleGroups() const;
    [[nodiscard]] QList<MeterGroupView*> groupViews() const { return m_groups; }
    [[nodiscard]] QList<MeterBankView*> bankViews() const;
    /// Whether levels arrived less than 3 s ago.
    [[nodiscard]] bool live() const;
    [[nodiscard]] QString freshnessText() const;
    [[nodiscard]] QColor dotColor() const;
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    /// The scroll identity of the item at the top of the visible area.
    [[nodiscard]] QString topIdentity() const;
    /// Whether the view watches the station's meter reads.
    [[nodiscard]] bool reading() const { return bool(m_watch); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuildGroups();
    void refreshBanks();
    void refreshFreshness();
    void scrolled();
    void restoreScroll();
    void applyPendingScroll();
    [[nodiscard]] QString host() const;

    WeakStationRead m_store;
    AppSettings& m_settings;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_header = nullptr;
    QLabel* m_title = nullptr;
    QWidget* m_dot = nullptr;
    QLabel* m_freshness = nullptr;
    QList<MeterGroupView*> m_groups;
    /// Turns the dot orange when the last levels grow 3 s old.
    ClockTimer* m_staleTimer = nullptr;
    PollWatch m_watch;
    std::optional<QString> m_scrollId;
    /// The remembered card to scroll to once the page is laid out.
    std::optional<QString> m_pendingScroll;
    bool m_shownOnce = false;
};
