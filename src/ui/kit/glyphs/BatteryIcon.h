#pragma once

#include "foundation/kit/BatteryLevel.h"
#include "ui/kit/scale/SizeHintMemo.h"

#include <QWidget>
#include <optional>

/// The small horizontal battery every device family shows: outline, fill
/// and terminal in the class colour (green, yellow, red; grey with a centred
/// dash when unknown), optionally the percentage and runtime beside it, and
/// a tooltip while tooltips are on. A tip its owner sets (setToolTip, in its
/// own words) wins: the icon words its own no more, not even after a font or
/// language change. The class is worked out at every paint, so changed
/// thresholds show at the next redraw.
///
///     auto* icon = new BatteryIcon(85, QStringLiteral("3 h 10 min"), true, 10);
class BatteryIcon final : public QWidget
{
    Q_OBJECT
public:
    /// height: of the symbol in points; every other size follows from it.
    explicit BatteryIcon(std::optional<qint64> percent = std::nullopt,
                         std::optional<QString> runtime = std::nullopt, bool showText = false,
                         double height = 10, QWidget* parent = nullptr);

    void setPercent(std::optional<qint64> percent);
    void setRuntime(std::optional<QString> runtime);
    void setShowText(bool showText);
    /// The symbol's height in points.
    void setSymbolHeight(double height);
    /// The runtime as drawn at the present width: whole, or ending in "…"
    /// where the layout gives less than the hint; none without text or runtime.
    [[nodiscard]] std::optional<QString> shownRuntime() const;
    /// The text's size in points and weight (11 points, regular, unless set).
    void setTextFont(double points, QFont::Weight weight);
    /// Short of room, the text shrinks down to this share of its size
    /// before the runtime gives way (1, no shrinking, unless set).
    void setLeastTextScale(double scale);

    [[nodiscard]] std::optional<qint64> percent() const { return m_percent; }
    [[nodiscard]] BatteryLevel level() const { return BatteryLevel::of(m_percent); }
    /// The colour of a battery class.
    [[nodiscard]] static QColor color(BatteryLevel level, const QPalette& palette);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void refresh();
    [[nodiscard]] QFont textFont() const;
    /// textFont() shrunk as far as the present width asks and allows.
    [[nodiscard]] QFont fittedFont() const;
    /// The width left for the runtime beside the symbol and the percentage.
    [[nodiscard]] int runtimeRoom(const QFontMetrics& metrics) const;

    std::optional<qint64> m_percent;
    std::optional<QString> m_runtime;
    bool m_showText = false;
    double m_height = 10;
    double m_textPoints = 11;
    QFont::Weight m_textWeight = QFont::Normal;
    double m_leastScale = 1;
    bool m_ownerTip = false; ///< the owner set a tip of its own
    bool m_wording = false;  ///< the icon is setting its own tip
    SizeHintMemo m_hint;
};
