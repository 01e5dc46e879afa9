#pragma once

#include "platform/SharedInstance.h"
#include "session/OtherDeviceRemoval.h"
#include "ui/shell/ShellSlots.h"

#include <QDialog>
#include <QList>
#include <QStringList>

/// Stands in for the shell's removal sheet while it lives: each request a
/// page makes is kept (its ids) and answered with an empty dialog; the
/// shell's slots are reset after.
class RecordedRemovals
{
public:
    RecordedRemovals()
    {
        ShellSlots::shared().removalSheet = [this](const OtherDeviceRemoval& request,
                                                   QWidget* host) -> QDialog* {
            ids.append(request.ids());
            return new QDialog(host);
        };
    }
    ~RecordedRemovals() { SharedInstance<ShellSlots>::reset(); }
    RecordedRemovals(const RecordedRemovals&) = delete;
    RecordedRemovals& operator=(const RecordedRemovals&) = delete;

    /// What the removal sheets were asked to confirm, in order.
    QList<QStringList> ids;
};
