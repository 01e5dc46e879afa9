#include "coordination/rfconfig/RFAntennaModel.h"

#include "foundation/settings/AppLanguage.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/operations/AntennaBindings.h"

#include <QKeySequence>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

const QString kChannelPrefix = QStringLiteral("RfChannel");

QString antennaName(const QString& id)
{
    return id.toUpper();
}

QString channelNumber(qint64 id)
{
    return QString::number(id + 1);
}

/// A number or a text holding one; nothing for NaN and infinities.
std::optional<double> numberOf(const JSONValue& json, const char* key)
{
    const std::optional<JSONValue> value = json[key];
    const std::optional<double> number = value ? value->doubleValue() : std::nullopt;
    if (number && std::isfinite(*number))
        return number;
    return std::nullopt;
}

} // namespace

namespace RFAntennaModel {

std::optional<qint64> boundChannel(const QString& binding)
{
    if (!binding.startsWith(kChannelPrefix))
        return std::nullopt;
    const QStringView rest = QStringView(binding).mid(kChannelPrefix.size());
    if (rest.isEmpty() || rest.size() > 18 || !std::all_of(rest.begin(), rest.end(), [](QChar c) {
            return c.unicode() >= '0' && c.unicode() <= '9';
        }))
        return std::nullopt;
    return rest.toLongLong();
}

bool scanning(const std::optional<Antenna>& antenna)
{
    return antenna && antenna->bindings().value(0) == u"Scan";
}

// ---- binding cells --------------------------------------------------------------------------------

bool channelNeedsAntenna(const StationRead& store, qint64 channelId, const Antenna& antenna)
{
    const QString key = AntennaBindings::channelBinding(channelId);
    const QList<Antenna> antennas = store.antennas();
    if (std::any_of(antennas.begin(), antennas.end(), [&](const Antenna& other) {
            return other.id != antenna.id && AntennaBindings::connected(other) &&
                   other.bindings().contains(key);
        }))
        return false;
    const QList<RFChannel> channels = store.rfChannels();
    if (std::any_of(channels.begin(), channels.end(),
                    [&](const RFChannel& c) { return c.id == channelId && c.rfState() == u"RfActive"; }))
        return true;
    const QList<MobileDevice> devices = store.devices();
    return std::any_of(devices.begin(), devices.end(),
                       [&](const MobileDevice& d) { return d.rfChannel() == channelId; });
}

std::optional<qint64> channelLosingAntenna(const StationRead& store, const Antenna& antenna,
                                           const QString& binding, bool on)
{
    if (!on) {
        const std::optional<qint64> m = boundChannel(binding);
        if (m && channelNeedsAntenna(store, *m, antenna))
            return m;
        return std::nullopt;
    }
    for (const QString& entry : antenna.bindings()) {
        if (entry == binding)
            continue;
        const std::optional<qint64> m = boundChannel(entry);
        if (m && channelNeedsAntenna(store, *m, antenna))
            return m;
    }
    return std::nullopt;
}

QString bindingTip(const StationRead& store, const Antenna& antenna, const RFChannel& channel, bool on)
{
    const QString a = antennaName(antenna.id);
    const QString n = channelNumber(channel.id);
    if (!AntennaBindings::connected(antenna))
        return L("Antenn " + a + " pole ühendatud – lülitit ei saa kasutada; kontrolli antennikaablit",
                 "Antenna " + a + " is not connected – switch unavailable; check the antenna cable");
    if (const std::optional<QString> locked = StationNotices::readOnlyReason(store))
        return L("Muutmine on lukus: ", "Editing is locked: ") + *locked;
    if (on)
        return L("Antenn " + a + " teenindab RF " + n +
                     " – klõps eemaldab (kui see on ainus antenn, küsitakse kinnitust)",
                 "Antenna " + a + " serves RF " + n +
                     " – click to remove (asks for confirmation if it is the only antenna)");
    const QStringList bindings = antenna.bindings();
    const QString key = AntennaBindings::channelBinding(channel.id);
    const auto other = std::find_if(bindings.begin(), bindings.end(), [&](const QString& b) {
        return b.startsWith(kChannelPrefix) && b != key;
    });
    if (other != bindings.end()) {
        if (const std::optional<qint64> k = boundChannel(*other)) {
            const QString from = channelNumber(*k);
            return L("Klõps tõstab antenni " + a + " RF " + from + " pealt RF " + n +
                         " peale (antenn teenindab korraga ühte kanalit)",
                     "Click to move antenna " + a + " from RF " + from + " to RF " + n +
                         " (an antenna serves one channel at a time)");
        }
    }
    if (!bindings.contains(QStringLiteral("Scan")))
        return L("Klõps paneb antenni " + a + " RF " + n + " teenindama",
                 "Click to make antenna " + a + " serve RF " + n);
    return L("Klõps lõpetab antenni " + a + " skaneerimise ja paneb selle RF " + n + " teenindama",
             "Click to stop antenna " + a + " scanning and make it serve RF " + n);
}

QString noAntennaTip()
{
    return L("Selles pordis pole antenni – lülitit ei saa kasutada; ühenda antenn ja kontrolli kaablit",
             "No antenna on this port – switch unavailable; connect an antenna and check the cable");
}

// ---- confirmations --------------------------------------------------------------------------------

QString changeTitle(const RFAntennaChangeRequest& request)
{
    const QString a = antennaName(request.antenna.id);
    const QString n = channelNumber(request.lostChannel);
    if (request.on) {
        if (const std::optional<qint64> k = boundChannel(request.binding)) {
            const QString to = channelNumber(*k);
            return L("Tõsta antenn " + a + " RF " + n + " pealt RF " + to + " peale?",
                     "Move antenna " + a + " from RF " + n + " to RF " + to + "?");
        }
    }
    return L("Eemaldada antenn " + a + " RF " + n + " pealt?", "Remove antenna " + a + " from RF " + n + "?");
}

QString changeMessage(const StationRead& store, const RFAntennaChangeRequest& request)
{
    const QString n = channelNumber(request.lostChannel);
    QStringList paragraphs{
        L("⚠ RF Channel " + n +
              " jääb ilma ühegi antennita – selle kanali seadmed kaotavad ühenduse ja heli katkeb.",
          "⚠ RF Channel " + n +
              " will have no antenna – devices on this channel lose their link and audio stops.")};
    QStringList names;
    for (const MobileDevice& device : store.devices())
        if (device.rfChannel() == request.lostChannel && device.hasRadioContact())
            names.append(device.name());
    if (!names.isEmpty())
        paragraphs.append(names.join(QStringLiteral(", ")));
    if (request.on)
        paragraphs.append(
            L("Antenn teenindab korraga ainult ühte RF Channelit, seepärast eemaldatakse see RF " + n +
                  " pealt.",
              "An antenna serves only one RF Channel at a time, so it is removed from RF " + n + "."));
    return paragraphs.join(QStringLiteral("\n\n"));
}

QString changeButton(const RFAntennaChangeRequest& request)
{
    return request.on ? L("Tõsta ümber", "Move") : L("Eemalda", "Remove");
}

QString scanTitle(const Antenna& antenna)
{
    const QString a = antennaName(antenna.id);
    return L("Lülitada antenn " + a + " skaneerimisele?", "Switch antenna " + a + " to scanning?");
}

QString scanButton()
{
    return L("Alusta skaneerimist", "Start scanning");
}

// ---- scan row ---------------------------------------------------------------------------------------

QString scanHeaderTip(bool expanded)
{
    const QString first = expanded ? L("Vähenda spektri eelvaated tagasi ribadeks",
                                       "Shrink the spectrum previews back to strips")
                                   : L("Suurenda spektri eelvaateid, et spektrit paremini näha",
                                       "Enlarge the spectrum previews to see the spectrum better");
    // The modifier key is named as this desktop shows it.
    QString alt = QKeySequence(Qt::AltModifier).toString(QKeySequence::NativeText);
    if (alt.endsWith(u'+'))
        alt.chop(1);
    return first + u'\n' +
           L(alt + "-klõps avab/sulgeb kõik read; fookuses rida: → avab, ← sulgeb",
             alt + "-click expands/collapses all rows; focused row: → expands, ← collapses");
}

QString scanToggleTip(const std::optional<QString>& locked, const std::optional<Antenna>& antenna,
                      const QString& id)
{
    const QString a = antennaName(id);
    if (locked)
        return L("Muutmine on lukus: ", "Editing is locked: ") + *locked;
    if (!antenna || !AntennaBindings::connected(*antenna))
        return L("Antenn " + a + " pole ühendatud – skaneerida ei saa; kontrolli antennikaablit",
                 "Antenna " + a + " is not connected – cannot scan; check the antenna cable");
    if (scanning(antenna))
        return L("Antenn " + a + " skaneerib – klõps lõpetab ja seob antenni tagasi samale RF Channelile",
                 "Antenna " + a + " is scanning – click to stop and bind it back to the same RF Channel");
    return L("Klõps paneb antenni " + a +
                 " skaneerima – see ühendatakse RF Channelist lahti (küsitakse kinnitust)",
             "Click to make antenna " + a +
                 " scan – it is disconnected from its RF Channel (asks for confirmation)");
}

QString previewTip(const QString& id, bool scanningNow)
{
    const QString a = antennaName(id);
    if (scanningNow)
        return L("Antenni " + a + " spekter (uueneb iga 2 s). Topeltklõps avab Frequency Scan vaate",
                 "Antenna " + a +
                     " spectrum (updates every 2 s). Double-click to open the Frequency Scan view");
    return L("Antenn " + a + " ei skaneeri – näha on viimane tulemus. Topeltklõps avab Frequency Scan vaate",
             "Antenna " + a +
                 " is not scanning – showing the last result. Double-click to open the Frequency Scan view");
}

QString scanningTagTip(const QString& id)
{
    const QString a = antennaName(id);
    return L("Antenn " + a +
                 " skaneerib ega edasta heli – lõpetamiseks lülita RF Scan real selle antenni lüliti välja",
             "Antenna " + a + " is scanning and carries no audio – to stop, switch off its RF Scan toggle");
}

QString scanningTime(qint64 elapsedMs)
{
    const qint64 seconds = elapsedMs < 1000 ? 0 : elapsedMs / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// ---- interference cell -----------------------------------------------------------------------------

QString severityText(const RFInterferenceData& data)
{
    switch (data.level()) {
    case 1: return L("Vähe häireid (Low)", "Low interference");
    case 2: return L("Keskmiselt häireid (Mid)", "Mid interference");
    case 3: return L("Palju häireid (High)", "High interference");
    default: return L("Häireid pole", "No interference");
    }
}

QString severityTip(const RFInterferenceData& data, const QString& antennaId)
{
    QString tip =
        severityText(data) + QStringLiteral(" · ") + L("antenn ", "antenna ") + antennaName(antennaId);
    if (data.totalPowerDBm)
        tip +=
            QStringLiteral(" · N+I ") + QString::number(*data.totalPowerDBm, 'f', 0) + QStringLiteral(" dBm");
    if (data.level() >= 2)
        tip += u'\n' + L("Heli võib katkeda – otsi Frequency Scan-iga vabam sagedus",
                         "Audio may drop – find a cleaner frequency with Frequency Scan");
    return tip;
}

QString spectrumTip(const RFInterferenceData& data, const RFChannel& channel)
{
    const QString n = channelNumber(channel.id);
    const double mhz = channel.frequencyMHz().value_or(0.0);
    const QString bandwidth = JSONValue::format(channel.bandwidthMHz().value_or(8.0));
    QString tip = L("Roheline joon = RF " + n + " riba (" + RFPlanning::decimalText(mhz, 3) + " MHz ± " +
                        bandwidth + "/2 MHz); tulbad = segajad (kõrgus = tugevus)",
                    "Green line = RF " + n + " band (" + QString::number(mhz, 'f', 3) + " MHz ± " +
                        bandwidth + "/2 MHz); bars = interferers (height = strength)");
    if (data.interferers.isEmpty())
        tip += u'\n' + L("Segajaid pole", "No interferers");
    return tip + extraTip(data);
}

QString extraTip(const RFInterferenceData& data)
{
    if (data.interferers.size() < 4)
        return {};
    QStringList lines;
    for (qsizetype i = 3; i < data.interferers.size(); ++i)
        lines.append(interfererLabel(int(i + 1), data.interferers.at(i)));
    return u'\n' + lines.join(u'\n');
}

QString totalText(const RFInterferenceData& data)
{
    return QStringLiteral("N+I: ") +
           (data.totalPowerDBm ? QString::number(*data.totalPowerDBm, 'f', 0) + QStringLiteral("dBm")
                               : QStringLiteral("–"));
}

QString totalTip(const RFInterferenceData& data, const QString& antennaId)
{
    const QString a = antennaName(antennaId);
    return L("N+I (noise + interference): müra ja häirete koguvõimsus antenni " + a + " vastuvõtul",
             "N+I (noise + interference): total noise and interference power received by antenna " + a) +
           extraTip(data);
}

QString interfererLabel(int k, const RFInterferer& interferer)
{
    return QStringLiteral("IF") + QString::number(k) + QStringLiteral(": ") +
           RFInterferenceData::text(interferer);
}

QString interfererTip(int k, const RFInterferer& interferer, const QString& antennaId)
{
    const QString a = antennaName(antennaId);
    const QString power = QString::number(interferer.powerDBm, 'f', 0);
    const double mhz = interferer.frequencyKHz / 1000.0;
    return L("Segaja " + QString::number(k) + ": " + RFPlanning::decimalText(mhz, 3) + " MHz, " + power +
                 " dBm – klõps avab Frequency Scan vaate antenniga " + a + " selle sageduse ümber",
             "Interferer " + QString::number(k) + ": " + QString::number(mhz, 'f', 3) + " MHz, " + power +
                 " dBm – click to open the Frequency Scan view for antenna " + a + " around this frequency");
}

// ---- antenna header ---------------------------------------------------------------------------------

double temperatureLimit(const Antenna& antenna)
{
    return numberOf(antenna.json, "temperatureHigh").value_or(75.0);
}

std::optional<double> temperature(const Antenna& antenna)
{
    return numberOf(antenna.json, "temperature");
}

QString temperatureTip(const std::optional<Antenna>& antenna)
{
    const std::optional<double> celsius =
        antenna && AntennaBindings::connected(*antenna) ? temperature(*antenna) : std::nullopt;
    if (!celsius)
        return L("Temperatuuri andmed puuduvad – antenn pole ühendatud",
                 "No temperature data – antenna not connected");
    const double limit = temperatureLimit(*antenna);
    const QString t = JSONValue::format(*celsius);
    const QString l = JSONValue::format(limit);
    if (*celsius >= limit)
        return L("Antenn on liiga kuum: " + t + " °C (piir " + l +
                     " °C) – kontrolli jahutust ja päikese käes olekut",
                 "Antenna is too hot: " + t + " °C (limit " + l + " °C) – check cooling and direct sunlight");
    return L("Antenni temperatuur " + t + " °C – korras (hoiatus alates " + l + " °C)",
             "Antenna temperature " + t + " °C – OK (warning from " + l + " °C)");
}

} // namespace RFAntennaModel
