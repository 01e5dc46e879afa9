#pragma once

#include "ui/kit/controls/LimitedNameField.h"

/// The device-name editor of forms and the parameter grid: a form-mode name
/// field limited to the device-name characters and 16 characters, width in
/// points, with a tip naming the allowed characters. nameChanged() is the
/// binding. GUI thread.
class DeviceNameField : public LimitedNameField
{
    Q_OBJECT
public:
    explicit DeviceNameField(double widthPoints = 220, QWidget* parent = nullptr);
    [[nodiscard]] static QString tipText();
};
