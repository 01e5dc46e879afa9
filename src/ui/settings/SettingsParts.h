#pragma once

#include "ui/shell/WorkCommands.h"

#include <QString>
#include <functional>

class QWidget;

/// What the Settings window and the welcome sheet show of other areas,
/// handed in when the screens are installed; an empty one leaves its place
/// out.
struct SettingsParts
{
    using Section = std::function<QWidget*(QWidget* parent)>;
    /// The network adapter choice of the General tab.
    Section networkAdapter;
    /// The daily firmware check switch, the General tab's last row.
    Section firmwareToggle;
    /// The metering page's "hide absent cards" switch, the Metering rows' last.
    Section meteringHideAbsent;
    /// An action card of the welcome's start step.
    using Card = std::function<QWidget*(const QString& icon, const QString& title, const QString& text,
                                        bool prominent, std::function<void()> action, QWidget* parent)>;
    Card startCard;
    /// The work's commands over a context's tabs (the welcome's Open).
    WorkCommands::Binding work;
};
