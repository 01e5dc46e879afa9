#include "records/coordination/CoordChannel.h"

#include "foundation/settings/AppLanguage.h"
#include "records/coordination/JsonNumbers.h"

QString CoordTechnology::rawValue() const
{
    switch (m_value) {
    case analogFM: return QStringLiteral("analogFM");
    case digital: return QStringLiteral("digital");
    case wideband: return QStringLiteral("wideband");
    }
    return {};
}

std::optional<CoordTechnology> CoordTechnology::fromRaw(QStringView raw)
{
    for (const CoordTechnology t : {analogFM, digital, wideband}) {
        if (raw == t.rawValue())
            return t;
    }
    return std::nullopt;
}

const CoordRule& CoordRule::general()
{
    static const CoordRule rule{std::nullopt, std::nullopt,
                                L("Üldreegel (seadetes)", "General rule (settings)")};
    return rule;
}

size_t qHash(const CoordRule& rule, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, rule.family.has_value());
    if (rule.family)
        seed = combine(seed, *rule.family);
    seed = combine(seed, rule.familySpacingKHz.value_or(-1));
    seed = combine(seed, rule.familySpacingKHz.has_value());
    return combine(seed, rule.note);
}

QString CoordChannel::systemTitle() const
{
    if (externalGroup)
        return L("Väline", "External");
    return system.title();
}

size_t qHash(const CoordChannel& c, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, c.id);
    seed = combine(seed, c.system);
    seed = combine(seed, c.technology);
    seed = combine(seed, c.name);
    seed = combine(seed, c.currentKHz.has_value());
    seed = combine(seed, c.currentKHz.value_or(0));
    seed = combine(seed, c.tuningMinKHz);
    seed = combine(seed, c.tuningMaxKHz);
    seed = combine(seed, c.stepKHz);
    seed = combine(seed, c.writable);
    seed = combine(seed, qHash(c.rule));
    seed = combine(seed, c.externalGroup.has_value());
    return combine(seed, c.externalGroup.value_or(QString()));
}

JSONValue ScanPoint::toJson() const
{
    return JSONValue::object({{QStringLiteral("kHz"), kHz}, {QStringLiteral("dBm"), dBm}});
}

std::optional<ScanPoint> ScanPoint::fromJson(const JSONValue& value)
{
    const auto k = JsonNumbers::wholeNumber(value["kHz"]);
    const auto d = value["dBm"];
    if (!k || !d || !d->isNumber())
        return std::nullopt;
    return ScanPoint{*k, *d->doubleValue()};
}

std::optional<QList<ScanPoint>> ScanPoint::listFromJson(const JSONValue& value)
{
    const auto elements = value.arrayValue();
    if (!elements)
        return std::nullopt;
    QList<ScanPoint> points;
    points.reserve(elements->size());
    for (const JSONValue& e : *elements) {
        const auto p = fromJson(e);
        if (!p)
            return std::nullopt;
        points.append(*p);
    }
    return points;
}

JSONValue ScanPoint::listToJson(const QList<ScanPoint>& points)
{
    JSONValue::Array out;
    out.reserve(points.size());
    for (const ScanPoint& p : points)
        out.append(p.toJson());
    return JSONValue(std::move(out));
}

size_t qHash(const ScanPoint& p, size_t seed) noexcept
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, p.kHz);
    // -0.0 and 0.0 are equal, so they must hash alike.
    return combine(seed, p.dBm == 0.0 ? 0.0 : p.dBm);
}
