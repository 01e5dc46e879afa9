#pragma once

#include <QLayout>
#include <QList>

/// A row of widgets at their own widths, left to right, that goes on in a
/// new row below when the next one no longer fits (at least one per row);
/// each row as high as its highest widget. Gaps are points, turned into
/// pixels at the interface scale in force at each layout. Hidden widgets
/// take no place. GUI thread.
///
///     auto* buttons = new FlowRowLayout;
///     buttons->setGaps(6, 6);
///     column->addLayout(buttons);
class FlowRowLayout : public QLayout
{
public:
    explicit FlowRowLayout(QWidget* parent = nullptr);
    ~FlowRowLayout() override;

    /// Between two widgets of a row and between two rows, in points.
    void setGaps(double columnGap, double rowGap);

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

    QList<QLayoutItem*> m_items;
    double m_columnGap = 8;
    double m_rowGap = 8;
};
