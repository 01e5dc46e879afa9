#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QString>
#include <optional>

/// One channel of a send: its new frequency and the one it has now.
struct CoordDeployItem
{
    QString id;
    OtherSystemKind system;
    QString name;
    std::optional<qint64> fromKHz;
    qint64 toKHz = 0;

    friend bool operator==(const CoordDeployItem&, const CoordDeployItem&) = default;
};
