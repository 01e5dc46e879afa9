#include "ui/kit/chrome/NameComboBox.h"

#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/UIScale.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

NameComboBox::NameComboBox(QWidget* parent)
    : QComboBox(parent)
{
    TextFit::allowShortening(this);
}

QString NameComboBox::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (currentIndex() < 0 && !placeholderText().isEmpty())
        option.currentText = placeholderText();
    return fitted(option);
}

QSize NameComboBox::sizeHint() const
{
    QSize hint = QComboBox::sizeHint();
    hint.setWidth(std::min(hint.width(), widthAround(UIScale::px(this, PeerName::kWidestPt))));
    return hint;
}

QSize NameComboBox::minimumSizeHint() const
{
    QSize hint = QComboBox::minimumSizeHint();
    hint.setWidth(std::min(hint.width(), widthAround(fontMetrics().horizontalAdvance(QStringLiteral("M…")))));
    return hint;
}

void NameComboBox::paintEvent(QPaintEvent*)
{
    // QComboBox's own painting, with the entry cut to its room.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
        option.currentText = placeholderText();
    }
    option.currentText = fitted(option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

int NameComboBox::widthAround(int text) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const int icon = option.currentIcon.isNull() ? 0 : iconSize().width() + 4;
    // The style's label takes a pixel off each side of its field.
    return style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text + icon + 2, fontMetrics().height()), this)
        .width();
}

QString NameComboBox::fitted(const QStyleOptionComboBox& option) const
{
    if (isEditable())
        return option.currentText;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The label is drawn a pixel in from each side of the field, after the icon.
    const int icon = option.currentIcon.isNull() ? 0 : option.iconSize.width() + 4;
    return TextFit::elided(this, 0, fontMetrics(), option.currentText, field.width() - 2 - icon,
                           TextFit::Shortening::allowed);
}
