#include "links/sennheiser/ewdx/EWDXManager.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/net/IPv4Check.h"
#include "foundation/security/Keychain.h"
#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/DevTest.h"
#include "links/sennheiser/ewdx/EWDXCodec.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"
#include "platform/StoreLoop.h"
#include "platform/UserDefaults.h"
#include "zadezavu/transport/ZadezavuClient.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

std::optional<QString>& ewdxTestPassword()
{
    static std::optional<QString> password;
    return password;
}

} // namespace

EWDXManager::EWDXManager(QObject* parent)
    : QObject(parent)
{
    for (const QString& host : UserDefaults::standard().texts(kHostsKey)) {
        if (device(host))
            continue;
        EWDXDevice fresh;
        fresh.host = host;
        m_devices.append(fresh);
    }
    m_channelOrder = UserDefaults::standard().texts(kOrderKey);
    // Like the platform's main queue: no network work starts inside the constructor.
    QMetaObject::invokeMethod(
        this,
        [this] {
            plannedChanged();
            accessChanged();
        },
        Qt::QueuedConnection);
}

EWDXManager::~EWDXManager()
{
    for (const QString& host : m_tasks.keys())
        disconnect(host);
    for (const QString& host : m_meterTasks.keys())
        stopMeters(host);
    for (const std::weak_ptr<StoreLoop>& wait : std::as_const(m_waits)) {
        if (const std::shared_ptr<StoreLoop> loop = wait.lock())
            loop->cancel();
    }
    m_legacyWrites.request_stop();
}

EWDXManager& EWDXManager::shared()
{
    return SharedInstance<EWDXManager>::get();
}

void EWDXManager::setTestPassword(const std::optional<QString>& password)
{
    ewdxTestPassword() = password;
}

std::optional<QString> EWDXManager::testPassword()
{
    return ewdxTestPassword();
}

// ---- state ---------------------------------------------------------------------------------

QStringList EWDXManager::hosts() const
{
    QStringList out;
    for (const EWDXDevice& d : m_devices)
        out.append(d.host);
    return out;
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

QStringList EWDXManager::channelIds() const
{
    QStringList ids;
    for (const EWDXChannel& c : orderedChannels())
        ids.append(c.id);
    return ids;
}

void EWDXManager::clearLog()
{
    m_log.clear();
    m_loggedPaths.clear();
    Q_EMIT logChanged();
}

void EWDXManager::update(const QString& host, const std::function<void(EWDXDevice&)>& mutate)
{
    const auto it = std::ranges::find_if(m_devices, [&host](const EWDXDevice& d) { return d.host == host; });
    if (it == m_devices.end())
        return;
    EWDXDevice copy = *it;
    mutate(copy);
    if (copy == *it)
        return;
    *it = std::move(copy);
    Q_EMIT devicesChanged();
}

void EWDXManager::chan(const QString& host, qint64 index, const std::function<void(EWDXChannel&)>& mutate)
{
    const QString id = EWDXChannel::makeId(host, index);
    const auto it = m_channels.constFind(id);
    const bool existed = it != m_channels.cend();
    const EWDXChannel before = existed ? *it : EWDXChannel::fresh(host, index);
    EWDXChannel copy = before;
    mutate(copy);
    if (existed && copy == before)
        return;
    m_channels.insert(id, std::move(copy));
    Q_EMIT channelsChanged();
}

void EWDXManager::rememberChannel(const QString& id)
{
    if (m_channelOrder.contains(id))
        return;
    m_channelOrder.append(id);
    storeOrder();
    Q_EMIT channelOrderChanged();
}

void EWDXManager::storeHosts() const
{
    const QStringList list = hosts();
    UserDefaults::standard().set(kHostsKey, QVariant(QVariantList(list.cbegin(), list.cend())));
}

void EWDXManager::storeOrder() const
{
    UserDefaults::standard().set(kOrderKey,
                                 QVariant(QVariantList(m_channelOrder.cbegin(), m_channelOrder.cend())));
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
    setLastMessage(message);
    ToastCenter::shared().show(message);
}

bool EWDXManager::familyLive()
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(OtherSystemKind::ewdx) &&
           systems.access(OtherSystemKind::ewdx) != SystemAccess::offline;
}

// ---- receivers -----------------------------------------------------------------------------

bool EWDXManager::isPlainHost(const QString& host)
{
    static const QRegularExpression form(QStringLiteral(
        R"(^([A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)(?::([0-9]{1,5}))?$)"));
    const QRegularExpressionMatch match = form.match(host);
    if (!match.hasMatch() || host.size() > 260)
        return false;
    const QString name = match.captured(1);
    static const QRegularExpression numeric(QStringLiteral(R"(^[0-9.]+$)"));
    if (numeric.match(name).hasMatch() && !IPv4Check::octets(name))
        return false;
    if (match.hasCaptured(2)) {
        const int port = match.captured(2).toInt();
        if (port < 1 || port > 65535)
            return false;
    }
    return true;
}

void EWDXManager::accessChanged()
{
    if (testPassword())
        return;
    if (familyLive()) {
        for (const QString& host : hosts())
            connect(host);
        return;
    }
    for (const QString& host : m_tasks.keys())
        disconnect(host);
    for (const QString& host : hosts())
        update(host, [](EWDXDevice& d) { d.online = false; });
}

void EWDXManager::connect(const QString& host)
{
    if (host.startsWith(QLatin1String("offline-")) || DevTest::noNetwork() || m_tasks.contains(host))
        return;
    const std::shared_ptr<StoreLoop> loop = StoreLoop::create();
    m_tasks.insert(host, Task{loop, {}});
    connectionLoop(QPointer<EWDXManager>(this), host, loop);
}

void EWDXManager::disconnect(const QString& host)
{
    if (const auto it = m_tasks.find(host); it != m_tasks.end()) {
        it->loop->cancel();
        // Later: a request of the session may be resuming right now.
        if (it->client)
            it->client->deleteLater();
        m_tasks.erase(it);
    }
    stopMeters(host);
    m_clients.remove(host);
}

void EWDXManager::stopMeters(const QString& host)
{
    const auto it = m_meterTasks.find(host);
    if (it == m_meterTasks.end())
        return;
    it->loop->cancel();
    if (it->client)
        it->client->deleteLater();
    m_meterTasks.erase(it);
}

void EWDXManager::reloadFromDefaults()
{
    if (testPassword())
        return;
    for (const QString& host : m_tasks.keys())
        disconnect(host);
    m_devices.clear();
    for (const QString& host : UserDefaults::standard().texts(kHostsKey)) {
        if (device(host))
            continue;
        EWDXDevice fresh;
        fresh.host = host;
        m_devices.append(fresh);
    }
    m_channelOrder = UserDefaults::standard().texts(kOrderKey);
    m_channels.clear();
    Q_EMIT devicesChanged();
    Q_EMIT channelsChanged();
    Q_EMIT channelOrderChanged();
    plannedChanged();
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
    if (!password.isEmpty())
        Keychain::save(password, kAccountPrefix + trimmed);
    if (!device(trimmed)) {
        EWDXDevice fresh;
        fresh.host = trimmed;
        m_devices.append(fresh);
        storeHosts();
        Q_EMIT devicesChanged();
    }
    disconnect(trimmed);
    if (!testPassword() && !familyLive())
        return true;
    connect(trimmed);
    return true;
}

void EWDXManager::removeDevice(const QString& host)
{
    disconnect(host);
    const qsizetype removed = m_devices.removeIf([&host](const EWDXDevice& d) { return d.host == host; });
    const qsizetype channels =
        m_channels.removeIf([&host](const auto& it) { return it.value().deviceId == host; });
    m_passwords.remove(host);
    storeHosts();
    Keychain::remove(kAccountPrefix + host);
    if (removed > 0)
        Q_EMIT devicesChanged();
    if (channels > 0)
        Q_EMIT channelsChanged();
}

void EWDXManager::reconnectAll()
{
    if (!testPassword() && !familyLive())
        return;
    for (const QString& host : hosts()) {
        disconnect(host);
        connect(host);
    }
}

void EWDXManager::startTestDevice(const QString& host)
{
    if (!device(host)) {
        EWDXDevice fresh;
        fresh.host = host;
        m_devices.append(fresh);
        Q_EMIT devicesChanged();
    }
    connect(host);
}

QList<EWDXChannel> EWDXManager::orderedChannels() const
{
    QHash<QString, qsizetype> rank;
    for (qsizetype i = 0; i < m_channelOrder.size(); ++i)
        rank.insert(m_channelOrder.at(i), rank.value(m_channelOrder.at(i), i));
    QList<EWDXChannel> out = m_channels.values(); // by id
    std::ranges::stable_sort(out, {}, [&rank](const EWDXChannel& c) {
        return rank.value(c.id, std::numeric_limits<qsizetype>::max());
    });
    return out;
}

void EWDXManager::setChannelOrder(const QStringList& ids)
{
    QStringList order = ids;
    for (const EWDXChannel& c : orderedChannels()) {
        if (!ids.contains(c.id))
            order.append(c.id);
    }
    m_channelOrder = order;
    storeOrder();
    Q_EMIT channelOrderChanged();
}

void EWDXManager::moveChannel(const QString& id, const QString& onto)
{
    QStringList order = channelIds();
    const qsizetype from = order.indexOf(id);
    const qsizetype target = order.indexOf(onto);
    if (id == onto || from < 0 || target < 0)
        return;
    order.removeAt(from);
    const qsizetype k = order.indexOf(onto);
    order.insert(target > from ? k + 1 : k, id);
    m_channelOrder = order;
    storeOrder();
    Q_EMIT channelOrderChanged();
}

void EWDXManager::viewersChanged(int previous, int now)
{
    if (previous == 0 && now > 0) {
        for (const EWDXDevice& d : std::as_const(m_devices)) {
            if (d.online)
                startMeters(d.host);
        }
    } else if (now == 0) {
        for (const QString& host : m_meterTasks.keys())
            stopMeters(host);
    }
}

void EWDXManager::logLine(const QString& host, const QString& text)
{
    m_log.append(
        EWDXLogEntry{QUuid::createUuid(), Clock::shared().now(), host, SecretRedactor::redact(text)});
    if (m_log.size() > kLogLimit)
        m_log.remove(0, m_log.size() - kLogLimit);
    Q_EMIT logChanged();
}

void EWDXManager::logEvent(const QString& host, const QString& path, const JSONValue& value)
{
    const QString key = host + path;
    if (m_loggedPaths.contains(key))
        return;
    m_loggedPaths.insert(key);
    logLine(host, EWDXCodec::logText(path, value));
}

void EWDXManager::ingest(const QString& host, const QString& path, const JSONValue& value)
{
    const QString full = EWDXCodec::fullPath(path);
    logEvent(host, full, value);
    if (const std::optional<EWDXCodec::DeviceRow> row = EWDXCodec::deviceRow(full)) {
        update(host, [&](EWDXDevice& d) { EWDXCodec::applyDevice(*row, value, d); });
        return;
    }
    if (const std::optional<EWDXCodec::ChannelTarget> target = EWDXCodec::channelRow(full))
        chan(host, target->index, [&](EWDXChannel& c) { EWDXCodec::applyChannel(target->row, value, c); });
}
