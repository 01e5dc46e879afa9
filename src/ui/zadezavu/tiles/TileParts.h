#pragma once

#include "zadezavu/shell/tiles/TileTexts.h"

#include <QColor>
#include <QLabel>
#include <QWidget>

/// The colour of a tile's colour class for a widget's palette.
[[nodiscard]] QColor tileToneColor(TileTone tone, const QWidget* widget);

/// A one-line plain-text label that, when its text does not fit, first
/// shrinks the font down to a share of its size and only then elides.
class ShrinkLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ShrinkLabel(double minimumScale, QWidget* parent = nullptr);
    QSize minimumSizeHint() const override;
    /// The font size the text is drawn at now (points of the widget's font).
    [[nodiscard]] double drawnPointSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QFont fittedFont() const;
    double m_minimumScale;
};

/// A painted sign of the tile (symbols the kit's glyph set lacks):
/// "wave.3.right", "lock.fill", "battery.75percent", in a colour.
class TileSymbol : public QWidget
{
    Q_OBJECT
public:
    TileSymbol(QString name, double sizePt, QWidget* parent = nullptr);
    void setColor(const QColor& color);
    void setSizePt(double sizePt);
    [[nodiscard]] QColor color() const { return m_color; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    double m_sizePt;
    QColor m_color;
};
