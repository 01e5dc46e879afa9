#pragma once

#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QToolButton;
class QWidget;

/// Text sizes (relative to the body text) and small layout pieces of the
/// device-settings blocks.
namespace SettingsLook {

inline constexpr double kHeadline = 1.0;
inline constexpr double kCallout = 12.0 / 13.0;
inline constexpr double kCaption = 10.0 / 13.0;

/// The parts side by side, spacing points apart, vertically centred.
[[nodiscard]] QWidget* hStack(QWidget* parent, double spacing, const QList<QWidget*>& parts);
/// A button that opens its menu on a click, wide enough for its title and
/// the menu arrow drawn beside it.
[[nodiscard]] QToolButton* menuButton(QWidget* parent, const QString& objectName);
/// One entry of a menu button's menu; no label and no pick: a separator.
struct MenuEntry
{
    QString label;
    bool checked = false;
    bool enabled = true;
    std::function<void()> pick;
};
/// Titles the button and fills its menu; the checked entry carries the check mark.
void fillMenu(QToolButton* button, const QString& title, const QList<MenuEntry>& entries);
/// The orange padlock line of a read-only store, hidden; text is its label
/// (object name "lock") at the relative size.
struct LockLine
{
    QWidget* row = nullptr;
    QLabel* text = nullptr;
};
[[nodiscard]] LockLine lockLine(QWidget* parent, double relative);
/// A plain-text label in the secondary colour.
[[nodiscard]] QLabel* secondaryText(QWidget* parent, double relative = 1.0);

} // namespace SettingsLook
