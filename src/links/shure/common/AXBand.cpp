#include "links/shure/common/AXBand.h"

#include "links/shure/common/ShureFormat.h"

#include <QStringList>
#include <algorithm>

int AXBand::minKHz() const
{
    if (ranges.isEmpty())
        return 470000;
    return std::ranges::min(ranges, {}, &Range::lowKHz).lowKHz;
}

int AXBand::maxKHz() const
{
    if (ranges.isEmpty())
        return 1260000;
    return std::ranges::max(ranges, {}, &Range::highKHz).highKHz;
}

bool AXBand::contains(int kHz) const
{
    return std::ranges::any_of(ranges, [kHz](const Range& r) { return kHz >= r.lowKHz && kHz <= r.highKHz; });
}

QString AXBand::rangeText() const
{
    QStringList parts;
    for (const Range& r : ranges)
        parts.append(ShureFormat::mhz(r.lowKHz) + u'–' + ShureFormat::mhz(r.highKHz));
    return parts.join(QStringLiteral(", ")) + QStringLiteral(" MHz");
}

std::optional<AXBand> AXBand::find(const std::optional<QString>& code, const QList<AXBand>& table)
{
    if (!code)
        return std::nullopt;
    const QString wanted = code->trimmed().toUpper();
    if (wanted.isEmpty())
        return std::nullopt;
    const auto it = std::ranges::find(table, wanted, &AXBand::code);
    return it == table.cend() ? std::nullopt : std::optional(*it);
}

size_t qHash(const AXBand& band, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, band.code);
    for (const AXBand::Range& r : band.ranges) {
        seed = combine(seed, r.lowKHz);
        seed = combine(seed, r.highKHz);
    }
    return seed;
}
