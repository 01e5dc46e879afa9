#pragma once

#include <QLayout>
#include <QList>
#include <QSizeF>
#include <optional>

/// A row of widgets at their own widths, left to right, that goes on in a
/// new row below when the next one no longer fits (at least one per row);
/// each row as high as its highest widget. With a cell, every widget takes
/// that width (strips in columns) or that width and height (tiles) instead.
/// Gaps and cells are points, turned into pixels at the interface scale in
/// force at each layout, so they follow a scale change while shown. Hidden
/// widgets take no place. GUI thread.
///
///     auto* buttons = new FlowRowLayout;
///     buttons->setGaps(6, 6);
///     column->addLayout(buttons);
///
///     auto* tiles = new FlowRowLayout(host);
///     tiles->setCell(170, 170);
///     tiles->setHintColumns(4);
class FlowRowLayout : public QLayout
{
public:
    explicit FlowRowLayout(QWidget* parent = nullptr);
    ~FlowRowLayout() override;

    /// Between two widgets of a row and between two rows, in points.
    void setGaps(double columnGap, double rowGap);
    /// Every widget in a cell this wide and, with a height, this high (points);
    /// none: each at its own width. A fixed width may be wider than the box.
    void setCell(std::optional<double> width, std::optional<double> height = std::nullopt);
    /// The size hint: this many cells (at most as many as are shown) on one
    /// row; none: every widget on one row.
    void setHintColumns(std::optional<int> columns);
    /// The cell in pixels at the scale now in force (0 on a side it leaves free).
    [[nodiscard]] QSize cellSize() const;
    /// Where a widget lower than its row sits: at the row's top (the
    /// default) or, with Qt::AlignVCenter, in its middle, so that a row of
    /// labels, boxes and buttons shares one centre line.
    void setRowAlignment(Qt::Alignment alignment);

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize minimumSize() const override;
    [[nodiscard]] QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    /// Lays out into `rect` (only measures when `apply` is false); the height used.
    int arrange(const QRect& rect, bool apply) const;
    [[nodiscard]] int px(double points) const;
    /// The size an item takes: its hint, or the cell's side where one is set.
    [[nodiscard]] QSize itemSize(const QLayoutItem* item, int areaWidth) const;
    [[nodiscard]] int shownCount() const;

    QList<QLayoutItem*> m_items;
    double m_columnGap = 8;
    double m_rowGap = 8;
    std::optional<double> m_cellWidth;
    std::optional<double> m_cellHeight;
    std::optional<int> m_hintColumns;
    Qt::Alignment m_rowAlignment = Qt::AlignTop;
};
