/*
 * Turns mirrored station documents and device records into warnings, tips, lists and levels for
 * display. The functions keep no state of their own: they read through the const StationRead they
 * are given, so results follow whatever the mirror holds at the call. Firmware texts start in
 * firmwareWarning(), which joins a device's record with the station's update state;
 * devicesNeedingUpdate() filters by the same function, so list and text agree. Interference joins
 * a device with the antenna it names as dominant. Scan warnings, lost channels and pairing are
 * handed on to the operations helpers.
 */
#include "zadezavu/store/StationFacts.h"

// Station-wide facts read from the mirror: the station's name, firmware
// warnings, antenna scans, pairing, and the interference of each device.

#include "foundation/data/TextBlanks.h"
#include "foundation/params/DeviceName.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/InterferenceInfo.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/AntennaScan.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/operations/AntennaBindings.h"
#include "zadezavu/store/operations/StationPairing.h"

#include <cmath>

namespace {

const QString kSitePath = QStringLiteral("/api/device/site");
const QString kFirmwarePath = QStringLiteral("/api/firmware/update/state");
// Interferers beyond the fourth are left out of the tip, though the level is worked out from the
// full list.
constexpr int kMaxInterfererLines = 4;
// Caps what the interferer count can add to the level, so that it stays on the 0 to 3 scale of
// severityLevel().
constexpr int kMaxInterfererCount = 3;

/// The member's text when it is a JSON string.
std::optional<QString> textMember(const JSONValue& json, const char* key)
{
    const std::optional<JSONValue> value = json[key];
    return value ? value->stringValue() : std::nullopt;
}

// Puts the severity words on a numeric scale so they can be compared with an interferer count.
// Matching is case-sensitive; a missing or unknown word gives 0, which lets the count alone
// decide.
int severityLevel(const std::optional<QString>& severity)
{
    if (severity == QLatin1String("Low"))
        return 1;
    if (severity == QLatin1String("Mid"))
        return 2;
    if (severity == QLatin1String("High"))
        return 3;
    return 0;
}

// Builds one line of the tip and tolerates incomplete elements: without a usable frequency it
// prints 0.000, without a power "?". Number 2 with only a frequency of 562300 gives "Interferer 2:
// 562.300 MHz, ? dBm" in English.
QString interfererLine(int number, const JSONValue& element)
{
    double frequencyKHz = 0;
    QString power = QStringLiteral("?");
    if (element.isObject()) {
        if (const std::optional<JSONValue> f = element["frequency"]) {
            // A text that does not read as a finite number counts as 0.
            if (const std::optional<double> v =
                    (f->isNumber() || f->isString()) ? f->doubleValue() : std::nullopt;
                v && std::isfinite(*v))
                frequencyKHz = *v;
        }
        if (const std::optional<JSONValue> p = element["power"])
            power = p->displayString();
    }
    // asprintf() writes a decimal point whatever the locale, so the comma for the other languages
    // has to be put in by hand.
    QString frequency = QString::asprintf("%.3f", frequencyKHz / 1000.0);
    if (AppLanguage::current() != AppLanguage::en)
        frequency.replace(u'.', u',');
    return L("Segaja ", "Interferer ") + QString::number(number) + QStringLiteral(": ") + frequency +
           QStringLiteral(" MHz, ") + power + QStringLiteral(" dBm");
}

} // namespace

// ---- name -----------------------------------------------------------------------------

// ---- firmware -----------------------------------------------------------------------------

// ---- antenna scans ---------------------------------------------------------------------------

// ---- interference ------------------------------------------------------------------------------

// ---- pairing (StationPairing) ---------------------------------------------------------------

namespace StationFacts {

// Trimming runs after sanitize(), so blanks left at either end by the sanitizing go as well. A
// name of nothing but blanks comes out empty.
QString cleanedStationName(const QString& name)
{
    return TextBlanks::spacesAndTabsTrimmed(DeviceName::sanitize(name, DeviceName::kStationMaxLength));
}

QString baseStationName(const StationRead& station)
{
    const std::optional<JSONValue> site = station.resource(kSitePath);
    return site ? textMember(*site, "deviceName").value_or(QString()) : QString();
}

std::optional<JSONValue> firmwareState(const StationRead& station)
{
    return station.resource(kFirmwarePath);
}

// Checks the running update before the version mismatch, so a device that is being updated shows
// its progress and not the advice to update. With version "1.2", station version "1.3" and no
// blocking reason the English text is "Firmware 1.2 does not match the base station version 1.3.
// Update it in the Firmware view."
std::optional<QString> firmwareWarning(const StationRead& station, const MobileDevice& device)
{
    const std::optional<JSONValue::Object> record = device.json.objectValue();
    if (!record || record->isEmpty())
        return std::nullopt;

    // Only 1 to 99 counts as running. At 0 or 100, or with a value that is no integer, control
    // falls through to the mismatch check.
    if (const std::optional<JSONValue> progress = device.json["swUpdateProgress"]) {
        if (const std::optional<qint64> percent = progress->intValue();
            percent && *percent >= 1 && *percent <= 99)
            return L("Püsivara uuendus käib: ", "Firmware update in progress: ") + QString::number(*percent) +
                   QStringLiteral(" %");
    }

    // The device's own flag decides; the two version texts are not compared here and serve only
    // for the message.
    const std::optional<JSONValue> mismatch = device.json["versionMismatch"];
    if (!mismatch || mismatch->boolValue() != true)
        return std::nullopt;

    QString version = textMember(device.json, "version").value_or(QString());
    if (version.isEmpty())
        version = QStringLiteral("?");
    // The station's version may not be mirrored yet. The sentence then ends without a number, and
    // that variant already carries its full stop.
    const std::optional<JSONValue> state = StationFacts::firmwareState(station);
    const QString stationVersion =
        state ? textMember(*state, "deviceVersion").value_or(QString()) : QString();
    QString text = L("Püsivara ", "Firmware ") + version;
    if (stationVersion.isEmpty())
        text += L(" ei vasta baasjaama omale.", " does not match the base station.");
    else
        text += L(" ei vasta baasjaama versioonile ", " does not match the base station version ") +
                stationVersion + u'.';

    // "None" is the code for no obstacle and is treated like a missing reason: the text then
    // points to the Firmware view.
    const QString reason = textMember(device.json, "swUpdateNotPossibleReason").value_or(QString());
    if (!reason.isEmpty() && reason != QLatin1String("None"))
        text += u' ' + L("Uuendus pole praegu võimalik: ", "Update not possible right now: ") +
                StationFacts::updateReasonText(reason);
    else
        text += u' ' + L("Uuenda Firmware vaates.", "Update it in the Firmware view.");
    return text;
}

// Includes devices whose update is already running or currently blocked, since firmwareWarning()
// returns a text for those too.
QList<MobileDevice> devicesNeedingUpdate(const StationRead& station)
{
    QList<MobileDevice> list;
    for (const MobileDevice& device : station.devices()) {
        if (StationFacts::firmwareWarning(station, device))
            list.append(device);
    }
    return list;
}

// The phrases start in lower case because firmwareWarning() places them after a colon. Codes are
// compared case-sensitively, and several codes share one phrase.
QString updateReasonText(const QString& code)
{
    if (code == QLatin1String("BatteryLow") || code == QLatin1String("LowBattery"))
        return L("aku on liiga tühi", "battery too low");
    if (code == QLatin1String("NotConnected") || code == QLatin1String("Disconnected"))
        return L("seade pole ühendatud", "device not connected");
    if (code == QLatin1String("Busy") || code == QLatin1String("AudioActive") ||
        code == QLatin1String("InUse"))
        return L("seade on kasutusel", "device in use");
    if (code == QLatin1String("NoFile") || code == QLatin1String("NoImage"))
        return L("baasjaamas pole sobivat püsivara", "no matching firmware on the base station");
    return code;
}

QStringList scanningAntennas(const StationRead& station)
{
    QStringList ids;
    for (const Antenna& antenna : station.antennas()) {
        const std::optional<JSONValue> bindings = antenna.json["bindings"];
        const std::optional<JSONValue::Array> list = bindings ? bindings->arrayValue() : std::nullopt;
        if (!list)
            continue;
        // One "Scan" binding is enough. Leaving the loop there keeps an antenna with several such
        // bindings from being listed twice.
        for (const JSONValue& binding : *list) {
            if (binding.isObject() && textMember(binding, "binding") == QLatin1String("Scan")) {
                ids << antenna.id;
                break;
            }
        }
    }
    return ids;
}

std::optional<InterferenceInfo> interferenceInfo(const StationRead& station, const MobileDevice& device)
{
    if (!device.hasRadioContact())
        return std::nullopt;

    const std::optional<JSONValue> interference = device.json["interference"];
    const std::optional<QString> severity =
        interference ? textMember(*interference, "severity") : std::nullopt;
    // Lower-cased here and again for each antenna id below, so that a difference in case does not
    // break the join.
    const QString dominant = textMember(device.json, "dominantAntenna").value_or(QString()).toLower();

    JSONValue::Array interferers;
    if (!dominant.isEmpty()) {
        for (const Antenna& antenna : station.antennas()) {
            if (antenna.id.toLower() != dominant)
                continue;
            const std::optional<JSONValue> own = antenna.json["interference"];
            const std::optional<JSONValue> main = own ? (*own)["mainInterferers"] : std::nullopt;
            if (main && main->isArray())
                interferers = *main->arrayValue();
            // The first antenna with the matching id settles it, even if it reports no
            // interferers; the list then stays empty.
            break;
        }
    }

    InterferenceInfo info;
    // The stronger of the two signs wins. "Low" with two interferers gives max(1, 2) = 2; five
    // interferers without a severity give max(0, 3) = 3.
    info.level =
        std::max(severityLevel(severity), int(std::min<qsizetype>(interferers.size(), kMaxInterfererCount)));
    // A level above 0 can come from the interferer count alone, and a dash then stands in for the
    // missing severity word.
    info.text = info.level > 0
                    ? L("Häired: ", "Interference: ") + (severity ? *severity : QStringLiteral("\u2013"))
                    : L("Segajaid pole", "No interference");
    if (!dominant.isEmpty())
        info.text += QStringLiteral(" \u00b7 ") + L("antenn ", "antenna ") + dominant.toUpper();
    // Numbering in the tip starts at 1 while the array index starts at 0.
    const qsizetype lines = std::min<qsizetype>(interferers.size(), kMaxInterfererLines);
    for (qsizetype k = 0; k < lines; ++k)
        info.text += u'\n' + interfererLine(int(k + 1), interferers.at(k));
    return info;
}

QList<qint64> channelsLosingAllAntennas(const StationRead& station, const Antenna& antenna)
{
    return AntennaBindings::channelsLosingAllAntennas(antenna, station.antennas());
}

QString scanWarning(const StationRead& station, const Antenna& antenna)
{
    return AntennaScan::warning(station, antenna);
}

// The resource is passed on as an optional, so the case of a pairing document not yet mirrored is
// settled in StationPairing, for the key and the switch state alike.
QString pairingKey(const StationRead& station)
{
    return StationPairing::pairingKey(station.resource(ResourcePaths::kPairing));
}

bool pairingEnabled(const StationRead& station)
{
    return StationPairing::pairingEnabled(station.resource(ResourcePaths::kPairing));
}

} // namespace StationFacts
