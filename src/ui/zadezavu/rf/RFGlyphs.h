#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

/// A small drawn symbol of the RF page at a size in points: the kit's
/// symbols (SymbolGlyph) and a few of the page's own ("antenna",
/// "antenna.slash", "scope", "person.2", "lock", "info").
class RFGlyph : public QWidget
{
    Q_OBJECT
public:
    /// An invalid colour draws in the palette's secondary text colour.
    RFGlyph(const QString& name, QColor color, double points, QWidget* parent = nullptr);
    void setSymbol(const QString& name, QColor color);
    [[nodiscard]] QString symbol() const { return m_name; }
    [[nodiscard]] QColor color() const { return m_color; }
    QSize sizeHint() const override;

    /// Draws a symbol of either set into rect.
    static void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QColor m_color;
    double m_points;
};

/// An on/off switch that always shows its owner's value: a click asks for
/// the other state through flipRequested() and changes nothing by itself.
class RFSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    static constexpr double kWidthPoints = 32;

    explicit RFSwitch(QWidget* parent = nullptr);
    void setOn(bool on);
    [[nodiscard]] bool isOn() const { return m_on; }
    QSize sizeHint() const override;

Q_SIGNALS:
    void flipRequested(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_on = false;
};
