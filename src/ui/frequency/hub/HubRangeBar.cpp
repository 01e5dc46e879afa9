#include "ui/frequency/hub/HubRangeBar.h"

#include "coordination/hub/HubRangeText.h"
#include "coordination/hub/HubSpectrumModel.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

HubRangeBar::HubRangeBar(HubSpectrumModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);

    m_presets = new QToolButton(this);
    m_presets->setObjectName(QStringLiteral("hubRangePresets"));
    m_presets->setPopupMode(QToolButton::InstantPopup);
    m_presets->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* presetMenu = new QMenu(m_presets);
    for (const HubRangePreset& preset : HubSpectrumModel::presets()) {
        const double from = preset.fromMHz;
        const double to = preset.toMHz;
        presetMenu->addAction(preset.label, this, [this, from, to] { setRange(from, to); });
    }
    m_presets->setMenu(presetMenu);
    SymbolButton::set(m_presets, QStringLiteral("arrow.left.and.right"), 14);
    row->addWidget(m_presets);

    const auto field = [this, row](const char* name) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(QStringLiteral("MHz"));
        connect(edit, &QLineEdit::returnPressed, this, &HubRangeBar::applyText);
        row->addWidget(edit);
        return edit;
    };
    m_min = field("hubRangeMin");
    row->addWidget(new QLabel(QStringLiteral("–"), this));
    m_max = field("hubRangeMax");
    m_unit = new QLabel(QStringLiteral("MHz"), this);
    KitLook::followSecondary(m_unit);
    row->addWidget(m_unit);

    m_country = new QToolButton(this);
    m_country->setObjectName(QStringLiteral("hubCountry"));
    m_country->setPopupMode(QToolButton::InstantPopup);
    m_country->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_country->setMenu(new QMenu(m_country));
    // The entries follow the interface language at each opening.
    connect(m_country->menu(), &QMenu::aboutToShow, this, &HubRangeBar::rebuildCountryMenu);
    rebuildCountryMenu();
    SymbolButton::set(m_country, QStringLiteral("globe.europe.africa"), 14);
    row->addWidget(m_country);
    row->addStretch(1);

    UIScale::track(this, [this, row] {
        row->setSpacing(UIScale::px(this, 8));
        m_min->setFixedWidth(UIScale::px(this, 70));
        m_max->setFixedWidth(UIScale::px(this, 70));
    });
    connect(&m_model, &HubSpectrumModel::changed, this, &HubRangeBar::sync);
    sync();
}

void HubRangeBar::fillFields()
{
    m_min->setText(HubSpectrumModel::format(m_model.minMHz()));
    m_max->setText(HubSpectrumModel::format(m_model.maxMHz()));
}

void HubRangeBar::setRange(double lowMHz, double highMHz)
{
    m_model.setRangeMHz(lowMHz, highMHz);
    fillFields();
}

void HubRangeBar::applyText()
{
    if (const std::optional<MHzRange> window =
            HubRangeText::window(m_min->text(), m_max->text(), m_model.minMHz(), m_model.maxMHz())) {
        setRange(window->lowMHz, window->highMHz);
        return;
    }
    fillFields();
    KitLook::beep();
    Q_EMIT beeped();
}

void HubRangeBar::rebuildCountryMenu()
{
    QMenu* menu = m_country->menu();
    menu->clear();
    menu->addAction(HubRangeText::noCountryTitle(), this, [this] { m_model.setRegionId(QString()); });
    menu->addSeparator();
    for (const RFRegion& region : RegionRules::all()) {
        const QString id = region.id;
        menu->addAction(HubRangeText::countryTitle(region), this, [this, id] { m_model.setRegionId(id); });
    }
}

void HubRangeBar::sync()
{
    m_presets->setText(L("Sagedusala", "Range"));
    const std::optional<RFRegion> region = RegionRules::selected();
    m_country->setText(HubRangeText::countryLabel(region));
    KitLook::setTip(m_country, HubRangeText::countryHelp(region));
}

void HubRangeBar::showEvent(QShowEvent* event)
{
    fillFields();
    QWidget::showEvent(event);
}
