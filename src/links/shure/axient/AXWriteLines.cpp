#include "links/shure/axient/AXWriteLines.h"

#include "links/shure/common/AXProtocol.h"
#include "links/shure/common/PSMCommand.h"

#include <algorithm>

namespace AXWriteLines {

namespace {

QString slotKey(Slot setting)
{
    switch (setting) {
    case Slot::offset: return QStringLiteral("SLOT_OFFSET");
    case Slot::rfOutput: return QStringLiteral("SLOT_RF_OUTPUT");
    case Slot::powerMode: return QStringLiteral("SLOT_RF_POWER_MODE");
    case Slot::inputPad: return QStringLiteral("SLOT_INPUT_PAD");
    case Slot::polarity: return QStringLiteral("SLOT_POLARITY");
    case Slot::txName: return QStringLiteral("SLOT_TX_DEVICE_ID");
    }
    return {};
}

} // namespace

QString slotLine(int index, int slot, Slot setting, const QString& value)
{
    return PSMCommand::set(index, slotKey(setting), QString::number(slot) + u' ' + value);
}

QString offsetValue(int dB)
{
    return QString::number(std::clamp(dB, kMinOffsetDb, kMaxOffsetDb) + 12);
}

QString rfOutputValue(bool mute)
{
    return mute ? QStringLiteral("RF_MUTE") : QStringLiteral("RF_ON");
}

QString padValue(bool on)
{
    return on ? QStringLiteral("0") : QStringLiteral("12");
}

QString polarityValue(bool inverted)
{
    return inverted ? QStringLiteral("NEGATIVE") : QStringLiteral("POSITIVE");
}

std::optional<QString> txNameValue(const QString& name)
{
    const QString clean = AXProtocol::cleanName(name);
    if (clean.isEmpty())
        return std::nullopt;
    return PSMCommand::name(clean, PSMCommand::NameStyle::braced);
}

std::optional<QString> receiverNameLine(const QString& name)
{
    // Framing signs are dropped too, so what is left may be nothing.
    const QString braced = PSMCommand::name(AXProtocol::cleanName(name), PSMCommand::NameStyle::braced);
    if (braced.size() <= 2)
        return std::nullopt;
    return PSMCommand::set(QStringLiteral("DEVICE_ID"), braced);
}

} // namespace AXWriteLines
