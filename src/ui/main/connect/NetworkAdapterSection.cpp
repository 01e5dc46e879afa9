#include "ui/main/connect/NetworkAdapterSection.h"

#include "foundation/net/NetworkAdapter.h"
#include "foundation/net/NetworkAdapterChoice.h"
#include "foundation/net/NetworkAdapterWatcher.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/shell/ShellSymbol.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

NetworkAdapterSection::NetworkAdapterSection(AppSettings& settings, NetworkAdapterWatcher& watcher,
                                             QWidget* parent)
    : QGroupBox(NetworkAdapterChoice::sectionTitle(), parent)
    , m_settings(settings)
    , m_watcher(watcher)
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_picker = new QComboBox(this);
    form->addRow(NetworkAdapterChoice::pickerLabel(), m_picker);
    layout->addLayout(form);

    m_warning = new QWidget(this);
    auto* warningRow = new QHBoxLayout(m_warning);
    warningRow->setContentsMargins(0, 0, 0, 0);
    warningRow->addWidget(
        new ShellSymbol(QStringLiteral("exclamationmark.triangle.fill"), KitColors::orange(), 14, m_warning));
    m_warningText = new QLabel(m_warning);
    m_warningText->setTextFormat(Qt::PlainText);
    m_warningText->setWordWrap(true);
    KitLook::setSignalColor(m_warningText, KitColors::orange());
    warningRow->addWidget(m_warningText, 1);
    layout->addWidget(m_warning);

    auto* inUseRow = new QWidget(this);
    auto* row = new QHBoxLayout(inUseRow);
    row->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(NetworkAdapterChoice::inUseLabel(), inUseRow);
    m_inUse = new QLabel(inUseRow);
    m_inUse->setTextFormat(Qt::PlainText);
    for (QLabel* l : {label, m_inUse}) {
        KitLook::followSecondary(l);
    }
    m_inUse->setFont(KitText::steadyDigits(m_inUse->font()));
    row->addWidget(label);
    row->addStretch(1);
    row->addWidget(m_inUse);
    KitLook::setTip(inUseRow, NetworkAdapterChoice::inUseTip());
    layout->addWidget(inUseRow);

    connect(m_picker, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_updating || index < 0)
            return;
        const QString id = m_picker->itemData(index).toString();
        if (id == m_settings.networkAdapter())
            return;
        m_settings.setNetworkAdapter(id);
        rescan();
    });
    connect(&m_watcher, &NetworkAdapterWatcher::adaptersChanged, this, &NetworkAdapterSection::refresh);
    connect(&m_settings, &AppSettings::changed, this, [this](const QString& key) {
        if (key == QLatin1String(NetworkAdapter::kSettingKey))
            refresh();
    });
    refresh();
}

void NetworkAdapterSection::rescan()
{
    // Reads the adapters and warns once (by a toast) for a missing choice.
    m_watcher.rescan();
    refresh();
}

void NetworkAdapterSection::showEvent(QShowEvent* event)
{
    QGroupBox::showEvent(event);
    rescan();
}

void NetworkAdapterSection::refresh()
{
    const QString chosen = m_settings.networkAdapter();
    const QList<NetworkAdapterInfo> adapters = m_watcher.adapters();
    m_updating = true;
    m_picker->clear();
    m_picker->addItem(NetworkAdapterChoice::automaticLabel(), QString());
    for (const NetworkAdapterInfo& info : NetworkAdapterChoice::rows(adapters, chosen))
        m_picker->addItem(NetworkAdapterChoice::rowText(info), info.id);
    m_picker->setCurrentIndex(std::max(0, m_picker->findData(chosen)));
    m_updating = false;
    KitLook::setTip(m_picker, NetworkAdapterChoice::pickerTip(chosen));

    const std::optional<QString> missing = NetworkAdapterChoice::selectedMissing(adapters, chosen);
    m_warningText->setText(missing ? NetworkAdapterChoice::missingText(*missing) : QString());
    m_warning->setVisible(missing.has_value());
    m_inUse->setText(NetworkAdapterChoice::inUseText(NetworkAdapter::preferred(std::nullopt)));
}

QString NetworkAdapterSection::warningText() const
{
    return m_warningText->text();
}

bool NetworkAdapterSection::warningShown() const
{
    return !m_warning->isHidden();
}

QString NetworkAdapterSection::inUseText() const
{
    return m_inUse->text();
}
