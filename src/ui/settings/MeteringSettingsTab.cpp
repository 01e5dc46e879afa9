#include "ui/settings/MeteringSettingsTab.h"

#include "foundation/settings/AppSettings.h"
#include "foundation/settings/SettingsResets.h"
#include "foundation/settings/SettingsTabTexts.h"
#include "ui/settings/SettingsPage.h"
#include "ui/shell/ShellTip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QComboBox* meteringPicker(const char* name, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

/// The choice holding the stored value; none (no selection) when the value
/// is not among the choices.
void selectStored(QComboBox* box, const QVariant& value)
{
    const QSignalBlocker block(box);
    int found = -1;
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (box->itemData(i) == value)
            found = i;
    box->setCurrentIndex(found);
}

} // namespace

MeteringSettingsTab::MeteringSettingsTab(AppSettings& settings, const SettingsParts& parts, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
{
    using namespace MeteringTabTexts;
    setObjectName(QStringLiteral("meteringSettings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    QWidget* page = SettingsPage::make([this] { SettingsResets::metering(m_settings); }, &column, this);
    outer->addWidget(page);

    QFormLayout* metering = nullptr;
    column->addWidget(SettingsPage::section(QStringLiteral("Metering"), &metering, page));
    QWidget* meteringBox = metering->parentWidget();
    m_rate = meteringPicker("meterRate", meteringBox);
    for (const qint64 rate : kRates)
        m_rate->addItem(rateChoice(rate), rate);
    connect(m_rate, &QComboBox::activated, this,
            [this](int index) { m_settings.setMeterRate(m_rate->itemData(index).toLongLong()); });
    metering->addRow(L("Meetrite värskendus", "Meter refresh rate"), m_rate);

    m_peakHold = meteringPicker("peakHold", meteringBox);
    for (const double seconds : kPeakHolds)
        m_peakHold->addItem(peakHoldChoice(seconds), seconds);
    connect(m_peakHold, &QComboBox::activated, this,
            [this](int index) { m_settings.setPeakHoldSeconds(m_peakHold->itemData(index).toDouble()); });
    metering->addRow(L("Peak-hoidmine", "Peak hold"), m_peakHold);

    m_levelHistory =
        new QCheckBox(L("Salvesta tasemete ajalugu (1 h)", "Record level history (1 h)"), meteringBox);
    m_levelHistory->setObjectName(QStringLiteral("levelHistory"));
    connect(m_levelHistory, &QCheckBox::toggled, this,
            [this](bool on) { m_settings.setLevelHistoryEnabled(on); });
    metering->addRow(m_levelHistory);
    if (parts.meteringHideAbsent)
        if (QWidget* hideAbsent = parts.meteringHideAbsent(meteringBox))
            metering->addRow(hideAbsent);

    QFormLayout* monitoring = nullptr;
    column->addWidget(SettingsPage::section(QStringLiteral("Monitoring"), &monitoring, page));
    QWidget* monitoringBox = monitoring->parentWidget();
    m_monitor = new QCheckBox(
        L("Salvesta Mobile Device Monitoringu ajalugu", "Record Mobile Device Monitoring history"),
        monitoringBox);
    m_monitor->setObjectName(QStringLiteral("monitorEnabled"));
    connect(m_monitor, &QCheckBox::toggled, this, [this](bool on) { m_settings.setMonitorEnabled(on); });
    monitoring->addRow(m_monitor);

    m_keep = meteringPicker("monitorMinutes", monitoringBox);
    for (const qint64 minutes : kKeepMinutes)
        m_keep->addItem(QString::number(minutes) + QStringLiteral(" min"), minutes);
    connect(m_keep, &QComboBox::activated, this,
            [this](int index) { m_settings.setMonitorMinutes(m_keep->itemData(index).toLongLong()); });
    monitoring->addRow(L("Hoia ajalugu", "Keep history"), m_keep);

    m_interval = meteringPicker("monitorInterval", monitoringBox);
    for (const qint64 seconds : kIntervals)
        m_interval->addItem(QString::number(seconds) + QStringLiteral(" s"), seconds);
    connect(m_interval, &QComboBox::activated, this,
            [this](int index) { m_settings.setMonitorInterval(m_interval->itemData(index).toLongLong()); });
    monitoring->addRow(L("Mõõda iga", "Sample every"), m_interval);
    column->addStretch(1);

    load();
    connect(&m_settings, &AppSettings::changed, this, [this] { load(); });
}

void MeteringSettingsTab::load()
{
    using namespace MeteringTabTexts;
    selectStored(m_rate, m_settings.meterRate());
    selectStored(m_peakHold, m_settings.peakHoldSeconds());
    selectStored(m_keep, m_settings.monitorMinutes());
    selectStored(m_interval, m_settings.monitorInterval());
    {
        const QSignalBlocker blockHistory(m_levelHistory);
        const QSignalBlocker blockMonitor(m_monitor);
        m_levelHistory->setChecked(m_settings.levelHistoryEnabled());
        m_monitor->setChecked(m_settings.monitorEnabled());
    }
    const bool monitoring = m_settings.monitorEnabled();
    m_keep->setEnabled(monitoring);
    m_interval->setEnabled(monitoring);
    ShellTip::set(m_rate, rateTip(m_settings.meterRate()));
    ShellTip::set(m_peakHold, peakHoldTip(m_settings.peakHoldSeconds()));
    ShellTip::set(m_levelHistory, levelHistoryTip(m_settings.levelHistoryEnabled()));
    ShellTip::set(m_monitor, monitorTip(monitoring));
    ShellTip::set(m_keep, keepTip(m_settings.monitorMinutes(), monitoring));
    ShellTip::set(m_interval, intervalTip(m_settings.monitorInterval(), monitoring));
}
