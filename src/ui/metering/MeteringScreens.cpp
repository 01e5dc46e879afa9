#include "ui/metering/MeteringScreens.h"

#include "ui/metering/MeteringView.h"
#include "ui/shell/ShellSlots.h"

namespace MeteringScreens {

void install(ShellSlots& slots)
{
    slots.sectionPages.insert(AppSection::metering, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new MeteringView(c.station, parent);
    });
}

} // namespace MeteringScreens
