#pragma once

#include "links/family/FamilyStripChannels.h"

/// The EW-DX channels as a page of several families' strips reads them,
/// over the shared manager: the channels in the user's order, each one's
/// values and its identify, mute, name and frequency commands; a viewer
/// keeps the manager and the search running.
[[nodiscard]] FamilyStripChannels ewdxStripChannels();
