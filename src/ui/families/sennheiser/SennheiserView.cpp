/*
 * Builds one page that shows the channels of several Sennheiser families together, with an
 * inspector pane beside them. Clicks, band drags and header buttons only write to m_model; its
 * signals come back to refresh() or to the two lighter refreshes for the selection and the
 * inspector. refresh() compares a layout key to decide whether the sections are built anew or the
 * existing strips are updated in place. The strips come from each family's FamilyStripViews, which
 * are started after the page shows and stopped after it hides or when it is destroyed. Strip
 * pointers are held raw in m_strips, so that map must be emptied whenever the widgets are deleted.
 */
#include "ui/families/sennheiser/SennheiserView.h"

#include "foundation/families/AppSection.h"
#include "ui/kit/scale/KitText.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SystemCounts.h"
#include "shell/AppModel.h"
#include "ui/families/FamilyViewRegistry.h"
#include "ui/families/sennheiser/SennheiserMixedInspector.h"
#include "ui/families/sennheiser/SennheiserPlanningBar.h"
#include "ui/families/sennheiser/SennheiserViews.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/chrome/FlowRowLayout.h"
#include "ui/kit/chrome/PlainLabel.h"
#include "ui/kit/controls/SystemAccessPicker.h"
#include "ui/kit/input/DeleteKeyCatcher.h"
#include "ui/kit/input/RubberBandSelection.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/ShellSlots.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/shell/ShellTip.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Dynamic property that ties a strip widget to its channel id; eventFilter() reads it back to
// learn which channel was hit. A widget without it yields an empty id and its events pass through.
constexpr auto kStripIdProperty = "sennChannelId";

QFrame* sennDivider(QWidget* parent, QFrame::Shape shape)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Any kind other than d6000 gets the microphone symbol, so a further strip kind would need its own
// case here to look different.
QString sennSymbol(OtherSystemKind kind)
{
    return kind == OtherSystemKind::d6000 ? QStringLiteral("dot.radiowaves.left.and.right")
                                          : QStringLiteral("mic.and.signal.meter");
}

QString sennOpenPageText(OtherSystemKind kind)
{
    return L("Ava " + kind.title() + " leht", "Open " + kind.title() + " page");
}

} // namespace

// The widgets are built first, then the signals connected, then the first refresh() run, because
// refresh() uses the header, the band, the section column and the pane without checking that they
// exist.
SennheiserView::SennheiserView(AppModel* app, QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_model(SennheiserViews::pageSources())
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildHeader(column);
    column->addWidget(sennDivider(this, QFrame::HLine));
    m_bar = new SennheiserPlanningBar(this);
    column->addWidget(m_bar);
    column->addWidget(sennDivider(this, QFrame::HLine));

    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    StripColorScheme::apply(m_scroll);
    m_content = new QWidget(m_scroll);
    m_sections = new QVBoxLayout(m_content);
    m_scroll->setWidget(m_content);
    StripColorScheme::paintBackdrop(m_scroll);
    UIScale::track(m_scroll, [this] {
        const int pad = UIScale::px(this, 12);
        m_sections->setContentsMargins(pad, pad, pad, pad);
        m_sections->setSpacing(UIScale::px(this, 18));
    });
    // Clicks on the free space between strips arrive here and clear the selection, see
    // eventFilter().
    m_content->installEventFilter(this);
    m_band = new RubberBandSelection(m_content, QStringLiteral("sennGrid"));
    m_band->setStartArea(m_scroll->viewport());
    // The band keeps no selection of its own: it reads and writes the model's, so clicks, band and
    // inspector work on the same set.
    m_band->getSelection = [this] { return m_model.selection(); };
    m_band->setSelection = [this](const StripIdSet& ids) { m_model.setSelection(ids); };
    row->addWidget(m_scroll, 1);
    m_divider = sennDivider(this, QFrame::VLine);
    row->addWidget(m_divider);
    m_pane = new QWidget(this);
    UIScale::track(m_pane, [this] { m_pane->setFixedWidth(UIScale::px(this, 330)); });
    m_paneLayout = new QVBoxLayout(m_pane);
    m_paneLayout->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_pane);
    column->addLayout(row, 1);

    // A new selection changes neither header nor sections, so only the strip marks and the
    // inspector are brought up to date.
    connect(&m_model, &SennheiserPageModel::selectionChanged, this, [this] {
        refreshSelection();
        refreshInspector();
    });
    connect(&m_model, &SennheiserPageModel::settingsChanged, this, [this] { refresh(); });
    connect(&m_model, &SennheiserPageModel::removalChanged, this, &SennheiserView::presentRemoval);
    // Requested through m_refresh, not called directly: the buttons in allOffPart() trigger this
    // signal's source, and a refresh() run straight from their click could delete the button that
    // is still emitting.
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, [this] { m_refresh.request(); });
    for (const OtherSystemKind kind : SennheiserPageModel::stripKinds()) {
        if (const FamilyStripViews* views = SennheiserViews::strips(kind))
            views->watch(this, [this] { m_refresh.request(); });
    }
    new DeleteKeyCatcher(this, [this] { return m_model.removeSelected(); });
    // Set before the first refresh(), which then finds the device key unchanged and does not
    // prune.
    m_deviceKey = m_model.deviceKey();
    refresh();
    // A switch that makes the window anew keeps the selection.
    if (const QSet<QString> kept =
            KeptWork::keepSelection(this, {KeptWork::Page::hubPage, HubPage(HubPage::sennheiser).rawValue()},
                                    [this] { return m_model.selection(); });
        !kept.isEmpty())
        m_model.setSelection(kept);
}

// Stops what is still started. The deferred stop in hideEvent() uses this object as its context
// and never runs once the page is gone; if it ran earlier, m_started is empty and nothing is
// stopped twice.
SennheiserView::~SennheiserView()
{
    // What stopping the families makes them announce reaches no page that goes.
    disconnect(&m_model, nullptr, this, nullptr);
    for (const OtherSystemKind kind : std::as_const(m_started)) {
        if (const FamilyStripViews* views = SennheiserViews::strips(kind))
            views->stop();
    }
}

// The cast relies on buildHeader() giving m_pickerRow a plain QBoxLayout; arrangePickers() and
// refreshHeader() depend on the same.
bool SennheiserView::pickersInOneRow() const
{
    return static_cast<QBoxLayout*>(m_pickerRow->layout())->direction() == QBoxLayout::LeftToRight;
}

QDialog* SennheiserView::removalSheet() const
{
    return m_removalSheet;
}

QWidget* SennheiserView::stripArea() const
{
    return m_content;
}

// Builds the fixed parts of the header and leaves the picker row empty; refreshHeader() fills it
// and sets the checked states.
void SennheiserView::buildHeader(QVBoxLayout* column)
{
    auto* header = new QWidget(this);
    auto* rows = new QVBoxLayout(header);
    auto* top = new QHBoxLayout;
    top->addWidget(
        PlainLabel::make(QStringLiteral("Sennheiser"), header, UIScale::kTitle2, false, QFont::Bold));
    top->addStretch(1);

    // Makes one exclusive row of checkable buttons and appends them to the given list. The lambda
    // captures locals by reference, so it may only be used inside buildHeader(); connect() stores
    // its own copy of pick.
    auto segments = [&](QList<QAbstractButton*>& into, const QStringList& texts,
                        const std::function<void(int)>& pick) {
        auto* box = new QWidget(header);
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        auto* group = new QButtonGroup(box);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            auto* segment = new QToolButton(box);
            segment->setText(texts.at(i));
            segment->setCheckable(true);
            // The position serves as button id, so idClicked hands pick an index into the list the
            // texts came from.
            group->addButton(segment, int(i));
            line->addWidget(segment);
            into.append(segment);
        }
        // idClicked comes from clicks, not from setChecked(), so refreshHeader() can set the
        // checked button without writing back to the model.
        connect(group, &QButtonGroup::idClicked, this, pick);
        top->addWidget(box);
        return box;
    };
    QStringList filters;
    for (const SennheiserFilter filter : SennheiserFilter::allCases())
        filters.append(filter.title());
    QWidget* filterBox = segments(m_filterButtons, filters, [this](int at) {
        // The index is turned into a filter through allCases(); an index outside the list falls
        // back to all.
        m_model.setFilterRaw(SennheiserFilter::allCases().value(at, SennheiserFilter::all).rawValue());
    });
    ShellTip::set(filterBox, L("Näita kõiki või ühte tüüpi", "Show all or one type"));
    QStringList sizes;
    for (const StripSize size : StripSize::allCases())
        sizes.append(size.label());
    // Unlike the filter, the index is passed on as the raw value itself. This holds only while
    // StripSize::allCases() lists the sizes in raw value order from 0; refreshHeader() compares
    // index and raw value in the same way.
    segments(m_sizeButtons, sizes, [this](int at) { m_model.setStripSizeRaw(at); });

    m_inspectorButton = new QToolButton(header);
    m_inspectorButton->setAutoRaise(true);
    KitLook::followPalette(m_inspectorButton, [button = m_inspectorButton] {
        button->setIcon(ShellSymbol::icon(QStringLiteral("sidebar.right"),
                                          button->palette().color(QPalette::ButtonText), 16));
    });
    ShellTip::set(m_inspectorButton,
                  L("Inspektor paremal (näita / peida)", "Inspector on the right (show / hide)"));
    // Only the model is changed here; refreshHeader() shows or hides the pane and its divider from
    // it.
    connect(m_inspectorButton, &QToolButton::clicked, this,
            [this] { m_model.setInspectorShown(!m_model.inspectorShown()); });
    top->addWidget(m_inspectorButton);
    rows->addLayout(top);

    // Must exist before the scale callback below is registered, since that callback calls
    // arrangePickers(), which uses this row's layout.
    m_pickerRow = new QWidget(header);
    auto* pickers = new QBoxLayout(QBoxLayout::LeftToRight, m_pickerRow);
    pickers->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(m_pickerRow);
    column->addWidget(header);
    UIScale::track(header, [this, rows, top] {
        rows->setContentsMargins(UIScale::px(this, 20), UIScale::px(this, 10), UIScale::px(this, 20),
                                 UIScale::px(this, 10));
        rows->setSpacing(UIScale::px(this, 6));
        top->setSpacing(UIScale::px(this, 12));
        arrangePickers();
    });
}

// Brings buttons, pane and pickers in line with the model. The pickers are made anew only when
// their kinds change, so an ordinary refresh leaves a picker in use alone.
void SennheiserView::refreshHeader()
{
    const SennheiserFilter filter = m_model.filter();
    const QList<SennheiserFilter> filters = SennheiserFilter::allCases();
    for (qsizetype i = 0; i < m_filterButtons.size(); ++i)
        m_filterButtons.at(i)->setChecked(filters.at(i) == filter);
    const StripSize size = m_model.stripSize();
    for (qsizetype i = 0; i < m_sizeButtons.size(); ++i)
        m_sizeButtons.at(i)->setChecked(i == size.rawValue());
    m_divider->setVisible(m_model.inspectorShown());
    m_pane->setVisible(m_model.inspectorShown());

    // The count check forces the first build: with no kinds to show, the new list equals the empty
    // m_pickerKinds, yet the row still lacks its stretch. Afterwards the stretch alone keeps the
    // count above 0.
    const QList<OtherSystemKind> kinds = m_model.pickerKinds();
    if (kinds == m_pickerKinds && m_pickerRow->layout()->count() > 0)
        return;
    m_pickerKinds = kinds;
    QLayout* line = m_pickerRow->layout();
    // takeAt() hands over the item but not its widget, so both are deleted. For the stretch item
    // widget() is null and the delete does nothing.
    while (QLayoutItem* item = line->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const OtherSystemKind kind : kinds) {
        auto* entry = new QWidget(m_pickerRow);
        auto* parts = new QHBoxLayout(entry);
        parts->setContentsMargins(0, 0, 0, 0);
        UIScale::track(entry, [this, parts] { parts->setSpacing(UIScale::px(this, 4)); });
        parts->addWidget(PlainLabel::make(kind.title(), entry, UIScale::kCallout, true));
        parts->addWidget(new SystemAccessPicker(kind, OtherSystems::shared(), entry));
        static_cast<QBoxLayout*>(line)->addWidget(entry, 0, Qt::AlignLeft);
    }
    static_cast<QBoxLayout*>(line)->addStretch(1);
    arrangePickers();
}

void SennheiserView::arrangePickers()
{
    // One row while the pickers fit beside each other, else one per line.
    auto* line = static_cast<QBoxLayout*>(m_pickerRow->layout());
    // Adds up each picker's preferred width plus a gap, the last one included. For hints of 200
    // and 220 at a scale where px() leaves values unchanged, wanted is 214 + 234 = 448, so one row
    // needs a page at least 488 wide.
    int wanted = 0;
    for (int i = 0; i < line->count(); ++i) {
        if (QWidget* entry = line->itemAt(i)->widget())
            wanted += entry->sizeHint().width() + UIScale::px(this, 14);
    }
    // The 40 covers the header's left and right margins of 20 each, set in buildHeader().
    const bool fits = wanted <= width() - UIScale::px(this, 40);
    line->setDirection(fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    line->setSpacing(UIScale::px(this, fits ? 14 : 6));
}

void SennheiserView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangePickers();
}

// Lists what decides which widgets the sections hold: strip size, shown kinds, their channel ids
// in order, and whether all is off. With size 1 and one shown kind k holding channels a and b, it
// starts "1", "k+", "a", "b". Anything that adds, removes or reorders strips must appear here, or
// refresh() would keep the old ones; a changed value inside a strip must not, or every update
// would rebuild the page.
QStringList SennheiserView::layoutKey() const
{
    QStringList key{QString::number(m_model.stripSizeRaw())};
    for (const OtherSystemKind kind : FamilyLabels::wsm()) {
        key.append(kind.rawValue() + (m_model.showsSection(kind) ? u'+' : u'-'));
        const FamilyStripViews* views = SennheiserViews::strips(kind);
        if (views && m_model.showsSection(kind))
            key.append(views->channelIds());
    }
    key.append(m_model.allOff() ? QStringLiteral("off") : QStringLiteral("on"));
    return key;
}

// Pruning comes first, so that header, sections and inspector are all drawn from a model already
// cut down to the present devices.
void SennheiserView::refresh()
{
    const QStringList devices = m_model.deviceKey();
    if (devices != m_deviceKey) {
        // Stored before prune(), so a signal from it that leads back into refresh() finds the key
        // equal and does not prune again. m_layoutKey is stored before the rebuild in the same
        // way.
        m_deviceKey = devices;
        m_model.prune();
    }
    refreshHeader();
    const QStringList key = layoutKey();
    if (key != m_layoutKey) {
        m_layoutKey = key;
        rebuildSections();
    } else {
        // Same layout, so the strips stay and take new values in place. Each family is handed the
        // whole map, strips of other kinds included.
        for (const OtherSystemKind kind : SennheiserPageModel::stripKinds()) {
            if (const FamilyStripViews* views = SennheiserViews::strips(kind))
                views->updateStrips(m_strips);
        }
    }
    // Done after either path, because a count text can change while the channel ids stay the same.
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
        if (const std::optional<OtherSystemKind> kind = OtherSystemKind::fromRaw(it.key()))
            it.value()->setText(SystemCounts::of(*kind).text());
    }
    refreshSelection();
    refreshInspector();
}

// Deletes all sections and builds them from the model. Pointers into the old widgets are dropped
// before the widgets themselves, so nothing that runs during the deletion can reach a dead strip
// through m_strips.
void SennheiserView::rebuildSections()
{
    ++m_builds;
    for (const QString& id : std::as_const(m_stripIds))
        m_band->removeStrip(id);
    m_strips.clear();
    m_stripIds.clear();
    m_hints.clear();
    m_counts.clear();
    m_sectionKinds.clear();
    m_turnOn.clear();
    m_allOff = nullptr;
    while (QLayoutItem* item = m_sections->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // A kind needs both a shown section and registered views; stripSection() dereferences the
    // views without checking again.
    for (const OtherSystemKind kind : SennheiserPageModel::stripKinds()) {
        if (m_model.showsSection(kind) && SennheiserViews::strips(kind)) {
            m_sections->addWidget(stripSection(kind, m_content));
            m_sectionKinds.append(kind);
        }
    }
    // The l6000 section has no channel strips: it comes whole from the family's hubSection, always
    // follows the strip sections, and is left out when content() returns null.
    const OtherSystemKind chargers = OtherSystemKind::l6000;
    const FamilyViews* chargerViews = FamilyViewRegistry::shared().views(chargers);
    if (m_model.showsSection(chargers) && chargerViews && chargerViews->hubSection) {
        if (QWidget* section = chargerViews->hubSection->content(m_model.chargerTileWidth(),
                                                                 m_model.chargerSizeStep(), m_app)) {
            // content() is not given a parent, so the section is put under m_content here and is
            // deleted with the other sections at the next rebuild.
            section->setParent(m_content);
            m_sections->addWidget(section);
            m_sectionKinds.append(chargers);
        }
    }
    if (m_model.allOff())
        m_sections->addWidget(allOffPart(m_content));
    // Takes the spare height, so few sections stay at the top instead of spreading out.
    m_sections->addStretch(1);
}

// Makes the heading and the strip grid of one kind, and records its label, hint and strips in the
// maps that refresh() uses later. The kind must have registered strip views.
QWidget* SennheiserView::stripSection(OtherSystemKind kind, QWidget* parent)
{
    const FamilyStripViews& views = *SennheiserViews::strips(kind);
    auto* section = new QWidget(parent);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    UIScale::track(section, [this, column, head] {
        column->setSpacing(UIScale::px(this, 8));
        head->setSpacing(UIScale::px(this, 8));
    });
    head->addWidget(new ShellSymbol(sennSymbol(kind), KitColors::secondary, 14, section));
    head->addWidget(PlainLabel::make(kind.title(), section, UIScale::kTitle3, false, QFont::Bold));
    QLabel* count = PlainLabel::make(SystemCounts::of(kind).text(), section, 1.0, true);
    m_counts.insert(kind.rawValue(), count);
    head->addWidget(count);
    head->addStretch(1);
    auto* open = new QPushButton(sennOpenPageText(kind), section);
    open->setFlat(true);
    ShellTip::set(open, L("Tüübi leht: kõik seaded, grupid ja eriasjad",
                          "The type's page: all settings, groups and extras"));
    connect(open, &QPushButton::clicked, this, [this, kind] { openPage(kind); });
    head->addWidget(open);
    column->addLayout(head);

    // Without channels the section holds a hint in place of the grid. The first channel to appear
    // changes layoutKey(), and the rebuild that follows replaces the hint.
    const QStringList ids = views.channelIds();
    if (ids.isEmpty()) {
        const QString keys =
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F).toString(QKeySequence::NativeText);
        QLabel* hint =
            PlainLabel::make(L("Seadmeid pole – Lisa seadmeid… (offline) või Otsi võrgust (" + keys + ")",
                               "No devices – Add devices… (offline) or Find on the network (" + keys + ")"),
                             section, UIScale::kCallout, true);
        hint->setWordWrap(true);
        m_hints.insert(kind.rawValue(), hint);
        column->addWidget(hint);
        return section;
    }
    auto* grid = new QWidget(section);
    auto* layout = new AdaptiveGridLayout(grid);
    const int width = m_model.columnWidth();
    layout->setColumns(width, width, 6, 6);
    layout->setContentsMargins(0, 0, 0, 0);
    const StripSize size = m_model.stripSize();
    for (const QString& id : ids) {
        // A null strip is skipped altogether: its id enters neither the band, m_strips nor
        // m_stripIds, so the three stay in step.
        ChannelStripFrame* strip = views.strip(id, size, grid);
        if (!strip)
            continue;
        strip->setSelected(m_model.selection().contains(id));
        strip->setProperty(kStripIdProperty, id);
        strip->installEventFilter(this);
        layout->addWidget(strip);
        // Each strip reported here is taken out again by id at the start of rebuildSections(),
        // which goes through m_stripIds.
        m_band->reportStrip(strip, id);
        m_strips.insert(id, strip);
        m_stripIds.append(id);
    }
    column->addWidget(grid);
    return section;
}

QWidget* SennheiserView::allOffPart(QWidget* parent)
{
    m_allOff = new QWidget(parent);
    auto* column = new QVBoxLayout(m_allOff);
    UIScale::track(m_allOff, [this, column] {
        const int pad = UIScale::px(this, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(this, 8));
    });
    column->addWidget(PlainLabel::make(
        L("Ükski Sennheiseri süsteem pole sisse lülitatud.", "No Sennheiser system is turned on."), m_allOff,
        1.0, false, QFont::Bold));
    // One row while it fits; a narrow strip area takes the rest below.
    auto* buttons = new FlowRowLayout;
    buttons->setGaps(6, 6);
    for (const OtherSystemKind kind : FamilyLabels::wsm()) {
        auto* button = new QPushButton(L("Lülita sisse: ", "Turn on: ") + kind.title(), m_allOff);
        // One click both enables the kind and sets its access to view-only. The page itself is not
        // touched here; it follows through accessChanged.
        connect(button, &QPushButton::clicked, this, [kind] {
            OtherSystems::shared().setEnabled(true, kind);
            OtherSystems::shared().setAccess(SystemAccess::viewOnly, kind);
        });
        buttons->addWidget(button);
        m_turnOn.append(button);
    }
    column->addLayout(buttons);
    return m_allOff;
}

// Sets the mark on every strip, selected or not, so strips that left the selection lose theirs.
void SennheiserView::refreshSelection()
{
    const QSet<QString>& selection = m_model.selection();
    for (auto it = m_strips.cbegin(); it != m_strips.cend(); ++it)
        it.value()->setSelected(selection.contains(it.key()));
}

// Picks one of three panes: the mixed inspector, a family's own, or a help text when neither
// applies. m_inspectorFor and m_inspectorIds remember what the present one was made for.
void SennheiserView::refreshInspector()
{
    QString wanted;
    const SennheiserPageModel::Inspector choice = m_model.inspector();
    const std::optional<OtherSystemKind> kind = m_model.inspectorKind();
    if (choice == SennheiserPageModel::Inspector::mixed)
        wanted = QStringLiteral("mixed");
    else if (choice == SennheiserPageModel::Inspector::single && kind)
        wanted = kind->rawValue();
    // refresh() comes here on every update, so an inspector that still fits must survive, or input
    // under way in it would be lost. Adding a channel of the same kind changes the ids and makes
    // the family inspector anew; adding one of another kind switches to "mixed", where later
    // changes only pass new ids.
    if (m_inspector && wanted == m_inspectorFor) {
        if (wanted == QLatin1String("mixed")) {
            static_cast<SennheiserMixedInspector*>(m_inspector)->setChannelIds(m_model.shownSelection());
            return;
        }
        // A family's inspector follows its family; a new selection makes it anew.
        if (!kind || m_inspectorIds == m_model.selection())
            return;
    }
    // Deleting also takes the widget out of m_paneLayout, and is harmless for the null pointer of
    // the first call. Each branch below assigns a new one.
    delete m_inspector;
    m_inspectorFor = wanted;
    m_inspectorIds = m_model.selection();
    if (wanted == QLatin1String("mixed")) {
        m_inspector = new SennheiserMixedInspector(m_model.shownSelection(), m_pane);
    } else if (kind) {
        m_inspector = SennheiserViews::strips(*kind)->inspector(m_model.selection(), m_pane);
    } else {
        m_inspector = new QWidget(m_pane);
        auto* column = new QVBoxLayout(m_inspector);
        UIScale::track(m_inspector, [this, column] {
            const int pad = UIScale::px(this, 14);
            column->setContentsMargins(pad, pad, pad, pad);
            column->setSpacing(UIScale::px(this, 8));
        });
        column->addWidget(
            PlainLabel::make(L("Inspektor", "Inspector"), m_inspector, 1.0, false, QFont::Bold));
        QLabel* text =
            PlainLabel::make(L("Vali kanal (klõps, Ctrl-klõps, Shift-klõps või kastiga). Ühe tüübi "
                               "kanalitel on kõik seaded; eri tüüpe "
                               "korraga valides saad muuta nime, sagedust ja mute’i.",
                               "Select a channel (click, Ctrl-click, Shift-click or drag a box). "
                               "Channels of one type show all settings; "
                               "selecting different types lets you edit name, frequency and mute."),
                             m_inspector, UIScale::kCallout, true);
        text->setWordWrap(true);
        column->addWidget(text);
        column->addStretch(1);
    }
    m_paneLayout->addWidget(m_inspector);
}

// Does nothing when the page was made without an AppModel.
void SennheiserView::openPage(OtherSystemKind kind)
{
    if (m_app)
        m_app->setOtherSystem(kind);
}

void SennheiserView::showStripMenu(const QString& id, const QPoint& globalPos)
{
    // Opened, not waited in: the page may be made anew while it is up, and take it along.
    auto* menu = new QMenu(this);
    // The menu outlives this function, so it frees itself on closing; as a child of the page it
    // also goes when the page does.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // An entry with empty text stands for a separator. connect() copies the action, so the
    // temporary list may end with the loop.
    for (const SennheiserPageModel::MenuEntry& entry :
         m_model.menu(id, [this](OtherSystemKind kind) { openPage(kind); })) {
        if (entry.text.isEmpty())
            menu->addSeparator();
        else
            connect(menu->addAction(KitText::buttonText(entry.text)), &QAction::triggered, this,
                    entry.action);
    }
    menu->popup(globalPos);
}

// Shows one confirmation at a time; a change that arrives while a sheet is up is ignored. The
// model's pending removal must end on every path: when the sheet finishes, or at once if the
// devices give no request or there is no factory or sheet.
void SennheiserView::presentRemoval()
{
    if (!m_model.removal() || m_removalSheet)
        return;
    // The confirmation lists the devices' names as they are when it shows.
    const std::optional<OtherDeviceRemoval> request =
        OtherDeviceRemoval::build(m_model.removal()->kind, m_model.removal()->ids);
    const ShellSlots::RemovalSheetFactory& factory = ShellSlots::shared().removalSheet;
    m_removalSheet = factory && request ? factory(*request, this) : nullptr;
    if (m_removalSheet)
        connect(m_removalSheet, &QDialog::finished, this, [this] { m_model.removalDone(); });
    else
        m_model.removalDone();
}

// Starts the enabled families one event loop turn later. If the page is hidden again before that,
// m_viewing is false and nothing starts.
void SennheiserView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_viewing)
        return;
    m_viewing = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_viewing)
            return;
        for (const OtherSystemKind kind : SennheiserPageModel::stripKinds()) {
            const FamilyStripViews* views = SennheiserViews::strips(kind);
            // m_started keeps starts and stops paired. On a hide and show within one turn, the
            // hide timer sees m_viewing true and stops nothing, and this check then prevents a
            // second start.
            if (views && OtherSystems::shared().isEnabled(kind) && !m_started.contains(kind)) {
                views->start();
                m_started.append(kind);
            }
        }
    });
}

void SennheiserView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_viewing = false;
    // Deferred like the start, so a page that is hidden and shown again at once keeps its families
    // running.
    QTimer::singleShot(0, this, [this] {
        if (m_viewing)
            return;
        // Every start is balanced, also when the family was switched off meanwhile.
        for (const OtherSystemKind kind : std::as_const(m_started)) {
            if (const FamilyStripViews* views = SennheiserViews::strips(kind))
                views->stop();
        }
        // Emptied so that neither the destructor nor a later hide stops the same families again,
        // and the next show can start them.
        m_started.clear();
    });
}

// Watches the strip area and every strip. Strips are looked up by property and in m_strips, so a
// widget no longer listed there is treated like any other.
bool SennheiserView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content) {
        // The end of a band is no click on the free space.
        if (event->type() == QEvent::MouseButtonRelease && !m_band->drewBand())
            m_model.setSelection({});
        // Not consumed, so the strip area still handles its own mouse events.
        return false;
    }
    const QString id = watched->property(kStripIdProperty).toString();
    if (id.isEmpty() || !m_strips.contains(id))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // While a band is being drawn, a release over a strip ends the band and must not count as
        // a click on that strip.
        if (mouse->button() == Qt::LeftButton && !m_band->bandRect()) {
            const Qt::KeyboardModifiers mods = mouse->modifiers();
            // Ctrl or Meta sets the first flag and Shift the second; both can be set in one click,
            // and the model decides what they do to the selection.
            m_model.click(id, mods & (Qt::ControlModifier | Qt::MetaModifier), mods & Qt::ShiftModifier);
        }
        // Taken here: passed on, it would reach the strip area and clear the selection.
        return true;
    }
    // Consumed as well, so the event does not travel on to the parent widgets. The global position
    // is passed because popup() expects screen coordinates.
    if (event->type() == QEvent::ContextMenu) {
        showStripMenu(id, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
