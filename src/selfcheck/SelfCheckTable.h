#pragma once

#include "zadezavu/stations/SelfCheckLaunch.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>

class StationTabs;
struct ShellContext;

/// Every self-check switch the application knows (the station manager's
/// list, in its order: the application's and those the families
/// registered), each with the harness it starts. Each check
/// registers its own switch (`PlanCheck::registerIn`, …); a switch whose
/// harness is not built stays in the table and answers that it is not
/// available in this build, the application running on as it would
/// without the switch's work.
///
///     SelfCheckTable table;
///     SelfChecks::registerAll(table, families);
///     stations.setSelfCheckRunner(table.runner());
///
/// GUI thread. The table must outlive the runner it hands out.
class SelfCheckTable
{
public:
    /// Ends the application when a check is done; empty: QCoreApplication::quit
    /// once the event loop runs.
    using Quit = std::function<void()>;
    /// Starts a check: the shell context over no tab (the open tabs and the
    /// application model it reads and drives), the launch (its report path
    /// among it) and the quit it calls when it has written its report. A
    /// check that gives commands of the work is handed them bound where it
    /// is registered.
    using Harness =
        std::function<void(const ShellContext& context, const SelfCheckLaunch& launch, const Quit& quit)>;

    /// Every switch of SelfCheckLaunch::switches(), none with a harness yet.
    SelfCheckTable();

    /// The harness of `switchName` from now on. A switch the application
    /// does not know is refused (false), so a misspelt name never waits for
    /// a launch that cannot come.
    bool add(const QString& switchName, Harness harness);

    /// The switches, in the order the station manager tries them.
    [[nodiscard]] const QStringList& switches() const { return m_switches; }
    /// Whether the switch's harness is built.
    [[nodiscard]] bool has(const QString& switchName) const;

    /// What a finished check calls (per table; tests see it instead of the
    /// application's end).
    void setQuit(Quit quit) { m_quit = std::move(quit); }

    /// Starts the launch's harness over a shell context of the tabs, or says
    /// that it is not available in this build.
    void dispatch(StationTabs& tabs, const SelfCheckLaunch& launch) const;
    /// dispatch() as the station manager's self-check runner.
    [[nodiscard]] SelfCheckRunner runner() const;

private:
    QStringList m_switches;
    std::map<QString, Harness> m_harnesses;
    Quit m_quit;
};
