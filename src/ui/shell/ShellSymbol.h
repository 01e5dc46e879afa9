#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

class QPainter;

/// A symbol of the main window's bars, pills and forms ("lock.fill",
/// "xmark", "magnifyingglass", …) in a fixed square that follows the
/// interface scale, drawn by the kit's SymbolGlyph.
class ShellSymbol : public QWidget
{
    Q_OBJECT
public:
    /// sizePt: the side in points (scaled with the widget).
    ShellSymbol(const QString& name, QColor color, double sizePt, QWidget* parent = nullptr);
    void setSymbol(const QString& name, QColor color);
    [[nodiscard]] QString symbol() const { return m_name; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static void paint(QPainter& painter, const QString& name, const QRectF& rect, const QColor& color);
    /// The kit's icon, drawn for a high-density screen unless told otherwise.
    [[nodiscard]] static QIcon icon(const QString& name, const QColor& color, int size,
                                    double devicePixelRatio = 2.0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QColor m_color;
    double m_sizePt;
};
