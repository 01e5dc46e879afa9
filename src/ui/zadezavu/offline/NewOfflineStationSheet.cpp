#include "ui/zadezavu/offline/NewOfflineStationSheet.h"

#include "foundation/settings/AppSettings.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellColors.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/stations/StationManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

/// The rounded box a grouped form sits in: a shade of the sheet's own
/// background, so it reads in the light and the dark look alike.
class OfflineFormGroup : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor text = palette().color(QPalette::WindowText);
        const double radius = UIScale::pt(this, 8);
        p.setPen(QPen(KitColors::withAlpha(text, 0.12), 1));
        p.setBrush(KitColors::withAlpha(text, 0.04));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
};

QIcon colorSwatch(const QColor& color, int side)
{
    const double ratio = 2.0;
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    return QIcon(pixmap);
}

} // namespace

NewOfflineStationSheet::NewOfflineStationSheet(StationManager& manager, QWidget* parent)
    : QDialog(parent)
    , m_manager(&manager)
{
    setObjectName(QStringLiteral("newOfflineStationSheet"));
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);

    // 1. header
    auto* header = new QHBoxLayout;
    m_symbol = new ShellSymbol(QStringLiteral("icloud.slash"), ShellColors::offlineNamed(m_form.colorName),
                               32, this);
    m_symbol->setObjectName(QStringLiteral("headerSymbol"));
    header->addWidget(m_symbol, 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    UIScale::trackLayout(this, titles, 2);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("subtitle"));
    m_subtitle->setWordWrap(true);
    titles->addWidget(m_title);
    titles->addWidget(m_subtitle);
    header->addLayout(titles, 1);
    layout->addLayout(header);

    // 2. the grouped form
    auto* group = new OfflineFormGroup(this);
    auto* form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_name = new QLineEdit(group);
    m_name->setObjectName(QStringLiteral("name"));
    m_nameLabel = new QLabel(group);
    m_nameLabel->setBuddy(m_name);
    form->addRow(m_nameLabel, m_name);
    m_madi1 = new QCheckBox(group);
    m_madi1->setObjectName(QStringLiteral("madi1"));
    form->addRow(QString(), m_madi1);
    m_madi2 = new QCheckBox(group);
    m_madi2->setObjectName(QStringLiteral("madi2"));
    form->addRow(QString(), m_madi2);
    m_color = new QComboBox(group);
    m_color->setObjectName(QStringLiteral("tabColor"));
    m_color->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (const QString& name : OfflineStation::colorNames())
        m_color->addItem(QString(), name);
    m_color->setCurrentIndex(m_color->findData(m_form.colorName));
    m_colorLabel = new QLabel(group);
    m_colorLabel->setBuddy(m_color);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(m_color);
    colorRow->addStretch(1);
    form->addRow(m_colorLabel, colorRow);
    layout->addWidget(group);

    // 3. buttons
    const SheetButtons foot = SheetButtons::make(this, {QString(), QString(), QString(), QString(),
                                                        QStringLiteral("cancel"), QStringLiteral("create")});
    m_cancel = foot.cancel;
    m_create = foot.action;
    layout->addLayout(foot.row);

    connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) { m_form.name = text; });
    connect(m_madi1, &QCheckBox::toggled, this, [this](bool on) { m_form.madi1 = on; });
    connect(m_madi2, &QCheckBox::toggled, this, [this](bool on) { m_form.madi2 = on; });
    connect(m_color, &QComboBox::currentIndexChanged, this, [this] {
        m_form.colorName = m_color->currentData().toString();
        syncHeader();
    });
    connect(m_create, &QPushButton::clicked, this, &NewOfflineStationSheet::accept);
    // Texts and tips follow the language and the tooltip setting while open.
    connect(&AppSettings::shared(), &AppSettings::changed, this, &NewOfflineStationSheet::retranslate);
    retranslate();

    UIScale::track(this, [this, layout, header, form, group] {
        const int margin = UIScale::px(this, 20);
        layout->setContentsMargins(margin, margin, margin, margin);
        layout->setSpacing(UIScale::px(this, 14));
        header->setSpacing(UIScale::px(this, 12));
        const int inner = UIScale::px(this, 12);
        form->setContentsMargins(inner, inner, inner, inner);
        form->setHorizontalSpacing(UIScale::px(this, 10));
        form->setVerticalSpacing(UIScale::px(this, 8));
        group->update();
        m_title->setFont(UIScale::textFont(this, 22.0 / 13.0, QFont::Bold));
        m_subtitle->setFont(UIScale::textFont(this, 11.0 / 13.0));
        const int swatchSide = UIScale::px(this, 12);
        m_color->setIconSize(QSize(swatchSide, swatchSide));
        for (int row = 0; row < m_color->count(); ++row)
            m_color->setItemIcon(
                row, colorSwatch(ShellColors::offlineNamed(m_color->itemData(row).toString()), swatchSide));
        m_create->setMinimumWidth(UIScale::px(this, 80));
        m_cancel->setMinimumWidth(UIScale::px(this, 80));
        setFixedWidth(UIScale::px(this, 480));
    });
}

NewOfflineStationSheet::~NewOfflineStationSheet() = default;

QColor NewOfflineStationSheet::headerColor() const
{
    return ShellColors::offlineNamed(m_form.colorName);
}

void NewOfflineStationSheet::syncHeader()
{
    m_symbol->setSymbol(QStringLiteral("icloud.slash"), headerColor());
}

void NewOfflineStationSheet::retranslate()
{
    const NewOfflineStationForm::Texts texts = NewOfflineStationForm::texts();
    setWindowTitle(texts.title);
    m_title->setText(texts.title);
    m_subtitle->setText(texts.subtitle);
    syncSubtitleColor();
    m_nameLabel->setText(texts.name.label);
    m_name->setPlaceholderText(texts.name.placeholder);
    KitLook::setTip(m_name, texts.name.tip);
    m_madi1->setText(texts.madi1.label);
    KitLook::setTip(m_madi1, texts.madi1.tip);
    m_madi2->setText(texts.madi2.label);
    KitLook::setTip(m_madi2, texts.madi2.tip);
    m_colorLabel->setText(texts.color.label);
    for (int row = 0; row < m_color->count(); ++row)
        m_color->setItemText(row, OfflineStation::colorLabel(m_color->itemData(row).toString()));
    // Qt keeps the least width it measured for the old names until its style changes: told so, the
    // combo measures the new ones.
    QEvent restyled(QEvent::StyleChange);
    QCoreApplication::sendEvent(m_color, &restyled);
    KitLook::setTip(m_color, texts.color.tip);
    m_cancel->setText(texts.cancel.label);
    KitLook::setTip(m_cancel, texts.cancel.tip);
    m_create->setText(texts.create.label);
    KitLook::setTip(m_create, texts.create.tip);
}

void NewOfflineStationSheet::syncSubtitleColor()
{
    KitLook::followInk(m_subtitle, KitColors::secondary);
}

void NewOfflineStationSheet::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The light or dark look changed: the secondary text follows.
    if (KitLook::takesColoursAnew(this, event) && m_subtitle)
        syncSubtitleColor();
}

void NewOfflineStationSheet::accept()
{
    // Return held down, or a click racing the close, must not make a second station.
    if (m_created)
        return;
    m_created = true;
    if (m_manager)
        m_form.create(*m_manager);
    QDialog::accept();
}
