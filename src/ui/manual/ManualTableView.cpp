/*
 * Lays the cells out in a grid of rich-text widgets, built once in the constructor, and paints a
 * rounded tint behind them. Each cell reports its height for its width, so a row grows with the
 * text wrapped in it.
 */
#include "ui/manual/ManualTableView.h"

#include "manual/ManualBlock.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/manual/ManualRichText.h"
#include "ui/manual/ManualTextStyles.h"

#include <QGridLayout>
#include <QPainter>
#include <QPainterPath>

ManualTableView::ManualTableView(const QList<QStringList>& rows, QWidget* parent)
    : QWidget(parent)
{
    // The widest row sets the column count: rows of 2 and 3 cells give 3 columns. With no rows it
    // stays 0 and no cells are made.
    for (const QStringList& row : rows)
        m_columns = std::max(m_columns, int(row.size()));
    auto* grid = new QGridLayout(this);
    UIScale::track(this, [this, grid] {
        const int inset = UIScale::px(this, 12);
        grid->setContentsMargins(inset, inset, inset, inset);
        grid->setHorizontalSpacing(UIScale::px(this, 16));
        grid->setVerticalSpacing(UIScale::px(this, 6));
    });
    for (int i = 0; i < rows.size(); ++i) {
        for (int column = 0; column < m_columns; ++column) {
            ManualRichText::Look look;
            look.relativeSize = ManualTextStyles::kCallout;
            if (i == 0) {
                look.weight = QFont::DemiBold;
                look.secondary = true;
            }
            // value() returns an empty string past the row's end, where operator[] would be out of
            // range.
            auto* cell = new ManualRichText(ManualBlock::inlineText(rows[i].value(column)), look, this);
            cell->setObjectName(QStringLiteral("manualCell_%1_%2").arg(i).arg(column));
            // As wide as its column, so the height the row is given is the one
            // the cell's text takes there.
            grid->addWidget(cell, i, column, Qt::AlignTop);
        }
    }
    // Equal stretch shares spare width evenly among the columns, whatever their text lengths.
    for (int column = 0; column < m_columns; ++column)
        grid->setColumnStretch(column, 1);
}

void ManualTableView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const double radius = UIScale::pt(this, 8);
    path.addRoundedRect(QRectF(rect()), radius, radius);
    painter.fillPath(path, KitColors::withAlpha(KitColors::secondary(palette()), 0.08));
}
