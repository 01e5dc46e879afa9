#include "selfcheck/SelfCheckReport.h"

#include "foundation/settings/DevTest.h"
#include "platform/UserDefaults.h"

#include <array>
#include <charconv>
#include <cmath>

namespace SelfCheckReport {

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

} // namespace SelfCheckReport

QString SelfCheckLines::text() const
{
    return m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void SelfCheckLines::finish(const QString& path, const std::function<void()>& quit) const
{
    DevTest::finishReport(path, text(), quit);
}

SelfCheckKeptKeys::SelfCheckKeptKeys(QStringList keys)
    : m_keys(std::move(keys))
{
    const UserDefaults& defaults = UserDefaults::standard();
    for (const QString& key : std::as_const(m_keys)) {
        if (defaults.contains(key))
            m_kept.insert(key, defaults.object(key));
    }
}

void SelfCheckKeptKeys::restore() const
{
    QVariantMap values;
    for (const QString& key : m_keys)
        values.insert(key, m_kept.value(key)); // an absent entry is an invalid value: removed
    UserDefaults::standard().setValues(values);
}
