#include "ui/shell/ShellColors.h"

#include "ui/kit/scale/KitColors.h"
#include "zadezavu/store/StationIdentity.h"

#include <QColor>

namespace ShellColors {

QColor offlineNamed(const QString& colorName)
{
    if (colorName == u"green")
        return KitColors::green();
    if (colorName == u"orange")
        return KitColors::orange();
    if (colorName == u"pink")
        return QColor(255, 45, 85);
    return QColor(175, 82, 222);
}

QColor offline(const StationRead& store)
{
    return StationIdentity::offlineColor(store);
}

QColor dot(StationStatus::DotColor color)
{
    switch (color) {
    case StationStatus::DotColor::purple: return offlineNamed(QStringLiteral("purple"));
    case StationStatus::DotColor::green: return KitColors::green();
    case StationStatus::DotColor::red: return KitColors::red();
    }
    return KitColors::grey();
}

QColor statusKind(StationStatus::Kind kind)
{
    switch (kind) {
    case StationStatus::Kind::fullAccess: return KitColors::green();
    case StationStatus::Kind::readOnly: return KitColors::yellow();
    case StationStatus::Kind::updatesDelayed: return KitColors::orange();
    case StationStatus::Kind::connectionLost: return KitColors::red();
    case StationStatus::Kind::notConnected: return KitColors::grey();
    }
    return KitColors::grey();
}

} // namespace ShellColors
