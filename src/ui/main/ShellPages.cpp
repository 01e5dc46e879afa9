#include "ui/main/ShellPages.h"

#include "ui/main/ShellSlots.h"

namespace ShellPages {

void install()
{
    [[maybe_unused]] ShellSlots& slots = ShellSlots::shared();
    // Screens register here as they are built, e.g.
    //     slots.connectForm = [](const ShellContext& c, QWidget* parent) { return new ConnectView(c.manager, c.store, parent); };
}

} // namespace ShellPages
