#include "ui/families/network/DantePageParts.h"

#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr double kDanteCallout = 12.0 / 13.0;

} // namespace

QWidget* DantePageParts::message(const QString& text, double maxWidthPt, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    insets(holder, column, 30, 30);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(text, holder);
    label->setObjectName(QStringLiteral("danteMessage"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    UIScale::track(label, [label, maxWidthPt] { label->setMaximumWidth(UIScale::px(label, maxWidthPt)); });
    UIScale::followText(label, kDanteCallout);
    KitLook::followSecondary(label);
    row->addStretch(1);
    row->addWidget(label, 10);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    return holder;
}

void DantePageParts::insets(QWidget* owner, QLayout* layout, double horizontal, double vertical,
                            double spacing)
{
    UIScale::track(owner, [owner, layout, horizontal, vertical, spacing] {
        const int h = UIScale::px(owner, horizontal);
        const int v = UIScale::px(owner, vertical);
        layout->setContentsMargins(h, v, h, v);
        if (spacing >= 0)
            layout->setSpacing(UIScale::px(owner, spacing));
    });
}

QFrame* DantePageParts::divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    line->setFixedHeight(1);
    return line;
}

QLabel* DantePageParts::caption(const QString& text, bool bold, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, UIScale::kCaption, bold ? QFont::Bold : QFont::Normal);
    KitLook::followSecondary(label);
    return label;
}
