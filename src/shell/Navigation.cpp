#include "shell/Navigation.h"

QString Navigation::text() const
{
    QString out = section.rawValue();
    if (const std::optional<OtherSystemKind> kind = otherSystem())
        out += QStringLiteral(" + other.") + kind->rawValue();
    else if (const std::optional<HubPage> hub = hubPage())
        out += QStringLiteral(" + hub.") + hub->rawValue();
    else if (const std::optional<FreqPage> freq = freqPage())
        out += QStringLiteral(" + freq.") + freq->rawValue();
    return out;
}
