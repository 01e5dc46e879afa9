#pragma once

#include "links/shure/common/ShureReceiverUnit.h"
#include "links/shure/ulxd/ULXRecords.h"

/// One ULX-D receiver of the ULX-D manager: its record, line, poll routine,
/// meter stream and frequency reports. Owned by the manager; GUI thread.
class ULXReceiver final : public ShureReceiverUnit<ULXDevice>
{
public:
    using ShureReceiverUnit::ShureReceiverUnit;
};
