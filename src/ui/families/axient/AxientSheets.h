#pragma once

#include "ui/families/axient/AxientView.h"

/// Where Axient Digital receivers are added: the receivers the SLP search
/// found, an address, or a simulated AD4Q.
using AxientAddSheet = AxientView::AddSheet;
/// The Axient link's command log.
using AxientLogSheet = AxientView::LogSheet;
