#pragma once

#include <QColor>
#include <QEvent>
#include <QPalette>
#include <QString>
#include <functional>
#include <optional>

class MarkedText;
class QPainter;
class QLabel;
class QWidget;

/// Shared looks of the widgets in this kit: colours that follow the palette,
/// hover help, the alert sound. Sizes are UIScale's.
namespace KitLook {

/// Text colour of secondary labels.
[[nodiscard]] QColor secondary(const QWidget* widget);
/// The same, of a palette: an ink for what follows the palette.
[[nodiscard]] QColor secondaryInk(const QPalette& palette);
/// The accent (selection) colour.
[[nodiscard]] QColor accent(const QWidget* widget);
/// How much of a disabled widget's own colours shows: as much as the
/// palette's disabled text shows of its text over the window. A page beneath
/// a sheet is disabled, and its labels take the disabled text.
[[nodiscard]] double disabledOpacity(const QPalette& palette);
/// Sets the painter's opacity to disabledOpacity() while the widget is
/// disabled (itself or by a parent): for widgets that paint in colours of
/// their own (a signal colour, a level), so they dim as the labels around
/// them do.
void dimWhenDisabled(QPainter& painter, const QWidget* widget);
/// Paints the widget with `paint` as one picture: while the widget is
/// disabled the picture as a whole, faded as far as dimWhenDisabled() fades
/// (strokes dimmed one by one would show those beneath them through a text
/// drawn over a fill, and stand out more).
void paintDimmedAsOne(QWidget* widget, const std::function<void(QPainter&)>& paint);
/// Runs `apply` now and again whenever the widget's palette changes (a live
/// switch between light and dark), and once the widget takes input again
/// after it ran while disabled: for colours taken from the palette and set on
/// children in code, which would otherwise keep the old look.
void followPalette(QWidget* widget, std::function<void()> apply);
/// Whether the event tells a widget that takes colours from its palette in
/// code to take them again: the palette changed (a switch between light and
/// dark), or the widget takes input again. A disabled widget (a page beneath
/// a sheet is) reads its palette's disabled colours, which must not stay once
/// it is enabled. For a widget's own changeEvent(); followPalette() does this.
[[nodiscard]] bool takesColoursAnew(const QWidget* widget, const QEvent* event);
/// Runs `apply` now and again whenever the widget is sent an event of the type.
void followEvent(QWidget* widget, QEvent::Type type, std::function<void()> apply);
/// Gives the widget a text colour in `role` worked out from the palette
/// around it (its parent's), now and again after every palette change (a
/// switch between light and dark); each call on a widget replaces the one
/// before, and no `ink` gives back the palette's own.
void followInk(QWidget* widget, std::function<QColor(const QPalette&)> ink,
               QPalette::ColorRole role = QPalette::WindowText);
/// followInk() with the secondary text colour.
void followSecondary(QWidget* widget, QPalette::ColorRole role = QPalette::WindowText);
/// Gives the widget a signal colour (green, orange, …) as text in `role`
/// (WindowText for labels, ButtonText for buttons), made readable on the
/// background that role is drawn on now and after every palette change, and
/// faded as the disabled text is while the widget is disabled; none
/// restores the palette's own text colour. A colour read from the palette
/// (its text, the secondary text) belongs in the palette instead, where it
/// follows a switch between light and dark: followSecondary(), or none.
void setSignalColor(QWidget* widget, const std::optional<QColor>& color,
                    QPalette::ColorRole role = QPalette::WindowText);
/// The most characters (as a reader counts them) hover help shows: a text
/// a device sent can be any length, and a tip holding a long name would
/// cover the screen.
inline constexpr int kTipCharacters = 400;
/// The text cut as hover help cuts it: whole up to kTipCharacters
/// characters, else its first kTipCharacters − 1 and "…".
[[nodiscard]] QString tipText(const QString& text);
/// What to hand Qt so that hover help shows the text exactly as it is, cut
/// as tipText() cuts it, never as markup (Qt reads a text that looks like
/// markup as such: a device named "<h1>…" would show a heading): the cut
/// text itself where Qt shows it plain, else escaped as rich text that
/// keeps its blanks and line breaks. Empty stays empty.
[[nodiscard]] QString plainTip(const QString& text);
/// plainTip() while the tooltip setting is on, nothing while it is off:
/// for help handed to Qt other than through setTip().
[[nodiscard]] QString shownTip(const QString& text);
/// Sets the hover help of a plain text (plainTip()), or clears it while the
/// tooltip setting is off. Every tip is plain text: one that sets a part in
/// bold is built from its runs (the overload below), never from markup.
void setTip(QWidget* widget, const QString& text);
/// Hover help with bold runs, each run shown as it is (MarkedText::html()).
/// Not cut: its runs are the application's words around a name already cut.
void setTip(QWidget* widget, const MarkedText& text);
/// Plays the desktop's alert sound.
void beep();

inline const QColor kGreen{52, 199, 89};
inline const QColor kRed{255, 59, 48};
inline const QColor kOrange{255, 149, 0};
inline const QColor kYellow{230, 180, 0};

} // namespace KitLook
