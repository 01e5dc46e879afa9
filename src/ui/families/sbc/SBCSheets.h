#pragma once

#include "ui/families/shure/ShureAddSheet.h"
#include "ui/families/shure/ShureLogSheet.h"

class SBCManager;

/// Where Shure chargers are added: the chargers the SLP search found, an
/// address, or a simulated SBRC. GUI thread.
class SBCAddSheet final : public ShureAddSheet
{
    Q_OBJECT
public:
    /// manager: not owned; the process-wide one on the page.
    explicit SBCAddSheet(SBCManager& manager, QWidget* parent = nullptr);
};

/// The chargers' command log. GUI thread.
class SBCLogSheet final : public ShureLogSheet
{
    Q_OBJECT
public:
    explicit SBCLogSheet(SBCManager& manager, QWidget* parent = nullptr);
};
