#include "ui/zadezavu/links/LinkModePicker.h"

#include "zadezavu/shell/audioio/AudioIODefaults.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStandardItemModel>

LinkModePicker::LinkModePicker(std::optional<qint64> selection, QList<LinkMode> modes,
                               std::optional<qint64> rfChannelId, std::optional<qint64> excludingLinkId,
                               bool disabled, std::optional<QString> noneTitle, std::function<void()> onNone,
                               std::function<void(qint64)> onSelect, QWidget* parent)
    : QWidget(parent)
    , m_selection(selection)
    , m_modes(std::move(modes))
    , m_rfChannelId(rfChannelId)
    , m_excludingLinkId(excludingLinkId)
    , m_noneTitle(std::move(noneTitle))
    , m_onNone(std::move(onNone))
    , m_onSelect(std::move(onSelect))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("linkMode"));
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    layout->addWidget(m_combo);
    layout->addStretch(1);
    setEnabled(!disabled);
    fill();
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        const QVariant data = m_combo->itemData(index);
        if (!data.isValid()) {
            if (m_onNone)
                m_onNone();
        } else if (m_onSelect) {
            m_onSelect(data.toLongLong());
        }
    });
}

void LinkModePicker::update(std::optional<qint64> selection, const QList<LinkMode>& modes,
                            std::optional<qint64> rfChannelId)
{
    m_selection = selection;
    m_modes = modes;
    m_rfChannelId = rfChannelId;
    fill();
}

void LinkModePicker::setFreeSlots(std::optional<qint64> free)
{
    if (m_freeSlots == free)
        return;
    m_freeSlots = free;
    fill();
}

void LinkModePicker::setNone(std::optional<QString> title, std::function<void()> onNone)
{
    m_noneTitle = std::move(title);
    m_onNone = std::move(onNone);
    fill();
}

QString LinkModePicker::percentText(double percent)
{
    return AudioIODefaults::percentText(percent);
}

void LinkModePicker::fill()
{
    const QSignalBlocker blocker(m_combo);
    m_combo->clear();
    const bool offersNone = m_noneTitle && m_onNone;
    if (offersNone)
        m_combo->addItem(*m_noneTitle);
    auto* model = qobject_cast<QStandardItemModel*>(m_combo->model());
    for (const LinkMode& mode : m_modes) {
        m_combo->addItem(mode.label(m_modes), mode.id);
        if (model && m_freeSlots && mode.slots > *m_freeSlots && mode.id != m_selection)
            if (QStandardItem* item = model->item(m_combo->count() - 1))
                item->setEnabled(false);
    }
    const int at = m_selection ? m_combo->findData(*m_selection) : -1;
    // A selection outside the offered modes shows no entry rather than a wrong one.
    m_combo->setCurrentIndex(at >= 0 ? at : (offersNone ? 0 : -1));
}
