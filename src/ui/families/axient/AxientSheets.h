#pragma once

#include "ui/families/shure/ShureAddSheet.h"
#include "ui/families/shure/ShureLogSheet.h"

class AxientManager;

/// Where Axient Digital receivers are added: the receivers the SLP search
/// found, an address, or a simulated AD4Q. GUI thread.
class AxientAddSheet final : public ShureAddSheet
{
    Q_OBJECT
public:
    /// manager: not owned; the process-wide one on the page.
    explicit AxientAddSheet(AxientManager& manager, QWidget* parent = nullptr);
};

/// The Axient link's command log. GUI thread.
class AxientLogSheet final : public ShureLogSheet
{
    Q_OBJECT
public:
    explicit AxientLogSheet(AxientManager& manager, QWidget* parent = nullptr);
};
