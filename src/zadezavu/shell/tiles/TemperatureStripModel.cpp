#include "zadezavu/shell/tiles/TemperatureStripModel.h"

#include "foundation/data/JSONValue.h"
#include "foundation/settings/AppLanguage.h"

namespace TemperatureStripModel {

namespace {

constexpr double kStationLimit = 75;
constexpr double kStationWarm = 65;
constexpr double kDeviceLimit = 60;
constexpr double kDeviceWarm = 50;

QString degrees(double celsius)
{
    return JSONValue::format(celsius) + QStringLiteral(" °C");
}

} // namespace

Item baseStation(const TemperatureReading& reading)
{
    Item item;
    item.title = QStringLiteral("Base Station");
    item.warnAt = kStationLimit;
    item.celsius = reading.celsius;
    QString kind;
    if (reading.celsius) {
        const double c = *reading.celsius;
        item.value = degrees(ThermometerScale::tenths(c));
        kind = (reading.warning || c >= kStationLimit) ? QStringLiteral("hot")
               : c >= kStationWarm                     ? QStringLiteral("warm")
                                                       : QString();
    } else if (reading.warning) {
        item.value = reading.state.value_or(QStringLiteral("–"));
        item.tone = Tone::red;
        kind = QStringLiteral("hot");
    } else {
        item.value = reading.state.value_or(QStringLiteral("–"));
        item.tone = reading.state ? Tone::green : Tone::secondary;
    }
    const QString& v = item.value;
    if (kind == QLatin1String("hot")) {
        item.tip =
            L("Baasjaama temperatuur: " + v +
                  " – liiga kuum.\nKontrolli ventilatsiooni (õhuavad vabad) ja ümbritsevat temperatuuri.",
              "Base station temperature: " + v +
                  " – too hot.\nCheck ventilation (vents unobstructed) and ambient temperature.");
    } else if (kind == QLatin1String("warm")) {
        item.tip =
            L("Baasjaama temperatuur: " + v +
                  " – läheneb hoiatuse piirile 75 °C.\nJälgi ventilatsiooni ja ümbritsevat temperatuuri.",
              "Base station temperature: " + v +
                  " – approaching the 75 °C warning limit.\nKeep an eye on ventilation and ambient "
                  "temperature.");
    } else {
        item.tip = L("Baasjaama temperatuur: " + v + " (/api/health/tempstateoverall)",
                     "Base station temperature: " + v + " (/api/health/tempstateoverall)");
    }
    item.alert = !kind.isEmpty();
    return item;
}

Item antenna(const QList<Antenna>& antennas, const QString& letter)
{
    const Antenna* found = nullptr;
    for (const Antenna& a : antennas) {
        if (a.id.toLower() == letter) {
            found = &a;
            break;
        }
    }
    const QString state = found ? found->state() : QStringLiteral("?");
    const bool connected = found && state != QLatin1String("Unconnected") &&
                           state != QLatin1String("Error") && state != QLatin1String("?");
    Item item;
    const QString x = letter.toUpper();
    item.title = L("Antenn ", "Antenna ") + x;
    item.warnAt =
        found ? temperatureNumber(found->json["temperatureHigh"]).value_or(kStationLimit) : kStationLimit;
    item.celsius = connected ? temperatureNumber(found->json["temperature"]) : std::nullopt;
    const bool warning = found && found->json["warningHighTemperature"] &&
                         found->json["warningHighTemperature"]->boolValue().value_or(false);
    if (item.celsius)
        item.value = degrees(*item.celsius);
    else
        item.value = connected ? QStringLiteral("–") : L("pole", "none");
    item.tone = warning ? Tone::red : item.celsius ? Tone::heat : Tone::secondary;
    item.dimmed = !connected;

    const QString& v = item.value;
    const QString limit = JSONValue::format(item.warnAt);
    const double t = item.celsius.value_or(0);
    const QString tooHot = L("Antenn " + x + " on liiga kuum: " + v + " (piir " + limit +
                                 " °C).\nKontrolli jahutust ja otsest päikest. Klõps avab RF Configuration.",
                             "Antenna " + x + " is too hot: " + v + " (limit " + limit +
                                 " °C).\nCheck cooling and direct sunlight. Click to open RF Configuration.");
    const QString notConnected = L("Antenn " + x + " pole ühendatud. Klõps avab RF Configuration.",
                                   "Antenna " + x + " is not connected. Click to open RF Configuration.");
    if (!connected)
        item.tip = notConnected;
    else if (warning || t >= item.warnAt)
        item.tip = tooHot;
    else if (t >= item.warnAt - 10)
        item.tip =
            L("Antenn " + x + ": " + v + " – läheneb hoiatuse piirile " + limit +
                  " °C.\nJälgi jahutust ja otsest päikest. Klõps avab RF Configuration.",
              "Antenna " + x + ": " + v + " – approaching the " + limit +
                  " °C warning limit.\nWatch cooling and direct sunlight. Click to open RF Configuration.");
    else
        item.tip = L(
            "Antenn " + x + ": " + v + " (hoiatus alates " + limit + " °C). Klõps avab RF Configuration.",
            "Antenna " + x + ": " + v + " (warning from " + limit + " °C). Click to open RF Configuration.");
    item.alert = warning || t >= item.warnAt - 10;
    return item;
}

std::optional<Item> hottestDevice(const QList<MobileDevice>& devices)
{
    const MobileDevice* hottest = nullptr;
    double top = 0;
    for (const MobileDevice& d : devices) {
        if (!d.hasRadioContact())
            continue;
        const std::optional<double> c = TemperatureReading::mobileDevice(d);
        if (c && (!hottest || *c > top)) {
            hottest = &d;
            top = *c;
        }
    }
    if (!hottest)
        return std::nullopt;
    Item item;
    item.title = hottest->name();
    item.celsius = top;
    item.warnAt = kDeviceLimit;
    item.value = degrees(top);
    item.alert = top >= kDeviceWarm;
    item.deviceId = hottest->id;
    const QString& v = item.value;
    const QString& name = item.title;
    item.tip =
        L("Kuumim mobiilseade: " + name + ", " + v +
              (item.alert ? QStringLiteral(" – soe (hoiatus alates 60 °C).\nKontrolli, kas seade on päikese "
                                           "käes või kotis kinni.")
                          : QStringLiteral(".")) +
              " Klõps avab selle Mobile Devices vaates.",
          "Hottest mobile device: " + name + ", " + v +
              (item.alert ? QStringLiteral(" – warm (warning from 60 °C).\nCheck whether it is in the sun or "
                                           "covered.")
                          : QStringLiteral(".")) +
              " Click to open it in Mobile Devices.");
    return item;
}

} // namespace TemperatureStripModel
