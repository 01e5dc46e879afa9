#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QFormLayout;
class QGroupBox;
class QLabel;
class QVBoxLayout;
class QWidget;

/// The shared frame of a Settings tab: the tab's sections in a scrolling
/// column over a bottom bar whose "Restore defaults" runs the tab's reset at
/// once (no confirmation).
namespace SettingsPage {

/// The page; add the tab's sections to *column, then a stretch.
[[nodiscard]] QWidget* make(std::function<void()> reset, QVBoxLayout** column, QWidget* parent);
/// A titled section (no title: a plain group) and its form.
[[nodiscard]] QGroupBox* section(const QString& title, QFormLayout** form, QWidget* parent);
/// A note in the caption size and the secondary colour.
[[nodiscard]] QLabel* caption(const QString& text, QWidget* parent);

} // namespace SettingsPage

/// Drops every tool tip of the application while "set.tooltips" is off, so
/// a tip attached before the switch went off does not show either.
class TooltipGate : public QObject
{
    Q_OBJECT
public:
    /// Installs the gate on the application once.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
