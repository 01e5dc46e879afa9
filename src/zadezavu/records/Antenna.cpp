#include "zadezavu/records/Antenna.h"

#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/RecordFields.h"

#include <algorithm>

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

QStringList Antenna::bindings() const
{
    const auto list = json["bindings"];
    const auto elements = list ? list->arrayValue() : std::nullopt;
    if (!elements)
        return {};
    QList<std::pair<qint64, QString>> entries;
    entries.reserve(elements->size());
    for (const JSONValue& e : *elements) {
        const auto sub = e["subAntennaId"];
        const qint64 order = sub ? sub->intValue().value_or(0) : 0;
        const auto binding = e["binding"];
        entries.append({order, binding ? binding->stringValue().value_or(QStringLiteral("Off"))
                                       : QStringLiteral("Off")});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& entry : entries)
        out << entry.second;
    return out;
}
