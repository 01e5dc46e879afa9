#pragma once

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

using StripIdSet = QSet<QString>;

/// Turns the window's left-mouse events into a band rectangle and a strip
/// selection. All points and rectangles are in window coordinates (origin
/// top left of the content, y down). The widget side feeds it events and
/// wires the callbacks; this class knows no widgets.
///
/// A press on empty space inside the start region starts a band; a press on
/// a strip starts nothing (the strip handles it). Modifiers count only at
/// the press: toggle (Ctrl) flips strips under the band against the
/// selection at the press, add (Shift) adds to it, neither replaces it.
class RubberBandTracker
{
public:
    /// Beyond this distance (points, either axis) a drag draws a band.
    static constexpr double kDragThreshold = 3.0;

    QRectF gridFrame;
    /// Where a band may start when the page widens it beyond the grid (its
    /// scroll area); nothing: the grid frame.
    std::optional<QRectF> startFrame;
    /// The page's name for the band ("ewdxGrid"), for the debug lines.
    QString space;
    QHash<QString, QRectF> frames;
    std::function<StripIdSet()> getSelection = [] { return StripIdSet{}; };
    std::function<void(const StripIdSet&)> setSelection = [](const StripIdSet&) {};
    std::function<void(std::optional<QRectF>)> onRect = [](std::optional<QRectF>) {};
    /// Where "RB_DEBUG" lines go; standard error by default.
    std::function<void(const QByteArray&)> debugSink;

    /// Describes the windows for the debug event line.
    struct WindowInfo
    {
        QString eventWindow;   ///< "ClassName#number", empty: no window
        QString trackerWindow; ///< "#number", empty: probe or its window gone
    };

    /// p: the press in window coordinates, nothing when it is not in the
    /// tracker's window.
    void mouseDown(std::optional<QPointF> p, bool toggle, bool add, const WindowInfo& info = {});
    void mouseDragged(std::optional<QPointF> p);
    void mouseUp();
    /// Back to idle and the band removed (the page went away).
    void cancel();

    [[nodiscard]] bool banding() const { return m_start.has_value(); }
    /// Set when a band starts; the rubber-band self-check clears it before
    /// each drag.
    bool started = false;
    /// The selection the last band set.
    [[nodiscard]] const StripIdSet& lastSelection() const { return m_lastSelection; }
    [[nodiscard]] QRectF startArea() const;

    /// The selection a band over `hits` gives, from the selection at the press.
    [[nodiscard]] static StripIdSet combine(const StripIdSet& base, const StripIdSet& hits, bool toggle,
                                            bool add);
    /// Shortest decimal with at least one digit after the point: 12 → "12.0".
    [[nodiscard]] static QString debugNumber(double v);

private:
    void debug(const QString& line) const;

    std::optional<QPointF> m_start;
    StripIdSet m_base;
    StripIdSet m_lastSelection;
    bool m_toggle = false;
    bool m_add = false;
};
