#include "records/coordination/CoordinatorSettings.h"

#include "platform/UserDefaults.h"
#include "records/coordination/JsonNumbers.h"
#include "records/coordination/StoredValue.h"

#include <atomic>
#include <cmath>
#include <mutex>

namespace {

bool readDouble(const JSONValue::Object& o, const char* key, double& out)
{
    const auto it = o.constFind(QString::fromLatin1(key));
    if (it == o.cend() || it->isNull())
        return true;
    if (!it->isNumber())
        return false;
    out = *it->doubleValue();
    return true;
}

bool readBool(const JSONValue::Object& o, const char* key, bool& out)
{
    const auto it = o.constFind(QString::fromLatin1(key));
    if (it == o.cend() || it->isNull())
        return true;
    if (!it->isBool())
        return false;
    out = *it->boolValue();
    return true;
}

} // namespace

qint64 mhzToKHz(double mhz)
{
    constexpr double kBound = 1e12;
    if (std::isnan(mhz))
        return 0;
    const double khz = std::clamp(mhz * 1000.0, -kBound, kBound);
    return std::llround(khz);
}

std::optional<CoordinatorSettings> CoordinatorSettings::fromJson(const JSONValue& value)
{
    const auto object = value.objectValue();
    if (!object)
        return std::nullopt;
    const JSONValue::Object& o = *object;
    CoordinatorSettings s;
    bool ok = readDouble(o, "thresholdDBm", s.thresholdDBm) &&
              readDouble(o, "zadezavuGuardMHz", s.zadezavuGuardMHz) &&
              readDouble(o, "analogSpacingMHz", s.analogSpacingMHz) &&
              readDouble(o, "analogIMDSpacingMHz", s.analogIMDSpacingMHz) && readBool(o, "imd5", s.imd5) &&
              readDouble(o, "digitalSpacingMHz", s.digitalSpacingMHz) &&
              readDouble(o, "digitalIMDSpacingMHz", s.digitalIMDSpacingMHz) &&
              readBool(o, "d6000LinkDensity", s.d6000LinkDensity) &&
              readBool(o, "useLicenseZones", s.useLicenseZones) && readDouble(o, "timeBudget", s.timeBudget);
    if (!ok)
        return std::nullopt;
    const auto tv = o.constFind(QStringLiteral("avoidTV"));
    if (tv != o.cend() && !tv->isNull()) {
        const auto list = tv->arrayValue();
        if (!list)
            return std::nullopt;
        for (const JSONValue& e : *list) {
            const auto n = JsonNumbers::wholeNumber(e);
            if (!n)
                return std::nullopt;
            s.avoidTV.append(*n);
        }
    }
    return s;
}

std::optional<CoordinatorSettings> CoordinatorSettings::decode(const QByteArray& bytes)
{
    const auto json = JSONValue::parse(bytes);
    if (!json)
        return std::nullopt;
    return fromJson(*json);
}

JSONValue CoordinatorSettings::toJson() const
{
    JSONValue::Array tv;
    for (const qint64 n : avoidTV)
        tv.append(n);
    return JSONValue::object({
        {QStringLiteral("thresholdDBm"), thresholdDBm},
        {QStringLiteral("zadezavuGuardMHz"), zadezavuGuardMHz},
        {QStringLiteral("analogSpacingMHz"), analogSpacingMHz},
        {QStringLiteral("analogIMDSpacingMHz"), analogIMDSpacingMHz},
        {QStringLiteral("imd5"), imd5},
        {QStringLiteral("digitalSpacingMHz"), digitalSpacingMHz},
        {QStringLiteral("digitalIMDSpacingMHz"), digitalIMDSpacingMHz},
        {QStringLiteral("avoidTV"), JSONValue(std::move(tv))},
        {QStringLiteral("d6000LinkDensity"), d6000LinkDensity},
        {QStringLiteral("useLicenseZones"), useLicenseZones},
        {QStringLiteral("timeBudget"), timeBudget},
    });
}

CoordinatorSettings CoordinatorSettings::load()
{
    const auto bytes = UserDefaults::standard().data(QString::fromLatin1(kKey));
    if (!bytes)
        return {};
    return decode(*bytes).value_or(CoordinatorSettings{});
}

void CoordinatorSettings::save() const
{
    const auto bytes = toJson().encodedBytes();
    if (!bytes)
        return;
    StoredValue::setAsideUnreadable(
        QString::fromLatin1(kKey), QString::fromLatin1(kUnreadableKey), [](const QVariant& stored) {
            return stored.typeId() == QMetaType::QByteArray && decode(stored.toByteArray()).has_value();
        });
    UserDefaults::standard().set(QString::fromLatin1(kKey), *bytes);
}

qint64 CoordinatorSettings::imdSpacingKHz(CoordTechnology technology) const
{
    return mhzToKHz(technology.isAnalog() ? analogIMDSpacingMHz : digitalIMDSpacingMHz);
}

size_t qHash(const CoordExclusion& e, size_t seed) noexcept
{
    return qHashMulti(seed, e.lowKHz, e.highKHz, e.label, static_cast<quint8>(e.kind));
}

size_t qHash(const IMDProduct& p, size_t seed) noexcept
{
    return qHashMulti(seed, p.kHz, p.order, p.formula);
}

struct IMDProductList::Shared
{
    std::once_flag once;
    std::atomic<bool> written{false};
    Writer write;
    QList<IMDProduct> products;
};

IMDProductList::IMDProductList(QList<IMDProduct> products)
    : m_shared(std::make_shared<Shared>())
    , m_count(products.size())
{
    m_shared->products = std::move(products);
    std::call_once(m_shared->once, [] {});
    m_shared->written = true;
}

IMDProductList::IMDProductList(qsizetype count, Writer write)
    : m_count(count)
{
    if (count == 0)
        return;
    m_shared = std::make_shared<Shared>();
    m_shared->write = std::move(write);
}

const QList<IMDProduct>& IMDProductList::list() const
{
    static const QList<IMDProduct> none;
    if (!m_shared)
        return none;
    Shared& s = *m_shared;
    std::call_once(s.once, [&s] {
        s.products = s.write();
        // What it held (the carriers and their names) goes with it.
        s.write = nullptr;
        s.written = true;
    });
    return s.products;
}

bool IMDProductList::isWritten() const
{
    return !m_shared || m_shared->written;
}

bool operator==(const IMDProductList& a, const IMDProductList& b)
{
    if (a.m_count != b.m_count)
        return false;
    return a.m_shared == b.m_shared || a.list() == b.list();
}

size_t qHash(const CoordRowCheck& c, size_t seed) noexcept
{
    return qHashMulti(seed, c.kHz.has_value(), c.kHz.value_or(0), c.marginKHz.has_value(),
                      c.marginKHz.value_or(0), c.warnings);
}
