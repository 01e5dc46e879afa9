#include "zadezavu/records/Antenna.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/RecordFields.h"

QString Antenna::state() const
{
    return RecordFields::text(json, "state", QStringLiteral("?"));
}

QString Antenna::stateLabel() const
{
    const QString s = state();
    if (s == u"Initialized" || s == u"Connected")
        return L("Töötab", "Working");
    if (s == u"Unconnected")
        return L("Pole ühendatud", "Not connected");
    if (s == u"Updating")
        return L("Uuendab", "Updating");
    if (s == u"Error")
        return L("Viga", "Error");
    return s;
}

QString Antenna::binding() const
{
    const QString off = QStringLiteral("Off");
    const auto bindings = json["bindings"];
    const auto elements = bindings ? bindings->arrayValue() : std::nullopt;
    if (!elements || elements->isEmpty())
        return off;
    const auto first = elements->first()["binding"];
    return first ? first->stringValue().value_or(off) : off;
}
