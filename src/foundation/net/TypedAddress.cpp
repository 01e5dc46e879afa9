#include "foundation/net/TypedAddress.h"

#include <algorithm>

std::optional<TypedAddress> TypedAddress::read(const QString& text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0 || text.lastIndexOf(u':') != colon)
        return TypedAddress{text, std::nullopt};
    const QStringView digits = QStringView(text).mid(colon + 1);
    if (digits.isEmpty() || !std::ranges::all_of(digits, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return TypedAddress{text, std::nullopt};
    bool ok = false;
    const uint number = digits.toUInt(&ok);
    if (!ok || number > 65535)
        return TypedAddress{text, std::nullopt};
    if (number == 0)
        return std::nullopt;
    return TypedAddress{text.left(colon), quint16(number)};
}
