#include "ui/zadezavu/links/PortList.h"

#include "foundation/settings/AppSettings.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/chrome/Pill.h"
#include "ui/kit/controls/ResourceEditor.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/links/AudioLinksModel.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/ZadezavuResourceWriter.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PortList::PortList(StationWrites* writes, bool isInput, QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_isInput(isInput)
{
    setObjectName(isInput ? QStringLiteral("inputPorts") : QStringLiteral("outputPorts"));
    m_layout = new QVBoxLayout(this);
    m_empty = new QLabel(this);
    m_empty->setTextFormat(Qt::PlainText);
    m_layout->addWidget(m_empty);
    if (m_store)
        StationChanges::hear(*m_store, {isInput ? ResourcePaths::kInputs : ResourcePaths::kOutputs}, this,
                             [this] { refresh(); });
    connect(&AppSettings::shared(), &AppSettings::changed, this, &PortList::refresh);
    UIScale::track(this, [this] {
        m_layout->setContentsMargins(0, UIScale::px(this, 6), 0, 0);
        m_layout->setSpacing(UIScale::px(this, 4));
    });
    refresh();
}

PortList::~PortList() = default;

QList<qint64> PortList::portIds() const
{
    return m_ids;
}

BigDisclosureHeader* PortList::header(qint64 portId) const
{
    return m_entries.value(portId).header;
}

QString PortList::linkText(qint64 portId) const
{
    const Entry entry = m_entries.value(portId);
    if (entry.pill && entry.pill->isVisibleTo(this))
        return entry.pill->text();
    return entry.free ? entry.free->text() : QString();
}

ResourceEditor* PortList::editor(qint64 portId) const
{
    return m_entries.value(portId).editor.data();
}

void PortList::setExpanded(std::optional<qint64> portId)
{
    m_expanded = portId;
    syncEntries();
}

void PortList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (KitLook::takesColoursAnew(this, event) && m_empty)
        syncEntries();
}

void PortList::refresh()
{
    QList<qint64> ids;
    if (m_store) {
        for (const AudioLinksModel::PortEntry& entry : AudioLinksModel::portEntries(*m_store, m_isInput))
            ids << entry.id;
    }
    if (ids != m_ids)
        rebuild(ids);
    syncEntries();
}

void PortList::rebuild(const QList<qint64>& ids)
{
    for (Entry& entry : m_entries) {
        // A port's controls may be delivering a signal right now (a save).
        entry.box->hide();
        entry.box->deleteLater();
    }
    m_entries.clear();
    m_ids = ids;
    for (const qint64 id : ids) {
        Entry entry;
        entry.box = new QWidget(this);
        auto* column = new QVBoxLayout(entry.box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        auto* label = new QWidget(entry.box);
        auto* line = new QHBoxLayout(label);
        line->setContentsMargins(0, 0, 0, 0);
        entry.title = new QLabel(label);
        entry.title->setTextFormat(Qt::PlainText);
        UIScale::track(entry.title, "width",
                       [title = entry.title] { title->setFixedWidth(UIScale::px(title, 100)); });
        entry.pill = new Pill(QString(), KitLook::accent(this), label);
        entry.free = new QLabel(label);
        entry.free->setTextFormat(Qt::PlainText);
        line->addWidget(entry.title);
        line->addWidget(entry.pill);
        line->addWidget(entry.free);
        line->addStretch(1);
        entry.header = new BigDisclosureHeader(label, entry.box);
        column->addWidget(entry.header);
        connect(entry.header, &BigDisclosureHeader::expandedChanged, this,
                [this, id](bool open) { setExpanded(open ? std::optional<qint64>(id) : std::nullopt); });
        m_layout->addWidget(entry.box);
        m_entries.insert(id, entry);
    }
}

void PortList::syncEntries()
{
    m_empty->setText(AudioLinksModel::portsMissingText());
    KitLook::followInk(m_empty, KitColors::secondary);
    m_empty->setVisible(m_ids.isEmpty());
    if (!m_store)
        return;
    for (const AudioLinksModel::PortEntry& port : AudioLinksModel::portEntries(*m_store, m_isInput)) {
        auto it = m_entries.find(port.id);
        if (it == m_entries.end())
            continue;
        Entry& entry = *it;
        entry.title->setText(AudioLinksModel::portTitle(m_isInput, port.id));
        entry.pill->setVisible(port.link.has_value());
        entry.free->setVisible(!port.link);
        if (port.link) {
            entry.pill->setText(AudioLinksModel::portLinkText(*port.link));
            entry.pill->setColor(KitLook::accent(this));
            KitLook::setTip(entry.pill, AudioLinksModel::portLinkTip(*port.link));
        } else {
            entry.free->setText(AudioLinksModel::portFreeText());
            KitLook::followInk(entry.free, KitColors::secondary);
            KitLook::setTip(entry.free, AudioLinksModel::portFreeTip());
        }
        const bool open = m_expanded == port.id;
        entry.header->setExpanded(open);
        if (open && !entry.editor) {
            entry.editor = new ResourceEditor(ZadezavuResourceWriter::of(m_writes.data()), entry.box);
            UIScale::track(entry.editor, "margins", [editor = entry.editor] {
                const int pad = UIScale::px(editor, 6);
                editor->setContentsMargins(0, pad, 0, pad);
            });
            entry.box->layout()->addWidget(entry.editor);
        } else if (!open && entry.editor) {
            entry.editor->hide();
            entry.editor->deleteLater();
            entry.editor = nullptr;
        }
        if (entry.editor)
            entry.editor->setResource(port.path, port.record, AudioLinksModel::portReadOnlyKeys());
    }
}
