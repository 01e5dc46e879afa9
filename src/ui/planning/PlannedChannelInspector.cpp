/*
 * Shows one block per selected planned channel, with its title, name field and frequency field,
 * above a bind and a delete button. The constructor builds the frame and the buttons, and
 * refresh() then fills them from m_selection, making and removing blocks as the channel keys
 * change. A commit in a field finds its row in m_rows by key and passes the text to
 * PlannedChannelEdits. When SessionManager reports a planned change for the same family, refresh()
 * reads the rows again. makeBlock() takes its parent from the bind button, so the buttons must
 * exist before the first refresh().
 */
#include "ui/planning/PlannedChannelInspector.h"

#include "foundation/settings/AppLanguage.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SessionManager.h"
#include "session/planning/PlannedChannelEdits.h"
#include "ui/kit/controls/CommitTextField.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/planning/PlanningText.h"
#include "ui/shell/ShellSlots.h"

#include <QBoxLayout>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace {

/// "Name" and "Frequency": one line, the same width, so the fields align.
QLabel* fieldLabel(const QString& text, QWidget* parent)
{
    QLabel* label = PlanningText::label(text, 1.0, true, parent);
    UIScale::track(label, [label] { label->setFixedWidth(UIScale::px(label, 78)); });
    return label;
}

} // namespace

PlannedChannelInspector::PlannedChannelInspector(OtherSystemKind kind, const QSet<QString>& channelIds,
                                                 QWidget* parent)
    : QWidget(parent)
    , m_selection(kind, channelIds)
{
    setObjectName(QStringLiteral("plannedChannelInspector"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    column->addWidget(rule);

    auto* scroll = new QScrollArea(this);
    // The content takes the viewport's width, so the hint below can wrap to it. With the
    // horizontal bar switched off, anything wider would be cut with no way to scroll to it.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Always shown, so the width left for the blocks does not jump when a refresh() makes the
    // content taller than the viewport.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* body = new QVBoxLayout(content);
    // A layout of its own for the blocks: refresh() can append at its end and the blocks still
    // stay above the hint and the buttons.
    m_blockColumn = new QVBoxLayout;
    m_blockColumn->setContentsMargins(0, 0, 0, 0);
    body->addLayout(m_blockColumn);
    QLabel* hint = PlanningText::label(
        L("Sagedused saab lasta valida ka koordineerimisel (Sagedused → Koordineerimine).",
          "Frequencies can also be chosen by coordination (Frequencies → Coordination)."),
        UIScale::kCaption, true, content);
    hint->setWordWrap(true);
    body->addWidget(hint);

    // One above the other: side by side they are wider than the column.
    auto* buttons = new QVBoxLayout;
    // Made without text: refresh() sets it, because the title depends on the selection.
    m_bind = new QPushButton(content);
    m_bind->setObjectName(QStringLiteral("plannedBind"));
    connect(m_bind, &QPushButton::clicked, this, &PlannedChannelInspector::openBind);
    buttons->addWidget(m_bind, 0, Qt::AlignLeft);
    m_delete = new QPushButton(content);
    m_delete->setObjectName(QStringLiteral("plannedDelete"));
    KitLook::setSignalColor(m_delete, KitColors::red(), QPalette::ButtonText);
    KitLook::setTip(m_delete, L("Kustutab offline seadme sessioonist (küsib kinnitust)",
                                "Deletes the offline device from the session (asks first)"));
    connect(m_delete, &QPushButton::clicked, this, &PlannedChannelInspector::openRemoval);
    buttons->addWidget(m_delete, 0, Qt::AlignLeft);
    body->addLayout(buttons);
    body->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    // The icon is drawn here and not where the button is made, since its pixel size comes from the
    // scale.
    UIScale::track(this, [this, body] {
        const int pad = UIScale::px(this, 12);
        body->setContentsMargins(pad, pad, pad, pad);
        body->setSpacing(pad);
        m_blockColumn->setSpacing(pad);
        const int side = UIScale::px(this, 14);
        m_delete->setIcon(SymbolGlyph::icon(QStringLiteral("trash"), KitColors::red(), side));
        m_delete->setIconSize(QSize(side, side));
    });

    // With this as the context, the connection ends with the inspector. Changes to other families
    // are ignored.
    connect(&SessionManager::shared(), &SessionManager::plannedChanged, this, [this](const QString& family) {
        if (family == m_selection.kind().rawValue())
            refresh();
    });
    // The signal tells only of later changes, so the first fill is done by hand, after everything
    // refresh() touches has been made.
    refresh();
}

QWidget* PlannedChannelInspector::buildHeader()
{
    auto* header = new QWidget(this);
    auto* lines = new QVBoxLayout(header);
    auto* top = new QHBoxLayout;
    top->addWidget(
        PlanningText::symbol(QStringLiteral("diamond.fill"), PlanningText::kPlannedMark, 9, header));
    auto* title = new QLabel(L("Planeeritud seade", "Planned device"), header);
    UIScale::followText(title, 1.0, QFont::DemiBold);
    top->addWidget(title);
    top->addStretch(1);
    lines->addLayout(top);
    QLabel* explanation = PlanningText::label(
        L("Seade pole võrgus – nimi ja sagedus salvestuvad sessiooni. Kui päris seade tuleb võrku, seo see "
          "ja "
          "sünkroniseeri.",
          "The device is not on the network – name and frequency are stored in the session. When the real "
          "device comes online, bind it and sync."),
        UIScale::kCaption, true, header);
    // Without wrapping, the label would ask for the width of the whole sentence and force the
    // column wide.
    explanation->setWordWrap(true);
    lines->addWidget(explanation);
    UIScale::track(header, [header, lines, top] {
        const int pad = UIScale::px(header, 12);
        lines->setContentsMargins(pad, pad, pad, pad);
        lines->setSpacing(UIScale::px(header, 4));
        top->setSpacing(UIScale::px(header, 6));
    });
    return header;
}

// Makes an empty block that is in no layout yet. The caller places the box and sets the values.
PlannedChannelInspector::Block PlannedChannelInspector::makeBlock(const QString& key)
{
    QWidget* content = m_bind->parentWidget();
    Block block;
    block.box = new QWidget(content);
    auto* lines = new QVBoxLayout(block.box);
    lines->setContentsMargins(0, 0, 0, 0);
    block.title = new QLabel(block.box);
    // A title that looks like HTML is shown as it stands; by default QLabel would render it as
    // rich text.
    block.title->setTextFormat(Qt::PlainText);
    UIScale::followText(block.title, UIScale::kCallout, QFont::DemiBold);
    lines->addWidget(block.title);

    // A commit acts on the row as shown now: the plan may have changed
    // since the block was made.
    const auto rowOf = [this, key]() -> std::optional<PlannedChannelRow> {
        // Returns a copy, so the row a handler works on stays valid even if its edit leads to
        // refresh() and m_rows is replaced meanwhile.
        for (const PlannedChannelRow& row : std::as_const(m_rows)) {
            if (row.channel.key == key)
                return row;
        }
        // The channel has left the selection's rows: the handlers then drop the commit.
        return std::nullopt;
    };
    const OtherSystemKind kind = m_selection.kind();

    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(fieldLabel(L("Nimi", "Name"), block.box));
    block.name = new CommitTextField({}, L("kanali nimi", "channel name"), 160, block.box);
    connect(block.name, &CommitTextField::committed, this, [rowOf, kind](const QString& text) {
        if (const std::optional<PlannedChannelRow> row = rowOf())
            PlannedChannelEdits::setName(kind, row->device, row->channel, text);
    });
    nameLine->addWidget(block.name);
    nameLine->addStretch(1);
    lines->addLayout(nameLine);

    auto* frequencyLine = new QHBoxLayout;
    frequencyLine->addWidget(fieldLabel(L("Sagedus", "Frequency"), block.box));
    block.frequency = new CommitTextField({}, L("nt 556.125", "e.g. 556.125"), 100, block.box);
    // The text goes on as typed, for example "556.125" without a unit, since MHz is a separate
    // label. What the field shows afterwards comes from frequencyText() in refresh().
    connect(block.frequency, &CommitTextField::committed, this, [rowOf, kind](const QString& text) {
        if (const std::optional<PlannedChannelRow> row = rowOf())
            PlannedChannelEdits::setFrequency(kind, row->device, row->channel, text);
    });
    frequencyLine->addWidget(block.frequency);
    frequencyLine->addWidget(PlanningText::label(QStringLiteral("MHz"), 1.0, true, block.box));
    frequencyLine->addStretch(1);
    lines->addLayout(frequencyLine);

    // The box pointer is copied into the lambda because block is a local that is gone once this
    // method returns.
    UIScale::track(block.box, [box = block.box, lines] { lines->setSpacing(UIScale::px(box, 6)); });
    return block;
}

// Works in two steps: blocks are made, dropped or reordered only if the list of keys differs, then
// the texts of all rows are set. A mere rename therefore keeps the existing fields.
void PlannedChannelInspector::refresh()
{
    m_rows = m_selection.rows();
    QStringList keys;
    for (const PlannedChannelRow& row : std::as_const(m_rows))
        keys.append(row.channel.key);
    // The order counts too: going from A, B to B, A enters here, but only moves the two boxes.
    if (keys != m_keys) {
        // Later, not now: the change may come from a commit of a field of
        // a block that goes.
        for (const QString& key : std::as_const(m_keys)) {
            if (!keys.contains(key)) {
                // Taken out of m_blocks at once, so no lookup finds it while the box waits for
                // deletion. Hiding it frees its place in the layout until then.
                Block gone = m_blocks.take(key);
                gone.box->hide();
                gone.box->deleteLater();
            }
        }
        for (const QString& key : std::as_const(keys)) {
            if (!m_blocks.contains(key))
                m_blocks.insert(key, makeBlock(key));
            // Moving each box to the end, key by key, yields the order of the keys. From A, B to
            // B, C: A is dropped, B is kept and moved to the end, C is made and added after it.
            m_blockColumn->removeWidget(m_blocks.value(key).box);
            m_blockColumn->addWidget(m_blocks.value(key).box);
        }
        m_keys = keys;
    }
    for (const PlannedChannelRow& row : std::as_const(m_rows)) {
        // The key is present: after the step above, m_blocks holds a block for each key in m_keys.
        const Block& block = m_blocks[row.channel.key];
        block.title->setText(m_selection.rowTitle(row));
        block.name->setValue(row.channel.name);
        block.frequency->setValue(PlannedChannelEdits::frequencyText(row.channel));
    }
    m_bind->setText(m_selection.bindTitle());
    const QString remove = m_selection.deleteTitle();
    m_delete->setText(remove);
    // An empty title means the selection offers nothing to delete, so the button goes.
    m_delete->setVisible(!remove.isEmpty());
}

// Walks m_keys and not m_blocks, so the titles come in the order shown.
QStringList PlannedChannelInspector::blockTitles() const
{
    QStringList out;
    for (const QString& key : m_keys)
        out.append(m_blocks.value(key).title->text());
    return out;
}

CommitTextField* PlannedChannelInspector::nameField(const QString& key) const
{
    return m_blocks.value(key).name;
}

CommitTextField* PlannedChannelInspector::frequencyField(const QString& key) const
{
    return m_blocks.value(key).frequency;
}

// While a sheet is held in m_bindSheet, a further click does nothing. The ids of the selection's
// offline devices limit what the sheet is asked to show.
void PlannedChannelInspector::openBind()
{
    if (m_bindSheet)
        return;
    // Over the window: the sheet outlives the page a switch of the language makes anew.
    m_bindSheet = presentBindDevicesSheet(m_selection.kind(), m_selection.offlineDeviceIds(), window());
}

// Only opens the sheet; nothing is deleted here. The request is built at the click, so it matches
// the selection as it is then. Without a request, or with no factory set in the shell slots, the
// click has no effect.
void PlannedChannelInspector::openRemoval()
{
    if (m_removalSheet)
        return;
    const std::optional<OtherDeviceRemoval> request = m_selection.removal();
    const ShellSlots::RemovalSheetFactory& present = ShellSlots::shared().removalSheet;
    if (request && present)
        m_removalSheet = present(*request, this);
}
