#include "foundation/settings/StationNickname.h"

#include "platform/UserDefaults.h"

namespace StationNickname {

namespace {

QString key(const QString& host)
{
    return prefix() + host;
}

} // namespace

QString prefix()
{
    return QStringLiteral("nickname.");
}

std::optional<QString> of(const QString& host)
{
    return UserDefaults::standard().string(key(host));
}

bool set(const QString& host, const QString& name)
{
    UserDefaults& defaults = UserDefaults::standard();
    if (defaults.contains(key(host)) && of(host) == std::optional<QString>(name))
        return false;
    defaults.set(key(host), name);
    return true;
}

bool forget(const QString& host)
{
    UserDefaults& defaults = UserDefaults::standard();
    const bool kept = defaults.contains(key(host));
    defaults.remove(key(host));
    return kept;
}

void carry(const QString& from, const QString& to)
{
    if (from.isEmpty() || to.isEmpty() || from == to)
        return;
    const QString name = of(from).value_or(QString());
    if (name.isEmpty())
        return;
    if (of(to).value_or(QString()).isEmpty())
        UserDefaults::standard().set(key(to), name);
}

} // namespace StationNickname
