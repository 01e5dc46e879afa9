#include "links/sennheiser/l6000/ChargerManager.h"

#include "foundation/data/NaturalOrder.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemAccess.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/TypedAddress.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppPaths.h"
#include "links/family/kit/SSCTransport.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "platform/Clock.h"
#include "platform/ServiceBrowser.h"
#include "platform/SharedInstance.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QPointer>
#include <QUrl>
#include <algorithm>

namespace {

void storeTextMap(const QString& key, const QMap<QString, QString>& map)
{
    QVariantMap stored;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        stored.insert(it.key(), it.value());
    UserDefaults::standard().set(key, stored);
}

QString notAnsweringText()
{
    return L("Laadija ei vasta – nime saab muuta ainult siis, kui laadija on võrgus",
             "The charger is not responding – the name can only be changed while it is online");
}

/// A typed "host" or "host:port" (else SSC's port); nothing for port 0.
std::optional<DeviceTarget> readTypedCharger(const QString& text)
{
    const std::optional<TypedAddress> address = TypedAddress::read(text);
    if (!address)
        return std::nullopt;
    DeviceTarget target;
    target.host = address->host;
    target.port = address->port.value_or(SSCEndpoint::kDefaultPort);
    return target;
}

/// Where the target answers now; a found service is resolved first on
/// `browser` (an empty host when it cannot be).
QCoro::Task<SSCEndpoint> resolve(ServiceBrowser& browser, DeviceTarget target)
{
    SSCEndpoint endpoint =
        SSCEndpoint::hostPort(target.host, target.port != 0 ? target.port : SSCEndpoint::kDefaultPort);
    if (!target.service)
        co_return endpoint;
    endpoint.service =
        SSCEndpoint::Service{target.service->name, target.service->type, target.service->domain};
    if (!endpoint.host.isEmpty())
        co_return endpoint;
    const ResolvedService resolved =
        co_await browser.resolveIPv4(*target.service, true, ChargerManager::kResolveTimeoutMs);
    endpoint.host = resolved.address;
    if (resolved.port != 0)
        endpoint.port = resolved.port;
    co_return endpoint;
}

} // namespace

ChargerManager::ChargerManager(QObject* parent)
    : FamilyManagerBase(
          {OtherSystemKind::l6000, 0, true, kManualKey, kRemovedKey, kServiceType, readTypedCharger}, parent)
    , m_aliases(UserDefaults::standard().textMap(kAliasKey))
    , m_fetcher([](SSCEndpoint endpoint) { return ChargerSSC::fetchCharger(std::move(endpoint)); })
    , m_dumper([](SSCEndpoint endpoint, QString fileId, JSONValue identity, std::stop_token stop) {
        return ChargerSSC::writeDump(std::move(endpoint), std::move(fileId), std::move(identity),
                                     std::move(stop));
    })
{
}

ChargerManager::~ChargerManager()
{
    m_dumpsStop.request_stop();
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

std::optional<FamilyDeviceListing> ChargerManager::listedDevice(const QString& id) const
{
    const std::optional<ChargerInfo> info = charger(id);
    if (!info)
        return std::nullopt;
    return FamilyDeviceListing{
        info->id,           info->host,
        displayName(*info), info->product.isEmpty() ? QStringLiteral("L 6000") : info->product,
        info->product,      0};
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

// ---- engine --------------------------------------------------------------------------------

void ChargerManager::engineStarted()
{
    // A view that just came reads at once, however recent the last pass.
    m_schedule.makeAllDue();
}

void ChargerManager::engineStopped()
{
    closeAllLinks();
}

void ChargerManager::engineTick()
{
    const QDateTime now = Clock::shared().now();
    if (m_schedule.due(Step::subscriptionTick, now)) {
        m_schedule.ran(Step::subscriptionTick, now);
        subscriptionTick();
    }
    // A pass under way restarts the wait when it ends.
    if (!m_polling && m_schedule.due(Step::readPass, now) && !pollAll(true))
        m_schedule.ran(Step::readPass, now);
    scheduleWake();
}

void ChargerManager::scheduleWake()
{
    const QDateTime now = Clock::shared().now();
    qint64 ms = m_schedule.msUntilDue(Step::subscriptionTick, now);
    if (!m_polling)
        ms = std::min(ms, m_schedule.msUntilDue(Step::readPass, now));
    wakeIn(ms);
}

void ChargerManager::refresh()
{
    if (!isLive())
        return;
    m_ignored.clear();
    restartBrowse();
    pollAll();
}

void ChargerManager::reloadFromDefaults()
{
    const bool wasViewed = viewers() > 0;
    stopEngine();
    reloadTargets();
    m_devices.clear();
    m_ignored.clear();
    m_dumped.clear();
    m_published.reset();
    Q_EMIT chargersChanged();
    updateRenaming();
    m_aliases = UserDefaults::standard().textMap(kAliasKey);
    Q_EMIT aliasesChanged();
    if (wasViewed && isLive())
        startEngine();
}

void ChargerManager::foundTargetsChanged(bool added)
{
    publish();
    ensureLinks();
    if (added)
        pollAll();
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

// ---- read pass -----------------------------------------------------------------------------

bool ChargerManager::pollAll(bool dueOnly)
{
    if (m_polling || !isLive())
        return false;
    m_polling = true;
    setBusy(true);
    const QDateTime now = Clock::shared().now();
    QList<DeviceTarget> due;
    for (const DeviceTarget& target : targets()) {
        if (!target.typed && m_ignored.contains(target.key))
            continue;
        if (dueOnly) {
            const std::shared_ptr<ChargerDevice> device = m_devices.value(target.key);
            if (device && device->subscriptionActive(now) && !device->fullReadDue(now))
                continue;
        }
        due.append(target);
    }
    // One more than the reads, so a read that ends at once cannot end the pass.
    m_readsRunning = int(due.size()) + 1;
    for (const DeviceTarget& target : std::as_const(due))
        readTarget(target);
    readFinished();
    return true;
}

QCoro::Task<> ChargerManager::readTarget(DeviceTarget target)
{
    QPointer<ChargerManager> self(this);
    const Fetcher fetch = m_fetcher; // the frame's own copy: the manager may go meanwhile
    const SSCEndpoint endpoint = co_await resolve(serviceBrowser(), target);
    if (!self)
        co_return;
    SSCFetchResult result;
    if (!endpoint.host.isEmpty())
        result = co_await fetch(endpoint);
    if (!self)
        co_return;
    self->apply(result, target, endpoint);
    self->readFinished();
}

void ChargerManager::readFinished()
{
    if (--m_readsRunning > 0)
        return;
    m_readsRunning = 0;
    m_polling = false;
    m_schedule.ran(Step::readPass, Clock::shared().now());
    setBusy(false);
    publish();
    ensureLinks();
    Q_EMIT passFinished();
    if (std::exchange(m_fullPassAfter, false) && pollAll(false))
        return;
    scheduleWake();
}

void ChargerManager::rememberName(const QString& id, const QString& name)
{
    QMap<QString, QString> known = UserDefaults::standard().textMap(kKnownKey);
    if (known.value(id) == name && known.contains(id))
        return;
    known.insert(id, name);
    storeTextMap(kKnownKey, known);
}

void ChargerManager::apply(const SSCFetchResult& r, const DeviceTarget& t, const SSCEndpoint& endpoint)
{
    if (!targets().contains(t.key))
        return; // removed while it was read
    const std::shared_ptr<ChargerDevice> device = m_devices.value(t.key);
    if (r.reachable && (t.typed || r.isCharger)) {
        const QString id = !r.serial.isEmpty() ? r.serial : !r.host.isEmpty() ? r.host : t.key;
        QString name = r.name;
        if (name.isEmpty())
            name = UserDefaults::standard().textMap(kKnownKey).value(id, t.display);
        if (!name.isEmpty())
            rememberName(id, name);
        ChargerInfo info;
        info.id = id;
        info.name = name;
        info.host = r.host.isEmpty() ? t.display : r.host;
        info.product = r.product;
        info.serial = r.serial;
        info.firmware = r.firmware;
        info.bays = r.slots;
        info.lastSeen = Clock::shared().now();
        info.storageMode = r.storageMode;
        info.warnings = r.warnings;
        info.manual = t.typed;
        info.targetKey = t.key;
        const JSONValue identity = JSONValue::object({{QStringLiteral("name"), info.name},
                                                      {QStringLiteral("host"), info.host},
                                                      {QStringLiteral("product"), info.product},
                                                      {QStringLiteral("serial"), info.serial},
                                                      {QStringLiteral("firmware"), info.firmware}});
        const std::shared_ptr<ChargerDevice> unit =
            device ? device
                   : m_devices.insert(t.key, std::make_shared<ChargerDevice>(t, ChargerInfo{})).value();
        unit->answered(std::move(info), endpoint, Clock::shared().now());
        // Once per charger, however many targets reach it, until the defaults are read again.
        if (!m_dumped.contains(id)) {
            m_dumped.insert(id);
            startDump(endpoint, id, identity);
        }
        return;
    }
    if (r.reachable) {
        if (!t.typed) {
            m_ignored.insert(t.key);
            dropDevice(t.key);
            updateRenaming();
        }
        return;
    }
    if (device) {
        device->unanswered(L("Ei vasta", "Not responding"));
    } else if (t.typed) {
        ChargerInfo placeholder;
        placeholder.id = t.key;
        placeholder.name = t.display;
        placeholder.host = t.display;
        placeholder.error = L("Ei vasta (port 45 UDP)", "Not responding (port 45 UDP)");
        placeholder.manual = true;
        placeholder.targetKey = t.key;
        m_devices.insert(t.key, std::make_shared<ChargerDevice>(t, std::move(placeholder)));
    }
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

// ---- addresses and removal -----------------------------------------------------------------

bool ChargerManager::addManual(const QString& text)
{
    if (!addTyped(text))
        return false;
    if (isLive())
        pollAll();
    return true;
}

void ChargerManager::removeManual(const QString& text)
{
    removeTyped(text);
    dropDevice(DeviceTarget::typedKey(text));
    updateRenaming();
    publish();
    ensureLinks();
}

void ChargerManager::dropDevice(const QString& key)
{
    if (const std::shared_ptr<ChargerDevice> device = m_devices.take(key))
        unsubscribe(device);
}

void ChargerManager::removeChargers(const QStringList& ids)
{
    if (ids.isEmpty())
        return;
    removeIds(ids);
    const QStringList typed = typedAddresses();
    for (const QString& text : typed) {
        const std::shared_ptr<ChargerDevice> device = m_devices.value(DeviceTarget::typedKey(text));
        if (device && ids.contains(device->record().id))
            removeManual(text);
    }
    publish();
}

void ChargerManager::restoreRemoved()
{
    FamilyManagerBase::restoreRemoved();
    publish();
}

// ---- names ---------------------------------------------------------------------------------

QString ChargerManager::displayName(const ChargerInfo& info) const
{
    if (const QString alias = m_aliases.value(info.id); !alias.isEmpty())
        return alias;
    if (!info.name.isEmpty())
        return info.name;
    if (!info.product.isEmpty())
        return info.product;
    return QStringLiteral("L 6000");
}

bool ChargerManager::hasAlias(const ChargerInfo& info) const
{
    return !m_aliases.value(info.id).isEmpty();
}

void ChargerManager::setAlias(const std::optional<QString>& alias, const QString& id)
{
    if (alias && !alias->isEmpty())
        m_aliases.insert(id, *alias);
    else
        m_aliases.remove(id);
    storeTextMap(kAliasKey, m_aliases);
    Q_EMIT aliasesChanged();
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

std::optional<QString> ChargerManager::renameBlockReason(const ChargerInfo& info) const
{
    if (auto reason = writeBlockReason())
        return reason;
    if (!answering(info, Clock::shared().now()))
        return notAnsweringText();
    if (m_renaming.contains(info.id))
        return L("Nime salvestamine käib…", "Saving the name…");
    return std::nullopt;
}

void ChargerManager::rename(const ChargerInfo& info, const QString& name)
{
    const QString wanted = name.trimmed();
    if (wanted.isEmpty() || wanted == displayName(info))
        return;
    if (const auto reason = renameBlockReason(info)) {
        setLastMessage(*reason);
        ToastCenter::shared().show(*reason);
        return;
    }
    // `info` may be an entry of the published list, which a publication replaces.
    const QString id = info.id;
    const std::optional<DeviceTarget> target = this->target(info.targetKey);
    const std::shared_ptr<ChargerDevice> device = m_devices.value(info.targetKey);
    if (!target || !device)
        return;
    const quint64 writeId = device->renameAsked(wanted);
    updateRenaming();
    renameTask(id, wanted, device, writeId, *target);
}

std::optional<qint64> ChargerManager::cachedNameLimit(const QString& id) const
{
    for (const std::shared_ptr<ChargerDevice>& device : m_devices) {
        if (device->record().id == id && device->nameLimit())
            return device->nameLimit();
    }
    return std::nullopt;
}

QCoro::Task<> ChargerManager::renameTask(QString id, QString name, std::weak_ptr<ChargerDevice> device,
                                         quint64 writeId, DeviceTarget target)
{
    QPointer<ChargerManager> self(this);
    const SSCEndpoint endpoint = co_await resolve(serviceBrowser(), target);
    if (!self)
        co_return;
    std::optional<qint64> limit = self->cachedNameLimit(id);
    if (!limit) {
        const std::optional<qint64> read = co_await ChargerSSC::nameLengthLimit(endpoint);
        if (!self)
            co_return;
        if (read && *read > 0) {
            limit = read;
            if (const std::shared_ptr<ChargerDevice> unit = device.lock())
                unit->setNameLimit(*read);
        }
    }
    const qint64 max = limit.value_or(kDefaultNameLimit);
    const QString written = ChargerCodec::cutToLimit(name, max);
    if (written != name) {
        ToastCenter::shared().show(L("Nimi lühendati ", "Name shortened to ") + QString::number(max) +
                                   L(" märgini", " characters"));
        if (const std::shared_ptr<ChargerDevice> unit = device.lock())
            writeId = unit->renameCut(writeId, written);
    }
    const ChargerSSC::WriteResult result = co_await ChargerSSC::setName(written, endpoint);
    if (!self)
        co_return;
    if (const std::shared_ptr<ChargerDevice> unit = device.lock())
        unit->renameEnded(writeId, result, written);
    self->updateRenaming();
    self->finishRename(id, written, result);
}

void ChargerManager::finishRename(const QString& id, const QString& name, ChargerSSC::WriteResult result)
{
    switch (result) {
    case ChargerSSC::WriteResult::accepted: {
        setAlias(std::nullopt, id);
        for (const std::shared_ptr<ChargerDevice>& device : std::as_const(m_devices)) {
            if (device->record().id == id)
                device->nameTaken(name);
        }
        QMap<QString, QString> known = UserDefaults::standard().textMap(kKnownKey);
        known.insert(id, name);
        storeTextMap(kKnownKey, known);
        publish();
        setLastMessage(L("Laadija nimi muudetud: ", "Charger renamed: ") + name);
        break;
    }
    case ChargerSSC::WriteResult::refused: {
        setAlias(name, id);
        const QString text = L("Nimi salvestati ainult selles programmis – laadija ei lubanud muuta",
                               "Name saved in this program only – the charger did not allow changing it");
        setLastMessage(text);
        ToastCenter::shared().show(text);
        break;
    }
    case ChargerSSC::WriteResult::noReply: {
        const QString text = L("Laadija ei vastanud – nime ei muudetud",
                               "The charger did not reply – the name was not changed");
        setLastMessage(text);
        ToastCenter::shared().show(text);
        break;
    }
    }
    Q_EMIT renameFinished(id, result);
}

void ChargerManager::updateRenaming()
{
    QSet<QString> renaming;
    for (const std::shared_ptr<ChargerDevice>& device : std::as_const(m_devices)) {
        if (device->renaming())
            renaming.insert(device->record().id);
    }
    if (renaming == m_renaming)
        return;
    m_renaming = renaming;
    Q_EMIT renamingChanged();
}

qint64 ChargerManager::nameLimit(const QString& id) const
{
    return cachedNameLimit(id).value_or(kDefaultNameLimit);
}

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

void ChargerManager::setLastMessage(const QString& text)
{
    m_lastMessage = text;
    Q_EMIT lastMessageChanged();
}

void ChargerManager::setBusy(bool busy)
{
    if (std::exchange(m_busy, busy) != busy)
        Q_EMIT busyChanged();
}

// ---- subscriptions -------------------------------------------------------------------------

bool ChargerManager::subscriptionActive(const QString& key) const
{
    const std::shared_ptr<ChargerDevice> device = m_devices.value(key);
    return device && device->subscriptionActive(Clock::shared().now());
}

std::optional<ChargerSubState> ChargerManager::subState(const QString& key) const
{
    const std::shared_ptr<ChargerDevice> device = m_devices.value(key);
    return device ? device->subState() : std::nullopt;
}

void ChargerManager::ensureLinks()
{
    // The engine runs only while viewed and live.
    if (!engineRunning() || !SystemFeature(SystemFeature::chgSubscribe).isOn()) {
        closeAllLinks();
        return;
    }
    // One link per charger: a found target wins over a typed one, else the first met.
    QMap<QString, QString> wanted; // charger id → target key
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        const ChargerInfo& info = it.value()->record();
        const std::optional<DeviceTarget> candidate = target(it.key());
        if (info.error || !info.lastSeen || !candidate)
            continue;
        const auto kept = wanted.find(info.id);
        if (kept == wanted.end()) {
            wanted.insert(info.id, it.key());
            continue;
        }
        const std::optional<DeviceTarget> keptTarget = target(*kept);
        if (!keptTarget || (keptTarget->typed && !candidate->typed))
            *kept = it.key();
    }
    const QStringList keys = wanted.values();
    for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
        if (it.value()->subscribed() && !keys.contains(it.key()))
            unsubscribe(it.value());
    }
    for (const QString& key : keys) {
        const std::shared_ptr<ChargerDevice> device = m_devices.value(key);
        if (!device->subscribed())
            subscribe(key, device);
    }
}

void ChargerManager::subscribe(const QString& key, const std::shared_ptr<ChargerDevice>& device)
{
    const SSCEndpoint endpoint = device->endpoint();
    if (endpoint.host.isEmpty())
        return;
    DeviceLink& link = device->subscribe([endpoint] {
        return std::make_unique<SSCTransport>(SSCEndpoint::hostPort(endpoint.host, endpoint.port),
                                              ChargerSSC::kStatsTarget);
    });
    const std::weak_ptr<ChargerDevice> unit = device;
    connect(&link, &DeviceLink::received, this, [this, key, unit](const QByteArray& bytes) {
        // A link that is closing may still deliver: only the target's own unit listens.
        if (unit.expired() || m_devices.value(key) != unit.lock())
            return;
        if (const std::optional<JSONValue> datagram = SSC::parseReply(bytes))
            handleLink(*datagram, key);
    });
    link.start();
}

void ChargerManager::unsubscribe(const std::shared_ptr<ChargerDevice>& device)
{
    if (!device->subscribed())
        return;
    const quint64 subscription = device->unsubscribe();
    ClockTimer* const timer = Clock::shared().createTimer(this);
    timer->setSingleShot(true);
    // The unit stays until its cancels had time to go, even when it was dropped.
    connect(timer, &ClockTimer::timeout, this, [timer, device, subscription] {
        device->closeUnsubscribed(subscription);
        timer->deleteLater();
    });
    timer->start(kLinkCloseMs);
}

void ChargerManager::closeAllLinks()
{
    for (const std::shared_ptr<ChargerDevice>& device : std::as_const(m_devices))
        unsubscribe(device);
}

void ChargerManager::subscriptionTick()
{
    if (!isLive())
        return;
    const QDateTime now = Clock::shared().now();
    for (const std::shared_ptr<ChargerDevice>& device : std::as_const(m_devices))
        device->subscriptionTick(now);
}

void ChargerManager::handleLink(const JSONValue& datagram, const QString& key)
{
    const std::shared_ptr<ChargerDevice> device = m_devices.value(key);
    if (!device || !device->subscribed() || !datagram.isObject())
        return;
    const ChargerDevice::Heard heard =
        device->heard(ChargerCodec::readSubscriptionDatagram(datagram), Clock::shared().now());
    if (heard.refused && !std::exchange(m_refusedNoticeShown, true))
        setLastMessage(
            L("L 6000 ei luba tellimust (nt 16 kliendi piir) – andmeid päritakse iga 5 s",
              "L 6000 refused the subscription (e.g. the 16-client limit) – data is polled every 5 s"));
    if (heard.changed)
        publish();
    if (heard.needsFullRead)
        pollAll(true);
}

// ---- writes and dumps ----------------------------------------------------------------------

bool ChargerManager::guardWrite()
{
    const std::optional<QString> reason = writeBlockReason();
    if (!reason)
        return true;
    setLastMessage(*reason);
    ToastCenter::shared().show(*reason);
    return false;
}

void ChargerManager::identify(const ChargerInfo& info, std::optional<int> module, std::optional<int> bay)
{
    // Flashing changes nothing on the charger: view only allows it.
    if (!isLive())
        return;
    const std::optional<DeviceTarget> target = this->target(info.targetKey);
    if (!target)
        return;
    identifyTask(*target, ChargerCodec::identifyRequest(module, bay));
    if (module && bay)
        ToastCenter::shared().show(L("Pesa ", "Bay ") + QString::number(*module) + QLatin1Char('/') +
                                   QString::number(*bay) + L(" vilgutab", " is flashing"));
    else
        ToastCenter::shared().show(displayName(info) + L(" vilgutab", " is flashing"));
}

QCoro::Task<> ChargerManager::identifyTask(DeviceTarget target, JSONValue request)
{
    const SSCEndpoint endpoint = co_await resolve(serviceBrowser(), std::move(target));
    if (!endpoint.host.isEmpty())
        (void)co_await ChargerSSC::request(std::move(request), endpoint);
}

void ChargerManager::setStorageMode(const ChargerInfo& info, bool on)
{
    if (!guardWrite())
        return;
    const std::optional<DeviceTarget> target = this->target(info.targetKey);
    if (!target)
        return;
    // Named as shown now, whatever the charger is called by the time it answers.
    storageModeTask(*target, info.id, displayName(info), on);
}

QCoro::Task<> ChargerManager::storageModeTask(DeviceTarget target, QString id, QString name, bool on)
{
    QPointer<ChargerManager> self(this);
    const SSCEndpoint endpoint = co_await resolve(serviceBrowser(), std::move(target));
    SSC::Reply answer;
    if (!endpoint.host.isEmpty())
        answer = co_await ChargerSSC::request(ChargerCodec::storageModeRequest(on), endpoint);
    if (!self)
        co_return;
    const bool accepted = ChargerCodec::writeAccepted(answer.value);
    if (!accepted)
        ToastCenter::shared().show(
            name + L(" ei võtnud Storage mode muutust vastu (võimalik, et SSC kaudu pole see lubatud)",
                     " did not accept the storage mode change (it may not be allowed over SSC)"));
    else if (on)
        ToastCenter::shared().show(name + L(": Storage mode sees", ": storage mode on"));
    else
        ToastCenter::shared().show(name + L(": Storage mode väljas", ": storage mode off"));
    Q_EMIT self->storageModeFinished(id, accepted);
    // What the charger shows comes from the charger itself. A pass under way
    // may have asked before the switch: a full one follows it then.
    if (!self->pollAll(false) && self->m_polling)
        self->m_fullPassAfter = true;
}

void ChargerManager::startDump(const SSCEndpoint& endpoint, const QString& fileId, const JSONValue& identity)
{
    dumpTask(endpoint, fileId, identity, false);
}

void ChargerManager::dumpAgain(const ChargerInfo& info)
{
    if (!isLive()) {
        setLastMessage(writeBlockReason().value_or(QString()));
        return;
    }
    const std::optional<DeviceTarget> target = this->target(info.targetKey);
    if (!target)
        return;
    const QString fileId = info.serial.isEmpty() ? info.id : info.serial;
    const JSONValue identity = JSONValue::object({{QStringLiteral("name"), info.name},
                                                  {QStringLiteral("host"), info.host},
                                                  {QStringLiteral("product"), info.product},
                                                  {QStringLiteral("serial"), info.serial},
                                                  {QStringLiteral("firmware"), info.firmware}});
    setLastMessage(L("Kirjutan andmefaili…", "Writing data file…"));
    [](QPointer<ChargerManager> self, ServiceBrowser& browser, DeviceTarget target, QString fileId,
       JSONValue identity) -> QCoro::Task<> {
        const SSCEndpoint endpoint = co_await resolve(browser, std::move(target));
        if (self)
            co_await self->dumpTask(endpoint, fileId, identity, true);
    }(this, serviceBrowser(), *target, fileId, identity);
}

QCoro::Task<> ChargerManager::dumpTask(SSCEndpoint endpoint, QString fileId, JSONValue identity, bool report)
{
    QPointer<ChargerManager> self(this);
    const Dumper dump = m_dumper; // the frame's own copy: the manager may go meanwhile
    const bool written =
        co_await dump(std::move(endpoint), fileId, std::move(identity), m_dumpsStop.get_token());
    if (!self)
        co_return;
    if (report)
        self->setLastMessage(
            written ? L("Andmefail salvestatud: Desktop/Tellarion/", "Data file saved: Desktop/Tellarion/") +
                          ChargerCodec::dumpFileName(fileId)
                    : L("Andmefaili salvestamine ebaõnnestus", "Saving the data file failed"));
    Q_EMIT self->dumpFinished(fileId, written);
}

void ChargerManager::revealDataFolder()
{
    const QString folder = AppPaths::desktopFolder();
    QDir().mkpath(folder); // a failure leaves an empty listing
    QList<QUrl> dumps;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
        if (name.startsWith(QLatin1String("l6000-")))
            dumps.append(QUrl::fromLocalFile(folder + QLatin1Char('/') + name));
    }
    UrlOpener& opener = UrlOpener::shared();
    if (dumps.isEmpty() || !opener.showItems(dumps))
        opener.open(QUrl::fromLocalFile(folder));
}
