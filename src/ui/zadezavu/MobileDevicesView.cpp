#include "ui/zadezavu/MobileDevicesView.h"

#include "devices/DeviceGroupSections.h"
#include "devices/DeviceGroupStore.h"
#include "devices/MeterStore.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"
#include "ui/kit/controls/FaderStyle.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/glyphs/DeviceKindGlyph.h"
#include "ui/kit/meters/DeviceTexts.h"
#include "ui/kit/meters/LevelMeters.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitPoints.h"
#include "ui/zadezavu/DeviceTableCells.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/shell/DeviceRowTexts.h"
#include "zadezavu/shell/MobileDevicesModel.h"
#include "zadezavu/store/ZadezavuStore.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kFlashMs = 2000;

QLabel* tableText(const QString& text, QWidget* parent, double widthPt, bool secondary = true,
                  double sizePt = 0)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    if (widthPt > 0)
        label->setFixedWidth(KitPoints::px(parent, widthPt));
    if (secondary) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, KitPoints::secondary(parent));
        label->setPalette(palette);
    }
    if (sizePt > 0) {
        QFont f = label->font();
        f.setPointSizeF(std::max(8.0, sizePt * KitPoints::scale(parent)));
        label->setFont(f);
    }
    return label;
}

QWidget* fixedGap(QWidget* parent, double widthPt)
{
    auto* gap = new QWidget(parent);
    gap->setFixedWidth(KitPoints::px(parent, widthPt));
    return gap;
}

QFrame* tableDivider(QWidget* parent, double heightPt)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFixedHeight(KitPoints::px(parent, heightPt));
    line->setForegroundRole(QPalette::Mid);
    return line;
}

QString typeFilterValue()
{
    return UserDefaults::standard()
        .string(QString::fromLatin1(MobileDevicesRules::kTypeFilterKey))
        .value_or(QString());
}

QString collapsedValue()
{
    return UserDefaults::standard()
        .string(QString::fromLatin1(MobileDevicesRules::kCollapsedKey))
        .value_or(QString());
}

QString scopeNote(qsizetype count, const std::optional<DeviceGroup>& group, bool allDevices,
                  const QString& filter)
{
    QString note = L("Kehtib: ", "Applies to: ") + QString::number(count);
    if (allDevices)
        note += L(" seadet (kõik seadmed", " devices (all devices");
    else if (!group)
        note += L(" seadet (grupita", " devices (ungrouped");
    else
        note += L(" seadet (grupp ", " devices (group ") + group->name;
    if (!filter.isEmpty())
        note += QStringLiteral(", filter ") + filter;
    return note + u')';
}

QColor groupColor(const QString& name)
{
    static const QHash<QString, QColor> kColors{
        {QStringLiteral("red"), KitColors::red()},       {QStringLiteral("orange"), KitColors::orange()},
        {QStringLiteral("yellow"), KitColors::yellow()}, {QStringLiteral("green"), KitColors::green()},
        {QStringLiteral("blue"), KitColors::blue()},     {QStringLiteral("purple"), QColor(175, 82, 222)},
        {QStringLiteral("pink"), QColor(255, 45, 85)},   {QStringLiteral("gray"), KitColors::grey()}};
    return kColors.value(name, KitColors::blue());
}

} // namespace

// ---- DeviceTableHeader -----------------------------------------------------------

DeviceTableHeader::DeviceTableHeader(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(KitPoints::px(this, 8), 0, KitPoints::px(this, 8), 0);
    row->setSpacing(KitPoints::px(this, DeviceTableColumns::kSpacing));
    // Widths as in the rows: handle, chevron, name, RF, info, ident, LED,
    // battery, RF info, |, MIC, dot, audio, mic settings, |, IEM, dot, audio, IEM settings.
    const QList<double> widths{14, 28, 150, 56, 26, 26, 32, 66, 78, 1, 26, 16, 86, 280, 1, 26, 16, 86, 0};
    for (double w : widths) {
        QLabel* label = tableText(QString(), this, w, true, 10);
        if (w == 1)
            label->setFixedWidth(KitPoints::px(this, 1));
        m_labels.append(label);
        row->addWidget(label);
    }
    row->addStretch(1);
    QFont bold = m_labels[10]->font();
    bold.setBold(true);
    m_labels[10]->setFont(bold);
    m_labels[15]->setFont(bold);
    retranslate();
}

QStringList DeviceTableHeader::titles() const
{
    QStringList texts;
    for (const QLabel* label : m_labels)
        texts.append(label->text());
    return texts;
}

void DeviceTableHeader::retranslate()
{
    const QStringList texts{QString(),
                            QString(),
                            L("Nimi", "Name"),
                            QStringLiteral("RF"),
                            QStringLiteral("Info"),
                            QStringLiteral("Ident"),
                            QStringLiteral("☼"),
                            L("Aku", "Battery"),
                            QStringLiteral("RF info"),
                            QString(),
                            QStringLiteral("MIC"),
                            QStringLiteral("●"),
                            QStringLiteral("Audio"),
                            L("Mic seaded", "Mic settings"),
                            QString(),
                            QStringLiteral("IEM"),
                            QStringLiteral("●"),
                            QStringLiteral("Audio"),
                            L("IEM seaded", "IEM settings")};
    for (int i = 0; i < m_labels.size(); ++i)
        m_labels[i]->setText(texts.value(i));
    m_labels[7]->setContentsMargins(KitPoints::px(this, 6), 0, 0, 0);
    KitPoints::setTip(m_labels[6], L("LED värv", "LED color"));
    KitPoints::setTip(m_labels[11],
                      L("MIC Audio Link Mode (värv = režiim)", "MIC Audio Link Mode (colour = mode)"));
    KitPoints::setTip(m_labels[16], L("IEM Audio Link Mode (värv = režiim, poolitatud = stereo)",
                                      "IEM Audio Link Mode (colour = mode, split = stereo)"));
}

void DeviceTableHeader::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

// ---- DeviceTableRow --------------------------------------------------------------

DeviceTableRow::DeviceTableRow(ZadezavuStore* store, const MobileDevice& device, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_device(device)
{
    setObjectName(QStringLiteral("deviceRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(KitPoints::px(this, 8), KitPoints::px(this, 2), KitPoints::px(this, 8),
                            KitPoints::px(this, 2));
    row->setSpacing(KitPoints::px(this, DeviceTableColumns::kSpacing));

    row->addWidget(fixedGap(this, 14)); // the drag handle's place
    m_chevron = new QToolButton(this);
    m_chevron->setAutoRaise(true);
    m_chevron->setFixedSize(KitPoints::px(this, 28), KitPoints::px(this, 28));
    connect(m_chevron, &QToolButton::clicked, this, [this] {
        setExpanded(!m_expanded);
        Q_EMIT expandToggled(m_device.id, m_expanded);
    });
    row->addWidget(m_chevron);

    auto* nameCell = new QWidget(this);
    nameCell->setFixedWidth(KitPoints::px(this, 150));
    auto* nameRow = new QHBoxLayout(nameCell);
    nameRow->setContentsMargins(0, 0, 0, 0);
    nameRow->setSpacing(KitPoints::px(this, 4));
    m_typeIcon = new DeviceTypeIcon(14, nameCell);
    m_name = tableText(QString(), nameCell, 0, false);
    nameRow->addWidget(m_typeIcon);
    nameRow->addWidget(m_name, 1);
    row->addWidget(nameCell);

    m_rf = tableText(QString(), this, 56, true);
    m_rf->setAlignment(Qt::AlignCenter);
    row->addWidget(m_rf);
    row->addWidget(fixedGap(this, 26)); // the info button's place

    m_identify = new QToolButton(this);
    m_identify->setAutoRaise(true);
    m_identify->setFixedWidth(KitPoints::px(this, 26));
    connect(m_identify, &QToolButton::clicked, this, &DeviceTableRow::toggleIdentify);
    row->addWidget(m_identify);

    m_led = new LEDColorButton(store, this);
    m_led->setFixedWidth(KitPoints::px(this, 32));
    row->addWidget(m_led);

    auto* batteryCell = new QWidget(this);
    batteryCell->setFixedWidth(KitPoints::px(this, 66));
    auto* batteryColumn = new QVBoxLayout(batteryCell);
    batteryColumn->setContentsMargins(KitPoints::px(this, 6), 0, 0, 0);
    batteryColumn->setSpacing(0);
    m_battery = new BatteryIcon(std::nullopt, std::nullopt, true, 11, batteryCell);
    m_runtime = tableText(QString(), batteryCell, 0, true, 9);
    batteryColumn->addWidget(m_battery);
    batteryColumn->addWidget(m_runtime);
    row->addWidget(batteryCell);

    m_rfInfo = new RFInfoCell(this);
    m_rfInfo->setFixedWidth(KitPoints::px(this, 78));
    row->addWidget(m_rfInfo);
    row->addWidget(tableDivider(this, 26));

    m_micLqi = new LQIBars(4, this);
    m_micLqi->setFixedWidth(KitPoints::px(this, 26));
    row->addWidget(m_micLqi);
    row->addWidget(fixedGap(this, 16)); // the link mode dot's place
    m_micLevel = new LevelBar(86, 14, this);
    row->addWidget(m_micLevel);

    auto* micSettings = new QWidget(this);
    micSettings->setFixedWidth(KitPoints::px(this, 280));
    auto* micRow = new QHBoxLayout(micSettings);
    micRow->setContentsMargins(0, 0, 0, 0);
    micRow->setSpacing(KitPoints::px(this, 4));
    micRow->addStretch(1);
    m_outputs = tableText(QString(), micSettings, 32, false, 9);
    m_outputs->setAlignment(Qt::AlignCenter);
    QFont bold = m_outputs->font();
    bold.setBold(true);
    m_outputs->setFont(bold);
    micRow->addWidget(m_outputs);
    row->addWidget(micSettings);
    row->addWidget(tableDivider(this, 26));

    m_iemPart = new QWidget(this);
    auto* iemRow = new QHBoxLayout(m_iemPart);
    iemRow->setContentsMargins(0, 0, 0, 0);
    iemRow->setSpacing(KitPoints::px(this, DeviceTableColumns::kSpacing));
    m_iemLqi = new LQIBars(4, m_iemPart);
    m_iemLqi->setFixedWidth(KitPoints::px(this, 26));
    iemRow->addWidget(m_iemLqi);
    iemRow->addWidget(fixedGap(m_iemPart, 16));
    m_iemMeterBox = new QWidget(m_iemPart);
    m_iemMeterBox->setFixedWidth(KitPoints::px(this, 86));
    auto* meterColumn = new QVBoxLayout(m_iemMeterBox);
    meterColumn->setContentsMargins(0, 0, 0, 0);
    meterColumn->setSpacing(KitPoints::px(this, 2));
    iemRow->addWidget(m_iemMeterBox);
    m_input = tableText(QString(), m_iemPart, 34, false, 9);
    m_input->setAlignment(Qt::AlignCenter);
    m_input->setFont(bold);
    iemRow->addWidget(m_input);
    m_balance = new BalanceKnob(m_iemPart);
    iemRow->addWidget(m_balance);
    m_balanceText = tableText(QString(), m_iemPart, 0, false, 10);
    iemRow->addWidget(m_balanceText);
    row->addWidget(m_iemPart);

    m_noIEM = tableText(QString(), this, 144, true, 10);
    row->addWidget(m_noIEM);
    row->addStretch(1);

    setDevice(device);
}

void DeviceTableRow::setDevice(const MobileDevice& device)
{
    m_device = device;
    const ZadezavuStore* store = m_store.data();
    m_typeIcon->setDevice(device);
    m_name->setText(device.name());
    const std::optional<qint64> rf = device.rfChannel();
    m_rf->setText(rf ? QStringLiteral("RF %1").arg(*rf + 1) : QStringLiteral("–"));

    const bool identifying = DeviceRowTexts::identifying(device);
    m_identify->setText(identifying ? QStringLiteral("◉") : QStringLiteral("○"));
    QPalette identifyPalette = m_identify->palette();
    identifyPalette.setColor(QPalette::ButtonText,
                             identifying ? KitPoints::accent(this) : palette().color(QPalette::WindowText));
    m_identify->setPalette(identifyPalette);
    KitPoints::setTip(m_identify, DeviceRowTexts::identifyTip(identifying));
    m_chevron->setText(m_expanded ? QStringLiteral("⌄") : QStringLiteral("›"));
    KitPoints::setTip(m_chevron, DeviceRowTexts::expandTip(m_expanded));

    m_led->setDevice(device);
    m_battery->setPercent(device.battery());
    m_runtime->setText(device.batteryRuntimeText().value_or(QStringLiteral(" ")));

    const std::optional<qint64> micLqi = DeviceRowTexts::micLqiValue(device);
    m_micLqi->setValue(micLqi);
    KitPoints::setTip(m_micLqi, DeviceTexts::deviceLQITip(QStringLiteral("MIC"), micLqi, 4));

    const std::optional<QString> noIEM = DeviceRowTexts::noIEMText(device);
    m_iemPart->setVisible(!noIEM);
    m_noIEM->setVisible(noIEM.has_value());
    if (noIEM) {
        m_noIEM->setText(*noIEM);
        KitPoints::setTip(m_noIEM, DeviceRowTexts::noIEMTip());
    } else {
        const std::optional<qint64> iemLqi = DeviceRowTexts::iemLqiValue(device);
        m_iemLqi->setValue(iemLqi);
        KitPoints::setTip(m_iemLqi, DeviceTexts::deviceLQITip(QStringLiteral("IEM"), iemLqi, 4));
        const std::optional<JSONValue> balance = device.json["headphoneBalance"];
        const std::optional<double> value = balance ? balance->doubleValue() : std::nullopt;
        m_balance->setVisible(value.has_value());
        m_balanceText->setVisible(value.has_value());
        if (value) {
            m_balance->setValue(*value);
            m_balanceText->setText(FaderStyle::balanceText(*value));
        }
    }
    if (store) {
        m_rfInfo->setDevice(*store, device);
        m_outputs->setText(QStringLiteral("→\n") + DeviceRowTexts::outputsText(*store, device));
        KitPoints::setTip(m_outputs, DeviceRowTexts::outputsTip(*store, device));
        m_input->setText(QStringLiteral("←\n") + DeviceRowTexts::inputText(*store, device));
        KitPoints::setTip(m_input, DeviceRowTexts::inputTip(*store, device));
    }

    const bool reachable = device.hasRadioContact();
    if (reachable) {
        setGraphicsEffect(nullptr);
    } else {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(this);
            setGraphicsEffect(effect);
        }
        effect->setOpacity(0.6);
    }
    updateLevels();
}

double DeviceTableRow::opacity() const
{
    const auto* effect = qobject_cast<const QGraphicsOpacityEffect*>(graphicsEffect());
    return effect ? effect->opacity() : 1.0;
}

QList<ThinLevelMeter*> DeviceTableRow::iemMeters() const
{
    return m_iemMeters;
}

void DeviceTableRow::rebuildIEMMeters(bool stereo)
{
    if (m_iemMeters.size() == (stereo ? 2 : 1))
        return;
    qDeleteAll(m_iemMeters);
    m_iemMeters.clear();
    auto* column = static_cast<QVBoxLayout*>(m_iemMeterBox->layout());
    if (stereo) {
        m_iemMeters = {new ThinLevelMeter(86, 6, QStringLiteral("L"), m_iemMeterBox),
                       new ThinLevelMeter(86, 6, QStringLiteral("R"), m_iemMeterBox)};
    } else {
        m_iemMeters = {new ThinLevelMeter(86, 14, QString(), m_iemMeterBox)};
    }
    for (ThinLevelMeter* meter : m_iemMeters)
        column->addWidget(meter);
}

void DeviceTableRow::updateLevels()
{
    if (!m_store)
        return;
    const MeterStore& meters = m_store->meters();
    const QList<AudioPort> outputs = m_store->outputs(m_device);
    m_micLevel->setLevel(outputs.isEmpty() ? std::nullopt : meters.outputLevel(outputs.first().id),
                         DeviceRowTexts::micLevelTip(*m_store, m_device));
    if (m_iemPart->isHidden())
        return;
    const DeviceRowTexts::IEMMeter iem = DeviceRowTexts::iemMeter(*m_store, m_device);
    rebuildIEMMeters(iem.stereo);
    for (int i = 0; i < m_iemMeters.size(); ++i)
        m_iemMeters[i]->setLevel(iem.input ? meters.inputLevel(iem.input->id + i, iem.source) : std::nullopt);
    KitPoints::setTip(m_iemMeterBox, iem.tip);
}

void DeviceTableRow::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    m_chevron->setText(m_expanded ? QStringLiteral("⌄") : QStringLiteral("›"));
    KitPoints::setTip(m_chevron, DeviceRowTexts::expandTip(m_expanded));
}

void DeviceTableRow::setFlashed(bool flashed)
{
    if (m_flashed == flashed)
        return;
    m_flashed = flashed;
    update();
}

void DeviceTableRow::paintEvent(QPaintEvent*)
{
    if (!m_flashed)
        return;
    QPainter p(this);
    p.fillRect(rect(), KitColors::withAlpha(KitColors::yellow(), 0.25));
}

void DeviceTableRow::toggleIdentify()
{
    if (!m_store)
        return;
    m_store->setDevice(m_device,
                       {{QStringLiteral("identify"), JSONValue(!DeviceRowTexts::identifying(m_device))}});
}

// ---- MobileDevicesView -----------------------------------------------------------

MobileDevicesView::MobileDevicesView(ZadezavuStore* store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_state(new MobileDevicesState(store ? store->id() : QUuid(), this))
{
    setObjectName(QStringLiteral("mobileDevicesPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    outer->addWidget(m_stack);

    m_empty = new QWidget(m_stack);
    m_empty->setObjectName(QStringLiteral("noDevices"));
    auto* emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->addStretch(1);
    m_emptyTitle = tableText(QString(), m_empty, 0, false, 17);
    QFont titleFont = m_emptyTitle->font();
    titleFont.setBold(true);
    m_emptyTitle->setFont(titleFont);
    m_emptyTitle->setAlignment(Qt::AlignCenter);
    m_emptyText = tableText(QString(), m_empty, 0, true);
    m_emptyText->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(m_emptyTitle);
    emptyColumn->addWidget(m_emptyText);
    emptyColumn->addStretch(1);
    m_stack->addWidget(m_empty);

    m_scroll = new QScrollArea(m_stack);
    m_scroll->setObjectName(QStringLiteral("deviceTable"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_content = new QWidget(m_scroll);
    m_content->setMinimumWidth(KitPoints::px(this, DeviceTableColumns::kMinTableWidth));
    m_list = new QVBoxLayout(m_content);
    m_list->setContentsMargins(0, 0, 0, 0);
    m_list->setSpacing(0);
    m_header = new DeviceTableHeader(m_content);
    m_list->addWidget(m_header);
    m_list->addStretch(1);
    m_scroll->setWidget(m_content);
    m_stack->addWidget(m_scroll);

    if (m_store) {
        m_store->changesOf(
            {ResourcePaths::kPaired, ResourcePaths::kOutputs, ResourcePaths::kInputs, ResourcePaths::kLinks},
            this, [this] { rebuild(); });
        connect(&m_store->meters(), &MeterStore::changed, this, &MobileDevicesView::updateLevels);
    }
    connect(&DeviceGroupStore::shared(), &DeviceGroupStore::groupsChanged, this, &MobileDevicesView::rebuild);
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        if (key == QLatin1String(MobileDevicesRules::kTypeFilterKey) ||
            key == QLatin1String(MobileDevicesRules::kCollapsedKey))
            rebuild();
    });
    connect(&OfflineDevicesAdded::shared(), &OfflineDevicesAdded::added, this,
            &MobileDevicesView::onOfflineAdded);
    connect(m_state, &MobileDevicesState::flashChanged, this, [this] {
        const QList<qint64> flashed = m_state->flashed();
        for (auto it = m_rows.cbegin(); it != m_rows.cend(); ++it)
            it.value()->setFlashed(flashed.contains(it.key()));
    });
    connect(m_state, &MobileDevicesState::scrollRequested, this, [this](qint64 id) {
        if (DeviceTableRow* target = m_rows.value(id); target && target->isVisible())
            m_scroll->ensureWidgetVisible(target, 0, m_scroll->viewport()->height() / 2);
    });
    rebuild();
}

MobileDevicesView::~MobileDevicesView() = default;

bool MobileDevicesView::showsEmptyState() const
{
    return m_stack->currentWidget() == m_empty;
}

QStringList MobileDevicesView::sectionTitles() const
{
    QStringList titles;
    for (QWidget* header : m_sectionHeaders)
        if (auto* title = header->findChild<QLabel*>(QStringLiteral("sectionTitle")))
            titles.append(title->text());
    return titles;
}

QWidget* MobileDevicesView::sectionHeader(const QString& title, const QString& scope, const QColor& stripe,
                                          const QString& key, bool collapsible, bool collapsed)
{
    auto* header = new QWidget(m_content);
    header->setObjectName(QStringLiteral("sectionHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(KitPoints::px(this, 8), KitPoints::px(this, stripe.isValid() ? 10 : 4),
                            KitPoints::px(this, 8), KitPoints::px(this, 4));
    row->setSpacing(KitPoints::px(this, 8));
    if (stripe.isValid()) {
        auto* bar = new QWidget(header);
        bar->setFixedSize(KitPoints::px(this, 5), KitPoints::px(this, 18));
        bar->setAutoFillBackground(true);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, stripe);
        bar->setPalette(palette);
        row->addWidget(bar);
    }
    if (collapsible) {
        auto* toggle = new QToolButton(header);
        toggle->setAutoRaise(true);
        toggle->setText(collapsed ? QStringLiteral("›") : QStringLiteral("⌄"));
        connect(toggle, &QToolButton::clicked, this, [key, collapsed] {
            UserDefaults::standard().set(QString::fromLatin1(MobileDevicesRules::kCollapsedKey),
                                         CollapsedGroups::toggled(collapsedValue(), key, !collapsed));
        });
        row->addWidget(toggle);
    }
    QLabel* titleLabel = tableText(title, header, 0, false);
    titleLabel->setObjectName(QStringLiteral("sectionTitle"));
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    row->addWidget(titleLabel);
    row->addWidget(tableText(scope, header, 0, true, 10));
    row->addStretch(1);
    return header;
}

void MobileDevicesView::rebuild()
{
    const QList<MobileDevice> devices = m_store ? m_store->devices() : QList<MobileDevice>();
    m_state->pruneSelection(devices);
    m_emptyTitle->setText(L("Seotud seadmeid pole", "No paired devices"));
    m_emptyText->setText(
        L("Uue seadme lisamiseks vajuta „Lisa seade“.", "Press “Add device” to add a new device."));
    if (devices.isEmpty()) {
        m_stack->setCurrentWidget(m_empty);
        qDeleteAll(m_rows);
        m_rows.clear();
        qDeleteAll(m_sectionHeaders);
        m_sectionHeaders.clear();
        m_order.clear();
        return;
    }
    m_stack->setCurrentWidget(m_scroll);

    const QString filter = typeFilterValue();
    const QList<MobileDevice> shown = MobileDevicesRules::shownDevices(devices, filter);
    const QList<DeviceGroup> groups = m_store->groupsKey().isEmpty()
                                          ? QList<DeviceGroup>()
                                          : DeviceGroupStore::shared().groups(m_store->groupsKey());
    const QSet<QString> collapsed = CollapsedGroups::set(collapsedValue());

    // Take everything out of the list, then put headers and rows back in order;
    // a row whose device did not change is kept as it is.
    while (m_list->count() > 1) {
        QLayoutItem* item = m_list->takeAt(1);
        delete item;
    }
    qDeleteAll(m_sectionHeaders);
    m_sectionHeaders.clear();
    QHash<qint64, DeviceTableRow*> keep;
    m_order.clear();
    const QList<qint64> flashed = m_state->flashed();
    auto placeRow = [&](const MobileDevice& device) {
        DeviceTableRow* row = m_rows.take(device.id);
        if (!row) {
            row = new DeviceTableRow(m_store, device, m_content);
            connect(row, &DeviceTableRow::expandToggled, this, [this](qint64 id, bool expanded) {
                if (expanded)
                    m_state->expanded.insert(id);
                else
                    m_state->expanded.remove(id);
            });
        } else if (!(row->device() == device)) {
            row->setDevice(device);
        } else {
            row->setDevice(device); // routing or links may have changed its texts
        }
        row->setExpanded(m_state->expanded.contains(device.id));
        row->setFlashed(flashed.contains(device.id));
        row->show();
        m_list->addWidget(row);
        keep.insert(device.id, row);
        m_order.append(device.id);
    };
    if (groups.isEmpty()) {
        QWidget* header =
            sectionHeader(L("Muuda kõiki", "Edit all"), scopeNote(shown.size(), std::nullopt, true, filter),
                          QColor(), QString(), false, false);
        m_sectionHeaders.append(header);
        m_list->addWidget(header);
        for (const MobileDevice& device : shown)
            placeRow(device);
    } else {
        for (const DeviceGroupSection& section : deviceGroupSections(shown, groups)) {
            const bool isCollapsed = collapsed.contains(section.key());
            QWidget* header = sectionHeader(section.group ? section.group->name : L("Grupita", "Ungrouped"),
                                            scopeNote(section.devices.size(), section.group, false, filter),
                                            section.group ? groupColor(section.group->colorName) : QColor(),
                                            section.key(), true, isCollapsed);
            m_sectionHeaders.append(header);
            m_list->addWidget(header);
            if (isCollapsed)
                continue;
            for (const MobileDevice& device : section.devices)
                placeRow(device);
        }
    }
    m_list->addStretch(1);
    qDeleteAll(m_rows); // rows of devices no longer shown
    m_rows = keep;
}

void MobileDevicesView::updateLevels()
{
    for (DeviceTableRow* row : std::as_const(m_rows))
        row->updateLevels();
}

void MobileDevicesView::onOfflineAdded(const QUuid& storeId, const QStringList& names)
{
    if (!m_store || m_rows.isEmpty())
        return;
    const std::optional<int> token = m_state->flashAdded(storeId, names, m_store->devices());
    if (!token)
        return;
    QPointer<MobileDevicesState> state = m_state;
    QTimer::singleShot(kFlashMs, this, [state, token] {
        if (state)
            state->endFlash(*token);
    });
}

void MobileDevicesView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_state->consumeOpenDevice())
        for (qint64 id : std::as_const(m_state->expanded))
            if (DeviceTableRow* row = m_rows.value(id))
                row->setExpanded(true);
}

void MobileDevicesView::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}
