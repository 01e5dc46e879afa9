#include "zadezavu/firmware/FirmwareNoteTexts.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/firmware/UpdateChecker.h"

#include <QLocale>

namespace FirmwareNoteTexts {

namespace {

/// " (<date> <time>)" of the last check, or nothing before one.
QString checkedSuffix(const UpdateChecker& checker)
{
    const std::optional<QDateTime> checked = checker.lastChecked();
    if (!checked)
        return {};
    const QLocale locale;
    const QDateTime local = checked->toLocalTime();
    return QStringLiteral(" (") + locale.toString(local.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(local.time(), QLocale::ShortFormat) + u')';
}

QString reason(const UpdateChecker& checker)
{
    return checker.failureReason().value_or(L("põhjus teadmata", "reason unknown"));
}

QString withSources(const UpdateChecker& checker, QString text)
{
    const QString summary = checker.sourceSummary();
    if (!summary.isEmpty())
        text += QStringLiteral("\n\n") + L("Allikad:", "Sources:") + u'\n' + summary;
    return text;
}

} // namespace

QString stationVersion(const std::optional<JSONValue>& firmwareState)
{
    const std::optional<JSONValue> member = firmwareState ? (*firmwareState)["deviceVersion"] : std::nullopt;
    return member ? member->stringValue().value_or(QString()) : QString();
}

Content content(const UpdateChecker& checker, bool offline, const QString& stationVersion, bool dailyCheck,
                bool compact)
{
    if (offline)
        return Content::none;
    if (checker.latest() && checker.isNewer(stationVersion) == std::optional<bool>(true) &&
        (dailyCheck || !compact))
        return Content::available;
    return compact ? Content::none : Content::status;
}

QString availableText(const QString& version, const QString& stationVersion)
{
    return L("Saadaval ", "Available ") + version + L(" (praegu ", " (now ") + stationVersion + u')';
}

QString availableTextTip()
{
    return L("Sennheiseri lehel on uuem Zadezavu püsivara. Uuendamiseks laadi fail alla ja vali see Firmware "
             "vaates "
             "või WebUI-s.",
             "A newer Zadezavu firmware is on the Sennheiser website. To update, download the file and "
             "choose it in "
             "the Firmware view or the WebUI.");
}

QString availableTip(const QString& version, const QString& stationVersion, bool compact)
{
    QString text =
        L("Uuem Zadezavu püsivara ", "A newer Zadezavu firmware ") + version +
        L(" on saadaval (baasjaamas ", " is available (base station has ") + stationVersion +
        QStringLiteral(").\n") +
        L("Laadi fail Sennheiseri lehelt ja vali see Firmware vaates või WebUI-s.",
          "Download it from the Sennheiser website and choose it in the Firmware view or the WebUI.");
    if (compact)
        text += L(" Klõps avab Firmware vaate.", " Click to open the Firmware view.");
    return text;
}

QString notesTip(const UpdateChecker& checker, const QString& version)
{
    QString text = L("Avab versiooni ", "Opens the release notes PDF for version ") + version +
                   L(" release notes PDF-i brauseris", " in the browser");
    if (!checker.sourceResults().isEmpty())
        text += QStringLiteral("\n\n") + checker.sourceSummary();
    return text;
}

QString downloadTip()
{
    return L("Avab Sennheiseri Zadezavu lehe, kust püsivara alla laadida",
             "Opens the Sennheiser Zadezavu page to download the firmware");
}

QString statusIcon(const UpdateChecker& checker)
{
    if (checker.checking())
        return QStringLiteral("arrow.triangle.2.circlepath");
    if (checker.failed())
        return QStringLiteral("exclamationmark.triangle");
    if (!checker.latest())
        return QStringLiteral("questionmark.circle");
    return QStringLiteral("checkmark.circle");
}

Tone statusTone(const UpdateChecker& checker)
{
    if (checker.failed())
        return Tone::orange;
    if (checker.latest() && !checker.checking())
        return Tone::green;
    return Tone::secondary;
}

QString statusText(const UpdateChecker& checker, const QString& stationVersion)
{
    if (checker.checking())
        return L("Kontrollin Sennheiseri lehelt…", "Checking the Sennheiser website…");
    if (checker.failed())
        return L("Ei saanud kontrollida: ", "Could not check: ") + reason(checker) + checkedSuffix(checker);
    if (!checker.latest())
        return L("Uuendusi pole veel kontrollitud", "Updates have not been checked yet");
    const QString latest = *checker.latest();
    if (!stationVersion.isEmpty())
        return L("Püsivara on ajakohane (uusim ", "Firmware is up to date (newest ") + latest + u')' +
               checkedSuffix(checker);
    return L("Uusim Sennheiseri lehel: ", "Newest on the Sennheiser website: ") + latest +
           checkedSuffix(checker);
}

QString statusIconTip(const UpdateChecker& checker, const QString& stationVersion)
{
    const QString text =
        checker.failed()
            ? L("Uuenduste kontroll ebaõnnestus: ", "The update check failed: ") + reason(checker)
            : statusText(checker, stationVersion);
    return withSources(checker, text);
}

QString checkButtonText()
{
    return L("Kontrolli uuendusi", "Check for updates");
}

QString checkButtonTip()
{
    return L(
        "Otsib uusimat püsivara versiooni Sennheiseri avalikelt lehtedelt (toote leht, newsroom, "
        "dokumentatsioon, release notes PDF); midagi tuvastavat ei saadeta ja midagi ei laadita alla",
        "Looks up the newest firmware version on Sennheiser's public pages (product page, newsroom, docs, "
        "release notes PDF); nothing identifying is sent and nothing is downloaded");
}

QString vendorPageText()
{
    return L("Ava Sennheiseri leht", "Open Sennheiser page");
}

QString vendorPageTip()
{
    return L("Avab Sennheiseri Zadezavu allalaadimislehe, kus saad uusimat püsivara ise vaadata",
             "Opens the Sennheiser Zadezavu download page so you can look up the newest firmware yourself");
}

QString toggleLabel()
{
    return L("Kontrolli Zadezavu püsivara uuendusi (kord päevas)",
             "Check for Zadezavu firmware updates (once a day)");
}

QString toggleTip(bool on)
{
    if (on)
        return L(
            "Sees: käivitamisel loetakse kord päevas Sennheiseri lehelt uusima püsivara versioon ja uuema "
            "korral näidatakse soovitust. Midagi ei laadita alla.",
            "On: on launch, once a day, the newest firmware version is read from the Sennheiser website and "
            "a "
            "suggestion is shown if newer. Nothing is downloaded.");
    return L("Väljas: automaatset kontrolli pole; Firmware vaates saab kontrollida käsitsi.",
             "Off: no automatic check; you can check manually in the Firmware view.");
}

} // namespace FirmwareNoteTexts
