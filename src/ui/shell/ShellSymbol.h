#pragma once

#include <QColor>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>

class QPainter;

/// A symbol of the main window's bars, pills and forms ("lock.fill",
/// "xmark", "magnifyingglass", …) in a fixed square that follows the
/// interface scale, drawn by the kit's SymbolGlyph: in a fixed colour (a
/// signal colour), or in an ink worked out from its palette each time it is
/// drawn (the accent, the secondary text), which follows a switch between
/// light and dark.
class ShellSymbol : public QWidget
{
    Q_OBJECT
public:
    using Ink = std::function<QColor(const QPalette&)>;

    /// sizePt: the side in points (scaled with the widget).
    ShellSymbol(const QString& name, QColor color, double sizePt, QWidget* parent = nullptr);
    ShellSymbol(const QString& name, Ink ink, double sizePt, QWidget* parent = nullptr);
    void setSymbol(const QString& name, QColor color);
    void setSymbol(const QString& name, Ink ink);
    /// The palette's accent (selection) colour, as an ink.
    [[nodiscard]] static QColor accent(const QPalette& palette);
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
    Ink m_ink;
    double m_sizePt;
};
