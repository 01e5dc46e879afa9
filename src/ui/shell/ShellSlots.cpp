#include "ui/shell/ShellSlots.h"

#include "foundation/kit/ToastCenter.h"
#include "platform/SharedInstance.h"
#include "ui/shell/PagePlaceholder.h"
#include "zadezavu/stations/StationTabs.h"

#include <QDialog>

AppModel& ShellContext::app() const
{
    return m_tabs->app();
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

namespace {

QDialog* openSlotSheet(QDialog* sheet)
{
    if (!sheet) {
        ToastCenter::shared().show(PagePlaceholder::notAvailableText());
        return nullptr;
    }
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->open();
    return sheet;
}

} // namespace

QDialog* presentBindDevicesSheet(OtherSystemKind kind, const QStringList& only, QWidget* parent)
{
    const ShellSlots::BindSheetFactory& factory = ShellSlots::shared().bindDevicesSheet;
    return openSlotSheet(factory ? factory(kind, only, parent) : nullptr);
}

QDialog* presentRackOrderSheet(const QList<OtherSystemKind>& kinds, QWidget* parent)
{
    const ShellSlots::RackSheetFactory& factory = ShellSlots::shared().rackOrderSheet;
    return openSlotSheet(factory ? factory(kinds, parent) : nullptr);
}

QDialog* presentPlenqoImportSheet(OtherSystemKind kind, QWidget* parent)
{
    const ShellSlots::FamilySheetFactory& factory = ShellSlots::shared().plenqoImportSheet;
    return openSlotSheet(factory ? factory(kind, parent) : nullptr);
}
