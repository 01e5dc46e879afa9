#pragma once

#include <QString>
#include <QStringList>

/// A REST collection mirrored item by item.
struct MirrorCollection
{
    QString path;
    QStringList idKeys; ///< JSON keys naming an item's id, tried in order
};
