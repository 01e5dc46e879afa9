#include "ui/metering/MeteringScreens.h"

#include "foundation/settings/AppSettings.h"
#include "ui/metering/AudioMeteringView.h"
#include "ui/shell/ShellSlots.h"

namespace MeteringScreens {

void install(ShellSlots& slots)
{
    slots.sectionPages.insert(AppSection::metering, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new AudioMeteringView(c.store.get(), AppSettings::shared(), parent);
    });
}

} // namespace MeteringScreens
