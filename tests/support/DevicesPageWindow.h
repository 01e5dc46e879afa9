#pragma once

#include "support/TestStore.h"
#include "ui/kit/input/WindowUndo.h"
#include "ui/zadezavu/devices/MobileDevicesView.h"

#include <QSize>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWidget>

/// The devices page filling a shown window that holds the window's undo
/// stack, as the main window does.
struct DevicesPageWindow
{
    QWidget window;
    QUndoStack* undo = WindowUndo::install(&window);
    MobileDevicesView* page;

    DevicesPageWindow(StationRead* store, QSize size)
        : page(new MobileDevicesView(&TestStore::writes(*store), &window))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        window.resize(size);
        window.show();
    }
};
