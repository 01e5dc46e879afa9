#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

class QDialog;

/// Shows a dialog as a sheet of a window: inside the host widget, on a
/// panel of its own (window background, border, shadow) over a dimmed
/// backdrop that covers the host's view and takes every click and wheel
/// turn, so nothing of the page beneath shows through or reacts. The view
/// is the part of the host its window shows: all of it for a window's
/// root, the visible part for a page in a scroll area (a page wider than
/// its view at a large interface size), followed as it scrolls or its
/// holders resize, and found again once a host made outside the window is
/// placed in it. The panel takes the size the dialog asks for within the
/// view, centred across it and hanging from the top inset, so a tall sheet
/// never covers the header above that line; content that does not fit is
/// the dialog's to scroll. A dialog resized before it is
/// presented keeps the size it sets itself; any other is as large as its parts
/// ask (its size hint within its bounds), asked again after a scale or language
/// change, so it looks as it does when made anew. In between it grows when its
/// parts ask for more and never shrinks, so its buttons do not jump.
/// A dialog scaled to fit its room (a fitScreen root) is fitted to the host's
/// free area below the top inset, again whenever the host resizes.
/// A host in a small window of its own (a dialog, not the main window) that
/// cannot hold the panel grows its window, within the window's screen, and
/// gives it back its place once the sheet ends.
///
/// The overlay owns the dialog and deletes itself (and the dialog) once the
/// dialog is finished or hidden. GUI thread.
class SheetOverlay final : public QWidget
{
    Q_OBJECT
public:
    /// Presents the dialog (reparented into the overlay) and shows it with
    /// QDialog::open(). Several overlays stack; the newest lies on top, and
    /// all of them over what the host makes after them (its page made anew
    /// in another language), which would otherwise cover them. A
    /// main window as host stands for its central widget, so the menu bar
    /// stays in sight and usable.
    static SheetOverlay* present(QDialog* dialog, QWidget* host);
    /// Marks a header (a page's toolbar) that sheets hang below unless told
    /// otherwise (setTopInset): its title stays readable over the backdrop.
    static void markHeader(QWidget* header);
    ~SheetOverlay() override;

    [[nodiscard]] QDialog* dialog() const { return m_dialog; }
    /// The panel's place inside the host.
    [[nodiscard]] QRect panelRect() const;
    /// The part of `host` its window shows, in the host's coordinates: its
    /// rectangle clipped by every widget holding it (none while it is outside
    /// a shown window; then the whole rectangle).
    [[nodiscard]] static QRect shownPart(const QWidget* host);
    /// The host's top band the panel stays below (a header), in host pixels.
    void setTopInset(std::function<int()> inset);
    /// Places the panel again (the host's header moved).
    void relayout();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    SheetOverlay(QDialog* dialog, QWidget* host);
    /// Grows the host's own window (never the main window) until the host
    /// holds `room`, as far as the window's screen allows.
    void growWindow(const QSize& room);
    /// Raises the host's sheets over its other children, keeping their own order.
    static void keepOnTop(QWidget* host);
    void restoreWindow();
    /// Watches the widgets holding the host (their moves and resizes move the view), again after a new
    /// parent.
    void watchHolders();
    /// The panel's size before the host's bounds: what the dialog asks for within its own.
    [[nodiscard]] QSize wish() const;
    /// The sheet is over: hides and goes (once).
    void end();

    QPointer<QDialog> m_dialog;
    const QObject* m_dialogObject; ///< the dialog, to know it by in the events it sends
    QPointer<QWidget> m_host;
    QList<QPointer<QWidget>> m_holders; ///< the host and the widgets holding it, up to its window
    std::function<int()> m_topInset;
    QSize m_wanted;           ///< the size the dialog set itself last, or what its parts asked when placed
    bool m_ownSize = false;   ///< the dialog sizes itself (it was resized before it was presented)
    double m_askedFactor = 0; ///< the scale its parts were asked at, none yet
    int m_askedLanguage = -1; ///< and the language
    QSize m_placedWish;       ///< wish() when the panel was last placed
    bool m_placing = false;
    bool m_ended = false;
    QPointer<QWidget> m_grown;
    QRect m_grownFrom;
};
