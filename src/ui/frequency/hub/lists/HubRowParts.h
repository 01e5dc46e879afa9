#pragma once

#include <QColor>
#include <QFont>
#include <QLayout>
#include <QList>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;

/// A kit symbol in a fixed box of `points` × `points`, in one colour.
class HubGlyph : public QWidget
{
    Q_OBJECT
public:
    HubGlyph(const QString& symbol, const QColor& color, double points, QWidget* parent = nullptr);
    void setSymbol(const QString& symbol, const QColor& color);
    [[nodiscard]] QString symbol() const { return m_symbol; }
    [[nodiscard]] QColor color() const { return m_color; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_color;
    double m_points;
};

/// A symbol and a text beside it, both in the text's colour when given.
class HubBadge : public QWidget
{
    Q_OBJECT
public:
    explicit HubBadge(QWidget* parent = nullptr);
    void set(const QString& symbol, const QColor& color, const QString& text);
    [[nodiscard]] QString text() const;
    [[nodiscard]] HubGlyph* glyph() const { return m_glyph; }

private:
    HubGlyph* m_glyph;
    QLabel* m_text;
};

/// A whole number with − and + beside its label; the buttons stop at the
/// ends of the range and hand the next value to `stepped`, which stores it.
class HubStepper : public QWidget
{
    Q_OBJECT
public:
    HubStepper(int minimum, int maximum, QWidget* parent = nullptr);
    /// Shows the value (its label is built by the caller).
    void setDisplay(int value, const QString& label);
    [[nodiscard]] int value() const { return m_value; }
    [[nodiscard]] QToolButton* downButton() const { return m_down; }
    [[nodiscard]] QToolButton* upButton() const { return m_up; }
    [[nodiscard]] QLabel* label() const { return m_label; }

Q_SIGNALS:
    void stepped(int value);

private:
    int m_min;
    int m_max;
    int m_value = 0;
    QLabel* m_label;
    QToolButton* m_down;
    QToolButton* m_up;
};

/// Cells in as many equal columns of at least `minColumn` points (and the
/// widest cell's preferred width) as the width holds, filled row by row,
/// each row as tall as its tallest cell.
class HubGridLayout : public QLayout
{
public:
    HubGridLayout(double minColumnPoints, double columnGapPoints, double rowGapPoints,
                  QWidget* parent = nullptr);
    ~HubGridLayout() override;

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;
    /// Deletes every cell and its widget.
    void clear();
    /// The number of columns at a width.
    [[nodiscard]] int columnsFor(int width) const;

private:
    int place(const QRect& rect, bool apply) const;

    QList<QLayoutItem*> m_items;
    double m_minColumn;
    double m_columnGap;
    double m_rowGap;
};

/// A horizontal row of a list: no margins, items centred, 6 pt apart.
QWidget* hubListRow(QWidget* parent, const std::function<void(QHBoxLayout*)>& fill);
/// Text sizes of the page's lists, relative to the body text.
inline constexpr double kHubCallout = 12.0 / 13.0;
/// The text size (and, when `mono`, a fixed-pitch face for aligned digits),
/// kept through changes of the interface scale.
void hubFont(QWidget* widget, double relative, QFont::Weight weight = QFont::Normal, bool mono = false);
