/*
 * Drives a family's simulator through its timed steps and records what the rest of the application
 * then sees of it. run() saves the stored settings, switches the family on, adds the simulator and
 * sets one timer per step plus one for the end. The callbacks share a single state object through
 * a shared pointer, which keeps it alive until the last of them is done. The last step adds the
 * totals, the planned-device round, the pictures and the log; the end removes the simulator,
 * restores the settings and finishes the report.
 */
#include "selfcheck/families/SimulatorCheck.h"

#include "foundation/families/OtherSystems.h"
#include "links/family/Family.h"
#include "links/family/FamilyRegistry.h"
#include "links/family/FamilySimulatorCheckRole.h"
#include "platform/Clock.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckSnapshot.h"
#include "selfcheck/SelfCheckTable.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"
#include "session/SystemCounts.h"

#include <QCoreApplication>
#include <memory>

namespace {

struct SimulatorCheckRun
{
    QString dir;
    SimulatorCheckSetup setup;
    QString host;
    SelfCheckLines lines;
    // Optional because the list of keys is known only once run() has asked the family. run() fills
    // it before setting any timer, so simulatorCheckEnd() can rely on it.
    std::optional<SelfCheckKeptKeys> kept;
    std::function<void()> quit;
};

// Asked anew at every step: the family's object may have been replaced meanwhile.
template<class Role> Role* simulatorCheckRole(OtherSystemKind kind)
{
    Family* family = FamilyRegistry::shared().family(kind);
    return family ? family->as<Role>() : nullptr;
}

// Returns a copy, so the result stays valid after the family's list is gone. Nothing is returned
// both for an unknown id and for a family without the devices role.
std::optional<FamilyDevice> simulatorCheckListed(OtherSystemKind kind, const QString& id)
{
    const auto* devices = simulatorCheckRole<FamilyDevicesRole>(kind);
    for (const FamilyDevice& device : devices ? devices->familyDevices() : QList<FamilyDevice>{}) {
        if (device.id == id)
            return device;
    }
    return std::nullopt;
}

void simulatorCheckPlanned(SimulatorCheckRun& run, const SimulatorCheckPlanned& planned)
{
    const OtherSystemKind kind = run.setup.kind;
    SessionManager& sessions = SessionManager::shared();
    const QString id = sessions.addOfflineDevice(kind, planned.name, planned.product, planned.channels);
    // An index of 0 or less means the device is only added and removed. The "ch2=" and "planned="
    // parts are then left out of the lines.
    const bool edit = planned.index > 0;
    if (edit)
        sessions.setPlanned(kind, id, id, planned.product, SessionSync::channelKey(kind, id, planned.index),
                            planned.index, planned.channelName, planned.kHz, std::nullopt);
    // Read back from the family's own list, so the line shows what actually arrived there and not
    // what was handed in.
    const std::optional<FamilyDevice> device = simulatorCheckListed(kind, id);
    // Points into `device` and is valid only as long as that local is. It is the last channel
    // listed, which is the edited one only when planned.index names the last.
    const FamilyChannel* last = device && !device->channels.isEmpty() ? &device->channels.last() : nullptr;
    QString line =
        QStringLiteral("offline channels=") + QString::number(device ? device->channels.size() : 0);
    if (edit)
        line += QStringLiteral(" ch2=") + (last ? last->name : QStringLiteral("-")) + QLatin1Char('/') +
                QString::number(last ? last->frequencyKHz.value_or(0) : 0);
    run.lines.append(line + QStringLiteral(" err=") +
                     SelfCheckTexts::text(device ? device->error : std::nullopt));
    // Removed before the pictures are taken, so the planned device does not appear in them. The
    // list is then asked again to see whether the device has gone.
    OtherDeviceRemoval::perform(kind, {id});
    QString removed = QStringLiteral("offline removed=") +
                      SelfCheckTexts::flag(!simulatorCheckListed(kind, id).has_value());
    if (edit)
        removed += QStringLiteral(" planned=") + SelfCheckTexts::flag(!sessions.plannedDevice(kind, id));
    run.lines.append(removed);
}

void simulatorCheckStep(const std::shared_ptr<SimulatorCheckRun>& run, int step, bool last)
{
    const OtherSystemKind kind = run->setup.kind;
    QStringList lines;
    if (auto* role = simulatorCheckRole<FamilySimulatorCheckRole>(kind))
        lines = role->runSimulatorCheckStep(step, run->host);
    // The totals belong to the last step alone, and they are taken before the planned device is
    // added, so that device is not counted.
    if (last) {
        const auto* coordination = simulatorCheckRole<FamilyCoordinationRole>(kind);
        const QString coord = QStringLiteral("coord=") +
                              QString::number(coordination ? coordination->coordinationChannels().size() : 0);
        const QString counts = QStringLiteral("counts=") + SystemCounts::of(kind).text();
        switch (run->setup.counts) {
        case SimulatorCheckCounts::line: lines.append(counts); break;
        case SimulatorCheckCounts::coordination: {
            const auto* carriers = simulatorCheckRole<FamilyCarriersRole>(kind);
            lines.append(coord + QStringLiteral(" carriers=") +
                         QString::number(carriers ? carriers->foreignCarriers().size() : 0) +
                         QLatin1Char(' ') + counts);
            break;
        }
        case SimulatorCheckCounts::joined:
            // The totals are attached to the step's last line, and last() needs a non-empty list,
            // so a step without output first gets an empty line.
            if (lines.isEmpty())
                lines.append(QString());
            lines.last() += QLatin1Char(' ') + coord + QLatin1Char(' ') + counts;
            break;
        }
    }
    for (const QString& line : std::as_const(lines))
        run->lines.append(line);
    if (!last)
        return;
    if (run->setup.planned)
        simulatorCheckPlanned(*run, *run->setup.planned);
    for (const SimulatorCheckPicture& picture : std::as_const(run->setup.pictures))
        SelfCheckSnapshot::snap(picture.make(run->host), picture.width, picture.height,
                                run->dir + QLatin1Char('/') + picture.file);
    const auto* diagnostics = simulatorCheckRole<FamilyDiagnosticsRole>(kind);
    const QStringList log = diagnostics ? diagnostics->diagnosticsLog() : QStringList{};
    // Keeps the end of the log: with 30 entries and logLines 12 it starts at 18. With only 5
    // entries the difference is −7, which is raised to 0, and all of them are written.
    for (const QString& entry : log.mid(std::max<qsizetype>(0, log.size() - run->setup.logLines)))
        run->lines.append(QStringLiteral("log ") + entry);
}

void simulatorCheckEnd(const std::shared_ptr<SimulatorCheckRun>& run)
{
    const OtherSystemKind kind = run->setup.kind;
    if (auto* role = simulatorCheckRole<FamilySimulatorCheckRole>(kind))
        role->removeCheckSimulator(run->host);
    // Counterpart of the addViewer() call in run().
    if (auto* viewers = simulatorCheckRole<FamilyViewersRole>(kind))
        viewers->removeViewer();
    // Only the stored entries go back; the application ends next.
    run->kept->restore();
    // Comes last because finishing the report also ends the application; the settings have to be
    // back in place by then.
    run->lines.finish(run->dir + QStringLiteral("/report.txt"), run->quit);
}

} // namespace

namespace SimulatorCheck {

void run(const QString& dir, const SimulatorCheckSetup& setup, std::function<void()> quit)
{
    auto state = std::make_shared<SimulatorCheckRun>();
    state->dir = dir;
    state->setup = setup;
    state->quit = std::move(quit);
    const OtherSystemKind kind = setup.kind;
    auto* role = simulatorCheckRole<FamilySimulatorCheckRole>(kind);

    // Gathers every stored entry the check may change. The list has to be complete before the
    // settings are touched below, since only these keys are restored at the end.
    QStringList keys = role ? role->simulatorCheckKeys() : QStringList{};
    keys.append(OtherSystems::enabledKey(kind));
    keys.append(OtherSystems::lastKey(kind));
    if (setup.planned)
        keys.append(SessionManager::plannedKey);
    // Must come before setEnabled() and setAccess(); otherwise the check's own values would be
    // kept as if they were the user's.
    state->kept.emplace(keys);

    OtherSystems::shared().setEnabled(true, kind);
    OtherSystems::shared().setAccess(SystemAccess::online, kind);
    if (auto* viewers = simulatorCheckRole<FamilyViewersRole>(kind))
        viewers->addViewer();
    // Without the role the host is empty and there are no steps, so the report has just this line
    // and the check ends.
    state->host = role ? role->addCheckSimulator() : QString();
    state->lines.append(QStringLiteral("host=") + state->host);

    QObject* context = QCoreApplication::instance();
    const QList<qint64> steps = role ? role->simulatorCheckSteps() : QList<qint64>{};
    // All timers start here together, so the step times count from this moment and not from the
    // previous step: times of 1000 and 3000 fire 2000 apart. "Last" goes by position in the list,
    // so the times have to be in ascending order.
    for (qsizetype step = 0; step < steps.size(); ++step) {
        const bool last = step + 1 == steps.size();
        Clock::shared().singleShot(steps.at(step), context,
                                   [state, step, last] { simulatorCheckStep(state, int(step), last); });
    }
    // The simulator stays until the last step's pictures are written: they show it.
    Clock::shared().singleShot(role ? role->simulatorCheckEndMs() : 0, context, [state] {
        SelfCheckSnapshot::afterPictures([state] { simulatorCheckEnd(state); });
    });
}

void registerIn(SelfCheckTable& table, SimulatorCheckSetup setup)
{
    // Copied first, because the setup is moved into the callback in the same call that needs the
    // name.
    const QString name = setup.switchName;
    table.add(name, [setup = std::move(setup)](const ShellContext&, const SelfCheckLaunch& launch,
                                               const SelfCheckTable::Quit& quit) {
        run(launch.value, setup, quit);
    });
}

} // namespace SimulatorCheck
