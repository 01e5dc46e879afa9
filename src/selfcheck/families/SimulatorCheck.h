#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "ui/families/FamilyViewRegistry.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class SelfCheckTable;

/// What the check pictures and reports, as the family's views give it.
using SimulatorCheckPicture = FamilySimulatorCheckViews::Picture;
using SimulatorCheckPlanned = FamilySimulatorCheckViews::Planned;
using SimulatorCheckCounts = FamilySimulatorCheckViews::Counts;

/// Which family a simulator check drives, under which switch, with which pictures.
struct SimulatorCheckSetup
{
    QString switchName;
    OtherSystemKind kind;
    QList<SimulatorCheckPicture> pictures;
    SimulatorCheckCounts counts = SimulatorCheckCounts::line;
    std::optional<SimulatorCheckPlanned> planned;
    /// At most this many of the newest log lines ("log …") after the pictures.
    int logLines = 0;
};

/// The unattended check of a family against its built-in simulator (the
/// switch names its folder), through the registry's
/// FamilySimulatorCheckRole: the family's own and its switch and mode
/// entries of the user defaults kept, the family switched on and online,
/// one more viewer counted, one simulated device added ("host=" line), the
/// family's steps on their timetable from the start (the last one followed
/// by the counts, the planned device, the pictures and the log, as the
/// setup asks), and at the family's end time the
/// device taken out, the viewer count and the kept entries put back,
/// "report.txt" written and the application ended. GUI thread.
namespace SimulatorCheck {

/// Starts the check; `quit` ends the application (QCoreApplication::quit
/// once the event loop runs when empty).
void run(const QString& dir, const SimulatorCheckSetup& setup, std::function<void()> quit = {});

/// Registers the check under its switch.
void registerIn(SelfCheckTable& table, SimulatorCheckSetup setup);

} // namespace SimulatorCheck
