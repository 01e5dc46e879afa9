/*
 * Centres a wrapped label by placing it between two equal stretches in a row of its own.
 */
#include "ui/kit/chrome/CentredText.h"

#include "ui/kit/scale/UIScale.h"

#include <QBoxLayout>
#include <QLabel>

namespace CentredText {

void add(QBoxLayout* column, QLabel* label, double maxPoints)
{
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    UIScale::track(label, [label, maxPoints] { label->setMaximumWidth(UIScale::px(label, maxPoints)); });
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    // The label takes 100 of 102 shares until its maximum width sends the rest to the sides.
    row->addWidget(label, 100);
    row->addStretch(1);
    column->addLayout(row);
}

} // namespace CentredText
