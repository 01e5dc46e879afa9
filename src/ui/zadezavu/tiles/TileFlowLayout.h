#pragma once

#include <QLayout>
#include <QList>
#include <QSize>

/// Lays its widgets out in rows of equal cells, left to right, as many per
/// row as fit (at least one), 12 points apart; its height follows its width.
/// The cell size is set by the owner (TileLayout) in points and turned into
/// pixels at the interface scale in force at each layout, so the cells follow
/// a scale change while shown. GUI thread.
class TileFlowLayout : public QLayout
{
public:
    explicit TileFlowLayout(QWidget* parent = nullptr);
    ~TileFlowLayout() override;

    /// In points.
    void setCell(QSizeF points);
    void setGap(double points);
    /// The cell in pixels at the scale now in force.
    [[nodiscard]] QSize cellSize() const;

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
    [[nodiscard]] int columnsFor(int width) const;
    [[nodiscard]] int shownCount() const;
    [[nodiscard]] int gapPixels() const;

    QList<QLayoutItem*> m_items;
    QSizeF m_cell{170, 170};
    double m_gap = 12;
};
