/*
 * Builds a settings panel for the selected channels and sends the user's edits to the manager's
 * writes(). Manager signals are gathered into one deferred refresh, which compares a snapshot of
 * channels, receivers and write block with the one last built. When they differ, the whole body is
 * deleted and built again from section boxes, so widget pointers last only until the next rebuild.
 * The name and frequency fields are the exception: they are moved out before the deletion and back
 * in afterwards, and so keep half-typed text. Controls don't update themselves after a write; a
 * new value appears when the manager reports it.
 */
#include "ui/families/ewdx/EWDXInspector.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/ewdx/screen/EWDXViewRules.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/shell/ShellTip.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Plain text format matters because names and values reported by devices pass through here: a "<"
// in them must show as a character and not start rich text.
QLabel* ewdxInspectorLabel(const QString& text, QWidget* parent, double relative = 1.0,
                           bool secondary = false, QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, relative, weight);
    if (secondary) {
        KitLook::followInk(label, KitColors::secondary);
    }
    return label;
}

QLabel* ewdxInspectorNotice(const QString& text, QWidget* parent, double relative)
{
    QLabel* label = ewdxInspectorLabel(text, parent, relative);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    // Replaces WindowText alone, in a copy of the label's own palette, and the ink is worked out
    // against that same palette.
    palette.setColor(QPalette::WindowText, KitColors::ink(KitColors::orange(), palette));
    label->setPalette(palette);
    return label;
}

/// An orange notice after its symbol; the label is handed out through `text`.
QWidget* ewdxInspectorSymbolNotice(const QString& symbol, const QString& text, QWidget* parent,
                                   double relative, QLabel** label = nullptr)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(row, layout, 4);
    // Aligned to the top so that the symbol stays beside the first line when the notice wraps. Its
    // size follows the text: 12 points at relative 1.0.
    layout->addWidget(new ShellSymbol(symbol, KitColors::orange(), 12 * relative, row), 0, Qt::AlignTop);
    QLabel* notice = ewdxInspectorNotice(text, row, relative);
    layout->addWidget(notice, 1);
    if (label)
        *label = notice;
    return row;
}

/// A label column of `points` width followed by the row's controls.
QHBoxLayout* ewdxInspectorRow(QVBoxLayout* rows, const QString& label, double points, QWidget* parent)
{
    // The row is a bare layout without a widget of its own: caption and controls are children of
    // `parent`, which is also why the spacing is tracked on `parent`.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(parent, row, 6);
    QLabel* caption = ewdxInspectorLabel(label, parent);
    // A fixed width, worked out again by the tracker, makes the controls of successive rows start
    // at the same x.
    UIScale::track(caption, [caption, points] { caption->setFixedWidth(UIScale::px(caption, points)); });
    row->addWidget(caption);
    rows->addLayout(row);
    return row;
}

/// Narrow inner margins: the pane is 320 points wide.
void ewdxInspectorBoxMargins(QVBoxLayout* rows, QWidget* box)
{
    UIScale::track(box, [rows, box] {
        const int m = UIScale::px(box, 8);
        rows->setContentsMargins(m, m, m, m);
    });
}

/// A section's title on a line of its own above its box, wrapping inside the
/// pane: a group box keeps its title on one line and an Estonian one would
/// widen the pane past its 320 points and cut every box at the right.
QWidget* ewdxTitled(QGroupBox* box, QWidget* parent)
{
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(section, column, 2);
    QLabel* title = ewdxInspectorLabel(box->title(), section);
    title->setWordWrap(true);
    // The title has been copied to the label above and is now kept as the accessible name; both
    // must happen before setTitle() empties it.
    box->setAccessibleName(box->title());
    box->setTitle(QString());
    column->addWidget(title);
    // Reparents the box from the inspector to this section. rebuild() relies on that when it
    // disables a box's parentWidget() to grey out the title too.
    column->addWidget(box);
    return section;
}

/// A picker at most `points` wide that gives way in a narrow pane.
QComboBox* ewdxInspectorPicker(QWidget* parent, double points)
{
    auto* picker = new QComboBox(parent);
    // The size hint now follows the minimum contents length of 2 characters instead of the longest
    // item, so a long option text can't widen the pane.
    picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    picker->setMinimumContentsLength(2);
    UIScale::track(picker, [picker, points] { picker->setMaximumWidth(UIScale::px(picker, points)); });
    return picker;
}

/// Meter values change many times a second; the panel shows none of them.
EWDXChannel ewdxWithoutMeters(EWDXChannel channel)
{
    channel.rssi.reset();
    channel.lqi.reset();
    channel.diversity.reset();
    channel.level.reset();
    channel.warnings.clear();
    channel.txWarnings.clear();
    return channel;
}

} // namespace

// Sets up what outlives rebuilds: header, body layout and the two edit fields. `ew` is kept by
// reference and must outlive the inspector.
EWDXInspector::EWDXInspector(EWDXManager& ew, const QSet<QString>& channelIds, QWidget* parent)
    : QWidget(parent)
    , m_ew(ew)
    , m_ids(channelIds)
{
    setObjectName(QStringLiteral("ewdxInspector"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget(this);
    auto* headerColumn = new QVBoxLayout(header);
    UIScale::track(header, [header, headerColumn] {
        const int pad = UIScale::px(header, 12);
        headerColumn->setContentsMargins(pad, pad, pad, pad);
    });
    UIScale::trackLayout(header, headerColumn, 2);
    // The channels' names are the receivers' own, of any length: cut with "…".
    m_title = PeerName::make(QString(), header, 1.0, false, QFont::Bold);
    m_title->setMaxLines(2);
    headerColumn->addWidget(m_title);
    m_names = PeerName::make(QString(), header, UIScale::kCaption, true);
    m_names->setMaxLines(2);
    headerColumn->addWidget(m_names);
    column->addWidget(header);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    column->addWidget(line);
    // Holds a single widget at a time, m_body, which rebuild() replaces. The stretch of 1 gives it
    // the height the header leaves over.
    m_bodyLayout = new QVBoxLayout;
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_bodyLayout, 1);

    // Both fields are created once, hidden and parented to the inspector; channelSection() borrows
    // them while exactly one channel is shown.
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("ewdxNameField"));
    m_name->hide();
    ShellTip::set(m_name, L("Kuni 8 märki (A–Z, 0–9, tühik ja # * + , ; - / < = | >); Enter salvestab",
                            "Up to 8 characters (A–Z, 0–9, space and # * + , ; - / < = | >); Return saves"));
    // Return is the sole trigger: leaving the field writes nothing and keeps the typed text.
    connect(m_name, &QLineEdit::returnPressed, this, &EWDXInspector::applyName);
    m_freq = new QLineEdit(this);
    m_freq->setObjectName(QStringLiteral("ewdxFrequencyField"));
    m_freq->hide();
    ShellTip::set(m_freq,
                  L("Uus sagedus MHz (samm 25 kHz, seadme sagedusalas). Saatja võtab selle üle alles "
                    "sünkroniseerimisel.",
                    "New frequency in MHz (25 kHz step, inside the device band). The transmitter takes it "
                    "over only on a sync."));
    connect(m_freq, &QLineEdit::returnPressed, this, &EWDXInspector::applyFrequency);

    // The list compiles because the three signals share one member pointer type; a signal with
    // other parameters needs a connect() of its own.
    for (auto signal :
         {&EWDXManager::channelsChanged, &EWDXManager::channelOrderChanged, &EWDXManager::devicesChanged})
        connect(&m_ew, signal, this, &EWDXInspector::refreshSoon);
    // The refresh asks writeBlockReason() again. As the reason is part of the snapshot, a changed
    // answer alone is enough to rebuild the panel.
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &EWDXInspector::refreshSoon);
    // Forced because with nothing selected the first snapshot can equal the default m_shown, and
    // then no body would be built.
    refresh(true);
}

// Switches the panel to another selection at once, without waiting for the event loop. The same
// set returns early and so leaves half-typed text alone.
void EWDXInspector::setChannelIds(const QSet<QString>& channelIds)
{
    if (channelIds == m_ids)
        return;
    m_ids = channelIds;
    // Text typed for the previous selection must go, since applyName() and applyFrequency() write
    // to whatever is selected when Return is pressed.
    m_name->clear();
    m_freq->clear();
    refresh(false);
}

// Worked out anew from the manager's current strips at each call, so the apply methods act on
// present channels and not on the list the widgets were built from.
QList<EWDXChannel> EWDXInspector::shown() const
{
    return EWDXInspectorRules::shown(m_ew.strips().orderedChannels(), m_ids);
}

// Null for an unknown key and while no channel is shown. The pointer dies with the next rebuild,
// so don't store it.
QComboBox* EWDXInspector::syncPicker(const QString& key) const
{
    return m_syncPickers.value(key);
}

QCheckBox* EWDXInspector::syncIgnoreBox(const QString& key) const
{
    return m_syncIgnore.value(key);
}

// Merges a burst of signals into one refresh on the next pass of the event loop. The inspector is
// the timer's context object, so a pending call is dropped if the panel is destroyed first.
void EWDXInspector::refreshSoon()
{
    if (m_queued)
        return;
    m_queued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before refresh(), so that a signal arriving during the refresh queues another
        // one instead of being lost.
        m_queued = false;
        refresh(false);
    });
}

// Rebuilds when the snapshot has changed; `force` skips the comparison.
void EWDXInspector::refresh(bool force)
{
    const QList<EWDXChannel> list = shown();
    Shown now;
    for (const EWDXChannel& channel : list) {
        now.channels.append(ewdxWithoutMeters(channel));
        // Added once per channel, so two channels of one receiver list it twice; that does no harm
        // in a comparison. A receiver the manager doesn't know is left out.
        if (const std::optional<EWDXDevice> device = m_ew.device(channel.deviceId))
            now.devices.append(*device);
    }
    now.blocked = m_ew.writes().writeBlockReason();
    if (!force && m_shown == now)
        return;
    m_shown = now;
    // Takes the unstripped list, because the sections display these channels and their write
    // handlers capture them.
    rebuild(list);
}

// Must run before m_body is deleted: while one channel is shown the fields are children of its
// channel box and would be destroyed with it. Their text is left as it is.
void EWDXInspector::keepFields()
{
    for (QLineEdit* field : {m_name, m_freq}) {
        field->hide();
        field->setParent(this);
    }
}

// Replaces the body and all pointers into it. Must not run from inside a signal of a widget in the
// body, since the deletion is immediate; refreshSoon() provides the delay for changes that a write
// sets off.
void EWDXInspector::rebuild(const QList<EWDXChannel>& list)
{
    m_title->setFullText(EWDXInspectorRules::title(list));
    m_names->setFullText(EWDXInspectorRules::names(list));
    m_names->setVisible(list.size() >= 2);
    keepFields();
    delete m_body;
    m_body = nullptr;
    // These pointers and the two maps refer to widgets just deleted. They are reset first because
    // some sections below are built conditionally, and a skipped one must leave null behind.
    m_lock = m_empty = nullptr;
    m_channelBox = m_syncBox = m_txBox = m_deviceBox = nullptr;
    m_gain = m_output = nullptr;
    m_mute = m_encryption = nullptr;
    m_syncPickers.clear();
    m_syncIgnore.clear();

    if (list.isEmpty()) {
        m_empty = ewdxInspectorLabel(
            L("Vali kanal, et näha selle seadeid", "Select a channel to see its settings"), this, 1.0, true);
        m_empty->setAlignment(Qt::AlignCenter);
        m_empty->setWordWrap(true);
        m_body = m_empty;
        m_bodyLayout->addWidget(m_body);
        return;
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // With no sideways scrolling, anything wider than the pane would be cut off, so contents have
    // to wrap or shrink.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll);
    auto* stack = new QVBoxLayout(content);
    UIScale::track(content, [content, stack] {
        const int pad = UIScale::px(content, 12);
        stack->setContentsMargins(pad, pad, pad, pad);
        stack->setSpacing(UIScale::px(content, 10));
    });
    const std::optional<QString> blocked = m_ew.writes().writeBlockReason();
    if (blocked) {
        stack->addWidget(ewdxInspectorSymbolNotice(QStringLiteral("lock"), *blocked, content, 1.0, &m_lock));
        m_lock->setObjectName(QStringLiteral("ewdxLock"));
    }
    m_channelBox = channelSection(list);
    stack->addWidget(ewdxTitled(m_channelBox, content));
    m_syncBox = syncSection(list);
    stack->addWidget(ewdxTitled(m_syncBox, content));
    m_txBox = transmitterSection(list);
    stack->addWidget(ewdxTitled(m_txBox, content));
    // Receiver data is shown for a single channel whose receiver the manager knows; otherwise
    // m_deviceBox and m_encryption stay null, hence the null check further down.
    if (list.size() == 1) {
        if (const std::optional<EWDXDevice> device = m_ew.device(list.first().deviceId)) {
            m_deviceBox = deviceSection(*device);
            stack->addWidget(ewdxTitled(m_deviceBox, content));
        }
    }
    stack->addStretch(1);
    // Sections are disabled rather than left out, so current values stay readable. The transmitter
    // section stays enabled, and in the receiver section the checkbox alone is disabled, so text
    // there can still be selected. The edit fields are disabled through their ancestor and become
    // enabled again when keepFields() moves them out.
    if (blocked) {
        // The titles grey out with their boxes.
        m_channelBox->parentWidget()->setEnabled(false);
        m_syncBox->parentWidget()->setEnabled(false);
        if (m_encryption)
            m_encryption->setEnabled(false);
    }
    scroll->setWidget(content);
    m_body = scroll;
    m_bodyLayout->addWidget(m_body);
}

// A row with a dB picker that writes `key` to all channels of `list`. An empty `common` adds a
// leading "—" entry without item data.
QComboBox* EWDXInspector::pickerRow(QVBoxLayout* rows, const QString& label, const QList<EWDXChannel>& list,
                                    const QList<qint64>& values, const QString& key,
                                    const std::optional<qint64>& common)
{
    QWidget* parent = rows->parentWidget();
    QHBoxLayout* row = ewdxInspectorRow(rows, label, 90, parent);
    auto* picker = ewdxInspectorPicker(parent, 120);
    if (!common)
        picker->addItem(QStringLiteral("—"));
    for (const qint64 v : values)
        picker->addItem(QString::number(v) + QStringLiteral(" dB"), QVariant::fromValue(v));
    // With values 0, 6 and 12, a common 6 gives index 1 and a common 5 gives -1. Without a common
    // value, index 0 is the "—" entry.
    const qsizetype at = common ? values.indexOf(*common) : 0;
    picker->setCurrentIndex(common ? int(at) : 0); // a common value off the list marks nothing (-1)
    row->addWidget(picker);
    row->addStretch(1);
    // activated comes from the user's choice and not from setCurrentIndex(), so building the row
    // writes nothing. The list is captured by value because the handler outlives the caller's
    // reference.
    connect(picker, &QComboBox::activated, this, [this, picker, list, key, common](int index) {
        const QVariant data = picker->itemData(index);
        if (!data.isValid())
            return; // "—"
        const qint64 chosen = data.toLongLong();
        // Picking the value already shared sends nothing. An empty `common` equals no number, so
        // with mixed channels any choice is written to all of them, including those that already
        // have it.
        if (common == chosen)
            return;
        for (const EWDXChannel& channel : list)
            m_ew.writes().setChannel(channel, JSONObject{{key, JSONValue(chosen)}});
    });
    return picker;
}

// Name, frequency and identify appear for a single channel; gain, output and mute work on the
// whole selection.
QGroupBox* EWDXInspector::channelSection(const QList<EWDXChannel>& list)
{
    using namespace EWDXInspectorRules;
    auto* box = new QGroupBox(L("Kanal", "Channel"), this);
    box->setObjectName(QStringLiteral("ewdxChannelSection"));
    auto* rows = new QVBoxLayout(box);
    UIScale::trackLayout(box, rows, 6);
    ewdxInspectorBoxMargins(rows, box);
    if (list.size() == 1) {
        const EWDXChannel& channel = list.first();
        QHBoxLayout* name = ewdxInspectorRow(rows, L("Nimi", "Name"), 90, box);
        m_name->setParent(box);
        // The current name is a placeholder, not text: the field stays empty until the user types,
        // and a rebuild can update the name without touching the input.
        m_name->setPlaceholderText(channel.name);
        m_name->show();
        name->addWidget(m_name, 1);
        QHBoxLayout* freq = ewdxInspectorRow(rows, L("Sagedus", "Frequency"), 90, box);
        m_freq->setParent(box);
        // 606500 kHz shows as "606.500"; an unknown frequency leaves the placeholder empty.
        m_freq->setPlaceholderText(channel.frequencyKHz
                                       ? QString::asprintf("%.3f", double(*channel.frequencyKHz) / 1000.0)
                                       : QString());
        m_freq->show();
        freq->addWidget(m_freq, 1);
        freq->addWidget(ewdxInspectorLabel(QStringLiteral("MHz"), box, 1.0, true));
    }
    m_gain = pickerRow(rows, QStringLiteral("Gain"), list, gainValues(), QStringLiteral("gain"),
                       common<qint64>(list, [](const EWDXChannel& c) { return c.gain; }));
    m_output = pickerRow(rows, L("Väljund", "Output"), list, outputValues(), QStringLiteral("outputLevel"),
                         common<qint64>(list, [](const EWDXChannel& c) { return c.outputLevel; }));
    m_mute = new QCheckBox(L("Väljund vaigistatud (mute)", "Output muted"), box);
    // Without a common value the box is unchecked, so the first click on a mixed selection mutes
    // all its channels.
    m_mute->setChecked(common<bool>(list, [](const EWDXChannel& c) { return c.mute; }).value_or(false));
    connect(m_mute, &QCheckBox::clicked, this, [this, list](bool on) {
        for (const EWDXChannel& channel : list)
            m_ew.writes().setChannel(channel, JSONObject{{QStringLiteral("mute"), JSONValue(on)}});
    });
    rows->addWidget(m_mute);
    if (list.size() == 1) {
        auto* identify = new QPushButton(L("Identify kanal", "Identify channel"), box);
        identify->setObjectName(QStringLiteral("ewdxIdentifyChannel"));
        // A copy for the handler, which runs long after the `list` reference has ended.
        const EWDXChannel channel = list.first();
        connect(identify, &QPushButton::clicked, this, [this, channel] { m_ew.writes().identify(channel); });
        rows->addWidget(identify, 0, Qt::AlignLeft);
    }
    return box;
}

// One row per entry of syncRows(): a value picker and a "no sync" box, both registered under the
// entry's key. Expects a list that isn't empty, as rebuild() ensures.
QGroupBox* EWDXInspector::syncSection(const QList<EWDXChannel>& list)
{
    using namespace EWDXInspectorRules;
    auto* box = new QGroupBox(
        L("Sünkroniseerimise seaded (saatjasse SYNC-iga)", "Sync settings (to the transmitter on SYNC)"),
        this);
    box->setObjectName(QStringLiteral("ewdxSyncSection"));
    auto* rows = new QVBoxLayout(box);
    UIScale::trackLayout(box, rows, 6);
    ewdxInspectorBoxMargins(rows, box);
    for (const SyncRow& sync : syncRows()) {
        const QString key = sync.key;
        const std::optional<JSONValue> current = common<JSONValue>(list, [&key](const EWDXChannel& c) {
            // A missing key becomes nullopt, which keeps "not reported" apart from a reported
            // value.
            return c.sync.contains(key) ? std::optional<JSONValue>(c.sync.value(key)) : std::nullopt;
        });
        const bool ignored = common<bool>(list, [&key](const EWDXChannel& c) {
                                 return c.syncIgnore.value(key, false);
                             }).value_or(false);
        QHBoxLayout* row = ewdxInspectorRow(rows, sync.label, 110, box);
        auto* picker = ewdxInspectorPicker(box, 100);
        // Runs parallel to the picker's items: index i here belongs to item i, with nullopt for
        // "—". Each addItem() therefore needs its append().
        QList<std::optional<JSONValue>> values;
        if (!current) {
            picker->addItem(QStringLiteral("—"));
            values.append(std::nullopt);
        }
        // Stays -1, marking nothing, when the current value isn't among the options; 0 is the "—"
        // entry.
        int marked = current ? -1 : 0;
        for (const Choice& choice : sync.options) {
            if (current && *current == choice.value)
                marked = picker->count();
            picker->addItem(choice.text);
            values.append(choice.value);
        }
        picker->setCurrentIndex(marked);
        // A setting left out of the sync can't be edited until "no sync" is cleared. With mixed
        // flags `ignored` is false, so the picker stays usable.
        picker->setEnabled(!ignored);
        connect(picker, &QComboBox::activated, this, [this, list, key, current, values](int index) {
            // Filters out "—" and the value already shared; the check for an empty entry also has
            // to precede the dereference below.
            if (index < 0 || index >= values.size() || !values.at(index) || values.at(index) == current)
                return;
            for (const EWDXChannel& channel : list)
                m_ew.writes().setSync(channel, key, *values.at(index));
        });
        row->addWidget(picker);
        auto* noSync = new QCheckBox(QStringLiteral("no sync"), box);
        UIScale::followText(noSync, UIScale::kCaption);
        noSync->setChecked(ignored);
        connect(noSync, &QCheckBox::clicked, this, [this, list, key](bool on) {
            for (const EWDXChannel& channel : list)
                m_ew.writes().setSyncIgnore(channel, key, on);
        });
        row->addWidget(noSync);
        row->addStretch(1);
        m_syncPickers.insert(key, picker);
        m_syncIgnore.insert(key, noSync);
    }
    QLabel* caption = ewdxInspectorLabel(L("„no sync“ = seda seadet saatjasse ei saadeta.",
                                           "“no sync” = this setting is not sent to the transmitter."),
                                         box, UIScale::kCaption, true);
    caption->setWordWrap(true);
    rows->addWidget(caption);
    return box;
}

// The box is returned in every case, with a hint in place of the rows when there isn't exactly one
// channel or it has no transmitter, so m_txBox is never null while channels are shown.
QGroupBox* EWDXInspector::transmitterSection(const QList<EWDXChannel>& list)
{
    auto* box = new QGroupBox(L("Saatja (ainult lugemiseks)", "Transmitter (read only)"), this);
    box->setObjectName(QStringLiteral("ewdxTransmitterSection"));
    auto* rows = new QVBoxLayout(box);
    UIScale::trackLayout(box, rows, 4);
    ewdxInspectorBoxMargins(rows, box);
    if (list.size() != 1) {
        rows->addWidget(ewdxInspectorLabel(
            L("Vali üks kanal saatja andmete nägemiseks", "Select one channel to see transmitter data"), box,
            UIScale::kCaption, true));
        return box;
    }
    const EWDXChannel& channel = list.first();
    if (!channel.tx) {
        rows->addWidget(
            ewdxInspectorLabel(L("Saatjat pole seotud", "No transmitter linked"), box, 1.0, true));
        return box;
    }
    for (const EWDXInspectorRules::InfoRow& info : EWDXInspectorRules::transmitterRows(channel)) {
        QHBoxLayout* row = ewdxInspectorRow(rows, info.label, 100, box);
        QLabel* value = ewdxInspectorLabel(info.value, box);
        // Lets the user select and copy a value with the mouse.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(value, 1);
    }
    if (const std::optional<QString> differs = EWDXInspectorRules::mismatchText(channel))
        rows->addWidget(ewdxInspectorSymbolNotice(QStringLiteral("arrow.triangle.2.circlepath"), *differs,
                                                  box, UIScale::kCaption));
    return box;
}

// Shows the receiver's data and warnings; the encryption checkbox is its one control.
QGroupBox* EWDXInspector::deviceSection(const EWDXDevice& device)
{
    auto* box = new QGroupBox(L("Vastuvõtja", "Receiver"), this);
    box->setObjectName(QStringLiteral("ewdxDeviceSection"));
    auto* rows = new QVBoxLayout(box);
    UIScale::trackLayout(box, rows, 4);
    ewdxInspectorBoxMargins(rows, box);
    for (const EWDXInspectorRules::InfoRow& info : EWDXInspectorRules::deviceRows(device)) {
        QHBoxLayout* row = ewdxInspectorRow(rows, info.label, 100, box);
        QLabel* value = ewdxInspectorLabel(info.value, box);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(value, 1);
        // Matches the label text that deviceRows() supplies. Renaming or translating that label
        // makes this tip disappear without an error.
        if (info.label == QLatin1String("Legacy Mode"))
            ShellTip::set(value,
                          L("Kaitsmata vana protokoll SSCv1 (UDP 45). Muuta saab ainult WSM-is või Control "
                            "Cockpitis.",
                            "Unsecured old SSCv1 protocol (UDP 45). It can only be changed in WSM or Control "
                            "Cockpit."));
    }
    if (EWDXInspectorRules::legacyModeOpen(device))
        rows->addWidget(ewdxInspectorSymbolNotice(
            QStringLiteral("exclamationmark.triangle.fill"),
            L("Kaitsmata vana protokoll on lubatud – igaüks samas võrgus saab seadet juhtida. Lülita välja "
              "WSM-is (paremklõps → Disable Legacy Mode) või Control Cockpitis.",
              "The unsecured old protocol is enabled – anyone on the same network can control the device. "
              "Switch it off in WSM (right-click → Disable Legacy Mode) or Control Cockpit."),
            box, UIScale::kCaption));
    if (const std::optional<QString> advice = EWDXFirmware::advice(device))
        rows->addWidget(
            ewdxInspectorSymbolNotice(QStringLiteral("arrow.down.circle"), *advice, box, UIScale::kCaption));
    m_encryption = new QCheckBox(L("Krüpteering (AES-256)", "Encryption (AES-256)"), box);
    // An encryption state not yet known shows as unchecked.
    m_encryption->setChecked(device.encryption.value_or(false));
    ShellTip::set(m_encryption,
                  L("Kogu vastuvõtja; pärast muutmist tuleb kõik saatjad uuesti sünkroniseerida",
                    "Whole receiver; after a change all transmitters must be synced again"));
    // The handler keeps just the host, which is what setEncryption() takes, instead of a copy of
    // the whole device record.
    const QString host = device.host;
    connect(m_encryption, &QCheckBox::clicked, this,
            [this, host](bool on) { m_ew.writes().setEncryption(host, on); });
    rows->addWidget(m_encryption);
    return box;
}

// Reads the text, then clears the field whether or not the name is accepted, so the placeholder
// shows again. A name that typedName() refuses, or a selection that isn't one channel, writes
// nothing.
void EWDXInspector::applyName()
{
    const QList<EWDXChannel> list = shown();
    const std::optional<QString> name = EWDXInspectorRules::typedName(m_name->text());
    m_name->clear();
    if (list.size() == 1 && name)
        m_ew.writes().setChannel(list.first(), JSONObject{{QStringLiteral("name"), JSONValue(*name)}});
}

// Two kinds of refusal: text that gives no number is dropped silently, while a number the receiver
// can't use gets a beep and a message. The field is cleared in both cases.
void EWDXInspector::applyFrequency()
{
    const QList<EWDXChannel> list = shown();
    const QString text = m_freq->text();
    m_freq->clear();
    if (list.size() != 1)
        return;
    const std::optional<qint64> kHz = EWDXInspectorRules::typedKHz(text);
    if (!kHz)
        return;
    const EWDXChannel& channel = list.first();
    // Checked against the channel's own receiver, so the same kHz value may pass for one device
    // and fail for another.
    if (m_ew.writes().validFrequency(channel.deviceId, *kHz)) {
        m_ew.writes().setFrequency(channel, *kHz);
        return;
    }
    QApplication::beep();
    ToastCenter::shared().show(
        L("Sagedus pole lubatud (sagedusala / 25 kHz samm)", "Frequency not allowed (band / 25 kHz step)"));
}
