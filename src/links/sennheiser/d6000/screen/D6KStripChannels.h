#pragma once

#include "links/family/FamilyStripChannels.h"

/// The Digital 6000 channels as a page of several families' strips reads
/// them, over the shared manager: the strips in the user's order, each
/// channel's values and its identify, mute, name and frequency commands.
[[nodiscard]] FamilyStripChannels d6000StripChannels();
