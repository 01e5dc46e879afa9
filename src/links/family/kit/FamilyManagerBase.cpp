#include "links/family/kit/FamilyManagerBase.h"

#include "platform/Teardown.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/net/FamilyServiceBrowse.h"
#include "foundation/settings/DevTest.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <algorithm>

FamilyManagerBase::FamilyManagerBase(Setup setup, QObject* parent)
    : QObject(parent)
    , m_setup(std::move(setup))
{
    // What the family announces as a view taken apart stops it reaches no view.
    Teardown::enlist(this);
    loadTargets();
}

FamilyManagerBase::~FamilyManagerBase() = default;

bool FamilyManagerBase::familyActive() const
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(m_setup.kind) && systems.access(m_setup.kind) != SystemAccess::offline;
}

bool FamilyManagerBase::familyLive() const
{
    return familyActive() && !DevTest::noNetwork();
}

bool FamilyManagerBase::mayRun() const
{
    return m_setup.runs == EngineRuns::whileViewed ? familyLive() : familyActive();
}

int FamilyManagerBase::onlineDeviceCount() const
{
    return int(std::ranges::count_if(familyDevices(), &FamilyDevice::connected));
}

// ---- engine --------------------------------------------------------------------------------

void FamilyManagerBase::viewersChanged(int previous, int now)
{
    if (m_setup.runs == EngineRuns::whileActive)
        return;
    if (now == 0)
        stopEngine();
    else if (previous == 0 && mayRun())
        startEngine();
}

void FamilyManagerBase::accessChanged()
{
    if (!mayRun())
        stopEngine();
    else if (m_setup.runs == EngineRuns::whileActive || viewers() > 0)
        startEngine();
}

void FamilyManagerBase::startEngine()
{
    if (m_engineRunning || (m_setup.runs == EngineRuns::whileViewed && DevTest::noNetwork()))
        return;
    m_engineRunning = true;
    if (!m_browse)
        restartBrowse();
    if (m_setup.tickMs > 0) {
        m_tickTimer = Clock::shared().createTimer(this);
        connect(m_tickTimer, &ClockTimer::timeout, this, [this] {
            if (m_engineRunning)
                engineTick();
        });
        m_tickTimer->start(m_setup.tickMs);
    }
    engineStarted();
    if (m_engineRunning && m_setup.tickAtStart)
        engineTick();
}

void FamilyManagerBase::stopEngine()
{
    if (!m_engineRunning) {
        // A browse the family started itself ends all the same.
        if (m_browse) {
            m_browse.reset();
            setBrowsing(false);
        }
        return;
    }
    m_engineRunning = false;
    for (QPointer<ClockTimer>* timer : {&m_tickTimer, &m_wakeTimer}) {
        if (*timer) {
            (*timer)->stop();
            (*timer)->deleteLater();
            *timer = nullptr;
        }
    }
    m_browse.reset();
    setBrowsing(false);
    engineStopped();
}

void FamilyManagerBase::restartBrowse()
{
    if (m_engineRunning)
        browse();
}

void FamilyManagerBase::startBrowse()
{
    browse();
}

void FamilyManagerBase::browse()
{
    // An engine that runs without network browses nothing, unless the
    // family does not heed the ban.
    const bool banned = DevTest::noNetwork() && m_setup.runs != EngineRuns::whileViewedIgnoringNoNetwork;
    if (m_setup.serviceType.isEmpty() || banned)
        return;
    m_browse.reset();
    m_browse = FamilyServiceBrowse::start(
        this, serviceBrowser(), m_setup.serviceType,
        {[this](const QList<ServiceEndpoint>& services) { takeFoundServices(services); },
         [this](const QString& message) { browseMessage(message); },
         [this](const QString& message) { browseWaiting(message); }, [this](bool on) { setBrowsing(on); },
         [this] { return shownBrowseMessage(); }});
}

ServiceBrowser& FamilyManagerBase::serviceBrowser() const
{
    return m_serviceBrowser ? *m_serviceBrowser : ServiceBrowser::shared();
}

void FamilyManagerBase::wakeIn(qint64 ms)
{
    if (!m_engineRunning)
        return;
    if (!m_wakeTimer) {
        m_wakeTimer = Clock::shared().createTimer(this);
        m_wakeTimer->setSingleShot(true);
        connect(m_wakeTimer, &ClockTimer::timeout, this, [this] {
            if (m_engineRunning)
                engineTick();
        });
    }
    m_wakeTimer->start(std::max<qint64>(ms, 0));
}

void FamilyManagerBase::setBrowsing(bool browsing)
{
    if (std::exchange(m_browsing, browsing) != browsing)
        Q_EMIT browsingChanged();
}

// ---- targets -------------------------------------------------------------------------------

void FamilyManagerBase::takeFoundServices(const QList<ServiceEndpoint>& services)
{
    const bool added =
        mergeFoundTargets(services, m_targets, [this](const QString& key) { foundTargetLost(key); });
    foundTargetsChanged(added);
}

std::optional<DeviceTarget> FamilyManagerBase::target(const QString& key) const
{
    const auto it = m_targets.constFind(key);
    return it == m_targets.cend() ? std::nullopt : std::optional(*it);
}

std::optional<DeviceTarget> FamilyManagerBase::typedTarget(const QString& text) const
{
    std::optional<DeviceTarget> target = m_setup.readTyped ? m_setup.readTyped(text) : std::nullopt;
    if (!target)
        return std::nullopt;
    target->key = DeviceTarget::typedKey(text);
    target->service.reset();
    target->typed = true;
    if (target->display.isEmpty())
        target->display = target->host;
    return target;
}

void FamilyManagerBase::loadTargets()
{
    UserDefaults& defaults = UserDefaults::standard();
    m_typed.clear();
    if (!m_setup.typedKey.isEmpty()) {
        for (const QString& text : defaults.texts(m_setup.typedKey)) {
            // A kept text the reader no longer takes stays kept but reaches nothing.
            m_typed.append(text);
            if (const std::optional<DeviceTarget> target = typedTarget(text))
                m_targets.insert(target->key, *target);
        }
    }
    m_removed.clear();
    if (!m_setup.removedKey.isEmpty()) {
        const QStringList removed = defaults.texts(m_setup.removedKey);
        m_removed = QSet<QString>(removed.cbegin(), removed.cend());
    }
}

void FamilyManagerBase::reloadTargets()
{
    m_targets.clear();
    m_ignored.clear();
    loadTargets();
}

void FamilyManagerBase::storeTyped() const
{
    if (!m_setup.typedKey.isEmpty())
        UserDefaults::standard().set(m_setup.typedKey, m_typed);
}

bool FamilyManagerBase::addTyped(const QString& text)
{
    const QString entry = text.trimmed();
    if (entry.isEmpty() || entry.contains(QLatin1Char(' ')))
        return false;
    const std::optional<DeviceTarget> target = typedTarget(entry);
    if (!target && !m_setup.keepsRefusedTyped)
        return false;
    if (!m_typed.contains(entry)) {
        m_typed.append(entry);
        storeTyped();
    }
    if (target)
        m_targets.insert(target->key, *target);
    return true;
}

bool FamilyManagerBase::addTypedTarget(const QString& text)
{
    const std::optional<DeviceTarget> target = typedTarget(text);
    if (target)
        m_targets.insert(target->key, *target);
    return target.has_value();
}

bool FamilyManagerBase::removeTyped(const QString& text)
{
    const bool kept = m_typed.removeAll(text) > 0;
    if (kept)
        storeTyped();
    return m_targets.remove(DeviceTarget::typedKey(text)) > 0 || kept;
}

void FamilyManagerBase::removeIds(const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    for (const QString& id : ids)
        m_removed.insert(id);
    storeRemoved();
}

void FamilyManagerBase::restoreIds(const QStringList& ids)
{
    bool any = false;
    for (const QString& id : ids)
        any = m_removed.remove(id) || any;
    if (any)
        storeRemoved();
}

void FamilyManagerBase::storeRemoved() const
{
    if (m_setup.removedKey.isEmpty())
        return;
    QStringList sorted(m_removed.cbegin(), m_removed.cend());
    sorted.sort();
    UserDefaults::standard().set(m_setup.removedKey, sorted);
}

bool FamilyManagerBase::setFoundAddress(const QString& key, const QString& host, quint16 port)
{
    const auto it = m_targets.find(key);
    if (it == m_targets.end() || it->typed)
        return false;
    it->host = host;
    it->port = port;
    return true;
}

void FamilyManagerBase::restoreRemoved()
{
    m_removed.clear();
    if (!m_setup.removedKey.isEmpty())
        UserDefaults::standard().remove(m_setup.removedKey);
}
