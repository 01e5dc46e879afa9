/*
 * Builds the dialog from stacked panels inside a scroll area and keeps every control a mirror of
 * CreateLinkForm, which holds the state. User input travels one way: a control's signal calls a
 * setter on the form, the form emits changed, and sync writes the form's values back into the
 * widgets. Changes in the station store and in the app settings end in the same sync, so it has to
 * be repeatable and must not set off the control signals again. The constructor builds the widgets
 * first, then connects them, lets the form appear and only then sets m_appeared, which is the
 * switch that lets sync touch anything.
 */
#include "ui/zadezavu/links/CreateLinkSheet.h"

#include "foundation/settings/AppSettings.h"
#include "ui/kit/chrome/ActivitySpinner.h"
#include "ui/kit/chrome/BigDisclosureHeader.h"
#include "ui/kit/chrome/NameComboBox.h"
#include "ui/kit/controls/SheetButtons.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/KitText.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/links/LinkModePicker.h"
#include "ui/zadezavu/links/LinkPanel.h"
#include "zadezavu/shell/links/CreateLinkForm.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationRouting.h"
#include "zadezavu/store/StationWrites.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Sizes in points before scaling; applyMetrics turns them into pixels and cuts them to the screen.
constexpr double kSheetWidthPt = 560;
constexpr double kSheetHeightPt = 660;

// QLabel guesses the text format by default, so a device or port name that looks like markup would
// be rendered as rich text. Plain text shows such names literally.
QLabel* sheetCaption(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

// A null writes is accepted here: the store is then null too, and the places that use m_store test
// it first. The form is made in the initialiser list because buildModeSection already reads modes
// from it.
CreateLinkSheet::CreateLinkSheet(StationWrites* writes, QWidget* parent)
    : QDialog(parent)
    , m_store(writes ? &writes->read() : nullptr)
    , m_writes(writes)
    , m_form(new CreateLinkForm(writes, this))
{
    setObjectName(QStringLiteral("createLinkSheet"));
    // Blocks input to the parent window while the sheet is open, not to the whole application.
    setWindowModality(Qt::WindowModal);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* titleBox = new QVBoxLayout;
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("title"));
    titleBox->addWidget(m_title);
    layout->addLayout(titleBox);

    // The sections scroll when Advanced and a long result list do not fit.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body takes the width of the viewport, so word-wrapped labels reflow and vertical
    // scrolling is enough.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    auto* sections = new QVBoxLayout(body);
    scroll->setWidget(body);
    layout->addWidget(scroll, 1);
    // Each call appends a panel below the earlier ones, so the order of the calls below is the
    // order on screen. The lambda captures locals by reference and must not outlive the
    // constructor.
    const auto addSection = [&]() {
        auto* panel = new LinkPanel(0.04, true, body);
        sections->addWidget(panel);
        m_sections << panel;
        return panel;
    };

    // 1. direction, device, existing link
    QFormLayout* firstForm = buildDeviceSection(addSection());
    // 2. mode, RF channel, free capacity, port
    QFormLayout* secondForm = buildModeSection(addSection());
    // 3. advanced
    QVBoxLayout* advanced = nullptr;
    // Fills advanced with the inner layout, which the scaling callback below needs for its
    // spacing; the returned layout is the outer one that takes the margins.
    QVBoxLayout* thirdLayout = buildAdvancedSection(addSection(), advanced);
    // 4. result
    m_result = addSection();
    // Works on m_result directly, so the panel has to be assigned before this call.
    QVBoxLayout* resultLayout = buildResultSection();
    // Takes up the spare height, so the panels keep to the top when the content is shorter than
    // the view.
    sections->addStretch(1);

    QHBoxLayout* bar = buildFooter();
    layout->addLayout(bar);

    // Needs all the widgets above to exist, since it connects to them by pointer.
    connectControls();

    // Holds all sizes that depend on the scale, so a new scale is applied in one place. The
    // captured layouts belong to the sheet's own widgets. It ends in applyMetrics, whose sync does
    // nothing until m_appeared is set.
    UIScale::track(this, [this, layout, titleBox, sections, firstForm, secondForm, thirdLayout, advanced,
                          resultLayout, bar] {
        const int margin = UIScale::px(this, 20);
        titleBox->setContentsMargins(margin, margin, margin, UIScale::px(this, 12));
        sections->setContentsMargins(margin, 0, margin, 0);
        sections->setSpacing(UIScale::px(this, 12));
        bar->setContentsMargins(margin, margin, margin, margin);
        bar->setSpacing(UIScale::px(this, 10));
        const int inner = UIScale::px(this, 12);
        // The casts give the braced list one element type; form layouts and box layouts would not
        // deduce to a common one.
        for (QLayout* l : {static_cast<QLayout*>(firstForm), static_cast<QLayout*>(secondForm),
                           static_cast<QLayout*>(thirdLayout), static_cast<QLayout*>(resultLayout)})
            l->setContentsMargins(inner, inner, inner, inner);
        for (QFormLayout* f : {firstForm, secondForm}) {
            f->setHorizontalSpacing(UIScale::px(this, 10));
            f->setVerticalSpacing(UIScale::px(this, 8));
        }
        advanced->setSpacing(UIScale::px(this, 8));
        m_title->setFont(UIScale::textFont(this, 22.0 / 13.0, QFont::Bold));
        m_customBody->setFont(KitText::steadyDigits(UIScale::textFont(this, 12.0 / 13.0)));
        // With a fixed height a long request body scrolls inside the editor instead of stretching
        // the section.
        m_customBody->setFixedHeight(UIScale::px(this, 70));
        m_close->setMinimumWidth(UIScale::px(this, 80));
        m_create->setMinimumWidth(UIScale::px(this, 100));
        m_note->setFont(UIScale::textFont(this, UIScale::kCaption));
        applyMetrics();
        layout->invalidate();
    });
    // The form is already connected to sync here, but any change it reports while appearing is
    // ignored because m_appeared is still false. The explicit sync afterwards draws the settled
    // state once.
    m_form->appear();
    m_appeared = true;
    sync();
}

// Creates the controls without texts; sync fills them in, which is also how a language change
// reaches them.
QFormLayout* CreateLinkSheet::buildDeviceSection(QWidget* first)
{
    auto* firstForm = new QFormLayout(first);
    firstForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    auto* directions = new QVBoxLayout;
    m_mic = new QRadioButton(first);
    m_mic->setObjectName(QStringLiteral("directionMic"));
    m_iem = new QRadioButton(first);
    m_iem->setObjectName(QStringLiteral("directionIem"));
    directions->addWidget(m_mic);
    directions->addWidget(m_iem);
    m_directionLabel = sheetCaption(first);
    firstForm->addRow(m_directionLabel, directions);
    m_device = new NameComboBox(first);
    m_device->setObjectName(QStringLiteral("device"));
    m_deviceLabel = sheetCaption(first);
    firstForm->addRow(m_deviceLabel, m_device);
    // Icon and text share one container, so sync can show or hide the whole warning with a single
    // call.
    m_warningRow = new QWidget(first);
    auto* warningLine = new QHBoxLayout(m_warningRow);
    warningLine->setContentsMargins(0, 0, 0, 0);
    m_warningIcon = new QLabel(m_warningRow);
    m_warning = sheetCaption(m_warningRow);
    m_warning->setObjectName(QStringLiteral("existingLinkWarning"));
    m_warning->setWordWrap(true);
    warningLine->addWidget(m_warningIcon, 0, Qt::AlignTop);
    warningLine->addWidget(m_warning, 1);
    firstForm->addRow(m_warningRow);
    return firstForm;
}

// The picker starts with the form's state from before appear and gets current values in sync. Its
// callback hands the chosen mode to the form, like the signal handlers in connectControls.
QFormLayout* CreateLinkSheet::buildModeSection(QWidget* second)
{
    auto* secondForm = new QFormLayout(second);
    secondForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_mode = new LinkModePicker(
        m_form->modeId(), m_form->modes(), m_form->deviceRFChannel(), std::nullopt, false, std::nullopt, {},
        [this](qint64 id) { m_form->setModeId(id); }, second);
    m_modeLabel = sheetCaption(second);
    secondForm->addRow(m_modeLabel, m_mode);
    m_rf = sheetCaption(second);
    m_rf->setObjectName(QStringLiteral("rfChannel"));
    m_rfCaption = sheetCaption(second);
    secondForm->addRow(m_rfCaption, m_rf);
    m_free = sheetCaption(second);
    m_free->setObjectName(QStringLiteral("freeCapacity"));
    m_freeCaption = sheetCaption(second);
    secondForm->addRow(m_freeCaption, m_free);
    m_port = new NameComboBox(second);
    m_port->setObjectName(QStringLiteral("port"));
    m_port->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_portLabel = sheetCaption(second);
    // The form layout stretches its fields; the trailing stretch takes that extra width so the
    // port box keeps the width of its contents.
    auto* portLine = new QHBoxLayout;
    portLine->addWidget(m_port);
    portLine->addStretch(1);
    secondForm->addRow(m_portLabel, portLine);
    return secondForm;
}

// The header stays visible in the outer layout, while the switch, editor and key field sit in
// m_advanced, the part that setAdvancedOpen shows and hides.
QVBoxLayout* CreateLinkSheet::buildAdvancedSection(QWidget* third, QVBoxLayout*& advanced)
{
    auto* thirdLayout = new QVBoxLayout(third);
    m_advancedTitle = sheetCaption(third);
    m_advancedHeader = new BigDisclosureHeader(m_advancedTitle, third);
    m_advancedHeader->setObjectName(QStringLiteral("advanced"));
    thirdLayout->addWidget(m_advancedHeader);
    m_advanced = new QWidget(third);
    advanced = new QVBoxLayout(m_advanced);
    advanced->setContentsMargins(0, 0, 0, 0);
    m_customSwitch = new QCheckBox(m_advanced);
    m_customSwitch->setObjectName(QStringLiteral("customBodySwitch"));
    advanced->addWidget(m_customSwitch);
    m_customBody = new QPlainTextEdit(m_advanced);
    m_customBody->setObjectName(QStringLiteral("customBody"));
    // Tab moves on to the next control instead of inserting a tab character, so the keyboard can
    // leave the editor.
    m_customBody->setTabChangesFocus(true);
    advanced->addWidget(m_customBody);
    auto* keyForm = new QFormLayout;
    m_portKey = new QLineEdit(m_advanced);
    m_portKey->setObjectName(QStringLiteral("portKey"));
    m_portKeyLabel = sheetCaption(m_advanced);
    keyForm->addRow(m_portKeyLabel, m_portKey);
    advanced->addLayout(keyForm);
    m_note = sheetCaption(m_advanced);
    m_note->setWordWrap(true);
    advanced->addWidget(m_note);
    thirdLayout->addWidget(m_advanced);
    m_advanced->hide();
    return thirdLayout;
}

// Requires m_result to be set. The section starts hidden, and syncSteps shows it once the form has
// steps.
QVBoxLayout* CreateLinkSheet::buildResultSection()
{
    m_result->setObjectName(QStringLiteral("result"));
    auto* resultLayout = new QVBoxLayout(m_result);
    m_resultTitle = sheetCaption(m_result);
    resultLayout->addWidget(m_resultTitle);
    m_stepRows = new QVBoxLayout;
    resultLayout->addLayout(m_stepRows);
    m_result->hide();
    return resultLayout;
}

// The spinner lives in a layout inside the Create button and is centred over it; sync blanks the
// button's text during a run so the two do not overlap.
QHBoxLayout* CreateLinkSheet::buildFooter()
{
    const SheetButtons foot = SheetButtons::make(this, {QString(), QString(), QString(), QString(),
                                                        QStringLiteral("close"), QStringLiteral("create")});
    QHBoxLayout* bar = foot.row;
    m_close = foot.cancel;
    m_create = foot.action;
    auto* createLine = new QHBoxLayout(m_create);
    createLine->setContentsMargins(0, 0, 0, 0);
    m_spinner = new ActivitySpinner(12, m_create);
    m_spinner->hide();
    createLine->addWidget(m_spinner, 0, Qt::AlignCenter);
    return bar;
}

// Signals that also fire on changes made by code (toggled, textChanged) need a blocker in sync.
// The activated and textEdited signals come from the user alone, so setting those controls from
// code does not reach the form through them.
void CreateLinkSheet::connectControls()
{
    connect(m_mic, &QRadioButton::toggled, this, [this](bool on) {
        // Switching direction toggles both radio buttons, one off and one on. Reacting to the one
        // going on makes a single setDirection call per switch.
        if (on)
            m_form->setDirection(CreateLinkForm::Direction::mic);
    });
    connect(m_iem, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            m_form->setDirection(CreateLinkForm::Direction::iem);
    });
    connect(m_device, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_device->itemData(index);
        // The "no device" entry carries an invalid QVariant, which becomes nullopt here; a plain
        // toLongLong would turn it into device id 0.
        m_form->setDeviceId(id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt);
    });
    connect(m_port, &QComboBox::activated, this,
            [this](int index) { m_form->setPort(m_port->itemData(index).toLongLong()); });
    connect(m_advancedHeader, &BigDisclosureHeader::expandedChanged, this, &CreateLinkSheet::setAdvancedOpen);
    connect(m_customSwitch, &QCheckBox::toggled, m_form, &CreateLinkForm::setUseCustomBody);
    connect(m_customBody, &QPlainTextEdit::textChanged, this,
            [this] { m_form->setCustomBody(m_customBody->toPlainText()); });
    connect(m_portKey, &QLineEdit::textEdited, m_form, &CreateLinkForm::setPortKeyOverride);
    connect(m_create, &QPushButton::clicked, this, &CreateLinkSheet::startCreate);
    connect(m_form, &CreateLinkForm::changed, this, &CreateLinkSheet::sync);
    // Without a store there is nothing to listen to, and the sheet follows the form and the
    // settings alone.
    if (m_store)
        StationChanges::hear(*m_store, StationRouting::routingKinds(), this, [this] { sync(); });
    // Texts and tips follow the language and the tooltip setting while open.
    connect(&AppSettings::shared(), &AppSettings::changed, this, &CreateLinkSheet::sync);
}

CreateLinkSheet::~CreateLinkSheet() = default;

// The cap works on each dimension by itself: if the scaled size is 560 by 660 and the screen shows
// 1280 by 600, the sheet becomes 560 by 600. With no known screen the wanted size stands. The
// closing sync redraws the pixmaps and fonts made for the old scale.
void CreateLinkSheet::applyMetrics()
{
    // Fixed in points, capped to what the main screen shows.
    QSize wanted(UIScale::px(this, kSheetWidthPt), UIScale::px(this, kSheetHeightPt));
    if (const std::optional<QSizeF> visible = UIScale::mainScreenVisible())
        wanted = wanted.boundedTo(visible->toSize());
    resize(wanted);
    sync();
}

void CreateLinkSheet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    sync();
}

// The icons are pixmaps painted in a fixed colour, so a change of colours does not reach them
// without a new sync. Events that arrive during construction are left to the constructor's own
// sync.
void CreateLinkSheet::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (KitLook::takesColoursAnew(this, event) && m_appeared)
        sync();
}

// Serves both the header's signal and direct callers, so it sets the header as well as the body
// and the two agree whichever side started the change.
void CreateLinkSheet::setAdvancedOpen(bool open)
{
    m_advancedHeader->setExpanded(open);
    m_advanced->setVisible(open);
}

// Reads the labels rather than the form, so it gives what the last syncSteps drew.
QStringList CreateLinkSheet::stepTexts() const
{
    QStringList texts;
    for (const QLabel* label : m_stepLabels)
        texts << label->text();
    return texts;
}

void CreateLinkSheet::startCreate()
{
    // The button's enabled state dates from the last sync, so the form is asked again at the
    // moment of the click.
    if (!m_form->canCreate())
        return;
    // The run owns itself: it goes on when the sheet closes.
    m_form->create();
}

// Compares the wanted entries with the shown ones and rebuilds the box when a count, text or id
// differs, so frequent syncs do not tear down an unchanged list. Index 0 is the "no device" entry.
void CreateLinkSheet::syncDevices()
{
    const QSignalBlocker blocker(m_device);
    QList<std::pair<QString, QVariant>> entries{{CreateLinkForm::noDeviceEntry(), QVariant()}};
    if (m_store) {
        for (const MobileDevice& device : m_store->devices())
            entries.append({CreateLinkForm::deviceEntry(device), device.id});
    }
    bool same = m_device->count() == entries.size();
    for (int i = 0; same && i < entries.size(); ++i)
        same = m_device->itemText(i) == entries.at(i).first && m_device->itemData(i) == entries.at(i).second;
    if (!same) {
        m_device->clear();
        for (const auto& [text, id] : entries)
            m_device->addItem(text, id);
    }
    const std::optional<qint64> chosen = m_form->deviceId();
    // With devices 7 and 9 the box holds none, 7, 9: a chosen 9 gives index 2, while a chosen 12
    // that is no longer listed gives -1 and the box shows index 0.
    const int at = chosen ? m_device->findData(*chosen) : 0;
    m_device->setCurrentIndex(at >= 0 ? at : 0);
}

// Same scheme as syncDevices, but the port texts come from the form, so a renamed port counts as a
// difference even when its number is the same.
void CreateLinkSheet::syncPorts()
{
    const QSignalBlocker blocker(m_port);
    const QList<qint64> ports = m_form->ports();
    bool same = m_port->count() == ports.size();
    for (int i = 0; same && i < ports.size(); ++i)
        same = m_port->itemData(i).toLongLong() == ports.at(i) &&
               m_port->itemText(i) == m_form->portEntry(ports.at(i));
    if (!same) {
        m_port->clear();
        for (const qint64 port : ports)
            m_port->addItem(m_form->portEntry(port), port);
    }
    // There is no fallback entry here: a port that is not in the list gives -1, which leaves the
    // box without a selection.
    m_port->setCurrentIndex(m_port->findData(m_form->port()));
}

// Rebuilds all rows from the form's steps, since a step's text, icon and tip can change while a
// run goes on.
void CreateLinkSheet::syncSteps()
{
    const QList<CreateLinkForm::Step>& steps = m_form->steps();
    m_result->setVisible(!steps.isEmpty());
    // takeAt hands over the layout item but not its widget, so both are disposed of. The row is
    // hidden at once because deleteLater keeps it alive until control returns to the event loop,
    // and it would otherwise show beside the new rows.
    while (QLayoutItem* item = m_stepRows->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    // The old labels are children of rows awaiting deletion, so the pointers have to go before
    // stepTexts can read them again.
    m_stepLabels.clear();
    for (const CreateLinkForm::Step& step : steps) {
        auto* row = new QWidget(m_result);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(this, line, 6);
        // step.ok is an optional bool with three states: no value is drawn in the secondary colour
        // with a dotted circle, true in green, false in red. The test for a value has to come
        // first, because *step.ok may not be read without one.
        const QColor color = !step.ok   ? KitColors::secondary(palette())
                             : *step.ok ? KitColors::green()
                                        : KitColors::red();
        const QString symbol = !step.ok   ? QStringLiteral("circle.dotted")
                               : *step.ok ? QStringLiteral("checkmark.circle.fill")
                                          : QStringLiteral("xmark.octagon.fill");
        auto* icon = new QLabel(row);
        icon->setPixmap(LinkSymbols::pixmap(this, symbol, color, 14));
        auto* text = sheetCaption(row);
        text->setWordWrap(true);
        text->setText(step.text);
        line->addWidget(icon, 0, Qt::AlignTop);
        line->addWidget(text, 1);
        KitLook::setTip(row, CreateLinkForm::stepTip(step.ok));
        m_stepRows->addWidget(row);
        m_stepLabels << text;
    }
}

// Writes the whole state of the form into the widgets. Controls whose signals would feed back into
// the form are blocked while they are set; without that, each sync could call a setter, raise
// changed and enter sync again.
void CreateLinkSheet::sync()
{
    if (!m_appeared)
        return;
    setWindowTitle(CreateLinkForm::title());
    m_title->setText(CreateLinkForm::title());

    // 1.
    m_directionLabel->setText(CreateLinkForm::directionLabel());
    m_mic->setText(CreateLinkForm::directionOption(CreateLinkForm::Direction::mic));
    m_iem->setText(CreateLinkForm::directionOption(CreateLinkForm::Direction::iem));
    {
        // Both blockers must be in place before either button is set, as checking one of these
        // auto-exclusive buttons also unchecks the other. Qt ignores unchecking the button that is
        // currently checked, so going from mic to iem takes effect on the second call, and the
        // reverse on the first.
        const QSignalBlocker micBlock(m_mic);
        const QSignalBlocker iemBlock(m_iem);
        m_mic->setChecked(m_form->direction() == CreateLinkForm::Direction::mic);
        m_iem->setChecked(m_form->direction() == CreateLinkForm::Direction::iem);
    }
    KitLook::setTip(m_mic, m_form->directionTip());
    KitLook::setTip(m_iem, m_form->directionTip());
    m_deviceLabel->setText(CreateLinkForm::deviceLabel());
    syncDevices();
    KitLook::setTip(m_device, CreateLinkForm::deviceTip());
    const std::optional<qint64> existing = m_form->existingLink();
    m_warningRow->setVisible(existing.has_value());
    if (existing) {
        m_warning->setText(m_form->existingLinkWarning(*existing));
        KitLook::setSignalColor(m_warning, KitColors::orange());
        m_warningIcon->setPixmap(
            LinkSymbols::pixmap(this, QStringLiteral("exclamationmark.triangle"), KitColors::orange(), 14));
        KitLook::setTip(m_warningRow, CreateLinkForm::existingLinkTip());
    }

    // 2.
    m_modeLabel->setText(CreateLinkForm::modeLabel());
    m_mode->update(m_form->modeId(), m_form->modes(), m_form->deviceRFChannel());
    m_mode->setFreeSlots(m_form->freeSlots());
    KitLook::setTip(m_mode, m_form->modeTip());
    m_rfCaption->setText(CreateLinkForm::rfLabel());
    m_rf->setText(m_form->rfText());
    m_freeCaption->setText(CreateLinkForm::freeLabel());
    // The form may have no figure for the free slots; caption and value then vanish together, so
    // no label is left without a value.
    const bool hasFree = m_form->freeSlots().has_value();
    m_freeCaption->setVisible(hasFree);
    m_free->setVisible(hasFree);
    m_free->setText(m_form->freeText());
    KitLook::setSignalColor(m_free, m_form->freeSlotsShort() ? std::optional<QColor>(KitColors::red())
                                                             : std::nullopt);
    KitLook::setTip(m_free, m_form->freeTip());
    m_portLabel->setText(m_form->portLabel());
    syncPorts();
    KitLook::setTip(m_port, m_form->portTip());

    // 3.
    m_advancedTitle->setText(CreateLinkForm::advancedTitle());
    m_customSwitch->setText(CreateLinkForm::customBodySwitch());
    {
        const QSignalBlocker block(m_customSwitch);
        m_customSwitch->setChecked(m_form->useCustomBody());
    }
    KitLook::setTip(m_customSwitch, m_form->customBodySwitchTip());
    // While the user types, the form already holds the same text and nothing is set. Setting it
    // regardless would put the cursor back to the start and clear the undo history on each
    // keystroke.
    if (m_customBody->toPlainText() != m_form->customBody()) {
        const QSignalBlocker block(m_customBody);
        m_customBody->setPlainText(m_form->customBody());
    }
    // With the switch off the body stays visible but cannot be edited.
    m_customBody->setEnabled(m_form->useCustomBody());
    KitLook::setTip(m_customBody, m_form->customBodyTip());
    m_portKeyLabel->setText(CreateLinkForm::portKeyLabel());
    // As long as the override is empty, the field shows the automatic key as a grey hint.
    m_portKey->setPlaceholderText(m_form->automaticPortKey());
    // Compared first because setText moves the cursor to the end. No blocker is needed, since
    // setText does not emit textEdited.
    if (m_portKey->text() != m_form->portKeyOverride())
        m_portKey->setText(m_form->portKeyOverride());
    KitLook::setTip(m_portKey, CreateLinkForm::portKeyTip());
    m_note->setText(CreateLinkForm::advancedNote());
    KitLook::followInk(m_note, KitColors::secondary);

    // 4.
    m_resultTitle->setText(CreateLinkForm::resultTitle());
    m_resultTitle->setFont(UIScale::textFont(this, 1.0, QFont::DemiBold));
    syncSteps();

    // bottom bar
    m_close->setText(m_form->closeLabel());
    KitLook::setTip(m_close, m_form->closeTip());
    // After a finished creation the button disappears, leaving the close button, whose label comes
    // from the form. During a run it stays visible with an empty text and the spinner in its
    // place.
    m_create->setVisible(!m_form->done());
    m_create->setEnabled(m_form->canCreate());
    m_create->setText(m_form->running() ? QString() : CreateLinkForm::createLabel());
    m_spinner->setVisible(m_form->running());
    KitLook::setTip(m_create, m_form->createTip());
    // Makes Enter close the sheet once the Create button is gone.
    if (m_form->done())
        m_close->setDefault(true);
}
