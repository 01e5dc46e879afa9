#pragma once

#include "ui/kit/scale/SizeHintMemo.h"

#include <QWidget>
#include <optional>

/// A microphone low-cut setting drawn as a small high-pass curve beside its
/// frequency ("OFF" or "–" dimmed when it cuts nothing). Tip: lowCutTip().
/// GUI thread.
class LowCutGlyph : public QWidget
{
    Q_OBJECT
public:
    explicit LowCutGlyph(QWidget* parent = nullptr);
    void setValue(std::optional<qint64> hz, bool off);
    [[nodiscard]] bool isDimmed() const;
    /// The text beside the curve: "OFF", "–" or the frequency.
    [[nodiscard]] QString text() const;
    QSize sizeHint() const override;

    /// Draws the curve into rect in color (shared with menu rows).
    static void paintCurve(QPainter& painter, const QRectF& rect, std::optional<qint64> hz, bool off,
                           const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::optional<qint64> m_hz;
    bool m_off = false;
    SizeHintMemo m_hint;
};
