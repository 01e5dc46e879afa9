#pragma once

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QList>
#include <QString>

class QWidget;

/// The one way a widget shortens a text it shows for want of room, with an
/// ellipsis at its end or in its middle, and what a layout check reads of
/// it. While recording is on (a self-check switches it on), each widget
/// keeps by place the texts it last showed shortened where its design does
/// not let them be; off, as the application normally runs, nothing is kept.
/// A widget whose design lets its own text be shortened (a label cut to its
/// column, say) says so once with allowShortening(); a label that draws its
/// own fitted text says so with drawsOwnText(). ElidedLabel (and so every
/// peer's name, PeerName) cuts through here too, noting nothing: it shows
/// what it cut as its text, where a check reads it. GUI thread.
///
///     p.drawText(box, TextFit::elided(this, 0, QFontMetricsF(font), name, box.width()));
///     p.drawText(box, TextFit::elided(this, 1, QFontMetricsF(font), title, box.width(),
///                                     TextFit::Shortening::allowed));
namespace TextFit {

/// Whether the design lets the text be shortened where it is shown.
enum class Shortening { never, allowed };

/// One text shown shortened: what it is whole, and the room it had and needed (pixels).
struct Cut
{
    QString text;
    int shown = 0;
    int need = 0;
};

/// `text` as it fits `width` in `metrics` (whole when it does), noted on
/// `owner` at `place` while recording.
[[nodiscard]] QString elided(const QWidget* owner, int place, const QFontMetricsF& metrics,
                             const QString& text, qreal width, Shortening shortening = Shortening::never,
                             Qt::TextElideMode mode = Qt::ElideRight);
/// The same in whole pixels.
[[nodiscard]] QString elided(const QWidget* owner, int place, const QFontMetrics& metrics,
                             const QString& text, int width, Shortening shortening = Shortening::never,
                             Qt::TextElideMode mode = Qt::ElideRight);

/// `text`, shown whole where its owner measured that it fits (a cut noted
/// at `place` earlier goes, as after elided() with room enough).
[[nodiscard]] QString whole(const QWidget* owner, int place, const QString& text);

void setRecording(bool on);
[[nodiscard]] bool recording();
/// The texts `owner` showed shortened where it may not, by place.
[[nodiscard]] QList<Cut> cuts(const QWidget* owner);

/// The widget's own text may be shown shortened (its design says so).
void allowShortening(QWidget* widget);
[[nodiscard]] bool shorteningAllowed(const QWidget* widget);
/// A label that draws its text itself, fitted to its room (shrunk, then
/// shortened through elided()): what it cuts is in cuts(), not in how its
/// text() compares with its width.
void drawsOwnText(QWidget* widget);
[[nodiscard]] bool drawnOwnText(const QWidget* widget);

} // namespace TextFit
