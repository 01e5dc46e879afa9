#include "ui/zadezavu/ZadezavuScreens.h"

#include "ui/main/ShellSlots.h"
#include "ui/zadezavu/AudioLinksView.h"
#include "ui/zadezavu/MobileDevicesView.h"
#include "ui/zadezavu/NewOfflineStationSheet.h"

namespace ZadezavuScreens {

void install(ShellSlots& slots)
{
    slots.sheets.insert(ShellSheet::newOffline, [](const ShellContext& c, QWidget* parent) -> QDialog* {
        return new NewOfflineStationSheet(c.manager, parent);
    });
    slots.sectionPages.insert(AppSection::links, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new AudioLinksView(c.store.get(), parent);
    });
    slots.sectionPages.insert(AppSection::devices, [](const ShellContext& c, QWidget* parent) -> QWidget* {
        return new MobileDevicesView(c.store.get(), parent);
    });
}

} // namespace ZadezavuScreens
