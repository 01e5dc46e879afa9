#include "ui/families/shure/ShureReceiverView.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SystemCounts.h"
#include "ui/families/PlanningAwareInspector.h"
#include "ui/families/TileManagerKeepAlive.h"
#include "ui/kit/chrome/AdaptiveGridLayout.h"
#include "ui/kit/chrome/AdaptiveHeader.h"
#include "ui/kit/chrome/BannerGap.h"
#include "ui/kit/chrome/CentredText.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/SheetOverlay.h"
#include "ui/kit/controls/SystemAccessPicker.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/input/DeleteKeyCatcher.h"
#include "ui/kit/input/RubberBandSelection.h"
#include "ui/kit/meters/ChannelStripKit.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/KeptWork.h"
#include "ui/shell/ShellSlots.h"

#include <QApplication>
#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QLabel* pageText(const QString& text, double relative, QFont::Weight weight = QFont::Normal,
                 bool secondary = false)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    UIScale::followText(label, relative, weight);
    if (secondary)
        KitLook::followSecondary(label);
    return label;
}

QLabel* pageSymbol(const QString& symbol, double points, QPalette::ColorRole role = QPalette::WindowText)
{
    auto* label = new QLabel;
    UIScale::track(label, [label, symbol, points, role] {
        SymbolGlyph::show(label, symbol, role, UIScale::px(label, points));
    });
    return label;
}

QToolButton* pageSymbolButton(const QString& symbol)
{
    auto* button = new QToolButton;
    button->setAutoRaise(true);
    UIScale::track(button, [button, symbol] {
        const int side = UIScale::px(button, 16);
        button->setIcon(SymbolGlyph::icon(symbol, QPalette::ButtonText));
        button->setIconSize(QSize(side, side));
    });
    return button;
}

} // namespace

ShureReceiverView::ShureReceiverView(Spec spec, QWidget* parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
{
}

void ShureReceiverView::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    m_banner = new QWidget;
    m_banner->setObjectName(QStringLiteral("accessBanner"));
    m_banner->setAutoFillBackground(true);
    auto* bannerRow = new QHBoxLayout(m_banner);
    m_bannerSymbol = new QLabel;
    m_bannerText = pageText(QString(), UIScale::kCallout);
    m_bannerText->setWordWrap(true);
    bannerRow->addWidget(m_bannerSymbol);
    bannerRow->addWidget(m_bannerText, 1);
    UIScale::track(m_banner, [this, bannerRow] {
        bannerRow->setContentsMargins(UIScale::px(this, 20), UIScale::px(this, 6), UIScale::px(this, 20),
                                      UIScale::px(this, 6));
        QPalette palette = m_banner->palette();
        palette.setColor(QPalette::Window, KitColors::withAlpha(palette.color(QPalette::Highlight), 0.08));
        m_banner->setPalette(palette);
    });
    column->addWidget(m_banner);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    m_content = new QStackedWidget;
    m_empty = buildEmptyState();
    m_working = buildWorkingArea();
    m_content->addWidget(m_empty);
    m_content->addWidget(m_working);
    column->addWidget(m_content, 1);

    // One viewer of the family while the page is on screen.
    new TileManagerKeepAlive(m_spec.kind, this);
    new DeleteKeyCatcher(this, [this] { return removeSelected(); });

    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, [this](const QString& raw) {
        if (raw == OtherSystemKind(m_spec.kind).rawValue())
            refreshAccess();
    });
    refreshAccess();
    refresh();
    keepWork();
}

void ShureReceiverView::keepWork()
{
    // A switch that makes the window anew keeps the selection, and the
    // sheets open over the page open again over the new one in the new
    // words, with what was typed into them.
    KeptWork::keepPage(this, {KeptWork::Page::familyPage, OtherSystemKind(m_spec.kind).rawValue()},
                       {.selected = [this] { return m_selection; },
                        .select = [this](const QSet<QString>& ids) { setSelection(ids); },
                        .sheets = {{QStringLiteral("add"),
                                    [this] { return m_addSheet.data(); },
                                    {},
                                    [this](const QVariant&) {
                                        showAddSheet();
                                        return m_addSheet.data();
                                    }},
                                   {QStringLiteral("log"),
                                    [this] { return m_logSheet.data(); },
                                    {},
                                    [this](const QVariant&) {
                                        showLogSheet();
                                        return m_logSheet.data();
                                    }}}});
}

ShureReceiverView::~ShureReceiverView() = default;

StripSize ShureReceiverView::stripSize(qint64 raw)
{
    return raw == 0 ? StripSize::compact : raw == 2 ? StripSize::large : StripSize::normal;
}

int ShureReceiverView::columnWidth(qint64 raw)
{
    return raw == 0 ? 100 : raw == 2 ? 160 : 128;
}

qint64 ShureReceiverView::stripSizeRaw() const
{
    const UserDefaults& defaults = UserDefaults::standard();
    return defaults.contains(m_spec.stripSizeKey) ? defaults.integer(m_spec.stripSizeKey) : 1;
}

bool ShureReceiverView::inspectorShown() const
{
    const UserDefaults& defaults = UserDefaults::standard();
    return defaults.contains(m_spec.inspectorKey) ? defaults.boolValue(m_spec.inspectorKey) : true;
}

// ---- building ------------------------------------------------------------------------------------

QWidget* ShureReceiverView::buildHeader()
{
    auto* titles = new QWidget;
    auto* titleRow = new QHBoxLayout(titles);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->addWidget(pageText(m_spec.title, UIScale::kTitle2, QFont::Bold));
    titleRow->addWidget(new SystemAccessPicker(m_spec.kind, OtherSystems::shared()));
    m_count = pageText(QString(), 1.0, QFont::Normal, true);
    m_count->setObjectName(QStringLiteral("count"));
    titleRow->addWidget(m_count);

    auto* controls = new QWidget;
    auto* controlRow = new QHBoxLayout(controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    auto* receivers = new QPushButton(L("Vastuvõtjad…", "Receivers…"));
    UIScale::track(receivers, [receivers] {
        const int side = UIScale::px(receivers, 12);
        receivers->setIcon(SymbolGlyph::icon(QStringLiteral("plus"), QPalette::ButtonText));
        receivers->setIconSize(QSize(side, side));
    });
    KitLook::setTip(receivers, m_spec.receiversTip);
    connect(receivers, &QPushButton::clicked, this, &ShureReceiverView::showAddSheet);
    m_receivers = receivers;
    controlRow->addWidget(receivers);

    auto* sizes = new QWidget;
    auto* sizeRow = new QHBoxLayout(sizes);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    sizeRow->setSpacing(0);
    auto* group = new QButtonGroup(sizes);
    group->setExclusive(true);
    for (const StripSize size : StripSize::allCases()) {
        auto* segment = new QToolButton;
        segment->setText(size.label());
        segment->setCheckable(true);
        group->addButton(segment, size.rawValue());
        sizeRow->addWidget(segment);
        m_sizeButtons.append(segment);
    }
    connect(group, &QButtonGroup::idClicked, this, [this](int raw) { setStripSizeRaw(raw); });
    controlRow->addWidget(sizes);

    m_more = pageSymbolButton(QStringLiteral("ellipsis.circle"));
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    auto* menu = new QMenu(m_more);
    menu->addAction(L("Värskenda kõik", "Refresh all"), this, [this] { refreshAll(); });
    menu->addAction(L("Käskude logi…", "Command log…"), this, &ShureReceiverView::showLogSheet);
    m_more->setMenu(menu);
    // The menu's entry that opens a sheet over the page.
    SheetOpener::mark(m_more, [this] { showLogSheet(); });
    controlRow->addWidget(m_more);

    auto* toggle = pageSymbolButton(QStringLiteral("sidebar.right"));
    KitLook::setTip(toggle, L("Inspektor paremal (näita / peida)", "Inspector on the right (show / hide)"));
    connect(toggle, &QToolButton::clicked, this, [this] { setInspectorShown(!inspectorShown()); });
    m_inspectorToggle = toggle;
    controlRow->addWidget(toggle);

    auto* header = new AdaptiveHeader(titles, controls);
    SheetOverlay::markHeader(header);
    UIScale::track(header, [header] {
        header->setContentsMargins(UIScale::px(header, 20), UIScale::px(header, 10), UIScale::px(header, 20),
                                   UIScale::px(header, 10));
    });
    return header;
}

QWidget* ShureReceiverView::buildEmptyState()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("emptyState"));
    auto* outer = new QVBoxLayout(page);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    QLabel* symbol = pageSymbol(m_spec.emptySymbol, 40, QPalette::PlaceholderText);
    column->addWidget(symbol, 0, Qt::AlignHCenter);
    column->addWidget(pageText(m_spec.emptyTitle, 1.0, QFont::DemiBold), 0, Qt::AlignHCenter);
    CentredText::add(column, pageText(m_spec.emptyHint, 1.0, QFont::Normal, true), 460);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(L("Lisa vastuvõtjaid…", "Add receivers…"));
    add->setObjectName(QStringLiteral("addReceivers"));
    connect(add, &QPushButton::clicked, this, &ShureReceiverView::showAddSheet);
    auto* simulator = new QPushButton(m_spec.simulatorButton);
    simulator->setObjectName(QStringLiteral("addSimulator"));
    connect(simulator, &QPushButton::clicked, this, [this] { addSimulator(); });
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(simulator);
    buttons->addStretch(1);
    column->addLayout(buttons);
    UIScale::track(page, [page, column] { column->setSpacing(UIScale::px(page, 10)); });
    outer->addLayout(column);
    outer->addStretch(1);
    return page;
}

QWidget* ShureReceiverView::buildWorkingArea()
{
    auto* area = new QWidget;
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(m_spec.gridName + QStringLiteral("Area"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StripColorScheme::apply(m_scroll);
    m_gridBox = new QWidget;
    m_gridBox->setObjectName(m_spec.gridName);
    m_grid = new AdaptiveGridLayout(m_gridBox);
    m_scroll->setWidget(m_gridBox);
    StripColorScheme::paintBackdrop(m_scroll);
    UIScale::track(m_scroll, [this] {
        const int pad = UIScale::px(this, 12);
        m_grid->setContentsMargins(pad, pad, pad, pad);
    });
    m_gridBox->installEventFilter(this);
    m_scroll->viewport()->installEventFilter(this);
    row->addWidget(m_scroll, 1);

    m_band = new RubberBandSelection(m_gridBox, m_spec.gridName);
    m_band->setStartArea(m_scroll->viewport());
    m_band->getSelection = [this] { return m_selection; };
    m_placed = std::make_unique<ShureStripGrid<ChannelStripFrame>>(
        m_grid,
        [this](const QString& id) {
            ChannelStripFrame* strip = makeStrip(stripSize(stripSizeRaw()), m_gridBox);
            strip->setAcceptDrops(true);
            strip->installEventFilter(this);
            m_stripIds.insert(strip, id);
            m_band->reportStrip(strip, id);
            return strip;
        },
        [this](const QString& id) {
            m_stripIds.remove(m_placed->strip(id));
            m_band->removeStrip(id);
        });
    m_band->setSelection = [this](const StripIdSet& ids) { setSelection(ids); };

    m_inspectorColumn = new QWidget;
    auto* inspectorRow = new QHBoxLayout(m_inspectorColumn);
    inspectorRow->setContentsMargins(0, 0, 0, 0);
    inspectorRow->setSpacing(0);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    inspectorRow->addWidget(divider);
    m_planningInspector = new PlanningAwareInspector(m_spec.kind, makeInspector());
    UIScale::track(m_planningInspector,
                   [this] { m_planningInspector->setFixedWidth(UIScale::px(m_planningInspector, 330)); });
    inspectorRow->addWidget(m_planningInspector);
    row->addWidget(m_inspectorColumn);
    m_inspectorColumn->setVisible(inspectorShown());
    return area;
}

QWidget* ShureReceiverView::gridArea() const
{
    return m_gridBox;
}

// ---- showing -------------------------------------------------------------------------------------

void ShureReceiverView::refreshAccess()
{
    const bool on = OtherSystems::shared().isEnabled(m_spec.kind);
    const SystemAccess access = OtherSystems::shared().access(m_spec.kind);
    BannerGap::setShown(m_banner, !on || access != SystemAccess::online);
    const bool viewOnly = on && access == SystemAccess::viewOnly;
    m_bannerText->setText(
        viewOnly
            ? L("View only: tasemed ja olek uuenevad, aga seadmetesse midagi ei saadeta (Identify töötab).",
                "View only: levels and status update, but nothing is sent to the devices (Identify works).")
            : m_spec.offlineText);
    SymbolGlyph::show(m_bannerSymbol, viewOnly ? QStringLiteral("eye") : QStringLiteral("moon"),
                      QPalette::WindowText, UIScale::px(this, 14));
    m_count->setText(SystemCounts::of(m_spec.kind).text());
}

void ShureReceiverView::refresh()
{
    m_count->setText(SystemCounts::of(m_spec.kind).text());
    const QStringList deviceIds = receiverIds();
    m_content->setCurrentWidget(deviceIds.isEmpty() ? m_empty : m_working);
    const QList<Channel> channels = this->channels();

    // Pruning only when the receivers themselves changed, not their values.
    if (deviceIds != m_deviceIdsShown) {
        m_deviceIdsShown = deviceIds;
        QSet<QString> kept;
        for (const Channel& c : channels)
            if (m_selection.contains(c.id))
                kept.insert(c.id);
        if (kept != m_selection)
            setSelection(kept);
    }

    const qint64 raw = stripSizeRaw();
    const StripSize size = stripSize(raw);
    for (QAbstractButton* b : std::as_const(m_sizeButtons))
        b->setChecked(m_sizeButtons.indexOf(b) == int(size));
    const int width = columnWidth(raw);
    m_grid->setColumns(width, width, 6, 6);

    m_placed->place(channels);
    showStrips(size);
    for (const Channel& c : channels)
        m_placed->strip(c.id)->setSelected(m_selection.contains(c.id));
}

void ShureReceiverView::setSelection(const QSet<QString>& ids)
{
    if (ids == m_selection)
        return;
    m_selection = ids;
    showSelection();
}

void ShureReceiverView::showSelection()
{
    for (auto it = m_placed->strips().cbegin(); it != m_placed->strips().cend(); ++it)
        it.value()->setSelected(m_selection.contains(it.key()));
    showInspector(m_selection);
    m_planningInspector->setChannelIds(m_selection);
}

void ShureReceiverView::setStripSizeRaw(qint64 raw)
{
    UserDefaults::standard().set(m_spec.stripSizeKey, raw);
    refresh();
}

void ShureReceiverView::setInspectorShown(bool shown)
{
    UserDefaults::standard().set(m_spec.inspectorKey, shown);
    m_inspectorColumn->setVisible(shown);
}

QStringList ShureReceiverView::stripIds() const
{
    return m_placed->ids();
}

ChannelStripFrame* ShureReceiverView::stripFrame(const QString& id) const
{
    return m_placed->strip(id);
}

bool ShureReceiverView::showsEmptyState() const
{
    return m_content->currentWidget() == m_empty;
}

QString ShureReceiverView::bannerText() const
{
    return m_banner->isVisibleTo(this) ? m_bannerText->text() : QString();
}

QString ShureReceiverView::countText() const
{
    return m_count->text();
}

// ---- the rules of the grid -----------------------------------------------------------------------

std::optional<ShureReceiverView::Channel> ShureReceiverView::channel(const QString& id) const
{
    for (const Channel& c : channels())
        if (c.id == id)
            return c;
    return std::nullopt;
}

bool ShureReceiverView::online() const
{
    return OtherSystems::shared().isEnabled(m_spec.kind) &&
           OtherSystems::shared().access(m_spec.kind) == SystemAccess::online;
}

void ShureReceiverView::click(const QString& id, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
        QSet<QString> ids = m_selection;
        if (!ids.remove(id))
            ids.insert(id);
        setSelection(ids);
    } else {
        setSelection({id});
    }
}

QStringList ShureReceiverView::targetIds(const QString& id) const
{
    if (!m_selection.contains(id))
        return {id};
    QStringList out;
    for (const Channel& c : channels())
        if (m_selection.contains(c.id))
            out.append(c.id);
    return out;
}

QStringList ShureReceiverView::deviceIds(const QStringList& channelIds) const
{
    QStringList out;
    for (const QString& id : channelIds) {
        const std::optional<Channel> c = channel(id);
        if (c && !out.contains(c->deviceId))
            out.append(c->deviceId);
    }
    return out;
}

bool ShureReceiverView::removeSelected()
{
    if (m_selection.isEmpty() || m_removal || m_addSheet)
        return false;
    QStringList selected;
    for (const Channel& c : channels())
        if (m_selection.contains(c.id))
            selected.append(c.id);
    const std::optional<OtherDeviceRemoval> request =
        OtherDeviceRemoval::build(m_spec.kind, deviceIds(selected));
    if (!request)
        return false;
    askRemoval(request->ids());
    return m_removal != nullptr;
}

void ShureReceiverView::askRemoval(const QStringList& ids)
{
    if (m_removal)
        return;
    const ShellSlots::RemovalSheetFactory& present = ShellSlots::shared().removalSheet;
    if (const std::optional<OtherDeviceRemoval> request = OtherDeviceRemoval::build(m_spec.kind, ids);
        request && present)
        m_removal = present(*request, this);
}

QMenu* ShureReceiverView::stripMenu(const QString& id, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QList<Channel> targets;
    const QStringList ids = targetIds(id);
    for (const QString& t : ids)
        if (const std::optional<Channel> c = channel(t))
            targets.append(*c);
    const std::optional<Channel> clicked = channel(id);

    menu->addAction(QStringLiteral("Identify"), this, [this, targets] {
        for (const Channel& c : targets)
            identifyChannel(c.deviceId, c.index);
    });
    QAction* receiver = menu->addAction(L("Identify vastuvõtja", "Identify receiver"), this, [this, clicked] {
        if (clicked)
            identifyReceiver(clicked->deviceId);
    });
    receiver->setEnabled(clicked.has_value());
    menu->addSeparator();
    const bool allMuted = !targets.isEmpty() && std::all_of(targets.cbegin(), targets.cend(),
                                                            [](const Channel& c) { return c.mute == true; });
    QAction* mute = menu->addAction(allMuted ? QStringLiteral("Unmute") : QStringLiteral("Mute"), this,
                                    [this, targets, allMuted] {
                                        for (const Channel& c : targets)
                                            muteChannel(c.deviceId, c.index, !allMuted);
                                    });
    mute->setEnabled(online());
    menu->addSeparator();
    const QStringList devices = deviceIds(ids);
    const QString removal =
        devices.size() < 2
            ? L("Eemalda seade…", "Remove device…")
            : L("Eemalda valitud (%1 seadet)…", "Remove selected (%1 devices)…").arg(devices.size());
    menu->addAction(removal, this, [this, devices] { askRemoval(devices); });
    return menu;
}

void ShureReceiverView::drop(const QString& id, const QString& onto)
{
    move(id, onto);
}

void ShureReceiverView::showAddSheet()
{
    if (m_addSheet)
        return;
    m_addSheet = makeAddSheet();
    presentSheet(m_addSheet);
}

void ShureReceiverView::showLogSheet()
{
    if (m_logSheet)
        return;
    m_logSheet = makeLogSheet();
    presentSheet(m_logSheet);
}

void ShureReceiverView::presentSheet(QDialog* sheet)
{
    // As every sheet: at the interface size, fitted to its room, not zoomed with the page beneath.
    UIScaleController::shared().addRoot(sheet, true);
    SheetOverlay::present(sheet, this);
}

// ---- input ---------------------------------------------------------------------------------------

bool ShureReceiverView::eventFilter(QObject* watched, QEvent* event)
{
    auto* strip = qobject_cast<ChannelStripFrame*>(watched);
    if (!strip || !m_stripIds.contains(strip)) {
        // Free space of the grid: a plain click there clears the selection.
        const bool press = event->type() == QEvent::MouseButtonPress;
        const bool release = event->type() == QEvent::MouseButtonRelease;
        if ((press || release) && (watched == m_gridBox || (m_scroll && watched == m_scroll->viewport()))) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (press && mouse->button() == Qt::LeftButton) {
                m_freePress = mouse->globalPosition().toPoint();
            } else if (release && mouse->button() == Qt::LeftButton && m_freePress) {
                const bool still = (mouse->globalPosition().toPoint() - *m_freePress).manhattanLength() <
                                   QApplication::startDragDistance();
                m_freePress.reset();
                if (still && !(mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
                    setSelection({});
            }
        }
        return QWidget::eventFilter(watched, event);
    }
    const QString id = m_stripIds.value(strip);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_pressed = strip;
        m_pressAt = mouse->position().toPoint();
        m_pressModifiers = mouse->modifiers();
        m_dragging = false;
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_pressed != strip || m_dragging || !(mouse->buttons() & Qt::LeftButton))
            break;
        if ((mouse->position().toPoint() - m_pressAt).manhattanLength() < QApplication::startDragDistance())
            return true;
        m_dragging = true;
        auto* drag = new QDrag(strip);
        auto* data = new QMimeData;
        data->setText(id);
        drag->setMimeData(data);
        drag->setPixmap(strip->grab());
        drag->exec(Qt::MoveAction);
        m_pressed = nullptr;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || m_pressed != strip)
            break;
        m_pressed = nullptr;
        if (!m_dragging)
            click(id, m_pressModifiers | mouse->modifiers());
        return true;
    }
    case QEvent::ContextMenu: {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        QMenu* menu = stripMenu(id, this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(menuEvent->globalPos());
        return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasText())
            drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* dropEvent = static_cast<QDropEvent*>(event);
        const QStringList texts = dropEvent->mimeData()->text().split(u'\n', Qt::SkipEmptyParts);
        if (!texts.isEmpty())
            drop(texts.first(), id);
        dropEvent->acceptProposedAction();
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}
