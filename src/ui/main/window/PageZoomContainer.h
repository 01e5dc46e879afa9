#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class ClockTimer;
class QLabel;
class QScrollArea;
class ZoomController;

/// Shows a page of the detail column zoomed: the page is laid out larger by
/// the interface scale times the page zoom (through metrics: its font and
/// fixed sizes scale), scrolls when it no longer fits, and a short badge
/// names the zoom. Ctrl + wheel and pinch over the page zoom it around the
/// pointer (ZoomController); the owner stores each new zoom and hands it
/// back through setScale().
class PageZoomContainer : public QWidget
{
    Q_OBJECT
public:
    static constexpr qint64 kBadgeMs = 1200;

    /// page: taken over; onChange: gets every zoom the controller decides.
    PageZoomContainer(QWidget* page, double scale, std::function<void(double)> onChange,
                      QWidget* parent = nullptr);
    ~PageZoomContainer() override;

    [[nodiscard]] double scale() const { return m_scale; }
    /// A new zoom from the owner (stored, or a menu command).
    void setScale(double scale);
    void setOnChange(std::function<void(double)> onChange);

    [[nodiscard]] QWidget* page() const { return m_page; }
    [[nodiscard]] QScrollArea* scrollArea() const { return m_scroll; }
    /// The scrolled document (the page fills it).
    [[nodiscard]] QWidget* document() const { return m_document; }
    [[nodiscard]] ZoomController* controller() const { return m_controller; }
    [[nodiscard]] bool badgeVisible() const;
    [[nodiscard]] QString badgeText() const;
    /// The interface scale the page is laid out with: the factor in force
    /// where the container sits (its scaled root's, else the window-wide one).
    [[nodiscard]] double interfaceScale() const;
    /// The document size for a zoom in the current visible area.
    [[nodiscard]] QSizeF documentSizeFor(double zoom) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void relayout();
    void showBadge();
    void placeBadge();

    QWidget* m_page = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_document = nullptr;
    QLabel* m_badge = nullptr;
    ClockTimer* m_badgeTimer = nullptr;
    ZoomController* m_controller = nullptr;
    double m_scale = 1.0;
    std::function<void(double)> m_onChange;
};
