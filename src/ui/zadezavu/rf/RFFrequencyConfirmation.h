#pragma once

#include "coordination/rfconfig/RFConfigModel.h"

#include <optional>

class QWidget;
class StationTabs;
class StationRead;

/// The question before an RF channel moves to a new frequency, shared by
/// the RF page and the scan page's draft editor: the title and message of
/// the change (its TV-channel position, overlaps and other stations'
/// conflicts), and when a free TV-channel centre is near, a second answer
/// that sends that centre instead. Cancel is the default. GUI thread.
namespace RFFrequencyConfirmation {

/// The kHz to send (the asked one or the suggested centre), or nothing.
/// tabs: the open stations whose bands the message names (none: none).
[[nodiscard]] std::optional<double> ask(QWidget* parent, const StationRead& store, const StationTabs* tabs,
                                        const PendingRFFrequency& pending);

} // namespace RFFrequencyConfirmation
