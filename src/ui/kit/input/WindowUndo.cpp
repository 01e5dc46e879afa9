#include "ui/kit/input/WindowUndo.h"

#include <QUndoStack>
#include <QWidget>

namespace {
const QString kWindowUndoName = QStringLiteral("windowUndo");
}

QUndoStack* WindowUndo::install(QWidget* window)
{
    if (QUndoStack* existing = stack(window))
        return existing;
    auto* created = new QUndoStack(window);
    created->setObjectName(kWindowUndoName);
    return created;
}

QUndoStack* WindowUndo::stack(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    return widget->window()->findChild<QUndoStack*>(kWindowUndoName, Qt::FindDirectChildrenOnly);
}
