#include "ui/families/psm1000/PSMCommonSettingsSheet.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMProtocol.h"
#include "links/shure/psm1000/screen/PSMCommonSettings.h"
#include "links/shure/psm1000/screen/PSMScreenRules.h"
#include "ui/families/psm1000/PSMViewKit.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr OtherSystemKind::Value kCommonKind = OtherSystemKind::psm1000;

/// Shows `value` in a picker whose first entry is the blank one.
void commonShow(QComboBox* picker, const std::optional<QVariant>& value)
{
    const int at = value ? picker->findData(*value) : 0;
    picker->setCurrentIndex(std::max(at, 0));
}

QComboBox* commonPicker(const QString& objectName, const QString& tip, QWidget* parent)
{
    auto* picker = new QComboBox(parent);
    picker->setObjectName(objectName);
    picker->addItem(QString());
    ShellTip::set(picker, tip);
    return picker;
}

template<typename T> std::optional<QVariant> commonVariant(const std::optional<T>& value)
{
    return value ? std::optional<QVariant>(QVariant::fromValue(*value)) : std::nullopt;
}

} // namespace

PSMCommonSettingsSheet::PSMCommonSettingsSheet(const QSet<QString>& channelIds, QWidget* parent)
    : QDialog(parent)
    , m_ids(channelIds)
{
    setObjectName(QStringLiteral("psmCommonSettingsSheet"));
    auto* column = new QVBoxLayout(this);
    UIScale::track(this, [this, column] {
        const int pad = UIScale::px(this, 18);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 14));
        setFixedWidth(UIScale::px(this, 480));
    });

    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    UIScale::followText(m_title, 15.0 / 13.0, QFont::Bold);
    column->addWidget(m_title);
    m_names = new QLabel(this);
    m_names->setTextFormat(Qt::PlainText);
    m_names->setWordWrap(true);
    UIScale::followText(m_names, UIScale::kCaption);
    PSMViewKit::setSecondary(m_names);
    column->addWidget(m_names);
    auto* hint =
        new QLabel(L("Tühi väli = väärtused erinevad. Valik rakendub kõigile valitud kanalitele (RF "
                     "muudatused küsivad kinnitust).",
                     "Blank = values differ. A choice is applied to all selected channels (RF changes ask "
                     "for confirmation)."),
                   this);
    hint->setWordWrap(true);
    UIScale::followText(hint, UIScale::kCaption);
    PSMViewKit::setSecondary(hint);
    column->addWidget(hint);

    m_lock = new QWidget(this);
    m_lock->setObjectName(QStringLiteral("psmCommonLock"));
    auto* lock = new QHBoxLayout(m_lock);
    lock->setContentsMargins(0, 0, 0, 0);
    auto* lockSymbol = new QToolButton(m_lock);
    lockSymbol->setAutoRaise(true);
    lockSymbol->setStyleSheet(QStringLiteral("border:none; color:%1;").arg(KitColors::orange().name()));
    SymbolButton::set(lockSymbol, QStringLiteral("lock"), 11);
    lock->addWidget(lockSymbol);
    m_lockText = new QLabel(m_lock);
    PSMViewKit::setTextColor(m_lockText, KitColors::orange());
    lock->addWidget(m_lockText, 1);
    column->addWidget(m_lock);

    m_form = new QWidget(this);
    auto* form = new QFormLayout(m_form);
    form->setContentsMargins(0, 0, 0, 0);
    m_power =
        commonPicker(QStringLiteral("psmCommonPower"),
                     L("Saatja RF võimsus (RF_TX_LVL) kõigil valitud kanalitel – küsib kinnitust",
                       "Transmitter RF power (RF_TX_LVL) on all selected channels – asks for confirmation"),
                     m_form);
    connect(m_power, &QComboBox::activated, this, [this](int index) {
        if (const QVariant mW = m_power->itemData(index); mW.isValid())
            ask(PSMCommonSettings::powerConfirm(m_ids, mW.toInt()));
    });
    form->addRow(QStringLiteral("RF Power"), m_power);

    m_mute = commonPicker(QStringLiteral("psmCommonMute"),
                          L("RF vaigistus kõigil valitud kanalitel – küsib kinnitust",
                            "RF mute on all selected channels – asks for confirmation"),
                          m_form);
    m_mute->addItem(L("Sees (ei kiirga)", "On (not transmitting)"), true);
    m_mute->addItem(L("Väljas", "Off"), false);
    connect(m_mute, &QComboBox::activated, this, [this](int index) {
        if (const QVariant on = m_mute->itemData(index); on.isValid())
            ask(PSMCommonSettings::muteConfirm(m_ids, on.toBool()));
    });
    form->addRow(QStringLiteral("RF Mute"), m_mute);

    m_mode =
        commonPicker(QStringLiteral("psmCommonMode"),
                     L("Saatja audio režiim (AUDIO_TX_MODE). MixMode valitakse P10R vastuvõtjas.",
                       "Transmitter audio mode (AUDIO_TX_MODE). MixMode is chosen on the P10R receiver."),
                     m_form);
    for (const int mode : {1, 2, 3})
        m_mode->addItem(PSMProtocol::txModeLabel(mode), mode);
    connect(m_mode, &QComboBox::activated, this, [this](int index) {
        if (const QVariant mode = m_mode->itemData(index); mode.isValid())
            PSMCommonSettings::applyTxMode(PSM1000Manager::shared(), m_ids, mode.toInt());
    });
    form->addRow(QStringLiteral("Audio Mode"), m_mode);

    m_sensitivity = commonPicker(QStringLiteral("psmCommonSensitivity"),
                                 L("Sisendi nominaaltase (AUDIO_IN_LINE_LVL): Line +4 dBu või Aux −10 dBV",
                                   "Nominal input level (AUDIO_IN_LINE_LVL): Line +4 dBu or Aux −10 dBV"),
                                 m_form);
    for (const int level : {0, 1})
        m_sensitivity->addItem(PSMCommonSettings::lineLevelLabel(level), level);
    connect(m_sensitivity, &QComboBox::activated, this, [this](int index) {
        if (const QVariant level = m_sensitivity->itemData(index); level.isValid())
            PSMCommonSettings::applyLineLevel(PSM1000Manager::shared(), m_ids, level.toInt());
    });
    form->addRow(L("Sisendi tundlikkus", "Input sensitivity"), m_sensitivity);

    auto* levelRow = new QWidget(m_form);
    auto* level = new QHBoxLayout(levelRow);
    level->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(levelRow, level, 8);
    m_level = new NumberEntryText(levelRow);
    m_level->setObjectName(QStringLiteral("psmCommonLevel"));
    m_level->setRange(PSMCommonSettings::kMinLevel, PSMCommonSettings::kMaxLevel);
    m_level->setStep(1);
    m_level->setAllowsRelative(true);
    UIScale::track(m_level, "width", [this] { m_level->setMinimumWidth(UIScale::px(this, 56)); });
    connect(m_level, &NumberEntryText::committed, this,
            [this](double value, bool relative) { applyLevel(value, relative); });
    level->addWidget(m_level);
    m_levelPicker = commonPicker(
        QStringLiteral("psmCommonLevelPicker"),
        L("Sisendi tase (AUDIO_IN_LVL) kõigil valitud kanalitel; topeltklõps numbril = sisesta (Alt + "
          "Enter või „Δ“ ees = suhteline muutus)",
          "Input level (AUDIO_IN_LVL) on all selected channels; double-click the number to enter (Alt + "
          "Return or a leading “Δ” = relative change)"),
        levelRow);
    for (int dB = PSMCommonSettings::kMinLevel; dB <= PSMCommonSettings::kMaxLevel; ++dB)
        m_levelPicker->addItem(QString::number(dB) + QStringLiteral(" dB"), dB);
    UIScale::track(m_levelPicker, "width", [this] { m_levelPicker->setFixedWidth(UIScale::px(this, 110)); });
    connect(m_levelPicker, &QComboBox::activated, this, [this](int index) {
        if (const QVariant dB = m_levelPicker->itemData(index); dB.isValid())
            PSMCommonSettings::applyInputLevel(PSM1000Manager::shared(), m_ids, dB.toInt());
    });
    level->addWidget(m_levelPicker);
    level->addStretch(1);
    ShellTip::set(levelRow, m_levelPicker->toolTip());
    form->addRow(L("Sisendi tase", "Input level"), levelRow);
    column->addWidget(m_form);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* close = new QPushButton(L("Sulge", "Close"), this);
    close->setAutoDefault(false);
    ShellTip::set(close, L("Sulgeb akna (Esc)", "Closes the window (Esc)"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    column->addLayout(buttons);

    connect(&PSM1000Manager::shared(), &PSM1000Manager::changed, this, &PSMCommonSettingsSheet::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &PSMCommonSettingsSheet::refresh);
    refresh();
}

void PSMCommonSettingsSheet::ask(const PSMConfirm& confirm)
{
    ConfirmPrompt::open(
        this,
        [confirm](const PSMCommonSettingsSheet&) {
            const PSMConfirm now = confirm.worded();
            ConfirmPrompt prompt{now.title, now.message, L("Tühista", "Cancel"), now.button};
            prompt.destructive = true; // Return cancels: an RF change needs a click.
            return prompt;
        },
        [confirm](PSMCommonSettingsSheet& sheet, bool yes) {
            if (yes && confirm.action)
                confirm.action();
            sheet.refresh();
        });
}

void PSMCommonSettingsSheet::applyLevel(double value, bool relative)
{
    if (PSMCommonSettings::applyLevel(PSM1000Manager::shared(), m_ids, value, relative))
        ToastCenter::shared().show(PSMCommonSettings::limitedToast());
}

void PSMCommonSettingsSheet::refresh()
{
    PSM1000Manager& psm = PSM1000Manager::shared();
    const QList<PSMChannel> channels = psm.channels(m_ids);
    m_title->setText(PSMCommonSettings::title(channels));
    m_names->setText(PSMCommonSettings::names(psm, channels));
    const std::optional<QString> block = PSM1000Manager::writeBlockReason();
    m_lock->setVisible(block.has_value());
    m_lockText->setText(block.value_or(QString()));
    const OtherSystems& systems = OtherSystems::shared();
    m_form->setEnabled(systems.isEnabled(kCommonKind) && systems.access(kCommonKind) == SystemAccess::online);

    const std::optional<int> power = PSMScreenRules::sharedValue(channels, &PSMChannel::rfPowerMW);
    const QList<int> entries =
        PSMCommonSettings::powerEntries(power, psm.bandRules().rfPowerOptions(channels));
    while (m_power->count() > 1)
        m_power->removeItem(1);
    for (const int mW : entries)
        m_power->addItem(PSMProtocol::rfPowerLabel(mW), mW);
    commonShow(m_power, commonVariant(power));
    commonShow(m_mute, commonVariant(PSMScreenRules::sharedValue(channels, &PSMChannel::rfMute)));
    commonShow(m_mode, commonVariant(PSMScreenRules::sharedValue(channels, &PSMChannel::txMode)));
    commonShow(m_sensitivity, commonVariant(PSMScreenRules::sharedValue(channels, &PSMChannel::lineLevel)));
    const std::optional<int> level = PSMScreenRules::sharedValue(channels, &PSMChannel::inputLevelDb);
    commonShow(m_levelPicker, commonVariant(level));
    m_level->setText(level ? QString::number(*level) + QStringLiteral(" dB") : QStringLiteral("—"));
    m_level->setValue(level ? std::optional<double>(*level) : std::nullopt);
}
