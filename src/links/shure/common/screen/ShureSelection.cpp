#include "links/shure/common/screen/ShureSelection.h"

#include "foundation/families/OtherSystems.h"
#include "links/shure/common/ShureFormat.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace ShureSelection {

Header header(const QStringList& displayNames)
{
    if (displayNames.isEmpty())
        return {L("Inspektor", "Inspector"), std::nullopt};
    if (displayNames.size() == 1)
        return {displayNames.first(), std::nullopt};
    const QString count = QString::number(displayNames.size());
    return {L("Ühised seaded · ", "Common properties · ") + count + L(" kanalit", " channels"),
            displayNames.join(QStringLiteral(", "))};
}

QString emptyText()
{
    return L("Vali kanal, et näha selle seadeid", "Select a channel to see its settings");
}

Gain gain(const QList<std::optional<int>>& gains)
{
    std::set<int> known;
    for (const std::optional<int>& g : gains)
        if (g)
            known.insert(*g);
    if (known.empty())
        return {QStringLiteral("–"), 0};
    if (known.size() == 1)
        return {QString::number(*known.begin()) + QStringLiteral(" dB"), *known.begin()};
    return {L("erinev", "mixed"), 0};
}

int stepped(int value, int delta)
{
    return std::clamp(value + delta, kMinGainDb, kMaxGainDb);
}

bool muteOn(const QList<std::optional<bool>>& mutes)
{
    bool any = false;
    for (const std::optional<bool>& m : mutes) {
        if (!m)
            continue;
        if (!*m)
            return false;
        any = true;
    }
    return any;
}

QStringList warnings(const QList<QStringList>& perChannel)
{
    QStringList all;
    for (const QStringList& list : perChannel)
        all.append(list);
    all.sort();
    all.removeDuplicates();
    return all;
}

QString frequencyField(std::optional<int> kHz)
{
    return kHz ? QString::asprintf("%.3f", *kHz / 1000.0) : QString();
}

std::optional<qint64> frequencyEntry(const QString& text)
{
    QString entry = text.trimmed();
    entry.replace(u',', u'.');
    bool ok = false;
    const double mhz = entry.toDouble(&ok);
    // Also false for NaN.
    if (!ok || !(mhz > 50 && mhz < 3000))
        return std::nullopt;
    return std::llround(mhz * 1000);
}

QString healthText(int health, std::optional<int> cycles)
{
    QString text = QString::number(health) + QStringLiteral(" %");
    if (cycles)
        text += QStringLiteral(" · ") + QString::number(*cycles) + u' ' + L("tsüklit", "cycles");
    return text;
}

QString runTime(int minutes, const QString& otherEt, const QString& otherEn)
{
    if (const std::optional<QString> text = ShureFormat::hoursMinutes(minutes))
        return *text;
    if (minutes == -2)
        return L("arvutab", "calculating");
    return L(otherEt, otherEn);
}

bool controlsEnabled(OtherSystemKind kind)
{
    const OtherSystems& systems = OtherSystems::shared();
    return systems.isEnabled(kind) && systems.access(kind) == SystemAccess::online;
}

QString noTransmitterText()
{
    return L("Saatjat ei võeta vastu", "No transmitter received");
}

QList<Info> receiverHead(const QString& model, const QString& address, bool simulated,
                         const QString& firmware)
{
    QList<Info> rows{{L("Mudel", "Model"), model},
                     {L("Aadress", "Address"), simulated ? L("simulaator", "simulator") : address}};
    if (!firmware.isEmpty())
        rows.append({L("Püsivara", "Firmware"), firmware});
    return rows;
}

} // namespace ShureSelection
