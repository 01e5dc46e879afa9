#pragma once

#include "links/shure/common/ShureLineUnit.h"
#include "links/shure/sbc/SBCRecords.h"

/// One Shure charger of the charger manager: its record (what the views
/// read once it is published) and its line with the keep-alive routine
/// (ShureLineDevice). Owned by the manager; GUI thread.
class SBCChargerUnit final : public ShureLineDevice<SBCCharger>
{
public:
    /// The charger at the record's host, holding the record.
    explicit SBCChargerUnit(SBCCharger charger);

    [[nodiscard]] const QString& host() const { return target().host; }
};
