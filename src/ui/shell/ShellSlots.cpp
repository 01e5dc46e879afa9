#include "ui/shell/ShellSlots.h"

#include "foundation/kit/ToastCenter.h"
#include "platform/SharedInstance.h"
#include "ui/shell/PagePlaceholder.h"
#include "zadezavu/stations/StationManager.h"

AppModel& ShellContext::app() const
{
    return manager.app();
}

ShellSlots& ShellSlots::shared()
{
    return SharedInstance<ShellSlots>::get();
}

void runShellAction(const ShellSlots::Action& action, const ShellContext& context, const QString& title)
{
    if (action) {
        action(context);
        return;
    }
    QString name = title;
    while (name.endsWith(QChar(0x2026)))
        name.chop(1);
    ToastCenter::shared().show(name + QStringLiteral(": ") + PagePlaceholder::notAvailableText());
}
