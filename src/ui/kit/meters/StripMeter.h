#pragma once

#include "foundation/kit/StripMeterMath.h"
#include "foundation/kit/StripStyle.h"

#include <QWidget>
#include <optional>
#include <utility>

class ClockTimer;

/// The small vertical level meter of a channel strip: clip lamp, column
/// (bar or LEDs by "set.stripLED", zone colours, −6/−3 dBFS marks for
/// audio, peak-hold tick), caption and readout. The column rises within
/// 50 ms and falls over 300 ms; its own peak hold ("set.peakHold", 1.5 s
/// when unset) is looked at on every value change. Only the parts that
/// changed are repainted. GUI thread; timing through the shared Clock.
class StripMeter : public QWidget
{
    Q_OBJECT
public:
    StripMeter(MeterRange range, const QString& label, StripSize size, StripMeterStyle style,
               QWidget* parent = nullptr);
    ~StripMeter() override;

    void setValue(std::optional<double> value);
    /// A peak given by the caller replaces the meter's own hold.
    void setPeak(std::optional<double> peak);
    void setClip(bool clip);
    void setActive(std::optional<bool> active);
    void setLabel(const QString& label);
    void setSize(StripSize size);
    void setRange(MeterRange range);
    void setMeterStyle(StripMeterStyle style);

    [[nodiscard]] std::optional<double> value() const { return m_value; }
    /// The held value drawn as the tick (caller's peak or own hold).
    [[nodiscard]] std::optional<double> heldValue() const;
    /// The column's shown fraction now (it follows the value animated).
    [[nodiscard]] double drawnFraction() const;
    [[nodiscard]] QString readoutText() const { return StripMeterMath::readout(m_value); }
    [[nodiscard]] bool animating() const;
    /// Column rectangle in widget coordinates.
    [[nodiscard]] QRectF columnRect() const;
    /// The caption's and the readout's fonts now: the body font, made
    /// smaller (down to 0.6) while the text does not fit the meter's width.
    [[nodiscard]] QFont captionFont() const;
    [[nodiscard]] QFont readoutFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    /// What the column shows at a moment, in device pixels: a frame of the
    /// animation that changes none of it is not painted.
    struct ColumnLook
    {
        long bar = -1;
        long held = -1;
        int lit = -1;
        int zone = -1;
        bool running = false;
        friend bool operator==(const ColumnLook&, const ColumnLook&) = default;
    };
    [[nodiscard]] ColumnLook columnLook(qint64 now) const;
    void startAnimation();
    void tick();
    [[nodiscard]] QColor zoneColor(MeterZone zone) const;
    [[nodiscard]] QFont bodyFont() const;
    /// The body font with digits of one width, so a changing reading stays put.
    [[nodiscard]] QFont digitsFont() const;
    /// The last font fitted to a text and width: the caption and readout are
    /// asked for on every frame, mostly with the same ones.
    struct FittedFont
    {
        QFont base;
        QString text;
        double width = -1;
        QFont font;
    };
    [[nodiscard]] static QFont fitted(FittedFont& last, const QFont& base, const QString& text, double width);
    mutable FittedFont m_captionFit;
    mutable FittedFont m_readoutFit;
    /// The body font the digits font was made for, and that font.
    mutable std::optional<std::pair<QFont, QFont>> m_digits;
    [[nodiscard]] QRect readoutRect() const;
    [[nodiscard]] QRect captionRect() const;
    [[nodiscard]] QRect lampRect() const;

    std::optional<double> m_value;
    MeterRange m_range;
    std::optional<double> m_peak;
    bool m_clip = false;
    QString m_label;
    StripSize m_size;
    StripMeterStyle m_style;
    std::optional<bool> m_active;
    bool m_appeared = false;

    MeterTween m_drawn;
    PeakHold m_hold;
    MeterTween m_holdTween;
    ClockTimer* m_timer = nullptr;
    ColumnLook m_painted;
};

/// The scale numbers beside a meter, lined up with its column.
class StripScale : public QWidget
{
    Q_OBJECT
public:
    StripScale(QList<double> marks, MeterRange range, StripSize size, QWidget* parent = nullptr);
    std::function<QString(double)> format = [](double v) { return QString::asprintf("%.0f", v); };
    /// Where the label of mark is drawn (right-aligned); empty for an empty range.
    [[nodiscard]] QRectF labelRect(double mark) const;
    /// Tall enough for the lowest label, which hangs below the column.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] QFont labelFont() const;
    /// Top of the label of mark: centred on the mark's height in the column.
    [[nodiscard]] double labelTop(double mark) const;

    QList<double> m_marks;
    MeterRange m_range;
    StripSize m_size;
};
