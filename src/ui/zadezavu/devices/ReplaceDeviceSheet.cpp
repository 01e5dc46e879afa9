/*
 * Carries out a request to replace one paired device by another. The host follows the shared
 * request in DeviceMemory and opens a sheet for it; the sheet takes the choice of the new device,
 * shows the plan, asks for confirmation and awaits DeviceReplacement. The sheet keeps device ids
 * and looks the records up again at each refresh, because the store can change while it is open.
 * Handlers change m_newId, m_working or m_result and then call refresh(), which derives the page,
 * the plan and the buttons from them. Once m_result is set, the sheet stays on its outcome page.
 */
#include "ui/zadezavu/devices/ReplaceDeviceSheet.h"

#include "devices/DeviceGroupStore.h"
#include "devices/DeviceMemory.h"
#include "foundation/settings/AppLanguage.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/InfoRow.h"
#include "ui/kit/chrome/NameComboBox.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/ConfirmPrompt.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/SheetRenewal.h"
#include "zadezavu/memory/DeviceReplacement.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/devices/ReplaceDevicePlan.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationWrites.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QUuid>
#include <QVBoxLayout>

namespace {

QLabel* replaceSheetText(const QString& text, QWidget* parent, double points,
                         QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    UIScale::track(label, "font",
                   [label, points, weight] { label->setFont(UIScale::font(label, points, weight)); });
    return label;
}

QLabel* replaceSheetSymbol(const QString& name, const QColor& color, QWidget* parent, double points)
{
    auto* label = new QLabel(parent);
    UIScale::track(label, "symbol", [label, name, color, points] {
        SymbolGlyph::show(label, name, color, UIScale::px(label, points));
    });
    label->setAlignment(Qt::AlignTop);
    return label;
}

/// A text with its symbol in front, the symbol at the first line.
QWidget* replaceSheetSymbolLine(const QString& symbol, const QColor& color, QLabel* text, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(line, row, 6);
    row->addWidget(replaceSheetSymbol(symbol, color, line, 13), 0, Qt::AlignTop);
    // The text comes with another parent and is moved into the line, so hiding or deleting the
    // line takes symbol and text together. refreshPicker() and refreshPlan() both count on that.
    text->setParent(line);
    text->setWordWrap(true);
    row->addWidget(text, 1);
    return line;
}

QStringList replaceSheetKinds()
{
    return {ResourcePaths::kPaired, ResourcePaths::kOutputs, ResourcePaths::kInputs, ResourcePaths::kLinks};
}

// The read-only reason is among these because it decides whether Replace is enabled and whether
// the lock line shows.
QList<StationFact> replaceSheetFacts()
{
    return {StationFact::ReadOnlyReason, StationFact::PlannedModes};
}

} // namespace

// writes may be null: there is then no store to read, the sheet opens on its "no longer paired"
// page and Replace stays disabled.
ReplaceDeviceSheet::ReplaceDeviceSheet(StationWrites* writes, qint64 oldMtUid, QWidget* parent)
    : QDialog(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_oldMtUid(oldMtUid)
{
    StationRead* store = m_store.data();
    setObjectName(QStringLiteral("replaceDeviceSheet"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    UIScale::track(this, "size", [this] { setFixedSize(UIScale::px(this, 560), UIScale::px(this, 520)); });
    // The old name is read once and kept, since the confirmation title and the outcome still need
    // it when the device can no longer be looked up. If the device is already gone, the name stays
    // empty and nothing is preselected.
    if (const std::optional<MobileDevice> old =
            store ? StationLookups::device(*store, oldMtUid) : std::nullopt) {
        m_oldName = old->name();
        m_newId = ReplaceDevicePlan::preselection(*store, *old);
    }

    auto* column = new QVBoxLayout(this);
    UIScale::trackLayout(this, column, 14, QMarginsF(20, 20, 20, 20));

    auto* header = new QHBoxLayout;
    UIScale::trackLayout(this, header, 12);
    header->addWidget(
        replaceSheetSymbol(QStringLiteral("arrow.left.arrow.right.circle"), KitLook::accent(this), this, 30),
        0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    UIScale::trackLayout(this, titles, 2);
    titles->addWidget(replaceSheetText(L("Asenda seade", "Replace device"), this, 17, QFont::Bold));
    m_description = replaceSheetText(
        L("„", "The properties and connections of “") + m_oldName +
            L("“ omadused ja ühendused kantakse teisele seadmele.", "” are moved to another device."),
        this, 12);
    m_description->setWordWrap(true);
    KitLook::followSecondary(m_description);
    titles->addWidget(m_description);
    header->addLayout(titles, 1);
    column->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);
    column->addWidget(divider);

    // The order in which pages are added is their index in refresh(): 0 is choosing, 1 is the
    // device gone, 2 is the outcome. A page added in between would shift those numbers.
    m_content = new QStackedWidget(this);
    m_choosing = new QWidget(m_content);
    auto* choosing = new QVBoxLayout(m_choosing);
    choosing->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(m_choosing, choosing, 12);
    auto* grid = new QGridLayout;
    UIScale::track(grid, m_choosing, [grid, choosing = m_choosing] {
        grid->setHorizontalSpacing(UIScale::px(choosing, 12));
        grid->setVerticalSpacing(UIScale::px(choosing, 4));
    });
    m_oldValue = InfoRow::add(grid, L("Vana seade", "Old device"), QString());
    // As the old device's label in the same grid.
    m_pickerLabel = new QLabel(L("Uus seade", "New device"), m_choosing);
    m_pickerLabel->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(m_pickerLabel);
    m_picker = new NameComboBox(m_choosing);
    m_picker->setObjectName(QStringLiteral("newDevice"));
    m_picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    KitLook::setTip(m_picker, L("Seade, mis saab vana seadme omadused. Eespool on sama tüüpi vabad "
                                "(ühendusteta) seadmed.",
                                "The device that takes over the old device's properties. Free devices of "
                                "the same type (without connections) are listed first."));
    const int pickerRow = grid->rowCount();
    grid->addWidget(m_pickerLabel, pickerRow, 0, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(m_picker, pickerRow, 1);
    grid->setColumnStretch(1, 1);
    choosing->addLayout(grid);
    auto* noCandidates =
        replaceSheetText(L("Teisi seotud seadmeid pole. Seo enne uus seade („Lisa seade“).",
                           "No other paired devices. Pair the new device first (“Add device”)."),
                         m_choosing, 13);
    m_noCandidates = noCandidates;
    KitLook::setSignalColor(noCandidates, KitColors::orange());
    // refreshPicker() shows and hides this line through the label's parentWidget(), so the label
    // has to stay its direct child.
    auto* noCandidatesLine =
        replaceSheetSymbolLine(QStringLiteral("info.circle"), KitColors::orange(), noCandidates, m_choosing);
    choosing->addWidget(noCandidatesLine);
    m_planBox = new QGroupBox(L("Mis üle kantakse", "What is transferred"), m_choosing);
    m_planLines = new QVBoxLayout(m_planBox);
    UIScale::trackLayout(m_planBox, m_planLines, 4, QMarginsF(4, 4, 4, 4));
    choosing->addWidget(m_planBox);
    m_unpair =
        new QCheckBox(L("Eemalda seejärel vana seadme sidumine", "Then unpair the old device"), m_choosing);
    // Set before toggled is connected further down; a refresh started here would reach footer
    // widgets that do not exist yet.
    m_unpair->setChecked(true);
    choosing->addWidget(m_unpair);
    choosing->addStretch(1);
    m_content->addWidget(m_choosing);
    m_gone =
        replaceSheetText(L("Seadet pole enam seotud.", "The device is no longer paired."), m_content, 13);
    m_gone->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    KitLook::followSecondary(m_gone);
    m_content->addWidget(m_gone);
    auto* outcomePage = new QWidget(m_content);
    auto* outcomeColumn = new QVBoxLayout(outcomePage);
    outcomeColumn->setContentsMargins(0, 0, 0, 0);
    auto* outcomeRow = new QHBoxLayout;
    UIScale::trackLayout(outcomePage, outcomeRow, 6);
    m_outcomeSymbol = new QLabel(outcomePage);
    outcomeRow->addWidget(m_outcomeSymbol, 0, Qt::AlignTop);
    m_outcome = replaceSheetText(QString(), outcomePage, 13);
    m_outcome->setObjectName(QStringLiteral("outcome"));
    m_outcome->setWordWrap(true);
    outcomeRow->addWidget(m_outcome, 1);
    outcomeColumn->addLayout(outcomeRow);
    outcomeColumn->addStretch(1);
    m_content->addWidget(outcomePage);
    column->addWidget(m_content, 1);

    auto* footer = new QHBoxLayout;
    m_lock = replaceSheetText(QString(), this, 12);
    KitLook::setSignalColor(m_lock, KitColors::orange());
    KitLook::setTip(m_lock, L("Muutmine on lukus – asendada ei saa", "Editing is locked – cannot replace"));
    m_lockLine = replaceSheetSymbolLine(QStringLiteral("lock"), KitColors::orange(), m_lock, this);
    footer->addWidget(m_lockLine);
    m_spinner = new ActivitySpinner(12, this);
    m_spinner->hide();
    footer->addWidget(m_spinner);
    // The tip of the action button is left empty because refreshFooter() sets it anew from the
    // lock and the choice.
    const SheetButtons foot =
        SheetButtons::make(this,
                           {L("Tühista", "Cancel"), L("Asenda…", "Replace…"),
                            L("Sulgeb akna midagi muutmata (Esc)", "Closes without changing anything (Esc)"),
                            QString(), QStringLiteral("cancel"), QStringLiteral("replace")},
                           footer);
    m_cancel = foot.cancel;
    m_replace = foot.action;
    connect(m_replace, &QPushButton::clicked, this, &ReplaceDeviceSheet::askAndReplace);
    // Close stands in for Cancel once the replacement is done.
    m_close = new QPushButton(L("Sulge", "Close"), this);
    m_close->setObjectName(QStringLiteral("close"));
    KitLook::setTip(m_close, L("Sulgeb akna (Return)", "Closes the window (Return)"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    // Close takes the place just before Cancel; refreshFooter() shows only one of the two at a
    // time.
    footer->insertWidget(footer->indexOf(m_cancel), m_close);
    column->addLayout(footer);

    // activated comes only from the user's own choice, not from refreshPicker() filling the list,
    // so a refresh cannot call choose() again. The first entry carries no data, so picking "—
    // choose —" gives an invalid variant and clears the choice.
    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_picker->itemData(index);
        choose(id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt);
    });
    // The box is an input of the plan, of its own tip and of the confirmation text, so a toggle
    // has to rebuild what is shown.
    connect(m_unpair, &QCheckBox::toggled, this, [this] { refresh(); });
    if (store)
        StationChanges::hear(*store, replaceSheetKinds(), replaceSheetFacts(), this, [this] { refresh(); });
    connect(&DeviceGroupStore::shared(), &DeviceGroupStore::groupsChanged, this, [this] { refresh(); });
    // Has to come last: it touches widgets of the pages and of the footer, which must all exist by
    // now.
    refresh();
}

ReplaceDeviceSheet::~ReplaceDeviceSheet() = default;

// Used by the picker and by presentReplace(), which hands over the choice of the sheet it renews.
// With nullopt the plan is hidden and Replace is disabled.
void ReplaceDeviceSheet::choose(std::optional<qint64> id)
{
    m_newId = id;
    refresh();
}

// The plan's lines as refreshPlan() last built them, warnings marked with "! "; empty while no new
// device is found.
QStringList ReplaceDeviceSheet::shownPlan() const
{
    return m_shownPlan;
}

void ReplaceDeviceSheet::refresh()
{
    const std::optional<MobileDevice> old =
        m_store ? StationLookups::device(*m_store, m_oldMtUid) : std::nullopt;
    // The result is tested before the pairing: a run that also unpaired the old device leaves
    // nothing to look up, and the outcome must show then instead of the "no longer paired" page.
    if (m_result)
        m_content->setCurrentIndex(2);
    else
        m_content->setCurrentIndex(old ? 0 : 1);
    // This condition is also the precondition of refreshPicker() and refreshPlan(), which
    // dereference the lookup of the old device without testing it.
    if (old && !m_result) {
        m_oldValue->setText(ReplaceDevicePlan::deviceLine(*old));
        refreshPicker();
        refreshPlan();
        KitLook::setTip(m_unpair, ReplaceDevicePlan::unpairTip(m_unpair->isChecked(), old->name()));
    }
    // Runs on every page, since the buttons also depend on the run, the lock and the result.
    refreshFooter();
}

// Fills the list from scratch and restores the selection from m_newId, which is the truth here;
// the combo box only displays it. Call it only while the old device is paired.
void ReplaceDeviceSheet::refreshPicker()
{
    const MobileDevice old = *StationLookups::device(*m_store, m_oldMtUid);
    const QList<MobileDevice> candidates = ReplaceDevicePlan::candidates(*m_store, old);
    // Clearing and refilling move the current index several times; blocking keeps listeners of the
    // box from hearing these passing states.
    const QSignalBlocker quiet(m_picker);
    m_picker->clear();
    // As the first entry of an empty box it becomes current by itself, so it stays shown when no
    // candidate matches m_newId.
    m_picker->addItem(L("— vali —", "— choose —"));
    for (const MobileDevice& candidate : candidates) {
        m_picker->addItem(ReplaceDevicePlan::label(candidate, old), QVariant::fromValue(candidate.id));
        // An unset m_newId equals no id. The entry just added is the last one: for the second
        // candidate the box holds 3 entries with the placeholder, so index 2 is selected.
        if (candidate.id == m_newId)
            m_picker->setCurrentIndex(m_picker->count() - 1);
    }
    m_picker->setVisible(!candidates.isEmpty());
    m_pickerLabel->setVisible(!candidates.isEmpty());
    // Hides the whole line, as hiding the label alone would leave its symbol standing.
    m_noCandidates->parentWidget()->setVisible(candidates.isEmpty());
}

void ReplaceDeviceSheet::refreshPlan()
{
    // Call only while the old device is paired, as refresh() makes sure of.
    const MobileDevice old = *StationLookups::device(*m_store, m_oldMtUid);
    // The chosen device can have left the store since it was picked; it then counts as no choice
    // and the box is hidden.
    const std::optional<MobileDevice> fresh =
        m_newId ? StationLookups::device(*m_store, *m_newId) : std::nullopt;
    // takeAt() hands over only the layout item, while the line widget belongs to the group box, so
    // both are deleted. This comes before the early return below, so no lines of an earlier choice
    // stay behind.
    while (QLayoutItem* item = m_planLines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_shownPlan.clear();
    m_planBox->setVisible(fresh.has_value());
    if (!fresh)
        return;
    for (const ReplaceDevicePlan::Line& line :
         ReplaceDevicePlan::plan(*m_store, old, *fresh, m_unpair->isChecked())) {
        // A warning "A" is kept as "! A", while the label shows plain "A" behind an orange
        // triangle; the mark stands in for symbol and colour in shownPlan().
        m_shownPlan.append(line.warning ? QStringLiteral("! ") + line.text : line.text);
        auto* text = replaceSheetText(line.text, m_planBox, 12);
        if (line.warning)
            KitLook::setSignalColor(text, KitColors::orange());
        m_planLines->addWidget(replaceSheetSymbolLine(
            line.warning ? QStringLiteral("exclamationmark.triangle.fill") : QStringLiteral("checkmark"),
            line.warning ? KitColors::orange() : palette().color(QPalette::WindowText), text, m_planBox));
    }
}

// Derives the whole footer from the lock, the run and the result. Before the result Cancel and
// Replace show, afterwards only Close.
void ReplaceDeviceSheet::refreshFooter()
{
    const std::optional<QString> readOnly = m_store ? StationNotices::readOnlyReason(*m_store) : std::nullopt;
    const bool oldPaired = m_store && StationLookups::device(*m_store, m_oldMtUid);
    m_lockLine->setVisible(readOnly.has_value());
    m_lock->setText(readOnly.value_or(QString()));
    m_spinner->setVisible(m_working);
    m_close->setVisible(m_result.has_value());
    // The default button moves along with visibility, so Return presses Replace before the run and
    // Close after it.
    m_close->setDefault(m_result.has_value());
    m_cancel->setVisible(!m_result);
    // Matches reject(), which refuses to close the sheet during the run.
    m_cancel->setEnabled(!m_working);
    m_replace->setVisible(!m_result);
    m_replace->setDefault(!m_result);
    // Needs all four: no run in progress, a chosen device, no lock and an old device that is still
    // paired. With a device chosen but a read-only reason set, the button is off and its tip is
    // built from that reason.
    m_replace->setEnabled(!m_working && m_newId && !readOnly && oldPaired);
    KitLook::setTip(m_replace, ReplaceDevicePlan::replaceTip(readOnly, m_newId.has_value()));
}

void ReplaceDeviceSheet::askAndReplace()
{
    // The button's state, kept by refreshFooter(), is the gate here, so its conditions are not
    // written out a second time.
    if (!m_replace->isEnabled() || !m_store)
        return;
    // Both callbacks receive the sheet as an argument and capture nothing. The text is built from
    // the store and the checkbox as they are when the first one is called.
    ConfirmPrompt::open(
        this,
        [](const ReplaceDeviceSheet& sheet) {
            const StationRead* store = sheet.m_store.data();
            const std::optional<MobileDevice> old =
                store ? StationLookups::device(*store, sheet.m_oldMtUid) : std::nullopt;
            const std::optional<MobileDevice> fresh =
                store && sheet.m_newId ? StationLookups::device(*store, *sheet.m_newId) : std::nullopt;
            // If either device can no longer be looked up there is no plan to describe: the
            // message stays empty and the title uses the kept old name.
            const QString message =
                old && fresh
                    ? ReplaceDevicePlan::confirmText(
                          *fresh, ReplaceDevicePlan::plan(*store, *old, *fresh, sheet.m_unpair->isChecked()))
                    : QString();
            ConfirmPrompt prompt{ReplaceDevicePlan::confirmTitle(sheet.m_oldName), message,
                                 L("Tühista", "Cancel"), L("Asenda", "Replace")};
            prompt.destructive = true;
            return prompt;
        },
        [](ReplaceDeviceSheet& sheet, bool yes) {
            // The returned task is dropped on purpose of the call's form: a QCoro task starts at
            // once and runs on without a holder, so execute() has to guard its own lifetime.
            if (yes)
                sheet.execute();
        });
}

// Runs the replacement once per sheet: m_working bars a second start during the run and m_result
// bars one after it.
QCoro::Task<> ReplaceDeviceSheet::execute()
{
    // Tested again because the confirmation is answered later than askAndReplace() made its
    // checks.
    if (!m_newId || m_working || m_result || !m_store)
        co_return;
    // The sheet can be deleted while the coroutine waits, and this pointer is how it finds out.
    const QPointer<ReplaceDeviceSheet> self(this);
    // The id and the checkbox are copied before the wait, so a later change of the sheet's state
    // cannot alter what this run does or reports.
    const qint64 newId = *m_newId;
    const bool unpairOld = m_unpair->isChecked();
    const std::optional<MobileDevice> fresh = StationLookups::device(*m_store, newId);
    // The name is read before the run and is empty if the device is not found.
    const QString newName = fresh ? fresh->name() : QString();
    // Set before refresh(), so Replace and Cancel are already disabled and the spinner shows when
    // the run starts.
    m_working = true;
    refresh();
    const ReplaceOutcome done = co_await DeviceReplacement::replace(*m_writes, m_oldMtUid, newId, unpairOld);
    // No member may be touched before this test, not even to clear m_working.
    if (!self)
        co_return;
    m_working = false;
    m_succeeded = done.succeeded();
    // Looked up afresh, since the store may have changed during the run. If the device is gone,
    // the outcome text is made without a serial number.
    const std::optional<MobileDevice> now = m_store ? StationLookups::device(*m_store, newId) : std::nullopt;
    // Setting m_result makes the outcome final: refresh() goes to page 2, and this sheet cannot
    // replace again.
    m_result = ReplaceDevicePlan::outcome(
        m_succeeded, m_oldName, now ? std::optional(now->serial()) : std::nullopt, newName, done.text);
    m_outcome->setText(*m_result);
    // Label and success are captured by value, so the callback does not reach into the sheet when
    // it draws the symbol at the current scale.
    UIScale::track(m_outcomeSymbol, "symbol", [symbol = m_outcomeSymbol, succeeded = m_succeeded] {
        SymbolGlyph::show(symbol,
                          succeeded ? QStringLiteral("checkmark.circle.fill")
                                    : QStringLiteral("exclamationmark.triangle.fill"),
                          succeeded ? KitColors::green() : KitColors::orange(), UIScale::px(symbol, 15));
    });
    if (!m_succeeded)
        KitLook::setSignalColor(m_outcome, KitColors::orange());
    // Refreshes before the signal, so whoever hears replaced() finds the sheet already showing its
    // outcome.
    refresh();
    Q_EMIT replaced();
}

void ReplaceDeviceSheet::reject()
{
    // Esc and closing the window both come through here in a QDialog, so disabling the Cancel
    // button alone would not keep the sheet open.
    if (m_working)
        return; // the run cannot be stopped halfway
    QDialog::reject();
}

// ---- ReplaceDeviceSheetHost ----------------------------------------------------------

ReplaceDeviceSheetHost::ReplaceDeviceSheetHost(StationWrites* writes, QWidget* page)
    : QObject(page)
    , m_writes(writes)
    , m_page(page)
{
    // Connects first and then calls follow() once itself, as a request made before this page
    // existed sends no further signal.
    connect(&DeviceMemory::shared(), &DeviceMemory::replaceRequestChanged, this,
            &ReplaceDeviceSheetHost::follow);
    follow();
}

namespace {

// Name of the property that ties a sheet to its request: presentReplace() writes the request's id,
// follow() compares it.
const char* const kRequest = "replaceRequest";

/// The sheet for the replace request `request` over `window`; the request
/// is cleared as the sheet ends. It lies over the window and outlives the
/// page a switch of the language makes anew: it comes back in the new words
/// with the device chosen and the unpairing as it was, unless it is replacing
/// or shows how the replacement ended.
ReplaceDeviceSheet* presentReplace(StationWrites* writes, QUuid request, qint64 mtUid, QWidget* window)
{
    auto* sheet = new ReplaceDeviceSheet(writes, mtUid, window);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setProperty(kRequest, request);
    // Clears the request only if it is still this sheet's own: when the sheet of request A ends
    // while memory already holds B, the ids differ and B stays. A renewed sheet leaves the request
    // alone, because its successor still serves it.
    QObject::connect(sheet, &QDialog::finished, sheet, [sheet, request] {
        DeviceMemory& memory = DeviceMemory::shared();
        if (!SheetRenewal::renewed(sheet) && memory.replaceRequest() &&
            memory.replaceRequest()->id == request)
            memory.setReplaceRequest(std::nullopt);
    });
    SheetOverlay::present(sheet, window);
    SheetRenewal::follow(
        sheet,
        [sheet, writes = QPointer<StationWrites>(writes), request, mtUid,
         window = QPointer<QWidget>(window)]() -> QDialog* {
            // Without a station or window there is nothing to build on, and a running or finished
            // replacement belongs to this sheet alone, so no successor is made.
            if (!writes || !window || sheet->working() || sheet->result())
                return nullptr;
            // The successor goes through the same function and so gets its own clearing and
            // renewal, which lets a second language switch work like the first.
            ReplaceDeviceSheet* next = presentReplace(writes.data(), request, mtUid, window);
            // Replaces the successor's own preselection, even with no choice if the user had
            // cleared it. This call rebuilds the plan, as does the next one if it changes the box.
            next->choose(sheet->newId());
            next->unpairBox()->setChecked(sheet->unpairBox()->isChecked());
            return next;
        },
        [](QDialog*) {});
    return sheet;
}

} // namespace

// Opens a sheet when the request is for this host's station, no sheet of the host is open and the
// request has not been shown here before. Otherwise it does nothing, so it may be called at any
// time.
void ReplaceDeviceSheetHost::follow()
{
    const std::optional<ReplaceDeviceRequest>& request = DeviceMemory::shared().replaceRequest();
    if (!request || !m_writes || !m_page || request->storeId != StationIdentity::id(m_writes->read()) ||
        m_sheet || request->id == m_shown)
        return;
    // Noted before the sheet opens, so a change signal arriving meanwhile does not open a second
    // one. A new request has another id and passes.
    m_shown = request->id;
    // The page made anew by a switch of the language finds the request's sheet open already.
    for (ReplaceDeviceSheet* open : m_page->window()->findChildren<ReplaceDeviceSheet*>()) {
        // A closed sheet may still be a child of the window until its deferred deletion, so only a
        // visible one is taken over.
        if (open->isVisible() && open->property(kRequest).toUuid() == request->id) {
            m_sheet = open;
            return;
        }
    }
    // The window is the parent rather than the page, which lets the sheet outlive the page.
    m_sheet = presentReplace(m_writes.data(), request->id, request->mtUid, m_page->window());
}
