#include "links/shure/psm1000/screen/PSMStripMenu.h"

#include "foundation/settings/AppLanguage.h"

namespace PSMStripMenu {

namespace {

PSMMenuEntry item(PSMMenuEntry::Action action, const QString& title, bool enabled = true)
{
    PSMMenuEntry e;
    e.action = action;
    e.title = title;
    e.enabled = enabled;
    return e;
}

PSMMenuEntry separator()
{
    return {};
}

} // namespace

QList<PSMMenuEntry> entries(const Target& target, const QList<PSMGroup>& groups)
{
    using A = PSMMenuEntry::Action;
    QList<PSMMenuEntry> out;
    if (target.channels >= 2)
        out << item(A::settings, L("Ühised seaded… (", "Common settings… (") +
                                     QString::number(target.channels) + L(" kanalit)", " channels)"));
    else
        out << item(A::settings, L("Seaded…", "Settings…"));
    out << item(A::rename, L("Nimeta ümber…", "Rename…"), target.canWrite)
        << item(A::frequency, L("Muuda sagedust…", "Change frequency…"), target.canWrite) << separator();
    if (target.clicked.rfMute == true)
        out << item(A::unmute, QStringLiteral("RF Unmute…"), target.canWrite);
    else
        out << item(A::mute, QStringLiteral("RF Mute…"), target.canWrite);
    out << separator() << groupEntries(groups, target.anyGrouped) << separator();
    out << item(A::calibrate, L("Kalibreeri meeter…", "Calibrate meter…"));
    PSMMenuEntry raw = item(A::showRaw, L("Näita tooreid väärtusi", "Show raw values"));
    raw.checked = target.showRaw;
    out << raw << item(A::copySamples, L("Kopeeri mõõtmised", "Copy measurements")) << separator();
    if (target.hosts < 2)
        out << item(A::remove, L("Eemalda seade (CH1 + CH2)…", "Remove device (CH1 + CH2)…"));
    else
        out << item(A::remove, L("Eemalda valitud (", "Remove selected (") + QString::number(target.hosts) +
                                   L(" seadet)…", " devices)…"));
    return out;
}

QList<PSMMenuEntry> groupEntries(const QList<PSMGroup>& groups, bool anyGrouped)
{
    using A = PSMMenuEntry::Action;
    PSMMenuEntry add = item(A::addToGroupMenu, L("Lisa gruppi", "Add to group"));
    for (const PSMGroup& group : groups) {
        PSMMenuEntry into = item(A::addToGroup, group.name);
        into.groupId = group.id;
        add.children << into;
    }
    if (!groups.isEmpty())
        add.children << separator();
    add.children << item(A::newGroup, L("Uus grupp…", "New group…"));
    QList<PSMMenuEntry> out{add};
    if (anyGrouped)
        out << item(A::removeFromGroup, L("Eemalda grupist", "Remove from group"));
    return out;
}

QString newGroupName(qsizetype existingGroups)
{
    return L("Grupp ", "Group ") + QString::number(existingGroups + 1);
}

QString copiedToast(qsizetype samples)
{
    if (samples < 1)
        return L("Mõõtmisi pole veel – mõõdik ei saada andmeid",
                 "No measurements yet – the meter is not sending data");
    return L("Kopeeritud ", "Copied ") + QString::number(samples) + L(" mõõtmist", " measurements");
}

std::optional<QString> renameTarget(const QStringList& order,
                                    const std::function<bool(const QString&)>& writable, const QString& id,
                                    int step)
{
    QStringList kept;
    for (const QString& each : order)
        if (each == id || writable(each))
            kept.append(each);
    const qsizetype at = kept.indexOf(id);
    if (at < 0)
        return std::nullopt;
    const qsizetype target = at + step;
    if (target < 0 || target >= kept.size())
        return std::nullopt;
    return kept[target];
}

} // namespace PSMStripMenu
