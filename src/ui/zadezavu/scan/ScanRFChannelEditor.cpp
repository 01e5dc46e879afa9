/*
 * Keeps one row of controls per RF channel in step with the station and with the shared drafts.
 * Field entries, steps and centring go through setDraft into ScanRFDrafts, whose changed signal
 * brings sync back to refill the rows. Apply asks first and passes the confirmed frequency to
 * send, which awaits RFChangeFlow and removes the draft only when the change was taken.
 * Frequencies are held in kHz and divided by 1000 for display, for the reveal callback and for the
 * step and centre calculations.
 */
#include "ui/zadezavu/scan/ScanRFChannelEditor.h"

#include "coordination/rfconfig/RFChangeFlow.h"
#include "coordination/rfplanning/RFPlanning.h"
#include "coordination/scans/ScanRFDrafts.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"
#include "ui/zadezavu/rf/FrequencyCommitField.h"
#include "ui/zadezavu/rf/RFFrequencyConfirmation.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationWrites.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// For example, 606125 kHz is passed on as 606.125; the third decimal place is one kHz.
QString editorMHz(double kHz)
{
    return RFPlanning::decimalText(kHz / 1000.0, 3);
}

} // namespace

// The drafts are kept by reference and must outlive the editor. The flow is a child of the editor
// and is destroyed with it.
ScanRFChannelEditor::ScanRFChannelEditor(StationWrites* writes, StationTabs* tabs, ScanRFDrafts& drafts,
                                         QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_tabs(tabs)
    , m_drafts(drafts)
    , m_flow(new RFChangeFlow(writes, this))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    UIScale::track(this, [this, column] { column->setSpacing(UIScale::px(this, 6)); });
    // Restrictions are heard as well as channels because a change there can alter the check result
    // of an untouched draft. The read-only reason decides whether the rows are enabled.
    if (m_store)
        StationChanges::hear(*m_store, {ResourcePaths::kChannels, ResourcePaths::kRestrictions},
                             {StationFact::ReadOnlyReason}, this, [this] { sync(); });
    connect(&m_drafts, &ScanRFDrafts::changed, this, &ScanRFChannelEditor::sync);
    // The signals report later changes only, so the first rows are built here.
    sync();
}

ScanRFChannelEditor::~ScanRFChannelEditor() = default;

// Uses no instance state, so a caller can run the check that the rows show without having an
// editor.
QStringList ScanRFChannelEditor::problems(const StationRead& store, const StationTabs* tabs,
                                          const RFChannel& channel, double kHz)
{
    return ScanRFDrafts::problems(store, tabs, channel, kHz);
}

// The pointer leads into m_rows and is good only until sync rebuilds the rows, so it should not be
// kept.
const ScanRFChannelEditor::Row* ScanRFChannelEditor::row(qint64 channelId) const
{
    const auto it = m_rows.constFind(channelId);
    return it == m_rows.cend() ? nullptr : &*it;
}

// The row buttons capture just the id and look the channel up here at the click, so they work on
// the present record and not on the one the row was built from. Gives nothing when the channel or
// the store is gone.
std::optional<RFChannel> ScanRFChannelEditor::channel(qint64 id) const
{
    if (!m_store)
        return std::nullopt;
    for (const RFChannel& c : m_store->rfChannels()) {
        if (c.id == id)
            return c;
    }
    return std::nullopt;
}

// Takes kHz but reveals MHz: 606000 reaches the callback as 606.0. The reveal comes after the
// draft is set, so the callback already finds the new state in the drafts.
void ScanRFChannelEditor::setDraft(const RFChannel& channel, double kHz)
{
    m_drafts.setDraft(channel, kHz);
    if (m_onReveal)
        m_onReveal(kHz / 1000.0);
}

void ScanRFChannelEditor::sync()
{
    const QList<RFChannel> channels = m_store ? m_store->rfChannels() : QList<RFChannel>{};
    QList<qint64> ids;
    for (const RFChannel& c : channels)
        ids.append(c.id);
    // Rows are rebuilt only when the ids or their order change; a new frequency on the same
    // channels just refills them, which keeps the widgets and their focus. With the store gone the
    // list is empty and the rows go away.
    if (ids != m_ids) {
        // The other widgets of a row are children of its widget and die with it, so the pointers
        // in m_rows are dead from here until the clear below.
        for (const Row& r : std::as_const(m_rows))
            delete r.widget;
        m_rows.clear();
        m_ids = ids;
        for (const RFChannel& c : channels)
            buildRow(c);
    }
    const bool writable = m_store && !StationNotices::readOnlyReason(*m_store);
    for (const RFChannel& c : channels) {
        // operator[] would insert a row of null pointers for an unknown id. The id comparison
        // above ensures that each channel has its row by now.
        Row& r = m_rows[c.id];
        fillRow(r, c);
        r.widget->setEnabled(writable);
    }
}

// Makes the widgets and their connections only; the frequency, the draft and the visibility come
// from fillRow, which sync calls right after.
void ScanRFChannelEditor::buildRow(const RFChannel& c)
{
    Row r;
    r.widget = new QWidget(this);
    auto* line = new QHBoxLayout(r.widget);
    line->setContentsMargins(0, 0, 0, 0);
    const qint64 id = c.id;

    // Ids count from zero and labels from one: id 0 is shown as "RF 1".
    r.name = new QLabel(QStringLiteral("RF ") + QString::number(id + 1), r.widget);
    r.field = new FrequencyCommitField(r.widget);
    r.field->setBaseTip(L("Uus sagedus MHz. Enter näitab selle graafikul eelvaatena; muudatus tehakse alles "
                          "„Rakenda…“ ja kinnitusega.",
                          "New frequency in MHz. Return shows it as a preview on the chart; nothing changes "
                          "until “Apply…” and confirmation."));
    connect(r.field, &FrequencyCommitField::committed, this, [this, id](double kHz) {
        if (const std::optional<RFChannel> ch = channel(id))
            setDraft(*ch, kHz);
    });
    r.down = new QToolButton(r.widget);
    ShellTip::set(
        r.down, L("Eelmise TV-kanali keskele (−8 MHz)", "To the centre of the previous TV channel (−8 MHz)"));
    connect(r.down, &QToolButton::clicked, this, [this, id] {
        const std::optional<RFChannel> ch = channel(id);
        if (!ch)
            return;
        // The helper takes MHz and returns kHz, hence the division on the way in and none on the
        // way out. It starts from the shown frequency, so repeated clicks continue from the draft.
        // An empty result leaves the draft as it is.
        if (const std::optional<double> to = ScanRFDrafts::stepDownKHz(m_drafts.shownKHz(*ch) / 1000.0))
            setDraft(*ch, *to);
    });
    r.up = new QToolButton(r.widget);
    ShellTip::set(r.up,
                  L("Järgmise TV-kanali keskele (+8 MHz)", "To the centre of the next TV channel (+8 MHz)"));
    connect(r.up, &QToolButton::clicked, this, [this, id] {
        const std::optional<RFChannel> ch = channel(id);
        if (!ch)
            return;
        if (const std::optional<double> to = ScanRFDrafts::stepUpKHz(m_drafts.shownKHz(*ch) / 1000.0))
            setDraft(*ch, *to);
    });
    r.centre = new QPushButton(L("Keskele", "Centre"), r.widget);
    connect(r.centre, &QPushButton::clicked, this, [this, id] {
        const std::optional<RFChannel> ch = channel(id);
        if (!ch)
            return;
        if (const std::optional<double> to = ScanRFDrafts::centreKHz(m_drafts.shownKHz(*ch) / 1000.0))
            setDraft(*ch, *to);
    });
    r.now = new QLabel(r.widget);
    r.now->setTextFormat(Qt::PlainText);
    r.now->setForegroundRole(QPalette::PlaceholderText);
    // A tool button is used for its icon beside text. It has no click action and stays out of the
    // focus chain.
    r.check = new QToolButton(r.widget);
    r.check->setAutoRaise(true);
    r.check->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    r.check->setFocusPolicy(Qt::NoFocus);
    r.checkTip = WarningTip::attach(r.check, QString());
    r.apply = new QPushButton(L("Rakenda…", "Apply…"), r.widget);
    r.apply->setDefault(false);
    ShellTip::set(r.apply, L("Avab kinnituse: kanali seadmed kaotavad hetkeks ühenduse",
                             "Opens the confirmation: the channel's devices briefly lose their link"));
    connect(r.apply, &QPushButton::clicked, this, [this, id] { apply(id); });
    r.cancel = new QPushButton(L("Tühista", "Cancel"), r.widget);
    ShellTip::set(r.cancel, L("Eemaldab eelvaate; sagedus jääb samaks",
                              "Removes the preview; the frequency stays the same"));
    // The row is not touched here; the drafts' changed signal refills it.
    connect(r.cancel, &QPushButton::clicked, this, [this, id] { m_drafts.remove(id); });

    // The order of this list is the order from left to right.
    for (QWidget* w :
         {static_cast<QWidget*>(r.name), static_cast<QWidget*>(r.field), static_cast<QWidget*>(r.down),
          static_cast<QWidget*>(r.up), static_cast<QWidget*>(r.centre), static_cast<QWidget*>(r.now),
          static_cast<QWidget*>(r.check), static_cast<QWidget*>(r.apply), static_cast<QWidget*>(r.cancel)})
        line->addWidget(w);
    line->addStretch(1);
    // Captures a copy of the row, which is just a set of pointers: the local r ends with this
    // method, and entries in the hash can move when others are inserted.
    UIScale::track(r.widget, [r, line] {
        line->setSpacing(UIScale::px(r.widget, 8));
        r.name->setFont(KitText::steadyDigits(UIScale::textFont(r.widget, 1.0, QFont::DemiBold)));
        r.name->setFixedWidth(UIScale::px(r.widget, 44));
        r.field->setMaximumWidth(UIScale::px(r.widget, 130));
        r.now->setFont(UIScale::textFont(r.widget, UIScale::kCaption));
        r.check->setFont(UIScale::textFont(r.widget, UIScale::kCaption));
    });
    // The arrows at the size of the scale in force, in the text colour of the look in force.
    const auto arrows = [r] {
        const QColor text = r.widget->palette().color(QPalette::WindowText);
        const int icon = UIScale::px(r.widget, 12);
        r.down->setIcon(
            SymbolGlyph::icon(QStringLiteral("chevron.left"), text, icon, r.widget->devicePixelRatioF()));
        r.up->setIcon(
            SymbolGlyph::icon(QStringLiteral("chevron.right"), text, icon, r.widget->devicePixelRatioF()));
    };
    UIScale::track(r.widget, "arrows", arrows);
    KitLook::followPalette(r.widget, arrows);
    layout()->addWidget(r.widget);
    m_rows.insert(id, r);
}

// Brings a built row to the present state. The field shows the draft if there is one, while the
// widgets from "now" to "Cancel" appear only with a draft.
void ScanRFChannelEditor::fillRow(Row& r, const RFChannel& c)
{
    const std::optional<double> draft = m_drafts.draft(c.id);
    const double shown = m_drafts.shownKHz(c);
    r.field->setKHz(shown);
    const std::optional<double> centre = ScanRFDrafts::centreKHz(shown / 1000.0);
    r.centre->setVisible(centre.has_value());
    if (centre) {
        ShellTip::set(r.centre, L("TV-kanali keskele: ", "To the TV channel centre: ") + editorMHz(*centre) +
                                    QStringLiteral(" MHz\n") +
                                    RFPlanning::offCenterText(shown / 1000.0).value_or(QString()));
    }
    for (QWidget* w : {static_cast<QWidget*>(r.now), static_cast<QWidget*>(r.check),
                       static_cast<QWidget*>(r.apply), static_cast<QWidget*>(r.cancel)})
        w->setVisible(draft.has_value());
    if (!draft) {
        // Clears the old problems so that the hidden check does not keep the tip of a removed
        // draft.
        r.checkTip->setText(QString());
        return;
    }
    // Takes the frequency from the channel record, so the user can compare it with the draft in
    // the field.
    r.now->setText(L("praegu ", "now ") + editorMHz(ScanRFDrafts::currentKHz(c)));
    const QStringList problems =
        m_store ? ScanRFDrafts::problems(*m_store, m_tabs, c, *draft) : QStringList{};
    const int icon = UIScale::px(r.check, 12);
    const QColor colour = problems.isEmpty() ? KitColors::green() : KitColors::red();
    const QString symbol = problems.isEmpty() ? QStringLiteral("checkmark.circle.fill")
                                              : QStringLiteral("exclamationmark.triangle.fill");
    r.check->setIcon(SymbolGlyph::icon(symbol, colour, icon, r.check->devicePixelRatioF()));
    r.check->setText(ScanRFDrafts::checkText(problems));
    // Both text roles get the icon's colour, so the symbol and its words match whichever role the
    // style paints with.
    QPalette palette = r.check->palette();
    palette.setColor(QPalette::ButtonText, colour);
    palette.setColor(QPalette::WindowText, colour);
    r.check->setPalette(palette);
    r.checkTip->setText(problems.join(QLatin1Char('\n')));
    // Problems are listed in the warning tip, so the ordinary tip is emptied then and the two do
    // not compete.
    ShellTip::set(r.check,
                  problems.isEmpty()
                      ? L("Ei kattu teiste RF-kanalite ega baasjaamadega ja mahub litsentsi alasse",
                          "Does not overlap other RF channels or base stations and fits the license range")
                      : QString());
}

void ScanRFChannelEditor::apply(qint64 channelId)
{
    const std::optional<RFChannel> ch = channel(channelId);
    const std::optional<double> draft = m_drafts.draft(channelId);
    // m_asking is shared by the rows, so one question at a time is open for the whole editor. A
    // channel or draft that vanished since the click ends it here too.
    if (!ch || !draft || !m_store || m_asking)
        return;
    m_asking = true;
    RFFrequencyConfirmation::ask(this, *m_store, m_tabs, PendingRFFrequency{*ch, *draft},
                                 [channelId](ScanRFChannelEditor& editor, std::optional<double> send) {
                                     // Cleared on either answer and before the send, or no row
                                     // could ask again. An empty answer sends nothing and leaves
                                     // the draft.
                                     editor.m_asking = false;
                                     if (send)
                                         editor.send(channelId, *send);
                                 });
}

QCoro::Task<> ScanRFChannelEditor::send(qint64 channelId, double kHz)
{
    // The editor may be deleted while the station answers, so its members are touched after the
    // wait only if this pointer still holds.
    const QPointer<ScanRFChannelEditor> self(this);
    RFChangeFlow* flow = m_flow;
    const bool taken = co_await flow->applyFrequency(channelId, kHz);
    // A refusal leaves the draft in place for another try.
    if (!self || !taken)
        co_return;
    // Removed before the callback, which then sees the channel without a draft.
    m_drafts.remove(channelId);
    if (m_onApplied)
        m_onApplied(channelId, kHz);
}
