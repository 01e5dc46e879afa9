#include "ui/settings/SystemsPasswordsSettingsTab.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/families/SystemFeature.h"
#include "foundation/kit/StripStyle.h"
#include "foundation/settings/AppSettings.h"
#include "foundation/settings/SettingsResets.h"
#include "foundation/settings/SettingsTexts.h"
#include "platform/UserDefaults.h"
#include "ui/kit/controls/SystemAccessPicker.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/settings/SavedPasswordsSections.h"
#include "ui/settings/SettingsPage.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/shell/ShellTip.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

struct SystemsPasswordsSettingsTab::FamilyRow
{
    OtherSystemKind kind;
    QCheckBox* enabled = nullptr;
    QComboBox* startup = nullptr;
};

namespace {

QString stripTitle(SystemFeature feature)
{
    return feature.rawValue().startsWith(QLatin1String("d6k"))
               ? L("Digital 6000 – lisavõimalused", "Digital 6000 – extra features")
               : L("L 6000 – lisavõimalused", "L 6000 – extra features");
}

} // namespace

SystemsPasswordsSettingsTab::SystemsPasswordsSettingsTab(AppSettings& settings, OtherSystems& others,
                                                         UserDefaults& defaults, StationTabs* tabs,
                                                         QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_others(others)
    , m_defaults(defaults)
{
    setObjectName(QStringLiteral("systemsPasswordsSettings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    QWidget* page = SettingsPage::make([this] { restoreDefaults(); }, &column, this);
    outer->addWidget(page);
    if (auto* restore = page->findChild<QPushButton*>(QStringLiteral("restoreDefaults")))
        ShellTip::set(restore,
                      L("Taastab teiste süsteemide ja kanaliribade seaded; salvestatud paroole ega teisi "
                        "kaarte ei muuda",
                        "Resets the other systems and channel strip settings; saved passwords and other "
                        "tabs stay as they are"));

    // the families
    auto* systems = new QGroupBox(L("Teised süsteemid", "Other systems"), page);
    auto* systemsLayout = new QVBoxLayout(systems);
    const QColor tint = palette().color(QPalette::Highlight);
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        auto owned = std::make_shared<FamilyRow>(FamilyRow{kind});
        FamilyRow* row = owned.get();
        m_families << owned;
        auto* block = new QWidget(systems);
        block->setObjectName(QStringLiteral("family.") + kind.rawValue());
        auto* blockLayout = new QVBoxLayout(block);
        UIScale::trackLayout(block, blockLayout, 6, QMarginsF(0, 2, 0, 2));
        auto* head = new QHBoxLayout;
        head->addWidget(new ShellSymbol(FamilyLabels::icon(kind), tint, 14, block));
        row->enabled = new QCheckBox(kind.title(), block);
        row->enabled->setObjectName(QStringLiteral("enabled"));
        connect(row->enabled, &QCheckBox::toggled, this,
                [this, kind](bool on) { m_others.setEnabled(on, kind); });
        head->addWidget(row->enabled, 1);
        head->addWidget(new SystemAccessPicker(kind, m_others, block));
        blockLayout->addLayout(head);
        auto* launch = new QHBoxLayout;
        launch->addWidget(new QLabel(L("Käivitamisel", "On launch"), block));
        row->startup = new QComboBox(block);
        row->startup->setObjectName(QStringLiteral("startup"));
        for (const StartupAccess choice : kind.startupChoices())
            row->startup->addItem(choice.label(), choice.rawValue());
        connect(row->startup, &QComboBox::activated, this, [this, row](int index) {
            if (const auto choice = StartupAccess::fromRaw(row->startup->itemData(index).toString()))
                m_others.setStartupAccess(*choice, row->kind);
        });
        ShellTip::set(row->startup,
                      L("Režiim programmi avamisel: Offline, View only, Online või viimati kasutatud "
                        "(vaikimisi View only)",
                        "Mode when the app starts: Offline, View only, Online or last used (default "
                        "View only)"));
        launch->addWidget(row->startup);
        launch->addStretch(1);
        blockLayout->addLayout(launch);
        systemsLayout->addWidget(block);
    }
    column->addWidget(systems);

    // the channel strips
    QFormLayout* strips = nullptr;
    column->addWidget(SettingsPage::section(L("Kanaliribad", "Channel strips"), &strips, page));
    QWidget* stripBox = strips->parentWidget();
    auto* sizes = new QWidget(stripBox);
    auto* sizeLayout = new QHBoxLayout(sizes);
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    sizeLayout->setSpacing(0);
    auto* sizeGroup = new QButtonGroup(sizes);
    for (const StripSize size : StripSize::allCases()) {
        auto* segment = new QPushButton(size.label(), sizes);
        segment->setCheckable(true);
        segment->setAutoDefault(false);
        segment->setProperty("stripSize", size.rawValue());
        ShellTip::set(segment, L("Kanaliribade suurus, kui vaates pole suurust eraldi valitud",
                                 "Channel strip size when no size has been chosen in the view itself"));
        sizeGroup->addButton(segment);
        sizeLayout->addWidget(segment);
        m_sizes << segment;
        connect(segment, &QPushButton::clicked, this,
                [this, size] { m_settings.setStripSize(size.rawValue()); });
    }
    sizeLayout->addStretch(1);
    strips->addRow(L("Vaikesuurus", "Default size"), sizes);
    m_alwaysDark = new QCheckBox(
        L("Kanalikastid alati tumedad (monitori stiil)", "Channel strips always dark (monitor style)"),
        stripBox);
    m_alwaysDark->setObjectName(QStringLiteral("stripsAlwaysDark"));
    ShellTip::set(m_alwaysDark,
                  L("Sees: Digital 6000 / PSM 1000 kastid on tumedad ka heledas režiimis. Väljas: "
                    "järgivad heledat/tumedat režiimi.",
                    "On: Digital 6000 / PSM 1000 strips stay dark in light mode too. Off: they follow "
                    "light/dark mode."));
    connect(m_alwaysDark, &QCheckBox::toggled, this,
            [this](bool on) { m_defaults.set(kStripsAlwaysDarkKey, on); });
    strips->addRow(m_alwaysDark);
    m_ledStyle = new QCheckBox(L("Mõõdikud LED-täppidena", "Meters as LED dots"), stripBox);
    m_ledStyle->setObjectName(QStringLiteral("stripLED"));
    connect(m_ledStyle, &QCheckBox::toggled, this, [this](bool on) { m_settings.setStripLEDStyle(on); });
    strips->addRow(m_ledStyle);

    // the optional features, in their declared order under their system
    QGroupBox* featureBox = nullptr;
    QFormLayout* features = nullptr;
    for (const SystemFeature feature : SystemFeature::allCases()) {
        if (!featureBox || featureBox->title() != stripTitle(feature)) {
            featureBox = SettingsPage::section(stripTitle(feature), &features, page);
            column->addWidget(featureBox);
        }
        auto* toggle = new QCheckBox(feature.title(), featureBox);
        toggle->setObjectName(feature.key());
        toggle->setProperty("feature", feature.rawValue());
        ShellTip::set(toggle, SettingsTexts::featureTip(feature));
        connect(toggle, &QCheckBox::toggled, this,
                [this, feature](bool on) { m_defaults.set(feature.key(), on); });
        features->addRow(toggle);
        m_features << toggle;
    }

    m_passwords = new SavedPasswordsSections(settings, tabs, page);
    column->addWidget(m_passwords);
    column->addStretch(1);

    load();
    connect(&m_others, &OtherSystems::accessChanged, this, [this] { load(); });
    connect(&m_others, &OtherSystems::startupAccessChanged, this, [this] { load(); });
    connect(&m_settings, &AppSettings::changed, this, [this](const QString& key) {
        if (key == QLatin1String("set.stripSize") || key == QLatin1String("set.stripLED"))
            load();
    });
}

void SystemsPasswordsSettingsTab::load()
{
    for (const std::shared_ptr<FamilyRow>& row : std::as_const(m_families)) {
        const QSignalBlocker block(row->enabled);
        const bool on = m_others.isEnabled(row->kind);
        row->enabled->setChecked(on);
        ShellTip::set(row->enabled, SettingsTexts::familyTip(row->kind, on));
        row->startup->setCurrentIndex(row->startup->findData(m_others.startupAccess(row->kind).rawValue()));
        row->startup->setEnabled(on);
    }
    for (QWidget* segment : std::as_const(m_sizes))
        static_cast<QPushButton*>(segment)->setChecked(segment->property("stripSize").toLongLong() ==
                                                       m_settings.stripSize());
    {
        const QSignalBlocker block(m_alwaysDark);
        m_alwaysDark->setChecked(m_defaults.boolValue(kStripsAlwaysDarkKey));
    }
    {
        const QSignalBlocker block(m_ledStyle);
        m_ledStyle->setChecked(m_settings.stripLEDStyle());
        ShellTip::set(m_ledStyle, SettingsTexts::ledStyleTip(m_settings.stripLEDStyle()));
    }
    for (QCheckBox* toggle : std::as_const(m_features)) {
        const QSignalBlocker block(toggle);
        if (const auto feature = SystemFeature::fromRaw(toggle->property("feature").toString()))
            toggle->setChecked(feature->isOn());
    }
}

void SystemsPasswordsSettingsTab::restoreDefaults()
{
    SettingsResets::systems(m_settings, m_others, m_defaults);
    // The feature switches on screen show the restored values at once.
    load();
}
