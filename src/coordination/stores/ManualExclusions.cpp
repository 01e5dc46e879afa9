#include "coordination/stores/ManualExclusions.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "records/coordination/JsonNumbers.h"
#include "records/coordination/StoredValue.h"

#include <algorithm>

JSONValue ManualExclusion::toJson() const
{
    return JSONValue::object({
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("lowKHz"), lowKHz},
        {QStringLiteral("highKHz"), highKHz},
        {QStringLiteral("reason"), reason},
    });
}

std::optional<ManualExclusion> ManualExclusion::fromJson(const JSONValue& value)
{
    const auto idText = value["id"] ? value["id"]->stringValue() : std::nullopt;
    const auto reason = value["reason"] ? value["reason"]->stringValue() : std::nullopt;
    const auto low = JsonNumbers::wholeNumber(value["lowKHz"]);
    const auto high = JsonNumbers::wholeNumber(value["highKHz"]);
    if (!idText || !reason || !low || !high || idText->size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(*idText);
    if (id.isNull() && *idText != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    return ManualExclusion{id, *low, *high, *reason};
}

size_t qHash(const ManualExclusion& e, size_t seed) noexcept
{
    return qHashMulti(seed, e.id, e.lowKHz, e.highKHz, e.reason);
}

ManualExclusions::ManualExclusions(QObject* parent)
    : QObject(parent)
{
    const auto bytes = UserDefaults::standard().data(QString::fromLatin1(kKey));
    if (!bytes)
        return;
    if (auto items = decode(*bytes))
        m_items = std::move(*items);
}

ManualExclusions& ManualExclusions::shared()
{
    return SharedInstance<ManualExclusions>::get();
}

std::optional<QList<ManualExclusion>> ManualExclusions::decode(const QByteArray& bytes)
{
    const auto json = JSONValue::parse(bytes);
    const auto elements = json ? json->arrayValue() : std::nullopt;
    if (!elements)
        return std::nullopt;
    QList<ManualExclusion> out;
    for (const JSONValue& e : *elements) {
        auto item = ManualExclusion::fromJson(e);
        if (!item)
            return std::nullopt;
        out.append(std::move(*item));
    }
    return out;
}

void ManualExclusions::add(double fromMHz, double toMHz)
{
    const qint64 a = mhzToKHz(fromMHz);
    const qint64 b = mhzToKHz(toMHz);
    m_items.append({QUuid::createUuid(), std::min(a, b), std::max(a, b), QString()});
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const ManualExclusion& x, const ManualExclusion& y) { return x.lowKHz < y.lowKHz; });
    save();
    Q_EMIT itemsChanged();
}

void ManualExclusions::setReason(const QUuid& id, const QString& reason)
{
    const auto it =
        std::find_if(m_items.begin(), m_items.end(), [&id](const ManualExclusion& e) { return e.id == id; });
    if (it == m_items.end())
        return;
    it->reason = reason;
    save();
    Q_EMIT itemsChanged();
}

void ManualExclusions::remove(const QUuid& id)
{
    m_items.removeIf([&id](const ManualExclusion& e) { return e.id == id; });
    save();
    Q_EMIT itemsChanged();
}

QList<CoordExclusion> ManualExclusions::coordExclusions() const
{
    QList<CoordExclusion> out;
    for (const ManualExclusion& e : m_items) {
        out.append({e.lowKHz, e.highKHz,
                    e.reason.isEmpty() ? L("Käsitsi välistatud", "Manually excluded") : e.reason,
                    CoordExclusionKind::manual});
    }
    return out;
}

void ManualExclusions::save()
{
    JSONValue::Array list;
    for (const ManualExclusion& e : m_items)
        list.append(e.toJson());
    const auto bytes = JSONValue(std::move(list)).encodedBytes();
    if (!bytes)
        return;
    StoredValue::setAsideUnreadable(
        QString::fromLatin1(kKey), QString::fromLatin1(kUnreadableKey), [](const QVariant& stored) {
            return stored.typeId() == QMetaType::QByteArray && decode(stored.toByteArray()).has_value();
        });
    UserDefaults::standard().set(QString::fromLatin1(kKey), *bytes);
}
