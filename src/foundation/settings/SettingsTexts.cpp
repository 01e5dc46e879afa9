#include "foundation/settings/SettingsTexts.h"

#include "foundation/kit/UIScaleMath.h"

#include <QKeySequence>

namespace SettingsTexts {

namespace {
QString truncatedPercent(double value)
{
    return QString::number(qint64(value * 100));
}
} // namespace

QString shortcut(int key)
{
    return QKeySequence(int(Qt::CTRL) | key).toString(QKeySequence::NativeText);
}

QString languageTip(AppLanguage language)
{
    const QString name = language == AppLanguage::en ? QStringLiteral("English") : QStringLiteral("Eesti");
    return L("Programmi keel: ", "App language: ") + name +
           L(" (sama mis menüüs Language); WebUI terminid jäävad inglise keelde",
             " (same as the Language menu); WebUI terms stay in English");
}

QString appearanceTip(AppAppearance appearance)
{
    return L("Välimus: ", "Appearance: ") + appearance.label() +
           L(" – hele, tume või nagu töölaual", " – light, dark or as on the desktop");
}

QString lightToneTip(double tone)
{
    return L("Heleda režiimi taust: ", "Light mode background: ") + truncatedPercent(tone) +
           L(" % hallim – vähem eredat valget, silmadele rahulikum",
             " % greyer – less bright white, easier on the eyes");
}

QString technicalTip(bool on)
{
    return on ? L("Sees: külgribal on ka Audio Links ja API konsool (toorandmed ja otsepäringud)",
                  "On: the sidebar also shows Audio Links and the API console (raw data and direct requests)")
              : L("Väljas: Audio Links ja API konsool on peidetud",
                  "Off: Audio Links and the API console are hidden");
}

QString autoConnectTip(bool on)
{
    return on ? L("Sees: programmi avamisel ühendutakse kohe viimati kasutatud baasjaamadega",
                  "On: on launch the app connects right away to the last used base stations")
              : L("Väljas: programm avaneb baasjaama valikuga",
                  "Off: the app opens with the base station picker");
}

QString releaseChoice(qint64 minutes)
{
    if (minutes == 0)
        return L("mitte kunagi", "never");
    return QString::number(minutes) + QStringLiteral(" min");
}

QString releaseTip(qint64 minutes)
{
    const QString status = minutes == 0
                               ? L("Praegu: mitte kunagi. ", "Now: never. ")
                               : L("Praegu: ", "Now: ") + QString::number(minutes) + QStringLiteral(" min. ");
    return status +
           L("Kui sa nii kaua midagi ei muuda, vabastab programm baasjaama juhtimise, et teised saaksid "
             "muuta. Teise kasutaja nii kaua muutmata juhtimist loetakse vabaks.",
             "If you change nothing for this long, the app releases control of the base station so others "
             "can edit. Another user's control left unchanged this long is treated as free.");
}

QString uiScaleChoice(double factor)
{
    const QString label = UIScale::label(factor);
    return factor == 1.0 ? label + L(" (tavaline)", " (default)") : label;
}

QString maxZoomChoice(double factor)
{
    return truncatedPercent(factor) + QStringLiteral(" %");
}

QString maxZoomTip(double factor)
{
    const QString zoomIn = shortcut(Qt::Key_Plus);
    return L("Kui suureks saab vaateid ", "How far views can be enlarged with ") + zoomIn +
           L(" abil suurendada (praegu kuni ", " (now up to ") + truncatedPercent(factor) +
           QStringLiteral(" %)");
}

QString familyTip(OtherSystemKind kind, bool on)
{
    const QString title = kind.title();
    if (on)
        return L("Sees: ", "On: ") + title +
               L(" on külgribal ja programm suhtleb sellega vastavalt režiimile",
                 " is in the sidebar and the app communicates with it according to its mode");
    return L("Väljas: ", "Off: no communication with ") + title +
           L(" seadmetega ei suhelda üldse", " devices at all");
}

QString ledStyleTip(bool on)
{
    return on ? L("Sees: tasemed on täppidena nagu seadme esipaneelil",
                  "On: levels are shown as dots like on the device front panel")
              : L("Väljas: tasemed on ühtlase ribana", "Off: levels are shown as a solid bar");
}

QString featureTip(SystemFeature feature)
{
    return feature.isOnByDefault() ? L("Vaikimisi sees. Väljas = peidetud.", "On by default. Off = hidden.")
                                   : L("Vaikimisi väljas (riskantne või harva vaja).",
                                       "Off by default (risky or rarely needed).");
}

} // namespace SettingsTexts
