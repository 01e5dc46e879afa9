#pragma once

#include "devices/RememberedDevice.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/pollers/StationPoller.h"

#include <QCoroTask>
#include <QFrame>
#include <QPointer>
#include <QSet>
#include <QToolButton>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>

class PairingPreflightWarnings;
class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class StationManager;
class PairingTicker;
class StationRead;
class StationWrites;

/// The round "i" beside the banner's title: a popover with the five steps
/// of pairing a new device.
class PairingHelpButton : public QToolButton
{
    Q_OBJECT
public:
    explicit PairingHelpButton(QWidget* parent = nullptr);
    /// The popover while shown.
    [[nodiscard]] QFrame* popover() const { return m_popover.data(); }
    /// The steps in the current language, in order.
    [[nodiscard]] static QStringList steps();

private:
    void togglePopover();
    QPointer<QFrame> m_popover;
};

/// The restore notes of the station: one row per known device paired again,
/// with what was restored and the buttons to restore its name and settings,
/// to undo that, to link its remembered connections on free ports and to
/// hide the note. Hidden while the station has no note. Each note's action
/// runs on its own; only that note's buttons wait for it. GUI thread.
class DeviceRestoreNotes : public QWidget
{
    Q_OBJECT
public:
    /// store: not owned.
    explicit DeviceRestoreNotes(StationWrites* writes, QWidget* parent = nullptr);
    /// The row of a note shown now; its buttons are named "restore", "undo",
    /// "connections" and "hide", its texts "headline" and "skipped".
    [[nodiscard]] QWidget* row(const QUuid& noteId) const { return m_rows.value(noteId); }
    [[nodiscard]] bool isBusy(const QUuid& noteId) const { return m_busy.contains(noteId); }

private:
    void rebuild();
    QWidget* makeRow(const DeviceRestoreNote& note);
    QCoro::Task<> run(QUuid noteId, std::function<QCoro::Task<>()> action);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QHash<QUuid, QWidget*> m_rows;
    QSet<QUuid> m_busy;
};

/// The bar over the device table while pairing: the pre-flight warnings,
/// pairing mode with its switch and countdown (the store ends the mode
/// when its period runs out), a card per waiting device with kind, serial,
/// PIN, Pair and hide, "Pair all (n)" and Done (also Escape). While pairing
/// mode is on and the banner is shown, its countdown moves every 2 s and it
/// watches the store's poller of the waiting list, asking for a read every
/// 2 s unless live updates keep it current. GUI thread.
class PairingBanner : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kTickMs = 2000;

    /// store, manager: not owned.
    PairingBanner(StationWrites* writes, StationManager* manager, QWidget* parent = nullptr);
    ~PairingBanner() override;

    [[nodiscard]] PairingPreflightWarnings* preflight() const { return m_preflight; }
    [[nodiscard]] QCheckBox* pairingSwitch() const { return m_switch; }
    [[nodiscard]] QPushButton* pairAllButton() const { return m_pairAll; }
    [[nodiscard]] QPushButton* doneButton() const { return m_done; }
    [[nodiscard]] PairingHelpButton* helpButton() const { return m_help; }
    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    [[nodiscard]] QLabel* subtitleLabel() const { return m_subtitle; }
    /// The card of a waiting device; nothing when it is not shown.
    [[nodiscard]] QWidget* card(qint64 id) const { return m_cards.value(id); }
    [[nodiscard]] QWidget* waitingRow() const { return m_waiting; }
    [[nodiscard]] QSet<qint64> busy() const { return m_busy; }
    /// The countdown ("in 4:58"), from the store's pairing period.
    [[nodiscard]] QString remaining() const;

    QCoro::Task<> pair(qint64 id);
    /// Pairs the devices waiting now, one after another.
    QCoro::Task<> pairAll();
    /// Asks for pairing mode off and closes at once.
    void done();

Q_SIGNALS:
    /// Done was pressed.
    void closed();
    /// A device was paired from here: its serial, or "uid:" and its id.
    void devicePaired(const QString& key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    void rebuildCards();
    void restartTicking();
    QWidget* makeCard(const MobileDevice& device);
    QCoro::Task<> switchPairing(bool on);
    QCoro::Task<> hideDevice(qint64 id);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    PairingPreflightWarnings* m_preflight = nullptr;
    QLabel* m_icon = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_subtitle = nullptr;
    PairingHelpButton* m_help = nullptr;
    QCheckBox* m_switch = nullptr;
    QPushButton* m_pairAll = nullptr;
    QPushButton* m_done = nullptr;
    QScrollArea* m_cardScroll = nullptr;
    QHBoxLayout* m_cardRow = nullptr;
    QWidget* m_waiting = nullptr;
    QLabel* m_waitingText = nullptr;
    QHash<qint64, QWidget*> m_cards;
    QStringList m_cardsKey;
    QSet<qint64> m_busy;
    bool m_wasOn = false;
    std::optional<bool> m_tickedMode;
    PairingTicker* m_ticker = nullptr;
    PollWatch m_pairable;
};
