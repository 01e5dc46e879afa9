#include "links/sennheiser/l6000/ChargerSubscriptions.h"

#include "foundation/families/SystemFeature.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/kit/SSCTransport.h"
#include "links/sennheiser/l6000/ChargerCodec.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/Clock.h"

ChargerSubscriptions::ChargerSubscriptions(ChargerManager& chargers)
    : m_chargers(chargers)
{
}

bool ChargerSubscriptions::active(const QString& key) const
{
    const std::shared_ptr<ChargerDevice> device = m_chargers.unit(key);
    return device && device->subscriptionActive(Clock::shared().now());
}

std::optional<ChargerSubState> ChargerSubscriptions::state(const QString& key) const
{
    const std::shared_ptr<ChargerDevice> device = m_chargers.unit(key);
    return device ? device->subState() : std::nullopt;
}

void ChargerSubscriptions::ensureLinks()
{
    // The engine runs only while viewed and live.
    if (!m_chargers.engineRunning() || !SystemFeature(SystemFeature::chgSubscribe).isOn()) {
        closeAll();
        return;
    }
    const QMap<QString, std::shared_ptr<ChargerDevice>>& units = m_chargers.units();
    // One link per charger: a found target wins over a typed one, else the first met.
    QMap<QString, QString> wanted; // charger id → target key
    for (auto it = units.cbegin(); it != units.cend(); ++it) {
        const ChargerInfo& info = it.value()->record();
        const std::optional<DeviceTarget> candidate = m_chargers.target(it.key());
        if (info.error || !info.lastSeen || !candidate)
            continue;
        const auto kept = wanted.find(info.id);
        if (kept == wanted.end()) {
            wanted.insert(info.id, it.key());
            continue;
        }
        const std::optional<DeviceTarget> keptTarget = m_chargers.target(*kept);
        if (!keptTarget || (keptTarget->typed && !candidate->typed))
            *kept = it.key();
    }
    const QStringList keys = wanted.values();
    for (auto it = units.cbegin(); it != units.cend(); ++it) {
        if (it.value()->subscribed() && !keys.contains(it.key()))
            unsubscribe(it.value());
    }
    for (const QString& key : keys) {
        const std::shared_ptr<ChargerDevice> device = m_chargers.unit(key);
        if (!device->subscribed())
            subscribe(key, device);
    }
}

void ChargerSubscriptions::subscribe(const QString& key, const std::shared_ptr<ChargerDevice>& device)
{
    const SSCEndpoint endpoint = device->endpoint();
    if (endpoint.host.isEmpty())
        return;
    DeviceLink& link = device->subscribe([endpoint] {
        return std::make_unique<SSCTransport>(SSCEndpoint::hostPort(endpoint.host, endpoint.port),
                                              ChargerSSC::kStatsTarget);
    });
    const std::weak_ptr<ChargerDevice> unit = device;
    QObject::connect(&link, &DeviceLink::received, &m_chargers, [this, key, unit](const QByteArray& bytes) {
        // A link that is closing may still deliver: only the target's own unit listens.
        if (unit.expired() || m_chargers.unit(key) != unit.lock())
            return;
        if (const std::optional<JSONValue> datagram = SSC::parseReply(bytes))
            handle(*datagram, key);
    });
    link.start();
}

void ChargerSubscriptions::unsubscribe(const std::shared_ptr<ChargerDevice>& device)
{
    if (!device->subscribed())
        return;
    const quint64 subscription = device->unsubscribe();
    ClockTimer* const timer = Clock::shared().createTimer(&m_chargers);
    timer->setSingleShot(true);
    // The unit stays until its cancels had time to go, even when it was dropped.
    QObject::connect(timer, &ClockTimer::timeout, &m_chargers, [timer, device, subscription] {
        device->closeUnsubscribed(subscription);
        timer->deleteLater();
    });
    timer->start(kLinkCloseMs);
}

void ChargerSubscriptions::closeAll()
{
    for (const std::shared_ptr<ChargerDevice>& device : m_chargers.units())
        unsubscribe(device);
}

void ChargerSubscriptions::tick()
{
    if (!ChargerManager::isLive())
        return;
    const QDateTime now = Clock::shared().now();
    for (const std::shared_ptr<ChargerDevice>& device : m_chargers.units())
        device->subscriptionTick(now);
}

void ChargerSubscriptions::handle(const JSONValue& datagram, const QString& key)
{
    const std::shared_ptr<ChargerDevice> device = m_chargers.unit(key);
    if (!device || !device->subscribed() || !datagram.isObject())
        return;
    const ChargerDevice::Heard heard =
        device->heard(ChargerCodec::readSubscriptionDatagram(datagram), Clock::shared().now());
    if (heard.refused && !std::exchange(m_refusedNoticeShown, true))
        m_chargers.setLastMessage(
            L("L 6000 ei luba tellimust (nt 16 kliendi piir) – andmeid päritakse iga 5 s",
              "L 6000 refused the subscription (e.g. the 16-client limit) – data is polled every 5 s"));
    if (heard.changed)
        m_chargers.publish();
    if (heard.needsFullRead)
        m_chargers.reads().start(true);
}
