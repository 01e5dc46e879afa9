#pragma once

#include <QFont>
#include <QString>
#include <functional>

class QLabel;
class QMessageBox;
class QWidget;

/// Labels of plain text in the kit's text sizes.
namespace KitText {

/// A label that shows the text as it is (never as markup), in a size
/// relative to the body text (UIScale::kCallout, …) that follows the
/// interface scale; secondary: in the lesser text colour, also after a
/// palette change.
[[nodiscard]] QLabel* label(const QString& text, double relative, QFont::Weight weight, bool secondary,
                            QWidget* parent);

/// `text` as the text of a button, check box, tool button or menu entry
/// shows it as it is: each "&" doubled, so that none is read as a keyboard
/// mnemonic (the "&" would vanish and underline the next character). For
/// every such text that holds a peer's, a file's or the user's words.
[[nodiscard]] QString buttonText(QString text);

/// Shows every text of the message box as it is, never as markup: its
/// text and its informative text (which Qt leaves to read markup whatever
/// the box's format). Call once its texts are set.
void plainMessage(QMessageBox* box);

/// Runs `apply` now and again after every change of the interface language
/// the widget is told of: for texts set in code on a view that stays open
/// through the change (a sheet over a page the shell makes anew), which would
/// otherwise keep the language it was made in.
void followLanguage(QWidget* widget, std::function<void()> apply);

/// The font in the desktop's fixed-pitch family, its size and weight kept:
/// for numbers that change while shown (meters, read-outs, a zoom badge),
/// whose digits must not make the text jitter, and for text read sign by
/// sign (addresses, a PIN, logs, raw bytes). A style hint alone does not do
/// it: it only picks a face when the named family is missing. Where that
/// family's digits are not one width, the first fixed-pitch family whose
/// digits are is named before it.
[[nodiscard]] QFont steadyDigits(QFont font);

/// Gives the widget steadyDigits() of textFont() now and again whenever its
/// scale may have changed; replaces its followText().
void followDigits(QWidget* widget, double relative, QFont::Weight weight = QFont::Normal);

} // namespace KitText
