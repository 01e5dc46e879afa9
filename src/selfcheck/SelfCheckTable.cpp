#include "selfcheck/SelfCheckTable.h"

#include "ui/shell/ShellSlots.h"

#include <QDebug>

SelfCheckTable::SelfCheckTable()
    : m_switches(SelfCheckLaunch::switches())
{
}

bool SelfCheckTable::add(const QString& switchName, Harness harness)
{
    if (!m_switches.contains(switchName) || !harness)
        return false;
    m_harnesses.insert_or_assign(switchName, std::move(harness));
    return true;
}

bool SelfCheckTable::has(const QString& switchName) const
{
    return m_harnesses.contains(switchName);
}

void SelfCheckTable::dispatch(StationTabs& tabs, const SelfCheckLaunch& launch) const
{
    const auto harness = m_harnesses.find(launch.switchName);
    if (harness == m_harnesses.end()) {
        qWarning() << "self-check" << launch.switchName << "is not available in this build";
        return;
    }
    harness->second(ShellContext{tabs, nullptr}, launch, m_quit);
}

SelfCheckRunner SelfCheckTable::runner() const
{
    return [this](StationTabs& tabs, const SelfCheckLaunch& launch) { dispatch(tabs, launch); };
}
