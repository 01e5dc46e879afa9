#pragma once

#include "links/shure/psm1000/PSMChannel.h"
#include "links/shure/psm1000/PSMGroup.h"

#include <QList>
#include <QString>
#include <optional>

/// One section of the PSM 1000 page: a group's channels, or those in no group.
struct PSMStripSection
{
    static constexpr auto kUngroupedId = "ungrouped";

    QString id; ///< the group's UUID text, or kUngroupedId
    std::optional<PSMGroup> group;
    QList<PSMChannel> channels;
};
