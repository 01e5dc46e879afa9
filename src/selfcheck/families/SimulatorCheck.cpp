#include "selfcheck/families/SimulatorCheck.h"

#include "foundation/families/OtherSystems.h"
#include "links/family/Family.h"
#include "links/family/FamilyRegistry.h"
#include "links/family/FamilySimulatorCheckRole.h"
#include "platform/Clock.h"
#include "selfcheck/SelfCheckReport.h"
#include "selfcheck/SelfCheckSnapshot.h"
#include "selfcheck/SelfCheckTable.h"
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
    std::optional<SelfCheckKeptKeys> kept;
    std::function<void()> quit;
};

// Asked anew at every step: the family's object may have been replaced meanwhile.
template<class Role> Role* simulatorCheckRole(OtherSystemKind kind)
{
    Family* family = FamilyRegistry::shared().family(kind);
    return family ? family->as<Role>() : nullptr;
}

void simulatorCheckStep(const std::shared_ptr<SimulatorCheckRun>& run, int step, bool last)
{
    const OtherSystemKind kind = run->setup.kind;
    if (auto* role = simulatorCheckRole<FamilySimulatorCheckRole>(kind)) {
        for (const QString& line : role->runSimulatorCheckStep(step, run->host))
            run->lines.append(line);
    }
    if (!last)
        return;
    run->lines.append(QStringLiteral("counts=") + SystemCounts::of(kind).text());
    for (const SimulatorCheckPicture& picture : std::as_const(run->setup.pictures))
        SelfCheckSnapshot::snap(picture.make(), picture.width, picture.height,
                                run->dir + QLatin1Char('/') + picture.file);
}

void simulatorCheckEnd(const std::shared_ptr<SimulatorCheckRun>& run)
{
    const OtherSystemKind kind = run->setup.kind;
    if (auto* role = simulatorCheckRole<FamilySimulatorCheckRole>(kind))
        role->removeCheckSimulator(run->host);
    if (auto* viewers = simulatorCheckRole<FamilyViewersRole>(kind))
        viewers->removeViewer();
    // Only the stored entries go back; the application ends next.
    run->kept->restore();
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

    QStringList keys = role ? role->simulatorCheckKeys() : QStringList{};
    keys.append(OtherSystems::enabledKey(kind));
    keys.append(OtherSystems::lastKey(kind));
    state->kept.emplace(keys);

    OtherSystems::shared().setEnabled(true, kind);
    OtherSystems::shared().setAccess(SystemAccess::online, kind);
    if (auto* viewers = simulatorCheckRole<FamilyViewersRole>(kind))
        viewers->addViewer();
    state->host = role ? role->addCheckSimulator() : QString();
    state->lines.append(QStringLiteral("host=") + state->host);

    QObject* context = QCoreApplication::instance();
    const QList<qint64> steps = role ? role->simulatorCheckSteps() : QList<qint64>{};
    for (qsizetype step = 0; step < steps.size(); ++step) {
        const bool last = step + 1 == steps.size();
        Clock::shared().singleShot(steps.at(step), context,
                                   [state, step, last] { simulatorCheckStep(state, int(step), last); });
    }
    Clock::shared().singleShot(role ? role->simulatorCheckEndMs() : 0, context,
                               [state] { simulatorCheckEnd(state); });
}

void registerIn(SelfCheckTable& table, SimulatorCheckSetup setup)
{
    const QString name = setup.switchName;
    table.add(name, [setup = std::move(setup)](StationManager&, const SelfCheckLaunch& launch,
                                               const SelfCheckTable::Quit& quit) {
        run(launch.value, setup, quit);
    });
}

} // namespace SimulatorCheck
