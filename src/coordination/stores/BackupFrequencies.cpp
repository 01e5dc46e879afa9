#include "coordination/stores/BackupFrequencies.h"

#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <cmath>

namespace {

std::optional<qint64> storedWholeNumber(const QVariant& v)
{
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.2e18)
            return static_cast<qint64>(d);
    }
    return std::nullopt;
}

std::optional<QMap<QString, QList<qint64>>> readMap(const QVariantMap& stored)
{
    QMap<QString, QList<qint64>> out;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (it->typeId() != QMetaType::QVariantList)
            return std::nullopt;
        QList<qint64> list;
        for (const QVariant& v : it->toList()) {
            const auto n = storedWholeNumber(v);
            if (!n)
                return std::nullopt;
            list.append(*n);
        }
        out.insert(it.key(), list);
    }
    return out;
}

} // namespace

BackupFrequencies::BackupFrequencies(QObject* parent)
    : QObject(parent)
{
    UserDefaults& defaults = UserDefaults::standard();
    if (const auto stored = defaults.dictionary(QString::fromLatin1(kKey))) {
        if (auto map = readMap(*stored))
            m_bySystem = std::move(*map);
    }
    if (defaults.contains(QString::fromLatin1(kCountKey)))
        m_count = defaults.integer(QString::fromLatin1(kCountKey));
}

BackupFrequencies& BackupFrequencies::shared()
{
    return SharedInstance<BackupFrequencies>::get();
}

void BackupFrequencies::setCountPerSystem(qint64 count)
{
    m_count = count;
    UserDefaults::standard().set(QString::fromLatin1(kCountKey), count);
    Q_EMIT countPerSystemChanged();
}

void BackupFrequencies::set(const QList<qint64>& kHz, const QString& system)
{
    if (kHz.isEmpty())
        m_bySystem.remove(system);
    else
        m_bySystem.insert(system, kHz);
    QVariantMap stored;
    for (auto it = m_bySystem.cbegin(); it != m_bySystem.cend(); ++it) {
        QVariantList list;
        for (const qint64 f : *it)
            list.append(f);
        stored.insert(it.key(), list);
    }
    UserDefaults::standard().set(QString::fromLatin1(kKey), stored);
    Q_EMIT bySystemChanged();
}
