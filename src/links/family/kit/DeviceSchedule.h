#pragma once

#include <QDateTime>
#include <QList>
#include <initializer_list>
#include <optional>

/// The untyped core of DeviceSchedule: steps by number.
class ScheduleSteps
{
public:
    /// When a step falls due once its interval has passed.
    enum class Boundary : quint8 {
        atInterval,   ///< as soon as the interval has passed (elapsed ≥ interval)
        pastInterval, ///< only once more than the interval has passed (elapsed > interval)
    };

    void define(int step, qint64 intervalMs, Boundary boundary);
    [[nodiscard]] bool defines(int step) const { return find(step) != nullptr; }
    [[nodiscard]] qint64 interval(int step) const;
    void setInterval(int step, qint64 intervalMs);
    [[nodiscard]] bool due(int step, const QDateTime& now) const;
    void ran(int step, const QDateTime& now);
    void makeDue(int step);
    [[nodiscard]] std::optional<qint64> sinceRan(int step, const QDateTime& now) const;
    [[nodiscard]] qint64 msUntilDue(int step, const QDateTime& now) const;
    void makeAllDue();

private:
    struct Entry
    {
        int step = 0;
        qint64 intervalMs = 0;
        Boundary boundary = Boundary::atInterval;
        std::optional<QDateTime> ranAt;
    };
    [[nodiscard]] const Entry* find(int step) const;
    [[nodiscard]] Entry* find(int step);

    QList<Entry> m_entries;
};

/// The named steps of a device's (or a family's) routine and when each is
/// due: a poll, a subscription, a meter renewal, a read pass. Each step has
/// its interval; a step that never ran, or was made due, is due at once.
/// Every time the family's routine uses is a step here, so none hides in
/// the code as a bare number.
///
///     enum class ReceiverStep { poll, subscribe, meterRenew };
///     DeviceSchedule<ReceiverStep> schedule{{ReceiverStep::poll, 5000},
///                                           {ReceiverStep::subscribe, 10000}};
///     if (schedule.due(ReceiverStep::poll, now)) {
///         schedule.ran(ReceiverStep::poll, now);
///         poll();
///     }
///
/// Asking about a step that was never defined gives "not due". Times are
/// the Clock's (tests advance a ManualClock). Not thread-safe.
template<class Step> class DeviceSchedule
{
public:
    using Boundary = ScheduleSteps::Boundary;

    struct Definition
    {
        Step step;
        qint64 intervalMs;
        Boundary boundary = Boundary::atInterval;
    };

    DeviceSchedule() = default;
    DeviceSchedule(std::initializer_list<Definition> steps)
    {
        for (const Definition& d : steps)
            define(d.step, d.intervalMs, d.boundary);
    }

    /// Adds the step, or changes its interval and boundary (keeping when it ran).
    void define(Step step, qint64 intervalMs, Boundary boundary = Boundary::atInterval)
    {
        m_steps.define(int(step), intervalMs, boundary);
    }
    [[nodiscard]] bool defines(Step step) const { return m_steps.defines(int(step)); }
    [[nodiscard]] qint64 interval(Step step) const { return m_steps.interval(int(step)); }
    /// A new interval (a device granted another rate); when it ran stays.
    void setInterval(Step step, qint64 intervalMs) { m_steps.setInterval(int(step), intervalMs); }

    /// Never ran, made due, or its interval passed since it ran.
    [[nodiscard]] bool due(Step step, const QDateTime& now) const { return m_steps.due(int(step), now); }
    /// The step ran at `now`; it is due again one interval later.
    void ran(Step step, const QDateTime& now) { m_steps.ran(int(step), now); }
    /// Due at once, whenever it last ran.
    void makeDue(Step step) { m_steps.makeDue(int(step)); }
    void makeAllDue() { m_steps.makeAllDue(); }
    /// Milliseconds since the step last ran; nothing when it never ran or was made due.
    [[nodiscard]] std::optional<qint64> sinceRan(Step step, const QDateTime& now) const
    {
        return m_steps.sinceRan(int(step), now);
    }
    /// Milliseconds until the step is due (0 when due now) — for a family that
    /// wakes for it instead of ticking. A step that is not defined is never due.
    [[nodiscard]] qint64 msUntilDue(Step step, const QDateTime& now) const
    {
        return m_steps.msUntilDue(int(step), now);
    }

private:
    ScheduleSteps m_steps;
};
