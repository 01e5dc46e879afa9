#include "devices/MeterStore.h"

#include "platform/Clock.h"

namespace {
QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}
} // namespace

MeterStore::MeterStore(QObject* parent)
    : QObject(parent)
    , m_lastUpdateAt(distantPast())
{
}

void MeterStore::ingest(const JSONValue& value, const ZadezavuStore* owner)
{
    Q_UNUSED(owner);
    const std::optional<JSONValue::Object> members = value.objectValue();
    if (!members)
        return;
    for (auto it = members->cbegin(); it != members->cend(); ++it)
        m_banks.insert(it.key(), it.value());
    m_lastUpdateAt = Clock::shared().now();
    Q_EMIT changed();
}

void MeterStore::reset()
{
    m_banks.clear();
    m_lastUpdateAt = distantPast();
    Q_EMIT changed();
}
