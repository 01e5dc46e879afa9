#include "links/shure/psm1000/screen/PSMLogSheetTexts.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/screen/PSMScreenRules.h"

#include <QStringList>

namespace PSMLogSheetTexts {

QString logHeader(qsizetype lines)
{
    return L("Viimased ", "Last ") + QString::number(lines) +
           L(" rida (saadetud → / saadud ← / sündmus •)", " lines (sent → / received ← / event •)");
}

Dot resultDot(const std::optional<PSMConnResult>& result)
{
    if (!result || result->kind == PSMConnResult::Kind::testing)
        return Dot::none;
    return result->kind == PSMConnResult::Kind::connected ? Dot::ok : Dot::failed;
}

QString resultText(const std::optional<PSMConnResult>& result)
{
    return result ? result->text() : QStringLiteral("–");
}

QString mainLinkText(const PSMDevice& device, const QDateTime& now)
{
    if (PSMScreenRules::isLive(device, now))
        return L("põhiühendus: ühendatud", "main link: connected");
    if (device.error && !device.error->isEmpty())
        return *device.error;
    return L("põhiühendus: ühendamata", "main link: not connected");
}

QString copyText(const QList<PSMDevice>& devices, const QMap<QString, PSMConnResult>& tests,
                 const QString& logText)
{
    QStringList parts;
    for (const PSMDevice& device : devices) {
        const auto found = tests.constFind(device.id);
        const std::optional<PSMConnResult> result =
            found == tests.cend() ? std::nullopt : std::optional<PSMConnResult>(*found);
        parts << QStringLiteral("TEST ") + device.id + u' ' + device.deviceName + QStringLiteral(": ") +
                     resultText(result);
    }
    parts << QString() << logText;
    return parts.join(u'\n');
}

bool canTest(bool familyOn, bool offline, bool anyHost)
{
    return familyOn && !offline && anyHost;
}

} // namespace PSMLogSheetTexts
