#include "ui/families/d6000/D6KInspectorKit.h"

#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

void d6iTint(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, KitColors::ink(color, palette));
    widget->setPalette(palette);
}

void d6iSecondary(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, KitColors::secondary(palette));
    widget->setPalette(palette);
}

void d6iFont(QWidget* widget, double points, QFont::Weight weight)
{
    UIScale::track(widget,
                   [widget, points, weight] { widget->setFont(UIScale::font(widget, points, weight)); });
}

/// A label for device-supplied or fixed text, shown verbatim.
QLabel* d6iText(QWidget* parent, const QString& text, double points, QFont::Weight weight)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    d6iFont(label, points, weight);
    return label;
}

/// A row of the inspector: the label in its 96-point column, the controls,
/// then space; the label column lines rows up across sections.
QWidget* d6iRow(QWidget* parent, const QString& label, const QList<QWidget*>& controls)
{
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    auto* caption = d6iText(row, label);
    d6iSecondary(caption);
    // A long label wraps inside the column rather than losing its end.
    caption->setWordWrap(true);
    UIScale::track(caption, [caption] { caption->setFixedWidth(UIScale::px(caption, kD6ILabelColumn)); });
    line->addWidget(caption, 0, Qt::AlignTop);
    for (QWidget* control : controls) {
        control->setParent(row);
        line->addWidget(control, 0, Qt::AlignVCenter);
    }
    line->addStretch(1);
    return row;
}

/// A read-only row: the value selectable, "–" for an empty one, up to two lines.
QWidget* d6iInfoRow(QWidget* parent, const QString& label, QLabel*& value)
{
    value = d6iText(nullptr);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setWordWrap(true);
    return d6iRow(parent, label, {value});
}

void d6iSetInfo(QLabel* value, const QString& text)
{
    const QString shown = text.isEmpty() ? QStringLiteral("–") : text;
    if (value->text() != shown)
        value->setText(shown);
}

QLabel* d6iNote(QWidget* parent, const QString& text)
{
    auto* note = d6iText(parent, text, kD6ICaption);
    note->setWordWrap(true);
    d6iSecondary(note);
    return note;
}

QButtonGroup* d6iSegments(QWidget* row, const QStringList& labels)
{
    auto* group = new QButtonGroup(row);
    group->setExclusive(true);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // The chosen segment in the selection colour: a checked push button alone reads as barely pressed.
    row->setStyleSheet(
        QStringLiteral("QPushButton:checked { background: palette(highlight); "
                       "color: palette(highlighted-text); border: 1px solid palette(highlight); "
                       "border-radius: 3px; padding: 2px 8px; }"));
    for (int i = 0; i < labels.size(); ++i) {
        auto* button = new QPushButton(labels.at(i), row);
        button->setCheckable(true);
        button->setChecked(i == 0);
        d6iFont(button, kD6ICaption);
        group->addButton(button, i);
        line->addWidget(button);
    }
    return group;
}

void d6iSetDot(QLabel* dot, const QColor& color)
{
    const int side = UIScale::px(dot, 8);
    const qreal ratio = dot->devicePixelRatioF();
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0, side, side));
    p.end();
    dot->setPixmap(pixmap);
    dot->setFixedSize(side, side);
}
