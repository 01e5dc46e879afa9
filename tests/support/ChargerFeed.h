#pragma once

#include "links/sennheiser/l6000/ChargerRecords.h"

#include <QHash>
#include <memory>

class ChargerManager;
class FakeServiceBrowser;

/// Feeds ChargerManager::shared() through its fetcher: what each typed host
/// answers, after how long on the shared clock, or that it is silent. While
/// it lives the manager browses a fake, writes no dumps and opens no
/// subscriptions, so a shown view starts no network work.
///
///     ChargerFeed feed;
///     feed.answer("10.0.0.1", ChargerFeed::charger("10.0.0.1", "Rack"));
///     feed.add("10.0.0.1");                // typed and read at once
class ChargerFeed
{
public:
    ChargerFeed();
    ~ChargerFeed();

    /// A charger named `name` at `host` (its serial "SN-" + host) with the bays.
    [[nodiscard]] static SSCFetchResult charger(const QString& host, const QString& name,
                                                const QList<ChargerSlot>& bays = {});
    /// A bay with a battery (percent none: unknown).
    [[nodiscard]] static ChargerSlot bay(int module, int subslot, std::optional<qint64> percent,
                                         bool charging = false);
    /// The charger id the manager gives a host's reply.
    [[nodiscard]] static QString id(const QString& host) { return QStringLiteral("SN-") + host; }

    /// The host answers with the reply, `delayMs` after it was asked.
    void answer(const QString& host, const SSCFetchResult& reply, qint64 delayMs = 0);
    /// The host no longer answers.
    void silence(const QString& host);
    /// Types the address into the manager (which reads every charger at once).
    void add(const QString& host);
    /// The host is found by the browse (while the engine runs) under the name.
    void announce(const QString& name, const QString& host);

private:
    struct Reply
    {
        std::optional<SSCFetchResult> result;
        qint64 delayMs = 0;
    };
    std::unique_ptr<FakeServiceBrowser> m_browser;
    std::shared_ptr<QHash<QString, Reply>> m_replies = std::make_shared<QHash<QString, Reply>>();
};
