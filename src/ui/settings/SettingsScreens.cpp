#include "ui/settings/SettingsScreens.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "ui/settings/SettingsPage.h"
#include "ui/settings/SettingsView.h"
#include "ui/settings/WelcomeSheet.h"
#include "ui/shell/ShellSlots.h"

#include <QPointer>

namespace SettingsScreens {

void install(ShellSlots& slots, SettingsParts parts)
{
    TooltipGate::install();
    slots.settingsView = [parts](const ShellContext& context, QWidget* parent) -> QWidget* {
        return new SettingsView(context, AppSettings::shared(), OtherSystems::shared(), parts, parent);
    };
    slots.sheets.insert(
        ShellSheet::welcome, [parts](const ShellContext& context, QWidget* parent) -> QDialog* {
            // The sheet closes itself once its answers are stored; the root view
            // marks the first run done when it closes.
            auto sheet = std::make_shared<QPointer<QDialog>>();
            auto model = std::make_unique<WelcomeModel>(AppSettings::shared(), OtherSystems::shared(),
                                                        UserDefaults::standard(), Clock::shared(),
                                                        AppSettings::systemUserName(), [sheet] {
                                                            if (*sheet)
                                                                (*sheet)->accept();
                                                        });
            auto* dialog = new WelcomeSheet(std::move(model),
                                            WelcomeSheet::startsFor(context, parts.work(context).openWork),
                                            parts, parent);
            *sheet = dialog;
            return dialog;
        });
}

} // namespace SettingsScreens
