#include "zadezavu/stations/NewStationTracker.h"

#include "platform/UserDefaults.h"

#include <QStringList>

namespace {

const QString kHostsKey = QStringLiteral("knownStationHosts");
const QString kSerialsKey = QStringLiteral("knownStationSerials");

void appendUnique(const QString& key, const QString& value)
{
    QStringList list = UserDefaults::standard().texts(key);
    if (value.isEmpty() || list.contains(value))
        return;
    list.append(value);
    UserDefaults::standard().set(key, list);
}

} // namespace

namespace NewStationTracker {

bool isKnown(const QString& host, const std::optional<QString>& serial)
{
    const QString s = serial.value_or(QString()).trimmed().toUpper();
    if (!s.isEmpty() && UserDefaults::standard().texts(kSerialsKey).contains(s))
        return true;
    const QString h = host.trimmed();
    return !h.isEmpty() && (UserDefaults::standard().texts(kHostsKey).contains(h) ||
                            UserDefaults::standard().texts(QStringLiteral("stations")).contains(h));
}

void markKnown(const QString& host, const QString& serial)
{
    const QString h = host.trimmed();
    if (!h.startsWith(QLatin1String("offline:")))
        appendUnique(kHostsKey, h);
    appendUnique(kSerialsKey, serial.trimmed().toUpper());
}

} // namespace NewStationTracker
