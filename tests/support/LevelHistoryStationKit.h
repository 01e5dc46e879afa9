#pragma once

#include "support/OfflineStoreKit.h"

#include <QDateTime>

/// A station whose levels have been recorded once: "Vox" (1) with MIC and a
/// stereo IEM, "Bass" (2) with MIC only, "Spare" (3) with nothing routed.
class LevelHistoryStationKit
{
public:
    explicit LevelHistoryStationKit(const QDateTime& at);
    OfflineStoreKit kit;
    [[nodiscard]] StationRead& store() { return kit.store; }
};
