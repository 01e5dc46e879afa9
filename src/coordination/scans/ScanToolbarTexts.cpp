/*
 * Words the antenna and scanner row from plain values, in Estonian or English. Nothing is stored:
 * each result depends on the arguments and the interface language, so a caller asks again when
 * either changes. Levels and times pass through wholeText, which keeps labels, tooltips and the
 * overload button on the same number. overloadTarget decides whether a raise is offered, and its
 * value is the target that overloadText and overloadTip show.
 */
#include "coordination/scans/ScanToolbarTexts.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/store/operations/AntennaBindings.h"

#include <algorithm>
#include <cmath>

namespace ScanToolbarTexts {

QString wholeText(double value)
{
    // NaN and infinities must leave here, since converting them to an integer is undefined.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Cuts instead of rounding: -7.9 shows as -7. A value of -0.5 becomes negative zero, which the
    // integer conversion below turns into a plain "0".
    const double cut = std::trunc(value);
    // Only what fits a 64-bit integer is converted to one.
    if (std::abs(cut) < 9.0e15)
        return QString::number(qint64(cut));
    // Short exponent form, such as 1e+20, keeps an absurd reading from stretching the row.
    return QString::number(cut, 'g');
}

// No antenna record counts as not connected.
bool connected(const std::optional<Antenna>& antenna)
{
    return antenna && AntennaBindings::connected(*antenna);
}

// Searches the list of bindings, where scanToggleTip asks for the single binding().
bool anyBindingScans(const std::optional<Antenna>& antenna)
{
    return antenna && antenna->bindings().contains(QStringLiteral("Scan"));
}

QString segmentTip(const QString& id, bool connected, bool scanning, bool selected)
{
    const QString a = id.toUpper();
    // A missing connection outranks the other flags, so an unconnected antenna never reads as
    // selected or scanning.
    if (!connected)
        return L("Antenn " + a + " pole ühendatud – vali teine antenn või kontrolli kaablit",
                 "Antenna " + a + " is not connected – pick another antenna or check the cable");
    QString tip = selected
                      ? L("Antenn " + a + " on valitud – selle spekter ja skaneerimise seaded on näha",
                          "Antenna " + a + " is selected – its spectrum and scan settings are shown")
                      : L("Klõps valib antenni " + a + " (näitab selle spektrit ja skaneerimise seadeid)",
                          "Click to select antenna " + a + " (shows its spectrum and scan settings)");
    // Scanning adds a second line instead of replacing the first, because an antenna can be
    // selected and scanning at once.
    if (scanning)
        tip += u'\n' + L("Oranž = antenn " + a + " skaneerib", "Orange = antenna " + a + " is scanning");
    return tip;
}

QString scanToggleTip(const QString& id, const std::optional<Antenna>& antenna)
{
    const QString a = id.toUpper();
    // Has to come first: connected() is false for an empty optional, so the antenna-> access below
    // is reached only with a record.
    if (!connected(antenna))
        return L("Antenn " + a + " pole ühendatud – skaneerida ei saa",
                 "Antenna " + a + " is not connected – cannot scan");
    if (antenna->binding() == QLatin1String("Scan"))
        return L("Antenn " + a + " skaneerib – klõps lõpetab ja seob antenni tagasi RF Channelile",
                 "Antenna " + a + " is scanning – click to stop and bind it back to its RF Channel");
    return L("Klõps paneb antenni " + a +
                 " skaneerima; see ühendatakse RF Channelist lahti (küsitakse kinnitust)",
             "Click to make antenna " + a +
                 " scan; it is disconnected from its RF Channel (asks for confirmation)");
}

QString refLevelLabel(double dBm)
{
    return QStringLiteral("RefLevel ") + wholeText(dBm) + QStringLiteral(" dBm");
}

QString refLevelTip(double dBm)
{
    const QString n = wholeText(dBm);
    return L(
        "RefLevel " + n +
            " dBm – kui tugevaid signaale skanner ootab. Kõrgem väldib ülekoormust tugeva saatja lähedal, "
            "madalam näitab ka nõrku signaale; sinu enda saatmist see ei mõjuta",
        "RefLevel " + n +
            " dBm – how strong signals the scanner expects. Higher avoids overload near strong "
            "transmitters, lower also shows weak signals; it does not affect your own transmission");
}

QString sweepTimeLabel(double seconds)
{
    return QStringLiteral("SweepTime ") + wholeText(seconds) + QStringLiteral(" s");
}

// The 2 s and 60 s in the text are written out and match kSweepTimeMin and kSweepTimeMax; a change
// of those limits needs new wording here.
QString sweepTimeTip(double seconds)
{
    const QString n = wholeText(seconds);
    return L("SweepTime " + n +
                 " s – ühe läbikäigu kestus. 2 s uueneb kiiresti, 60 s keskmistab kauem ja püüab "
                 "ka harvad signaalid",
             "SweepTime " + n +
                 " s – duration of one sweep. 2 s updates fast, 60 s averages longer and catches "
                 "rare signals");
}

QString rbwTip(const QString& rbw)
{
    // Two widths are told apart: every value but "40kHz" reads as 200 kHz.
    const QString v = rbw == QLatin1String("40kHz") ? QStringLiteral("40 kHz") : QStringLiteral("200 kHz");
    return L("ResBW (Resolution Bandwidth) " + v +
                 " – 40 kHz eristab lähestikku signaale täpsemalt, 200 kHz annab siledama pildi",
             "ResBW (Resolution Bandwidth) " + v +
                 " – 40 kHz separates close signals better, 200 kHz gives a smoother picture");
}

std::optional<double> overloadTarget(const QString& state, double refLevel)
{
    // Written as a negated comparison so that NaN gives no target either. At 15 dBm there is no
    // room left to raise, so nothing is offered even during an overload.
    if (state != QLatin1String("OverloadDetected") || !(refLevel < kRefLevelMax))
        return std::nullopt;
    // From -15 the target is -10; from 12 it is held to 15 instead of 17.
    return std::min(refLevel + 5, kRefLevelMax);
}

QString overloadText(double target)
{
    const QString m = wholeText(target);
    return L("Ülekoormus – tõsta " + m + " peale", "Overload – raise to " + m);
}

// Both numbers are cut for display, so 7.5 and 12.5 read as 7 → 12 while the target itself keeps
// its fraction.
QString overloadTip(double refLevel, double target)
{
    const QString n = wholeText(refLevel);
    const QString m = wholeText(target);
    return L("Skanneri sisend on üle koormatud (liiga tugev signaal) – klõps tõstab RefLevel'i " + n + " → " +
                 m + " dBm",
             "The scanner input is overloaded (signal too strong) – click to raise RefLevel " + n + " → " +
                 m + " dBm");
}

// Names three effects of the button, so the wording has to follow whatever its action does.
QString resetTip()
{
    return L("Tühjendab Peak-joone ja saadab skanneri seaded uuesti (kustutab ka ülekoormuse oleku)",
             "Clears the Peak trace and resends the scanner settings (also clears the overload state)");
}

// Without a sweep the tip gives the reason why saving has nothing to do.
QString saveCSVTip(bool hasSweep)
{
    return hasSweep
               ? L("Salvestab praegused RMS ja Peak mõõtmised CSV-faili (nt tabelarvutuses analüüsiks)",
                   "Saves the current RMS and Peak measurements to a CSV file (e.g. for spreadsheet "
                   "analysis)")
               : L("Mõõtmisi pole veel – salvestada pole midagi", "No measurements yet – nothing to save");
}

} // namespace ScanToolbarTexts
