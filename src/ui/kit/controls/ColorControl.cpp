#include "ui/kit/controls/ColorControl.h"

#include "ui/kit/controls/ColorHex.h"
#include "ui/kit/controls/FieldControlLogic.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QToolButton>

ColorControl::ColorControl(const QString& label, QWidget* parent)
    : QWidget(parent)
    , m_label(label)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_swatch = new QToolButton(this);
    UIScale::track(m_swatch, "size",
                   [this] { m_swatch->setFixedSize(UIScale::px(this, 36), UIScale::px(this, 20)); });
    m_text = new QLabel(this);
    m_text->setTextFormat(Qt::PlainText);
    QFont mono = m_text->font();
    mono.setStyleHint(QFont::Monospace);
    mono.setFamily(QStringLiteral("monospace"));
    m_text->setFont(mono);
    QPalette pal = m_text->palette();
    pal.setColor(QPalette::WindowText, KitLook::secondary(m_text));
    m_text->setPalette(pal);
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
    m_swatch->setStyleSheet(
        QStringLiteral(
            "QToolButton { background: %1; border: 1px solid rgba(0,0,0,60); border-radius: 4px; }")
            .arg(shown.name()));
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
