/*
 * Shows one editable row per selected channel when the selection spans several strip families. The
 * families hold the values: each change they report asks for refresh(), which rewrites the rows in
 * place, or has rebuild() make them anew when the set of known channels has changed. Edits take
 * the other way, from a field's commit through a fresh lookup of the channel to its family's
 * setter. Rows are found by channel id, and m_rowIds lists those that have one, in selection
 * order.
 */
#include "ui/families/sennheiser/SennheiserMixedInspector.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/params/MHzEntry.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/screen/SennheiserPageModel.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/sennheiser/SennheiserViews.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/chrome/PlainLabel.h"
#include "ui/kit/controls/CommitTextField.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

/// The family's channel: Digital 6000 asked first.
std::optional<std::pair<const FamilyStripViews*, FamilyStripChannel>> mixedChannel(const QString& id)
{
    // The first family that knows the id wins, and a kind without strip views is passed over. The
    // views come back with the channel so that a caller can write to the same family it read from.
    for (const OtherSystemKind kind : SennheiserPageModel::stripKinds()) {
        if (const FamilyStripViews* views = SennheiserViews::strips(kind)) {
            if (std::optional<FamilyStripChannel> channel = views->channel(id))
                return std::pair{views, *channel};
        }
    }
    return std::nullopt;
}

QString mixedFrequencyText(const std::optional<qint64>& kHz)
{
    // An unset frequency becomes an empty text, not a zero.
    return kHz ? MHzEntry::mhzText(*kHz) : QString();
}

} // namespace

SennheiserMixedInspector::SennheiserMixedInspector(const QStringList& ids, QWidget* parent)
    : QWidget(parent)
    , m_ids(ids)
{
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QWidget(this);
    auto* headerColumn = new QVBoxLayout(header);
    // Made empty here; refresh(), at the end of rebuild(), writes the count.
    m_count = PlainLabel::make(QString(), header, 1.0, false, QFont::Bold);
    headerColumn->addWidget(m_count);
    QLabel* note = PlainLabel::make(
        L("Ühised asjad: nimi, sagedus ja mute. Kõik seaded näed, kui valid ühe tüübi kanalid.",
          "Shared things: name, frequency and mute. Select channels of one type to see all "
          "settings."),
        header, UIScale::kCaption, true);
    note->setWordWrap(true);
    headerColumn->addWidget(note);
    auto* buttons = new QHBoxLayout;
    // Layout margins and spacing are plain pixels, so they are worked out in a tracked callback
    // and not set once.
    UIScale::track(header, [this, headerColumn, buttons] {
        const int pad = UIScale::px(this, 12);
        headerColumn->setContentsMargins(pad, pad, pad, pad);
        headerColumn->setSpacing(UIScale::px(this, 4));
        buttons->setContentsMargins(0, UIScale::px(this, 4), 0, 0);
    });
    m_mute = new QPushButton(QStringLiteral("Mute"), header);
    m_unmute = new QPushButton(QStringLiteral("Unmute"), header);
    connect(m_mute, &QPushButton::clicked, this, [this] { muteAll(true); });
    connect(m_unmute, &QPushButton::clicked, this, [this] { muteAll(false); });
    buttons->addWidget(m_mute);
    buttons->addWidget(m_unmute);
    buttons->addStretch(1);
    headerColumn->addLayout(buttons);
    column->addWidget(header);

    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    // m_list has to exist before the callback below and rebuild(), which both use it.
    m_list = new QVBoxLayout(body);
    UIScale::track(body, [this] {
        const int pad = UIScale::px(this, 12);
        m_list->setContentsMargins(pad, pad, pad, pad);
        m_list->setSpacing(pad);
    });
    scroll->setWidget(body);
    column->addWidget(scroll, 1);

    // Each strip family is watched, not just those with a selected channel, so an id that a family
    // learns later still gets its row.
    for (const OtherSystemKind kind : SennheiserPageModel::stripKinds()) {
        if (const FamilyStripViews* views = SennheiserViews::strips(kind))
            views->watch(this, [this] { m_refresh.request(); });
    }
    rebuild();
}

void SennheiserMixedInspector::setChannelIds(const QStringList& ids)
{
    // An unchanged selection keeps its rows, and with them the fields the user may be typing in.
    if (ids == m_ids)
        return;
    m_ids = ids;
    rebuild();
}

QStringList SennheiserMixedInspector::rowIds() const
{
    return m_rowIds;
}

QLabel* SennheiserMixedInspector::titleLabel(const QString& id) const
{
    // An unknown id yields a default Row, so this and the getters below return null for it.
    return m_rows.value(id).title;
}

QLabel* SennheiserMixedInspector::muteMark(const QString& id) const
{
    return m_rows.value(id).mute;
}

QLabel* SennheiserMixedInspector::blockedLabel(const QString& id) const
{
    return m_rows.value(id).blocked;
}

CommitTextField* SennheiserMixedInspector::nameField(const QString& id) const
{
    return m_rows.value(id).name;
}

CommitTextField* SennheiserMixedInspector::frequencyField(const QString& id) const
{
    return m_rows.value(id).frequency;
}

void SennheiserMixedInspector::rebuild()
{
    // Taking an item from the layout does not delete its widget, so both are freed here. The
    // closing stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_list->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The rows hold bare pointers to the widgets just deleted, so they must go before anything
    // looks one up.
    m_rows.clear();
    m_rowIds.clear();
    QWidget* body = m_list->parentWidget();
    for (const QString& id : std::as_const(m_ids)) {
        // An id that no family knows gets no row and stays out of m_rowIds, though it remains in
        // m_ids.
        if (QWidget* row = makeRow(id, body)) {
            m_list->addWidget(row);
            m_rowIds.append(id);
        }
    }
    m_list->addStretch(1);
    // refresh() can call back into rebuild(), but not endlessly: m_rowIds was just built with the
    // same lookup over the same ids, so the two lists match unless a channel changes in between.
    refresh();
}

QWidget* SennheiserMixedInspector::makeRow(const QString& id, QWidget* parent)
{
    // Badge, name and frequency below are read from this one lookup; title, mute mark and blocked
    // reason stay blank until refresh() fills them.
    const auto found = mixedChannel(id);
    if (!found)
        return nullptr;
    const FamilyStripChannel& channel = found->second;
    auto* row = new QWidget(parent);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    Row parts;

    auto* head = new QHBoxLayout;
    UIScale::track(row, [this, column, head] {
        column->setSpacing(UIScale::px(this, 5));
        head->setSpacing(UIScale::px(this, 6));
    });
    QLabel* badge = PlainLabel::make(channel.badge, row, UIScale::kCaption2, false, QFont::Bold);
    badge->setStyleSheet(QStringLiteral("QLabel { background: rgba(128,128,128,46); border-radius: 3px; "
                                        "padding: 1px 5px; }"));
    head->addWidget(badge);
    // The channel's own name: on one line, cut with "…".
    parts.title = PeerName::make(QString(), row, UIScale::kCallout, false, QFont::DemiBold);
    head->addWidget(parts.title);
    parts.mute = PlainLabel::make(QStringLiteral("MUTE"), row, UIScale::kCaption2, false, QFont::Bold);
    parts.mute->setStyleSheet(
        QStringLiteral("QLabel { color: white; background: #e0443e; border-radius: 3px; "
                       "padding: 0px 3px; }"));
    head->addWidget(parts.mute);
    head->addStretch(1);
    column->addLayout(head);

    // Adds one labelled field line to the row. The lambda itself runs only within makeRow(), so it
    // may capture by reference; the tracked callback inside outlives the call and therefore copies
    // its pointers.
    auto line = [&](const QString& label, CommitTextField* field, const QString& unit) {
        auto* fields = new QHBoxLayout;
        QLabel* name = PlainLabel::make(label, row, 1.0, true);
        UIScale::track(name, [this, fields, name] {
            fields->setSpacing(UIScale::px(this, 6));
            // A fixed label width makes the name and frequency fields start at the same x.
            name->setFixedWidth(UIScale::px(this, 70));
        });
        fields->addWidget(name);
        fields->addWidget(field);
        if (!unit.isEmpty())
            fields->addWidget(PlainLabel::make(unit, row, 1.0, true));
        fields->addStretch(1);
        column->addLayout(fields);
    };
    // The commit handlers keep the id and not the channel, since the record read here may be out
    // of date by the time the user commits.
    parts.name = new CommitTextField(channel.name, L("kanali nimi", "channel name"), 160, row);
    connect(parts.name, &CommitTextField::committed, this,
            [this, id](const QString& text) { commitName(id, text); });
    line(L("Nimi", "Name"), parts.name, {});
    parts.frequency =
        new CommitTextField(mixedFrequencyText(channel.kHz), L("nt 556.125", "e.g. 556.125"), 100, row);
    connect(parts.frequency, &CommitTextField::committed, this,
            [this, id](const QString& text) { commitFrequency(id, text); });
    line(L("Sagedus", "Frequency"), parts.frequency, QStringLiteral("MHz"));

    parts.blocked = PlainLabel::make(QString(), row, UIScale::kCaption, false);
    parts.blocked->setWordWrap(true);
    QPalette palette = parts.blocked->palette();
    palette.setColor(QPalette::WindowText, KitColors::ink(KitColors::orange(), palette));
    parts.blocked->setPalette(palette);
    column->addWidget(parts.blocked);
    // The hash stores copies of the pointers; the widgets belong to the row, and deleting the row
    // in rebuild() frees them.
    m_rows.insert(id, parts);
    return row;
}

void SennheiserMixedInspector::refresh()
{
    // Collects the selected ids that a family knows now. With A, B, C selected and B gone, this is
    // A, C against rows A, B, C, so the rows are made anew.
    QStringList known;
    for (const QString& id : std::as_const(m_ids)) {
        if (mixedChannel(id))
            known.append(id);
    }
    // A channel came or went: its row too.
    if (known != m_rowIds) {
        // rebuild() ends with a refresh() of its own, so nothing is left to fill in after it.
        rebuild();
        return;
    }
    // Counts the selected ids, with or without a row: three selected channels of which one is
    // unknown still read 3.
    m_count->setText(QString::number(m_ids.size()) + L(" kanalit (eri tüübid)", " channels (mixed types)"));
    for (const QString& id : std::as_const(m_rowIds)) {
        const auto found = mixedChannel(id);
        const Row& row = m_rows[id];
        if (!found)
            continue;
        const FamilyStripChannel& channel = found->second;
        row.title->setFullText(channel.title);
        row.mute->setVisible(channel.muted);
        row.name->setValue(channel.name);
        row.frequency->setValue(mixedFrequencyText(channel.kHz));
        // The label is hidden when there is no reason, so that an empty line takes no room in the
        // row.
        row.blocked->setText(channel.blocked.value_or(QString()));
        row.blocked->setVisible(channel.blocked.has_value());
    }
}

void SennheiserMixedInspector::commitName(const QString& id, const QString& text)
{
    // Outer spaces are cut before the test, so a name of blanks counts as empty and is not sent;
    // the family keeps its old name.
    const QString name = text.trimmed();
    if (name.isEmpty())
        return;
    if (const auto found = mixedChannel(id))
        found->first->setName(id, name);
}

void SennheiserMixedInspector::commitFrequency(const QString& id, const QString& text)
{
    // Tested before parsing, so that leaving the field empty does not bring up the format toast.
    if (MHzEntry::isEmpty(text))
        return;
    const std::optional<qint64> kHz = MHzEntry::kHz(text);
    // A text that does not parse reaches no family; the toast shows the expected form instead.
    if (!kHz) {
        ToastCenter::shared().show(
            L("Sagedus megahertsides, nt 556.125", "Frequency in megahertz, e.g. 556.125"));
        return;
    }
    // Looked up at commit time: if the channel has gone meanwhile, the value is dropped without a
    // message.
    if (const auto found = mixedChannel(id))
        found->first->setKHz(id, *kHz);
}

void SennheiserMixedInspector::muteAll(bool on)
{
    // Goes over the selection and not the rows, and asks each family in turn. Unlike the lookup
    // for name and frequency, it does not stop at the first family that knows the id.
    for (const QString& id : std::as_const(m_ids)) {
        for (const OtherSystemKind kind : SennheiserPageModel::stripKinds()) {
            if (const FamilyStripViews* views = SennheiserViews::strips(kind); views && views->channel(id))
                views->setMute(id, on);
        }
    }
}
