#include "ui/planning/AddDevicesWizard.h"

#include "foundation/settings/AppLanguage.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/input/DeleteKeyCatcher.h"
#include "ui/kit/input/TabNavigation.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/planning/PlanningText.h"
#include "ui/shell/SheetRenewal.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDropEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

constexpr int kIdRole = Qt::UserRole;

/// A line edit keeps its cursor in sight and a text set puts it at the end:
/// a long name filled in would show only its end while nobody edits it.
void showStart(QLineEdit* field)
{
    if (!field->hasFocus())
        field->setCursorPosition(0);
}

QString channelsText(qsizetype count)
{
    return QString::number(count) + L(" kanalit", " channels");
}

/// The allocation list: a device group dragged to another place moves the
/// device in the plan (which then lays the list out again), never an item
/// of the list on its own.
class AllocationTree final : public QTreeWidget
{
public:
    std::function<void(qsizetype, qsizetype)> onMove;

protected:
    void dropEvent(QDropEvent* event) override
    {
        QTreeWidgetItem* dragged = currentItem();
        while (dragged && dragged->parent())
            dragged = dragged->parent();
        QTreeWidgetItem* target = itemAt(event->position().toPoint());
        while (target && target->parent())
            target = target->parent();
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        if (!dragged || !onMove)
            return;
        const qsizetype from = indexOfTopLevelItem(dragged);
        qsizetype to = target ? indexOfTopLevelItem(target) : topLevelItemCount() - 1;
        if (target && dropIndicatorPosition() == QAbstractItemView::BelowItem && to < from)
            ++to;
        onMove(from, to);
    }
};

} // namespace

AddDevicesWizard::AddDevicesWizard(QList<OtherSystemKind> kinds, std::function<void()> onDone,
                                   const QList<OfflineModel>& testModels, int testStep, QWidget* parent)
    : AddDevicesWizard(std::make_shared<AddDevicesPlan>(std::move(kinds)), std::move(onDone), parent)
{
    m_plan->seed(testModels, testStep);
    rebuildDevices();
    showChoice();
    showStep();
}

AddDevicesWizard::AddDevicesWizard(std::shared_ptr<AddDevicesPlan> work, std::function<void()> onDone,
                                   QWidget* parent)
    : QDialog(parent)
    , m_plan(std::move(work))
    , m_onDone(std::move(onDone))
{
    setObjectName(QStringLiteral("addDevicesWizard"));
    // Scaled before its sizes are taken, which read the interface scale.
    UIScaleController::shared().addRoot(this, true);
    setWindowModality(Qt::WindowModal);
    setWindowTitle(L("Lisa seadmeid", "Add devices"));
    UIScale::track(this, [this] {
        setFixedSize(UIScale::px(this, 820), UIScale::px(this, 600));
        if (m_steps)
            showStep(); // the chips' text size
    });
    m_nameForm = new TabForm({}, this);
    m_propertyForm = new TabForm({}, this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    auto* topRule = new QFrame(this);
    topRule->setFrameShape(QFrame::HLine);
    column->addWidget(topRule);
    m_steps = new QStackedWidget(this);
    m_steps->addWidget(buildChooseStep());
    m_steps->addWidget(buildAllocationStep());
    m_steps->addWidget(buildPropertiesStep());
    column->addWidget(m_steps, 1);
    auto* bottomRule = new QFrame(this);
    bottomRule->setFrameShape(QFrame::HLine);
    column->addWidget(bottomRule);
    column->addWidget(buildFooter());

    AddDevicesPlan* plan = m_plan.get();
    connect(plan, &AddDevicesPlan::devicesChanged, this, &AddDevicesWizard::rebuildDevices);
    connect(plan, &AddDevicesPlan::deviceChanged, this, &AddDevicesWizard::showDevice);
    connect(plan, &AddDevicesPlan::selectionChanged, this, &AddDevicesWizard::showSelection);
    connect(plan, &AddDevicesPlan::stepChanged, this, &AddDevicesWizard::showStep);
    connect(plan, &AddDevicesPlan::choiceChanged, this, &AddDevicesWizard::showChoice);

    rebuildDevices();
    showChoice();
    showStep();
    // A switch of the language makes the wizard again in the new words on the same plan, at the same step.
    SheetRenewal::follow(this, [this] {
        disconnect(m_plan.get(), nullptr, this, nullptr);
        return new AddDevicesWizard(m_plan, std::exchange(m_onDone, {}), parentWidget());
    });
}

void AddDevicesWizard::finish()
{
    if (!m_plan->canAdd())
        return;
    m_plan->finish();
    if (m_onDone)
        m_onDone();
    accept();
}

void AddDevicesWizard::reject()
{
    if (m_onDone)
        m_onDone();
    QDialog::reject();
}

QLineEdit* AddDevicesWizard::field(const QString& id) const
{
    return m_fields.value(id);
}

// ---- building ------------------------------------------------------------------------------------

QWidget* AddDevicesWizard::buildHeader()
{
    const PlanningText::SheetHead head = PlanningText::sheetHead(L("Lisa seadmeid", "Add devices"), 8, this);
    QWidget* header = head.box;
    QVBoxLayout* column = head.lines;

    auto* chips = new QHBoxLayout;
    const QStringList labels{L("1. Vali seadmed", "1. Choose devices"), L("2. Paigutus", "2. Allocation"),
                             L("3. Omadused", "3. Properties")};
    for (int i = 0; i < labels.size(); ++i) {
        if (i > 0)
            chips->addWidget(
                PlanningText::symbol(QStringLiteral("chevron.right"), KitLook::secondary(header), 9));
        auto* chip = new QPushButton(labels.at(i), header);
        chip->setFlat(true);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFocusPolicy(Qt::NoFocus);
        connect(chip, &QPushButton::clicked, this, [this, i] { m_plan->setStep(i); });
        m_chips.append(chip);
        chips->addWidget(chip);
    }
    chips->addStretch(1);
    column->addLayout(chips);

    auto* explanation = PlanningText::label(
        L("Seadmed lisatakse offline seadmetena (planeeritud). Kui päris seadmed tulevad võrku, seo need: "
          "Seo "
          "päris seadmetega….",
          "The devices are added as offline (planned) devices. When the real devices come online, bind them: "
          "Bind to real devices…."),
        UIScale::kCaption, true, header);
    explanation->setWordWrap(true);
    column->addWidget(explanation);
    return header;
}

QWidget* AddDevicesWizard::buildChooseStep()
{
    auto* page = new QWidget(this);
    auto* row = new QHBoxLayout(page);
    UIScale::trackLayout(this, row, 12);

    // Models by family.
    auto* models = new QWidget(page);
    UIScale::track(models, [models] { models->setFixedWidth(UIScale::px(models, 330)); });
    auto* modelColumn = new QVBoxLayout(models);
    modelColumn->setContentsMargins(0, 0, 0, 0);
    modelColumn->addWidget(PlanningText::label(L("Saadaval", "Available"), UIScale::kTitle3, false));
    m_models = new QTreeWidget(models);
    m_models->setColumnCount(2);
    m_models->header()->hide();
    m_models->header()->setStretchLastSection(false);
    m_models->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_models->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_models->setRootIsDecorated(false);
    m_models->setAlternatingRowColors(true);
    m_models->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const OtherSystemKind kind : m_plan->kinds()) {
        auto* section = new QTreeWidgetItem(m_models, {kind.title()});
        section->setFlags(Qt::ItemIsEnabled);
        QFont bold = section->font(0);
        bold.setBold(true);
        section->setFont(0, bold);
        for (const OfflineModel& model : m_plan->catalog()) {
            if (model.kind != kind)
                continue;
            auto* item = new QTreeWidgetItem(section, {model.label, channelsText(model.channels)});
            item->setData(0, kIdRole, model.id());
            item->setForeground(1, KitLook::secondary(m_models));
        }
        section->setExpanded(true);
    }
    connect(m_models, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!m_syncing && item && item->parent())
            m_plan->setModelSelection(item->data(0, kIdRole).toString());
    });
    connect(m_models, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (!item || !item->parent())
            return;
        m_plan->setModelSelection(item->data(0, kIdRole).toString());
        if (const std::optional<OfflineModel> model = m_plan->model())
            m_plan->addModel(*model, 1);
    });
    modelColumn->addWidget(m_models, 1);

    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(PlanningText::label(L("Kogus", "Quantity"), 1.0, false));
    m_quantity = new QSpinBox(models);
    m_quantity->setRange(AddDevicesPlan::kMinCount, AddDevicesPlan::kMaxCount);
    connect(m_quantity, &QSpinBox::valueChanged, this, [this](int value) { m_plan->setCount(value); });
    quantityRow->addWidget(m_quantity);
    quantityRow->addStretch(1);
    modelColumn->addLayout(quantityRow);
    auto* prefixRow = new QHBoxLayout;
    prefixRow->addWidget(PlanningText::label(L("Nime algus", "Name prefix"), 1.0, false));
    m_prefix = new QLineEdit(models);
    connect(m_prefix, &QLineEdit::textEdited, this, [this](const QString& text) { m_plan->setPrefix(text); });
    prefixRow->addWidget(m_prefix, 1);
    modelColumn->addLayout(prefixRow);
    row->addWidget(models);

    // The arrows.
    auto* arrows = new QVBoxLayout;
    UIScale::trackLayout(this, arrows, 10);
    arrows->addStretch(1);
    m_addArrow = new QToolButton(page);
    m_addArrow->setIcon(SymbolGlyph::icon(QStringLiteral("arrow.right"), QPalette::ButtonText));
    KitLook::setTip(m_addArrow,
                    L("Lisa valitud mudel (kogus) paremale; topeltklõps mudelil lisab ühe",
                      "Add the chosen model (quantity) to the right; double-click a model adds one"));
    connect(m_addArrow, &QToolButton::clicked, this, [this] {
        if (const std::optional<OfflineModel> model = m_plan->model())
            m_plan->addModel(*model, m_plan->count());
    });
    m_removeArrow = new QToolButton(page);
    m_removeArrow->setIcon(SymbolGlyph::icon(QStringLiteral("arrow.left"), QPalette::ButtonText));
    KitLook::setTip(m_removeArrow,
                    L("Eemalda valitud seadmed nimekirjast", "Remove the selected devices from the list"));
    connect(m_removeArrow, &QToolButton::clicked, this, [this] { m_plan->removeChosen(); });
    for (QToolButton* arrow : {m_addArrow, m_removeArrow}) {
        UIScale::track(arrow, [arrow] { arrow->setFixedWidth(UIScale::px(arrow, 28)); });
        arrows->addWidget(arrow);
    }
    arrows->addStretch(1);
    row->addLayout(arrows);

    // The devices to add.
    auto* deviceColumn = new QVBoxLayout;
    deviceColumn->addWidget(
        PlanningText::label(L("Lisatavad seadmed", "Devices to add"), UIScale::kTitle3, false));
    m_deviceList = new QListWidget(page);
    m_deviceList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_deviceList->setAlternatingRowColors(true);
    connect(m_deviceList, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_syncing)
            return;
        QSet<QUuid> ids;
        for (const QListWidgetItem* item : m_deviceList->selectedItems())
            ids.insert(item->data(kIdRole).toUuid());
        m_plan->setListSelection(ids);
    });
    new DeleteKeyCatcher(m_deviceList, [this] {
        if (!isVisible() || m_steps->currentIndex() != 0 || m_plan->listSelection().isEmpty())
            return false;
        m_plan->removeChosen();
        return true;
    });
    deviceColumn->addWidget(m_deviceList, 1);
    m_emptyHint =
        PlanningText::label(L("Vali vasakult mudel ja vajuta →", "Choose a model on the left and press →"),
                            UIScale::kCaption, true, page);
    deviceColumn->addWidget(m_emptyHint);
    row->addLayout(deviceColumn, 1);
    return page;
}

QWidget* AddDevicesWizard::buildAllocationStep()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    column->addWidget(
        PlanningText::label(L("Seadmed ja nende kanalid. Muuda seadme nime; järjekorda muudad lohistades.",
                              "Devices and their channels. Edit a device name; drag to change the order."),
                            UIScale::kCallout, true, page));
    auto* tree = new AllocationTree;
    tree->onMove = [this](qsizetype from, qsizetype to) { m_plan->moveDevice(from, to); };
    tree->header()->hide();
    tree->setDragDropMode(QAbstractItemView::InternalMove);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        if (!m_syncing)
            m_plan->setCollapsed(item->data(0, kIdRole).toUuid(), false);
    });
    connect(tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        if (!m_syncing)
            m_plan->setCollapsed(item->data(0, kIdRole).toUuid(), true);
    });
    m_allocation = tree;
    column->addWidget(tree, 1);
    return page;
}

QWidget* AddDevicesWizard::buildPropertiesStep()
{
    auto* page = new QWidget(this);
    auto* column = new QVBoxLayout(page);
    auto* header = new QHBoxLayout;
    UIScale::trackLayout(this, header, 8);
    auto* explanation = PlanningText::label(
        L("Kanalite nimed ja sagedused (MHz). Vali seadmed vasakult märkeruudust.",
          "Channel names and frequencies (MHz). Select devices with the checkbox on the left."),
        UIScale::kCallout, true, page);
    header->addWidget(explanation, 1);
    m_copy = new QPushButton(L("Kopeeri omadused", "Copy properties"), page);
    KitLook::setTip(m_copy, L("Kopeerib valitud seadme kanalite nimed ja sagedused",
                              "Copies the selected device's channel names and frequencies"));
    connect(m_copy, &QPushButton::clicked, this, [this] { m_plan->copyProps(); });
    header->addWidget(m_copy);
    m_paste = new QPushButton(page);
    KitLook::setTip(m_paste,
                    L("Paneb kopeeritud nimed ja sagedused valitud seadmetele (kanalid järjekorras)",
                      "Applies the copied names and frequencies to the selected devices (channels in "
                      "order)"));
    connect(m_paste, &QPushButton::clicked, this, [this] { m_plan->pasteProps(); });
    header->addWidget(m_paste);
    column->addLayout(header);

    auto* scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_cardColumn = new QWidget(scroll);
    m_cardLayout = new QVBoxLayout(m_cardColumn);
    UIScale::trackLayout(this, m_cardLayout, 10, QMarginsF(0, 4, 0, 4));
    scroll->setWidget(m_cardColumn);
    column->addWidget(scroll, 1);

    m_duplicates = PlanningText::label({}, UIScale::kCaption, false, page);
    m_duplicates->setWordWrap(true);
    KitLook::setSignalColor(m_duplicates, KitLook::kOrange);
    column->addWidget(m_duplicates);
    auto* hint = PlanningText::label(
        L("Sagedused saab jätta tühjaks ja valida hiljem koordineerimisel (Sagedused → Koordineerimine) või "
          "importida plenqoist.",
          "Frequencies can be left empty and chosen later by coordination (Frequencies → Coordination) or "
          "imported from plenqo."),
        UIScale::kCaption, true, page);
    hint->setWordWrap(true);
    column->addWidget(hint);
    return page;
}

QWidget* AddDevicesWizard::buildFooter()
{
    auto* footer = new QWidget(this);
    auto* row = new QHBoxLayout(footer);
    UIScale::track(footer, [footer, row] {
        const int margin = UIScale::px(footer, 14);
        row->setContentsMargins(margin, margin, margin, margin);
    });
    m_summary = PlanningText::label({}, UIScale::kCaption, true, footer);
    row->addWidget(m_summary);
    row->addStretch(1);
    auto* cancelButton = new QPushButton(L("Loobu", "Cancel"), footer);
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &AddDevicesWizard::cancel);
    row->addWidget(cancelButton);
    m_back = new QPushButton(L("Tagasi", "Back"), footer);
    m_back->setAutoDefault(false);
    connect(m_back, &QPushButton::clicked, this, [this] { m_plan->setStep(m_plan->step() - 1); });
    row->addWidget(m_back);
    m_next = new QPushButton(L("Edasi", "Next"), footer);
    connect(m_next, &QPushButton::clicked, this, [this] { m_plan->setStep(m_plan->step() + 1); });
    row->addWidget(m_next);
    m_add = new QPushButton(footer);
    connect(m_add, &QPushButton::clicked, this, &AddDevicesWizard::finish);
    row->addWidget(m_add);
    return footer;
}

// ---- device lists --------------------------------------------------------------------------------

void AddDevicesWizard::rebuildDevices()
{
    m_syncing = true;
    m_deviceList->clear();
    for (const AddDevicesPlan::Device& device : m_plan->devices()) {
        auto* item =
            new QListWidgetItem(SymbolGlyph::icon(QStringLiteral("diamond.fill"), PlanningText::kPlannedMark,
                                                  UIScale::px(this, 8), devicePixelRatioF()),
                                device.name + QStringLiteral("   ") + device.model.label, m_deviceList);
        item->setData(kIdRole, device.id);
        item->setSelected(m_plan->listSelection().contains(device.id));
    }
    m_syncing = false;
    fillAllocation();
    fillCards();
    m_nameForm->setOrder(m_plan->nameOrder());
    m_propertyForm->setOrder(m_plan->propertyOrder());
    showStep();
    showSelection();
    showDerived();
}

void AddDevicesWizard::fillAllocation()
{
    m_syncing = true;
    for (auto it = m_fields.begin(); it != m_fields.end();) {
        if (it.key().startsWith(QLatin1String("dn-")))
            it = m_fields.erase(it);
        else
            ++it;
    }
    m_allocation->clear();
    for (const AddDevicesPlan::Device& device : m_plan->devices()) {
        auto* group = new QTreeWidgetItem(m_allocation);
        group->setData(0, kIdRole, device.id);
        group->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        auto* label = new QWidget;
        auto* row = new QHBoxLayout(label);
        row->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(this, row, 8);
        row->addWidget(PlanningText::symbol(QStringLiteral("diamond.fill"), PlanningText::kPlannedMark, 8));
        auto* name = new QLineEdit(device.name);
        showStart(name);
        UIScale::track(name, [name] { name->setFixedWidth(UIScale::px(name, 220)); });
        const QUuid id = device.id;
        connect(name, &QLineEdit::textEdited, this,
                [this, id](const QString& text) { m_plan->setDeviceName(id, text); });
        const QString fieldId = AddDevicesPlan::deviceFieldId(id);
        TabNavigation::attach(name, fieldId, m_nameForm);
        m_fields.insert(fieldId, name);
        row->addWidget(name);
        row->addWidget(PlanningText::label(
            device.model.kind.title() + QStringLiteral(" · ") + device.model.label, UIScale::kCaption, true));
        row->addStretch(1);
        row->addWidget(PlanningText::label(channelsText(device.channels.size()), UIScale::kCaption, true));
        for (const AddDevicesPlan::Channel& channel : device.channels) {
            auto* child = new QTreeWidgetItem(group);
            child->setFlags(Qt::ItemIsEnabled);
            child->setIcon(0, SymbolGlyph::icon(QStringLiteral("waveform"), QPalette::PlaceholderText));
            child->setData(0, kIdRole, channel.index);
            child->setText(0, device.name + QStringLiteral(" – ") + device.model.channelLabel(channel.index));
        }
        m_allocation->setItemWidget(group, 0, label);
        group->setExpanded(!m_plan->isCollapsed(device.id));
    }
    m_syncing = false;
}

void AddDevicesWizard::fillCards()
{
    for (auto it = m_fields.begin(); it != m_fields.end();) {
        if (!it.key().startsWith(QLatin1String("dn-")))
            it = m_fields.erase(it);
        else
            ++it;
    }
    for (const QPointer<QWidget>& each : std::as_const(m_cards))
        delete each.data();
    m_cards.clear();
    m_ticks.clear();
    while (QLayoutItem* item = m_cardLayout->takeAt(0))
        delete item;
    for (const AddDevicesPlan::Device& device : m_plan->devices()) {
        QWidget* made = card(device);
        m_cards.insert(device.id, made);
        m_cardLayout->addWidget(made);
    }
    m_cardLayout->addStretch(1);
}

QWidget* AddDevicesWizard::card(const AddDevicesPlan::Device& device)
{
    const QUuid id = device.id;
    auto* frame = new QFrame(m_cardColumn);
    frame->setObjectName(QStringLiteral("deviceCard"));
    auto* column = new QVBoxLayout(frame);
    UIScale::trackLayout(this, column, 4, QMarginsF(8, 8, 8, 8));

    auto* header = new QHBoxLayout;
    UIScale::trackLayout(this, header, 8);
    auto* tick = new QCheckBox(frame);
    connect(tick, &QCheckBox::toggled, this, [this, id](bool on) {
        if (!m_syncing)
            m_plan->setTicked(id, on);
    });
    m_ticks.insert(id, tick);
    header->addWidget(tick);
    auto* name = new QLabel(device.name, frame);
    name->setObjectName(QStringLiteral("cardName"));
    name->setTextFormat(Qt::PlainText);
    UIScale::followText(name, 1.0, QFont::DemiBold);
    header->addWidget(name);
    header->addWidget(PlanningText::label(device.model.label, UIScale::kCaption, true, frame));
    header->addStretch(1);
    column->addLayout(header);

    for (const AddDevicesPlan::Channel& channel : device.channels) {
        auto* row = new QHBoxLayout;
        UIScale::trackLayout(this, row, 8, QMarginsF(26, 0, 0, 0));
        auto* label =
            PlanningText::label(device.model.channelLabel(channel.index), UIScale::kCaption, true, frame);
        UIScale::track(label, [label] { label->setFixedWidth(UIScale::px(label, 50)); });
        row->addWidget(label);
        const qint64 index = channel.index;
        auto* channelName = new QLineEdit(channel.name, frame);
        showStart(channelName);
        channelName->setPlaceholderText(L("kanali nimi", "channel name"));
        UIScale::track(channelName,
                       [channelName] { channelName->setFixedWidth(UIScale::px(channelName, 200)); });
        connect(channelName, &QLineEdit::textEdited, this,
                [this, id, index](const QString& text) { m_plan->setChannelName(id, index, text); });
        auto* freq = new QLineEdit(channel.freq, frame);
        showStart(freq);
        freq->setPlaceholderText(L("nt 556.125", "e.g. 556.125"));
        UIScale::track(freq, [freq] { freq->setFixedWidth(UIScale::px(freq, 110)); });
        connect(freq, &QLineEdit::textEdited, this,
                [this, id, index](const QString& text) { m_plan->setChannelFrequency(id, index, text); });
        showOutline(freq);
        for (const auto& [field, fieldId] : {std::pair{channelName, AddDevicesPlan::nameFieldId(id, index)},
                                             std::pair{freq, AddDevicesPlan::frequencyFieldId(id, index)}}) {
            TabNavigation::attach(field, fieldId, m_propertyForm);
            m_fields.insert(fieldId, field);
            row->addWidget(field);
        }
        row->addWidget(PlanningText::label(QStringLiteral("MHz"), 1.0, true, frame));
        row->addStretch(1);
        column->addLayout(row);
    }

    frame->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(frame, &QWidget::customContextMenuRequested, this, [this, frame, id](const QPoint& at) {
        // Opened, not waited in: the device's frame may be made anew while it is up, and take it along.
        auto* menu = new QMenu(frame);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->addAction(L("Kopeeri omadused", "Copy properties"), this, [this, id] { m_plan->copyFrom(id); });
        QAction* paste = menu->addAction(L("Kleebi omadused", "Paste properties"), this,
                                         [this, id] { m_plan->pasteTo(id); });
        paste->setEnabled(m_plan->clipboard().has_value());
        menu->popup(frame->mapToGlobal(at));
    });
    return frame;
}

// ---- showing the plan ----------------------------------------------------------------------------

void AddDevicesWizard::showDevice(const QUuid& id)
{
    const AddDevicesPlan::Device* device = m_plan->device(id);
    if (!device)
        return;
    const auto update = [](QLineEdit* field, const QString& text) {
        if (field && field->text() != text) {
            field->setText(text);
            showStart(field);
        }
    };
    update(m_fields.value(AddDevicesPlan::deviceFieldId(id)), device->name);
    for (const AddDevicesPlan::Channel& channel : device->channels) {
        update(m_fields.value(AddDevicesPlan::nameFieldId(id, channel.index)), channel.name);
        QLineEdit* freq = m_fields.value(AddDevicesPlan::frequencyFieldId(id, channel.index));
        update(freq, channel.freq);
        if (freq)
            showOutline(freq);
    }
    if (QWidget* made = m_cards.value(id)) {
        if (auto* name = made->findChild<QLabel*>(QStringLiteral("cardName")))
            name->setText(device->name);
    }
    for (int i = 0; i < m_allocation->topLevelItemCount(); ++i) {
        QTreeWidgetItem* group = m_allocation->topLevelItem(i);
        if (group->data(0, kIdRole).toUuid() != id)
            continue;
        for (int c = 0; c < group->childCount(); ++c) {
            QTreeWidgetItem* child = group->child(c);
            child->setText(0, device->name + QStringLiteral(" – ") +
                                  device->model.channelLabel(child->data(0, kIdRole).toLongLong()));
        }
    }
    for (int i = 0; i < m_deviceList->count(); ++i) {
        QListWidgetItem* item = m_deviceList->item(i);
        if (item->data(kIdRole).toUuid() == id)
            item->setText(device->name + QStringLiteral("   ") + device->model.label);
    }
    showDerived();
}

void AddDevicesWizard::showSelection()
{
    m_syncing = true;
    const QColor accent = KitLook::accent(this);
    for (auto it = m_ticks.cbegin(); it != m_ticks.cend(); ++it) {
        const bool ticked = m_plan->ticks().contains(it.key());
        if (it.value())
            it.value()->setChecked(ticked);
        if (QWidget* made = m_cards.value(it.key())) {
            QColor fill = ticked ? accent : palette().color(QPalette::WindowText);
            fill.setAlphaF(ticked ? 0.1F : 0.03F);
            made->setStyleSheet(QStringLiteral("QFrame#deviceCard { background: %1; border-radius: %2px; }")
                                    .arg(fill.name(QColor::HexArgb))
                                    .arg(UIScale::px(this, 8)));
        }
    }
    for (int i = 0; i < m_deviceList->count(); ++i) {
        QListWidgetItem* item = m_deviceList->item(i);
        item->setSelected(m_plan->listSelection().contains(item->data(kIdRole).toUuid()));
    }
    m_syncing = false;
    m_removeArrow->setEnabled(!m_plan->listSelection().isEmpty());
    showDerived();
}

void AddDevicesWizard::showStep()
{
    const int step = m_plan->step();
    m_steps->setCurrentIndex(std::min(step, int(AddDevicesPlan::kPropertiesStep)));
    const QColor accent = KitLook::accent(this);
    for (int i = 0; i < m_chips.size(); ++i) {
        QPushButton* chip = m_chips.at(i);
        const bool current = i == std::min(step, int(AddDevicesPlan::kPropertiesStep));
        QColor fill = accent;
        fill.setAlphaF(0.18F);
        const int vertical = UIScale::px(this, 4);
        const int horizontal = UIScale::px(this, 10);
        // The chip's look, its text size included, in one style sheet: a
        // style sheet beside a font set in code would fight over the font.
        const QFont font = UIScale::textFont(chip, UIScale::kCallout);
        chip->setStyleSheet(
            QStringLiteral("QPushButton { border: none; border-radius: %1px; padding: %2px %3px; "
                           "background: %4; color: %5; font-size: %6pt; font-weight: %7; }")
                .arg(UIScale::px(this, 11))
                .arg(vertical)
                .arg(horizontal)
                .arg(current ? fill.name(QColor::HexArgb) : QStringLiteral("transparent"))
                .arg(current ? palette().color(QPalette::WindowText).name() : KitLook::secondary(this).name())
                .arg(font.pointSizeF())
                .arg(current ? 600 : 400));
        chip->setEnabled(m_plan->canChoose(i));
    }
    m_back->setVisible(step >= 1);
    m_next->setVisible(!m_plan->isLastStep());
    m_add->setVisible(m_plan->isLastStep());
    m_next->setDefault(!m_plan->isLastStep());
    m_add->setDefault(m_plan->isLastStep());
    showDerived();
}

void AddDevicesWizard::showChoice()
{
    m_syncing = true;
    const std::optional<OfflineModel> model = m_plan->model();
    const QString selected = model ? model->id() : QString();
    for (int s = 0; s < m_models->topLevelItemCount(); ++s) {
        QTreeWidgetItem* section = m_models->topLevelItem(s);
        for (int i = 0; i < section->childCount(); ++i) {
            QTreeWidgetItem* item = section->child(i);
            if (item->data(0, kIdRole).toString() == selected && m_models->currentItem() != item)
                m_models->setCurrentItem(item);
        }
    }
    if (m_quantity->value() != m_plan->count())
        m_quantity->setValue(m_plan->count());
    if (m_prefix->text() != m_plan->prefix()) {
        m_prefix->setText(m_plan->prefix());
        showStart(m_prefix);
    }
    m_prefix->setPlaceholderText(model ? model->shortName : QString());
    m_addArrow->setEnabled(model.has_value());
    m_syncing = false;
}

void AddDevicesWizard::showDerived()
{
    const bool empty = m_plan->devices().isEmpty();
    m_emptyHint->setVisible(empty);
    m_summary->setText(m_plan->summary());
    m_next->setEnabled(!empty);
    m_add->setText(m_plan->addText());
    m_add->setEnabled(m_plan->canAdd());
    m_copy->setEnabled(m_plan->canCopy());
    m_paste->setText(L("Kleebi valitutele (", "Paste to selected (") +
                     QString::number(m_plan->pasteTargets().size()) + u')');
    m_paste->setEnabled(m_plan->canPaste());
    const QStringList duplicates = m_plan->duplicateFrequencies();
    m_duplicates->setVisible(!duplicates.isEmpty());
    m_duplicates->setText(QStringLiteral("⚠ ") +
                          L("Sama sagedus mitmel kanalil: ", "Same frequency on several channels: ") +
                          duplicates.join(QStringLiteral(", ")) + QStringLiteral(" MHz"));
}

void AddDevicesWizard::showOutline(QLineEdit* field)
{
    field->setStyleSheet(AddDevicesPlan::isOutlined(field->text())
                             ? QStringLiteral("QLineEdit { border: %1px solid %2; border-radius: %3px; }")
                                   .arg(std::max(1, UIScale::px(this, 1.5)))
                                   .arg(KitLook::kRed.name())
                                   .arg(UIScale::px(this, 5))
                             : QString());
}
