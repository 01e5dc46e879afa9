/*
 * Collects up to three text fragments for what removal would cut off, and an empty list is what
 * selects the identity text instead. The fragments keep a fixed order: outputs, IEM input, on air.
 */
#include "zadezavu/shell/devices/RemovalMessage.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/shell/devices/DeviceRowTexts.h"
#include "zadezavu/store/StationLookups.h"

#include <QStringList>

QString removalMessage(const StationRead& store, const MobileDevice& device)
{
    QStringList parts;
    if (!StationLookups::outputs(store, device).isEmpty())
        parts.append(L("väljund ", "output ") + DeviceRowTexts::outputsText(store, device));
    // Port ids start at 0 and the shown numbers at 1, so id 4 reads "IEM input 5".
    if (const std::optional<AudioPort> input = StationLookups::input(store, device))
        parts.append(L("IEM sisend ", "IEM input ") + QString::number(input->id + 1));
    if (device.hasRadioContact())
        parts.append(L("eetris", "on air"));
    if (parts.isEmpty()) {
        // A serial that is absent or not text leaves nothing after "SN "; the message is still
        // built.
        const std::optional<QString> serial =
            device.json["serial"] ? device.json["serial"]->stringValue() : std::nullopt;
        return device.name() + QStringLiteral(" · ") + device.type() + QStringLiteral(" · SN ") +
               serial.value_or(QString());
    }
    return L("Heli katkeb", "Audio will stop") + QStringLiteral(" (") + parts.join(QStringLiteral(", ")) +
           QStringLiteral("). ") + L("Lingid vabastatakse.", "Links are released.");
}
