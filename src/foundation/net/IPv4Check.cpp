/*
 * Parses dotted IPv4 texts and does bit arithmetic on the result. octets() is the strict gate:
 * value() packs what it returns into 32 bits, and the subnet, mask and broadcast tests work on
 * those integers, so a text that fails to parse makes each of them answer false. sortKey() stands
 * apart with its own looser split and gives any text a place in a list.
 */
#include "foundation/net/IPv4Check.h"

#include <bit>
#include <limits>

namespace IPv4Check {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

QString trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

std::optional<QList<int>> octets(const QString& text)
{
    const QString bare = trimmed(text);
    const auto fields = QStringView(bare).split(u'.');
    if (fields.size() != 4)
        return std::nullopt;
    QList<int> result;
    result.reserve(4);
    for (const QStringView field : fields) {
        // At most three digits keep octet at 999 or less, so the int cannot overflow before the
        // range check below.
        if (field.isEmpty() || field.size() > 3)
            return std::nullopt;
        int octet = 0;
        for (const QChar c : field) {
            // Only ASCII digits: QChar::isDigit() would accept other scripts.
            if (c < u'0' || c > u'9')
                return std::nullopt;
            octet = octet * 10 + (c.unicode() - u'0');
        }
        if (octet > 255)
            return std::nullopt;
        result.append(octet);
    }
    return result;
}

std::optional<quint32> value(const QString& text)
{
    const auto parts = octets(text);
    if (!parts)
        return std::nullopt;
    quint32 v = 0;
    for (const int octet : *parts)
        v = (v << 8) | static_cast<quint32>(octet);
    return v;
}

bool sameSubnet(const QString& a, const QString& b, const QString& mask)
{
    const auto va = value(a);
    const auto vb = value(b);
    const auto vm = value(mask);
    if (!va || !vb || !vm)
        return false;
    return (*va & *vm) == (*vb & *vm);
}

bool isValidMask(const QString& mask)
{
    const auto m = value(mask);
    if (!m || *m == 0)
        return false;
    // Subtracting 1 sets the zeros below the lowest one bit, so the OR is all ones only without a
    // gap: 0xFFFFFF00 passes, 0xFF00FF00 gives 0xFF00FFFF and fails. Zero would wrap around and
    // pass, hence the check before.
    const bool contiguous = (*m | (*m - 1)) == 0xFFFFFFFFu;
    return contiguous && std::popcount(*m) <= 30;
}

bool isNetworkOrBroadcast(const QString& address, const QString& mask)
{
    const auto a = value(address);
    const auto m = value(mask);
    if (!a || !m)
        return false;
    const quint32 host = *a & ~*m;
    return host == 0 || host == ~*m;
}

bool isPrivateScannable(const QString& address)
{
    const std::optional<QList<int>> parts = octets(address);
    if (!parts)
        return false;
    const int first = parts->at(0);
    const int second = parts->at(1);
    return first == 10 || (first == 172 && second >= 16 && second <= 31) || (first == 192 && second == 168);
}

quint64 sortKey(const QString& text)
{
    QList<quint64> parts;
    for (const QString& piece : text.split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
        bool ok = false;
        const quint64 value = piece.toULongLong(&ok, 10);
        if (ok)
            parts.append(value);
    }
    if (parts.size() != 4)
        return std::numeric_limits<quint64>::max();
    return (parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) | parts[3];
}

} // namespace IPv4Check
