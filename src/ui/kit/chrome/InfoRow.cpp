#include "ui/kit/chrome/InfoRow.h"

#include "ui/kit/scale/KitLook.h"

#include <QGridLayout>
#include <QLabel>

QLabel* InfoRow::add(QGridLayout* grid, const QString& label, const QString& value)
{
    const int row = grid->rowCount();
    auto* l = new QLabel(label);
    l->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(l);
    auto* v = new QLabel(value);
    v->setTextFormat(Qt::PlainText);
    v->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    grid->addWidget(l, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(v, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    return v;
}
