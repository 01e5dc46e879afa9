#include "shell/PageZoomMemory.h"

#include "platform/UserDefaults.h"

#include <QVariantMap>
#include <algorithm>
#include <cmath>

namespace {

std::optional<double> numberOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const double number = value.toDouble();
        return std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

} // namespace

PageZoomMemory::PageZoomMemory(QObject* parent)
    : QObject(parent)
{
    const std::optional<QVariantMap> stored = UserDefaults::standard().dictionary(kDefaultsKey);
    if (!stored)
        return;
    for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
        const std::optional<double> factor = numberOf(it.value());
        if (factor && *factor >= kNoZoomBelow)
            m_levels.insert(it.key(), *factor);
    }
    if (m_levels.size() != stored->size())
        write();
}

double PageZoomMemory::level(const QString& key) const
{
    return m_levels.value(key, 1.0);
}

double PageZoomMemory::maximum()
{
    const double setting = UserDefaults::standard().doubleValue(kMaxZoomKey);
    return std::isfinite(setting) && setting >= kLowestMaximumSetting ? setting : kDefaultMaximum;
}

void PageZoomMemory::set(double factor, const QString& key)
{
    const double wanted = std::isfinite(factor) ? std::max(kMinimum, factor) : kMinimum;
    double clamped = std::min(maximum(), wanted);
    if (clamped < kNoZoomBelow && clamped < level(key))
        clamped = kMinimum;
    if (const auto it = m_levels.constFind(key); it != m_levels.cend() && *it == clamped)
        return;
    m_levels.insert(key, clamped);
    write();
    Q_EMIT changed();
}

void PageZoomMemory::resetAll()
{
    m_levels.clear();
    write();
    Q_EMIT changed();
}

void PageZoomMemory::copyStation(const QString& from, const QString& to)
{
    if (from == to)
        return;
    bool copied = false;
    for (const AppSection section : AppSection::allCases()) {
        const auto factor = m_levels.constFind(stationKey(from, section));
        if (factor == m_levels.cend() || m_levels.contains(stationKey(to, section)))
            continue;
        m_levels.insert(stationKey(to, section), *factor);
        copied = true;
    }
    if (!copied)
        return;
    write();
    Q_EMIT changed();
}

void PageZoomMemory::write()
{
    QVariantMap map;
    for (auto it = m_levels.cbegin(); it != m_levels.cend(); ++it)
        map.insert(it.key(), it.value());
    UserDefaults::standard().set(kDefaultsKey, map);
}

QString PageZoomMemory::hubKey(HubPage page)
{
    return QStringLiteral("hub.") + page.rawValue();
}

QString PageZoomMemory::freqKey(FreqPage page)
{
    return QStringLiteral("freq.") + page.rawValue();
}

QString PageZoomMemory::otherKey(OtherSystemKind kind)
{
    return QStringLiteral("other.") + kind.rawValue();
}

QString PageZoomMemory::stationKey(const QString& host, AppSection section)
{
    return host + QLatin1Char('.') + section.rawValue();
}
