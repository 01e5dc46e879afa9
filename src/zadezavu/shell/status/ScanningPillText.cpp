#include "zadezavu/shell/status/ScanningPillText.h"

#include "foundation/settings/AppLanguage.h"

namespace {
QString upperIds(const QStringList& antennas)
{
    QStringList ids;
    for (const QString& id : antennas)
        ids << id.toUpper();
    return ids.join(QStringLiteral(", "));
}
} // namespace

namespace ScanningPillText {

QString label(const QStringList& antennas)
{
    return antennas.isEmpty() ? QString() : QStringLiteral("Scanning ") + upperIds(antennas);
}

QString tip(const QStringList& antennas)
{
    if (antennas.isEmpty())
        return {};
    return L("Antenn " + upperIds(antennas) + " skaneerib ega edasta heli. Klõps avab Frequency Scan vaate.",
             "Antenna " + upperIds(antennas) +
                 " is scanning and carries no audio. Click to open Frequency Scan.");
}

} // namespace ScanningPillText
