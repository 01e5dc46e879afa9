#include "zadezavu/shell/status/RoutingIssueText.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/rules/RFLinkMismatch.h"
#include "zadezavu/store/StationRouting.h"

namespace RoutingIssueText {

QList<MobileDevice> affectedDevices(const StationRead& store)
{
    QList<MobileDevice> devices;
    for (const auto& entry : StationRouting::rfLinkMismatches(store))
        devices << entry.first;
    return devices;
}

QString deviceLabel(const JSONValue& record)
{
    return MobileDevice{0, record}.name();
}

QString message(const QList<MobileDevice>& devices)
{
    QStringList labels;
    for (const MobileDevice& d : devices)
        labels << deviceLabel(d.json);
    const QString n = QString::number(devices.size());
    const QString list = labels.join(QStringLiteral(", "));
    return L(
        n + " seadme link on teisel RF Channelil kui seade (" + list +
            "). Päris baasjaam seda ei luba – paranda Audio I/O vaates (punane ⚠ seadme real).",
        n + " device(s) have a link on a different RF Channel than the device (" + list +
            "). A real base station does not allow this – fix it in Audio I/O (red ⚠ on the device row).");
}

QString openAudioIOLabel()
{
    return L("Ava Audio I/O", "Open Audio I/O");
}

} // namespace RoutingIssueText
