#include "links/sennheiser/l6000/ChargerManager.h"

#include "foundation/data/NaturalOrder.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/kit/SSCTransport.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"

#include <algorithm>

ChargerManager::ChargerManager(QObject* parent)
    : FamilyManagerBase(
          {OtherSystemKind::l6000, 0, true, kManualKey, kRemovedKey, kServiceType, readTypedSSCTarget},
          parent)
{
}

ChargerManager::~ChargerManager()
{
    m_dumps.stopAll();
}

ChargerManager& ChargerManager::shared()
{
    return SharedInstance<ChargerManager>::get();
}

std::optional<ChargerInfo> ChargerManager::charger(const QString& id) const
{
    for (const ChargerInfo& info : chargers()) {
        if (info.id == id)
            return info;
    }
    return std::nullopt;
}

QList<FamilyDevice> ChargerManager::familyDevices() const
{
    QList<FamilyDevice> out;
    for (const ChargerInfo& c : chargers())
        out.append(FamilyDevice{c.id, c.host, c.name, c.product, false, c.lastSeen, c.error, {}});
    return out;
}

void ChargerManager::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    connect(this, &ChargerManager::chargersChanged, context, onChange);
}

std::optional<FamilyDeviceListing> ChargerManager::listedDevice(const QString& id) const
{
    const std::optional<ChargerInfo> info = charger(id);
    if (!info)
        return std::nullopt;
    return FamilyDeviceListing{info->id,
                               info->host,
                               m_names.displayName(*info),
                               info->product.isEmpty() ? QStringLiteral("L 6000") : info->product,
                               info->product,
                               0};
}

bool ChargerManager::isLive()
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::l6000) &&
           systems.access(OtherSystemKind::l6000) != SystemAccess::offline;
}

bool ChargerManager::answering(const ChargerInfo& info, const QDateTime& now)
{
    return !info.error && info.lastSeen && info.lastSeen->msecsTo(now) < kAnsweringMs;
}

void ChargerManager::setLastMessage(const QString& text)
{
    m_lastMessage = text;
    Q_EMIT lastMessageChanged();
}

// ---- engine --------------------------------------------------------------------------------

void ChargerManager::engineStarted()
{
    // A view that just came reads at once, however recent the last pass.
    m_schedule.makeAllDue();
}

void ChargerManager::engineStopped()
{
    m_subscriptions.closeAll();
}

void ChargerManager::engineTick()
{
    const QDateTime now = Clock::shared().now();
    if (m_schedule.due(Step::subscriptionTick, now)) {
        m_schedule.ran(Step::subscriptionTick, now);
        m_subscriptions.tick();
    }
    // A pass under way restarts the wait when it ends.
    if (!m_reads.running() && m_schedule.due(Step::readPass, now) && !m_reads.start(true))
        m_schedule.ran(Step::readPass, now);
    scheduleWake();
}

void ChargerManager::passEnded()
{
    m_schedule.ran(Step::readPass, Clock::shared().now());
}

void ChargerManager::scheduleWake()
{
    const QDateTime now = Clock::shared().now();
    qint64 ms = m_schedule.msUntilDue(Step::subscriptionTick, now);
    if (!m_reads.running())
        ms = std::min(ms, m_schedule.msUntilDue(Step::readPass, now));
    wakeIn(ms);
}

void ChargerManager::refresh()
{
    if (!isLive())
        return;
    clearIgnored();
    restartBrowse();
    m_reads.start(false);
}

void ChargerManager::reloadFromDefaults()
{
    const bool wasViewed = viewers() > 0;
    stopEngine();
    reloadTargets();
    m_devices.clear();
    m_dumps.forgetDumped();
    m_published.reset();
    Q_EMIT chargersChanged();
    m_names.updateRenaming();
    m_names.reload();
    if (wasViewed && isLive())
        startEngine();
}

void ChargerManager::foundTargetsChanged(bool added)
{
    publish();
    m_subscriptions.ensureLinks();
    if (added)
        m_reads.start(false);
}

void ChargerManager::foundTargetLost(const QString& key)
{
    if (const std::shared_ptr<ChargerDevice> device = m_devices.value(key))
        device->unanswered(L("Ei ole enam võrgus nähtav", "No longer visible on the network"));
}

void ChargerManager::browseMessage(const QString& text)
{
    setLastMessage(text);
}

// ---- devices -------------------------------------------------------------------------------

void ChargerManager::takeRead(const SSCFetchResult& r, const DeviceTarget& t, const SSCEndpoint& endpoint)
{
    if (!targets().contains(t.key))
        return; // removed while it was read
    const std::shared_ptr<ChargerDevice> device = m_devices.value(t.key);
    if (r.reachable && (t.typed || r.isCharger)) {
        ChargerInfo info = ChargerDevice::readInfo(r, t, Clock::shared().now());
        if (info.name.isEmpty())
            info.name = ChargerNames::knownName(info.id, t.display);
        if (!info.name.isEmpty())
            ChargerNames::rememberName(info.id, info.name);
        const std::shared_ptr<ChargerDevice> unit =
            device ? device
                   : m_devices.insert(t.key, std::make_shared<ChargerDevice>(t, ChargerInfo{})).value();
        unit->answered(std::move(info), endpoint, Clock::shared().now());
        // Once per charger, however many targets reach it, until the defaults are read again.
        m_dumps.dumpOnce(endpoint, unit->record());
        return;
    }
    if (r.reachable) {
        if (!t.typed) {
            ignoreTarget(t.key);
            dropDevice(t.key);
            m_names.updateRenaming();
        }
        return;
    }
    if (device)
        device->unanswered(L("Ei vasta", "Not responding"));
    else if (t.typed)
        m_devices.insert(t.key, std::make_shared<ChargerDevice>(t, ChargerDevice::silentInfo(t)));
}

QList<ChargerInfo> ChargerManager::buildList() const
{
    // A charger reached through several targets shows the newest read.
    QMap<QString, ChargerInfo> byId;
    QStringList order;
    for (const std::shared_ptr<ChargerDevice>& device : m_devices) {
        const ChargerInfo& info = device->record();
        const auto it = byId.find(info.id);
        if (it == byId.end()) {
            byId.insert(info.id, info);
            order.append(info.id);
        } else if (info.lastSeen.value_or(QDateTime()) > it->lastSeen.value_or(QDateTime())) {
            *it = info;
        }
    }
    QList<ChargerInfo> list;
    for (const QString& id : std::as_const(order)) {
        if (!isRemoved(id))
            list.append(byId.value(id));
    }
    std::stable_sort(list.begin(), list.end(), [](const ChargerInfo& a, const ChargerInfo& b) {
        return NaturalOrder::compare(a.name, b.name) < 0;
    });
    return list;
}

void ChargerManager::dropDevice(const QString& key)
{
    if (const std::shared_ptr<ChargerDevice> device = m_devices.take(key))
        m_subscriptions.unsubscribe(device);
}

// ---- addresses ---------------------------------------------------------------------------

bool ChargerManager::addManual(const QString& text)
{
    if (!addTyped(text))
        return false;
    if (isLive())
        m_reads.start(false);
    return true;
}

void ChargerManager::removeManual(const QString& text)
{
    removeTyped(text);
    dropDevice(DeviceTarget::typedKey(text));
    m_names.updateRenaming();
    publish();
    m_subscriptions.ensureLinks();
}

void ChargerManager::removeTypedCharger(const QString& id)
{
    const QStringList typed = manualIPs();
    for (const QString& text : typed) {
        const std::shared_ptr<ChargerDevice> device = unit(DeviceTarget::typedKey(text));
        if (device && device->record().id == id)
            removeManual(text);
    }
}

void ChargerManager::restoreRemoved()
{
    FamilyManagerBase::restoreRemoved();
    publish();
}

// ---- focus and writes ----------------------------------------------------------------------

void ChargerManager::reveal(const QString& id)
{
    m_focusedChargerId = id;
    Q_EMIT focusedChargerChanged();
}

void ChargerManager::clearFocus(const QString& id)
{
    if (m_focusedChargerId != id)
        return;
    m_focusedChargerId.reset();
    Q_EMIT focusedChargerChanged();
}

std::optional<QString> ChargerManager::writeBlockReason()
{
    const OtherSystems& systems = OtherSystems::shared();
    const SystemAccess access = systems.access(OtherSystemKind::l6000);
    if (!systems.isEnabled(OtherSystemKind::l6000) || access == SystemAccess::offline)
        return L("L 6000 on Offline – laadijatega ei suhelda",
                 "L 6000 is offline – no communication with the chargers");
    if (access == SystemAccess::viewOnly)
        return L("L 6000 on View only – muutmiseks vali Online",
                 "L 6000 is view only – choose Online to make changes");
    return std::nullopt;
}

bool ChargerManager::guardWrite()
{
    const std::optional<QString> reason = writeBlockReason();
    if (!reason)
        return true;
    setLastMessage(*reason);
    ToastCenter::shared().show(*reason);
    return false;
}
