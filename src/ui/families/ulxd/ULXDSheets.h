#pragma once

#include "ui/families/shure/ShureAddSheet.h"
#include "ui/families/shure/ShureLogSheet.h"

class ULXDManager;

/// Where ULX-D receivers are added: the receivers the SLP search found, an
/// address, or a simulated ULXD4Q. GUI thread.
class ULXDAddSheet final : public ShureAddSheet
{
    Q_OBJECT
public:
    /// manager: not owned; the process-wide one on the page.
    explicit ULXDAddSheet(ULXDManager& manager, QWidget* parent = nullptr);
};

/// The ULX-D link's command log. GUI thread.
class ULXDLogSheet final : public ShureLogSheet
{
    Q_OBJECT
public:
    explicit ULXDLogSheet(ULXDManager& manager, QWidget* parent = nullptr);
};
