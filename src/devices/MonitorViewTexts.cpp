#include "devices/MonitorViewTexts.h"

#include "foundation/settings/AppLanguage.h"

#include <array>
#include <utility>

namespace MonitorViewTexts {

namespace {

struct MonitorTipText
{
    Tip tip;
    const char* et;
    const char* en;
};

constexpr std::array<MonitorTipText, 23> kMonitorTips{{
    {Tip::tabs,
     "Audio Metering = liideste tasemed reaalajas; Mobile Device Monitoring = seadmete RSSI, LQI, aku jm "
     "ajalugu "
     "graafikul; Tasemete ajalugu = seadmete MIC/IEM tasemed viimase tunni jooksul.",
     "Audio Metering = live interface levels; Mobile Device Monitoring = device RSSI, LQI, battery etc. "
     "history on "
     "a chart; Level History = device MIC/IEM levels for the last hour."},
    {Tip::all, "Näitab graafikul kõiki %1 seadet.", "Shows all %1 devices on the chart."},
    {Tip::clear, "Eemaldab kõik seadmed graafikult (kogutud andmed jäävad alles).",
     "Removes all devices from the chart (collected data is kept)."},
    {Tip::allSek, "Näitab ainult SEK-e (taskusaatjad); teised eemaldatakse valikust.",
     "Shows only SEKs (bodypacks); others are deselected."},
    {Tip::allSkm, "Näitab ainult SKM-e (käsimikrofonid); teised eemaldatakse valikust.",
     "Shows only SKMs (handheld mics); others are deselected."},
    {Tip::groups, "Näitab graafikul ainult valitud grupi seadmeid.",
     "Shows only the devices of the chosen group on the chart."},
    {Tip::noGroups, "Gruppe pole – loo grupp Mobile Devices vaates (paremklõps → Lisa gruppi…).",
     "No groups – create one in Mobile Devices (right-click → Add to group…)."},
    {Tip::deviceOn, "%1 on graafikul (%2). Klõps eemaldab.", "%1 is on the chart (%2). Click to remove."},
    {Tip::deviceOff, "%1 pole graafikul (%2). Klõps lisab.", "%1 is not on the chart (%2). Click to add."},
    {Tip::rowConnected, "%1 on ühendatud – andmeid kogutakse.", "%1 is connected – data is being collected."},
    {Tip::headerConnected, "%1 on ühendatud – graafik uueneb iga sekund.",
     "%1 is connected – the chart updates every second."},
    {Tip::notConnected, "%1 pole ühendatud – uusi andmeid ei tule; kontrolli, kas seade on sees ja levialas.",
     "%1 is not connected – no new data; check that the device is on and in range."},
    {Tip::mode,
     "Ühel graafikul = üks näitaja, iga seade oma värviga (seadmete võrdlemiseks). Üksteise all = iga seade "
     "oma "
     "graafikul kõigi näitajatega.",
     "One chart = one metric, each device in its own color (to compare devices). Stacked = each device on "
     "its own "
     "chart with all metrics."},
    {Tip::metric, "Näitaja: %1. Klõps valib, mida kõigi valitud seadmete kohta näidata.",
     "Metric: %1. Click to choose what is shown for all selected devices."},
    {Tip::longer, "Näitab pikemat ajavahemikku (praegu %1 min).", "Shows a longer time range (now %1 min)."},
    {Tip::longest, "Pikim ajavahemik (%1 min) on juba valitud.",
     "The longest time range (%1 min) is already selected."},
    {Tip::window, "Graafikul näidatav ajavahemik: viimased %1 min.",
     "Time range shown on the chart: last %1 min."},
    {Tip::shorter, "Näitab lühemat ajavahemikku (praegu %1 min).",
     "Shows a shorter time range (now %1 min)."},
    {Tip::shortest, "Lühim ajavahemik (%1 min) on juba valitud.",
     "The shortest time range (%1 min) is already selected."},
    {Tip::seriesShown, "%1 on graafikul. Klõps peidab.", "%1 is on the chart. Click to hide."},
    {Tip::seriesHidden, "%1 on peidetud. Klõps näitab.", "%1 is hidden. Click to show."},
    {Tip::deviceShown, "%1 on graafikul. Klõps peidab joone.", "%1 is on the chart. Click to hide its line."},
    {Tip::deviceHidden, "%1 joon on peidetud. Klõps näitab.", "%1 line is hidden. Click to show."},
}};

} // namespace

QString tip(Tip which, const QString& first, const QString& second)
{
    for (const MonitorTipText& entry : kMonitorTips)
        if (entry.tip == which) {
            QString text = L(entry.et, entry.en);
            // In one pass, so that a name holding "%2" stays as it is.
            if (text.contains(QStringLiteral("%2")))
                return text.arg(first, second);
            if (text.contains(QStringLiteral("%1")))
                return text.arg(first);
            return text;
        }
    return {};
}

QString status(bool connected)
{
    return connected ? L("ühendatud", "connected") : L("pole ühendatud", "not connected");
}

} // namespace MonitorViewTexts
