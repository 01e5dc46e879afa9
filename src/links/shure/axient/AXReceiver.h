#pragma once

#include "links/shure/axient/AXRecords.h"
#include "links/shure/common/ShureReceiverUnit.h"

/// One Axient Digital receiver of the Axient manager: its record, line,
/// poll routine, meter stream and frequency reports. A planned receiver
/// ("offline-…") is one too; it never connects. Owned by the manager; GUI
/// thread.
class AXReceiver final : public ShureReceiverUnit<AXDevice>
{
public:
    using ShureReceiverUnit::ShureReceiverUnit;
};
