#include "zadezavu/shell/pairing/DeviceMemoryTexts.h"

#include "foundation/settings/AppLanguage.h"

#include <QLocale>

namespace DeviceMemoryTexts {

QString headline(const DeviceRestoreNote& note)
{
    const QString name =
        note.remembered.name.isEmpty() ? QStringLiteral("SN ") + note.serial : note.remembered.name;
    if (note.message)
        return name + QStringLiteral(": ") + *note.message;
    if (note.reverted)
        return L("Tagasi võetud: ", "Reverted: ") + name +
               L(" – seaded nagu pärast sidumist", " – settings as right after pairing");
    if (!note.applied)
        return L("Tuttav seade: ", "Known device: ") + name + QStringLiteral(" (SN ") + note.serial +
               L(") – nimi ja seaded on meeles", ") – name and settings are remembered");
    QStringList parts;
    if (note.nameRestored)
        parts.append(L("nimi", "name"));
    if (note.settingsCount > 0)
        parts.append(QString::number(note.settingsCount) + L(" seadet", " settings"));
    if (note.groupAdded)
        parts.append(L("grupp", "group"));
    QString text = L("Taastatud: ", "Restored: ") + name + QStringLiteral(" – ") +
                   (parts.isEmpty() ? L("kõik oli juba samamoodi", "everything was already the same")
                                    : parts.join(L(" ja ", " and ")));
    if (!note.failed.isEmpty())
        text += L(" (ei rakendunud: ", " (not applied: ") + note.failed.join(QStringLiteral(", ")) + u')';
    return text;
}

QString headlineTip(const DeviceRestoreNote& note)
{
    return L("Seade on varem selles programmis olnud (seerianumber ",
             "This device was seen in this app before (serial ") +
           note.serial + L("); meelde jäetud: ", "); remembered: ") + dateText(note.remembered.updatedAt);
}

QString lockedTip(const QString& reason)
{
    return L("Pole saadaval – ", "Unavailable – ") + reason;
}

QString routeTip(const DeviceRoutePlan& plan, const std::optional<QString>& locked)
{
    if (locked)
        return lockedTip(*locked);
    if (plan.outputs.isEmpty() && !plan.iemInput)
        return L("Pole saadaval – kõik meelde jäetud pordid on hõivatud või juba ühendatud",
                 "Unavailable – all remembered ports are in use or already connected");
    QStringList parts;
    if (!plan.outputs.isEmpty()) {
        QStringList numbers;
        for (const qint64 output : plan.outputs)
            numbers.append(QString::number(output + 1));
        parts.append(L("väljund ", "output ") + numbers.join(QStringLiteral(", ")));
    }
    if (plan.iemInput)
        parts.append(L("IEM sisendist ", "IEM from input ") + QString::number(*plan.iemInput + 1));
    QString tip =
        L("Loob Audio Lingid ainult vabadesse portidesse: ", "Creates Audio Links only on free ports: ") +
        parts.join(QStringLiteral(", "));
    if (!plan.skipped.isEmpty())
        tip += L(". Hõivatud pordid jäetakse vahele.", ". Ports in use are skipped.");
    return tip;
}

QString entryTitle(const RememberedDevice& entry)
{
    return entry.name.isEmpty() ? entry.type + u' ' + entry.serial : entry.name;
}

QString entryDetail(const RememberedDevice& entry)
{
    QStringList parts{entry.type + QStringLiteral(" · SN ") + entry.serial};
    if (const QString routing = entry.routingText(); !routing.isEmpty())
        parts.append(routing);
    if (entry.stationName && !entry.stationName->isEmpty())
        parts.append(*entry.stationName);
    parts.append(dateText(entry.updatedAt));
    return parts.join(QStringLiteral(" · "));
}

QString dateText(const QDateTime& time)
{
    const QLocale locale(AppLanguage::current() == AppLanguage::et ? QLocale::Estonian : QLocale::English);
    const QDateTime local = time.toLocalTime();
    return locale.toString(local.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(", ") +
           locale.toString(local.time(), QLocale::ShortFormat);
}

} // namespace DeviceMemoryTexts
