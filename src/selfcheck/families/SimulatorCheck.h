#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class SelfCheckTable;

/// One picture the check takes after its last step: a new widget of the
/// family's (page or inspector, given the simulated host) at width × height
/// into the folder's `file`.
struct SimulatorCheckPicture
{
    QString file;
    int width = 0;
    int height = 0;
    std::function<QWidget*(const QString& host)> make;
};

/// A planned device of the work session that the last step adds, gives a
/// channel's name and frequency, reads back as the family lists it and
/// removes again ("offline …" lines).
struct SimulatorCheckPlanned
{
    QString name;
    QString product;
    int channels = 0;
    /// The channel edited (its last one), its name and frequency; 0 leaves
    /// the channels alone and reports only their count, the error and the
    /// removal from the list.
    int index = 0;
    QString channelName;
    qint64 kHz = 0;
};

/// How the counts follow the last step's lines.
enum class SimulatorCheckCounts {
    /// "counts=…"
    line,
    /// "coord=… carriers=… counts=…"
    coordination,
    /// " coord=… counts=…" after the family's last line.
    joined,
};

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
