#include "platform/MemorySecretStore.h"

bool MemorySecretStore::store(const QString& service, const QString& account, const QByteArray& secret)
{
    QMutexLocker lock(&m_mutex);
    if (!m_available || m_locked || m_failingAccounts.contains(account))
        return false;
    m_items.insert({service, account}, secret);
    return true;
}

std::optional<QByteArray> MemorySecretStore::lookup(const QString& service, const QString& account)
{
    QMutexLocker lock(&m_mutex);
    if (!m_available || m_locked)
        return std::nullopt;
    const auto it = m_items.constFind({service, account});
    if (it == m_items.cend())
        return std::nullopt;
    return *it;
}

bool MemorySecretStore::contains(const QString& service, const QString& account)
{
    QMutexLocker lock(&m_mutex);
    return m_available && !m_locked && m_items.contains({service, account});
}

bool MemorySecretStore::remove(const QString& service, const QString& account)
{
    QMutexLocker lock(&m_mutex);
    if (!m_available || m_locked)
        return false;
    m_items.remove({service, account});
    return true;
}

QStringList MemorySecretStore::accounts(const QString& service)
{
    QMutexLocker lock(&m_mutex);
    QStringList result;
    if (!m_available || m_locked)
        return result;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (it.key().first == service)
            result.append(it.key().second);
    }
    return result;
}

void MemorySecretStore::failStores(const QString& account, bool fail)
{
    QMutexLocker lock(&m_mutex);
    if (fail)
        m_failingAccounts.insert(account);
    else
        m_failingAccounts.remove(account);
}

qsizetype MemorySecretStore::size() const
{
    QMutexLocker lock(&m_mutex);
    return m_items.size();
}

std::optional<QString> MemorySecretStore::unavailable()
{
    QMutexLocker lock(&m_mutex);
    if (m_available)
        return std::nullopt;
    return QStringLiteral("the secret service is not running");
}

void MemorySecretStore::setAvailable(bool available)
{
    QMutexLocker lock(&m_mutex);
    m_available = available;
}

void MemorySecretStore::setLocked(bool locked, bool unlockable)
{
    QMutexLocker lock(&m_mutex);
    m_locked = locked;
    m_unlockable = unlockable;
}

bool MemorySecretStore::locked()
{
    QMutexLocker lock(&m_mutex);
    return m_available && m_locked;
}

bool MemorySecretStore::unlock()
{
    QMutexLocker lock(&m_mutex);
    if (m_unlockable)
        m_locked = false;
    return m_available && !m_locked;
}
