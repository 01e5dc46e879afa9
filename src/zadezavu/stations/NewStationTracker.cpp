#include "zadezavu/stations/NewStationTracker.h"

#include "platform/UserDefaults.h"

#include <QStringList>

namespace {

const QString kHostsKey = QStringLiteral("knownStationHosts");
const QString kSerialsKey = QStringLiteral("knownStationSerials");

QStringList stringList(const QString& key)
{
    QStringList list;
    for (const QVariant& item : UserDefaults::standard().array(key).value_or(QVariantList{})) {
        if (item.metaType().id() == QMetaType::QString)
            list.append(item.toString());
    }
    return list;
}

void appendUnique(const QString& key, const QString& value)
{
    QStringList list = stringList(key);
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
    if (!s.isEmpty() && stringList(kSerialsKey).contains(s))
        return true;
    const QString h = host.trimmed();
    return !h.isEmpty() &&
           (stringList(kHostsKey).contains(h) || stringList(QStringLiteral("stations")).contains(h));
}

void markKnown(const QString& host, const QString& serial)
{
    const QString h = host.trimmed();
    if (!h.startsWith(QLatin1String("offline:")))
        appendUnique(kHostsKey, h);
    appendUnique(kSerialsKey, serial.trimmed().toUpper());
}

} // namespace NewStationTracker
