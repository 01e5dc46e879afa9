/*
 * Keeps the host list, the learnt names and models, the command log and the engine's running state
 * for Shure families reached by host. A user action changes the stored hosts and the units first,
 * then calls publish(); a batch of replies goes through takeLearnt(), and log lines only ask the
 * engine for a later publication. publish() and the unit hooks belong to the derived class, so
 * loadFromDefaults() has to run from its constructor, not from this one.
 */
#include "links/shure/common/ShureLineManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMCommand.h"
#include "links/shure/common/ShureCommandLog.h"
#include "links/shure/common/ShureReceiverWrites.h"
#include "platform/UserDefaults.h"

namespace {

QVariantMap shureVariantMap(const QMap<QString, QString>& map)
{
    QVariantMap out;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

} // namespace

// Members initialise in declaration order: the base, m_placeholders and m_engine read setup before
// it is moved into m_setup. m_discovery comes last, when setup is already moved from, so it must
// read m_setup.
ShureLineManagerBase::ShureLineManagerBase(Setup setup)
    : FamilyManagerBase({setup.engine.kind,
                         setup.tickMs,
                         true,
                         QString(),
                         setup.removedKey,
                         QString(),
                         {},
                         EngineRuns::whileActive})
    , m_placeholders(setup.hostsKey)
    , m_engine(setup.engine, *this)
    , m_setup(std::move(setup))
    , m_discovery(*this, {.modelPrefixes = m_setup.modelPrefixes,
                          .statsTarget = m_setup.engine.statsTarget,
                          .port = m_setup.engine.port,
                          .skipOwnAnswers = m_setup.skipOwnAnswers})
{
    QObject::connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this,
                     [this](const QString& rawValue) {
                         if (rawValue == kind().rawValue())
                             accessChanged();
                     });
    // Queued, so that the engine starts (or stays off) once the creator has
    // the instance in hand.
    QMetaObject::invokeMethod(this, &ShureLineManagerBase::accessChanged, Qt::QueuedConnection);
}

ShureLineManagerBase::~ShureLineManagerBase() = default;

void ShureLineManagerBase::loadFromDefaults()
{
    const UserDefaults& defaults = UserDefaults::standard();
    m_placeholders.reload();
    m_names = defaults.textMap(m_setup.namesKey);
    m_models = defaults.textMap(m_setup.modelsKey);
    readFamilyDefaults();
    reloadTargets();
    // Needs the hosts, names and models read above, because one unit is made per listed host and
    // its record starts from the saved name and model.
    recreateUnits();
    publish();
}

void ShureLineManagerBase::storeNamesAndModels() const
{
    UserDefaults::standard().set(m_setup.namesKey, shureVariantMap(m_names));
    UserDefaults::standard().set(m_setup.modelsKey, shureVariantMap(m_models));
}

void ShureLineManagerBase::keepNameAndModel(const QString& host, const QString& name, const QString& model)
{
    m_models.insert(host, model);
    m_names.insert(host, name);
    storeNamesAndModels();
}

void ShureLineManagerBase::setLastMessage(const QString& text)
{
    if (m_lastMessage == text)
        return;
    // Unset at first, so even an empty first text counts as a change; repeating the same text
    // emits nothing.
    m_lastMessage = text;
    Q_EMIT changed();
}

// ---- access, viewers, stop and reload --------------------------------------------------------

void ShureLineManagerBase::accessChanged()
{
    FamilyManagerBase::accessChanged();
    publish();
}

void ShureLineManagerBase::reloadFromDefaults()
{
    // The lines end before recreateUnits() replaces the units they belong to; accessChanged() then
    // lets the engine run on the new hosts.
    stopEngine();
    loadFromDefaults();
    accessChanged();
}

// With meters, counts going 0 to 1, 1 to 0 or 0 to 0 tick, and 1 to 2 does not. Without meters
// only 0 to 1 ticks.
void ShureLineManagerBase::viewersChanged(int previous, int now)
{
    FamilyManagerBase::viewersChanged(previous, now);
    // The engine runs unviewed. The count switches the meter streams, so the
    // first and the last viewer (also a removal while none was counted) take
    // effect at once; without meters only the first brings a tick sooner.
    if (m_setup.metered ? previous == 0 || now == 0 : previous == 0 && now == 1)
        tick();
}

void ShureLineManagerBase::engineStopped()
{
    m_discovery.stop();
    m_engine.stopLines();
    markAllStopped();
}

// ---- engine ----------------------------------------------------------------------------------

void ShureLineManagerBase::tick()
{
    // Emitted even while the family is off or offline, when the rest is skipped.
    Q_EMIT ticked();
    if (!familyActive())
        return;
    const QDateTime now = Clock::shared().now();
    m_engine.tick(now, m_setup.metered && viewers() > 0);
    // Runs without viewers too, so values left from a stopped stream still expire. At the default
    // 2000 ms a reading exactly 2000 ms old stays and one of 2001 ms is cleared.
    if (m_setup.metered && clearStaleMeters(now))
        m_engine.requestPublish();
}

QStringList ShureLineManagerBase::refreshRequests() const
{
    return {PSMCommand::get(0, QStringLiteral("ALL"))};
}

void ShureLineManagerBase::refresh()
{
    for (const QString& host : hosts()) {
        ShureLineUnit* line = lineUnit(host);
        if (!line)
            continue;
        // A line that is not ready gets a new attempt instead of requests; the tick() at the end
        // acts on it without waiting for the timer.
        if (!m_engine.lineReady(host)) {
            m_engine.retryNow(*line);
            continue;
        }
        for (const QString& request : refreshRequests())
            (void)m_engine.send(PSMCommandKind::read, host, request);
    }
    tick();
}

// True says only that send() accepted the command; the record is left as it is here.
bool ShureLineManagerBase::muteChannel(const QString& host, int index, bool on)
{
    return m_engine.send(PSMCommandKind::write, host, ShureReceiverWrites::muteLine(index, on));
}

bool ShureLineManagerBase::identifyChannel(const QString& host, int index)
{
    return m_engine.send(PSMCommandKind::identify, host, ShureReceiverWrites::identifyLine(index));
}

// A repeated refusal emits no changed(), yet its toast is shown again.
void ShureLineManagerBase::writeRefused(const QString& text, bool toast)
{
    setLastMessage(text);
    if (toast)
        ToastCenter::shared().show(text);
}

QString ShureLineManagerBase::notConnectedText(const QString& host) const
{
    return L(m_setup.deviceEt + u' ', m_setup.deviceEn + u' ') + host +
           L(" pole ühendatud", " is not connected");
}

// ---- replies and the log -------------------------------------------------------------------

void ShureLineManagerBase::takeLearnt(const QString& host, const ShureLearnt& learnt)
{
    for (const QString& text : learnt.logged)
        addLog(host, QStringLiteral("←"), text);
    if (learnt.refused)
        setLastMessage(L(m_setup.deviceEt + QStringLiteral(" keeldus käsust (REP ERR)"),
                         QStringLiteral("The ") + m_setup.deviceEn.toLower() +
                             QStringLiteral(" rejected a command (REP ERR)")));
    // Names and models are written once per batch and only on a difference, so a device repeating
    // its name costs no save.
    bool save = false;
    if (learnt.name && m_names.value(host) != *learnt.name) {
        m_names.insert(host, *learnt.name);
        save = true;
    }
    if (learnt.model && m_models.value(host) != *learnt.model) {
        m_models.insert(host, *learnt.model);
        save = true;
    }
    if (save)
        storeNamesAndModels();
}

// Leaves m_logDirty alone, unlike addLog() and clearLog(), so the result is the only sign of a
// change.
bool ShureLineManagerBase::replaceLog(const QStringList& lines)
{
    if (m_log == lines)
        return false;
    m_log = lines;
    return true;
}

void ShureLineManagerBase::clearLog()
{
    if (m_log.isEmpty())
        return;
    m_log.clear();
    // Set before publish(), which can learn of the change through takeLogDirty().
    m_logDirty = true;
    publish();
}

void ShureLineManagerBase::addLog(const QString& host, const QString& arrow, const QString& text)
{
    ShureCommandLog::append(m_log, host, arrow, text, m_setup.logLimit);
    m_logDirty = true;
    m_engine.requestPublish();
}

// ---- hosts -----------------------------------------------------------------------------------

bool ShureLineManagerBase::addHost(const QString& text)
{
    const QString host = text.trimmed();
    if (host.isEmpty() || host.contains(u' '))
        return false;
    if (removedIds().contains(host)) {
        // Added again: discovery may offer it from now on.
        QSet<QString> kept = removedIds();
        kept.remove(host);
        // The list is emptied and the rest put back, from a copy taken beforehand: with A and B
        // removed, adding A leaves only B.
        restoreRemoved();
        removeIds(QStringList(kept.cbegin(), kept.cend()));
    }
    // A listed host counts as success but keeps its unit, so a running line is not disturbed.
    if (m_placeholders.holds(host))
        return true;
    m_placeholders.add(host);
    renewUnit(host);
    publish();
    hostsChanged();
    tick();
    return true;
}

void ShureLineManagerBase::addSimulator()
{
    const QString& prefix = m_setup.engine.simulatorPrefix;
    // Takes the lowest free number: with 1 and 3 listed, the new one is 2.
    int n = 1;
    while (hosts().contains(prefix + QString::number(n)))
        ++n;
    (void)addHost(prefix + QString::number(n));
    if (!familyActive())
        ToastCenter::shared().show(L("Simulaatoriga ühendamiseks vali üleval Vaatamine või Muutmine",
                                     "To connect to the simulator choose View only or Online above"));
}

void ShureLineManagerBase::removeHost(const QString& host)
{
    m_placeholders.remove(host);
    // The line goes with the device, before anything could report back.
    dropUnit(host);
    hostRemoved(host);
    // stopSimulator is optional, and calling an empty std::function would throw.
    if (m_engine.simulated(host) && m_setup.stopSimulator)
        m_setup.stopSimulator(host);
    publish();
    hostsChanged();
}

// ---- the devices role ----------------------------------------------------------------------

void ShureLineManagerBase::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    // With context as receiver, Qt drops the connection when context is destroyed.
    connect(this, &ShureLineManagerBase::changed, context, onChange);
}
