/*
 * Keeps a maximum per key that only grows, and signals each growth so that users of the key can
 * follow.
 */
#include "foundation/kit/StripHeightMemory.h"

#include "platform/SharedInstance.h"

#include <cmath>

StripHeightMemory& StripHeightMemory::shared()
{
    return SharedInstance<StripHeightMemory>::get();
}

std::optional<double> StripHeightMemory::height(const QString& key) const
{
    const auto it = m_heights.constFind(key);
    if (it == m_heights.constEnd())
        return std::nullopt;
    return *it;
}

void StripHeightMemory::report(double height, const QString& key)
{
    if (!std::isfinite(height))
        return;
    const double stored = m_heights.value(key, 0.0);
    // With 40 stored, 40.5 is ignored and 40.6 stores 41; an unknown key counts as 0.
    if (height > stored + 0.5) {
        m_heights.insert(key, std::ceil(height));
        Q_EMIT changed(key);
    }
}
