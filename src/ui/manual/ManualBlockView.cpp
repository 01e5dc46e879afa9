/*
 * Builds the widgets for one manual block at construction, choosing them by the block's kind, and
 * keeps a copy of the block for painting. Text goes through ManualBlock::inlineText into
 * ManualRichText widgets, lists get one row per item, and a table is handed to ManualTableView.
 * Sizes that depend on the interface scale are set inside UIScale::track callbacks rather than
 * once in the constructor. The child widgets draw themselves; paintEvent adds just the tinted
 * background behind a note.
 */
#include "ui/manual/ManualBlockView.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/manual/ManualRichText.h"
#include "ui/manual/ManualTableView.h"
#include "ui/manual/ManualTextStyles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

/// One list row: the marker right-aligned in a box at least 14 points wide, then the item.
QWidget* listRow(const QString& marker, const QString& item, QWidget* parent)
{
    // Every row has a layout of its own, so the item texts of a list line up only while their
    // markers fit the minimum width. A wider marker, such as that of a three-digit item, pushes
    // its own text to the right instead of being cut off.
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* mark = new QLabel(marker, row);
    mark->setObjectName(QStringLiteral("manualListMarker"));
    mark->setTextFormat(Qt::PlainText);
    mark->setAlignment(Qt::AlignRight | Qt::AlignTop);
    KitLook::followSecondary(mark);
    layout->addWidget(mark, 0, Qt::AlignTop);
    // The stretch of 1 gives the text the width the marker leaves, and the text's wrapped height
    // follows from that width.
    layout->addWidget(new ManualRichText(ManualBlock::inlineText(item), {}, row), 1);
    UIScale::track(row, [row, layout, mark] {
        layout->setSpacing(UIScale::px(row, 6));
        mark->setMinimumWidth(UIScale::px(row, 14));
    });
    return row;
}

} // namespace

ManualBlockView::ManualBlockView(const ManualBlock& block, QWidget* parent)
    : QWidget(parent)
    , m_block(block)
{
    setObjectName(QStringLiteral("manualBlock"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    switch (block.kind) {
    case ManualBlock::Kind::paragraph:
        layout->addWidget(new ManualRichText(ManualBlock::inlineText(block.text()), {}, this));
        break;
    case ManualBlock::Kind::heading: {
        ManualRichText::Look look;
        look.relativeSize = ManualTextStyles::kHeadline;
        look.weight = QFont::DemiBold;
        // Headings are the one kind here that turns selection off; the others keep the default of
        // the look.
        look.selectable = false;
        layout->addWidget(new ManualRichText(ManualBlock::inlineText(block.text()), look, this));
        // Replaces the zero margins set above with a gap over the heading, which sets it off from
        // the block before it.
        UIScale::track(this, [this, layout] { layout->setContentsMargins(0, UIScale::px(this, 4), 0, 0); });
        break;
    }
    case ManualBlock::Kind::bullets:
    case ManualBlock::Kind::numbered: {
        for (int i = 0; i < block.items.size(); ++i) {
            // Numbering starts at 1 in every list block: the item at index 0 gets "1." and the one
            // at index 9 gets "10.". An empty list adds no rows.
            const QString marker = block.kind == ManualBlock::Kind::bullets ? QStringLiteral("•")
                                                                            : QString::number(i + 1) + u'.';
            layout->addWidget(listRow(marker, block.items[i], this));
        }
        UIScale::track(this, [this, layout] { layout->setSpacing(UIScale::px(this, 5)); });
        break;
    }
    case ManualBlock::Kind::note: {
        auto* row = new QHBoxLayout;
        auto* icon = new QLabel(this);
        icon->setObjectName(QStringLiteral("manualNoteIcon"));
        ManualRichText::Look look;
        look.relativeSize = ManualTextStyles::kCallout;
        auto* text = new ManualRichText(ManualBlock::inlineText(block.text()), look, this);
        row->addWidget(icon, 0, Qt::AlignTop);
        row->addWidget(text, 1);
        // The row layout was made without a parent. Adding it here hands it to the outer layout,
        // while the icon and text inside belong to this widget already.
        layout->addLayout(row);
        UIScale::track(this, [this, layout, row, icon] {
            const int inset = UIScale::px(this, 10);
            layout->setContentsMargins(inset, inset, inset, inset);
            row->setSpacing(UIScale::px(this, 8));
            const int side = UIScale::px(this, 14);
            // The symbol is drawn into a pixmap with the accent colour and pixel ratio of this
            // moment, so it has to be made again in the callback, not merely resized.
            icon->setPixmap(SymbolGlyph::icon(QStringLiteral("info.circle.fill"), KitLook::accent(this), side,
                                              devicePixelRatioF())
                                .pixmap(side, side));
        });
        break;
    }
    case ManualBlock::Kind::table: layout->addWidget(new ManualTableView(block.rows, this)); break;
    }
}

void ManualBlockView::paintEvent(QPaintEvent*)
{
    // The stored copy is what lets painting know the kind after the constructor's argument is
    // gone.
    if (m_block.kind != ManualBlock::Kind::note)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const double radius = UIScale::pt(this, 8);
    path.addRoundedRect(QRectF(rect()), radius, radius);
    // The accent is read at each paint, so a repaint is enough to bring the tint up to date.
    painter.fillPath(path, KitColors::withAlpha(KitLook::accent(this), 0.08));
}
