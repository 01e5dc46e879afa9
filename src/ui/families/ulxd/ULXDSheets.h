#pragma once

#include "ui/families/ulxd/ULXDView.h"

/// Where ULX-D receivers are added (found, by address, or a simulated
/// ULXD4Q), and the link's command log.
using ULXDAddSheet = ULXDView::AddSheet;
using ULXDLogSheet = ULXDView::LogSheet;
