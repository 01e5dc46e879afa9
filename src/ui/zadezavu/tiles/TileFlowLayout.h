#pragma once

#include <QLayout>
#include <QList>
#include <QSize>

/// Lays its widgets out in rows of equal cells, left to right, as many per
/// row as fit (at least one), 12 points apart; its height follows its width.
/// The cell size is set by the owner (TileLayout). GUI thread.
class TileFlowLayout : public QLayout
{
public:
    explicit TileFlowLayout(QWidget* parent = nullptr);
    ~TileFlowLayout() override;

    /// In pixels.
    void setCellSize(QSize size);
    void setGap(int pixels);
    [[nodiscard]] QSize cellSize() const { return m_cell; }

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

    QList<QLayoutItem*> m_items;
    QSize m_cell{170, 170};
    int m_gap = 12;
};
