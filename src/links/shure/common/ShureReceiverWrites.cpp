#include "links/shure/common/ShureReceiverWrites.h"

#include "links/shure/common/PSMCommand.h"

namespace ShureReceiverWrites {

QString muteLine(int index, bool on)
{
    return PSMCommand::set(index, QStringLiteral("AUDIO_MUTE"),
                           on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

QString identifyLine(int index)
{
    return PSMCommand::set(index, QStringLiteral("FLASH"), QStringLiteral("ON"));
}

QString identifyReceiverLine()
{
    return PSMCommand::set(QStringLiteral("FLASH"), QStringLiteral("ON"));
}

} // namespace ShureReceiverWrites
