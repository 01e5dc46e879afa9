/*
 * Runs the sheet that pairs planned offline devices with real ones and has the pairs bound. The
 * widgets hold little of their own: picks, passwords and the sync direction are written to
 * m_model, and what is shown is read back from it. refresh() turns the model's state into a text
 * key and rebuilds the scrolling list only when that key changed, while the footer is updated in
 * place. Changes in the session, in access, in devices and in channels arrive through
 * refreshSoon(), which merges a burst into one later pass. The device search starts at the first
 * showing and is ended by done() and by the destructor.
 */
#include "ui/planning/BindDevicesSheet.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppLanguage.h"
#include "links/family/FamilyBindingRoles.h"
#include "links/family/FamilyRegistry.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/NameComboBox.h"
#include "ui/kit/chrome/TextFit.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/planning/PlanningText.h"
#include "ui/shell/SheetRenewal.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QWindow>

namespace {

using BindWaiting = DeviceBindingModel::Waiting;
using BindStatus = DeviceBindingModel::Status;

// Base of the plain labels here. The text is forced to plain because device names and hosts pass
// through it: a name such as "<b>1" is shown as typed and is not read as markup.
QLabel* bindText(const QString& text, double size, QWidget* parent, QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, size, weight);
    return label;
}

/// A text kept on one line in a cell of its own width: where the cell is
/// too narrow it ends in "…", and its tip carries it whole.
ElidedLabel* bindLine(const QString& text, double size, QWidget* parent, QFont::Weight weight = QFont::Normal)
{
    auto* label = new ElidedLabel(text, parent);
    UIScale::followText(label, size, weight);
    TextFit::allowShortening(label);
    KitLook::setTip(label, text);
    return label;
}

// Same label as bindText(), with its colour tied to the secondary one.
QLabel* bindSecondary(const QString& text, double size, QWidget* parent, QFont::Weight weight = QFont::Normal)
{
    QLabel* label = bindText(text, size, parent, weight);
    KitLook::followSecondary(label);
    return label;
}

/// A symbol in a colour that follows the palette (light and dark).
QLabel* bindSymbol(const QString& name, std::function<QColor(const QWidget*)> color, double points,
                   QWidget* parent)
{
    auto* label = new QLabel(parent);
    // The colour is a function, not a value, because it has to be worked out again at each
    // drawing. One closure serves both triggers below, so a change of scale and a change of
    // palette each redraw the symbol with the current size and the current colour.
    const auto draw = [label, name, color, points] {
        SymbolGlyph::show(label, name, color(label), UIScale::px(label, points));
    };
    UIScale::track(label, draw);
    KitLook::followPalette(label, draw);
    return label;
}

// The one place where a status gets its colour. The row dots and the legend both ask here, so a
// colour changed here changes in both.
QColor bindStatusColor(BindStatus status, const QWidget* widget)
{
    switch (status) {
    case BindStatus::online: return KitColors::green();
    case BindStatus::waiting: return KitColors::named("teal", widget->palette());
    case BindStatus::disconnected: break;
    }
    // Disconnected leaves the switch and ends here in the secondary colour, taken from the widget
    // so that it suits the widget's palette.
    return KitLook::secondary(widget);
}

// Binds the status into the colour function and not a finished colour, so the dot can be redrawn
// after a palette change. The status itself is fixed for the dot's life; a device that changes
// status gets a new dot when the list is rebuilt.
QLabel* bindDot(BindStatus status, QWidget* parent)
{
    return bindSymbol(
        QStringLiteral("circle.fill"), [status](const QWidget* w) { return bindStatusColor(status, w); }, 8,
        parent);
}

/// The head of the offline devices' column: as wide as the column where
/// there is room, no wider than its text where there is not.
class BindColumnHead final : public QLabel
{
public:
    BindColumnHead(const QString& text, double widthPt, QWidget* parent)
        : QLabel(text, parent)
        , m_widthPt(widthPt)
    {
        setTextFormat(Qt::PlainText);
        UIScale::followText(this, UIScale::kCaption, QFont::DemiBold);
    }
    // Takes the larger of the text's width and the column's. With a column of 250 pixels, a text
    // of 90 asks for 250 and a text of 270 asks for 270. The height comes from the text alone,
    // since the other size has height 0.
    [[nodiscard]] QSize sizeHint() const override
    {
        return QLabel::sizeHint().expandedTo(QSize(UIScale::px(this, m_widthPt), 0));
    }
    // Lets the layout squeeze the head below the column width, but not below its own text, when
    // the toolbar's other controls need the room.
    [[nodiscard]] QSize minimumSizeHint() const override { return QLabel::sizeHint(); }

private:
    // Kept in points and converted at each sizeHint() call, so the hint fits the scale in use at
    // that moment.
    double m_widthPt;
};

QFrame* bindDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

// Takes its dot colour from bindStatusColor(), as the rows do, but draws the dot at 7 points
// instead of 8 to sit beside caption text.
QWidget* bindLegend(BindStatus status, const QString& text, QWidget* parent)
{
    auto* entry = new QWidget(parent);
    auto* line = new QHBoxLayout(entry);
    line->setContentsMargins(0, 0, 0, 0);
    UIScale::track(entry, [entry, line] { line->setSpacing(UIScale::px(entry, 4)); });
    line->addWidget(bindSymbol(
        QStringLiteral("circle.fill"), [status](const QWidget* w) { return bindStatusColor(status, w); }, 7,
        entry));
    line->addWidget(bindSecondary(text, UIScale::kCaption, entry));
    return entry;
}

} // namespace

// Entry for a fresh sheet: it makes a new model for the family and leaves the rest to the
// constructor below. `only` limits the offline devices to start with; when it is empty the toolbar
// has no "Show all" box.
BindDevicesSheet::BindDevicesSheet(OtherSystemKind kind, QStringList only, QWidget* parent)
    : BindDevicesSheet(DeviceBindingModel(kind, std::move(only)), parent)
{
}

// Builds the sheet on a model that may already carry choices, which is how the sheet made after a
// language switch continues from the old one. The order matters: refresh() uses m_body, m_bind and
// m_warning without a null check, so header, body and footer have to exist before it is called.
BindDevicesSheet::BindDevicesSheet(DeviceBindingModel model, QWidget* parent)
    : QDialog(parent)
    , m_model(std::move(model))
{
    // Read from m_model, because the parameter has been moved from by now.
    const OtherSystemKind kind = m_model.kind();
    setObjectName(QStringLiteral("bindDevicesSheet"));
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(L("Seo päris seadmetega", "Bind to real devices"));
    UIScale::track(this, [this] {
        fitScreen();
        // The list is built at one scale: build it again at the new one.
        if (m_list) {
            // The scale is not part of the key, so without this refresh() would find the key
            // unchanged and keep the old list. A key made by listKey() begins with "all" or
            // "only", so it can't match a cleared one.
            m_listKey.clear();
            refreshSoon();
        }
    });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    column->addWidget(bindDivider(this));
    // Only a slot for the list, which rebuildList() deletes and puts in again. The stretch of 1
    // gives it all the height that header and footer leave.
    m_body = new QVBoxLayout;
    m_body->setContentsMargins(0, 0, 0, 0);
    m_body->setSpacing(0);
    column->addLayout(m_body, 1);
    column->addWidget(bindDivider(this));
    column->addWidget(buildFooter());

    // These signals can come in bursts and at awkward moments, so they are connected to
    // refreshSoon() and not to refresh() itself.
    connect(&SessionManager::shared(), &SessionManager::plannedChanged, this, &BindDevicesSheet::refreshSoon);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &BindDevicesSheet::refreshSoon);
    const FamilyRegistry& families = FamilyRegistry::shared();
    // The role pointer is tested because a family need not offer it; the sheet then works without
    // that source of updates. The same holds for the channel watch below.
    if (FamilyDevicesRole* devices = families.role<FamilyDevicesRole>(kind))
        devices->watchChanges(this, [this] { refreshSoon(); });
    if (FamilyChannelsWatchRole* channels = families.role<FamilyChannelsWatchRole>(kind))
        channels->watchChannels(this, [this] { refreshSoon(); });
    // First fill, before the sheet is visible and before any search or prefill. showEvent()
    // refreshes again once those have run.
    refresh();
    // A switch of the language makes the sheet again in the new words with the picks and passwords made.
    SheetRenewal::follow(this, [this] { return new BindDevicesSheet(m_model.kept(), parentWidget()); });
}

// Covers a sheet that is destroyed without passing through done(). After a normal close this is
// the second endSearch() call, and for a sheet that was never shown it comes without a
// startSearch(), so the model has to accept both.
BindDevicesSheet::~BindDevicesSheet()
{
    m_model.endSearch();
}

QWidget* BindDevicesSheet::buildHeader()
{
    const QString title = m_model.kind().title();
    const PlanningText::SheetHead head =
        PlanningText::sheetHead(L("Seo offline seadmed päris seadmetega – " + title,
                                  "Bind offline devices to real devices – " + title),
                                6, this);
    QWidget* header = head.box;
    QVBoxLayout* lines = head.lines;
    head.title->setObjectName(QStringLiteral("bindTitle"));
    // The sheet's width is fixed, so a long family title has to wrap instead of widening the
    // header.
    head.title->setWordWrap(true);
    QLabel* explanation = bindSecondary(
        L("Vasakul offline seade, paremal päris seade, millega see seotakse. Planeeritud nimed ja sagedused "
          "lähevad päris seadmele; all on näha praegused ja planeeritud väärtused.",
          "Offline device on the left, the real device it binds to on the right. Planned names and "
          "frequencies "
          "move to the real device; current and planned values are shown below."),
        UIScale::kCallout, header);
    explanation->setWordWrap(true);
    lines->addWidget(explanation);
    auto* legend = new QHBoxLayout;
    UIScale::track(header, [header, legend] { legend->setSpacing(UIScale::px(header, 14)); });
    legend->addWidget(bindLegend(BindStatus::online, L("võrgus", "online"), header));
    legend->addWidget(bindLegend(BindStatus::waiting,
                                 L("leitud võrgust (lisatakse)", "found on the network (added)"), header));
    legend->addWidget(bindLegend(
        BindStatus::disconnected,
        L("ühenduseta (sünkroniseerub, kui tuleb võrku)", "disconnected (syncs when it comes online)"),
        header));
    legend->addStretch(1);
    lines->addLayout(legend);
    return header;
}

// Creates the direction choice, the warning and the buttons, and sets m_send, m_adopt, m_warning,
// m_warningText and m_bind. These live as long as the sheet, unlike the list, and refresh() only
// changes their state.
QWidget* BindDevicesSheet::buildFooter()
{
    auto* footer = new QWidget(this);
    auto* lines = new QVBoxLayout(footer);
    auto* intent = new QHBoxLayout;
    intent->addWidget(bindText(L("Pärast sidumist", "After binding"), 1.0, footer), 0, Qt::AlignTop);
    auto* choices = new QVBoxLayout;
    m_send = new QRadioButton(L("Saada planeeritud nimed ja sagedused seadmesse",
                                "Send the planned names and frequencies to the device"),
                              footer);
    m_send->setObjectName(QStringLiteral("bindIntentSend"));
    m_adopt = new QRadioButton(
        L("Võta seadme praegused väärtused sessiooni", "Take the device's current values into the session"),
        footer);
    m_adopt->setObjectName(QStringLiteral("bindIntentAdopt"));
    auto* group = new QButtonGroup(footer);
    group->addButton(m_send);
    group->addButton(m_adopt);
    // Checked before the signal is connected. The other way round, the handler would call
    // refresh() while m_warning and m_bind are still null.
    m_send->setChecked(true);
    choices->addWidget(m_send);
    choices->addWidget(m_adopt);
    intent->addLayout(choices);
    intent->addStretch(1);
    lines->addLayout(intent);
    // One connection is enough for both buttons, since the group is exclusive: picking "take"
    // switches this one off, which arrives as false and sets adopt. The refresh shows or hides the
    // warning to match.
    connect(m_send, &QRadioButton::toggled, this, [this](bool on) {
        m_model.setIntent(on ? SessionManager::BindIntent::send : SessionManager::BindIntent::adopt);
        refresh();
    });

    // Symbol and text share one widget, so refresh() hides both with a single call and no lone
    // symbol stays behind.
    m_warning = new QWidget(footer);
    m_warning->setObjectName(QStringLiteral("bindWarning"));
    auto* warning = new QHBoxLayout(m_warning);
    warning->setContentsMargins(0, 0, 0, 0);
    UIScale::track(footer, [footer, lines, intent, choices, warning] {
        const int margin = UIScale::px(footer, 14);
        lines->setContentsMargins(margin, margin, margin, margin);
        lines->setSpacing(UIScale::px(footer, 8));
        intent->setSpacing(UIScale::px(footer, 10));
        choices->setSpacing(UIScale::px(footer, 4));
        warning->setSpacing(UIScale::px(footer, 6));
    });
    warning->addWidget(bindSymbol(
                           QStringLiteral("exclamationmark.triangle"),
                           [](const QWidget*) { return KitColors::orange(); }, 10, m_warning),
                       0, Qt::AlignTop);
    // The text is read once, here. refresh() decides only whether it is visible.
    m_warningText = bindText(m_model.sendWarning(), UIScale::kCaption, m_warning);
    m_warningText->setWordWrap(true);
    KitLook::setSignalColor(m_warningText, KitColors::orange());
    warning->addWidget(m_warningText, 1);
    lines->addWidget(m_warning);

    // The action's text ("Bind selected (n)") follows the choices in refresh().
    const SheetButtons foot =
        SheetButtons::make(footer, {L("Sulge", "Close"), QString(), QString(), QString(),
                                    QStringLiteral("bindClose"), QStringLiteral("bindSelected")});
    // Kept because the label and the enabled state depend on the number of pairs. The button has
    // no text until the first refresh().
    m_bind = foot.action;
    connect(m_bind, &QPushButton::clicked, this, &BindDevicesSheet::bindAll);
    lines->addLayout(foot.row);
    return footer;
}

// Called on a scale change and again at each showing, since the screen and the window frame may
// not be known earlier. Worked at scale 1: a screen with 1280 × 600 free and a title bar of 28
// leaves 1280 × 572, so the 820 × 640 sheet becomes 820 × 572. Without a screen the opening size
// stands.
void BindDevicesSheet::fitScreen()
{
    // The opening size, or the screen's where that is smaller: a sheet
    // larger than its screen is cut off, its buttons first.
    QSize size(UIScale::px(this, 820), UIScale::px(this, 640));
    if (const QScreen* shown = screen()) {
        QSize room = shown->availableGeometry().size();
        // There is no native window before the first showing, and then no frame to subtract. The
        // free area of the screen has to hold the frame too, while setFixedSize() counts only the
        // inside.
        if (const QWindow* window = windowHandle()) {
            const QMargins frame = window->frameMargins();
            room -= QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
        }
        size = size.boundedTo(room);
    }
    setFixedSize(size);
}

// A sheet can get several show events, for example after being minimised. The size is fitted at
// each one, but the search and the prefill belong to the first.
void BindDevicesSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    fitScreen(); // on the screen it opens on, within its frame
    if (m_shown)
        return;
    m_shown = true;
    m_model.startSearch();
    // Runs once, after the search has been started. Refreshes for devices that turn up later don't
    // call it, so it isn't run again over picks the user has made since.
    m_model.prefill(m_model.options());
    refresh();
}

// The common way out: accept(), reject(), Escape and closing the window all lead here. Passwords
// are dropped from the model and from the fields, because a closed dialog can live on with its
// widgets. clear() doesn't emit textEdited, so emptying a field writes nothing back to the model.
// The base call comes last, as it hides the sheet and reports the result.
void BindDevicesSheet::done(int result)
{
    m_model.endSearch();
    m_model.forgetPasswords();
    for (QLineEdit* field : findChildren<QLineEdit*>())
        field->clear();
    QDialog::done(result);
}

// Binds the chosen pairs and shows the model's message as a toast. accept() has to follow the
// binding, because it leads to done(), which forgets the passwords.
void BindDevicesSheet::bindAll()
{
    if (m_model.boundCount() == 0)
        return;
    ToastCenter::shared().show(m_model.bindAll(m_model.options()));
    accept();
}

// Queues one refresh for the next turn of the event loop. Ten changes in a row find the flag set
// after the first and cause one pass. It also lets a control in the list finish its signal before
// rebuildList() deletes that control. The timer is tied to the sheet, so nothing runs after its
// destruction.
void BindDevicesSheet::refreshSoon()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so a change reported during it queues another pass and isn't
        // lost.
        m_refreshQueued = false;
        refresh();
    });
}

// Brings the list and the footer in line with the model. The options are read once and handed to
// both listKey() and rebuildList(), so the stored key describes the very list that was built.
void BindDevicesSheet::refresh()
{
    const QList<BindWaiting> options = m_model.options();
    const QString key = listKey(options);
    if (key != m_listKey || !m_list) {
        m_listKey = key;
        rebuildList(options);
    }
    // Null while there are no offline devices, as the toolbar is then not built.
    if (m_suggest)
        m_suggest->setEnabled(!options.isEmpty());
    // With two pairs the button reads "Bind selected (2)"; with none it is disabled, and bindAll()
    // checks for that case as well.
    const int count = m_model.boundCount();
    m_bind->setText(L("Seo valitud (", "Bind selected (") + QString::number(count) + QLatin1Char(')'));
    m_bind->setEnabled(count > 0);
    m_warning->setVisible(m_model.showsSendWarning());
}

// Equal keys mean that a rebuild would give the same list, so it can be skipped and focus and
// scroll position stay. Anything newly shown in a row has to be added here too, or it keeps its
// old value on screen until something else changes.
QString BindDevicesSheet::listKey(const QList<BindWaiting>& options) const
{
    // Everything a row, a picker or a grid line shows; passwords are not part of it.
    QStringList parts{m_model.showAll() ? QStringLiteral("all") : QStringLiteral("only")};
    for (const BindWaiting& option : options)
        parts.append(option.id + u'|' + QString::number(int(option.status)) + u'|' + option.name + u'|' +
                     option.host + u'|' + QString::number(int(option.needsPassword)));
    parts.append(QStringLiteral("--"));
    const QList<SessionDevice> all = m_model.allOffline();
    // Needed for the "Show all (n)" label. If the sheet lists one of three offline devices and an
    // unlisted one is removed, no row changes, but this part goes from 3 to 2 and the label is
    // renewed.
    parts.append(QString::number(all.size()));
    for (const SessionDevice& device : m_model.offline()) {
        parts.append(device.id + u'|' + device.name + u'|' + device.product + u'|' +
                     m_model.choice(device.id));
        // Compares the grid as displayed: the live text, or the placeholder where there is no live
        // value. A new frequency on a chosen device therefore rebuilds the list, while one on a
        // device nobody picked does not come in through this loop.
        for (const auto& line : m_model.channelGrid(device, m_model.chosenDevice(device.id, options)))
            parts.append(line.label + u'|' + line.planned + u'|' + line.live.value_or(line.placeholder) +
                         u'|' + QString::number(int(line.differs)));
    }
    return parts.join(u'\n');
}

// Replaces the whole list instead of patching rows. Typed passwords survive because the new fields
// read them from the model; focus and cursor are known only to the old field, so they are carried
// over by its object name.
void BindDevicesSheet::rebuildList(const QList<BindWaiting>& options)
{
    // Keep the typing in a password field where it was.
    QString focusedName;
    int cursor = 0;
    if (auto* field = qobject_cast<QLineEdit*>(focusWidget());
        field && m_list && m_list->isAncestorOf(field)) {
        focusedName = field->objectName();
        cursor = field->cursorPosition();
    }
    // At once: the list's own widgets reach here only through refreshSoon(),
    // never from inside one of their signals.
    delete m_list;
    // Both were children of the deleted list. refresh() tests m_suggest before using it, so a
    // stale pointer must not remain.
    m_suggest = nullptr;
    m_showAll = nullptr;

    auto* list = new QWidget(this);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* scroll = new QScrollArea(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll);
    auto* lines = new QVBoxLayout(content);
    lines->setSpacing(0);

    const QList<SessionDevice> all = m_model.allOffline();
    if (!all.isEmpty()) {
        auto* toolbar = new QHBoxLayout;
        UIScale::trackLayout(this, toolbar, 10, QMarginsF(20, 8, 20, 8));
        auto* offlineHead = new BindColumnHead(L("Offline seade", "Offline device"), 250, list);
        toolbar->addWidget(offlineHead);
        toolbar->addWidget(
            bindText(L("→ Päris seade", "→ Real device"), UIScale::kCaption, list, QFont::DemiBold));
        toolbar->addStretch(1);
        // Offered only when the sheet was opened for certain devices. The number is the total, not
        // what the box would add: with two of five devices listed it says 5.
        if (!m_model.only().isEmpty()) {
            m_showAll = new QCheckBox(
                L("Näita kõiki (", "Show all (") + QString::number(all.size()) + QLatin1Char(')'), list);
            m_showAll->setObjectName(QStringLiteral("bindShowAll"));
            // Set before connecting, so that building the list doesn't queue another refresh.
            m_showAll->setChecked(m_model.showAll());
            connect(m_showAll, &QCheckBox::toggled, this, [this](bool on) {
                m_model.setShowAll(on);
                refreshSoon();
            });
            toolbar->addWidget(m_showAll);
        }
        m_suggest = new QPushButton(L("Paku järjekorras", "Suggest in order"), list);
        m_suggest->setObjectName(QStringLiteral("bindSuggest"));
        // Push buttons in a QDialog are auto-default, so Return typed in a password field could
        // otherwise press this one.
        m_suggest->setAutoDefault(false);
        KitLook::setTip(
            m_suggest,
            L("Paneb nimekirja offline seadmetele (nime järjekorras) päris seadmed: kõigepealt võrgus, "
              "siis leitud, siis ühenduseta, aadressi järjekorras",
              "Assigns real devices to the listed offline devices (in name order): online first, then "
              "found, then disconnected, in address order"));
        connect(m_suggest, &QPushButton::clicked, this, [this] {
            // Reads the options at the click instead of using those the list was built from.
            m_model.suggest(m_model.options());
            refreshSoon();
        });
        toolbar->addWidget(m_suggest);
        column->addLayout(toolbar);
        column->addWidget(bindDivider(list));
        UIScale::trackLayout(this, lines, -1, QMarginsF(20, 0, 20, 0));
        for (const SessionDevice& device : m_model.offline()) {
            lines->addWidget(row(device, options));
            lines->addWidget(bindDivider(content));
        }
    } else {
        // waitingOnly() brings its own margins of 20, so none are added here.
        lines->setContentsMargins(0, 0, 0, 0);
        lines->addWidget(waitingOnly(options));
    }
    // Takes up the spare height, so a few rows stay at the top instead of spreading out.
    lines->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    m_body->addWidget(list, 1);
    m_list = list;

    if (!focusedName.isEmpty()) {
        // The field may be gone, for instance when its device was unpicked or no longer needs a
        // password. Focus is then left alone.
        if (auto* field = list->findChild<QLineEdit*>(focusedName)) {
            field->setFocus();
            field->setCursorPosition(cursor);
        }
    }
}

// Used by the rows and by the waiting list. The name carries the real device's id, by which
// rebuildList() finds the field again, and the password is stored under that same id, not under
// the offline device's.
QLineEdit* BindDevicesSheet::passwordField(const QString& realId, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("password:") + realId);
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(L("parool", "password"));
    field->setText(m_model.password(realId));
    UIScale::track(field, [field] { field->setFixedWidth(UIScale::px(field, 110)); });
    KitLook::setTip(field, L("EW-DX seadme parool", "EW-DX device password"));
    // textEdited comes from typing only, so the setText() above isn't written back. No refresh is
    // asked for either, as passwords are not in the list's key.
    connect(field, &QLineEdit::textEdited, this,
            [this, realId](const QString& text) { m_model.setPassword(realId, text); });
    return field;
}

// Builds one offline device's entry: name and product, the picker, then status dot and password
// field for a chosen device, with the channel grid below. The widget is made without a parent and
// gets one when rebuildList() adds it to its layout.
QWidget* BindDevicesSheet::row(const SessionDevice& device, const QList<BindWaiting>& options)
{
    auto* row = new QWidget;
    auto* column = new QVBoxLayout(row);
    UIScale::trackLayout(this, column, 6, QMarginsF(0, 8, 0, 8));
    auto* line = new QHBoxLayout;
    UIScale::trackLayout(this, line, 10);

    auto* left = new QWidget(row);
    UIScale::track(left, [left] { left->setFixedWidth(UIScale::px(left, 250)); });
    auto* leftLine = new QHBoxLayout(left);
    leftLine->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(this, leftLine, 6);
    leftLine->addWidget(bindSymbol(
        QStringLiteral("diamond.fill"),
        [](const QWidget* w) { return KitColors::named("purple", w->palette()); }, 8, left));
    ElidedLabel* name = bindLine(device.name, 1.0, left, QFont::Medium);
    // The name takes its natural width up to 250 points, so the product stands right after a short
    // name and a long one is shortened.
    UIScale::track(name, [name] { name->setNaturalWidthUpTo(UIScale::px(name, 250)); });
    leftLine->addWidget(name);
    leftLine->addWidget(bindSecondary(device.product, UIScale::kCaption, left));
    leftLine->addStretch(1);
    line->addWidget(left);
    line->addWidget(bindSymbol(
        QStringLiteral("arrow.right"), [](const QWidget* w) { return KitLook::secondary(w); }, 11, row));

    const QString chosenId = m_model.choice(device.id);
    auto* picker = new NameComboBox(row);
    picker->setObjectName(QStringLiteral("picker:") + device.id);
    UIScale::track(picker, [picker] { picker->setFixedWidth(UIScale::px(picker, 300)); });
    picker->addItem(L("(veel mitte)", "(not yet)"), QString());
    for (const BindWaiting& option : m_model.pickerOptions(device.id, options))
        picker->addItem(DeviceBindingModel::optionText(option), option.id);
    // findData() gives -1 when the chosen id is not among the options, and max() turns that into
    // 0, the "(not yet)" entry, so the picker never stands blank.
    picker->setCurrentIndex(std::max(0, picker->findData(chosenId)));
    // The handler outlives this call, and `device` is a reference into a list that is gone by
    // then, so the id is copied.
    const QString plannedId = device.id;
    // activated is emitted for the user's choice only; the setCurrentIndex() above doesn't reach
    // the model.
    connect(picker, &QComboBox::activated, this, [this, picker, plannedId](int index) {
        m_model.choose(plannedId, picker->itemData(index).toString());
        refreshSoon();
    });
    line->addWidget(picker);

    // Empty when no chosen device is found among the options. The row then has no dot and no
    // password field, and the grid leaves out its third column.
    const std::optional<BindWaiting> chosen = m_model.chosenDevice(device.id, options);
    if (chosen) {
        QLabel* dot = bindDot(chosen->status, row);
        dot->setObjectName(QStringLiteral("status:") + device.id);
        KitLook::setTip(dot, BindWaiting::statusText(chosen->status));
        line->addWidget(dot);
        if (chosen->needsPassword)
            line->addWidget(passwordField(chosen->id, row));
    }
    line->addStretch(1);
    column->addLayout(line);
    column->addWidget(grid(device, chosen));
    return row;
}

// Lays out the channels in columns: label, planned value and, for a chosen device, its present
// value. Widths are set per cell (40 and 230 points), so the columns line up from one device's
// grid to the next.
QWidget* BindDevicesSheet::grid(const SessionDevice& device, const std::optional<BindWaiting>& chosen)
{
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("grid:") + device.id);
    auto* cells = new QGridLayout(holder);
    UIScale::trackLayout(this, cells, -1, QMarginsF(14, 0, 0, 0));
    UIScale::track(cells, this, [this, cells] {
        cells->setHorizontalSpacing(UIScale::px(this, 14));
        cells->setVerticalSpacing(UIScale::px(this, 2));
    });
    cells->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* corner = new QWidget(holder);
    UIScale::track(corner, [corner] { corner->setFixedWidth(UIScale::px(corner, 40)); });
    cells->addWidget(corner, 0, 0);
    cells->addWidget(bindSecondary(L("Plaan", "Planned"), UIScale::kCaption2, holder, QFont::DemiBold), 0, 1);
    if (chosen)
        cells->addWidget(bindSecondary(L("Seadmes praegu", "On the device now"), UIScale::kCaption2, holder,
                                       QFont::DemiBold),
                         0, 2);

    // Row 0 holds the headings, so three channel lines fill rows 1 to 3.
    int at = 1;
    for (const DeviceBindingModel::GridLine& line : m_model.channelGrid(device, chosen)) {
        QLabel* label = bindSecondary(line.label, UIScale::kCaption, holder);
        cells->addWidget(label, at, 0);
        ElidedLabel* planned = bindLine(line.planned, UIScale::kCaption, holder);
        // Fixed, so the grid keeps the column at its width whatever the text's length.
        planned->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        UIScale::track(planned, [planned] { planned->setFixedWidth(UIScale::px(planned, 230)); });
        cells->addWidget(planned, at, 1);
        if (chosen) {
            auto* now = new QWidget(holder);
            auto* nowLine = new QHBoxLayout(now);
            nowLine->setContentsMargins(0, 0, 0, 0);
            UIScale::trackLayout(this, nowLine, 4);
            // A missing live value shows the placeholder instead, and `differs` is then not looked
            // at: the mark appears only beside a value that can be compared.
            if (line.live) {
                ElidedLabel* live = bindLine(*line.live, UIScale::kCaption, now);
                UIScale::track(live, [live] { live->setNaturalWidthUpTo(UIScale::px(live, 230)); });
                nowLine->addWidget(live);
                if (line.differs) {
                    QLabel* mark = bindSymbol(
                        QStringLiteral("arrow.left.arrow.right"),
                        [](const QWidget*) { return KitColors::orange(); }, 9, now);
                    mark->setObjectName(QStringLiteral("mark:") + line.key);
                    KitLook::setTip(mark, L("Erineb plaanist – sünkroniseeritakse sidumisel valitud suunas",
                                            "Differs from the plan – synced in the direction chosen below"));
                    nowLine->addWidget(mark);
                }
            } else {
                QLabel* placeholder = bindText(line.placeholder, UIScale::kCaption, now);
                // The tertiary colour: the secondary one, fainter.
                KitLook::followPalette(placeholder, [placeholder] {
                    QColor faint = KitLook::secondary(placeholder);
                    faint.setAlphaF(0.6);
                    QPalette palette = placeholder->palette();
                    palette.setColor(QPalette::WindowText, faint);
                    placeholder->setPalette(palette);
                });
                nowLine->addWidget(placeholder);
            }
            nowLine->addStretch(1);
            cells->addWidget(now, at, 2);
        }
        ++at;
    }
    return holder;
}

// Fills the list when there is nothing to bind. Devices with the status waiting get an Add button;
// online and disconnected ones are passed over, so with none waiting only the hint is shown.
QWidget* BindDevicesSheet::waitingOnly(const QList<BindWaiting>& options)
{
    auto* area = new QWidget;
    auto* lines = new QVBoxLayout(area);
    UIScale::trackLayout(this, lines, 8, QMarginsF(20, 20, 20, 20));
    QLabel* hint =
        bindSecondary(L("Offline seadmeid pole – võrgus ootavaid seadmeid saab lisada tavaliste seadmetena.",
                        "No offline devices – waiting devices can be added as regular devices."),
                      1.0, area);
    hint->setObjectName(QStringLiteral("bindWaitingHint"));
    hint->setWordWrap(true);
    lines->addWidget(hint);
    for (const BindWaiting& option : options) {
        if (option.status != BindStatus::waiting)
            continue;
        auto* line = new QHBoxLayout;
        UIScale::trackLayout(this, line, 8);
        line->addWidget(bindDot(option.status, area));
        line->addWidget(bindText(option.name + QStringLiteral(" · ") + option.host, 1.0, area));
        line->addStretch(1);
        if (option.needsPassword)
            line->addWidget(passwordField(option.id, area));
        auto* add = new QPushButton(L("Lisa", "Add"), area);
        add->setObjectName(QStringLiteral("add:") + option.id);
        add->setAutoDefault(false);
        // Captures the option by value, as the list it comes from doesn't last until the click.
        // The refresh is queued, not immediate, because it may delete the very button being
        // clicked.
        connect(add, &QPushButton::clicked, this, [this, option] {
            m_model.add(option);
            refreshSoon();
        });
        line->addWidget(add);
        lines->addLayout(line);
    }
    return area;
}
