#pragma once

#include <QFont>
#include <QString>
#include <functional>

class ElidedLabel;
class QAbstractButton;
class QAction;
class QLabel;
class QMenu;
class QWidget;

/// How a name a peer sent (a device's, a receiver's, a charger's) shows on
/// one line, on every page: whole up to a width no name of a device needs,
/// cut at its end with "…" beyond it, and then whole in the label's hover
/// help, cut there as every tip is. A device can send a name of any length:
/// without a bound, one long name pushes every other chip or tile out of
/// reach. Plain text; the font is the caller's. GUI thread.
///
///     m_name = PeerName::label(this);
///     m_name->setFullText(receiver.name);
namespace PeerName {

/// The widest a name is shown, in points (following the interface scale).
inline constexpr double kWidestPt = 360;

/// A label that grows with its text up to `widestPt` points and cuts it
/// beyond (ElidedLabel::setFullText() sets the name).
[[nodiscard]] ElidedLabel* label(QWidget* parent, double widestPt = kWidestPt);
/// The same rule on a label made elsewhere (one of several lines, say).
void follow(ElidedLabel* label, double widestPt = kWidestPt);
/// label() holding the name, in a size relative to the body text that
/// follows the interface scale, in the secondary colour when asked: what
/// PlainLabel::make() is for other texts.
[[nodiscard]] ElidedLabel* make(const QString& name, QWidget* parent, double relative = 1.0,
                                bool secondary = false, QFont::Weight weight = QFont::Normal);

/// What a sentence makes of the (cut) name: "Remove " + name + "?", say.
using Around = std::function<QString(const QString&)>;

/// The name as one line of `font` shows it at `owner`'s scale: whole up to
/// `widestPt` points, cut at its end with "…" beyond (through TextFit).
[[nodiscard]] QString cut(const QWidget* owner, const QFont& font, const QString& name,
                          double widestPt = kWidestPt);
/// Shows on the label the text `around` makes of the name cut() in the
/// label's font, again whenever its font or scale changes; while the name
/// is cut, the whole of it is the label's hover help. Plain text.
void show(QLabel* label, const QString& name, Around around = {});
/// The same on a button, check box or tool button, whose "&" reads as
/// itself (KitText::buttonText()); its hover help stays the caller's (it
/// names the whole name where the button needs one).
void show(QAbstractButton* button, const QString& name, Around around = {});
/// A menu entry holding the name: its text what `around` makes of the name
/// cut() in the menu's font, "&" read as itself; the whole name its hover
/// help while cut.
QAction* addEntry(QMenu* menu, const QString& name, Around around = {});

} // namespace PeerName
