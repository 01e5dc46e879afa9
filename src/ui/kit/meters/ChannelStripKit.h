#pragma once

#include "foundation/kit/StripStyle.h"

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <optional>

class QAbstractScrollArea;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QGraphicsOpacityEffect;
class StripHeightMemory;
class StripHeaderWidget;

/// Hands a strip area the dark appearance while "set.stripsAlwaysDark" is
/// on (monitor style) and the inherited one otherwise; follows the setting
/// live. Widgets below ask isDark() which variant of StripPalette to use.
namespace StripColorScheme {
/// Makes `area` follow the setting (idempotent).
void apply(QWidget* area);
/// Whether the widget is drawn in the dark appearance now.
[[nodiscard]] bool isDark(const QWidget* widget);
/// The forced dark palette.
[[nodiscard]] QPalette darkPalette();
/// Fills the view of a strip area with the strips' backdrop
/// (StripPalette::background) of the look it is drawn in at each paint. Not a
/// palette role: one set with a colour of the moment would keep that look
/// after a switch and hand it down to every strip below, whose own colours
/// follow the look they read there.
void paintBackdrop(QAbstractScrollArea* area);
} // namespace StripColorScheme

/// The frame of one channel strip: a 4 pt group-colour bar, a header (alert
/// triangle, status dot, title, accessory, note mark, subtitle line), the
/// page's content with 6 pt padding, and a rounded outline (accent 2.5 pt
/// when selected). Fixed width by size; height from the content, or from
/// the height memory when a height key is set. Setters repaint only when
/// the value changed. GUI thread.
class ChannelStripFrame : public QWidget
{
    Q_OBJECT
public:
    explicit ChannelStripFrame(const QString& title, StripSize size = StripSize::normal,
                               QWidget* parent = nullptr);
    ~ChannelStripFrame() override;

    void setTitle(const QString& title);
    void setSubtitle(const std::optional<QString>& subtitle);
    void setGroupColor(const std::optional<QColor>& color);
    void setStripAlert(const std::optional<StripAlert>& alert);
    void setSelected(bool selected);
    void setSize(StripSize size);
    void setNote(const std::optional<QString>& note);
    void setStatusDot(const std::optional<QColor>& color);
    void setStatusTip(const std::optional<QString>& tip);
    /// A small widget after the title (taken over).
    void setTitleAccessory(QWidget* accessory);
    void setDimmed(bool dimmed);
    /// The page's rows (taken over; replaces earlier content).
    void setContent(QWidget* content);
    /// Joins a height group ("axient.compact"); empty key leaves it.
    void setHeightKey(const QString& key, StripHeightMemory* memory = nullptr);

    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] const std::optional<QString>& subtitle() const { return m_subtitle; }
    [[nodiscard]] const std::optional<StripAlert>& stripAlert() const { return m_alert; }
    [[nodiscard]] bool isSelected() const { return m_selected; }
    [[nodiscard]] StripSize size() const { return m_size; }
    [[nodiscard]] bool isDimmed() const { return m_dimmed; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    /// The header's hover text now (empty with tooltips off).
    [[nodiscard]] QString headerTip() const;
    /// The header's rectangle in the frame.
    [[nodiscard]] QRect headerRect() const;
    /// The natural height (points) this strip reports to its height group.
    [[nodiscard]] double naturalHeightPt() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class StripHeaderWidget;
    void applyMetrics();
    void reportHeight();
    void applyStoredHeight();

    QString m_title;
    std::optional<QString> m_subtitle;
    std::optional<QColor> m_groupColor;
    std::optional<StripAlert> m_alert;
    bool m_selected = false;
    StripSize m_size;
    std::optional<QString> m_note;
    std::optional<QColor> m_statusDot;
    std::optional<QString> m_statusTip;
    bool m_dimmed = false;
    QString m_heightKey;
    QPointer<StripHeightMemory> m_memory;

    QVBoxLayout* m_layout = nullptr;
    StripHeaderWidget* m_header = nullptr;
    QWidget* m_contentBox = nullptr;
    QVBoxLayout* m_contentLayout = nullptr;
    QPointer<QWidget> m_content;
    QGraphicsOpacityEffect* m_dimEffect = nullptr;
    bool m_reporting = false;
};

/// The bar above a page's strips: the summary items joined by " · " and,
/// with an action, an "Identify all" button.
class StripSummaryBar : public QWidget
{
    Q_OBJECT
public:
    explicit StripSummaryBar(QWidget* parent = nullptr);
    void setItems(const QStringList& items);
    /// Shows the identify button when set; nullptr hides it.
    void setOnIdentifyAll(std::function<void()> action);
    [[nodiscard]] QString text() const;
    [[nodiscard]] QToolButton* identifyButton() const { return m_identify; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void applyMetrics();
    QLabel* m_label = nullptr;
    QToolButton* m_identify = nullptr;
    std::function<void()> m_action;
};

/// Small drawn symbols of the kit (the design's system symbols).
namespace KitSymbols {
void warningTriangle(QPainter& p, const QRectF& box, const QColor& color);
void tortoise(QPainter& p, const QRectF& box, const QColor& color);
void lightbulb(QPainter& p, const QRectF& box, const QColor& color);
} // namespace KitSymbols
