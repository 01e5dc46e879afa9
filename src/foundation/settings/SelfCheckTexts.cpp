#include "foundation/settings/SelfCheckTexts.h"

#include <array>
#include <charconv>
#include <cmath>

namespace SelfCheckTexts {

QString status(bool passed)
{
    return passed ? ok : fail;
}

QString text(const std::optional<QString>& value)
{
    return value ? *value : QStringLiteral("-");
}

QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

QString list(const QStringList& texts)
{
    QStringList quoted;
    quoted.reserve(texts.size());
    for (const QString& item : texts)
        quoted.append(QLatin1Char('"') + item + QLatin1Char('"'));
    return QLatin1Char('[') + quoted.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString number(double value)
{
    std::array<char, 32> buffer{};
    // to_chars is locale-free and gives the shortest round trip.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    QString out = QString::fromLatin1(buffer.data(), error == std::errc{} ? end - buffer.data() : 0);
    if (std::isfinite(value) && !out.contains(QLatin1Char('.')) && !out.contains(QLatin1Char('e')))
        out += QStringLiteral(".0");
    return out;
}

QString numbers(const QList<double>& values)
{
    QStringList texts;
    texts.reserve(values.size());
    for (const double value : values)
        texts.append(number(value));
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace SelfCheckTexts
