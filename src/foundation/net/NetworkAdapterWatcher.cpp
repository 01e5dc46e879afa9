/*
 * Polls the adapter list on a timer and keeps the last result as shared state. Each rescan()
 * records which adapters are usable, publishes the list if it differs, then checks the stored
 * choice and shows a toast when it has become unusable. requiredInterface() combines that record
 * with a fresh look at the system.
 */
#include "foundation/net/NetworkAdapterWatcher.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "platform/SharedInstance.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcAdapter, "cvair.net.adapter")

NetworkAdapterWatcher::NetworkAdapterWatcher(QObject* parent)
    : QObject(parent)
{
}

NetworkAdapterWatcher::~NetworkAdapterWatcher() = default;

NetworkAdapterWatcher& NetworkAdapterWatcher::shared()
{
    return SharedInstance<NetworkAdapterWatcher>::get();
}

void NetworkAdapterWatcher::start()
{
    if (m_timer)
        return;
    m_timer = Clock::shared().createTimer(this);
    connect(m_timer, &ClockTimer::timeout, this, &NetworkAdapterWatcher::rescan);
    m_timer->start(kRescanIntervalMs);
    // The first timeout comes only after a full interval, so this call fills the list at once.
    rescan();
}

void NetworkAdapterWatcher::rescan()
{
    QList<NetworkAdapterInfo> now = NetworkAdapter::available();
    QSet<QString> usable;
    for (const NetworkAdapterInfo& a : now) {
        if (a.isUsable())
            usable.insert(a.id);
    }
    // Updated before the signal, so a slot that calls requiredInterface() already sees this scan.
    m_seenUsable = std::move(usable);
    if (now != m_adapters) {
        m_adapters = std::move(now);
        qCDebug(lcAdapter) << "adapters changed:" << m_adapters.size();
        Q_EMIT adaptersChanged();
    }
    // Runs even when the list is unchanged, because the stored choice can change on its own.
    checkSelection();
}

std::optional<NetworkBindTarget> NetworkAdapterWatcher::requiredInterface() const
{
    const auto chosen = NetworkAdapter::manualSelection();
    // manualSelection() reads the system now, m_seenUsable dates from the last scan. An adapter
    // that just went down is dropped at once, while one that just came up waits for the next scan.
    if (!chosen || !m_seenUsable.contains(chosen->id))
        return std::nullopt;
    return NetworkBindTarget{chosen->id, chosen->interfaceIndex, QHostAddress(chosen->ipv4)};
}

void NetworkAdapterWatcher::checkSelection()
{
    const QString chosen = NetworkAdapter::chosenId();
    const bool present = chosen.isEmpty() || std::any_of(m_adapters.cbegin(), m_adapters.cend(),
                                                         [&chosen](const NetworkAdapterInfo& a) {
                                                             return a.id == chosen && a.isUsable();
                                                         });
    if (present) {
        // Rearms the warning, so the next outage is reported again.
        m_warnedMissing = false;
        return;
    }
    if (m_warnedMissing)
        return;
    m_warnedMissing = true;
    qCInfo(lcAdapter) << "chosen adapter" << chosen << "not available, automatic selection";
    ToastCenter::shared().show(
        L(QStringLiteral("Võrguliides %1 pole saadaval – kasutan automaatset valikut").arg(chosen),
          QStringLiteral("Network adapter %1 is not available – using automatic selection").arg(chosen)));
}
