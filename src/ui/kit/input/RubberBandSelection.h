#pragma once

#include "foundation/kit/RubberBandTracker.h"

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>

/// Rubber-band selection over a grid of channel strips. Watches the left
/// mouse button application-wide (only presses in the grid's own window
/// count) so the strips keep their own clicks, double-clicks, menus and
/// drags; a press on empty space of the start area draws a translucent
/// accent band over the grid and selects the strips it touches. Shift at
/// the press adds to the selection, Ctrl toggles against it. GUI thread.
///
///     auto* band = new RubberBandSelection(grid, QStringLiteral("ewdxGrid"));
///     band->getSelection = [&] { return page.selection(); };
///     band->setSelection = [&](const StripIdSet& s) { page.setSelection(s); };
///     band->reportStrip(strip, id);
class RubberBandSelection : public QObject
{
    Q_OBJECT
public:
    /// grid: the widget holding the strips (not owned; this object becomes its child).
    RubberBandSelection(QWidget* grid, const QString& space);
    ~RubberBandSelection() override;

    std::function<StripIdSet()> getSelection = [] { return StripIdSet{}; };
    std::function<void(const StripIdSet&)> setSelection = [](const StripIdSet&) {};

    /// A strip of the grid and its identifier; its frame is read from the
    /// layout whenever a band may start.
    void reportStrip(QWidget* strip, const QString& id);
    void removeStrip(const QString& id);
    /// Widens where this grid's band may start (the page's scroll area;
    /// not owned, counts while it lives in the grid's window).
    void setStartArea(QWidget* area) { m_startArea = area; }

    [[nodiscard]] RubberBandTracker& tracker() { return m_tracker; }
    [[nodiscard]] std::optional<QRectF> bandRect() const { return m_rect; }
    /// Whether the last press drew a band, kept until the next press: the
    /// release of a band reaches the page after the band is gone, and is
    /// no click on empty space.
    [[nodiscard]] bool drewBand() const { return m_drew; }
    [[nodiscard]] bool installed() const { return m_installed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void install();
    void uninstall();
    void refreshFrames();
    [[nodiscard]] std::optional<QPointF> windowPoint(QObject* receiver, const QPointF& local) const;

    QPointer<QWidget> m_grid;
    QPointer<QWidget> m_startArea;
    RubberBandTracker m_tracker;
    QHash<QString, QPointer<QWidget>> m_strips;
    QWidget* m_overlay = nullptr;
    std::optional<QRectF> m_rect;
    bool m_installed = false;
    bool m_drew = false;
    struct Seen
    {
        int type = 0;
        quint64 timestamp = 0;
        QPointF global;
    } m_last;
};
