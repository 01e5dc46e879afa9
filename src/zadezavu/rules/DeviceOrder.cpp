#include "zadezavu/rules/DeviceOrder.h"

#include "foundation/data/NaturalOrder.h"
#include "foundation/settings/AppLanguage.h"

#include <QSet>
#include <algorithm>

QString DeviceSort::rawValue() const
{
    switch (m_value) {
    case name: return QStringLiteral("name");
    case type: return QStringLiteral("type");
    case rf: return QStringLiteral("rf");
    case output: return QStringLiteral("output");
    }
    return {};
}

std::optional<DeviceSort> DeviceSort::fromRaw(QStringView raw)
{
    for (const DeviceSort key : allCases()) {
        if (key.rawValue() == raw)
            return key;
    }
    return std::nullopt;
}

QString DeviceSort::label() const
{
    switch (m_value) {
    case name: return L("Nimi", "Name");
    case type: return L("Tüüp (SEK/SKM)", "Type (SEK/SKM)");
    case rf: return L("RF-kanal", "RF channel");
    case output: return L("Väljundi number", "Output number");
    }
    return {};
}

namespace DeviceOrder {

namespace {

constexpr qint64 kNoRfChannel = 99;

QSet<qint64> toSet(const QList<qint64>& ids)
{
    return QSet<qint64>(ids.cbegin(), ids.cend());
}

bool lowerNameBefore(const MobileDevice& a, const MobileDevice& b)
{
    return a.name().toLower() < b.name().toLower();
}

} // namespace

std::optional<QList<qint64>> moveOnto(const QList<qint64>& order, qint64 dragged, qint64 target)
{
    if (dragged == target)
        return std::nullopt;
    const qsizetype from = order.indexOf(dragged);
    const qsizetype to = order.indexOf(target);
    if (from < 0 || to < 0)
        return std::nullopt;
    QList<qint64> result = order;
    result.removeAt(from);
    result.insert(to, dragged);
    return result;
}

std::optional<QList<qint64>> place(const QList<qint64>& order, const QList<qint64>& selection, qint64 anchor,
                                   bool after)
{
    const QSet<qint64> selected = toSet(selection);
    if (selected.contains(anchor))
        return std::nullopt;
    QList<qint64> moving;
    QList<qint64> rest;
    for (const qint64 id : order)
        (selected.contains(id) ? moving : rest).append(id);
    if (moving.isEmpty())
        return std::nullopt;
    const qsizetype k = rest.indexOf(anchor);
    if (k < 0)
        return std::nullopt;
    QList<qint64> result = rest.mid(0, after ? k + 1 : k);
    result += moving;
    result += rest.mid(after ? k + 1 : k);
    if (result == order)
        return std::nullopt;
    return result;
}

QList<qint64> step(const QList<qint64>& order, const QList<qint64>& selection, int step)
{
    const QSet<qint64> selected = toSet(selection);
    QList<qint64> result = order;
    if (step < 0) {
        for (qsizetype p = 1; p < result.size(); ++p) {
            if (selected.contains(result.at(p)) && !selected.contains(result.at(p - 1)))
                result.swapItemsAt(p, p - 1);
        }
    } else {
        for (qsizetype p = result.size() - 2; p >= 0; --p) {
            if (selected.contains(result.at(p)) && !selected.contains(result.at(p + 1)))
                result.swapItemsAt(p, p + 1);
        }
    }
    return result;
}

QList<qint64> toEdge(const QList<qint64>& order, const QList<qint64>& selection, bool top)
{
    const QSet<qint64> selected = toSet(selection);
    QList<qint64> chosen;
    QList<qint64> rest;
    for (const qint64 id : order)
        (selected.contains(id) ? chosen : rest).append(id);
    return top ? chosen + rest : rest + chosen;
}

int naturalCompare(QStringView a, QStringView b)
{
    return NaturalOrder::compare(a, b);
}

QList<qint64> sorted(QList<MobileDevice> devices, DeviceSort key, const OutputKey& outputKey)
{
    switch (key) {
    case DeviceSort::name:
        std::stable_sort(devices.begin(), devices.end(), [](const MobileDevice& a, const MobileDevice& b) {
            return naturalCompare(a.name(), b.name()) < 0;
        });
        break;
    case DeviceSort::type:
        std::stable_sort(devices.begin(), devices.end(), [](const MobileDevice& a, const MobileDevice& b) {
            const QString ta = a.type();
            const QString tb = b.type();
            if (ta != tb)
                return ta < tb;
            return lowerNameBefore(a, b);
        });
        break;
    case DeviceSort::rf:
        std::stable_sort(devices.begin(), devices.end(), [](const MobileDevice& a, const MobileDevice& b) {
            const qint64 ra = a.rfChannel().value_or(kNoRfChannel);
            const qint64 rb = b.rfChannel().value_or(kNoRfChannel);
            if (ra != rb)
                return ra < rb;
            return lowerNameBefore(a, b);
        });
        break;
    case DeviceSort::output: {
        // Each key once per device, not once per comparison.
        QHash<qint64, qint64> keys;
        for (const MobileDevice& d : std::as_const(devices))
            keys.insert(d.id, outputKey ? outputKey(d) : 9999);
        std::stable_sort(devices.begin(), devices.end(), [&](const MobileDevice& a, const MobileDevice& b) {
            const qint64 ka = keys.value(a.id);
            const qint64 kb = keys.value(b.id);
            if (ka != kb)
                return ka < kb;
            return lowerNameBefore(a, b);
        });
        break;
    }
    }
    QList<qint64> ids;
    ids.reserve(devices.size());
    for (const MobileDevice& d : std::as_const(devices))
        ids.append(d.id);
    return ids;
}

std::optional<qint64> droppedId(QStringView text)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    const QStringView number = text.mid(from, to - from);
    const qsizetype digitsFrom = (!number.isEmpty() && (number[0] == u'+' || number[0] == u'-')) ? 1 : 0;
    if (number.size() <= digitsFrom)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < number.size(); ++i)
        if (number[i] < u'0' || number[i] > u'9')
            return std::nullopt;
    bool ok = false;
    const qint64 value = number.toLongLong(&ok); // false beyond the 64-bit range
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace DeviceOrder
