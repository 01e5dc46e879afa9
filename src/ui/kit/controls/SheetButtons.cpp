#include "ui/kit/controls/SheetButtons.h"

#include "ui/kit/scale/KitLook.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

namespace {

QPushButton* sheetButton(QWidget* parent, const QString& text, const QString& name, const QString& tip)
{
    auto* button = new QPushButton(text, parent);
    if (!name.isEmpty())
        button->setObjectName(name);
    if (!tip.isEmpty())
        KitLook::setTip(button, tip);
    return button;
}

} // namespace

SheetButtons SheetButtons::make(QWidget* parent, const Spec& spec, QHBoxLayout* row)
{
    SheetButtons foot;
    foot.row = row ? row : new QHBoxLayout;
    foot.row->addStretch(1);
    foot.cancel = sheetButton(parent, spec.cancelText, spec.cancelName, spec.cancelTip);
    foot.cancel->setAutoDefault(false);
    // Looked up at the click: the row may sit on a page not yet in its sheet,
    // and a sheet shown inside a window is no window of its own.
    QObject::connect(foot.cancel, &QPushButton::clicked, parent, [parent] {
        for (QWidget* w = parent; w; w = w->parentWidget()) {
            if (auto* dialog = qobject_cast<QDialog*>(w)) {
                dialog->reject();
                return;
            }
            if (w->isWindow()) {
                w->close();
                return;
            }
        }
    });
    foot.row->addWidget(foot.cancel);
    foot.action = sheetButton(parent, spec.actionText, spec.actionName, spec.actionTip);
    if (spec.returnPresses)
        foot.action->setDefault(true);
    else
        foot.action->setAutoDefault(false);
    foot.row->addWidget(foot.action);
    return foot;
}

void SheetButtons::addBefore(QPushButton* button, QWidget* widget) const
{
    row->insertWidget(row->indexOf(button), widget);
    // Tab goes along the row as it reads.
    if (button == action) {
        QWidget::setTabOrder(cancel, widget);
        QWidget::setTabOrder(widget, action);
    } else {
        QWidget::setTabOrder(widget, cancel);
        QWidget::setTabOrder(cancel, action);
    }
}
