#include "ui/metering/MeterGroupView.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

/// A capsule in the secondary colour at 12 %, with caption text in the secondary colour.
class CardChip : public QLabel
{
public:
    explicit CardChip(QWidget* parent)
        : QLabel(parent)
    {
        UIScale::followText(this, UIScale::kCaption);
        KitLook::followSecondary(this);
        UIScale::track(this, [this] {
            setContentsMargins(UIScale::px(this, 5), UIScale::px(this, 1), UIScale::px(this, 5),
                               UIScale::px(this, 1));
        });
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(KitColors::withAlpha(KitLook::secondary(this), 0.12));
        const QRectF r = QRectF(rect());
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        p.end();
        QLabel::paintEvent(event);
    }
};

/// The line between two cards: 1 point high, the secondary colour at 18 %.
class CardSeparator : public QWidget
{
public:
    explicit CardSeparator(QWidget* parent)
        : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return {1, UIScale::px(this, 1)}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), KitColors::withAlpha(KitLook::secondary(this), 0.18));
    }
};

} // namespace

MeterGroupView::MeterGroupView(MeterGroup group, bool absent, bool first, const QList<QWidget*>& content,
                               QWidget* parent)
    : QWidget(parent)
    , m_group(std::move(group))
    , m_absent(absent)
    , m_first(first)
{
    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 10, QMarginsF(0, first ? 0 : 6, 0, 0));
    if (!first) {
        m_separator = new CardSeparator(this);
        auto* line = new QVBoxLayout;
        UIScale::trackLayout(this, line, -1, QMarginsF(0, 0, 0, 4));
        line->addWidget(m_separator);
        column->addLayout(line);
    }

    m_heading = new QWidget(this);
    auto* row = new QHBoxLayout(m_heading);
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, row, 6);
    auto* label = new QLabel(m_group.label.toUpper(), m_heading);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, UIScale::kCaption, QFont::DemiBold);
    KitLook::followSecondary(label);
    row->addWidget(label, 0, Qt::AlignVCenter);
    if (absent) {
        m_chip = new CardChip(m_heading);
        row->addWidget(m_chip, 0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    column->addWidget(m_heading);

    for (QWidget* widget : content) {
        widget->setParent(this);
        column->addWidget(widget);
    }
    retranslate();
}

void MeterGroupView::retranslate()
{
    if (m_chip)
        m_chip->setText(L("kaarti pole", "no card"));
    const QString& label = m_group.label;
    KitLook::setTip(m_heading,
                    m_absent ? label + L(": kaart pole baasjaama paigaldatud – tasemeid ei ole. Settings → "
                                         "Metering: puuduvaid kaarte saab peita.",
                                         ": the card is not installed in the base station – no levels. "
                                         "Settings → Metering: absent cards can be hidden.")
                             : label + L(": sisendid ja väljundid", ": inputs and outputs"));
}

void MeterGroupView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}
