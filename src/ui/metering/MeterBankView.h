#pragma once

#include "devices/MeterStore.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QWidget>
#include <optional>

class QPainter;

/// One bank of vertical meters of the audio metering page: its title, the
/// scale, one column per channel (the bar the RMS level, a 2-point line the
/// peak, on MeterScale's non-linear scale) and the channel numbers, all
/// painted in one pass. Dimmed to 40 % when the interface's card is absent
/// and to 50 % when the meters hold no such bank. GUI thread.
class MeterBankView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kSurfaceHeightPt = 180;
    static constexpr double kScaleWidthPt = 28;

    MeterBankView(QString title, std::optional<MeterBank> bank, int channels, bool absent,
                  QWidget* parent = nullptr);

    void setBank(std::optional<MeterBank> bank);
    [[nodiscard]] const QString& title() const { return m_title; }
    [[nodiscard]] const std::optional<MeterBank>& bank() const { return m_bank; }
    [[nodiscard]] int channels() const { return m_channels; }
    [[nodiscard]] bool absent() const { return m_absent; }
    /// 0.4 without the card, 0.5 without the bank, else 1.
    [[nodiscard]] double opacity() const;
    /// Whether the title row says there is no data (a present card without the bank).
    [[nodiscard]] bool showsNoDataNote() const { return !m_bank && !m_absent; }
    /// The channel numbers under the columns, "1" to channels().
    [[nodiscard]] QStringList channelNumbers() const;

    /// What one channel draws on a surface of the given size: the bar (none
    /// while it would be 0.5 or less high) and the peak line with its colour.
    struct Column
    {
        std::optional<QRectF> bar;
        QRectF peakLine;
        QColor peakColor;
    };
    /// The columns of the channels the bank holds, in channel order; the
    /// peak line (2 points high) takes the accent colour at and below -120 dBFS.
    [[nodiscard]] static QList<Column> columns(const std::optional<MeterBank>& bank, int channels,
                                               QSizeF surface, const QColor& accent, double pointPx = 1);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateTip();
    /// The bank drawing: ticks, separators, bars and peak lines.
    void draw(QPainter& painter, QSizeF size) const;

    QString m_title;
    std::optional<MeterBank> m_bank;
    int m_channels = 0;
    bool m_absent = false;
};
