#include "ui/families/d6000/D6KInspectorKit.h"

#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QButtonGroup>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVariant>
#include <algorithm>
#include <cmath>

void d6iTint(QWidget* widget, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, KitColors::ink(color, palette));
    widget->setPalette(palette);
}

void d6iSecondary(QWidget* widget)
{
    KitLook::followInk(widget, KitColors::secondary);
}

void d6iFont(QWidget* widget, double points, QFont::Weight weight)
{
    UIScale::followText(widget, points / 13.0, weight);
}

/// A label for device-supplied or fixed text, shown verbatim.
QLabel* d6iText(QWidget* parent, const QString& text, double points, QFont::Weight weight)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    d6iFont(label, points, weight);
    return label;
}

namespace {

constexpr auto kD6ILabelName = "d6iLabel";
constexpr auto kD6IColumnProperty = "d6iColumnPt";
/// The widest a label column grows to; longer labels wrap inside it.
constexpr double kD6ILabelColumnMax = 132;

/// The label beside the controls while their narrowest fits beside it (the
/// controls take the rest of the width), else the controls on a line below.
class D6IRowLayout : public QLayout
{
public:
    D6IRowLayout(QWidget* row, QWidget* label, QWidget* controls)
        : QLayout(row)
    {
        setContentsMargins(0, 0, 0, 0);
        addWidget(label);
        addWidget(controls);
    }
    ~D6IRowLayout() override
    {
        while (QLayoutItem* item = takeAt(0))
            delete item;
    }
    void addItem(QLayoutItem* item) override { m_items.append(item); }
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override
    {
        return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
    }
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return arrange(QRect(0, 0, width, 0), false);
    }
    [[nodiscard]] QSize minimumSize() const override
    {
        return {std::max(label()->minimumSize().width(), controls()->minimumSize().width()),
                label()->minimumSize().height()};
    }
    [[nodiscard]] QSize sizeHint() const override
    {
        return {label()->sizeHint().width() + gap() + controls()->sizeHint().width(),
                std::max(label()->sizeHint().height(), controls()->sizeHint().height())};
    }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }

private:
    [[nodiscard]] QLayoutItem* label() const { return m_items.at(0); }
    [[nodiscard]] QLayoutItem* controls() const { return m_items.at(1); }
    [[nodiscard]] int gap() const { return UIScale::px(parentWidget(), 8); }
    [[nodiscard]] int labelHeight(int width) const
    {
        return label()->hasHeightForWidth() ? label()->heightForWidth(width) : label()->sizeHint().height();
    }
    int arrange(const QRect& rect, bool apply) const
    {
        const int labelWidth = std::min(label()->sizeHint().width(), rect.width());
        const int labelH = labelHeight(labelWidth);
        const int controlsH = controls()->sizeHint().height();
        const int beside = rect.width() - labelWidth - gap();
        if (beside >= controls()->minimumSize().width()) {
            if (apply) {
                label()->setGeometry(QRect(rect.x(), rect.y(), labelWidth, labelH));
                controls()->setGeometry(QRect(rect.x() + labelWidth + gap(), rect.y(), beside, controlsH));
            }
            return std::max(labelH, controlsH);
        }
        const int below = UIScale::px(parentWidget(), 4);
        if (apply) {
            label()->setGeometry(QRect(rect.x(), rect.y(), labelWidth, labelH));
            controls()->setGeometry(QRect(rect.x(), rect.y() + labelH + below, rect.width(), controlsH));
        }
        return labelH + below + controlsH;
    }

    QList<QLayoutItem*> m_items;
};

} // namespace

/// A row of the inspector: the label in the column the rows share, the
/// controls, then space. Controls that do not fit beside the label in a
/// narrow pane go on below it rather than past the pane's edge.
QWidget* d6iRow(QWidget* parent, const QString& label, const QList<QWidget*>& controls)
{
    auto* row = new QWidget(parent);
    auto* caption = d6iText(row, label);
    caption->setObjectName(QLatin1String(kD6ILabelName));
    d6iSecondary(caption);
    // A label longer than the column wraps inside it rather than losing its end.
    caption->setWordWrap(true);
    UIScale::track(caption, [caption] {
        const QVariant column = caption->property(kD6IColumnProperty);
        caption->setFixedWidth(UIScale::px(caption, column.isValid() ? column.toDouble() : kD6ILabelColumn));
    });
    auto* box = new QWidget(row);
    auto* line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(box, line, 8);
    bool wrapsItself = false;
    for (QWidget* control : controls) {
        control->setParent(box);
        line->addWidget(control, 0, Qt::AlignVCenter);
        if (const auto* text = qobject_cast<QLabel*>(control))
            wrapsItself = wrapsItself || text->wordWrap();
    }
    line->addStretch(1);
    if (wrapsItself) {
        // A value that wraps by itself takes the room beside the label.
        auto* rowLine = new QHBoxLayout(row);
        rowLine->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(row, rowLine, 8);
        rowLine->addWidget(caption, 0, Qt::AlignTop);
        rowLine->addWidget(box, 1);
    } else {
        new D6IRowLayout(row, caption, box);
    }
    return row;
}

void d6iAlignLabels(QWidget* root)
{
    const QList<QLabel*> captions = root->findChildren<QLabel*>(QLatin1String(kD6ILabelName));
    // Measured unscaled, so the column in points holds at every interface scale.
    QFont font = UIScale::baseFont();
    font.setPointSizeF(kD6ICallout);
    const QFontMetricsF metrics(font);
    double widest = kD6ILabelColumn;
    for (const QLabel* caption : captions) {
        // "Low Cut (Sync)": the bracketed tail may take a second line.
        const QString text = caption->text();
        const qsizetype bracket = text.indexOf(QLatin1String(" ("));
        const double width = bracket < 0 ? metrics.horizontalAdvance(text)
                                         : std::max(metrics.horizontalAdvance(text.left(bracket)),
                                                    metrics.horizontalAdvance(text.mid(bracket + 1)));
        widest = std::max(widest, std::ceil(width) + 1);
    }
    const double column = std::min(widest, kD6ILabelColumnMax);
    for (QLabel* caption : captions) {
        caption->setProperty(kD6IColumnProperty, column);
        caption->setFixedWidth(UIScale::px(caption, column));
    }
}

/// A read-only row: the value selectable, "–" for an empty one, up to two lines.
QWidget* d6iInfoRow(QWidget* parent, const QString& label, QLabel*& value)
{
    // What a receiver reports, of any length (names among it): on at most
    // three lines, cut with "…", whole in the tip.
    auto* info = new ElidedLabel(QString());
    info->setMaxLines(3);
    PeerName::follow(info);
    d6iFont(info, kD6ICallout);
    info->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value = info;
    return d6iRow(parent, label, {value});
}

void d6iSetInfo(QLabel* value, const QString& text)
{
    const QString shown = text.isEmpty() ? QStringLiteral("–") : text;
    if (auto* info = qobject_cast<ElidedLabel*>(value)) {
        if (info->fullText() != shown)
            info->setFullText(shown);
    } else if (value->text() != shown) {
        value->setText(shown);
    }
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
    // A style sheet takes the palette's colours when it is set: set again in a new look.
    KitLook::followPalette(row, [row] {
        row->setStyleSheet(QString());
        row->setStyleSheet(
            QStringLiteral("QPushButton:checked { background: palette(highlight); "
                           "color: palette(highlighted-text); border: 1px solid palette(highlight); "
                           "border-radius: 3px; padding: 2px 8px; }"));
    });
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
