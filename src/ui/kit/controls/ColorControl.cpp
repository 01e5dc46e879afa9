#include "ui/kit/controls/ColorControl.h"

#include "ui/kit/controls/ColorHex.h"
#include "ui/kit/controls/FieldControlLogic.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

namespace {

/// The colour as a rounded tile with a faint rim, painted rather than styled: a style sheet would keep
/// the button out of its row's font and its corners at one pixel size whatever the scale.
class ColorSwatch final : public QToolButton
{
public:
    using QToolButton::QToolButton;
    void setColor(const QColor& color)
    {
        m_color = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double rim = hasFocus() ? UIScale::pt(this, 2) : 1.0;
        const double radius = UIScale::pt(this, 4);
        p.setPen(QPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(0, 0, 0, 60), rim));
        p.setBrush(m_color);
        p.drawRoundedRect(QRectF(rect()).adjusted(rim / 2, rim / 2, -rim / 2, -rim / 2), radius, radius);
    }

private:
    QColor m_color = Qt::white;
};

} // namespace

ColorControl::ColorControl(const QString& label, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_swatch = new ColorSwatch(this);
    UIScale::track(m_swatch, "size",
                   [this] { m_swatch->setFixedSize(UIScale::px(this, 36), UIScale::px(this, 20)); });
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(KitText::steadyDigits(m_text->font()));
    KitLook::followSecondary(m_text);
    row->addWidget(m_swatch);
    row->addWidget(m_text);
    row->addStretch();
    connect(m_swatch, &QToolButton::clicked, this, [this] {
        QPointer<ColorControl> self(this);
        auto* dialog = new QColorDialog(ColorHex::color(m_hex).value_or(Qt::white), this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setOption(QColorDialog::ShowAlphaChannel, false);
        dialog->setWindowModality(Qt::WindowModal);
        connect(dialog, &QColorDialog::currentColorChanged, this, &ColorControl::pick);
        dialog->open();
    });
}

void ColorControl::setHex(const QString& hex)
{
    m_hex = hex;
    const QColor shown = ColorHex::color(hex).value_or(Qt::white);
    static_cast<ColorSwatch*>(m_swatch)->setColor(shown);
    m_text->setText(hex);
    KitLook::setTip(m_swatch, FieldControlLogic::colorTip(m_label, hex));
}

void ColorControl::pick(const QColor& color)
{
    const auto hex = ColorHex::hexString(color);
    if (!hex || *hex == m_hex)
        return;
    setHex(*hex);
    Q_EMIT colorPicked(*hex);
}
