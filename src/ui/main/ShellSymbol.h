#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>

class QPainter;

/// The symbols of the main window's bars, pills and forms, drawn with
/// QPainter by their published names ("lock.fill", "xmark",
/// "magnifyingglass", …) so they take any colour on every desktop. Names the
/// kit's SymbolGlyph knows are drawn by it; an unknown name draws a dot.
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
    [[nodiscard]] static QIcon icon(const QString& name, const QColor& color, int size,
                                    double devicePixelRatio = 2.0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QColor m_color;
    double m_sizePt;
};
