#include "records/zadezavu/MobileDevice.h"

#include "records/zadezavu/RecordFields.h"

namespace {

constexpr qint64 kRuntimeUnknown = 65535;

std::optional<qint64> linkId(const JSONValue& json, const char* key)
{
    const auto id = RecordFields::integer(json, key);
    if (!id || *id < 0)
        return std::nullopt;
    return id;
}

} // namespace

QString MobileDevice::serial() const
{
    return RecordFields::text(json, "serial");
}

QString MobileDevice::name() const
{
    const QString own = RecordFields::text(json, "name");
    if (!own.isEmpty())
        return own;
    return type() + u' ' + serial();
}

QString MobileDevice::type() const
{
    return RecordFields::text(json, "type", QStringLiteral("?"));
}

QString MobileDevice::state() const
{
    return RecordFields::text(json, "state", QStringLiteral("?"));
}

bool MobileDevice::hasRadioContact() const
{
    const QString s = state();
    return s == u"Connected" || s == u"Updating" || s == u"Syncing";
}

std::optional<qint64> MobileDevice::rfChannel() const
{
    return RecordFields::integer(json, "rfChannelId");
}

std::optional<qint64> MobileDevice::micLink() const
{
    return linkId(json, "micAudiolinkId");
}

std::optional<qint64> MobileDevice::iemLink() const
{
    return linkId(json, "iemAudiolinkId");
}

std::optional<qint64> MobileDevice::battery() const
{
    return RecordFields::integer(json, "batteryFillLevel");
}

std::optional<qint64> MobileDevice::batteryRuntimeMinutes() const
{
    const auto minutes = RecordFields::integer(json, "batteryRuntime");
    if (!minutes || *minutes < 0 || *minutes >= kRuntimeUnknown)
        return std::nullopt;
    return minutes;
}

std::optional<QString> MobileDevice::batteryRuntimeText() const
{
    const auto minutes = batteryRuntimeMinutes();
    if (!minutes)
        return std::nullopt;
    if (*minutes < 60)
        return QStringLiteral("%1 min").arg(*minutes);
    return QStringLiteral("%1 h %2 min").arg(*minutes / 60).arg(*minutes % 60, 2, 10, QLatin1Char('0'));
}

std::optional<qint64> MobileDevice::rssi() const
{
    return RecordFields::integer(json, "rssi");
}

std::optional<qint64> MobileDevice::micLqi() const
{
    return RecordFields::integer(json, "micLqi");
}

std::optional<qint64> MobileDevice::iemLqi() const
{
    return RecordFields::integer(json, "iemLqi");
}

std::optional<QString> MobileDevice::pairingPin() const
{
    const auto members = json.objectValue();
    if (!members)
        return std::nullopt;
    for (auto it = members->cbegin(); it != members->cend(); ++it) {
        if (it.key().toLower().contains(u"pin"))
            return it.value().displayString();
    }
    return std::nullopt;
}
