/*
 * Builds a side panel that shows and edits the selected PSM1000 channels. The constructor lays out
 * the rows once for the selected channels and transmitters, and rows with changing content add a
 * closure to m_refreshers. User input becomes a pending edit in m_model and goes through edited()
 * to refresh(), which reruns those closures; a field shows the pending value first, else the
 * current one. Changes from PSM1000Manager take the same refresh() path. Pending edits are sent
 * through applyTapped(), which asks for confirmation where the model wants it, or dropped by
 * cancelEdits().
 */
#include "ui/families/psm1000/PSM1000Inspector.h"

#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMFormat.h"
#include "links/shure/psm1000/PSMProtocol.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "ui/families/psm1000/PSMBigMeter.h"
#include "ui/families/psm1000/PSMViewKit.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/chrome/DeviceGroupHeader.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/NumberEntryText.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

namespace {

// Caption column width that row() hands to PSMViewKit::fixedWidth, so that the contents of the
// rows start at the same left edge.
constexpr double kInspectorLabelWidth = 112;
// Text factor for row captions and hints: on a base size of 13 it gives 13 × 12/13 = 12.
constexpr double kInspectorCallout = 12.0 / 13.0;

/// The entries of a picker: text and value (an invalid value for "—").
using PSMPickerEntries = QList<std::pair<QString, QVariant>>;

/// Fills the picker when its entries changed and shows the current value, silently.
void psmFillPicker(QComboBox* box, const PSMPickerEntries& entries, const QVariant& current)
{
    // clear(), addItem() and setCurrentIndex() can each emit currentIndexChanged, so the box is
    // silenced while it is refilled. The pickers of this panel listen to activated, which Qt emits
    // for user choices only; a refresh therefore does not come back as an edit.
    const QSignalBlocker quiet(box);
    // Text and value are both compared, so a renamed group with the same id also causes a refill.
    // An unchanged list is left in place, so that a refresh does not empty a picker the user has
    // open.
    bool same = box->count() == entries.size();
    for (int i = 0; same && i < box->count(); ++i)
        same = box->itemText(i) == entries[i].first && box->itemData(i) == entries[i].second;
    if (!same) {
        box->clear();
        for (const auto& [text, value] : entries)
            box->addItem(text, value);
    }
    // The entry is found by its data, not its text. The validity test keeps “—” (invalid data)
    // apart from valid but empty data such as that of “Ungrouped”. With entries 10, 50 and 100 and
    // a current value of 50 the index is 1. A current value that is not listed leaves −1, an empty
    // box, instead of a wrong entry.
    int index = -1;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).isValid() == current.isValid() && box->itemData(i) == current)
            index = i;
    box->setCurrentIndex(index);
}

/// A field shows the text unless the user is typing in it.
void psmShowText(QLineEdit* field, const QString& text)
{
    // An equal text is not set again, because setText() moves the cursor to the end. A focused
    // field is skipped, so code that has to replace typed text either calls clearFocus() before
    // refresh(), as cancelEdits() does, or sets the text itself.
    if (field->text() != text && !field->hasFocus())
        field->setText(text);
}

// Small wrapped text in the given colour, for notes beside and under the controls. A caller that
// needs it on one line turns the wrap off again, as the “front panel only” note does.
QLabel* psmCaption(const QString& text, QWidget* parent, const QColor& color)
{
    QLabel* label = PSMViewKit::plainLabel(text, parent);
    UIScale::followText(label, UIScale::kCaption);
    label->setWordWrap(true);
    PSMViewKit::setTextColor(label, color);
    return label;
}

/// The small round dot of a connection line.
class PSMInspectorDot : public QWidget
{
public:
    explicit PSMInspectorDot(QWidget* parent)
        : QWidget(parent)
    {
        PSMViewKit::fixedSize(this, 8, 8);
    }
    // A plain field: setting it does not repaint. Code that changes the colour of a visible dot
    // calls update() afterwards, as the connection lines and the group swatch do.
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(rect()));
    }
};

} // namespace

// The set of rows depends on how many channels and transmitters the selection has at this moment,
// and the title and names are written only here. A later refresh() updates values inside the rows
// but adds no rows, so another selection needs a new inspector. The calibrate callback may be
// empty; it is tested before each call.
PSM1000Inspector::PSM1000Inspector(const QSet<QString>& selection,
                                   std::function<void(const QString&)> onCalibrate, QWidget* parent)
    : QWidget(parent)
    , m_model(PSM1000Manager::shared(), selection)
    , m_onCalibrate(std::move(onCalibrate))
{
    setObjectName(QStringLiteral("psm1000Inspector"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Title bar.
    auto* titleBar = new QWidget(this);
    auto* titleRow = new QHBoxLayout(titleBar);
    PSMViewKit::margins(this, titleRow, 12, 8, 12, 8);
    PSMViewKit::spacing(this, titleRow, 6);
    auto* symbol = new QToolButton(titleBar);
    symbol->setAutoRaise(true);
    symbol->setEnabled(false);
    SymbolButton::set(symbol, QStringLiteral("sidebar.right"));
    titleRow->addWidget(symbol, 0, Qt::AlignTop);
    auto* titles = new QWidget(titleBar);
    auto* titleColumn = new QVBoxLayout(titles);
    titleColumn->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, titleColumn, 1);
    m_title = new QLabel(titles);
    m_title->setObjectName(QStringLiteral("psmInspectorTitle"));
    UIScale::followText(m_title, 1.0, QFont::DemiBold);
    titleColumn->addWidget(m_title);
    // The channels' own names, of any length: on at most two lines, cut with "…".
    m_names = new ElidedLabel(QString(), titles);
    m_names->setMaxLines(2);
    m_names->setTipWhileShortened(true);
    TextFit::allowShortening(m_names);
    UIScale::followText(m_names, UIScale::kCaption);
    PSMViewKit::setTextColor(m_names, KitColors::secondary(palette()));
    m_names->setObjectName(QStringLiteral("psmInspectorNames"));
    titleColumn->addWidget(m_names);
    titleRow->addWidget(titles, 1);
    column->addWidget(titleBar);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    PSMViewKit::setLineColor(rule, KitColors::withAlpha(KitColors::grey(), 0.35));
    column->addWidget(rule);

    const QList<PSMChannel> chans = m_model.chans();
    m_title->setText(m_model.title());
    m_names->setVisible(chans.size() >= 2);
    m_names->setFullText(m_model.channelNames());
    if (chans.size() >= 2)
        ShellTip::set(titles,
                      L("Muudatused rakenduvad kõigile valitud kanalitele; „—“ = väärtused erinevad. Nimi, "
                        "sagedus ning grupp/kanal muutuvad ühe kanali kaupa.",
                        "Changes apply to all selected channels; “—” = values differ. Name, frequency and "
                        "group/channel are changed one channel at a time."));

    // Without channels the constructor ends inside this block: no sections, no apply bar, no
    // shortcuts and no connection to the manager. m_apply and m_cancel are not created then, so
    // code that uses them has to stay behind this return, as the shortcut handler and the apply
    // bar's refresher do.
    if (chans.isEmpty()) {
        m_empty = new QWidget(this);
        m_empty->setObjectName(QStringLiteral("psmInspectorEmpty"));
        auto* emptyColumn = new QVBoxLayout(m_empty);
        PSMViewKit::margins(this, emptyColumn, 16);
        PSMViewKit::spacing(this, emptyColumn, 8);
        emptyColumn->addStretch(1);
        auto* hand = new QToolButton(m_empty);
        hand->setAutoRaise(true);
        hand->setEnabled(false);
        SymbolButton::set(hand, QStringLiteral("hand.tap"), 28);
        emptyColumn->addWidget(hand, 0, Qt::AlignHCenter);
        auto* heading = new QLabel(L("Vali kanaliriba", "Select a channel strip"), m_empty);
        heading->setObjectName(QStringLiteral("psmInspectorEmptyTitle"));
        UIScale::followText(heading, 1.0, QFont::DemiBold);
        emptyColumn->addWidget(heading, 0, Qt::AlignHCenter);
        auto* hint = new QLabel(L("Klõps valib ühe kanali, Ctrl/Shift-klõps mitu.",
                                  "Click selects one channel, Ctrl/Shift-click several."),
                                m_empty);
        UIScale::followText(hint, kInspectorCallout);
        hint->setAlignment(Qt::AlignCenter);
        hint->setWordWrap(true);
        PSMViewKit::setSecondary(hint);
        emptyColumn->addWidget(hint);
        emptyColumn->addStretch(1);
        column->addWidget(m_empty, 1);
        return;
    }

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* sections = new QWidget;
    sections->setObjectName(QStringLiteral("psmInspectorSections"));
    auto* sectionColumn = new QVBoxLayout(sections);
    PSMViewKit::margins(this, sectionColumn, 10);
    PSMViewKit::spacing(this, sectionColumn, 6);
    // The section predicates below capture this reference and run on each refresh, long after the
    // constructor has returned. It therefore has to name storage inside m_model that lives as long
    // as the inspector; a copy in a local variable would be gone by then.
    const PSMInspectorModel::Edits& e = m_model.edits();
    buildDevice(addSection(sectionColumn, QStringLiteral("device"), L("Seadme omadused", "Device properties"),
                           true, [&e] { return e.devName.has_value() || !e.devEnum.isEmpty(); }));
    buildChannel(addSection(sectionColumn, QStringLiteral("channel"),
                            L("Kanali omadused", "Channel properties"), true,
                            [&e] { return e.chName.has_value() || !e.chEnum.isEmpty(); }));
    buildTags(addSection(sectionColumn, QStringLiteral("tags"), L("Sildid ja värv", "Tags and color"), true,
                         [&e] { return e.groupChoice.has_value(); }));
    // The optionals are tested for holding a value, not for the value itself. A pending “Disabled”
    // for RF mute is an optional that holds false, and it still lights the dot of the section.
    buildRadio(addSection(sectionColumn, QStringLiteral("radio"), QStringLiteral("Radio"), true, [&e] {
        return e.rfPower || e.rfMute || e.freqKHz || e.gcGroupText || e.gcChanText || e.bandChoice;
    }));
    buildAudio(addSection(sectionColumn, QStringLiteral("audio"), QStringLiteral("Audio"), true,
                          [&e] { return e.inLevel || e.txMode || e.lineLevel; }));
    buildCoord(addSection(sectionColumn, QStringLiteral("coord"), L("Koordinatsioon", "Coordination"), false,
                          [&e] { return e.zone.has_value(); }));
    // Nothing in this section waits for Apply: its check box and buttons act at once. The
    // predicate is therefore constantly false and the dot stays hidden.
    buildMonitor(addSection(sectionColumn, QStringLiteral("monitor"), L("Jälgimine", "Monitoring"), false,
                            [] { return false; }));
    buildLocks(sectionColumn);
    sectionColumn->addStretch(1);
    // Called after the layout is in place, as QScrollArea requires of the widget it is given. It
    // also passes ownership of the sections widget, created without a parent, to the scroll area.
    scroll->setWidget(sections);
    column->addWidget(scroll, 1);
    auto* barRule = new QFrame(this);
    barRule->setFrameShape(QFrame::HLine);
    barRule->setFrameShadow(QFrame::Plain);
    PSMViewKit::setLineColor(barRule, KitColors::withAlpha(KitColors::grey(), 0.35));
    column->addWidget(barRule);
    column->addWidget(buildApplyBar());

    // The handler looks at the button's enabled state, which the apply bar's refresher sets from
    // canApply(). A shortcut of its own knows nothing of that state and would otherwise apply
    // while the button is grey. buildApplyBar() has to run before this, since it creates m_apply.
    auto* apply = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    connect(apply, &QShortcut::activated, this, [this] {
        if (m_apply->isEnabled())
            applyTapped();
    });
    // Key_Enter is the keypad key, which Qt tells apart from Key_Return. It only re-emits the
    // signal of the first shortcut, so the enabled test stays in one place.
    auto* applyEnter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this);
    connect(applyEnter, &QShortcut::activated, apply, &QShortcut::activated);

    // Connected after the rows exist. The explicit refresh() then gives fields, tips and dots
    // their first values, since the build functions leave the changing parts empty.
    connect(&PSM1000Manager::shared(), &PSM1000Manager::changed, this, &PSM1000Inspector::refresh);
    refresh();
}

PSM1000Inspector::~PSM1000Inspector() = default;

// The reason why device edits are blocked at this moment, or nothing. The model's answer takes the
// time as input, so it is asked anew on each call and not stored. The refreshers use it twice: to
// disable a field and to put the reason in place of its usual tip.
std::optional<QString> PSM1000Inspector::lockNow() const
{
    return m_model.lock(Clock::shared().now());
}

// Works for the keys given to addSection(), such as “radio” or “coord”. The locks header is not
// entered in m_sections and cannot be found here. An unknown key, or a page without a selection,
// yields the header of a default Section.
BigDisclosureHeader* PSM1000Inspector::sectionHeader(const QString& key) const
{
    return m_sections.value(key).header;
}

bool PSM1000Inspector::sectionEdited(const QString& key) const
{
    // isHidden() reads the dot's own state. isVisible() would also be false while the inspector or
    // one of its parents is not shown, so the answer would depend on the window. The null test
    // covers an unknown key, for which value() returns a default Section.
    const Section s = m_sections.value(key);
    return s.dot && !s.dot->isHidden();
}

// Adds a header and a body to the column and returns the body for the caller to fill. The build
// functions cast body->layout() to QVBoxLayout without a check, so the body has to keep that kind
// of layout. The edited predicate is kept in m_sections and called at the end of each refresh, so
// it has to be callable and quick.
QWidget* PSM1000Inspector::addSection(QVBoxLayout* column, const QString& key, const QString& title,
                                      bool openByDefault, std::function<bool()> edited)
{
    // Each section has its own stored flag, for example “psm1000.insp.radio”. Changing a key makes
    // the section start in its default state again, because the old entry is no longer read.
    const QString setting = QStringLiteral("psm1000.insp.") + key;
    auto* label = new QWidget;
    auto* labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, labelRow, 6);
    auto* text = new QLabel(title, label);
    UIScale::followText(text, 1.0, QFont::DemiBold);
    labelRow->addWidget(text);
    auto* dot = new PSMInspectorDot(label);
    dot->setObjectName(QStringLiteral("psmEditedDot"));
    PSMViewKit::fixedSize(dot, 6, 6);
    dot->color = palette().color(QPalette::Highlight);
    ShellTip::set(dot,
                  L("Selles jaotises on rakendamata muudatusi", "This section has changes not applied yet"));
    dot->hide();
    labelRow->addWidget(dot);
    labelRow->addStretch(1);
    auto* header = new BigDisclosureHeader(label, this);
    header->setObjectName(QStringLiteral("psmSection_") + key);
    // contains() tells “not toggled yet” from “closed by the user”. Without an entry the default
    // counts, so the coordination section starts closed; once the user has opened it, true is
    // stored and the next inspector shows it open.
    const UserDefaults& d = UserDefaults::standard();
    const bool open = d.contains(setting) ? d.boolValue(setting) : openByDefault;
    // Done before expandedChanged is connected below, so the initial state is not written to the
    // settings as if the user had chosen it.
    header->setExpanded(open);
    column->addWidget(header);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("psmSectionBody_") + key);
    auto* bodyColumn = new QVBoxLayout(body);
    PSMViewKit::margins(this, bodyColumn, 8, 0, 0, 4);
    PSMViewKit::spacing(this, bodyColumn, 6);
    body->setVisible(open);
    column->addWidget(body);
    connect(header, &BigDisclosureHeader::expandedChanged, this, [setting, body](bool expanded) {
        UserDefaults::standard().set(setting, expanded);
        body->setVisible(expanded);
    });
    // The predicate is moved in here and called from refresh(). The constructor runs refresh()
    // only after the last section has been added, so the dots get their first state together.
    m_sections.insert(key, Section{header, dot, body, std::move(edited)});
    return body;
}

// Expects finished content with its pickers already inside, because they are searched for at the
// end of this call; one added later would keep the default size policy. The content is reparented
// to the row, so callers may create it without a parent.
QWidget* PSM1000Inspector::row(const QString& label, QWidget* content, QWidget* parent)
{
    auto* rowWidget = new QWidget(parent);
    auto* line = new QHBoxLayout(rowWidget);
    line->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, line, 8);
    auto* caption = new QLabel(label, rowWidget);
    UIScale::followText(caption, kInspectorCallout);
    caption->setWordWrap(true);
    PSMViewKit::fixedWidth(caption, kInspectorLabelWidth);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PSMViewKit::setSecondary(caption);
    line->addWidget(caption, 0, Qt::AlignTop);
    content->setParent(rowWidget);
    line->addWidget(content, 1, Qt::AlignTop);
    // A picker as wide as its longest entry (a band with its range and powers)
    // would widen the pane past its edge, by a width fixed when it was first
    // shown: it takes the row's width instead.
    QList<QComboBox*> pickers = content->findChildren<QComboBox*>();
    // findChildren() looks at descendants only. A picker that is itself the content, as for RF
    // mute, Band or Mode, has to be added by hand.
    if (auto* picker = qobject_cast<QComboBox*>(content))
        pickers.append(picker);
    for (QComboBox* picker : pickers) {
        // With this policy the size hint comes from the 6 characters set below and not from the
        // longest entry; the stretch of the row then gives the picker the width that is left.
        picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        picker->setMinimumContentsLength(6);
    }
    return rowWidget;
}

// Each call makes a separate note with its own refresher; the device, radio and audio sections put
// one at their top. The note is hidden while there is no lock, so it takes no room then, and its
// text is the reason the model returns.
QWidget* PSM1000Inspector::lockNote(QWidget* parent)
{
    auto* note = new QWidget(parent);
    note->setObjectName(QStringLiteral("psmLockNote"));
    auto* line = new QHBoxLayout(note);
    line->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, line, 4);
    auto* symbol = new QToolButton(note);
    symbol->setAutoRaise(true);
    symbol->setStyleSheet(QStringLiteral("border:none; color:%1;").arg(KitColors::orange().name()));
    SymbolButton::set(symbol, QStringLiteral("lock"), 10);
    QLabel* text = psmCaption(QString(), note, KitColors::orange());
    line->addWidget(symbol, 0, Qt::AlignTop);
    line->addWidget(text, 1);
    m_refreshers.append([this, note, text] {
        const std::optional<QString> lock = lockNow();
        note->setVisible(lock.has_value());
        text->setText(lock.value_or(QString()));
    });
    return note;
}

// Handlers call this after changing an edit in the model, so that the rows, the section dots and
// the Apply and Cancel buttons are recomputed together. Without it a new edit would leave Apply
// grey until some other refresh came along.
void PSM1000Inspector::edited()
{
    refresh();
}

// Takes the answer of the model's typing functions directly; true means the text was cut, and the
// user is told, because the field changes under their typing.
void PSM1000Inspector::nameToast(bool toast)
{
    if (toast)
        ToastCenter::shared().show(L("Nimi lühendati 8 märgini", "Name shortened to 8 characters"));
}

// ---- device --------------------------------------------------------------------------------------

void PSM1000Inspector::buildDevice(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    column->addWidget(lockNote(body));
    const QStringList hosts = m_model.hosts();
    PSM1000Manager& psm = PSM1000Manager::shared();
    // One transmitter gets an editable name. For several the name is only a dash, and the
    // numbering field below is added instead. The hosts are counted once, while the page is built.
    if (hosts.size() == 1) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("psmDeviceName"));
        field->setPlaceholderText(QStringLiteral("Device ID"));
        // textEdited is emitted for typing only, not for setText(), so correcting the field below
        // does not call this handler again.
        connect(field, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            nameToast(m_model.typeDeviceName(text));
            // The field follows the pending name; where the model holds none after this input, it
            // shows the typed text as cut by clampName(). The comparison before setText() keeps
            // the cursor in place on keystrokes that needed no correction.
            const QString shown = m_model.edits().devName.value_or(*PSMInspectorModel::clampName(text));
            if (field->text() != shown)
                field->setText(shown);
            edited();
        });
        column->addWidget(row(QStringLiteral("Device ID"), field, body));
        // Keeps the host and looks the device up on each run, because its name can change while
        // the page is open. With neither a pending name nor a known device the field is empty.
        m_refreshers.append([this, field, host = hosts.first()] {
            const std::optional<PSMDevice> device = PSM1000Manager::shared().device(host);
            psmShowText(field, m_model.edits().devName.value_or(device ? device->deviceName : QString()));
            const std::optional<QString> lock = lockNow();
            field->setEnabled(!lock);
            ShellTip::set(field, lock.value_or(L(
                                     "Saatja nimi (DEVICE_NAME), kuni 8 märki – saadetakse „Rakenda“ nupuga",
                                     "Transmitter name (DEVICE_NAME), up to 8 characters – sent with "
                                     "“Apply”")));
        });
    } else {
        QLabel* differs = PSMViewKit::plainLabel(QStringLiteral("—"), nullptr);
        PSMViewKit::setSecondary(differs);
        column->addWidget(row(QStringLiteral("Device ID"), differs, body));
    }
    // devEnum is a plain string and not an optional: empty means that no numbering is pending,
    // which is also what the section's dot tests. The field can therefore be filled straight from
    // it, with no current value to fall back on.
    if (hosts.size() >= 2) {
        auto* field = new QLineEdit;
        field->setObjectName(QStringLiteral("psmDeviceEnum"));
        field->setPlaceholderText(L("nt IEM 1", "e.g. IEM 1"));
        connect(field, &QLineEdit::textEdited, this, [this, field](const QString& text) {
            nameToast(m_model.typeDeviceEnum(text));
            if (field->text() != m_model.edits().devEnum)
                field->setText(m_model.edits().devEnum);
            edited();
        });
        column->addWidget(row(QStringLiteral("Auto-enumerate from"), field, body));
        m_refreshers.append([this, field] {
            psmShowText(field, m_model.edits().devEnum);
            const std::optional<QString> lock = lockNow();
            field->setEnabled(!lock);
            ShellTip::set(
                field, lock.value_or(L("Nummerdab valitud saatjad järjest: „IEM 1“, „IEM 2“… (algus võib "
                                       "lõppeda numbriga), kuni 8 märki",
                                       "Numbers the selected transmitters in order: “IEM 1”, “IEM 2”… (the "
                                       "start may end with a number), up to 8 characters")));
        });
    }
    column->addWidget(
        row(L("Mudel", "Model"), PSMViewKit::plainLabel(QStringLiteral("PSM1000 · P10T"), nullptr), body));
    QLabel* ip = PSMViewKit::plainLabel(hosts.join(QStringLiteral(", ")), nullptr);
    ip->setTextInteractionFlags(Qt::TextSelectableByMouse);
    ip->setWordWrap(true);
    column->addWidget(row(QStringLiteral("IP"), ip, body));

    auto* lines = new QWidget;
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, linesColumn, 2);
    for (const QString& host : hosts) {
        auto* line = new QWidget(lines);
        line->setObjectName(QStringLiteral("psmConnection"));
        auto* lineRow = new QHBoxLayout(line);
        lineRow->setContentsMargins(0, 0, 0, 0);
        PSMViewKit::spacing(this, lineRow, 6);
        auto* dot = new PSMInspectorDot(line);
        QLabel* text = PSMViewKit::plainLabel(QString(), line);
        text->setObjectName(QStringLiteral("psmConnectionText"));
        text->setWordWrap(true);
        lineRow->addWidget(dot);
        lineRow->addWidget(text, 1);
        linesColumn->addWidget(line);
        // Each closure keeps its own dot, label and host. psm is itself a reference to the shared
        // manager, so the capture names that object and stays valid after this function returns.
        // connection() also takes the time, so a line can change with time alone, but only when a
        // refresh runs.
        m_refreshers.append([dot, text, host, &psm] {
            const PSMInspectorModel::ConnectionLine c =
                PSMInspectorModel::connection(psm.device(host), Clock::shared().now());
            text->setText(c.text);
            switch (c.dot) {
            case PSMInspectorModel::Dot::green: dot->color = KitColors::green(); break;
            case PSMInspectorModel::Dot::orange: dot->color = KitColors::orange(); break;
            case PSMInspectorModel::Dot::grey: dot->color = KitColors::secondary(dot->palette()); break;
            }
            dot->update();
        });
    }
    column->addWidget(row(L("Ühendus", "Connection"), lines, body));
    // Subnet warnings are worked out once, while the page is built. They have no refresher, so
    // their set stays the same for as long as this inspector exists.
    for (const QString& host : hosts)
        if (const std::optional<QString> warning = psm.adapters().subnetWarning(host))
            column->addWidget(psmCaption(QStringLiteral("⚠ ") + *warning, body, KitColors::orange()));
}

// ---- channel and tags ----------------------------------------------------------------------------

void PSM1000Inspector::buildChannel(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    auto* name = new QLineEdit;
    name->setObjectName(QStringLiteral("psmChannelName"));
    // Unlike the device name, the field takes the clamped typing directly and does not look at the
    // pending edit. A text of up to 8 characters that clampName() leaves alone is not set again,
    // so the cursor stays where the user put it.
    connect(name, &QLineEdit::textEdited, this, [this, name](const QString& text) {
        nameToast(m_model.typeChannelName(text));
        const QString shown = *PSMInspectorModel::clampName(text);
        if (name->text() != shown)
            name->setText(shown);
        edited();
    });
    column->addWidget(row(L("Kanali nimi", "Channel name"), name, body));
    // commonName() gives nothing when the selected channels have different names; the field is
    // then empty with “—” as its placeholder. A pending name comes before the common one, so a
    // name typed for several channels stays visible until it is applied or cancelled.
    m_refreshers.append([this, name] {
        const std::optional<QString> common = m_model.commonName();
        name->setPlaceholderText(common ? QString() : QStringLiteral("—"));
        psmShowText(name, m_model.edits().chName.value_or(common.value_or(QString())));
        const std::optional<QString> lock = lockNow();
        name->setEnabled(!lock);
        ShellTip::set(name,
                      lock.value_or(L("P10T kanali nimi (CHAN_NAME), kuni 8 märki; mitu kanalit = sama nimi "
                                      "kõigile",
                                      "P10T channel name (CHAN_NAME), up to 8 characters; several channels = "
                                      "same name for all")));
    });
    // Offered from two channels on, counted while the page is built. As with the transmitters, an
    // empty chEnum means that no numbering is pending.
    if (m_model.chans().size() >= 2) {
        auto* numbering = new QLineEdit;
        numbering->setObjectName(QStringLiteral("psmChannelEnum"));
        numbering->setPlaceholderText(L("nt IEM 1", "e.g. IEM 1"));
        connect(numbering, &QLineEdit::textEdited, this, [this, numbering](const QString& text) {
            nameToast(m_model.typeChannelEnum(text));
            if (numbering->text() != m_model.edits().chEnum)
                numbering->setText(m_model.edits().chEnum);
            edited();
        });
        column->addWidget(row(QStringLiteral("Auto-enumerate from"), numbering, body));
        m_refreshers.append([this, numbering] {
            psmShowText(numbering, m_model.edits().chEnum);
            const std::optional<QString> lock = lockNow();
            numbering->setEnabled(!lock);
            ShellTip::set(numbering,
                          lock.value_or(L("Nimetab valitud kanalid ribade järjekorras: „IEM 1“, „IEM 2“… "
                                          "(kuni 8 märki); kaalub üles nimevälja",
                                          "Names the selected channels in strip order: “IEM 1”, “IEM 2”… "
                                          "(up to 8 characters); overrides the name field")));
        });
    }
    // Which transmitters the channels are on, by their own names of any
    // length: on at most three lines, cut with "…".
    auto* places = new ElidedLabel(QString());
    places->setMaxLines(3);
    PeerName::follow(places);
    places->setObjectName(QStringLiteral("psmChannelPlaces"));
    column->addWidget(row(L("Kanal", "Channel"), places, body));
    m_refreshers.append([this, places] { places->setFullText(m_model.channelPlaces()); });
}

void PSM1000Inspector::buildTags(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, line, 6);
    auto* swatch = new PSMInspectorDot(content);
    PSMViewKit::fixedSize(swatch, 14, 10);
    auto* picker = new QComboBox(content);
    picker->setObjectName(QStringLiteral("psmGroupPicker"));
    line->addWidget(swatch);
    line->addWidget(picker, 1);
    ShellTip::set(content, L("Programmisisene grupp ja värv (seadmesse ei saadeta)",
                             "App-side group and color (not sent to the device)"));
    // The item data has three forms: invalid for “—”, an empty string for “Ungrouped” and an id
    // for a group. The validity test passes “—” on as no choice at all. toString() alone would
    // give an empty string for it and so turn “—” into “Ungrouped”.
    connect(picker, &QComboBox::activated, this, [this, picker](int index) {
        const QVariant value = picker->itemData(index);
        m_model.pickGroup(value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt);
        edited();
    });
    column->addWidget(row(L("Grupp", "Group"), content, body));
    m_refreshers.append([this, picker, swatch] {
        const PSM1000Manager& psm = PSM1000Manager::shared();
        const std::optional<QString> common = m_model.commonGroup();
        // The pending choice comes first, then the group the channels share. With neither, an
        // invalid value goes to psmFillPicker(), which selects “—”.
        const std::optional<QString> shown =
            m_model.edits().groupChoice ? m_model.edits().groupChoice : common;
        PSMPickerEntries entries;
        // Decided by the current groups and not by the pending choice: as long as the channels
        // differ, “—” stays in the list, and the user can go back to it after picking a group.
        if (!common)
            entries.append({QStringLiteral("—"), QVariant()});
        entries.append({L("Grupita", "Ungrouped"), QString()});
        std::optional<QColor> color;
        for (const PSMGroup& g : psm.channelGroups().groups()) {
            // The braceless form is used for the item data and for the comparison with shown. If
            // one side had braces, the group would not be selected and its colour not found.
            const QString id = g.id.toString(QUuid::WithoutBraces);
            entries.append({g.name, id});
            if (shown == id)
                color = DeviceGroupHeader::colorFor(g.colorName);
        }
        psmFillPicker(picker, entries, shown ? QVariant(*shown) : QVariant());
        // There is no colour for “Ungrouped”, for channels in different groups and for an id that
        // is no longer in the list. The swatch is hidden in these cases, so the invalid colour set
        // below is not painted.
        swatch->setVisible(color.has_value());
        swatch->color = color.value_or(QColor());
        swatch->update();
    });
    column->addWidget(
        psmCaption(L("Grupp ja värv on ainult selles programmis (uue grupi loob paremklõps → Lisa gruppi "
                     "→ Uus grupp…).",
                     "Group and color are kept only in this app (create a new group: right-click → Add "
                     "to group → New group…)."),
                   body, KitColors::secondary(palette())));
}

// ---- radio ---------------------------------------------------------------------------------------

void PSM1000Inspector::buildRadio(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    column->addWidget(lockNote(body));
    buildFrequencyNotes(body);
    buildPowerRow(body);
    buildMuteRow(body);
    // Frequency, TV channel and group/channel: one channel at a time.
    if (m_model.chans().size() != 1) {
        // The test above counts channels, the one for the band counts transmitters. Two selected
        // channels of one transmitter therefore get dashes for the frequency here and still get
        // the band rows below.
        buildFrequencyDiffers(body);
    } else {
        buildFrequencyRows(body);
        buildGroupChannelRow(body);
    }
    // Band: one transmitter at a time, app-side.
    if (m_model.hosts().size() == 1)
        buildBandRows(body);
}

void PSM1000Inspector::buildFrequencyNotes(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    // Frequency changes made elsewhere, each with its own way to hide it.
    auto* notes = new QWidget(body);
    // The notes have a container of their own at a fixed place in the section, so they can be
    // replaced later without disturbing the rows that follow.
    auto* notesColumn = new QVBoxLayout(notes);
    notesColumn->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, notesColumn, 4);
    column->addWidget(notes);
    // A closure cannot change a value it captured by copy, so the state shown last is kept behind
    // a shared pointer. While the key is the same the notes stay as they are; otherwise a refresh
    // could replace a Hide button between its press and its release.
    m_refreshers.append([this, notes, notesColumn, key = QSharedPointer<QStringList>::create()] {
        QStringList now;
        const QList<PSMChannel> selected = m_model.chans();
        // Three entries are added for each change. The time is among them so that a repeated
        // change with the same text counts as new: the same words at 12:00:05 and at 12:03:10 give
        // different keys.
        for (const PSMChannel& c : selected)
            if (c.freqChange)
                now << c.id << c.freqChange->text() << c.freqChange->at.toString(Qt::ISODate);
        if (now == *key)
            return;
        *key = now;
        // deleteLater() and not delete: this refresh may have been set off by the click on a
        // note's own Hide button, which must still exist when its signal handler returns. Only
        // direct children with this name are taken, so nothing inside a note is deleted
        // separately.
        for (QWidget* old :
             notes->findChildren<QWidget*>(QStringLiteral("psmFreqNote"), Qt::FindDirectChildrenOnly))
            old->deleteLater();
        for (const PSMChannel& c : selected) {
            if (!c.freqChange)
                continue;
            auto* box = new QWidget(notes);
            box->setObjectName(QStringLiteral("psmFreqNote"));
            box->setAttribute(Qt::WA_StyledBackground);
            // The corner radius is in pixels of the present scale, so the style sheet is made
            // inside the tracked callback. The #psmFreqNote selector limits the background to the
            // box; a rule without a selector would also reach the labels and the button inside it.
            UIScale::track(box, [box] {
                box->setStyleSheet(
                    QStringLiteral("#psmFreqNote{background:%1; border-radius:%2px;}")
                        .arg(KitColors::withAlpha(KitColors::orange(), 0.12).name(QColor::HexArgb))
                        .arg(UIScale::px(box, 6)));
            });
            ShellTip::set(
                box, L("Saatja sagedus muutus esipaneelilt, WWB-st või võrgu Deploy'ga. Taskuvastuvõtja ei "
                       "häälestu ise ümber – sünkroniseeri see saatja IR-aknas.",
                       "The transmitter frequency changed from the front panel, WWB or a network deploy. The "
                       "bodypack does not retune by itself – sync it at the transmitter’s IR window."));
            auto* line = new QHBoxLayout(box);
            PSMViewKit::margins(this, line, 6);
            PSMViewKit::spacing(this, line, 6);
            // With several channels selected the note has to say which one changed; with one
            // selected the prefix is empty.
            const QString prefix = selected.size() >= 2 ? c.displayName() + QStringLiteral(": ") : QString();
            auto* texts = new QVBoxLayout;
            PSMViewKit::spacing(this, texts, 2);
            texts->addWidget(
                psmCaption(QStringLiteral("⚠ ") + prefix + c.freqChange->text(), box, KitColors::orange()));
            // The time is converted to local time and written with a fixed locale and pattern, so
            // it reads the same way, for example “14:05:09”, whatever the system's own time format
            // is.
            texts->addWidget(
                psmCaption(QLocale(QStringLiteral("en_US_POSIX"))
                               .toString(c.freqChange->at.toLocalTime(), QStringLiteral("HH:mm:ss")),
                           box, KitColors::secondary(palette())));
            line->addLayout(texts, 1);
            auto* hide = new QToolButton(box);
            hide->setObjectName(QStringLiteral("psmFreqNoteHide"));
            hide->setAutoRaise(true);
            SymbolButton::set(hide, QStringLiteral("xmark.circle.fill"));
            ShellTip::set(hide, L("Peida teade (vastuvõtja on sünkroniseeritud)",
                                  "Hide the notice (the receiver has been synced)"));
            // Copied because c refers to an element of a list local to this run of the refresher,
            // which is gone by the time the button is clicked.
            const QString id = c.id;
            connect(hide, &QToolButton::clicked, this,
                    [id] { PSM1000Manager::shared().channelWrites().dismissFrequencyChange(id); });
            line->addWidget(hide, 0, Qt::AlignTop);
            notesColumn->addWidget(box);
        }
    });
}

// Both forms of the row, the picker and the fixed value with “Try again”, are created at once.
// powerFixed() is asked on each refresh and decides which of them is visible, so the row can
// switch while the page is open.
void PSM1000Inspector::buildPowerRow(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    // RF power: a picker, or a fixed value where the transmitter refused it over the network.
    auto* power = new QWidget;
    auto* powerLine = new QHBoxLayout(power);
    powerLine->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, powerLine, 6);
    auto* powerPicker = new QComboBox(power);
    powerPicker->setObjectName(QStringLiteral("psmPowerPicker"));
    auto* fixedValue = new QLabel(power);
    auto* fixedNote =
        psmCaption(L("ainult esipaneelilt", "front panel only"), power, KitColors::secondary(palette()));
    fixedNote->setWordWrap(false);
    auto* tryAgain = new QPushButton(L("Proovi uuesti", "Try again"), power);
    tryAgain->setObjectName(QStringLiteral("psmPowerTryAgain"));
    ShellTip::set(tryAgain, L("Luba programmil uuesti proovida (nt pärast saatja püsivara uuendust)",
                              "Let the app try again (e.g. after a transmitter firmware update)"));
    connect(tryAgain, &QPushButton::clicked, this, [this] { m_model.allowPowerAgain(); });
    powerLine->addWidget(powerPicker, 1);
    powerLine->addWidget(fixedValue);
    powerLine->addWidget(fixedNote);
    powerLine->addWidget(tryAgain);
    powerLine->addStretch(1);
    connect(powerPicker, &QComboBox::activated, this, [this, powerPicker](int index) {
        const QVariant v = powerPicker->itemData(index);
        // An invalid value is the “—” entry. Without the test toInt() would turn it into 0 and
        // hand the model 0 mW as the chosen power.
        m_model.pickPower(v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt);
        edited();
    });
    column->addWidget(row(QStringLiteral("RF power level"), power, body));
    m_refreshers.append([this, power, powerPicker, fixedValue, fixedNote, tryAgain] {
        const bool fixed = m_model.powerFixed();
        powerPicker->setVisible(!fixed);
        for (QWidget* w : {static_cast<QWidget*>(fixedValue), static_cast<QWidget*>(fixedNote),
                           static_cast<QWidget*>(tryAgain)})
            w->setVisible(fixed);
        const std::optional<int> current = m_model.sharedPower();
        // Ends the refresher early: the hidden picker is not filled, and the tip explains the
        // refusal instead of a lock. Channels with different powers have no shared value and show
        // “—”.
        if (fixed) {
            fixedValue->setText(current ? QString::number(*current) + QStringLiteral(" mW")
                                        : QStringLiteral("—"));
            ShellTip::set(
                power, L("Saatja ei võtnud RF võimsuse muutmist võrgu kaudu vastu – muuda esipaneelilt või "
                         "WWB-st",
                         "The transmitter did not accept an RF power change over the network – change it on "
                         "the front panel or in WWB"));
            return;
        }
        PSMPickerEntries entries;
        if (!current)
            entries.append({QStringLiteral("—"), QVariant()});
        // Asked on each refresh, since the choices depend on the band and a band can be picked in
        // this same section.
        for (const int mW : m_model.powerChoices())
            entries.append({QString::number(mW) + QStringLiteral(" mW"), mW});
        // Channels at 10 and 50 mW share no power, so “—” heads the list and is selected. After
        // the user picks 50, the pending 50 is shown while “—” stays available. A power that is
        // not among the choices leaves the box empty, as described at psmFillPicker().
        const std::optional<int> shown = m_model.edits().rfPower ? m_model.edits().rfPower : current;
        psmFillPicker(powerPicker, entries, shown ? QVariant(*shown) : QVariant());
        const std::optional<QString> lock = lockNow();
        powerPicker->setEnabled(!lock);
        ShellTip::set(
            power, lock.value_or(L("Saatja RF võimsus (RF_TX_LVL); valikud sõltuvad ribast (J-ribad 6/10 mW) "
                                   "– rakendamine küsib kinnitust",
                                   "Transmitter RF power (RF_TX_LVL); the choices depend on the band (J "
                                   "bands 6/10 mW) – applying asks for confirmation")));
    });
}

void PSM1000Inspector::buildMuteRow(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    auto* mute = new QComboBox;
    mute->setObjectName(QStringLiteral("psmMutePicker"));
    connect(mute, &QComboBox::activated, this, [this, mute](int index) {
        const QVariant v = mute->itemData(index);
        // For “—” toBool() would give false, the same as “Disabled”. Validity is therefore tested
        // first, and “—” is passed on as no value.
        m_model.pickMute(v.isValid() ? std::optional<bool>(v.toBool()) : std::nullopt);
        edited();
    });
    column->addWidget(row(QStringLiteral("RF mute"), mute, body));
    m_refreshers.append([this, mute] {
        const std::optional<bool> current = m_model.sharedMute();
        PSMPickerEntries entries;
        if (!current)
            entries.append({QStringLiteral("—"), QVariant()});
        // The words describe the mute and not the transmission: “Enabled” carries true and means
        // that the transmitter is silent.
        entries.append({QStringLiteral("Enabled"), true});
        entries.append({QStringLiteral("Disabled"), false});
        // Tests whether a mute edit is pending, not what it says. A pending false has to appear as
        // “Disabled” and must not be replaced by the current state.
        const std::optional<bool> shown = m_model.edits().rfMute ? m_model.edits().rfMute : current;
        psmFillPicker(mute, entries, shown ? QVariant(*shown) : QVariant());
        const std::optional<QString> lock = lockNow();
        mute->setEnabled(!lock);
        ShellTip::set(
            mute, lock.value_or(L("Enabled = saatja ei kiirga (kõrvamonitoris kaob heli) – rakendamine küsib "
                                  "kinnitust",
                                  "Enabled = the transmitter does not transmit (the in-ear monitor loses "
                                  "audio) – applying asks for confirmation")));
    });
}

void PSM1000Inspector::buildFrequencyDiffers(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    // These three rows keep their dash for the life of the page, so they have no refresher. The TV
    // channel has an empty tip text, for which no tip is set.
    for (const auto& [label, tip] :
         {std::pair{L("Sagedus", "Frequency"), L("Sagedust saab muuta ühel kanalil korraga",
                                                 "The frequency can be changed on one channel at a time")},
          std::pair{L("TV kanal", "TV channel"), QString()},
          std::pair{QStringLiteral("Group / Channel"),
                    L("Gruppi ja kanalit saab muuta ühel kanalil korraga",
                      "The group and channel can be changed on one channel at a time")}}) {
        QLabel* differs = PSMViewKit::plainLabel(QStringLiteral("—"), nullptr);
        PSMViewKit::setSecondary(differs);
        QWidget* r = row(label, differs, body);
        if (!tip.isEmpty())
            ShellTip::set(r, tip);
        column->addWidget(r);
    }
}

void PSM1000Inspector::buildFrequencyRows(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    auto* frequency = new QWidget;
    auto* frequencyColumn = new QVBoxLayout(frequency);
    frequencyColumn->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, frequencyColumn, 2);
    auto* entry = new NumberEntryText(frequency);
    entry->setObjectName(QStringLiteral("psmFrequencyEntry"));
    // In MHz, so one step is 25 kHz. The model holds frequencies in kHz, and the refresher divides
    // by 1000 for this widget.
    entry->setStep(0.025);
    entry->setAllowsRelative(false);
    QLabel* warning = psmCaption(QString(), frequency, KitColors::orange());
    warning->setObjectName(QStringLiteral("psmPowerWarning"));
    QLabel* unknown =
        psmCaption(L("Riba teadmata – lubatud ±36 MHz praegusest; vali riba allpool",
                     "Band unknown – allowed ±36 MHz around the current one; choose the band below"),
                   frequency, KitColors::orange());
    frequencyColumn->addWidget(entry);
    frequencyColumn->addWidget(warning);
    frequencyColumn->addWidget(unknown);
    connect(entry, &NumberEntryText::committed, this, [this](double mhz, bool) {
        // A returned text is the reason why the model refused the value; the user hears a beep and
        // reads it in a toast. edited() runs in both cases, so that after a refusal the entry goes
        // back to the frequency the model holds and does not keep the refused one.
        if (const std::optional<QString> refusal = m_model.enterFrequency(mhz)) {
            QApplication::beep();
            ToastCenter::shared().show(*refusal);
        }
        edited();
    });
    QWidget* frequencyRow = row(L("Sagedus", "Frequency"), frequency, body);
    column->addWidget(frequencyRow);
    QLabel* tv = PSMViewKit::plainLabel(QString(), nullptr);
    tv->setObjectName(QStringLiteral("psmTVChannel"));
    column->addWidget(row(L("TV kanal", "TV channel"), tv, body));
    m_refreshers.append([this, entry, warning, unknown, tv, frequencyRow] {
        const std::optional<PSMChannel> channel = m_model.chans().value(0);
        if (!channel)
            return;
        PSM1000Manager& psm = PSM1000Manager::shared();
        // Read anew each time, because the limits depend on the band, which can be picked further
        // down on the same page. Both are in kHz: 564000 is handed to setRange() as 564.0 and
        // appears in the tip through PSMFormat::mhz().
        const auto [low, high] = m_model.frequencyRange();
        const std::optional<int> shown =
            m_model.edits().freqKHz ? m_model.edits().freqKHz : channel->frequencyKHz;
        // The pending frequency is shown before the transmitter's own. 518200 kHz becomes the
        // value 518.2; without a frequency the text is a dash and the value is empty, so no number
        // is invented.
        entry->setText(shown ? PSMFormat::mhz(*shown) + QStringLiteral(" MHz") : QStringLiteral("–"));
        entry->setValue(shown ? std::optional<double>(*shown / 1000.0) : std::nullopt);
        entry->setRange(low / 1000.0, high / 1000.0);
        const std::optional<QString> lock = lockNow();
        // Apart from a lock, an unknown current frequency also disables the entry. In that case
        // lock is empty and no reason is passed along.
        entry->setDisabled(lock.has_value() || !channel->frequencyKHz, lock);
        // Only a pending frequency is checked, together with a pending power if there is one, so
        // the warning is about the combination that Apply would send and not about the state the
        // transmitter is already in.
        const std::optional<QString> powerWarning =
            m_model.edits().freqKHz
                ? psm.bandRules().powerWarning(*channel, *m_model.edits().freqKHz, m_model.edits().rfPower)
                : std::nullopt;
        warning->setVisible(powerWarning.has_value());
        warning->setText(powerWarning.value_or(QString()));
        unknown->setVisible(!psm.bandRules().band(channel->deviceId));
        ShellTip::set(
            frequencyRow,
            lock.value_or(L("Topeltklõps: sisesta sagedus MHz (%1–%2, samm 0,025) – rakendamine küsib "
                            "kinnitust",
                            "Double-click: enter the frequency in MHz (%1–%2, step 0.025) – applying "
                            "asks for confirmation")
                              .arg(PSMFormat::mhz(low), PSMFormat::mhz(high))));
        // Follows the pending frequency as well, so the TV channel of a new frequency can be read
        // before it is applied. The division uses 1000.0 because an integer division would drop
        // the part below 1 MHz: 518200 would become 518.
        tv->setText(shown ? QStringLiteral("TV ") +
                                QString::number(PSMViewKit::tvRaster()(*shown / 1000.0).number)
                          : QStringLiteral("—"));
    });
}

void PSM1000Inspector::buildGroupChannelRow(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    auto* gc = new QWidget;
    auto* gcColumn = new QVBoxLayout(gc);
    gcColumn->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, gcColumn, 2);
    auto* fields = new QWidget(gc);
    auto* fieldsLine = new QHBoxLayout(fields);
    fieldsLine->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, fieldsLine, 4);
    // Used only while the row is built. It captures locals by reference, so it must not be stored
    // in a connection or a refresher.
    const auto gcField = [&](const QString& caption, const QString& name) {
        QLabel* label = PSMViewKit::plainLabel(caption, fields);
        PSMViewKit::setSecondary(label);
        fieldsLine->addWidget(label);
        auto* field = new QLineEdit(fields);
        field->setObjectName(name);
        field->setPlaceholderText(QStringLiteral("--"));
        PSMViewKit::fixedWidth(field, 44);
        fieldsLine->addWidget(field);
        return field;
    };
    QLineEdit* groupField = gcField(QStringLiteral("G"), QStringLiteral("psmGroupField"));
    QLineEdit* chanField = gcField(QStringLiteral("Ch"), QStringLiteral("psmChannelField"));
    QLabel* manual = PSMViewKit::plainLabel(QString(), fields);
    PSMViewKit::setSecondary(manual);
    fieldsLine->addWidget(manual);
    fieldsLine->addStretch(1);
    QLabel* status = psmCaption(QString(), gc, KitColors::secondary(palette()));
    status->setObjectName(QStringLiteral("psmGroupChannelStatus"));
    gcColumn->addWidget(fields);
    gcColumn->addWidget(status);
    connect(groupField, &QLineEdit::textEdited, this, [this, groupField](const QString& text) {
        // Only the typed part is handed over; nullopt says that this call is not about the other
        // one. The field then takes the text the model stored, and the dereference relies on the
        // model holding a group text after this call.
        m_model.editGroupChannel(text, std::nullopt);
        groupField->setText(*m_model.edits().gcGroupText);
        edited();
    });
    connect(chanField, &QLineEdit::textEdited, this, [this, chanField](const QString& text) {
        m_model.editGroupChannel(std::nullopt, text);
        chanField->setText(*m_model.edits().gcChanText);
        edited();
    });
    QWidget* gcRow = row(QStringLiteral("Group / Channel"), gc, body);
    column->addWidget(gcRow);
    m_refreshers.append([this, fields, groupField, chanField, manual, status, gcRow] {
        const std::optional<PSMChannel> channel = m_model.chans().value(0);
        if (!channel)
            return;
        const PSMInspectorModel::Edits& e = m_model.edits();
        // Empty when the channel has no numeric group and channel pair, as with a frequency set by
        // hand.
        const std::optional<std::pair<int, int>> cur = channel->groupChanNumbers();
        const auto two = [](int n) { return QString::asprintf("%02d", n); };
        // Typed text comes first. Otherwise a current group 3 and channel 7 appear as “03” and
        // “07”, but only while no frequency edit is pending: a new frequency no longer goes with
        // that pair, so both fields then fall back to their “--” placeholder.
        psmShowText(groupField, e.gcGroupText.value_or(!e.freqKHz && cur ? two(cur->first) : QString()));
        psmShowText(chanField, e.gcChanText.value_or(!e.freqKHz && cur ? two(cur->second) : QString()));
        // The extra label appears when there is no numeric pair and neither field has pending
        // text. It shows the channel's own group text, or “--,--” if there is none or a new
        // frequency is pending.
        manual->setVisible(!cur && !e.gcGroupText && !e.gcChanText);
        manual->setText(!e.freqKHz && channel->groupChan ? channel->groupChanText().value_or(QString())
                                                         : QStringLiteral("--,--"));
        const std::optional<QString> lock = lockNow();
        fields->setEnabled(!lock && channel->frequencyKHz.has_value());
        const std::optional<std::pair<int, int>> target = m_model.gcTarget();
        // Shown once a part has been typed, except when there is no target because the texts
        // amount to the pair already set. A target of 3 and 7 reads “G03 · Ch07”. If one part is
        // still missing there is no target, and the line asks for both numbers.
        status->setVisible((e.gcGroupText || e.gcChanText) && (target || !m_model.gcSameAsCurrent(cur)));
        if (target) {
            status->setText(L("Sagedus selgub saatja vastusest (G%1 · Ch%2)",
                              "The frequency is read back from the transmitter (G%1 · Ch%2)")
                                .arg(two(target->first), two(target->second)));
            // Both branches set the colour, because the label keeps it between refreshes;
            // otherwise the orange of an incomplete entry would stay on a complete one.
            PSMViewKit::setSecondary(status);
        } else {
            status->setText(L("Sisesta grupp ja kanal (1…99)", "Enter the group and channel (1…99)"));
            PSMViewKit::setTextColor(status, KitColors::orange());
        }
        ShellTip::set(gcRow,
                      lock.value_or(L("P10T grupp ja kanal (GROUP_CHAN) nagu esipaneelil – saatja valib "
                                      "sageduse oma ribatabelist, tulemus loetakse tagasi. Käsitsi sagedusel "
                                      "„--,--“. Rakendamine küsib kinnitust.",
                                      "P10T group and channel (GROUP_CHAN) as on the front panel – the "
                                      "transmitter picks the frequency from its band table and the result "
                                      "is read back. “--,--” for a manual frequency. Applying asks for "
                                      "confirmation.")));
    });
}

void PSM1000Inspector::buildBandRows(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    auto* band = new QComboBox;
    band->setObjectName(QStringLiteral("psmBandPicker"));
    connect(band, &QComboBox::activated, this, [this, band](int index) {
        // The automatic entry carries an empty string, so picking it hands the model an empty code
        // and not the text of the entry.
        m_model.pickBand(band->itemData(index).toString());
        edited();
    });
    QWidget* bandRow = row(L("Riba", "Band"), band, body);
    ShellTip::set(bandRow,
                  L("P10T riba (ainult programmis): määrab lubatud sagedusala ja RF võimsused. Shure "
                    "juhtprotokoll riba ei raporteeri – vali see saatja sildilt / WWB-st. Teadmata = ±36 "
                    "MHz praegusest, 10/50/100 mW.",
                    "P10T band (app-side only): sets the allowed frequency range and RF power choices. The "
                    "Shure control protocol does not report the band – take it from the transmitter label "
                    "/ WWB. Unknown = ±36 MHz around the current frequency, 10/50/100 mW."));
    column->addWidget(bandRow);
    QLabel* powers = PSMViewKit::plainLabel(QString(), nullptr);
    powers->setWordWrap(true);
    QWidget* powersRow = row(L("Riba võimsus", "Band power"), powers, body);
    ShellTip::set(powersRow, L("Shure PSM1000 kasutusjuhendi ribatabeli järgi lubatud RF võimsused",
                               "RF power levels allowed by the band table in the Shure PSM1000 user guide"));
    column->addWidget(powersRow);
    m_refreshers.append([this, band, powers, powersRow] {
        const PSMInspectorModel::BandEntries entries = m_model.bandEntries();
        // The bands set by hand are looked up by host. A transmitter without one gives an empty
        // string, which is also the data of the automatic entry, so that entry is then selected.
        const QString manual =
            PSM1000Manager::shared().bandRules().manualBands().value(m_model.hosts().value(0));
        const QString shown = m_model.edits().bandChoice.value_or(manual);
        // The key describes the content of the list. The number of fitting bands belongs to it,
        // because moving a band from one part to the other can leave the codes in the same order:
        // fitting A, B with other C, and fitting A with others B, C, both give A, B, C. The counts
        // 2 and 1 tell them apart.
        QStringList key{entries.automatic};
        for (const PSMBand& b : entries.fitting + entries.others)
            key << b.code;
        key << QString::number(entries.fitting.size());
        // psmFillPicker() cannot add separators or disabled headings, so this list is filled here.
        // The last key is stored as a property of the box; on the first run that property is empty
        // and differs from the key, which has at least two entries, so the list gets filled.
        if (band->property("entries").toStringList() != key) {
            const QSignalBlocker quiet(band);
            band->clear();
            band->addItem(entries.automatic, QString());
            // The default model of a QComboBox is a QStandardItemModel, through which single
            // entries can be disabled. With another kind of model the cast would give null, and
            // the headings would stay selectable.
            auto* items = qobject_cast<QStandardItemModel*>(band->model());
            const auto heading = [&](const QString& text) {
                band->insertSeparator(band->count());
                band->addItem(text);
                // The separator takes an index of its own, so the heading is addressed as the last
                // entry, count() - 1, after both have been added.
                if (items)
                    items->item(band->count() - 1)->setEnabled(false);
            };
            if (!entries.fitting.isEmpty()) {
                heading(L("Sobivad praeguste sagedustega", "Fit the current frequencies"));
                for (const PSMBand& b : entries.fitting)
                    band->addItem(PSMInspectorModel::bandLabel(b), b.code);
            }
            heading(L("Kõik ribad", "All bands"));
            for (const PSMBand& b : entries.others)
                band->addItem(PSMInspectorModel::bandLabel(b), b.code);
            band->setProperty("entries", key);
        }
        const QSignalBlocker quiet(band);
        // findData() gives −1 for a code that is not in the list, and max() turns that into 0, the
        // automatic entry. Headings carry no data, so a band code does not match them.
        band->setCurrentIndex(std::max(0, band->findData(shown)));
        const std::optional<PSMBand> preview = m_model.previewBand();
        // Follows the band the model previews, so a newly picked band shows its powers before
        // Apply. Without a band the whole row is hidden instead of standing empty.
        powersRow->setVisible(preview.has_value());
        powers->setText(preview ? preview->powerText() : QString());
    });
}

// ---- audio ---------------------------------------------------------------------------------------

void PSM1000Inspector::buildAudio(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    // The levels, mode and sensitivity below go to the transmitter, so this section has a lock
    // note like the device and radio sections. The tags and coordination sections hold values of
    // the app only and have none.
    column->addWidget(lockNote(body));
    buildInputLevelRow(body);
    buildAudioPickers(body);
    buildBigMeters(body);
}

void PSM1000Inspector::buildInputLevelRow(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    auto* level = new QWidget;
    auto* levelLine = new QHBoxLayout(level);
    levelLine->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, levelLine, 4);
    // Makes one arrow button. The click handler copies by, because the helper's own captures are
    // references that end with this function. The sign of by also chooses the object name.
    const auto step = [&](const QString& symbol, int by) {
        auto* button = new QToolButton(level);
        button->setObjectName(by < 0 ? QStringLiteral("psmLevelDown") : QStringLiteral("psmLevelUp"));
        SymbolButton::set(button, symbol, 10);
        connect(button, &QToolButton::clicked, this, [this, by] {
            m_model.stepInputLevel(by);
            edited();
        });
        return button;
    };
    QToolButton* down = step(QStringLiteral("chevron.down"), -1);
    auto* entry = new NumberEntryText(level);
    entry->setObjectName(QStringLiteral("psmLevelEntry"));
    // The limits apply to values entered here. The arrow buttons do not pass through this entry
    // but call stepInputLevel() on the model.
    entry->setRange(-67, 0);
    entry->setStep(1);
    entry->setAllowsRelative(false);
    PSMViewKit::minimumWidth(entry, 56);
    QToolButton* up = step(QStringLiteral("chevron.up"), 1);
    levelLine->addWidget(down);
    levelLine->addWidget(entry);
    levelLine->addWidget(up);
    levelLine->addStretch(1);
    connect(entry, &NumberEntryText::committed, this, [this](double value, bool) {
        m_model.commitInputLevel(value);
        edited();
    });
    QWidget* levelRow = row(L("Sisendi tase", "Input level"), level, body);
    column->addWidget(levelRow);
    m_refreshers.append([this, entry, down, up, levelRow] {
        // Nothing when the channels have different levels. A pending level is shown before it, so
        // after one entry for several channels the row has a number again.
        const std::optional<int> common = m_model.sharedInputLevel();
        const std::optional<int> shown = m_model.edits().inLevel ? m_model.edits().inLevel : common;
        entry->setText(shown ? QString::number(*shown) + QStringLiteral(" dB") : QStringLiteral("—"));
        entry->setValue(shown ? std::optional<double>(*shown) : std::nullopt);
        const std::optional<QString> lock = lockNow();
        entry->setDisabled(lock.has_value(), lock);
        // A step needs a level to start from. Channels at −10 and −20 dB share none, so both
        // arrows stay off until a level has been entered; a lock turns them off as well.
        const bool steps = !lock && shown.has_value();
        down->setEnabled(steps);
        up->setEnabled(steps);
        ShellTip::set(levelRow, lock.value_or(L(
                                    "Sisendi tase (AUDIO_IN_LVL), -67…0 dB; ▲▼ 1 dB, topeltklõps = sisesta",
                                    "Input level (AUDIO_IN_LVL), -67…0 dB; ▲▼ 1 dB, double-click = enter")));
    });
}

void PSM1000Inspector::buildAudioPickers(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    // Builds a picker for whole-number values out of three callables: common gives the value the
    // channels share, pending the edit, and pick stores a choice. They are taken by value and
    // copied into the stored closures, while the helper itself captures by reference and is used
    // only inside this function.
    const auto picker =
        [&](const QString& label, const QString& name, const QList<std::pair<QString, int>>& values,
            std::function<std::optional<int>()> common, std::function<std::optional<int>()> pending,
            std::function<void(std::optional<int>)> pick, const QString& tip) {
            auto* box = new QComboBox;
            box->setObjectName(name);
            connect(box, &QComboBox::activated, this, [this, box, pick](int index) {
                const QVariant v = box->itemData(index);
                // Keeps “—” apart from 0, which is a real value here: “Aux” carries 0, and toInt()
                // would give the same number for an invalid entry.
                pick(v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt);
                edited();
            });
            column->addWidget(row(label, box, body));
            m_refreshers.append([this, box, values, common, pending, tip] {
                const std::optional<int> current = common();
                PSMPickerEntries entries;
                if (!current)
                    entries.append({QStringLiteral("—"), QVariant()});
                for (const auto& [text, value] : values)
                    entries.append({text, value});
                // The optional decides, not the number in it: a pending 0 is shown as “Aux” even
                // while the channels are still on “Line”.
                const std::optional<int> shown = pending() ? pending() : current;
                psmFillPicker(box, entries, shown ? QVariant(*shown) : QVariant());
                const std::optional<QString> lock = lockNow();
                box->setEnabled(!lock);
                ShellTip::set(box, lock.value_or(tip));
            });
        };
    picker(
        QStringLiteral("Mode"), QStringLiteral("psmModePicker"),
        {{PSMProtocol::txModeLabel(1), 1},
         {PSMProtocol::txModeLabel(2), 2},
         {PSMProtocol::txModeLabel(3), 3}},
        [this] { return m_model.sharedTxMode(); }, [this] { return m_model.edits().txMode; },
        [this](std::optional<int> v) { m_model.pickTxMode(v); },
        L("Saatja audio režiim (AUDIO_TX_MODE)", "Transmitter audio mode (AUDIO_TX_MODE)"));
    picker(
        QStringLiteral("Input"), QStringLiteral("psmInputPicker"),
        {{QStringLiteral("Aux"), 0}, {QStringLiteral("Line"), 1}},
        [this] { return m_model.sharedLineLevel(); }, [this] { return m_model.edits().lineLevel; },
        [this](std::optional<int> v) { m_model.pickLineLevel(v); },
        L("Sisendi tundlikkus (AUDIO_IN_LINE_LVL): Aux −10 dBV või Line +4 dBu",
          "Input sensitivity (AUDIO_IN_LINE_LVL): Aux −10 dBV or Line +4 dBu"));
}

void PSM1000Inspector::buildBigMeters(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    // Big meters for the first eight channels.
    const QList<PSMChannel> metered = m_model.chans().mid(0, PSMInspectorModel::kMaxMeters);
    auto* meters = new QWidget(body);
    meters->setObjectName(QStringLiteral("psmMeterBlock"));
    auto* meterColumn = new QVBoxLayout(meters);
    PSMViewKit::margins(this, meterColumn, 0, 4, 0, 0);
    PSMViewKit::spacing(this, meterColumn, 6);
    // A single channel gets the big form without a name. From two channels on, each pair has its
    // channel's name above it, and name stays null only in the single case.
    const bool big = metered.size() == 1;
    for (const PSMChannel& c : metered) {
        auto* pair = new QWidget(meters);
        auto* pairColumn = new QVBoxLayout(pair);
        pairColumn->setContentsMargins(0, 0, 0, 0);
        PSMViewKit::spacing(this, pairColumn, 3);
        QLabel* name = nullptr;
        if (!big) {
            // The channel's own name, of any length: on one line, cut with "…".
            ElidedLabel* shown = PeerName::label(pair);
            shown->setFullText(c.displayName());
            name = shown;
            UIScale::followText(name, UIScale::kCaption, QFont::Bold);
            PSMViewKit::setSecondary(name);
            pairColumn->addWidget(name);
        }
        auto* left = new PSMBigMeter(QStringLiteral("L"), big, pair);
        auto* right = new PSMBigMeter(QStringLiteral("R"), big, pair);
        pairColumn->addWidget(left);
        pairColumn->addWidget(right);
        meterColumn->addWidget(pair);
        // Keeps the id and looks the channel up on each run, because c is a copy from the time the
        // page was built. If the channel is no longer known, the refresher leaves early and the
        // meters keep their last reading.
        m_refreshers.append([pair, left, right, name, id = c.id] {
            const PSM1000Manager& psm = PSM1000Manager::shared();
            const std::optional<PSMChannel> channel = psm.channel(id);
            if (!channel)
                return;
            const bool calibrated = psm.meters().calibration().has_value();
            left->setReading(psm.meters().display(*channel, u"L"), psm.meters().clip(channel->meterL),
                             calibrated);
            right->setReading(psm.meters().display(*channel, u"R"), psm.meters().clip(channel->meterR),
                              calibrated);
            // Where name is set it points to the ElidedLabel made above, so the cast is right.
            // With one channel it is null, stays null through the cast, and the step is skipped.
            if (auto* shown = static_cast<ElidedLabel*>(name))
                shown->setFullText(channel->displayName());
            ShellTip::set(pair, psm.meters().tip(*channel));
        });
    }
    auto* hint = new QWidget(meters);
    auto* hintLine = new QHBoxLayout(hint);
    hintLine->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, hintLine, 6);
    hintLine->addStretch(1);
    hintLine->addWidget(psmCaption(L("≈ dBFS, oletatud skaala", "≈ dBFS, assumed scale"), hint,
                                   KitColors::secondary(palette())));
    auto* calibrate = new QPushButton(L("Kalibreeri", "Calibrate"), hint);
    calibrate->setObjectName(QStringLiteral("psmAudioCalibrate"));
    ShellTip::set(calibrate, L("Ava mõõdiku kalibreerimine (vaikus + teadaolev tase)",
                               "Open meter calibration (silence + known level)"));
    // Calibration is opened for the first metered channel; the callback gets an empty id if there
    // is none. The id is copied into the handler, since metered ends with this function.
    const QString first = metered.isEmpty() ? QString() : metered.first().id;
    connect(calibrate, &QPushButton::clicked, this, [this, first] {
        // Calling an empty std::function throws, so a page created without a callback ignores the
        // click.
        if (m_onCalibrate)
            m_onCalibrate(first);
    });
    hintLine->addWidget(calibrate);
    hintLine->addStretch(1);
    meterColumn->addWidget(hint);
    column->addWidget(meters);
    // The hint about the assumed scale and its button disappear once a calibration exists. The
    // monitoring section keeps its own Calibrate button, so a new calibration can still be started
    // from there.
    m_refreshers.append([hint] { hint->setVisible(!PSM1000Manager::shared().meters().calibration()); });
}

// ---- coordination and monitoring -----------------------------------------------------------------

void PSM1000Inspector::buildCoord(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, line, 4);
    auto* field = new QLineEdit(content);
    field->setObjectName(QStringLiteral("psmZoneField"));
    connect(field, &QLineEdit::textEdited, this, [this](const QString& text) {
        m_model.typeZone(text);
        edited();
    });
    auto* menuButton = new QToolButton(content);
    menuButton->setObjectName(QStringLiteral("psmZoneMenu"));
    menuButton->setAutoRaise(true);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setStyleSheet(QStringLiteral("QToolButton::menu-indicator{image:none;}"));
    SymbolButton::set(menuButton, QStringLiteral("chevron.down"), 10);
    auto* menu = new QMenu(menuButton);
    // The menu is filled each time it is about to open, so it lists the zones known at that
    // moment. clear() comes first, because the entries of the last opening would otherwise be
    // listed a second time.
    connect(menu, &QMenu::aboutToShow, this, [this, menu, field] {
        menu->clear();
        for (const QString& zone : PSM1000Manager::shared().zones().known())
            connect(PeerName::addEntry(menu, zone), &QAction::triggered, this, [this, zone, field] {
                // Setting the text from code does not emit textEdited, so the model is told
                // directly. The field is set here as well, because psmShowText() passes over a
                // field that still has the focus.
                m_model.typeZone(zone);
                field->setText(zone);
                edited();
            });
        menu->addSeparator();
        connect(menu->addAction(L("Tühjenda", "Clear")), &QAction::triggered, this, [this, field] {
            m_model.clearZone();
            field->clear();
            edited();
        });
    });
    menuButton->setMenu(menu);
    line->addWidget(field, 1);
    line->addWidget(menuButton);
    QWidget* zoneRow = row(QStringLiteral("RF zone"), content, body);
    ShellTip::set(zoneRow, L("Programmisisene RF tsoon (nt „Lava“, „Saal B“) – salvestatakse kanali kaupa",
                             "App-side RF zone (e.g. “Stage”, “Hall B”) – stored per channel"));
    column->addWidget(zoneRow);
    m_refreshers.append([this, field, menuButton] {
        const std::optional<QString> common = m_model.commonZone();
        // “—” stands for channels with different zones. If they share an empty zone, the field is
        // empty too, but the placeholder gives an example instead.
        field->setPlaceholderText(common ? L("nt Lava", "e.g. Stage") : QStringLiteral("—"));
        psmShowText(field, m_model.edits().zone.value_or(common.value_or(QString())));
        // Hidden while no zone is known, since the menu would then hold nothing to choose besides
        // “Clear”.
        menuButton->setVisible(!PSM1000Manager::shared().zones().known().isEmpty());
    });
    column->addWidget(psmCaption(L("RF tsoon on ainult selles programmis (sageduste koordineerimise abiks).",
                                   "The RF zone is kept only in this app (helps frequency coordination)."),
                                 body, KitColors::secondary(palette())));
}

void PSM1000Inspector::buildMonitor(QWidget* body)
{
    auto* column = static_cast<QVBoxLayout*>(body->layout());
    // Replaces the spacing of 6 that addSection() gave this body.
    PSMViewKit::spacing(this, column, 8);
    auto* calibration = new QWidget;
    auto* calibrationColumn = new QVBoxLayout(calibration);
    calibrationColumn->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, calibrationColumn, 4);
    QLabel* text = PSMViewKit::plainLabel(QString(), calibration);
    text->setObjectName(QStringLiteral("psmCalibrationText"));
    text->setWordWrap(true);
    calibrationColumn->addWidget(text);
    auto* buttons = new QHBoxLayout;
    PSMViewKit::spacing(this, buttons, 6);
    auto* calibrate = new QPushButton(L("Kalibreeri…", "Calibrate…"), calibration);
    calibrate->setObjectName(QStringLiteral("psmMonitorCalibrate"));
    const QString first = m_model.chans().isEmpty() ? QString() : m_model.chans().first().id;
    connect(calibrate, &QPushButton::clicked, this, [this, first] {
        if (m_onCalibrate)
            m_onCalibrate(first);
    });
    auto* reset = new QPushButton(L("Lähtesta skaala", "Reset scale"), calibration);
    reset->setObjectName(QStringLiteral("psmResetScale"));
    ShellTip::set(reset,
                  L("Kalibreerimata skaala lagi tagasi 1024 peale (kui mõni piik tõstis selle liiga kõrgele)",
                    "Resets the uncalibrated scale ceiling to 1024 (if a spike raised it too high)"));
    // Acts on the shared meters at once. Nothing becomes pending in the model, so Cancel does not
    // take it back.
    connect(reset, &QPushButton::clicked, this, [] { PSM1000Manager::shared().meters().resetRawMax(); });
    buttons->addWidget(calibrate);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    calibrationColumn->addLayout(buttons);
    column->addWidget(row(L("Kalibreering", "Calibration"), calibration, body));

    QLabel* rate = PSMViewKit::plainLabel(QString(), nullptr);
    rate->setObjectName(QStringLiteral("psmMeterRate"));
    QWidget* rateRow = row(QStringLiteral("Meter rate"), rate, body);
    ShellTip::set(
        rateRow, L("Saatjast tagasi loetud METER_RATE (GET x METER_RATE). Programm seab 50 ms, kui PSM vaade "
                   "on avatud; kui teine kontroller (nt Crestron) seda muudab, logitakse ja taastatakse.",
                   "METER_RATE read back from the transmitter (GET x METER_RATE). The app sets 50 ms while "
                   "the PSM view is open; if another controller (e.g. Crestron) changes it, this is logged "
                   "and restored."));
    column->addWidget(rateRow);

    auto* raw = new QCheckBox(L("Näita tooreid väärtusi", "Show raw values"), body);
    raw->setObjectName(QStringLiteral("psmShowRaw"));
    ShellTip::set(raw, L("Näitab kanaliribal mõõdiku toorväärtusi (AUDIO_IN_LVL_L/_R)",
                         "Shows the raw meter values (AUDIO_IN_LVL_L/_R) on the channel strip"));
    // Set before toggled is connected, so that loading the stored value does not write it back.
    raw->setChecked(UserDefaults::standard().boolValue(QStringLiteral("psm1000.showRawMeter")));
    // Stored as soon as it is toggled and not kept among the edits of the model, so neither Apply
    // nor Cancel has a part in it.
    connect(raw, &QCheckBox::toggled, this,
            [](bool on) { UserDefaults::standard().set(QStringLiteral("psm1000.showRawMeter"), on); });
    column->addWidget(raw);

    // Decided while the page is built, like the other rows that depend on the number of channels;
    // with several channels a line of text takes the place of the graph.
    if (m_model.chans().size() == 1) {
        auto* history = new QWidget(body);
        history->setObjectName(QStringLiteral("psmHistory"));
        auto* historyColumn = new QVBoxLayout(history);
        historyColumn->setContentsMargins(0, 0, 0, 0);
        PSMViewKit::spacing(this, historyColumn, 3);
        QLabel* title = PSMViewKit::plainLabel(L("Ajalugu (30 s)", "History (30 s)"), history);
        UIScale::followText(title, UIScale::kCaption, QFont::Bold);
        PSMViewKit::setSecondary(title);
        historyColumn->addWidget(title);
        auto* spark = new PSMSparkline(history);
        PSMViewKit::fixedHeight(spark, 60);
        historyColumn->addWidget(spark);
        auto* legend = new QHBoxLayout;
        PSMViewKit::spacing(this, legend, 10);
        legend->addStretch(1);
        for (const auto& [side, color] : {std::pair{QStringLiteral("● L"), KitColors::green()},
                                          std::pair{QStringLiteral("● R"), KitColors::blue()}}) {
            QLabel* key = PSMViewKit::plainLabel(side, history);
            UIScale::followText(key, UIScale::kCaption2);
            PSMViewKit::setTextColor(key, color);
            legend->addWidget(key);
        }
        legend->addStretch(1);
        historyColumn->addLayout(legend);
        ShellTip::set(
            history,
            L("Sisendi tase viimase 30 s jooksul (kalibreeritult dB, muidu ≈ dBFS oletatud skaala "
              "järgi)",
              "Input level over the last 30 s (dB when calibrated, otherwise ≈ dBFS from the assumed "
              "scale)"));
        column->addWidget(history);
        m_refreshers.append([this, spark] {
            // The time is read once for both sides, so that the L and R curves end at the same
            // moment and can be compared.
            const QDateTime now = Clock::shared().now();
            spark->setPoints(m_model.historyPoints(u"L", now), m_model.historyPoints(u"R", now));
        });
    } else {
        column->addWidget(psmCaption(L("Ajalugu: vali üks kanal", "History: select one channel"), body,
                                     KitColors::secondary(palette())));
    }
    m_refreshers.append([this, text, reset, rate] {
        const PSM1000Manager& psm = PSM1000Manager::shared();
        text->setText(PSMInspectorModel::calibrationText(psm.meters().calibration()));
        // The button resets the ceiling of the uncalibrated scale, so it is hidden as soon as a
        // calibration exists.
        reset->setVisible(!psm.meters().calibration());
        rate->setText(PSMInspectorModel::meterRateText(m_model.chans()));
    });
}

// A header that opens to a note and has no controls. It is not made by addSection(): it gets no
// dot for pending edits, its open state is not stored, and it is not in m_sections, so refresh()
// does not touch it.
void PSM1000Inspector::buildLocks(QVBoxLayout* column)
{
    const QString note =
        L("Saadaval ainult Wireless Workbenchis – Shure'i avalik juhtprotokoll seda ei toeta",
          "Available only in Wireless Workbench – Shure’s public control protocol does not support it");
    auto* label = new QLabel(L("Locks ja IR presets", "Locks and IR presets"));
    UIScale::followText(label, 1.0, QFont::DemiBold);
    auto* header = new BigDisclosureHeader(label, this);
    header->setObjectName(QStringLiteral("psmSection_locks"));
    // Draws the header at half strength without disabling it, so it still reacts to clicks and can
    // open the note.
    auto* fade = new QGraphicsOpacityEffect(header);
    fade->setOpacity(0.5);
    header->setGraphicsEffect(fade);
    ShellTip::set(header, note);
    QLabel* text = psmCaption(note, this, KitColors::secondary(palette()));
    // Contents margins are in pixels, so the 8 units are converted inside the tracked callback.
    // The indent equals the left margin that addSection() gives to its bodies.
    UIScale::track(text, [text] { text->setContentsMargins(UIScale::px(text, 8), 0, 0, 0); });
    text->hide();
    // The text is hidden just before, and from here on its visibility follows the header. The text
    // itself is the receiver, so Qt drops the connection when it is destroyed.
    connect(header, &BigDisclosureHeader::expandedChanged, text, &QWidget::setVisible);
    column->addWidget(header);
    column->addWidget(text);
}

// Creates the lock sign, Cancel and Apply and adds the refresher that controls them. It has to run
// before the first refresh(), because the buttons get their state only from that refresher.
QWidget* PSM1000Inspector::buildApplyBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("psmApplyBar"));
    auto* line = new QHBoxLayout(bar);
    PSMViewKit::margins(this, line, 12, 8, 12, 8);
    PSMViewKit::spacing(this, line, 8);
    auto* lock = new QToolButton(bar);
    lock->setAutoRaise(true);
    lock->setStyleSheet(QStringLiteral("border:none; color:%1;").arg(KitColors::orange().name()));
    SymbolButton::set(lock, QStringLiteral("lock"));
    m_applyLock = lock;
    line->addWidget(lock);
    line->addStretch(1);
    m_cancel = new QPushButton(L("Tühista", "Cancel"), bar);
    m_cancel->setObjectName(QStringLiteral("psmInspectorCancel"));
    ShellTip::set(m_cancel, L("Loobu rakendamata muudatustest", "Discard the changes not applied yet"));
    connect(m_cancel, &QPushButton::clicked, this, &PSM1000Inspector::cancelEdits);
    m_apply = new QPushButton(L("Rakenda", "Apply"), bar);
    m_apply->setObjectName(QStringLiteral("psmInspectorApply"));
    connect(m_apply, &QPushButton::clicked, this, &PSM1000Inspector::applyTapped);
    line->addWidget(m_cancel);
    line->addWidget(m_apply);
    m_refreshers.append([this] {
        // The clock is read once for the lock, canApply() and applyTip(). With separate readings a
        // lock that ends in between could give a grey button with the tip of an active one.
        const QDateTime now = Clock::shared().now();
        const std::optional<QString> lock = m_model.lock(now);
        // The sign appears only when a lock exists and device edits are waiting. A pending edit
        // that is kept in the app alone does not bring it up.
        m_applyLock->setVisible(m_model.hasDeviceEdits() && lock);
        ShellTip::set(m_applyLock, lock.value_or(QString()));
        // Depends on the edits alone and not on the lock, so that pending changes can still be
        // thrown away while nothing can be sent.
        m_cancel->setEnabled(m_model.hasDeviceEdits() || m_model.hasAppEdits());
        m_apply->setEnabled(m_model.canApply(now));
        ShellTip::set(m_apply, m_model.applyTip(now));
    });
    return bar;
}

// ---- apply ---------------------------------------------------------------------------------------

void PSM1000Inspector::cancelEdits()
{
    // The order matters. The edits go first, so that refresh() finds only current values. The
    // focus goes next, because psmShowText() leaves a focused field alone and would keep the
    // discarded text in it.
    m_model.clearEdits();
    // The fields show the current values again, also one that had the focus.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->clearFocus();
    refresh();
}

// Both the button and the shortcuts end here, so neither gets past the question. If asksFirst()
// says no, the edits are applied at once. Otherwise they wait for the answer, and a “no” leaves
// them pending, since nothing is cleared.
void PSM1000Inspector::applyTapped()
{
    if (!m_model.asksFirst(Clock::shared().now())) {
        applyEdits();
        return;
    }
    // The words of the edits as they are now: a page made anew starts without them.
    ConfirmPrompt::open(
        this,
        [asked = m_model](const PSM1000Inspector&) {
            // asked is a copy of the model from the moment Apply was pressed, so title, summary
            // and button keep describing those edits however often the prompt is built. The
            // summary is joined with line breaks, which puts each change on its own line.
            ConfirmPrompt prompt{asked.confirmTitle(),
                                 asked.changeSummary(PSMViewKit::tvRaster()).join(u'\n'),
                                 L("Tühista", "Cancel"), asked.confirmButton()};
            prompt.destructive = true; // Return cancels
            return prompt;
        },
        [](PSM1000Inspector& inspector, bool yes) {
            // The answer acts on the inspector that is passed in and not on a captured this, which
            // may no longer exist when the user replies.
            if (yes)
                inspector.applyEdits();
        });
}

void PSM1000Inspector::applyEdits()
{
    // The focus is cleared after applying and before refresh(), so that the field the user typed
    // in also shows what the model now holds.
    m_model.applyNow(Clock::shared().now());
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->clearFocus();
    refresh();
    // The question waits for the next turn of the event loop, because applyEdits() can be running
    // inside the answer to the confirmation prompt, and the second prompt would open before the
    // first has finished. With this as the context the call is dropped if the inspector is
    // destroyed in the meantime.
    if (m_model.bandOffer())
        QTimer::singleShot(0, this, &PSM1000Inspector::offerBand);
}

void PSM1000Inspector::offerBand()
{
    // Read again, since the offer seen by applyEdits() may have gone by the time the timer fires.
    const std::optional<PSMBandOffer> offer = m_model.bandOffer();
    if (!offer)
        return;
    ConfirmPrompt::open(
        this,
        [offer = *offer](const PSM1000Inspector&) {
            // The closure holds its own copy of the offer, so the text does not depend on later
            // changes in the model. With three hosts in the offer the English button reads “Set on
            // all (3)”.
            return ConfirmPrompt{
                L("Panna riba %1 ka teistele saatjatele?", "Set band %1 on the other transmitters too?")
                    .arg(offer.code),
                L("Riba pole veel määratud: %1. Tavaliselt on komplekti saatjad samal ribal – kontrolli "
                  "vajadusel sildilt.",
                  "No band set yet: %1. Transmitters in a set are usually on the same band – check the label "
                  "if unsure.")
                    .arg(offer.names),
                L("Ainult see saatja", "This transmitter only"),
                L("Pane kõigile (%1)", "Set on all (%1)").arg(offer.hosts.size())};
        },
        [](PSM1000Inspector& inspector, bool yes) {
            // Both answers reach the model. If “no” were not passed on, the offer could still be
            // there after the next Apply, and applyEdits() would open the same question again.
            if (yes)
                inspector.m_model.acceptBandOffer();
            else
                inspector.m_model.dismissBandOffer();
        });
}

// Reruns the closures in the order in which the build functions added them and then sets the dots,
// so a dot reflects the edits as they stand after the rows have been updated.
void PSM1000Inspector::refresh()
{
    // A closure changes widgets and reads the manager, and a signal from there could lead back
    // here. The nested call returns at once and is not made up for, since the running pass is
    // already updating the rows; without the flag the two could call each other without end.
    if (m_refreshing)
        return;
    m_refreshing = true;
    // A return inside a closure ends the update of that row only, and the others still run. A
    // closure must not add to m_refreshers, because the list is being iterated here.
    for (const std::function<void()>& update : std::as_const(m_refreshers))
        update();
    // The predicate is called without a null test. Sections enter m_sections only through
    // addSection(), and each caller in the constructor passes a callable.
    for (const Section& s : std::as_const(m_sections))
        s.dot->setVisible(s.edited());
    m_refreshing = false;
}
