#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/shell/pairing/PairingRules.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/pollers/PairablePoller.h"

#include <QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class StationManager;
class PairingWait;
class StationRead;
class StationWrites;

/// Why waiting devices may not find the station, each with its fix, while
/// pairing mode is on (never for an offline station): one line per issue of
/// the mirrored antennas and RF channels, and after 30 s without an issue
/// or a waiting device a hint that leads to the manual. Read again on every
/// change of the mirror. GUI thread.
class PairingPreflightWarnings : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kHintAfterMs = 30000;

    /// store, manager: not owned; the manager may be missing (no page changes then).
    PairingPreflightWarnings(StationWrites* writes, StationManager* manager, QWidget* parent = nullptr);
    ~PairingPreflightWarnings() override;

    [[nodiscard]] QList<PairingIssue> shownIssues() const { return m_issues; }
    [[nodiscard]] bool waitedLong() const;
    [[nodiscard]] bool hintShown() const;
    /// Whether the block shows anything (pairing on, not offline).
    [[nodiscard]] bool active() const { return m_active; }

    /// "Switch on": asks, then switches the channel on.
    void askSwitchOn(qint64 channelId);
    /// Switches the channel on unless the station is read-only (then its reason as a toast).
    QCoro::Task<> unmute(qint64 channelId);
    /// Takes the antenna out of scanning; nothing when it is gone.
    QCoro::Task<> stopScan(QString antennaId);
    void openRFConfiguration();
    void openManual();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void rebuild();
    void startWaiting();
    void stopWaiting();
    QWidget* issueRow(const PairingIssue& issue, const std::optional<QString>& readOnly);
    QWidget* hintRow();

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QPointer<StationManager> m_manager;
    QVBoxLayout* m_column = nullptr;
    QList<QWidget*> m_lines;
    QList<PairingIssue> m_issues;
    QStringList m_shownKey;
    bool m_active = false;
    PairingWait* m_wait = nullptr;
};

/// The pairing page of a station tab: the pre-flight warnings, the pairing
/// switch (always the mirrored state), the five steps, the devices waiting
/// to be paired with their PIN, Remove and Pair, and the devices paired from
/// here. While pairing mode is on and the page is shown it watches the
/// store's poller of the waiting list, which reads it every 3 s while live
/// updates are off. GUI thread.
class PairingView : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kPollMs = PairablePoller::kIntervalMs;

    /// store, manager: not owned.
    PairingView(StationWrites* writes, StationManager* manager, QWidget* parent = nullptr);
    ~PairingView() override;

    [[nodiscard]] PairingPreflightWarnings* preflight() const { return m_preflight; }
    [[nodiscard]] QCheckBox* pairingSwitch() const { return m_switch; }
    [[nodiscard]] QPushButton* refreshButton() const { return m_refresh; }
    /// The empty state's title and description; hidden while devices wait.
    [[nodiscard]] QLabel* emptyTitle() const { return m_emptyTitle; }
    [[nodiscard]] QLabel* emptyText() const { return m_emptyText; }
    /// The row of a waiting device; nothing when it is not listed.
    [[nodiscard]] QWidget* row(qint64 id) const { return m_rows.value(id); }
    [[nodiscard]] QStringList justPaired() const { return m_justPaired; }
    [[nodiscard]] QLabel* justPairedLabel() const { return m_justPairedLabel; }
    [[nodiscard]] QSet<qint64> busy() const { return m_busy; }
    /// Whether the page watches the waiting list and its poll waits for its next turn.
    [[nodiscard]] bool pollWaiting() const;

    QCoro::Task<> pairDevice(qint64 id);
    QCoro::Task<> removeDevice(qint64 id);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    /// The pairing mode's and the empty list's symbols, at the page's scale.
    void showSymbols();
    void rebuildRows();
    void followPairing();
    QWidget* pairableRow(const MobileDevice& device);
    QCoro::Task<> switchPairing(bool on);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    PairingPreflightWarnings* m_preflight = nullptr;
    QLabel* m_modeIcon = nullptr;
    QLabel* m_modeTitle = nullptr;
    QLabel* m_modeSubtitle = nullptr;
    QCheckBox* m_switch = nullptr;
    QLabel* m_stepsTitle = nullptr;
    QList<QLabel*> m_steps;
    QLabel* m_listTitle = nullptr;
    QPushButton* m_refresh = nullptr;
    QWidget* m_empty = nullptr;
    QLabel* m_emptyIcon = nullptr;
    QLabel* m_emptyTitle = nullptr;
    QLabel* m_emptyText = nullptr;
    QVBoxLayout* m_list = nullptr;
    QHash<qint64, QWidget*> m_rows;
    QLabel* m_justPairedLabel = nullptr;
    QStringList m_justPaired;
    QSet<qint64> m_busy;
    QStringList m_rowsKey;
    PollWatch m_pairable;
};
