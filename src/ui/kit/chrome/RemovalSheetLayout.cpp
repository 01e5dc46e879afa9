#include "ui/kit/chrome/RemovalSheetLayout.h"

#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr double kRemovalWidth = 520;
constexpr double kRemovalPad = 20;
constexpr double kRemovalListHeight = 220;

/// The wrapped explanation: as tall as all its lines at the sheet's width, in whatever words and font it
/// has now, so the sheet is made from its parts' heights after a language change as after a scale change.
class RemovalExplanation final : public QLabel
{
public:
    explicit RemovalExplanation(QWidget* sheet)
        : QLabel(sheet)
        , m_sheet(sheet)
    {
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        QSize least = QLabel::minimumSizeHint();
        least.setHeight(std::max(least.height(), heightForWidth(UIScale::px(m_sheet, kRemovalWidth) -
                                                                2 * UIScale::px(m_sheet, kRemovalPad))));
        return least;
    }

private:
    QWidget* m_sheet;
};

QLabel* removalText(QLabel* label, const QString& text, double points, QFont::Weight weight)
{
    label->setText(text);
    label->setTextFormat(Qt::PlainText);
    UIScale::track(label, "font",
                   [label, points, weight] { label->setFont(UIScale::font(label, points, weight)); });
    return label;
}

} // namespace

RemovalSheetLayout RemovalSheetLayout::begin(QDialog* sheet, const Spec& spec)
{
    RemovalSheetLayout top;
    UIScale::track(sheet, "width", [sheet] { sheet->setFixedWidth(UIScale::px(sheet, kRemovalWidth)); });
    top.column = new QVBoxLayout(sheet);
    UIScale::trackLayout(sheet, top.column, 14,
                         QMarginsF(kRemovalPad, kRemovalPad, kRemovalPad, kRemovalPad));

    auto* titleRow = new QHBoxLayout;
    UIScale::trackLayout(sheet, titleRow, 8);
    auto* sign = new QLabel(sheet);
    UIScale::track(sign, "symbol", [sign, symbol = spec.symbol, color = spec.color] {
        const int signSide = UIScale::px(sign, 18);
        if (color.isValid())
            SymbolGlyph::show(sign, symbol, color, signSide);
        else
            SymbolGlyph::show(sign, symbol, QPalette::WindowText, signSide);
    });
    titleRow->addWidget(sign);
    top.title = removalText(new QLabel(sheet), spec.title, 15, QFont::Bold);
    top.title->setObjectName(QStringLiteral("title"));
    if (spec.color.isValid())
        KitLook::setSignalColor(top.title, spec.color);
    titleRow->addWidget(top.title, 1);
    top.column->addLayout(titleRow);

    if (!spec.subtitle.isEmpty()) {
        QLabel* subtitle = removalText(new QLabel(sheet), spec.subtitle, 12, QFont::Normal);
        KitLook::followSecondary(subtitle);
        top.column->addWidget(subtitle);
    }

    top.list = new QScrollArea(sheet);
    top.list->setFrameShape(QFrame::NoFrame);
    top.list->setWidgetResizable(true);
    top.list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    top.list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    top.rowHolder = new QWidget(top.list);
    top.rows = new QVBoxLayout(top.rowHolder);
    top.rows->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(sheet, top.rows, 6);
    return top;
}

QLabel* RemovalSheetLayout::end(const QString& explanation) const
{
    QWidget* sheet = list->parentWidget();
    rows->addStretch(1);
    list->setWidget(rowHolder);
    // As tall as the rows, up to its most, at every scale: the rows' trackers lie below the list's, so
    // theirs have run when a scale change measures them.
    UIScale::track(list, "height", [list = list, holder = rowHolder, sheet] {
        const int most = UIScale::px(sheet, kRemovalListHeight);
        list->setMaximumHeight(most);
        list->setMinimumHeight(std::min(holder->sizeHint().height(), most));
    });
    column->addWidget(list);

    QLabel* text = removalText(new RemovalExplanation(sheet), explanation, 12, QFont::Normal);
    text->setObjectName(QStringLiteral("explanation"));
    KitLook::followSecondary(text);
    text->setWordWrap(true);
    column->addWidget(text);
    return text;
}
