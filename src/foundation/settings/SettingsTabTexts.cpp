#include "foundation/settings/SettingsTabTexts.h"

#include "foundation/data/Graphemes.h"
#include "foundation/data/JSONValue.h"
#include "foundation/settings/AppLanguage.h"

#include <algorithm>

namespace {
QString n(qint64 value)
{
    return QString::number(value);
}
} // namespace

namespace BatteryTabTexts {

QString greenLabel(qint64 green)
{
    return L("Roheline, kui üle ", "Green above ") + n(green) + QStringLiteral(" %");
}

QString greenTip(qint64 green)
{
    return L("Aku ikoon on roheline üle ", "The battery icon is green above ") + n(green) +
           L(" %; nooled muudavad 5 % kaupa", " %; the arrows change it in 5 % steps");
}

QString yellowLabel(qint64 red, qint64 green)
{
    return L("Kollane: ", "Yellow: ") + n(red + 1) + u'\u2013' + n(green) + QStringLiteral(" %");
}

QString yellowTip()
{
    return L("Kollane vahemik tuleneb rohelise ja punase piirist",
             "The yellow range follows from the green and red limits");
}

QString redLabel(qint64 red)
{
    return L("Punane, kui ", "Red at ") + n(red) + L(" % või alla", " % or below");
}

QString redTip(qint64 red)
{
    return L("Aku ikoon on punane ", "The battery icon is red at ") + n(red) +
           L(" % juures või alla – aeg aku vahetada; nooled muudavad 5 % kaupa",
             " % or below – time to swap the battery; the arrows change it in 5 % steps");
}

QString listLabel(qint64 list)
{
    return L("Aku hüpiknimekirjas seadmed alla ", "Battery pop-up lists devices below ") + n(list) +
           QStringLiteral(" %");
}

QString listTip(qint64 list)
{
    return L("Aku kokkuvõtte hüpikaknas loetletakse seadmed, mille aku on alla ",
             "The battery summary pop-up lists devices with battery below ") +
           n(list) + QStringLiteral(" %");
}

QString previewTip()
{
    return L("Eelvaade: 85 %, 35 %, 8 % ja tundmatu aku praeguste piiridega",
             "Preview: 85 %, 35 %, 8 % and unknown battery with the current limits");
}

qint64 greenAfterRedChange(qint64 red, qint64 green)
{
    return red < green ? green : std::min<qint64>(red + kStep, kGreenMax);
}

qint64 redAfterGreenChange(qint64 red, qint64 green)
{
    return red < green ? red : std::max<qint64>(green - kStep, kRedMin);
}

} // namespace BatteryTabTexts

namespace MeteringTabTexts {

QString rateChoice(qint64 rate)
{
    switch (rate) {
    case 5: return L("5 korda sekundis (kergem)", "5 per second (lighter)");
    case 20: return L("20 korda sekundis (sujuvam)", "20 per second (smoother)");
    default: return n(rate) + L(" korda sekundis", " per second");
    }
}

QString rateTip(qint64 rate)
{
    return L("Meetrid uuenevad ", "Meters update ") + n(rate) +
           L(" korda sekundis; väiksem sagedus koormab vanemat arvutit vähem",
             " times per second; a lower rate is easier on older computers");
}

QString peakHoldChoice(double seconds)
{
    if (seconds == 0)
        return L("Väljas", "Off");
    return JSONValue::format(seconds).replace(u'.', u',') + QStringLiteral(" s");
}

QString peakHoldNow(double seconds)
{
    if (seconds == 0)
        return L("Praegu: väljas. ", "Now: off. ");
    return L("Praegu: ", "Now: ") + JSONValue::format(seconds) + QStringLiteral(" s. ");
}

QString peakHoldTip(double seconds)
{
    return peakHoldNow(seconds) +
           L("Kui kaua Peak-joon jääb tipu kõrgusele, enne kui langeb; väljas = Peak järgib signaali kohe",
             "How long the Peak line stays at the top before falling; off = Peak follows the signal "
             "immediately");
}

QString levelHistoryTip(bool on)
{
    return on ? L("Sees: programm salvestab taustal kõigi seadmete MIC ja IEM Peak/RMS taseme viimase tunni "
                  "jooksul (Metering → Tasemete ajalugu)",
                  "On: the app records the MIC and IEM Peak/RMS level of all devices for the last hour in "
                  "the "
                  "background (Metering → Level History)")
              : L("Väljas: tasemete ajalugu ei salvestata (juba salvestatud andmed jäävad alles)",
                  "Off: no level history is recorded (already recorded data is kept)");
}

QString monitorTip(bool on)
{
    return on ? L("Sees: programm kogub seadmete RSSI, LQI, aku jm ajalugu graafiku jaoks",
                  "On: the app collects device RSSI, LQI, battery etc. history for the chart")
              : L("Väljas: graafiku andmeid ei koguta (koormab arvutit vähem)",
                  "Off: no chart data is collected (lighter on the computer)");
}

QString keepTip(qint64 minutes, bool monitoring)
{
    if (!monitoring)
        return notRecorded();
    return L("Iga seadme kohta hoitakse viimased ", "The last ") + n(minutes) +
           L(" min; vanemad andmed kustutatakse", " min are kept per device; older data is dropped");
}

QString intervalTip(qint64 seconds, bool monitoring)
{
    if (!monitoring)
        return notRecorded();
    return L("Uus mõõtmine iga ", "A new sample every ") + n(seconds) +
           L(" s järel; harvem koormab vähem, tihedam näitab lühikesi katkestusi",
             " s; less often is lighter, more often shows short dropouts");
}

QString notRecorded()
{
    return L("Ajalugu ei salvestata – lülita enne sisse „Salvesta Mobile Device Monitoringu ajalugu“",
             "History is not recorded – turn on “Record Mobile Device Monitoring history” first");
}

} // namespace MeteringTabTexts

namespace RFTabTexts {

QString allow10Label()
{
    return L("Luba 10 MHz Bandwidth (vajab litsentsi)", "Allow 10 MHz Bandwidth (requires a licence)");
}

QString allow10Tip(bool on)
{
    return on ? L("Sees: kui baasjaam litsentsi Bandwidth piiri ei teata, pakutakse ka 10 MHz. Ilma "
                  "litsentsita kaotavad seadmed ühenduse!",
                  "On: when the base station reports no licence Bandwidth limit, 10 MHz is offered too. "
                  "Without a licence devices lose their link!")
              : L("Väljas: Bandwidth valikus on ainult 6 ja 8 MHz (kui baasjaam litsentsi piiri ei teata) – "
                  "ohutu vaikimisi",
                  "Off: only 6 and 8 MHz are offered for Bandwidth (when the base station reports no licence "
                  "limit) – safe default");
}

QString note()
{
    return L(
        "Kui baasjaam teatab litsentsi Bandwidth piiri (/api/rf/restrictions), kehtib alati see piir.",
        "If the base station reports a licence Bandwidth limit (/api/rf/restrictions), that limit always "
        "applies.");
}

} // namespace RFTabTexts

namespace SettingsTransferTexts {

bool passwordOK(bool includePasswords, const QString& password, const QString& repeated)
{
    if (!includePasswords)
        return true;
    if (password != repeated)
        return false;
    return Graphemes::count(password, 6) >= 6;
}

QString proposedFileName(QDate utcDate)
{
    return QStringLiteral("CorvanethAir_") + utcDate.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".tellarion-settings");
}

QString exportContents(const QString& user)
{
    return L("Fail sisaldab kasutaja nime (", "The file contains the user name (") + user +
           L("), kõik seaded, grupid, järjekorrad, seadmete mälu ja skaneeringute teegi.",
             "), all settings, groups, orders, device memory and the scan library.");
}

QString overwritten(qint64 settings, qint64 files)
{
    return L("Üle kirjutatakse: ", "Overwritten: ") + n(settings) + L(" seadet ja ", " settings and ") +
           n(files) + L(" faili", " files");
}

bool holdsOfflineStations(const QStringList& files)
{
    return std::any_of(files.cbegin(), files.cend(),
                       [](const QString& path) { return path.startsWith(QLatin1String("offline/")); });
}

} // namespace SettingsTransferTexts
