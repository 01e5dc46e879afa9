#include "zadezavu/rules/DeviceOrder.h"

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

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// Case-insensitive comparison of two plain texts, by folded code points.
int compareFolded(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

/// Two runs of digits by value, without overflow: leading zeros go, then the
/// longer run is the bigger number.
int compareDigits(QStringView a, QStringView b)
{
    auto strip = [](QStringView s) {
        qsizetype i = 0;
        while (i + 1 < s.size() && s.at(i) == u'0')
            ++i;
        return s.mid(i);
    };
    const QStringView x = strip(a);
    const QStringView y = strip(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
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
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitA = isDigit(a.at(i));
        const bool digitB = isDigit(b.at(j));
        qsizetype endA = i;
        while (endA < a.size() && isDigit(a.at(endA)) == digitA)
            ++endA;
        qsizetype endB = j;
        while (endB < b.size() && isDigit(b.at(endB)) == digitB)
            ++endB;
        const QStringView runA = a.mid(i, endA - i);
        const QStringView runB = b.mid(j, endB - j);
        int c = 0;
        if (digitA && digitB)
            c = compareDigits(runA, runB);
        else if (!digitA && !digitB)
            c = compareFolded(runA, runB);
        else
            c = compareFolded(runA.left(1), runB.left(1)); // a digit against a letter: by code point
        if (c != 0)
            return c < 0 ? -1 : 1;
        i = endA;
        j = endB;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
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

} // namespace DeviceOrder
