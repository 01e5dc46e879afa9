/*
 * Works out what an antenna port's sub-antennas should serve and sends it to the station. The
 * functions that read bindings use only their arguments, so they can be called before anything is
 * written, for instance to see which channels a change would leave without an antenna. The list
 * from change is in the form putBindings sends, where the position of an entry decides its
 * sub-antenna. Both writes go through StationAccess and pass its failure on unchanged.
 */
#include "zadezavu/store/operations/AntennaBindings.h"

#include "zadezavu/store/StationAccess.h"

namespace AntennaBindings {

QString path(const QString& antennaId)
{
    return QStringLiteral("/api/rf/antennas/") + antennaId;
}

QString channelBinding(qint64 rfChannelId)
{
    return QStringLiteral("RfChannel") + QString::number(rfChannelId);
}

bool connected(const Antenna& antenna)
{
    const QString state = antenna.state();
    return state != u"Unconnected" && state != u"Error" && state != u"?";
}

QStringList padded(const Antenna& antenna)
{
    QStringList list = antenna.bindings();
    while (list.size() < 2)
        list.append(QStringLiteral("Off"));
    return list;
}

QStringList change(const Antenna& antenna, const QString& binding, bool on)
{
    // Binding ignores what the port served before: channel 3 gives "RfChannel3" twice, replacing a
    // "Scan" as well.
    if (on)
        return {binding, binding};
    // Padding and cutting make exactly two entries whatever the station reported. Unbinding
    // channel 3 from "RfChannel3", "Scan" gives "Off", "Scan".
    QStringList two = padded(antenna).mid(0, 2);
    for (QString& entry : two) {
        if (entry == binding)
            entry = QStringLiteral("Off");
    }
    return two;
}

QList<qint64> channelsLosingAllAntennas(const Antenna& antenna, const QList<Antenna>& all)
{
    static const QString prefix = QStringLiteral("RfChannel");
    QList<qint64> out;
    for (const QString& binding : antenna.bindings()) {
        if (!binding.startsWith(prefix))
            continue;
        const QStringView rest = QStringView(binding).mid(prefix.size());
        // Only plain ASCII digits may follow the prefix, so "RfChannel" alone or "RfChannel-1" is
        // passed over and not read as a channel.
        if (rest.isEmpty() ||
            !std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit() && c.unicode() < 128; }))
            continue;
        bool ok = false;
        const qint64 id = rest.toLongLong(&ok);
        // Digits too large for 64 bits fail the conversion. A channel bound to both sub-antennas
        // is met twice and taken once.
        if (!ok || out.contains(id))
            continue;
        // The port itself is left out by id because the full list may contain it. A port that is
        // not connected does not count as serving the channel.
        const bool servedElsewhere = std::any_of(all.begin(), all.end(), [&](const Antenna& other) {
            return other.id != antenna.id && connected(other) && other.bindings().contains(binding);
        });
        if (!servedElsewhere)
            out.append(id);
    }
    return out;
}

QCoro::Task<StoreOutcome> putBindings(StationAccess& station, QString antennaId, QStringList bindings)
{
    JSONValue::Array entries;
    for (qsizetype i = 0; i < bindings.size(); ++i) {
        // The index becomes the sub-antenna id, so the order of the list must be kept.
        entries.append(JSONValue::object({{QStringLiteral("subAntennaId"), JSONValue(qint64(i))},
                                          {QStringLiteral("binding"), JSONValue(bindings.at(i))}}));
    }
    const JSONValue body = JSONValue::object({{QStringLiteral("antennaPortId"), JSONValue(antennaId)},
                                              {QStringLiteral("bindings"), JSONValue(entries)}});
    const StoreReply answer = co_await station.write(QStringLiteral("PUT"), path(antennaId), body);
    if (!answer)
        co_return std::unexpected(answer.error());
    co_return {};
}

QCoro::Task<StoreOutcome> identify(StationAccess& station, QString antennaId, bool on)
{
    const JSONValue body = JSONValue::object({{QStringLiteral("antennaPortId"), JSONValue(antennaId)},
                                              {QStringLiteral("identify"), JSONValue(on)}});
    const StoreReply answer = co_await station.write(QStringLiteral("PUT"), path(antennaId), body);
    if (!answer)
        co_return std::unexpected(answer.error());
    co_return {};
}

} // namespace AntennaBindings
