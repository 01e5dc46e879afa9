#pragma once

#include "ui/kit/chrome/KeptForWidths.h"

#include <QLayout>
#include <QList>
#include <optional>

/// Lays its widgets out in columns of adaptive width: as many columns as
/// fit at the minimum width (at least one), each then stretched to share
/// the width up to the maximum, left-aligned; each row as high as its
/// highest widget wants for the column width. Widths and gaps are points,
/// turned into pixels at the interface scale in force at each layout.
/// Hidden widgets take no cell. GUI thread.
///
///     auto* grid = new AdaptiveGridLayout(box);
///     grid->setColumns(230, std::nullopt, 12, 12);
///     grid->addWidget(card);
class AdaptiveGridLayout : public QLayout
{
public:
    explicit AdaptiveGridLayout(QWidget* parent = nullptr);
    ~AdaptiveGridLayout() override;

    /// Minimum and maximum column width (none: no upper limit) and the gaps, in points.
    void setColumns(double minWidth, std::optional<double> maxWidth, double columnGap, double rowGap);

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    /// As narrow as one column and as low as one row of its tallest cell there.
    [[nodiscard]] QSize minimumSize() const override;
    /// One column of every cell.
    [[nodiscard]] QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    /// Lays out into `rect` (only measures when `apply` is false); the height used.
    int arrange(const QRect& rect, bool apply) const;
    [[nodiscard]] int px(double points) const;

    QList<QLayoutItem*> m_items;
    double m_min = 200;
    std::optional<double> m_max;
    double m_columnGap = 12;
    double m_rowGap = 12;
    /// The heights measured since the last change: each answer asks every cell again.
    mutable HeightsForWidths m_heights;
};
