#include "links/sennheiser/ewdx/EWDXDiscovery.h"
#include "links/sennheiser/ewdx/EWDXManager.h"

#include <algorithm>

void EWDXManager::watchChanges(QObject* context, const std::function<void()>& onChange)
{
    connect(this, &EWDXManager::devicesChanged, context, onChange);
    connect(&EWDXDiscovery::shared(), &EWDXDiscovery::foundChanged, context, onChange);
}

void EWDXManager::watchChannels(QObject* context, const std::function<void()>& onChange)
{
    connect(this, &EWDXManager::channelsChanged, context, onChange);
}

void EWDXManager::startSearch()
{
    EWDXDiscovery::shared().start(false);
}

void EWDXManager::stopSearch()
{
    EWDXDiscovery::shared().stop();
}

bool EWDXManager::beginWaitingSearch()
{
    EWDXDiscovery::shared().start(false);
    return false;
}

QList<FamilyDevice> EWDXManager::rackReceivers() const
{
    QList<FamilyDevice> out;
    QSet<QString> taken;
    for (const EWDXChannel& c : orderedChannels()) {
        if (taken.contains(c.deviceId))
            continue;
        const std::optional<EWDXDevice> d = device(c.deviceId);
        if (!d)
            continue;
        taken.insert(d->host);
        out.append(FamilyDevice{d->host,
                                d->host,
                                d->name.isEmpty() ? d->host : d->name,
                                d->model(),
                                d->online,
                                std::nullopt,
                                {},
                                {}});
    }
    return out;
}

QStringList EWDXManager::rackChannelIds(const QString& id) const
{
    QList<EWDXChannel> own;
    for (const EWDXChannel& c : m_channels) {
        if (c.deviceId == id)
            own.append(c);
    }
    std::ranges::stable_sort(own, {}, &EWDXChannel::index);
    QStringList ids;
    for (const EWDXChannel& c : own)
        ids.append(c.id);
    return ids;
}

QList<FamilySearchRow> EWDXManager::searchRows() const
{
    QList<FamilySearchRow> rows;
    for (const EWDXFound& f : EWDXDiscovery::shared().found()) {
        FamilySearchRow row;
        row.id = f.id;
        row.title = f.service;
        EWDXDevice product;
        product.product = f.product;
        row.subtitle = {product.model(), f.address()};
        const bool added = isAdded(f);
        row.trailing = added ? FamilySearchRow::Trailing::added : FamilySearchRow::Trailing::add;
        // Receivers of the older protocol take no password.
        row.asksPassword = !added && !f.legacy;
        rows.append(row);
    }
    return rows;
}

void EWDXManager::addSearchRow(const QString& id, const QString& password)
{
    const QList<EWDXFound>& found = EWDXDiscovery::shared().found();
    const auto it = std::ranges::find(found, id, &EWDXFound::id);
    if (it != found.end())
        addDevice(it->address(), it->legacy ? QString() : password);
}
