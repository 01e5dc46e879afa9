/*
 * Holds the family's receivers, channels and log, and turns protocol events into published
 * records. Events enter through ingest() or ingestV1() and reach update() or chan(), which change
 * a copy and signal when it differs. Each receiver owns its record; m_devices is a copy in the
 * same order as m_receivers, and hold(), release() and publishDevices() keep the two in step
 * without signalling, so their callers emit devicesChanged. Links start and stop with the access
 * mode through accessChanged(), except while the self-check has a test password, which overrides
 * it.
 */
#include "links/sennheiser/ewdx/EWDXManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/IPv4Check.h"
#include "foundation/net/TypedAddress.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/PlannedPlaceholders.h"
#include "links/sennheiser/ewdx/EWDXCodec.h"
#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXLegacyCodec.h"
#include "links/sennheiser/ewdx/EWDXReceiver.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"

#include <QRegularExpression>
#include <algorithm>

EWDXManager::EWDXManager(QObject* parent)
    : FamilyManagerBase({OtherSystemKind::ewdx, 0, false, kHostsKey, QString(), QString(), typedTarget},
                        parent)
{
    for (const QString& host : typedAddresses()) {
        if (!receiver(host))
            hold(host);
    }
    // Like the platform's main queue: no network work starts inside the constructor.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Queued with this object as context, so the call is dropped if the manager is
            // destroyed before the event loop gets to it.
            m_planning.plannedChanged();
            accessChanged();
        },
        Qt::QueuedConnection);
}

EWDXManager::~EWDXManager()
{
    // Stopped here while the parts still exist: members are destroyed in reverse order of
    // declaration, so the receivers themselves go after the parts.
    for (const std::unique_ptr<EWDXReceiver>& r : m_receivers)
        r->stopLink();
}

EWDXManager& EWDXManager::shared()
{
    return SharedInstance<EWDXManager>::get();
}

bool EWDXManager::connectionCheckRunning()
{
    return SharedInstance<EWDXManager>::exists() && shared().selfCheck().testPassword().has_value();
}

std::optional<DeviceTarget> EWDXManager::typedTarget(const QString& host)
{
    // Every stored text stays a receiver, whatever it looks like: only addDevice() checks hosts.
    DeviceTarget target;
    const std::optional<TypedAddress> address = TypedAddress::read(host);
    target.host = address ? address->host : host;
    target.port = address ? address->port.value_or(0) : 0;
    target.display = host;
    return target;
}

QList<const FamilyRolePart*> EWDXManager::roleParts() const
{
    return {&m_coordination, &m_planning, &m_strips, &m_search, &m_removal, &m_selfCheck};
}

// ---- state ---------------------------------------------------------------------------------

QStringList EWDXManager::hosts() const
{
    QStringList out;
    for (const EWDXDevice& d : m_devices)
        out.append(d.host);
    return out;
}

EWDXReceiver* EWDXManager::receiver(const QString& host) const
{
    for (const std::unique_ptr<EWDXReceiver>& r : m_receivers) {
        if (r->host() == host)
            return r.get();
    }
    return nullptr;
}

bool EWDXManager::isConnected(const QString& host) const
{
    const EWDXReceiver* r = receiver(host);
    return r && r->isConnected();
}

bool EWDXManager::hasMeterStream(const QString& host) const
{
    const EWDXReceiver* r = receiver(host);
    return r && r->hasMeterStream();
}

bool EWDXManager::hasTask(const QString& host) const
{
    const EWDXReceiver* r = receiver(host);
    return r && r->hasTask();
}

// Does not look for duplicates, so callers check receiver() first. The returned reference survives
// later additions, because the vector moves only the owning pointers.
EWDXReceiver& EWDXManager::hold(const QString& host)
{
    m_receivers.push_back(std::make_unique<EWDXReceiver>(*this, host));
    publishDevices();
    return *m_receivers.back();
}

void EWDXManager::release(const QString& host)
{
    const auto it = std::ranges::find_if(
        m_receivers, [&host](const std::unique_ptr<EWDXReceiver>& r) { return r->host() == host; });
    if (it == m_receivers.end())
        return;
    (*it)->stopLink();
    // Later: this may run inside one of its own callbacks (an event that led to the removal).
    it->release()->deleteLater();
    // The slot no longer owns the object, so erasing it deletes nothing.
    m_receivers.erase(it);
    publishDevices();
}

void EWDXManager::publishDevices()
{
    // Rebuilt in the order of m_receivers, because update() uses a receiver's position there as
    // its index here.
    m_devices.clear();
    for (const std::unique_ptr<EWDXReceiver>& r : m_receivers)
        m_devices.append(r->record());
}

// ---- the devices role -------------------------------------------------------------------------

QList<SessionDevice> EWDXManager::sessionDevices() const
{
    return sessionDevicesOf(familyDevices());
}

QList<FamilyDevice> EWDXManager::familyDevices() const
{
    QList<FamilyDevice> out;
    for (const EWDXDevice& d : m_devices) {
        FamilyDevice device{d.host, d.host, d.name, d.product, d.online, std::nullopt, d.error, {}};
        QList<EWDXChannel> own;
        for (const EWDXChannel& c : m_channels) {
            if (c.deviceId == d.host)
                own.append(c);
        }
        std::ranges::stable_sort(own, {}, &EWDXChannel::index);
        for (const EWDXChannel& c : own)
            device.channels.append(FamilyChannel{c.id, c.index, c.name, c.frequencyKHz});
        out.append(device);
    }
    return out;
}

void EWDXManager::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    // Discovery results count as a change too. Both connections end when `context` is destroyed.
    connect(this, &EWDXManager::devicesChanged, context, onChange);
    connect(&EWDXDiscovery::shared(), &EWDXDiscovery::foundChanged, context, onChange);
}

std::optional<FamilyDeviceListing> EWDXManager::listedDevice(const QString& host) const
{
    const std::optional<EWDXDevice> d = device(host);
    if (!d)
        return std::nullopt;
    return FamilyDeviceListing{d->host, d->host, d->name, d->model(), d->product, 0};
}

std::optional<EWDXDevice> EWDXManager::device(const QString& host) const
{
    for (const EWDXDevice& d : m_devices) {
        if (d.host == host)
            return d;
    }
    return std::nullopt;
}

std::optional<EWDXChannel> EWDXManager::channel(const QString& id) const
{
    const auto it = m_channels.constFind(id);
    return it == m_channels.cend() ? std::nullopt : std::optional<EWDXChannel>(*it);
}

void EWDXManager::clearLog()
{
    m_log.clear();
    m_loggedPaths.clear();
    Q_EMIT logChanged();
}

void EWDXManager::update(const QString& host, const std::function<void(EWDXDevice&)>& mutate)
{
    const auto it = std::ranges::find_if(
        m_receivers, [&host](const std::unique_ptr<EWDXReceiver>& r) { return r->host() == host; });
    if (it == m_receivers.end())
        return;
    // The mutation works on a copy so that the result can be compared with the record. It must not
    // add or remove receivers, since `it` is used again afterwards.
    EWDXDevice copy = (*it)->record();
    mutate(copy);
    if (copy == (*it)->record())
        return;
    // The published copy and the record are both written before the signal, so a slot reads the
    // new state from either.
    m_devices[std::distance(m_receivers.begin(), it)] = copy;
    (*it)->record() = std::move(copy);
    Q_EMIT devicesChanged();
}

void EWDXManager::chan(const QString& host, qint64 index, const std::function<void(EWDXChannel&)>& mutate)
{
    const QString id = EWDXChannel::makeId(host, index);
    const auto it = m_channels.constFind(id);
    const bool existed = it != m_channels.cend();
    // A copy, not a reference into the map, so it is still there to compare with after the
    // mutation.
    const EWDXChannel before = existed ? *it : EWDXChannel::fresh(host, index);
    EWDXChannel copy = before;
    mutate(copy);
    // A channel seen for the first time goes on to the insert even when the mutation left it as
    // fresh() made it.
    if (existed && copy == before)
        return;
    m_channels.insert(id, std::move(copy));
    Q_EMIT channelsChanged();
}

void EWDXManager::layChannels(const QList<EWDXChannel>& channels)
{
    // Collected over the whole list, so a batch costs one signal where chan() would send one per
    // channel.
    bool changed = false;
    for (const EWDXChannel& c : channels) {
        const auto it = m_channels.constFind(c.id);
        if (it != m_channels.cend() && *it == c)
            continue;
        m_channels.insert(c.id, c);
        changed = true;
    }
    if (changed)
        Q_EMIT channelsChanged();
}

void EWDXManager::setLastMessage(const std::optional<QString>& message)
{
    if (m_lastMessage == message)
        return;
    m_lastMessage = message;
    Q_EMIT lastMessageChanged();
}

void EWDXManager::refuse(const QString& message)
{
    // A repeated message sends no signal here, but its toast is still shown.
    setLastMessage(message);
    ToastCenter::shared().show(message);
}

bool EWDXManager::isLive()
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::ewdx) &&
           systems.access(OtherSystemKind::ewdx) != SystemAccess::offline;
}

// ---- receivers -----------------------------------------------------------------------------

bool EWDXManager::isPlainHost(const QString& host)
{
    // Dot-separated labels of 1 to 63 letters, digits and inner hyphens, then an optional port.
    // "rack-a.local:8443" captures "rack-a.local" and "8443"; "-rack", "a..b" and "user@host" do
    // not match.
    static const QRegularExpression form(QStringLiteral(
        R"(^([A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)(?::([0-9]{1,5}))?$)"));
    const QRegularExpressionMatch match = form.match(host);
    if (!match.hasMatch() || host.size() > 260)
        return false;
    const QString name = match.captured(1);
    static const QRegularExpression numeric(QStringLiteral(R"(^[0-9.]+$)"));
    if (numeric.match(name).hasMatch() && !IPv4Check::octets(name))
        return false;
    // Five digits reach 99999, so the range is checked apart from the form: 0 and 70000 are
    // refused.
    if (match.hasCaptured(2)) {
        const int port = match.captured(2).toInt();
        if (port < 1 || port > 65535)
            return false;
    }
    return true;
}

void EWDXManager::accessChanged()
{
    // While the self-check has a test password, access changes leave the links as they are.
    if (m_selfCheck.testPassword())
        return;
    if (isLive()) {
        for (const std::unique_ptr<EWDXReceiver>& r : m_receivers)
            r->startLink();
        return;
    }
    for (const std::unique_ptr<EWDXReceiver>& r : m_receivers)
        r->stopLink();
    // hosts() returns its own list, so the loop stays valid whatever the slots of devicesChanged
    // do to the receivers.
    for (const QString& host : hosts())
        update(host, [](EWDXDevice& d) { d.online = false; });
}

void EWDXManager::reloadFromDefaults()
{
    if (m_selfCheck.testPassword())
        return;
    // Walks a separate list because release() rebuilds m_devices at each step. All receivers go,
    // even those whose address is stored again, so each starts with a new record.
    for (const QString& host : hosts())
        release(host);
    reloadTargets();
    for (const QString& host : typedAddresses()) {
        if (!receiver(host))
            hold(host);
    }
    m_strips.load();
    m_channels.clear();
    // Sent after the receivers, strips and channels have been replaced, so listeners read the new
    // state. The links start last, in accessChanged().
    Q_EMIT devicesChanged();
    Q_EMIT channelsChanged();
    Q_EMIT channelOrderChanged();
    m_planning.plannedChanged();
    accessChanged();
}

bool EWDXManager::addDevice(const QString& host, const QString& password)
{
    const QString trimmed = host.trimmed();
    if (trimmed.isEmpty())
        return false;
    if (!isPlainHost(trimmed)) {
        // The Basic credentials go only to the host shown.
        refuse(L("EW-DX: vigane aadress: ", "EW-DX: not a valid address: ") + trimmed);
        return false;
    }
    // Stored before the link starts, so the new attempt can find it. An empty password leaves the
    // stored one alone, unlike in setPassword().
    if (!password.isEmpty())
        storePassword(password, trimmed);
    // The result is ignored because a receiver already held is reconnected as well. Either way one
    // is held under this host for the next line.
    holdNew(trimmed);
    reconnect(*receiver(trimmed));
    return true;
}

bool EWDXManager::holdNew(const QString& host, const std::function<void(EWDXDevice&)>& fill)
{
    if (receiver(host))
        return false;
    addTyped(host);
    EWDXReceiver& fresh = hold(host);
    // hold() has already published the blank record, so the filled one is published again before
    // the signal. No link is started here; that is left to the caller.
    if (fill) {
        fill(fresh.record());
        publishDevices();
    }
    Q_EMIT devicesChanged();
    return true;
}

void EWDXManager::setPassword(const QString& password, const QString& host)
{
    storePassword(password, host);
    // For a host that is not held, the password is stored and nothing else happens.
    if (EWDXReceiver* r = receiver(host))
        reconnect(*r);
}

void EWDXManager::storePassword(const QString& password, const QString& host)
{
    if (Keychain::save(password, kAccountPrefix + host))
        return;
    // The keychain keeps the earlier password; the receiver goes on with it.
    ToastCenter::shared().show(
        L("EW-DX: parooli ei saanud võtmehoidjasse salvestada (kehtib varasem)",
          "EW-DX: the password could not be stored in the keychain (the earlier one stays)"));
}

void EWDXManager::reconnect(EWDXReceiver& receiver)
{
    receiver.stopLink();
    // The old link is down by now whatever the mode. A running self-check may start a new one even
    // while the family is off or offline.
    if (!m_selfCheck.testPassword() && !isLive())
        return;
    receiver.startLink();
}

void EWDXManager::removeDevice(const QString& host)
{
    // Asked before release(), which makes the answer false. The stored address and password are
    // removed even when no receiver was held.
    const bool held = receiver(host) != nullptr;
    release(host);
    const qsizetype channels =
        m_channels.removeIf([&host](const auto& it) { return it.value().deviceId == host; });
    removeTyped(host);
    Keychain::remove(kAccountPrefix + host);
    if (held)
        Q_EMIT devicesChanged();
    if (channels > 0)
        Q_EMIT channelsChanged();
}

void EWDXManager::reconnectAll()
{
    // Tested before anything is stopped, so this does nothing while the family is off or offline,
    // whereas reconnect() still drops the link.
    if (!m_selfCheck.testPassword() && !isLive())
        return;
    for (const std::unique_ptr<EWDXReceiver>& r : m_receivers) {
        r->stopLink();
        r->startLink();
    }
}

void EWDXManager::startTestDevice(const QString& host)
{
    EWDXReceiver* r = receiver(host);
    if (!r) {
        // Held without addTyped(), so the host does not enter the stored addresses. The link
        // starts without asking isLive().
        r = &hold(host);
        Q_EMIT devicesChanged();
    }
    r->startLink();
}

void EWDXManager::viewersChanged(int previous, int now)
{
    // Viewers govern only the meter streams: the links run whenever the family is live.
    if (previous == 0 && now > 0) {
        // Only the first viewer starts the meters: 0 to 1 does, 1 to 2 changes nothing, and 1 to 0
        // stops them. Receivers not online are passed over.
        for (const std::unique_ptr<EWDXReceiver>& r : m_receivers) {
            if (r->record().online)
                r->startMeters();
        }
    } else if (now == 0) {
        for (const std::unique_ptr<EWDXReceiver>& r : m_receivers)
            r->stopMeters();
    }
}

void EWDXManager::logLine(const QString& host, const QString& text)
{
    // Redacted before it is stored, so the log list holds the redacted text.
    m_log.append(
        EWDXLogEntry{QUuid::createUuid(), Clock::shared().now(), host, SecretRedactor::redact(text)});
    // The oldest entries go first: at 601 entries, one is removed from the front.
    if (m_log.size() > kLogLimit)
        m_log.remove(0, m_log.size() - kLogLimit);
    Q_EMIT logChanged();
}

void EWDXManager::restartPathLog(const QString& host)
{
    m_loggedPaths.removeIf([&host](const QString& key) { return key.startsWith(host); });
}

void EWDXManager::logEvent(const QString& host, const QString& path, const JSONValue& value)
{
    // Later values on the same path stay out of the log until clearLog() or restartPathLog()
    // forgets the key; otherwise a path that keeps reporting would push out the other entries.
    const QString key = host + path;
    if (m_loggedPaths.contains(key))
        return;
    m_loggedPaths.insert(key);
    logLine(host, EWDXCodec::logText(path, value));
}

void EWDXManager::ingest(const QString& host, const QString& path, const JSONValue& value)
{
    const QString full = EWDXCodec::fullPath(path);
    // Logged before the path is looked up, so events that match no row below still show in the
    // log.
    logEvent(host, full, value);
    // Device rows are tried first, then channel rows. A path that is neither changes no record.
    if (const std::optional<EWDXCodec::DeviceRow> row = EWDXCodec::deviceRow(full)) {
        update(host, [&](EWDXDevice& d) { EWDXCodec::applyDevice(*row, value, d); });
        return;
    }
    const std::optional<EWDXCodec::ChannelTarget> target = EWDXCodec::channelRow(full);
    if (!target)
        return;
    chan(host, target->index, [&](EWDXChannel& c) { EWDXCodec::applyChannel(target->row, value, c); });
    // The receiver is told after chan() has applied the value, so it gets the sync state as the
    // channel now holds it. This happens on every sync event, even one that changed nothing.
    if (EWDXReceiver* r = receiver(host); r && target->row == EWDXCodec::ChannelRow::sync)
        r->syncReported(target->index, m_channels.value(EWDXChannel::makeId(host, target->index)).sync);
}

void EWDXManager::ingestV1(const QString& host, const JSONValue& reply)
{
    // chan() creates channels for whatever host it is given, so a late reply from a removed
    // receiver would bring its channels back without this check.
    if (!device(host))
        return;
    // One reply may carry device and channel values; both callbacks lead to the same update() and
    // chan() as SSCv2 events. They capture `host` by reference, so they must not be kept beyond
    // this call.
    EWDXLegacy::ingest(
        reply, EWDXLegacy::Sink{
                   [this, &host](const std::function<void(EWDXDevice&)>& mutate) { update(host, mutate); },
                   [this, &host](qint64 index, const std::function<void(EWDXChannel&)>& mutate) {
                       chan(host, index, mutate);
                   }});
}
