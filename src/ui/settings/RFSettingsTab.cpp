#include "ui/settings/RFSettingsTab.h"

#include "foundation/settings/AppSettings.h"
#include "foundation/settings/SettingsResets.h"
#include "foundation/settings/SettingsTabTexts.h"
#include "ui/settings/SettingsPage.h"
#include "ui/shell/ShellTip.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

RFSettingsTab::RFSettingsTab(AppSettings& settings, QWidget* parent)
    : QWidget(parent)
    , m_settings(settings)
{
    setObjectName(QStringLiteral("rfSettings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QVBoxLayout* column = nullptr;
    QWidget* page = SettingsPage::make([this] { SettingsResets::rf(m_settings); }, &column, this);
    outer->addWidget(page);
    QFormLayout* form = nullptr;
    column->addWidget(SettingsPage::section(QString(), &form, page));
    QWidget* box = form->parentWidget();

    m_allow10 = new QCheckBox(RFTabTexts::allow10Label(), box);
    m_allow10->setObjectName(QStringLiteral("allow10MHz"));
    connect(m_allow10, &QCheckBox::toggled, this, [this](bool on) { m_settings.setAllow10MHz(on); });
    form->addRow(m_allow10);

    QLabel* note = SettingsPage::caption(RFTabTexts::note(), box);
    note->setObjectName(QStringLiteral("rfNote"));
    note->setWordWrap(true);
    form->addRow(note);
    column->addStretch(1);

    load();
    connect(&m_settings, &AppSettings::changed, this, [this](const QString& key) {
        if (key == QLatin1String("set.allow10MHz"))
            load();
    });
}

void RFSettingsTab::load()
{
    {
        const QSignalBlocker block(m_allow10);
        m_allow10->setChecked(m_settings.allow10MHz());
    }
    ShellTip::set(m_allow10, RFTabTexts::allow10Tip(m_settings.allow10MHz()));
}
