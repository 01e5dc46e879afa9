#include "links/family/kit/DeviceSchedule.h"

#include <limits>

const ScheduleSteps::Entry* ScheduleSteps::find(int step) const
{
    for (const Entry& entry : m_entries) {
        if (entry.step == step)
            return &entry;
    }
    return nullptr;
}

ScheduleSteps::Entry* ScheduleSteps::find(int step)
{
    for (Entry& entry : m_entries) {
        if (entry.step == step)
            return &entry;
    }
    return nullptr;
}

void ScheduleSteps::define(int step, qint64 intervalMs, Boundary boundary)
{
    if (Entry* entry = find(step)) {
        entry->intervalMs = intervalMs;
        entry->boundary = boundary;
        return;
    }
    m_entries.append(Entry{step, intervalMs, boundary, std::nullopt});
}

qint64 ScheduleSteps::interval(int step) const
{
    const Entry* entry = find(step);
    return entry ? entry->intervalMs : 0;
}

void ScheduleSteps::setInterval(int step, qint64 intervalMs)
{
    if (Entry* entry = find(step))
        entry->intervalMs = intervalMs;
}

bool ScheduleSteps::due(int step, const QDateTime& now) const
{
    const Entry* entry = find(step);
    if (!entry)
        return false;
    if (!entry->ranAt)
        return true;
    const qint64 elapsed = entry->ranAt->msecsTo(now);
    return entry->boundary == Boundary::atInterval ? elapsed >= entry->intervalMs
                                                   : elapsed > entry->intervalMs;
}

void ScheduleSteps::ran(int step, const QDateTime& now)
{
    if (Entry* entry = find(step))
        entry->ranAt = now;
}

void ScheduleSteps::makeDue(int step)
{
    if (Entry* entry = find(step))
        entry->ranAt.reset();
}

void ScheduleSteps::makeAllDue()
{
    for (Entry& entry : m_entries)
        entry.ranAt.reset();
}

std::optional<qint64> ScheduleSteps::sinceRan(int step, const QDateTime& now) const
{
    const Entry* entry = find(step);
    if (!entry || !entry->ranAt)
        return std::nullopt;
    return entry->ranAt->msecsTo(now);
}

qint64 ScheduleSteps::msUntilDue(int step, const QDateTime& now) const
{
    const Entry* entry = find(step);
    if (!entry)
        return std::numeric_limits<qint64>::max();
    if (due(step, now))
        return 0;
    const qint64 left = entry->intervalMs - entry->ranAt->msecsTo(now);
    return entry->boundary == Boundary::atInterval ? left : left + 1;
}
