#include "ui/hub/HubScreens.h"

#include "shell/AppModel.h"
#include "ui/hub/AllDevicesView.h"
#include "ui/hub/CountDot.h"
#include "ui/hub/EmptySystemBar.h"
#include "ui/hub/HomeView.h"
#include "ui/hub/NetworkSearchSheet.h"
#include "ui/shell/ShellSlots.h"
#include "zadezavu/stations/StationDiscovery.h"

namespace HubScreens {

void install(ShellSlots& slots, WorkCommands::Binding work)
{
    slots.hubPages.insert(HubPage::home,
                          [work = std::move(work)](const ShellContext& context, QWidget* parent) -> QWidget* {
                              return new HomeView(context, work(context), parent);
                          });
    slots.hubPages.insert(HubPage::allDevices, [](const ShellContext& context, QWidget* parent) -> QWidget* {
        return new AllDevicesView(context, parent);
    });
    slots.sheets.insert(ShellSheet::networkSearch,
                        [](const ShellContext& context, QWidget* parent) -> QDialog* {
                            return new NetworkSearchSheet(context, StationDiscovery::shared(), parent);
                        });
    slots.sennheiserCountBadge = [](const ShellContext&, QWidget* parent) -> QWidget* {
        return new SennheiserCountBadge(parent);
    };
    slots.familyNoticeBar = [](const ShellContext& context, QWidget* parent) -> QWidget* {
        const std::optional<OtherSystemKind> kind = context.app().otherSystem();
        return kind ? new EmptySystemBar(*kind, context.app(), parent) : nullptr;
    };
}

} // namespace HubScreens
