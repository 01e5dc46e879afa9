#include "zadezavu/shell/status/ControlBannerText.h"

#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationUsage.h"
#include "zadezavu/store/WriteGate.h"

namespace ControlBannerText {

ControlBanner controlBanner(const StationRead& store, const StationUsage& usage)
{
    if (usage.otherUser() && !usage.overrideUsagemark())
        return ControlBanner::usagemark;
    if (usage.controlTakenBy() && !StationIdentity::isOffline(store))
        return ControlBanner::controlTaken;
    return ControlBanner::none;
}

bool showsVersionBanner(const StationRead& store)
{
    const std::optional<qint64> major = StationIdentity::apiMajor(store);
    return major && *major != 18;
}

MarkedText usagemarkMessage(const StationUsage& usage, const QString& other)
{
    if (usage.controlTakenBy() == other)
        return MarkedText()
            .plain(L("Juhtimise võttis üle: ", "Control taken over by: "))
            .bold(other)
            .plain(L(". Oled nüüd ainult vaatamise režiimis.", ". You are now read-only."));
    const QString age = WriteGate::agoText(usage.otherUserSince());
    return MarkedText()
        .plain(L("Baasjaama juhib praegu ", "The base station is currently controlled by "))
        .bold(other)
        .plain(L(" (viimane muudatus ", " (last change ") + age +
               L("). Kirjutamine on peatatud, et vältida konflikte.",
                 "). Writing is paused to avoid conflicts."));
}

QString takeControlLabel()
{
    return L("Võta juhtimine üle", "Take control");
}

QString takeControlTip(const QString& other)
{
    return L("Baasjaama juhib praegu " + other +
                 ", sinu muudatused on peatatud. Klõps võtab juhtimise üle (küsib enne kinnitust)",
             other +
                 " is controlling the base station, your changes are paused. Click to take control (asks for "
                 "confirmation first)");
}

QString confirmTitle()
{
    return L("Võtta juhtimine üle?", "Take control?");
}

QString confirmMessage(const StationUsage& usage, const QString& other)
{
    const QString age = WriteGate::agoText(usage.otherUserSince());
    const QString name = AppSettings::currentUserName();
    return L("Baasjaama juhib praegu " + other + ". Viimane muudatus: " + age + ".\n\n" +
                 "Pärast ülevõtmist näevad teised juhtijana sinu nime (" + name + "). Kui " + other +
                 " samal ajal muudab, võivad muudatused põrkuda.",
             "The base station is currently controlled by " + other + ". Last change: " + age + ".\n\n" +
                 "After taking over, others see your name (" + name + ") as the controller. If " + other +
                 " keeps editing at the same time, changes may conflict.");
}

QString cancelLabel()
{
    return L("Loobu", "Cancel");
}

MarkedText controlTakenMessage(const QString& by)
{
    return MarkedText().plain(L("Juhtimise võttis üle: ", "Control taken over by: ")).bold(by);
}

QString controlTakenCloseTip()
{
    return L("Sulgeb teate; ainult vaatamise režiim jääb kehtima",
             "Closes the notice; read-only mode stays in effect");
}

QString versionMessage(const StationRead& store)
{
    const QString schema = StationIdentity::apiSchema(store);
    return L("Baasjaama API versioon on " + schema +
                 ". Programm on tehtud versiooni 18.1 järgi – mõni väli võib erineda.",
             "The base station API version is " + schema +
                 ". This app targets version 18.1 – some fields may differ.");
}

QString versionTip()
{
    return L(
        "Programm töötab kõige paremini baasjaama püsivaraga 1.4.1+ (API 18.1); kui midagi ei tööta, uuenda "
        "baasjaama püsivara",
        "The app works best with base station firmware 1.4.1+ (API 18.1); if something does not work, update "
        "the "
        "base station firmware");
}

QString errorMessage(const QString& message)
{
    return SecretRedactor::redact(message);
}

QString errorCloseTip()
{
    return L("Sulgeb veateate", "Closes the error message");
}

} // namespace ControlBannerText
