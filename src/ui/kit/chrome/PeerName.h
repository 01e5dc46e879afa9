#pragma once

#include <QFont>
#include <QString>

class ElidedLabel;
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

} // namespace PeerName
