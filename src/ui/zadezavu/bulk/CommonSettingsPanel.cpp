/*
 * Shows one row for each setting, RF channel and link mode that the listed devices hold, with the
 * value they share or a dash, and writes a new choice to the devices of that row. Store changes
 * and the user's own changes both end in refresh(), which reads the devices anew, rebuilds the
 * rows if their set or kinds changed, and then runs the refreshers that the rows registered. Menu
 * picks, typed numbers and steps go out at once through run(), fader moves wait as drafts for a
 * timer, and RF and link changes pass a prompt first. While a change runs, m_busy disables the
 * grid, and the answer comes back through setResult(). Labels share a cache of text measures, and
 * the facts worked out for a refresh are dropped when it ends.
 */
#include "ui/zadezavu/bulk/CommonSettingsPanel.h"

#include "foundation/params/Params.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/controls/ColorHex.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/Fader.h"
#include "ui/kit/controls/FaderStyle.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "ui/zadezavu/settings/DeviceSettingsGrid.h"
#include "ui/zadezavu/settings/SettingsLook.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/rules/BulkApply.h"
#include "zadezavu/shell/settings/DSStepping.h"
#include "zadezavu/shell/settings/HeadphoneLimits.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMargins>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <tuple>

namespace {

// faderChanged() restarts a single-shot timer with this delay, so the send leaves 300 ms after the
// last change of that key. Commits at 0, 200 and 400 ms give one send at 700 ms, with the value of
// the third.
constexpr qint64 kSendDelayMs = 300;
// These three rows are not in keys(), as they are not built from a ParamSpec. The strings mark the
// rows in the shape list and name them for control() and countOf().
const QString kRFKey = QStringLiteral("rfChannelId");
const QString kMicLink = QStringLiteral("micLink");
const QString kIEMLink = QStringLiteral("iemLink");

/// One LED colour: a square (its row sizes it), outlined when it is the shared one.
class CommonSwatchButton : public QAbstractButton
{
public:
    CommonSwatchButton(QColor color, QWidget* parent)
        : QAbstractButton(parent)
        , m_color(std::move(color))
    {
        // A click must not change the look by itself: the outline tells what the devices share,
        // and it is set by the row's refresher once the store has the new value.
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
    }
    void setSelected(bool selected)
    {
        m_selected = selected;
        update();
    }
    [[nodiscard]] bool selected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double s = UIScale::factorFor(this);
        // The pen is drawn centred on its path, so the rectangle below is pulled in by half the
        // line to keep the outline inside the widget. At scale 1 a selected square has a 2 pixel
        // line and an inset of 1, another one 0.5 and 0.25.
        const double line = m_selected ? 2 * s : 0.5 * s;
        p.setPen(QPen(m_selected ? palette().color(QPalette::WindowText) : QColor(0, 0, 0, 77), line));
        p.setBrush(m_color);
        p.drawRoundedRect(QRectF(rect()).adjusted(line / 2, line / 2, -line / 2, -line / 2), 3 * s, 3 * s);
    }

private:
    QColor m_color;
    bool m_selected = false;
};

/// What QLabel's size hints of plain text read, besides the text.
struct PanelLineMeasure
{
    // The fields from here to maximumSize are the key of a measure, compared by sameAs() and
    // filled by framing(). Whatever else QLabel's hints come to depend on must be added in all
    // three places, or labels that differ in it would share a size.
    QFont font;
    int dpi = 0;
    int alignment = 0;
    QMargins margins;
    int margin = 0;
    int indent = 0;
    QSize minimumSize;
    QSize maximumSize;
    // From here on come the answers, which sameAs() leaves out: a key fresh from framing() has
    // none of them yet and must still match a kept entry.
    QSize size;
    QSize minimum;
    /// heightForWidth's answers: width, height.
    QList<std::pair<int, int>> heights;

    // The plain numbers are compared before the font, whose comparison costs more, so a mismatch
    // usually ends early.
    [[nodiscard]] bool sameAs(const PanelLineMeasure& other) const
    {
        return dpi == other.dpi && alignment == other.alignment && margins == other.margins &&
               margin == other.margin && indent == other.indent && minimumSize == other.minimumSize &&
               maximumSize == other.maximumSize && font == other.font;
    }
};

/// Emptied before the application's fonts go, whose engines the fonts held here share.
QHash<QString, QList<PanelLineMeasure>> g_panelLines;
// True while the emptying below is registered. It is reset there, so that a later application
// object in the same process registers it again.
bool g_panelLinesHeld = false;

// All access to the cache goes through here, since the first use is what registers its emptying.
// Post routines run while the application object is being destroyed, which is earlier than the
// destructors of globals.
QHash<QString, QList<PanelLineMeasure>>& panelLines()
{
    if (!g_panelLinesHeld) {
        g_panelLinesHeld = true;
        qAddPostRoutine([] {
            g_panelLines.clear();
            g_panelLinesHeld = false;
        });
    }
    return g_panelLines;
}

/// A label whose size hints, for plain text, are measured once per text, font
/// and framing and then shared: QLabel lays its text out three times or more
/// for every pair of hints (a wrapped one tries several widths), and the panel
/// builds some fifty labels whose texts recur from one build to the next.
/// Measures are handed out as copies and the cache is looked up again after
/// QLabel has measured: an entry's address does not outlive a clear at the
/// bound or another text of the same list being added.
class PanelLineLabel : public QLabel
{
public:
    using QLabel::QLabel;

    // Both hints come from one measure, so whichever is asked first also settles the other.
    QSize sizeHint() const override { return measure().size; }
    QSize minimumSizeHint() const override { return measure().minimum; }
    // A wrapped note is asked its height at the grid's width on every
    // layout pass: the heights are shared with the hints.
    int heightForWidth(int width) const override
    {
        // Heights are kept for wrapped text alone; for one line the question goes straight to
        // QLabel.
        if (!wordWrap())
            return QLabel::heightForWidth(width);
        // This is a copy, so it can still serve as the key for find() after QLabel has measured,
        // when the entry it came from may have moved or gone.
        const std::optional<PanelLineMeasure> line = known();
        if (!line)
            return QLabel::heightForWidth(width);
        for (const auto& [w, h] : line->heights)
            if (w == width)
                return h;
        const int height = QLabel::heightForWidth(width);
        // A miss here is harmless: the height just measured is returned all the same and is
        // measured again the next time.
        if (PanelLineMeasure* kept = find(*line)) {
            // A window being resized asks at many widths: only the last few stay.
            constexpr qsizetype kWidths = 8;
            // The list is in order of arrival and a hit does not move its entry, so the ninth
            // width pushes out the one measured first, even if that one was asked for a moment
            // ago.
            if (kept->heights.size() >= kWidths)
                kept->heights.removeFirst();
            kept->heights.append({width, height});
        }
        return height;
    }

private:
    // True for the labels whose hints depend on nothing but the text and the fields of framing().
    // A picture needs no test of its own, because setting one clears the label's text and an empty
    // text is refused here.
    [[nodiscard]] bool plain() const
    {
        // A frame, a buddy, selectable or rich text or a picture are left to QLabel.
        return textFormat() == Qt::PlainText && !text().isEmpty() && frameWidth() == 0 && !buddy() &&
               !(textInteractionFlags() &
                 (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable));
    }

    // For a text that the cache does not take, the hints are measured on the spot and not kept, so
    // such a label behaves like a plain QLabel.
    [[nodiscard]] PanelLineMeasure measure() const
    {
        if (std::optional<PanelLineMeasure> line = known())
            return *std::move(line);
        PanelLineMeasure now;
        now.size = QLabel::sizeHint();
        now.minimum = QLabel::minimumSizeHint();
        return now;
    }

    /// What the hints of this label's text read besides the text.
    [[nodiscard]] PanelLineMeasure framing() const
    {
        PanelLineMeasure now;
        now.font = font();
        now.dpi = logicalDpiY();
        // The wrap flag is folded into the alignment number. Without it a wrapped note and a
        // one-line label of the same text and font would be given each other's size.
        now.alignment = int(alignment()) | (wordWrap() ? int(Qt::TextWordWrap) : 0);
        now.margins = contentsMargins();
        now.margin = margin();
        now.indent = indent();
        now.minimumSize = minimumSize();
        now.maximumSize = maximumSize();
        return now;
    }

    /// The kept measure of this text in the framing of `like`, if there is one.
    [[nodiscard]] PanelLineMeasure* find(const PanelLineMeasure& like) const
    {
        // The pointer leads into the cache itself, which lets heightForWidth() add to the entry.
        // Use it at once and don't hold it over a call that may measure another label. Null means
        // either an unknown text or a known text in another framing.
        const auto it = panelLines().find(text());
        if (it == panelLines().end())
            return nullptr;
        for (PanelLineMeasure& seen : *it)
            if (seen.sameAs(like))
                return &seen;
        return nullptr;
    }

    /// The shared measure of this text, font and framing (measured now if
    /// new); none when the text is left to QLabel.
    [[nodiscard]] std::optional<PanelLineMeasure> known() const
    {
        // Polishing may still change the font, so it has to come before framing() reads it;
        // otherwise the measure would be kept under a font the label does not end up with.
        ensurePolished();
        // Without an application object the cache is neither read nor filled.
        if (!plain() || !QCoreApplication::instance())
            return std::nullopt;
        PanelLineMeasure now = framing();
        if (const PanelLineMeasure* seen = find(now))
            return *seen;
        // The base class is named on purpose: the overrides would come back here through measure()
        // and recurse without end, as the entry is not in the cache yet.
        now.size = QLabel::sizeHint();
        now.minimum = QLabel::minimumSizeHint();
        QHash<QString, QList<PanelLineMeasure>>& lines = panelLines();
        // The texts are a few hundred captions and counts; the bound keeps a
        // long session's changing counts from piling up.
        constexpr qsizetype kBound = 4096;
        // The bound counts texts, not measures, and at the bound the whole cache goes at once.
        // Labels already shown lose nothing, since they are measured again when next asked.
        if (lines.size() >= kBound)
            lines.clear();
        // The same text may hold several measures, for instance a count shown in the caption size
        // and again in the grid's own size. They are told apart by sameAs().
        lines[text()].append(now);
        return now;
    }
};

// Makes a label outside the grid, with its own followers for scale and colour. The format is set
// to plain text so that a title with markup characters is shown as typed, and so that the label
// may use the shared measures.
QLabel* panelText(QWidget* parent, double relative, bool secondary, QFont::Weight weight = QFont::Normal)
{
    auto* label = new PanelLineLabel(parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, relative, weight);
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

// Booleans and other kinds give none, just as a missing value does, so a slider row shows a dash
// for them instead of a made-up zero.
std::optional<double> numberOf(const std::optional<JSONValue>& value)
{
    if (!value || !(value->isNumber() || value->isString()))
        return std::nullopt;
    return value->doubleValue();
}

// A latency of 12 gives "12.0 ms"; zero or less counts as unknown and gives a dash.
QString latencyText(const LinkMode& mode)
{
    return mode.latencyMs > 0 ? QString::asprintf("%.1f ms", mode.latencyMs) : QStringLiteral("–");
}

// The arguments are taken by value because a coroutine keeps its parameters until it ends: the
// captures of change must outlive the wait, while the caller has returned long before.
QCoro::Task<> runChange(QPointer<CommonSettingsPanel> panel, std::function<QCoro::Task<QString>()> change,
                        std::function<void(const QString&)> done)
{
    const QString text = co_await change();
    // The panel may have been closed during the wait. The change itself has been carried out by
    // then; just the report is dropped, so done may use the panel without a test.
    if (panel)
        done(text);
}

// Sends one set of values to the given devices and hands on the summary. It knows nothing of the
// panel, so the callback has to test for itself whether the panel is still there.
QCoro::Task<> sendValue(QPointer<StationWrites> writes, QList<qint64> ids, JSONValue::Object values,
                        std::function<void(const QString&)> done)
{
    if (!writes)
        co_return;
    const BulkApply::Outcome outcome = co_await writes->applyToDevices(std::move(ids), std::move(values));
    done(outcome.summary);
}

} // namespace

// The order here is the order of the rows, as rebuild() walks this list. A key needs a ParamSpec
// for the devices at hand to get its row, so most additions need no more than a line here; the
// kind of the spec picks the control.
const QStringList& CommonSettingsPanel::keys()
{
    static const QStringList list{QStringLiteral("micPreampGain"),
                                  QStringLiteral("micLowCutHz"),
                                  QStringLiteral("micLineSelection"),
                                  QStringLiteral("cableEmulation"),
                                  QStringLiteral("micTestToneEnabled"),
                                  QStringLiteral("micTestToneLevel"),
                                  QStringLiteral("commandBehavior"),
                                  QStringLiteral("headphoneVolume"),
                                  QStringLiteral("headphoneVolumeMin"),
                                  QStringLiteral("headphoneVolumeMax"),
                                  QStringLiteral("headphoneVolumeLimit"),
                                  QStringLiteral("headphoneBalance"),
                                  QStringLiteral("headphoneMonoBalanced"),
                                  QStringLiteral("connectedStateColor"),
                                  QStringLiteral("sleep")};
    return list;
}

// Null writes is accepted: there is then no store, devices() is empty and readOnly() gives a
// reason, so the panel shows the lock line and the "no devices" text. An invalid groupColor is
// kept as none. The title and the note are functions, called again whenever words are needed, so
// they follow the language.
CommonSettingsPanel::CommonSettingsPanel(StationWrites* writes, QList<qint64> ids, CommonSettingsWords title,
                                         QColor groupColor, std::optional<CommonSettingsWords> scopeNote,
                                         QWidget* parent)
    : QWidget(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_ids(std::move(ids))
    , m_title(std::move(title))
    , m_groupColor(groupColor.isValid() ? std::optional<QColor>(groupColor) : std::nullopt)
    , m_scopeNote(std::move(scopeNote))
{
    setObjectName(QStringLiteral("commonSettingsPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    UIScale::track(this, [this, column] {
        column->setSpacing(UIScale::px(this, 12));
        setMinimumWidth(UIScale::px(this, 440));
    });

    auto* header = new QVBoxLayout;
    UIScale::trackLayout(this, header, 3);
    m_heading = panelText(this, SettingsLook::kHeadline, false, QFont::DemiBold);
    m_heading->setObjectName(QStringLiteral("heading"));
    header->addWidget(m_heading);
    // The scope label exists only when a note was given, so m_scope may be null and is tested
    // before use.
    if (m_scopeNote) {
        m_scope = panelText(this, SettingsLook::kCaption, true, QFont::Bold);
        m_scope->setObjectName(QStringLiteral("scope"));
        header->addWidget(m_scope);
    }
    m_summary = panelText(this, SettingsLook::kCaption, true);
    m_summary->setObjectName(QStringLiteral("summary"));
    m_summary->setWordWrap(true);
    header->addWidget(m_summary);
    column->addLayout(header);

    const SettingsLook::LockLine lock = SettingsLook::lockLine(this, SettingsLook::kCallout);
    m_lockRow = lock.row;
    m_lock = lock.text;
    column->addWidget(m_lockRow);

    m_note = panelText(this, SettingsLook::kCaption, true);
    m_note->setWordWrap(true);
    column->addWidget(m_note);
    m_gridHost = new QWidget(this);
    m_grid = new QGridLayout(m_gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    UIScale::track(m_gridHost, [this] {
        m_grid->setHorizontalSpacing(UIScale::px(m_gridHost, 12));
        m_grid->setVerticalSpacing(UIScale::px(m_gridHost, 7));
    });
    UIScale::followText(m_gridHost, SettingsLook::kCallout);
    // The grid's labels, a few dozen, share one follower of each kind on the
    // grid instead of two on every label.
    UIScale::track(m_gridHost, [this] { fitGridLabels(); });
    // Neither callback touches a label that is not in m_gridLabels, so a label put in the grid
    // without gridText() would keep its old size and colour.
    KitLook::followPalette(m_gridHost, [this] { colourGridLabels(); });
    column->addWidget(m_gridHost, 0, Qt::AlignLeft);
    m_empty = panelText(this, 1.0, true);
    m_empty->setObjectName(QStringLiteral("empty"));
    column->addWidget(m_empty);

    auto* footer = new QHBoxLayout;
    UIScale::trackLayout(this, footer, 6);
    m_spinner = new ActivitySpinner(10, this);
    m_spinner->hide();
    footer->addWidget(m_spinner, 0, Qt::AlignTop);
    m_resultLabel = panelText(this, SettingsLook::kCaption, true);
    m_resultLabel->setObjectName(QStringLiteral("result"));
    m_resultLabel->setWordWrap(true);
    m_resultLabel->hide();
    footer->addWidget(m_resultLabel, 1);
    column->addLayout(footer);
    column->addStretch(1);

    // A change of the paired devices, of the links or of the read-only reason leads to the same
    // full refresh as the user's own changes.
    if (m_store)
        StationChanges::hear(*m_store, {ResourcePaths::kPaired, ResourcePaths::kLinks},
                             {StationFact::ReadOnlyReason}, this, [this] { refresh(); });
    // These two come last because they write to the widgets made above, the lock line, the note
    // and the grid among them.
    applyTexts();
    refresh();
}

CommonSettingsPanel::~CommonSettingsPanel() = default;

// Sets the words that do not depend on the devices. The heading, the counts and the lock line are
// worded by refresh(), so a change of language needs both calls, as in changeEvent().
void CommonSettingsPanel::applyTexts()
{
    if (m_scope) {
        m_scope->setText((*m_scopeNote)());
        KitLook::setTip(m_scope,
                        L("Seaded rakenduvad ainult praegu nähtavatele seadmetele (arvestab tüübifiltrit)",
                          "Settings apply only to the devices currently visible (the type filter is "
                          "respected)"));
    }
    m_note->setText(
        L("„—“ = seadmetel on erinevad väärtused. Valitud väärtus saadetakse kohe kõigile seadmetele, "
          "millele see sobib.",
          "“—” = the devices have different values. A chosen value is sent at once to every device it "
          "applies to."));
    m_empty->setText(L("Seadmeid pole.", "No devices."));
}

// Events can arrive while the constructor is still building. Of the labels that applyTexts()
// fills, m_empty is made last, so once it exists the others do too.
void CommonSettingsPanel::changeEvent(QEvent* event)
{
    // The rows' captions, choices and tips are worded as they are built:
    // they are built again, keeping the values not yet sent.
    if (event->type() == QEvent::LanguageChange && m_empty) {
        applyTexts();
        // An emptied shape differs from that of a panel with rows, which makes refresh() build
        // them again. Drafts, tokens and timers are kept by key outside the rows, so a fader value
        // waiting for its send survives.
        m_shape.clear();
        refresh();
    }
    QWidget::changeEvent(event);
}

QString CommonSettingsPanel::heading() const
{
    return m_heading->text();
}

QString CommonSettingsPanel::summaryText() const
{
    return m_summary->text();
}

QList<MobileDevice> CommonSettingsPanel::devices() const
{
    return m_store ? CommonSettingsLogic::devices(*m_store, m_ids) : QList<MobileDevice>();
}

// None means that changes are allowed. A present but empty reason still locks the panel, as it
// does without a store, so callers must test for presence and not for text.
std::optional<QString> CommonSettingsPanel::readOnly() const
{
    return m_store ? StationNotices::readOnlyReason(*m_store) : std::optional<QString>(QString());
}

// The spec is made for the members together, not for one device, so its range and choices can
// change when the selection does. Without members there is no spec and therefore no row.
std::optional<ParamSpec> CommonSettingsPanel::specOf(const QString& key,
                                                     const QList<MobileDevice>& members) const
{
    if (members.isEmpty())
        return std::nullopt;
    return Params::spec(key, CommonSettingsLogic::context(members));
}

// Describes which rows are needed and of what kind, one string per row, such as "sleep:" followed
// by the number of its kind. A range or a list of choices that changes is not part of it, since
// the refreshers bring those up to date in the existing controls.
QStringList CommonSettingsPanel::shapeOf(const QList<MobileDevice>& list) const
{
    QStringList shape;
    for (const QString& key : keys())
        if (const std::optional<ParamSpec> spec = factsOf(key, list).spec)
            shape.append(key + u':' + QString::number(int(spec->kind.which())));
    if (!rfMembersOf(list).isEmpty())
        shape.append(kRFKey);
    if (!linksOf(false, list).isEmpty())
        shape.append(kMicLink);
    if (!linksOf(true, list).isEmpty())
        shape.append(kIEMLink);
    return shape;
}

CommonSettingsPanel::KeyFacts CommonSettingsPanel::factsOf(const QString& key,
                                                           const QList<MobileDevice>& list) const
{
    // The kept facts are filed by key alone, without the list. This holds because they live just
    // for one refresh(), where everyone passes the same list; with another list in that time the
    // answer would be that of the first.
    if (m_factsKept) {
        if (const auto it = m_facts.constFind(key); it != m_facts.cend())
            return *it;
    }
    KeyFacts facts;
    CommonSettingsLogic::KeyHolders holders = CommonSettingsLogic::holders(key, list);
    facts.members = std::move(holders.members);
    facts.common = std::move(holders.common);
    facts.spec = specOf(key, facts.members);
    if (m_factsKept)
        m_facts.insert(key, facts);
    return facts;
}

QList<MobileDevice> CommonSettingsPanel::rfMembersOf(const QList<MobileDevice>& list) const
{
    // The same rule as in factsOf(): inside a refresh the first answer is kept and the list is not
    // looked at again; outside it is worked out each time.
    if (!m_factsKept)
        return CommonSettingsLogic::rfMembers(list);
    if (!m_kept.rfMembers)
        m_kept.rfMembers = CommonSettingsLogic::rfMembers(list);
    return *m_kept.rfMembers;
}

QList<qint64> CommonSettingsPanel::linksOf(bool iem, const QList<MobileDevice>& list) const
{
    return linkUseOf(iem, list).links;
}

CommonSettingsLogic::LinkUse CommonSettingsPanel::linkUseOf(bool iem, const QList<MobileDevice>& list) const
{
    if (!m_factsKept)
        return CommonSettingsLogic::linkUse(list, iem);
    // The microphone and IEM links are kept apart, as both rows are asked for in the same refresh.
    std::optional<CommonSettingsLogic::LinkUse>& kept = iem ? m_kept.iemLinks : m_kept.micLinks;
    if (!kept)
        kept = CommonSettingsLogic::linkUse(list, iem);
    return *kept;
}

std::optional<LinkMode> CommonSettingsPanel::commonLinkModeOf(const QList<qint64>& links) const
{
    if (!m_store)
        return std::nullopt;
    if (!m_factsKept)
        return CommonSettingsLogic::commonLinkMode(*m_store, links);
    // Both link rows read the store's links once.
    if (!m_kept.linkModes)
        m_kept.linkModes = CommonSettingsLogic::linkModeIds(*m_store);
    return CommonSettingsLogic::commonLinkMode(*m_kept.linkModes, links);
}

// Brings the whole panel in line with the store. The order matters: facts first, then the heading
// and the lock state, then the rows if their shape changed, and the refreshers at the end, because
// they fill in rows that rebuild() may just have made.
void CommonSettingsPanel::refresh()
{
    const QList<MobileDevice> list = devices();
    // The shape, the rows and every row's refresher ask for the same members
    // and specs of this list; each is worked out once for the refresh.
    m_facts.clear();
    m_kept = {};
    m_factsKept = true;
    // Members and shared values of the whole key list are gathered in one call, so the later
    // factsOf() calls find their entry instead of going through the devices once per key.
    QHash<QString, CommonSettingsLogic::KeyHolders> holders = CommonSettingsLogic::holders(keys(), list);
    for (auto it = holders.begin(); it != holders.end(); ++it) {
        KeyFacts facts;
        // The spec is worked out before the members are moved out of the holders, as it reads
        // them.
        facts.spec = specOf(it.key(), it->members);
        facts.members = std::move(it->members);
        facts.common = std::move(it->common);
        m_facts.insert(it.key(), std::move(facts));
    }
    // The facts hold copies of device records and must not be taken for current ones later, when a
    // click or a timer asks. The guard drops them on whatever way the function is left.
    const auto forget = qScopeGuard([this] {
        m_factsKept = false;
        m_facts.clear();
        m_kept = {};
    });
    const QString title = m_title();
    m_heading->setText(title.isEmpty() ? L("Ühised seaded", "Common settings")
                                       : L("Ühised seaded – ", "Common settings – ") + title);
    int sek = 0;
    int skm = 0;
    // Each type read in place, without a copy of it.
    static const QString kType = QStringLiteral("type");
    for (const MobileDevice& device : list) {
        const JSONValue* type = device.json.member(kType);
        const std::optional<QString> text = type ? type->stringValue() : std::nullopt;
        // A device of another type, or with none, is counted in the total alone. Two SEK, three
        // SKM and one other read "6 devices · 2 SEK · 3 SKM".
        sek += text == u"SEK";
        skm += text == u"SKM";
    }
    m_summary->setText(QString::number(list.size()) + L(" seadet · ", " devices · ") + QString::number(sek) +
                       QStringLiteral(" SEK · ") + QString::number(skm) + QStringLiteral(" SKM"));
    const std::optional<QString> reason = readOnly();
    m_lockRow->setVisible(reason.has_value());
    m_lock->setText(reason ? CommonSettingsLogic::cantChange(*reason) : QString());
    m_note->setVisible(!list.isEmpty());
    m_gridHost->setVisible(!list.isEmpty());
    m_empty->setVisible(list.isEmpty());
    // Changes are refused both while the station is locked and while one is running, so a second
    // one cannot be started from the grid before the first has answered.
    m_gridHost->setEnabled(!reason && !m_busy);
    // Rows are kept as long as the shape stays the same, so a store change during a drag does not
    // take the fader from under the pointer. With no rows at all the rebuild runs again, which
    // costs little then.
    const QStringList shape = shapeOf(list);
    if (shape != m_shape || m_rows.isEmpty()) {
        m_shape = shape;
        rebuild(list);
    }
    // These run after a rebuild as well: the rows are built without values, menus or tips and get
    // them here for the first time.
    for (const auto& refresher : std::as_const(m_refreshers))
        refresher(list);
}

void CommonSettingsPanel::rebuild(const QList<MobileDevice>& list)
{
    // Deleted later: the change may have come from one of these controls.
    while (QLayoutItem* item = m_grid->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // The old control is hidden and cut off from the grid's host at once, so until the
            // event loop deletes it, it is neither seen nor found among the host's children.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands over the layout item, which does not own its widget, so the two are
        // disposed of separately.
        delete item;
    }
    // These lists hold plain pointers to the widgets just removed, and the refreshers have
    // captured more of them. They must be empty before a refresher or a follower of the grid runs
    // again. What is kept by key, such as drafts and ranges, stays.
    m_rows.clear();
    m_gridLabels.clear();
    m_refreshers.clear();
    m_faders.clear();
    m_entries.clear();
    for (const QString& key : keys())
        if (factsOf(key, list).spec)
            addParamRow(key, list);
    if (!rfMembersOf(list).isEmpty())
        addRFRow(list);
    if (!linksOf(false, list).isEmpty())
        addLinkRow(false, list);
    if (!linksOf(true, list).isEmpty())
        addLinkRow(true, list);
}

// A label made here is recorded for fitGridLabels() and colourGridLabels() and starts with the
// current font and palette, so it needs no followers of its own. It is valid in the record until
// the next rebuild.
QLabel* CommonSettingsPanel::gridText(QWidget* parent, double relative)
{
    auto* label = new PanelLineLabel(parent);
    label->setTextFormat(Qt::PlainText);
    m_gridLabels.append({label, relative});
    label->setFont(gridFont(relative));
    label->setPalette(gridPalette());
    return label;
}

QFont CommonSettingsPanel::gridFont(double relative) const
{
    // The grid's labels take two sizes: each font is worked out once per scale.
    const double factor = UIScale::factorFor(m_gridHost);
    // Two labels of the same relative size take the same font, so a few dozen labels cost one or
    // two lookups of the text font per scale.
    for (const GridFont& known : std::as_const(m_gridFonts))
        if (known.relative == relative && known.factor == factor)
            return known.font;
    m_gridFonts.append({relative, factor, UIScale::textFont(m_gridHost, relative)});
    return m_gridFonts.constLast().font;
}

const QPalette& CommonSettingsPanel::gridPalette() const
{
    // The grid's palette is the new one already while its children's are not.
    if (!m_gridPalette) {
        // Everything but the text colour is taken from the host, so the labels differ from their
        // surroundings in the secondary ink alone.
        QPalette palette = m_gridHost->palette();
        palette.setColor(QPalette::WindowText, KitLook::secondary(m_gridHost));
        m_gridPalette = palette;
    }
    return *m_gridPalette;
}

void CommonSettingsPanel::fitGridLabels() const
{
    // Cleared even if the scale factor is the same as before: the text font may have changed by
    // itself, and an entry with the same factor would bring the old one back.
    m_gridFonts.clear();
    for (const GridLabel& text : m_gridLabels)
        text.label->setFont(gridFont(text.relative));
}

void CommonSettingsPanel::colourGridLabels() const
{
    // The kept palette has to go before the loop, or gridPalette() would hand the old colour to
    // all the labels again.
    m_gridPalette.reset();
    for (const GridLabel& text : m_gridLabels)
        text.label->setPalette(gridPalette());
}

void CommonSettingsPanel::addRow(const QString& key, const QString& caption, QWidget* control,
                                 const QString& count, const QString& countTip)
{
    // QGridLayout does not lower its row count when items are taken, so after a rebuild the new
    // rows go below the emptied ones, which take no space. A grid row number is therefore not an
    // index into m_rows or keys().
    const int row = m_grid->rowCount();
    QLabel* label = gridText(m_gridHost, 1.0);
    label->setText(caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
    m_grid->addWidget(control, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    QLabel* counter = gridText(m_gridHost, SettingsLook::kCaption);
    counter->setText(count);
    KitLook::setTip(counter, countTip);
    m_grid->addWidget(counter, row, 2, Qt::AlignLeft | Qt::AlignVCenter);
    // Callers that want the counter read m_rows.last() right after this call.
    m_rows.append({key, control, counter});
}

void CommonSettingsPanel::addParamRow(const QString& key, const QList<MobileDevice>& list)
{
    // The spec is read without a test: rebuild() calls this only for keys that have one, with the
    // same list and within the same refresh.
    const ParamSpec spec = *factsOf(key, list).spec;
    QWidget* control = nullptr;
    switch (spec.kind.which()) {
    case ParamKind::Case::slider: control = sliderControl(key); break;
    case ParamKind::Case::choice: control = choiceControl(key); break;
    case ParamKind::Case::toggle: control = toggleControl(key); break;
    case ParamKind::Case::color: control = colorControl(key); break;
    // Kinds without an editor of their own are shown as text that cannot be changed here.
    default: control = textControl(key); break;
    }
    addRow(key, spec.label, control, QString(), QString());
    QLabel* counter = m_rows.last().count;
    // The count has its own refresher, so the controls need not know of it. It is added after the
    // control's and, like it, asks for the members anew instead of holding those of the time of
    // building.
    m_refreshers.append([this, key, counter](const QList<MobileDevice>& now) {
        const QList<MobileDevice> members = factsOf(key, now).members;
        counter->setText(CommonSettingsLogic::countText(members, now));
        KitLook::setTip(counter, CommonSettingsLogic::countTip(members, now));
    });
}

// Builds a fader, a number entry and two step buttons that change one key in different ways: the
// fader goes through faderChanged() and its delay, the entry through typed(), and the buttons
// through stepAll(). Ranges, texts and visibility are left to the refresher, as they depend on the
// devices.
QWidget* CommonSettingsPanel::sliderControl(const QString& key)
{
    auto* cell = new QWidget(m_gridHost);
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    auto* fader = new Fader(cell);
    fader->setObjectName(key + QStringLiteral("Fader"));
    fader->setTicks({});
    fader->setCompact(true);
    fader->setShowValue(false);
    fader->setValueWidth(64);
    connect(fader, &Fader::committed, this, [this, key](double v) { faderChanged(key, v); });
    line->addWidget(fader);
    auto* entry = new NumberEntryText(cell);
    entry->setObjectName(key + QStringLiteral("Entry"));
    entry->setParse(CommonSettingsLogic::parser(key));
    // Whether a relative number may be typed depends on this list of keys, while the step buttons
    // are shown by the unit of the range. The two conditions are separate, so a new key may need
    // both looked at.
    entry->setAllowsRelative(CommonSettingsLogic::relativeKeys().contains(key));
    connect(entry, &NumberEntryText::committed, this,
            [this, key](double v, bool relative) { typed(key, v, relative); });
    line->addWidget(entry);
    m_faders.insert(key, fader);
    m_entries.insert(key, entry);
    QList<QToolButton*> steps;
    QList<std::pair<QToolButton*, QString>> symbols;
    for (const double delta : {-1.0, 1.0}) {
        auto* button = new QToolButton(cell);
        button->setObjectName(delta < 0 ? key + QStringLiteral("Minus") : key + QStringLiteral("Plus"));
        button->setAutoRaise(true);
        symbols.append({button, delta < 0 ? QStringLiteral("minus") : QStringLiteral("plus")});
        KitLook::setTip(button, delta < 0
                                    ? L("Vähenda kõigil 1 dB võrra (suhteline – erinevused jäävad alles)",
                                        "Lower all by 1 dB (relative – differences are kept)")
                                    : L("Suurenda kõigil 1 dB võrra (suhteline – erinevused jäävad alles)",
                                        "Raise all by 1 dB (relative – differences are kept)"));
        connect(button, &QToolButton::clicked, this, [this, key, delta] { stepAll(key, delta); });
        line->addWidget(button);
        steps.append(button);
    }
    // The symbols drawn again at a new scale and in a new palette, by one
    // follower of each on the cell: it hears a palette change before its
    // buttons take it, so the colour is read from the cell. The cell hears
    // its polish and its font and palette changes several times while the
    // panel is built: the symbols are drawn only when what they show moved.
    auto drawn = std::make_shared<std::tuple<QRgb, int, double>>();
    // The function is copied into two followers, and the shared pointer makes both compare with
    // the same last drawn state. That state starts at zeros, and as a real symbol has a side above
    // zero, the first call draws.
    const auto draw = [cell, symbols, drawn] {
        const QColor ink = KitLook::secondary(cell);
        const int side = UIScale::px(cell, 12);
        const double ratio = symbols.first().first->devicePixelRatioF();
        const std::tuple<QRgb, int, double> now{ink.rgba(), side, ratio};
        if (now == *drawn)
            return;
        *drawn = now;
        for (const auto& [button, symbol] : symbols)
            button->setIcon(SymbolGlyph::icon(symbol, ink, side, ratio));
    };
    // The row's sizes follow the scale through the same one follower.
    UIScale::track(cell, "symbols", [cell, line, fader, entry, draw] {
        line->setSpacing(UIScale::px(cell, 6));
        fader->setFixedWidth(UIScale::px(cell, 180));
        entry->setFixedWidth(UIScale::px(cell, 70));
        entry->setTextFont(UIScale::textFont(cell, SettingsLook::kCallout));
        draw();
    });
    KitLook::followPalette(cell, draw);
    line->addStretch(1);
    // Fills the row from the facts of the moment. The value shown is the unsent draft if there is
    // one, else the shared value, else a resting position with a dash for text.
    m_refreshers.append([this, key, cell, fader, entry, steps](const QList<MobileDevice>& now) {
        const KeyFacts facts = factsOf(key, now);
        const std::optional<ParamSpec>& spec = facts.spec;
        const std::optional<SliderRange> range = spec ? spec->kind.sliderRange() : std::nullopt;
        if (!range)
            return;
        // typed() and stepAll() take their bounds from here and refuse a key without an entry, so
        // the range must be noted before the user can act on the row.
        m_ranges.insert(key, *range);
        const std::optional<double> draft =
            m_draft.contains(key) ? std::optional<double>(m_draft.value(key)) : std::nullopt;
        const std::optional<double> shared = numberOf(facts.common);
        // A draft counts as a common value: with devices at 10 and 20 and the fader just set to
        // 15, the row reads 15 and not a dash.
        const bool mixed = !draft && !shared;
        // Where the fader rests when there is no common value: at zero if the range allows it,
        // else at its lower end. A range of -20 to 20 dB rests at 0, one of 3 to 60 at 3, and one
        // in dBFS at its minimum even if it reaches 0.
        const double rest = (range->unit == u"dBFS" || range->min > 0 || range->max < 0) ? range->min : 0.0;
        const double v = draft ? *draft : shared ? *shared : rest;
        QString text;
        if (mixed)
            text = QStringLiteral("—");
        else if (key.startsWith(QLatin1String("headphoneVolume")))
            text = HeadphoneLimits::volumeText(v);
        else
            text = FaderStyle::format(range->min, range->max, range->unit)(v);
        const bool disabled = readOnly().has_value() || m_busy;
        fader->setRange(range->min, range->max);
        fader->setStep(range->step);
        // The bar grows from the middle for a symmetric range without a unit, such as -50 to 50.
        // With a unit, as in -20 to 20 dB, no fill origin is set.
        fader->setFillFrom(range->max == -range->min && range->min < 0 && range->unit.isEmpty()
                               ? std::optional<double>(0)
                               : std::nullopt);
        // Zero is offered as the default where it lies in the range: -10 to 60 dB has it, 3 to 60
        // has none, and a dBFS range has none either way.
        fader->setDefaultValue(range->unit != u"dBFS" && range->min <= 0 && 0 <= range->max
                                   ? std::optional<double>(0)
                                   : std::nullopt);
        fader->setFormat(FaderStyle::format(range->min, range->max, range->unit));
        fader->setDisabled(disabled);
        // A refresh can come from the store in the middle of a drag; setting the value then would
        // pull the handle away from the pointer.
        if (!fader->isDragging())
            fader->setValue(v);
        entry->setText(text);
        // For differing values the entry is given no number, so the resting position of the fader
        // does not pass for a real one.
        entry->setValue(mixed ? std::nullopt : std::optional<double>(v));
        entry->setRange(range->min, range->max);
        entry->setStep(range->step);
        entry->setDisabled(disabled);
        // Stepping by 1 is offered for values in dB, as the tips say. The two ends of the
        // headphone range are left out although their unit may be dB.
        const bool relativeButtons =
            range->unit == u"dB" && key != u"headphoneVolumeMin" && key != u"headphoneVolumeMax";
        for (QToolButton* step : steps)
            step->setVisible(relativeButtons);
        const QString hint =
            CommonSettingsLogic::relativeKeys().contains(key)
                ? L("lohistamine seab kõigile sama väärtuse · topeltklõps numbril = trüki väärtus (",
                    "dragging sets the same value on all · double-click the number to type a value (") +
                      DSStepping::keyName(Qt::AltModifier) +
                      L(" või Δ ees = suhteline, erinevused jäävad)",
                        " or a leading Δ = relative, differences are kept)")
                : L("lohistamine seab kõigile sama väärtuse · topeltklõps numbril = trüki väärtus",
                    "dragging sets the same value on all · double-click the number to type a value");
        KitLook::setTip(cell, spec->label + QStringLiteral(": ") + text + QStringLiteral(" – ") + hint);
    });
    return cell;
}

// The menu is filled anew on each refresh, since the choices come from the spec and can change
// with the selection while the row stays.
QWidget* CommonSettingsPanel::choiceControl(const QString& key)
{
    QToolButton* button = SettingsLook::menuButton(m_gridHost, key);
    m_refreshers.append([this, key, button](const QList<MobileDevice>& now) {
        const KeyFacts facts = factsOf(key, now);
        const std::optional<ParamSpec>& spec = facts.spec;
        if (!spec)
            return;
        const QList<Choice> choices = spec->kind.choices();
        const std::optional<JSONValue>& shared = facts.common;
        const QString label = CommonSettingsLogic::currentChoiceLabel(key, choices, shared);
        QList<SettingsLook::MenuEntry> entries;
        for (const Choice& choice : choices) {
            bool checked = false;
            if (shared) {
                // A shared low cut of 0 ticks the first choice whatever value that choice carries,
                // as the devices' 0 and the choice's value need not compare equal. Other numbers,
                // such as 80, tick the choice whose value equals them.
                if (key == u"micLowCutHz" && shared->isNumber() && shared->intValue() == 0)
                    checked = choice.value == choices.first().value;
                else
                    checked = choice.value == *shared;
            }
            entries.append({choice.label, checked, true, [this, key, v = choice.value] { choose(key, v); }});
        }
        SettingsLook::fillMenu(button, label, entries);
        KitLook::setTip(button, spec->label + QStringLiteral(": ") + label + QStringLiteral(" – ") +
                                    L("valik rakendub kõigile", "the choice applies to all"));
    });
    return button;
}

QWidget* CommonSettingsPanel::toggleControl(const QString& key)
{
    QToolButton* button = SettingsLook::menuButton(m_gridHost, key);
    m_refreshers.append([this, key, button](const QList<MobileDevice>& now) {
        const KeyFacts facts = factsOf(key, now);
        const std::optional<ParamSpec>& spec = facts.spec;
        if (!spec)
            return;
        const std::optional<JSONValue>& shared = facts.common;
        const QString on = L("Sees", "On");
        const QString off = L("Väljas", "Off");
        // The dash stands for differing values. A shared value that is not true, including one
        // that is no boolean, reads as off.
        const QString label = !shared ? QStringLiteral("—") : shared->boolValue() == true ? on : off;
        // Neither entry is ticked; the state is told by the button's label. Picking the state
        // already shown sends it again.
        SettingsLook::fillMenu(button, label,
                               {{on, false, true, [this, key] { choose(key, JSONValue(true)); }},
                                {off, false, true, [this, key] { choose(key, JSONValue(false)); }}});
        KitLook::setTip(button, spec->label + QStringLiteral(": ") + label + QStringLiteral(" – ") +
                                    L("valik rakendub kõigile", "the choice applies to all"));
    });
    return button;
}

// The swatches are made once with the row; a refresh moves the outline and shows or hides the
// dash. A click sends the colour as a hex string, the form in which the refresher compares it.
QWidget* CommonSettingsPanel::colorControl(const QString& key)
{
    auto* cell = new QWidget(m_gridHost);
    auto* line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    QList<std::pair<CommonSwatchButton*, QString>> buttons;
    for (const CommonColorSwatch& swatch : CommonSettingsLogic::swatches(m_groupColor)) {
        auto* button = new CommonSwatchButton(swatch.color, cell);
        button->setObjectName(QStringLiteral("swatch-") + swatch.id);
        KitLook::setTip(button, L("Määra kõigi LED-värviks: ", "Set every LED color to: ") + swatch.label);
        // A colour without a hex form gives a square that sends nothing and, as its text is kept
        // empty, is not outlined either.
        const std::optional<QString> hex = ColorHex::hexString(swatch.color);
        connect(button, &QAbstractButton::clicked, this, [this, key, hex] {
            if (hex)
                choose(key, JSONValue(*hex));
        });
        line->addWidget(button);
        buttons.append({button, hex.value_or(QString())});
    }
    QLabel* mixed = gridText(cell, 1.0);
    mixed->setText(QStringLiteral("—"));
    KitLook::setTip(mixed, L("Seadmetel on erinevad LED-värvid", "The devices have different LED colors"));
    line->addWidget(mixed);
    line->addStretch(1);
    // One follower sizes the row's spacing and its 16-point squares.
    UIScale::track(cell, [cell, line, buttons] {
        line->setSpacing(UIScale::px(cell, 5));
        const int side = UIScale::px(cell, 16);
        for (const auto& swatch : buttons)
            swatch.first->setFixedSize(side, side);
    });
    m_refreshers.append([this, key, buttons, mixed](const QList<MobileDevice>& now) {
        const std::optional<JSONValue> shared = factsOf(key, now).common;
        const std::optional<QString> text = shared ? shared->stringValue() : std::nullopt;
        // Letter case is ignored, because a device may report ff8800 for what was sent as FF8800.
        for (const auto& [button, hex] : buttons)
            button->setSelected(text && !hex.isEmpty() && text->compare(hex, Qt::CaseInsensitive) == 0);
        // The dash appears when the devices differ or the shared text is no colour. A shared
        // colour that is not among the swatches shows neither a dash nor an outline.
        mixed->setVisible(!text || !ColorHex::color(*text));
    });
    return cell;
}

// A label without any way to change the value, so the row has no path to choose().
QWidget* CommonSettingsPanel::textControl(const QString& key)
{
    QLabel* label = gridText(m_gridHost, 1.0);
    m_refreshers.append([this, key, label](const QList<MobileDevice>& now) {
        const std::optional<JSONValue> shared = factsOf(key, now).common;
        label->setText(shared ? shared->displayString() : QStringLiteral("—"));
    });
    return label;
}

void CommonSettingsPanel::addRFRow(const QList<MobileDevice>& list)
{
    Q_UNUSED(list);
    QToolButton* button = SettingsLook::menuButton(m_gridHost, kRFKey);
    addRow(kRFKey, QStringLiteral("RF Channel"), button, QString(), QString());
    QLabel* counter = m_rows.last().count;
    m_refreshers.append([this, button, counter](const QList<MobileDevice>& now) {
        const QList<MobileDevice> members = rfMembersOf(now);
        const QString text = CommonSettingsLogic::rfText(members);
        // The channel ids start at zero while the captions start at one: "RF 1" sends 0 and "RF 2"
        // sends 1. Neither entry is ticked, and a pick leads to a prompt before anything is sent.
        SettingsLook::fillMenu(button, text,
                               {{QStringLiteral("RF 1"), false, true, [this] { chooseRF(0); }},
                                {QStringLiteral("RF 2"), false, true, [this] { chooseRF(1); }}});
        KitLook::setTip(button,
                        QStringLiteral("RF Channel: ") + text +
                            L(" – muutmine küsib kinnitust; linkidega seadmete lingid luuakse uuel kanalil "
                              "uuesti",
                              " – changing asks for confirmation; links of linked devices are recreated on "
                              "the new channel"));
        counter->setText(CommonSettingsLogic::countText(members, now));
        KitLook::setTip(counter, CommonSettingsLogic::countTip(members, now));
    });
}

// Serves both link rows; iem picks the title, the modes, the key and the links. The list is unused
// because the picker starts without a mode and gets it from the refresher.
void CommonSettingsPanel::addLinkRow(bool iem, const QList<MobileDevice>& list)
{
    Q_UNUSED(list);
    const QString title = iem ? QStringLiteral("IEM Link Mode") : QStringLiteral("MIC Link Mode");
    const QList<LinkMode> modes = iem ? LinkMode::iemModes() : LinkMode::micModes();
    auto* picker = new LinkModePicker(
        std::nullopt, modes, std::nullopt, std::nullopt, false, std::nullopt, nullptr,
        [this, iem](qint64 id) { chooseLinkMode(iem, id); }, m_gridHost);
    picker->setObjectName(iem ? kIEMLink : kMicLink);
    addRow(iem ? kIEMLink : kMicLink, title, picker, QString(), QString());
    QLabel* counter = m_rows.last().count;
    m_refreshers.append([this, iem, title, modes, picker, counter](const QList<MobileDevice>& now) {
        // The links of the row and the number of devices on them are different counts. With 5
        // devices listed, 3 of them on 2 links, the counter reads "3/5" and the tip names both 3
        // devices and 2 links.
        const CommonSettingsLogic::LinkUse use = linkUseOf(iem, now);
        const QList<qint64>& links = use.links;
        // None when the links have no common mode; the picker then has nothing selected and the
        // tip shows a dash.
        const std::optional<LinkMode> shared = commonLinkModeOf(links);
        picker->update(shared ? std::optional<qint64>(shared->id) : std::nullopt, modes, std::nullopt);
        const QString value = shared ? shared->label(modes) + QStringLiteral(" · ") + latencyText(*shared)
                                     : QStringLiteral("—");
        picker->setToolTip(QString());
        KitLook::setTip(picker, title + QStringLiteral(": ") + value +
                                    L(" – muutmine küsib kinnitust", " – changing asks for confirmation"));
        const int linked = use.linked;
        counter->setText(QString::number(linked) + u'/' + QString::number(now.size()));
        KitLook::setTip(counter, QString::number(linked) +
                                     L(" seadmel on see link (", " devices have this link (") +
                                     QString::number(links.size()) + L(" Audio Linki)", " Audio Links)"));
    });
}

// Reads the captions from the grid, top to bottom. Rows emptied by a rebuild have no item and are
// passed over, so the result matches what is shown.
QStringList CommonSettingsPanel::rowCaptions() const
{
    QStringList captions;
    for (int row = 0; row < m_grid->rowCount(); ++row)
        if (QLayoutItem* item = m_grid->itemAtPosition(row, 0))
            if (auto* label = qobject_cast<QLabel*>(item->widget()))
                captions.append(label->text());
    return captions;
}

// Null when the key has no row now. The pointer holds until the next rebuild, so ask again after a
// refresh instead of keeping it.
QWidget* CommonSettingsPanel::control(const QString& key) const
{
    for (const Row& row : m_rows)
        if (row.key == key)
            return row.control;
    return nullptr;
}

QString CommonSettingsPanel::countOf(const QString& key) const
{
    for (const Row& row : m_rows)
        if (row.key == key)
            return row.count->text();
    return {};
}

// Null for a key without a slider, even if it has a row of another kind.
Fader* CommonSettingsPanel::fader(const QString& key) const
{
    return m_faders.value(key);
}

NumberEntryText* CommonSettingsPanel::entry(const QString& key) const
{
    return m_entries.value(key);
}

// The value set on the fader that has not been confirmed as sent; none once the answer to its send
// has come.
std::optional<double> CommonSettingsPanel::draft(const QString& key) const
{
    return m_draft.contains(key) ? std::optional<double>(m_draft.value(key)) : std::nullopt;
}

// Starts a change and shows it as running. The flag is set before refresh(), which reads it to
// disable the grid and the faders.
void CommonSettingsPanel::run(std::function<QCoro::Task<QString>()> change)
{
    m_busy = true;
    m_spinner->show();
    refresh();
    QPointer<CommonSettingsPanel> self(this);
    runChange(self, std::move(change), [self](const QString& text) {
        // Cleared before setResult(), which reads the flag to hide the spinner and, through
        // refresh(), to enable the grid again. The panel is used without a test because
        // runChange() has made it.
        self->m_busy = false;
        self->setResult(text);
    });
}

void CommonSettingsPanel::setResult(const QString& text)
{
    m_result = text;
    m_resultLabel->setText(text);
    m_resultLabel->setVisible(true);
    // The spinner follows the flag instead of just being hidden, because a result may also be
    // plain information from show(), given while a change is still running.
    m_spinner->setVisible(m_busy);
    refresh();
}

// Sends one value to the devices that hold the key at this moment, not those of the last refresh.
// The action captures copies and a guarded pointer to the writes, not the panel, so it can go on
// if the panel is closed.
void CommonSettingsPanel::choose(const QString& key, const JSONValue& value)
{
    if (readOnly())
        return;
    const QList<MobileDevice> members = CommonSettingsLogic::members(key, devices());
    QPointer<StationWrites> writes = m_writes;
    // A setting with choices goes a separate way that also gets the choices themselves; toggles,
    // colours and typed numbers go as the bare value.
    if (const std::optional<ParamSpec> spec = specOf(key, members);
        spec && spec->kind.which() == ParamKind::Case::choice) {
        const QList<Choice> choices = spec->kind.choices();
        run([writes, key, value, choices, members] {
            return CommonSettingsLogic::applyChoice(writes, key, value, choices, members);
        });
        return;
    }
    run([writes, key, value, members] { return CommonSettingsLogic::apply(writes, key, value, members); });
}

// A plain number is the new value for everyone, a relative one is a difference: 12 goes to
// choose() as 12, while a relative -3 goes to stepAll() as a step of -3.
void CommonSettingsPanel::typed(const QString& key, double value, bool relative)
{
    if (readOnly() || !m_ranges.contains(key))
        return;
    if (!relative) {
        choose(key, JSONValue(value));
        return;
    }
    stepAll(key, value);
}

// Passes on the step and the bounds with the members' records as they are now, not one common
// value, so devices with different values can stay apart. Serves the step buttons with -1 and 1 as
// well as relative typing.
void CommonSettingsPanel::stepAll(const QString& key, double delta)
{
    if (readOnly() || !m_ranges.contains(key))
        return;
    const SliderRange range = m_ranges.value(key);
    const QList<MobileDevice> members = CommonSettingsLogic::members(key, devices());
    QPointer<StationWrites> writes = m_writes;
    run([writes, key, delta, range, members] {
        return CommonSettingsLogic::applyRelative(writes, key, delta, range.min, range.max, members);
    });
}

// Notes the value as a draft and puts off the send. The refresh at the end makes the entry show
// the draft while the devices still have the old value.
void CommonSettingsPanel::faderChanged(const QString& key, double value)
{
    m_draft.insert(key, value);
    // Raised on every change, so that the answer to an earlier send can tell whether its draft is
    // still the latest.
    m_token[key] += 1;
    // The members of the moment of the change get its send.
    QList<qint64> ids;
    for (const MobileDevice& member : CommonSettingsLogic::members(key, devices()))
        ids.append(member.id);
    m_draftIds.insert(key, ids);
    // A reference into the hash: a new key starts as null, and the timer made below is stored
    // through it. As each key has its own timer, moving a second fader does not cancel the send of
    // the first.
    ClockTimer*& timer = m_timers[key];
    if (!timer) {
        timer = Clock::shared().createTimer(this);
        timer->setSingleShot(true);
        connect(timer, &ClockTimer::timeout, this, [this, key] { sendDraft(key); });
    }
    timer->start(kSendDelayMs);
    refresh();
}

// Runs when the timer fires. Access is tested here because the station may have become read-only,
// or the writes may have gone, since the fader was moved.
void CommonSettingsPanel::sendDraft(const QString& key)
{
    if (!m_draft.contains(key) || readOnly() || !m_writes)
        return;
    // Token, ids and value are copied before the wait, as a newer change may replace them. If
    // token 4 is being sent when the fader moves again, the token becomes 5, the answer for 4
    // finds it changed, and the newer draft stays for its own timer.
    const int token = m_token.value(key);
    const QList<qint64> ids = m_draftIds.value(key);
    JSONValue::Object values;
    values.insert(key, JSONValue(m_draft.value(key)));
    m_busy = true;
    m_spinner->show();
    refresh();
    QPointer<CommonSettingsPanel> self(this);
    sendValue(m_writes, ids, values, [self, key, token](const QString& summary) {
        // Tested here because sendValue() calls back whether or not the panel still exists.
        if (!self)
            return;
        self->m_busy = false;
        // A newer change keeps its draft for its own send.
        if (self->m_token.value(key) == token)
            self->m_draft.remove(key);
        // Comes after the draft is removed, so the refresh in it shows the devices' own value
        // again.
        self->setResult(summary);
    });
}

// Sends nothing by itself: the members are taken now and the outcome is handed to show(), which
// may ask first.
void CommonSettingsPanel::chooseRF(qint64 channel)
{
    show(CommonSettingsLogic::rfConfirm(m_writes, channel, CommonSettingsLogic::rfMembers(devices())));
}

void CommonSettingsPanel::chooseLinkMode(bool iem, qint64 modeId)
{
    // An id that is no known mode is dropped without a message.
    const std::optional<LinkMode> mode = LinkMode::byId(modeId);
    if (!mode)
        return;
    const QList<MobileDevice> list = devices();
    show(CommonSettingsLogic::linkModeConfirm(
        m_writes, iem ? QStringLiteral("IEM Link Mode") : QStringLiteral("MIC Link Mode"), *mode,
        iem ? CommonSettingsLogic::iemLinks(list) : CommonSettingsLogic::micLinks(list)));
}

// The result may carry information, a change to confirm, or both. Information goes to the result
// line at once; a change waits for the answer to the prompt.
void CommonSettingsPanel::show(const CommonConfirmResult& confirm)
{
    if (confirm.info)
        setResult(*confirm.info);
    if (!confirm.confirm)
        return;
    // The callbacks outlive this call and the reference it was given, so each holds its own copy.
    const CommonChangeConfirm pending = *confirm.confirm;
    ConfirmPrompt::open(
        this,
        [pending](const CommonSettingsPanel&) {
            // The words are made when the prompt asks for them and not stored, so they come out in
            // the language in use then.
            const CommonChangeConfirm now = pending.worded();
            return ConfirmPrompt{now.title, now.message, L("Tühista", "Cancel"), L("Muuda", "Change")};
        },
        [pending](CommonSettingsPanel& panel, bool yes) {
            // A yes sends the change through run(), with the same busy state and result line as
            // the other changes. A no leaves the devices and the panel as they were.
            if (yes)
                panel.run(pending.action);
        });
}
