#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <functional>
#include <optional>

class QScrollArea;
class QWidget;

/// Turns Ctrl + wheel and pinch input over one zoom container's page into
/// zoom requests, clamps them, and moves the scroll position so that the
/// page point under the pointer (else the centre) stays where it is. It
/// sees the container only as its scroll area (whose widget is the zoomed
/// document) and the document size a zoom gives.
///
/// Points and offsets are top-left based, in the container's visible area.
/// Installed (an application event filter) while the container is shown.
/// GUI thread.
class ZoomController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kApplyAttempts = 18;
    static constexpr qint64 kApplyRetryMs = 8;

    /// documentSizeFor: the document's size at a zoom in the current visible area.
    ZoomController(QScrollArea* area, std::function<QSizeF(double)> documentSizeFor, QObject* parent);
    ~ZoomController() override;

    /// The controller of the container shown most recently (self-checks).
    [[nodiscard]] static ZoomController* last();
    static void setLast(ZoomController* controller);

    void install();
    void uninstall();
    [[nodiscard]] bool isInstalled() const { return m_installed; }

    [[nodiscard]] double scale() const { return m_scale; }
    void setScale(double scale) { m_scale = scale; }
    void setOnChange(std::function<void(double)> onChange) { m_onChange = std::move(onChange); }

    /// Handles an input event; true when it was consumed.
    bool handle(QEvent* event);
    /// A wanted zoom: clamped, applied and reported (nothing within 0.0001).
    void request(double wanted);
    /// Computes the offset that keeps the anchor still from a to b and applies it.
    void zoomChanged(double from, double to);

    /// The pointer in the visible area; nothing outside it.
    [[nodiscard]] std::optional<QPointF> cursorPoint() const;
    /// A pointer position forced by tests and self-checks.
    void setTestCursor(std::optional<QPointF> point) { m_testCursor = point; }
    [[nodiscard]] QPointF currentOffset() const;
    void setOffset(QPointF offset);
    [[nodiscard]] std::optional<QPointF> pending() const { return m_pending; }
    /// Applies the waiting offset once the document has the expected size.
    void applyPending(QSizeF expected);
    [[nodiscard]] bool documentMatches(QSizeF size) const;
    [[nodiscard]] QString debugState() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void retry(int attempt);

    QPointer<QScrollArea> m_area;
    std::function<QSizeF(double)> m_documentSizeFor;
    double m_scale = 1.0;
    std::function<void(double)> m_onChange;
    bool m_installed = false;
    std::optional<QPointF> m_pending;
    std::optional<QPointF> m_gestureAnchor;
    std::optional<QPointF> m_testCursor;
    QSizeF m_pendingSize;
    /// The offset last set, before and after its rounding to the scroll bars.
    struct SetOffset
    {
        QPointF exact;
        QPoint rounded;
    };
    std::optional<SetOffset> m_setOffset;
    bool m_retrying = false;
};
