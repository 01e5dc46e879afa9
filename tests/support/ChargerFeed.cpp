#include "support/ChargerFeed.h"

#include "fakes/FakeServiceBrowser.h"
#include "foundation/families/SystemFeature.h"
#include "links/sennheiser/l6000/ChargerManager.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"

ChargerFeed::ChargerFeed()
    : m_browser(std::make_unique<FakeServiceBrowser>())
{
    ChargerManager& chargers = ChargerManager::shared();
    chargers.setServiceBrowser(m_browser.get());
    UserDefaults::standard().set(SystemFeature(SystemFeature::chgSubscribe).key(), false);
    chargers.dumps().setDumper(
        [](SSCEndpoint, QString, JSONValue, std::stop_token) -> QCoro::Task<bool> { co_return true; });
    ChargerManager::shared().reads().setFetcher(
        [replies = m_replies](SSCEndpoint endpoint) -> QCoro::Task<SSCFetchResult> {
            const Reply reply = replies->value(endpoint.host);
            if (reply.delayMs > 0)
                co_await Clock::shared().sleep(reply.delayMs);
            co_return reply.result.value_or(SSCFetchResult{});
        });
}

ChargerFeed::~ChargerFeed()
{
    ChargerManager::shared().setServiceBrowser(nullptr);
}

SSCFetchResult ChargerFeed::charger(const QString& host, const QString& name, const QList<ChargerSlot>& bays)
{
    SSCFetchResult r;
    r.reachable = r.isCharger = true;
    r.host = host;
    r.name = name;
    r.product = QStringLiteral("L 6000");
    r.serial = id(host);
    r.slots = bays;
    return r;
}

ChargerSlot ChargerFeed::bay(int module, int subslot, std::optional<qint64> percent, bool charging)
{
    ChargerSlot slot;
    slot.id = QString::number(module) + u'-' + QString::number(subslot);
    slot.module = module;
    slot.subslot = subslot;
    slot.moduleType = 1;
    slot.present = true;
    slot.charging = charging;
    slot.percent = percent;
    return slot;
}

void ChargerFeed::answer(const QString& host, const SSCFetchResult& reply, qint64 delayMs)
{
    m_replies->insert(host, Reply{reply, delayMs});
}

void ChargerFeed::silence(const QString& host)
{
    m_replies->insert(host, Reply{});
}

void ChargerFeed::add(const QString& host)
{
    ChargerManager::shared().addManual(host);
}

void ChargerFeed::announce(const QString& name, const QString& host)
{
    m_browser->announce(ChargerManager::kServiceType, name, host, SSCEndpoint::kDefaultPort);
}
