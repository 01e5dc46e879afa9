#pragma once
#include "zadezavu/store/StationFaces.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class StoreLoop;
class StationRead;
class StationState;
class StationWrites;

/// The time limit of a station's pairing mode. Switching pairing on through
/// the store and every pairing request start a fresh period; at the first
/// check after its end the store switches pairing mode off, whichever page
/// is shown. Pairing mode switched off by anyone ends the period. One per
/// store (of() over its writes), owned by them; its check loop ends when the store
/// disconnects or goes away. GUI thread.
class PairingPeriod : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kAutoOffSeconds = 300;
    /// How often the period is checked.
    static constexpr qint64 kCheckMs = 2000;

    /// The store's period keeper, made on first use (StationWrites::pairingPeriod).
    [[nodiscard]] static PairingPeriod* of(StationWrites* writes);
    /// Made by the write face, its child, over the tab's connection.
    PairingPeriod(StationWrites* writes, const StationState& connection);
    ~PairingPeriod() override;

    /// When the current period ends; nothing while none runs.
    [[nodiscard]] std::optional<QDateTime> deadline() const { return m_deadline; }
    /// Whole seconds until the deadline (never below 0); nothing without a period.
    [[nodiscard]] std::optional<qint64> secondsLeft() const;
    /// Starts a fresh period now.
    void renew();
    /// Starts a period now unless one runs (pairing switched on elsewhere).
    void ensure();
    /// Ends the period without switching anything.
    void end();

Q_SIGNALS:
    /// The deadline was set, moved or cleared.
    void deadlineChanged();

private:
    QCoro::Task<> watch(std::shared_ptr<StoreLoop> loop);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    std::optional<QDateTime> m_deadline;
    std::shared_ptr<StoreLoop> m_loop;
};
