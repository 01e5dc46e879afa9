/*
 * Draws the recorded values of a station's devices over a time window, either as lines of one
 * chart or as one chart per device, beside a sidebar for choosing devices. The controls do not
 * redraw the page themselves: they hand the choice to MonitorViewModel or UserDefaults, and a
 * change under a "monitor" key comes back as refresh(), which sets the toolbar, sidebar, legend,
 * charts and tips from the stored state. Devices hidden through the legend are the exception, kept
 * in the page itself. A new sample runs only refreshCharts(), which keeps the chart widgets as
 * long as their number and the mode stay the same and gives them new lines.
 */
#include "ui/metering/DeviceMonitoringView.h"

#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"

#include "devices/DeviceGroupStore.h"
#include "devices/MonitorStore.h"
#include "devices/MonitorViewModel.h"
#include "devices/MonitorViewTexts.h"
#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "platform/Clock.h"
#include "platform/UserDefaults.h"
#include "ui/kit/chrome/FlowRowLayout.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/metering/MonitorChart.h"
#include "ui/shell/ShellTip.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationIdentity.h"
#include "zadezavu/store/StationMeters.h"
#include "zadezavu/store/StationRead.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace MV = MonitorViewModel;
using MonitorViewTexts::Tip;

namespace {

/// A chart's height in points: stacked charts' own, 0 for the one chart that takes the room left.
constexpr const char* kHeightPoints = "heightPoints";

/// A square swatch, filled or only outlined.
QPixmap monitorSwatch(const QWidget* widget, const QColor& color, double points, bool filled = true)
{
    // The pixmap is sized in device pixels but painted in points: 10 points at scale 1.5 and a
    // pixel ratio of 2 give 30 pixels a side, 15 logical ones, and p.scale() maps the 10 points
    // onto them.
    const double s = UIScale::factorFor(widget);
    const qreal dpr = widget->devicePixelRatioF();
    QPixmap pixmap(QSize(int(points * s * dpr), int(points * s * dpr)));
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap's content is undefined, so it is cleared before the antialiased corners and the
    // outlined form let the background through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(s, s);
    p.setPen(QPen(color, 1));
    p.setBrush(filled ? QBrush(color) : QBrush(Qt::NoBrush));
    // The outline is one point wide and centred on the rectangle's edge, so the half point of
    // inset keeps it inside: for 10 points the edges lie at 0.5 and 9.5 and the stroke covers 0 to
    // 10.
    p.drawRoundedRect(QRectF(0.5, 0.5, points - 1, points - 1), 2, 2);
    return pixmap;
}

/// The swatch as the button's icon, in a room of its own size, made again after a scale change.
void monitorSwatchIcon(QAbstractButton* button, const QColor& color, double points, bool filled = true)
{
    // The closure holds its own copies of the colour, size and fill, as it runs again long after
    // the caller's arguments are gone.
    UIScale::track(button, "icon", [button, color, points, filled] {
        const int side = UIScale::px(button, points);
        button->setIconSize(QSize(side, side));
        button->setIcon(QIcon(monitorSwatch(button, color, points, filled)));
    });
}

QLabel* monitorDot(QWidget* parent, const QColor& color, double points)
{
    // Works like the swatch but without scaling the painter, so the circle is given in scaled
    // units.
    auto* dot = new QLabel(parent);
    UIScale::track(dot, [dot, color, points] {
        const double s = UIScale::factorFor(dot);
        const qreal dpr = dot->devicePixelRatioF();
        QPixmap pixmap(QSize(int(points * s * dpr), int(points * s * dpr)));
        pixmap.setDevicePixelRatio(dpr);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(QRectF(0, 0, points * s, points * s));
        // Painting is finished before the label takes the pixmap, as the painter would otherwise
        // still be open on it.
        p.end();
        dot->setPixmap(pixmap);
    });
    return dot;
}

/// The layout's spacing in points of `owner`, set again after a scale change.
void monitorSpacing(QWidget* owner, QBoxLayout* layout, double points)
{
    // The layout is held as a bare pointer, so it has to live as long as its owner does.
    UIScale::track(owner, [owner, layout, points] { layout->setSpacing(UIScale::px(owner, points)); });
}

QColor monitorStatusColor(const QWidget* widget, bool connected, double dimAlpha)
{
    // Only the unconnected colour is dimmed: the sidebar passes 0.5 for a faint dot, the chart
    // headers 1.0.
    return connected ? KitColors::green() : KitColors::withAlpha(KitLook::secondary(widget), dimAlpha);
}

void clearMonitorLayout(QLayout* layout)
{
    // takeAt() hands the item over to the caller, hence the delete. The widget goes through
    // deleteLater() because a legend button's own click leads here, and the button has to outlive
    // the signal it is still sending. Nested layouts are not searched for widgets, so a row put
    // into such a layout is wrapped in a widget that takes its children along.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
}

} // namespace

// Builds the fixed frame of sidebar and pane, connects the sources of change and fills everything
// through one refresh() at the end. That call needs the toolbar, sidebar, legend and chart holder
// to exist, so it comes last.
DeviceMonitoringView::DeviceMonitoringView(StationRead& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_hover(new MonitorHover(this))
{
    setObjectName(QStringLiteral("deviceMonitoring"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    auto* sidebar = new QWidget(this);
    auto* side = new QVBoxLayout(sidebar);
    UIScale::track(sidebar, [sidebar, side] {
        sidebar->setFixedWidth(UIScale::px(sidebar, 200));
        const int pad = UIScale::px(sidebar, 12);
        side->setContentsMargins(pad, pad, pad, pad);
        side->setSpacing(UIScale::px(sidebar, 8));
    });
    buildSidebar(side);
    row->addWidget(sidebar);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    row->addWidget(divider);

    auto* pane = new QWidget(this);
    auto* column = new QVBoxLayout(pane);
    auto* toolbar = new QHBoxLayout;
    UIScale::track(pane, [pane, column, toolbar] {
        const int pad = UIScale::px(pane, 20);
        column->setContentsMargins(pad, pad, pad, pad);
        column->setSpacing(UIScale::px(pane, 10));
        toolbar->setSpacing(UIScale::px(pane, 12));
    });
    buildToolbar(toolbar);
    column->addLayout(toolbar);
    m_legend = new QWidget(pane);
    // Entries that do not fit beside each other go on in a second row, each whole.
    auto* legendRow = new FlowRowLayout(m_legend);
    legendRow->setGaps(14, 2);
    legendRow->setRowAlignment(Qt::AlignVCenter);
    column->addWidget(m_legend);
    // The holder has the pane's only stretch, so it takes the height left by toolbar, legend and
    // footer. refreshCharts() changes what is inside it, never the holder.
    m_chartHolder = new QWidget(pane);
    m_chartArea = new QVBoxLayout(m_chartHolder);
    m_chartArea->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_chartHolder, 1);
    auto* footer =
        new QLabel(L("Andmed kogub see programm ise kord sekundis, kuni baasjaam on ühendatud (kuni 60 "
                     "min seadme kohta).",
                     "This app collects the data itself once per second while the base station is "
                     "connected (up to 60 min per device)."),
                   pane);
    footer->setWordWrap(true);
    UIScale::followText(footer, UIScale::kCaption);
    QPalette tertiary = footer->palette();
    // The footer is fainter than secondary text: the secondary colour at 70 % opacity.
    tertiary.setColor(QPalette::WindowText, KitColors::withAlpha(KitColors::secondary(tertiary), 0.7));
    footer->setPalette(tertiary);
    column->addWidget(footer);
    row->addWidget(pane, 1);

    // A change of the paired devices or of their order touches the rows, the legend, the colours
    // and the charts alike, so it takes the full refresh().
    StationChanges::hear(m_store, {ResourcePaths::kPaired}, QList{StationFact::DeviceOrder}, this,
                         [this] { refresh(); });
    // Samples keep coming while the page is open, so they redraw only the charts and leave the
    // sidebar's check boxes and the legend's buttons in place.
    connect(&StationMeters::monitor(m_store), &MonitorStore::sampled, this, [this] { refreshCharts(); });
    connect(&DeviceGroupStore::shared(), &DeviceGroupStore::groupsChanged, this, [this] { refresh(); });
    connect(&UserDefaults::standard(), &UserDefaults::changed, this, [this](const QString& key) {
        // This is how a click gets back to the page: the stored value changes, and the widgets are
        // then set from it. The keys without the prefix are settings that also show here, in tips,
        // texts or charts.
        if (key.startsWith(u"monitor") || key == u"set.tooltips" || key == u"set.batList" ||
            key == u"language")
            refresh();
    });
    UIScale::track(this, [this] { fitChartHeights(); });
    refresh();
}

QPushButton* DeviceMonitoringView::sidebarButton(const QString& name) const
{
    // Finds a button by the object name given in buildSidebar(); the names there are "all",
    // "clear", "allSek" and "allSkm", and an unknown one gives null.
    return m_sidebarButtons->findChild<QPushButton*>(name);
}

void DeviceMonitoringView::buildSidebar(QVBoxLayout* layout)
{
    auto* heading = new QLabel(L("Seadmed", "Devices"), this);
    UIScale::followText(heading, UIScale::kTitle3);
    layout->addWidget(heading);
    m_sidebarButtons = new QWidget(this);
    auto* grid = new QVBoxLayout(m_sidebarButtons);
    grid->setContentsMargins(0, 0, 0, 0);
    monitorSpacing(m_sidebarButtons, grid, 6);
    // Each button brings a function that picks ids. It runs at the click on the devices of that
    // moment, so the buttons need no update when devices come or go.
    const auto button = [this](QHBoxLayout* line, const char* name, const QString& text,
                               std::function<QSet<qint64>(const QList<MobileDevice>&)> ids) {
        auto* b = new QPushButton(text, m_sidebarButtons);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, [this, ids] { MV::setSelection(ids(m_store.devices())); });
        line->addWidget(b);
    };
    auto* first = new QHBoxLayout;
    monitorSpacing(m_sidebarButtons, first, 6);
    button(first, "all", L("Kõik", "All"), [](const QList<MobileDevice>& d) { return MV::allIds(d); });
    // An empty set as the selection is what clears it.
    button(first, "clear", L("Tühjenda", "Clear"), [](const QList<MobileDevice>&) { return QSet<qint64>(); });
    auto* second = new QHBoxLayout;
    monitorSpacing(m_sidebarButtons, second, 6);
    button(second, "allSek", L("Kõik SEK", "All SEK"),
           [](const QList<MobileDevice>& d) { return MV::idsOfType(d, QStringLiteral("SEK")); });
    button(second, "allSkm", L("Kõik SKM", "All SKM"),
           [](const QList<MobileDevice>& d) { return MV::idsOfType(d, QStringLiteral("SKM")); });
    grid->addLayout(first);
    grid->addLayout(second);
    m_groupButton = new QPushButton(L("Vali grupp", "Select group"), m_sidebarButtons);
    m_groupButton->setObjectName(QStringLiteral("groups"));
    // The menu stays empty here; refreshSidebar() fills it and disables the button while there are
    // no groups.
    m_groupButton->setMenu(new QMenu(m_groupButton));
    grid->addWidget(m_groupButton, 0, Qt::AlignLeft);
    layout->addWidget(m_sidebarButtons);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    m_noDevices = new QLabel(L("Seadmeid pole", "No devices"), this);
    UIScale::followText(m_noDevices, UIScale::kCaption);
    layout->addWidget(m_noDevices);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Holds one row per device, made anew by refreshSidebar(); the scroll area around it stays.
    m_deviceList = new QWidget(scroll);
    auto* list = new QVBoxLayout(m_deviceList);
    list->setContentsMargins(0, 0, 0, 0);
    monitorSpacing(m_deviceList, list, 4);
    scroll->setWidget(m_deviceList);
    layout->addWidget(scroll, 1);
}

void DeviceMonitoringView::buildToolbar(QHBoxLayout* layout)
{
    auto* modes = new QWidget(this);
    modes->setObjectName(QStringLiteral("monitorModes"));
    auto* modeRow = new QHBoxLayout(modes);
    modeRow->setContentsMargins(0, 0, 0, 0);
    modeRow->setSpacing(0);
    m_mode = new QButtonGroup(this);
    const QStringList names{L("Ühel graafikul", "One chart"), L("Üksteise all", "Stacked")};
    // The button ids carry the meaning: 0 is the single chart, 1 the stacked ones. They are stored
    // as the mode on a click, and refresh() uses the same numbers to check the right button.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(names[i], modes);
        b->setCheckable(true);
        m_mode->addButton(b, i);
        modeRow->addWidget(b);
    }
    UIScale::track(modes, [modes] { modes->setFixedWidth(UIScale::px(modes, 240)); });
    // idClicked is not sent for setChecked(), so refresh() can set the button without writing the
    // mode back and starting another round.
    connect(m_mode, &QButtonGroup::idClicked, this,
            [](int id) { UserDefaults::standard().set(MV::kModeKey, qint64(id)); });
    layout->addWidget(modes);
    m_metric = new QComboBox(this);
    m_metric->setObjectName(QStringLiteral("monitorMetric"));
    // The label is only for display; the series id travels as item data, to be stored on a choice
    // and looked up by findData() in refresh().
    for (const MonitorSeries& series : MonitorSeries::all())
        m_metric->addItem(series.label, series.id);
    UIScale::track(m_metric, [this] { m_metric->setFixedWidth(UIScale::px(m_metric, 220)); });
    // activated is sent for a user's choice and not for setCurrentIndex(), so refresh() does not
    // store the metric again.
    connect(m_metric, &QComboBox::activated, this, [this](int index) {
        UserDefaults::standard().set(MV::kMetricKey, m_metric->itemData(index).toString());
    });
    layout->addWidget(m_metric);
    layout->addStretch(1);
    auto* windowLabel = new QLabel(L("Aken", "Window"), this);
    KitLook::followInk(windowLabel, KitColors::secondary);
    layout->addWidget(windowLabel);
    m_longer = new QToolButton(this);
    m_longer->setObjectName(QStringLiteral("monitorLonger"));
    m_longer->setText(QStringLiteral("−"));
    // The signs refer to magnification, not to minutes: "−" lengthens the window with +1, and "+"
    // shortens it with -1.
    connect(m_longer, &QToolButton::clicked, this, [] { MV::zoom(+1); });
    layout->addWidget(m_longer);
    m_window = new QLabel(this);
    // The fixed width keeps the buttons on both sides still when the number of minutes gains or
    // loses a digit.
    UIScale::track(m_window, [this] { m_window->setFixedWidth(UIScale::px(m_window, 50)); });
    m_window->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_window);
    m_shorter = new QToolButton(this);
    m_shorter->setObjectName(QStringLiteral("monitorShorter"));
    m_shorter->setText(QStringLiteral("+"));
    connect(m_shorter, &QToolButton::clicked, this, [] { MV::zoom(-1); });
    layout->addWidget(m_shorter);
}

void DeviceMonitoringView::refresh()
{
    const qint64 minutes = MV::minutes();
    const bool stacked = MV::stacked();
    // The group is exclusive, so checking one button releases the other.
    m_mode->button(stacked ? 1 : 0)->setChecked(true);
    // The metric applies to the single chart; stacked charts show several series, which the legend
    // turns on and off.
    m_metric->setVisible(!stacked);
    // A stored metric that is not known leaves the box without a selection (-1) and not on some
    // other entry.
    m_metric->setCurrentIndex(MV::metricKnown() ? m_metric->findData(MV::metric().id) : -1);
    m_longer->setEnabled(MV::canLengthen(minutes));
    m_shorter->setEnabled(MV::canShorten(minutes));
    m_window->setText(QString::number(minutes) + QStringLiteral(" min"));
    refreshSidebar();
    refreshLegend();
    // The charts follow the same stored state as the legend above them, so both are renewed in one
    // pass.
    refreshCharts();
    applyTips();
}

void DeviceMonitoringView::refreshSidebar()
{
    const QList<MobileDevice> devices = m_store.devices();
    const QSet<qint64> selected = MV::selectedIds(devices);
    m_noDevices->setVisible(devices.isEmpty());
    QMenu* menu = m_groupButton->menu();
    // Clearing the menu also deletes the actions it owns, together with their connections, so old
    // groups leave nothing behind.
    menu->clear();
    const QList<DeviceGroup> groups = DeviceGroupStore::shared().groups(StationIdentity::groupsKey(m_store));
    for (const DeviceGroup& group : groups) {
        // The action keeps its own copy of the member list and turns it into device ids only when
        // triggered, against the devices present then.
        const QStringList members = group.members;
        connect(PeerName::addEntry(menu, group.name), &QAction::triggered, this,
                [this, members] { MV::setSelection(MV::idsInGroup(m_store.devices(), members)); });
    }
    m_groupButton->setEnabled(!groups.isEmpty());
    ShellTip::set(m_groupButton, MonitorViewTexts::tip(groups.isEmpty() ? Tip::noGroups : Tip::groups));

    // All rows are replaced, including the closing stretch, which is added again after the loop.
    clearMonitorLayout(m_deviceList->layout());
    for (const MobileDevice& device : devices) {
        auto* line = new QWidget(m_deviceList);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        monitorSpacing(line, row, 5);
        auto* box = new QCheckBox(line);
        box->setObjectName(QStringLiteral("device%1").arg(device.id));
        // Set before toggled is connected below, so filling in the stored state does not count as
        // a user's choice. With the order swapped, each refresh would send every selected device
        // through MV::toggle().
        box->setChecked(selected.contains(device.id));
        // The colour is asked for with the whole device list, as in the legend and the chart
        // headers, so a device has the same one in all three.
        monitorSwatchIcon(box, MV::color(device, devices), 10);
        PeerName::show(box, device.name());
        const bool connected = MV::connected(device);
        ShellTip::set(box,
                      MonitorViewTexts::tip(selected.contains(device.id) ? Tip::deviceOn : Tip::deviceOff,
                                            device.name(), MonitorViewTexts::status(connected)));
        // The loop's reference ends with this pass, so the handler captures the bare id and
        // fetches the devices again when it runs.
        const qint64 id = device.id;
        connect(box, &QCheckBox::toggled, this,
                [this, id](bool on) { MV::toggle(m_store.devices(), id, on); });
        row->addWidget(box, 1);
        auto* type = new QLabel(device.type(), line);
        // The type is data and not markup: as plain text, a "<" in it is shown as it stands.
        type->setTextFormat(Qt::PlainText);
        UIScale::followText(type, UIScale::kCaption);
        row->addWidget(type);
        QLabel* dot = monitorDot(line, monitorStatusColor(this, connected, 0.5), 6);
        ShellTip::set(
            dot, MonitorViewTexts::tip(connected ? Tip::rowConnected : Tip::notConnected, device.name()));
        row->addWidget(dot);
        m_deviceList->layout()->addWidget(line);
    }
    // Keeps the rows at the top when they do not fill the height. The cast holds because
    // buildSidebar() gives this widget a QVBoxLayout.
    static_cast<QVBoxLayout*>(m_deviceList->layout())->addStretch(1);
}

void DeviceMonitoringView::refreshLegend()
{
    // The buttons are made anew each time, so the strike-out and the grey text of a hidden entry
    // never have to be undone.
    clearMonitorLayout(m_legend->layout());
    QLayout* row = m_legend->layout();
    const auto entry = [&](const QString& text, const QColor& color, bool on, const QString& tip,
                           std::function<void()> toggle) {
        auto* b = new QToolButton(m_legend);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // A hidden entry keeps its colour but only as an outline, so it can still be matched to
        // its line.
        monitorSwatchIcon(b, color, 12, on);
        b->setText(text);
        UIScale::track(b, [b, on] {
            QFont f = UIScale::textFont(b, 1.0);
            f.setStrikeOut(!on);
            b->setFont(f);
        });
        if (!on) {
            QPalette secondary = b->palette();
            secondary.setColor(QPalette::ButtonText, KitColors::secondary(secondary));
            b->setPalette(secondary);
        }
        ShellTip::set(b, tip);
        connect(b, &QToolButton::clicked, this, std::move(toggle));
        row->addWidget(b);
    };
    // The legend lists what the lines stand for: the series when each device has its own chart,
    // the chosen devices when they share one.
    if (MV::stacked()) {
        const QSet<QString> hidden = MV::hidden();
        for (const MonitorSeries& series : MonitorSeries::all()) {
            const bool on = !hidden.contains(series.id);
            const QString id = series.id;
            // A click goes to the view model, unlike the device entries below, whose state belongs
            // to this page.
            entry(series.label, series.color, on,
                  MonitorViewTexts::tip(on ? Tip::seriesShown : Tip::seriesHidden, series.label),
                  [id] { MV::toggleHidden(id); });
        }
    } else {
        const QList<MobileDevice> devices = m_store.devices();
        // Only chosen devices get an entry, but the colour still comes from the full list; taken
        // from the chosen ones alone, it could change with the selection.
        for (const MobileDevice& device : MV::chosen(devices)) {
            const bool on = !m_hiddenDevices.contains(device.id);
            const qint64 id = device.id;
            entry(device.name(), MV::color(device, devices), on,
                  MonitorViewTexts::tip(on ? Tip::deviceShown : Tip::deviceHidden, device.name()),
                  [this, id] {
                      // remove() tells whether the id was in the set, so one step does the toggle:
                      // for a visible device 7 it returns false and 7 is inserted, and at the next
                      // click it returns true and 7 is visible again.
                      if (!m_hiddenDevices.remove(id))
                          m_hiddenDevices.insert(id);
                      // This set is not stored in UserDefaults, so no change signal follows and
                      // the legend and charts are redrawn directly. The clicked button is itself
                      // among those replaced.
                      refreshLegend();
                      refreshCharts();
                  });
        }
    }
}

void DeviceMonitoringView::refreshCharts()
{
    const QList<MobileDevice> devices = m_store.devices();
    const QList<MobileDevice> chosen = MV::chosen(devices);
    // One moment is taken for the whole pass, so all charts share the same time axis. A window of
    // 5 minutes starts 300 s before it.
    const QDateTime end = Clock::shared().now();
    const QDateTime start = end.addSecs(-MV::minutes() * 60);
    const bool stacked = MV::stacked();
    const bool several = stacked && chosen.size() > 1;
    // At least one chart is made, since the text for an empty page is shown inside a chart. Three
    // chosen devices give 3 when stacked and 1 on a shared chart; none chosen gives 1 either way.
    const qsizetype wanted = stacked && !chosen.isEmpty() ? chosen.size() : 1;
    // The widgets are rebuilt only when the arrangement differs, as this runs for each sample and
    // new ones would lose the scroll position. The number alone is not enough: one chosen device
    // needs one chart in both modes, yet only the stacked one has a header, so the mode of the
    // last build is kept as a property on the holder.
    if (m_charts.size() != wanted ||
        (m_chartArea->count() > 0 &&
         several != bool(qobject_cast<QScrollArea*>(m_chartArea->itemAt(0)->widget()))) ||
        stacked != bool(m_chartHolder->property("stacked").toBool())) {
        clearMonitorLayout(m_chartArea);
        // The charts are already marked for deletion, so their pointers are dropped before new
        // ones are added.
        m_charts.clear();
        m_chartHolder->setProperty("stacked", stacked);
        QWidget* host = m_chartHolder;
        QVBoxLayout* column = m_chartArea;
        // Several charts go into a scroll area with a column of its own; a single one sits
        // directly in the holder. From here on host and column point to whichever applies.
        if (several) {
            auto* scroll = new QScrollArea(m_chartHolder);
            scroll->setWidgetResizable(true);
            scroll->setFrameShape(QFrame::NoFrame);
            host = new QWidget(scroll);
            column = new QVBoxLayout(host);
            column->setContentsMargins(0, 0, 0, 0);
            monitorSpacing(host, column, 10);
            scroll->setWidget(host);
            m_chartArea->addWidget(scroll);
        }
        for (qsizetype i = 0; i < wanted; ++i) {
            // With nothing chosen there is no device to name, so the lone chart stays without a
            // header.
            if (stacked && !chosen.isEmpty()) {
                const MobileDevice& device = chosen[i];
                const bool connected = MV::connected(device);
                auto* header = new QWidget(host);
                auto* line = new QHBoxLayout(header);
                line->setContentsMargins(0, 0, 0, 0);
                monitorSpacing(header, line, 6);
                auto* swatch = new QLabel(header);
                const QColor color = MV::color(device, devices);
                // The pixmap depends on the scale, so it is painted inside the tracker and not
                // once.
                UIScale::track(swatch,
                               [swatch, color] { swatch->setPixmap(monitorSwatch(swatch, color, 10)); });
                line->addWidget(swatch);
                line->addWidget(PeerName::make(device.name(), header, 1.0, false, QFont::Bold));
                auto* type = new QLabel(device.type(), header);
                type->setTextFormat(Qt::PlainText);
                UIScale::followText(type, UIScale::kCaption);
                line->addWidget(type);
                QLabel* dot = monitorDot(header, monitorStatusColor(this, connected, 1.0), 8);
                ShellTip::set(dot, MonitorViewTexts::tip(connected ? Tip::headerConnected : Tip::notConnected,
                                                         device.name()));
                line->addWidget(dot);
                auto* status = new QLabel(
                    connected ? L("Ühendatud", "Connected") : L("Pole ühendatud", "Not connected"), header);
                UIScale::followText(status, UIScale::kCaption);
                line->addWidget(status);
                line->addStretch(1);
                column->addWidget(header);
            }
            auto* chart = new MonitorChart(host);
            // All charts share one hover object, which ties them together while the pointer is
            // over one.
            chart->setHover(m_hover);
            m_charts.append(chart);
            // Stacked charts get their height from fitChartHeights() and need no stretch; the
            // single one takes the room left.
            column->addWidget(chart, several ? 0 : 1);
        }
        // Takes up the spare height below the stack, so that few charts stay together at the top.
        if (several)
            column->addStretch(1);
    }
    const QString empty = MV::emptyText(devices, chosen);
    for (qsizetype i = 0; i < m_charts.size(); ++i) {
        MonitorChart* chart = m_charts[i];
        QList<MonitorChart::Line> lines;
        // When stacked, there are as many charts as chosen devices, so i is a valid index; with
        // none chosen the one chart gets no lines, only the text.
        if (!chosen.isEmpty())
            lines = stacked ? MV::stackedLines(chosen[i], StationMeters::monitor(m_store), start)
                            : MV::oneChartLines(chosen, devices, m_hiddenDevices,
                                                StationMeters::monitor(m_store), start);
        chart->setEmptyText(empty);
        chart->setBatteryLow(double(AppSettings::shared().batteryListBelow()));
        chart->setTitle(several ? std::optional<QString>(chosen[i].name()) : std::nullopt);
        chart->setCompact(several);
        // The height is worked out from the lines, so it has to come before setData(), which moves
        // them away. 0 marks the chart that fills the room left.
        chart->setProperty(kHeightPoints, several ? MV::stackedHeight(lines) : 0.0);
        chart->setData(std::move(lines), start, end);
    }
    // Comes after the loop because it reads the heights just stored on the charts.
    fitChartHeights();
}

// The heights in points stay on the charts, so one tracker for the page sets them again at a new scale
// instead of one more for every sample.
void DeviceMonitoringView::fitChartHeights()
{
    for (MonitorChart* chart : std::as_const(m_charts)) {
        // A height above 0 fixes the chart; the 0 of a single chart, or of one without the
        // property, leads to the flexible branch.
        if (const double points = chart->property(kHeightPoints).toDouble(); points > 0) {
            chart->setFixedHeight(UIScale::px(chart, points));
        } else {
            // setFixedHeight() sets both bounds, so both are given here: a minimum to stay
            // readable and no practical maximum.
            chart->setMinimumHeight(UIScale::px(chart, MV::kChartMinHeight));
            chart->setMaximumHeight(QWIDGETSIZE_MAX);
        }
    }
}

void DeviceMonitoringView::applyTips()
{
    // These tips depend on the number of devices, the metric and the window, so they are set again
    // at the end of each refresh(). The tips of the rows, the group button and the legend are set
    // where those are filled.
    const qsizetype count = m_store.devices().size();
    ShellTip::set(sidebarButton(QStringLiteral("all")),
                  MonitorViewTexts::tip(Tip::all, QString::number(count)));
    ShellTip::set(sidebarButton(QStringLiteral("clear")), MonitorViewTexts::tip(Tip::clear));
    ShellTip::set(sidebarButton(QStringLiteral("allSek")), MonitorViewTexts::tip(Tip::allSek));
    ShellTip::set(sidebarButton(QStringLiteral("allSkm")), MonitorViewTexts::tip(Tip::allSkm));
    // The tip belongs to the box around both mode buttons, reached as the parent of the first.
    ShellTip::set(m_mode->button(0)->parentWidget(), MonitorViewTexts::tip(Tip::mode));
    ShellTip::set(m_metric, MonitorViewTexts::tip(Tip::metric, MV::metric().label));
    const QString minutes = QString::number(MV::minutes());
    // The condition is the one that enables the button in refresh(), so at the limit the tip
    // changes along with the disabled button.
    ShellTip::set(m_longer, MonitorViewTexts::tip(MV::canLengthen(MV::minutes()) ? Tip::longer : Tip::longest,
                                                  minutes));
    ShellTip::set(m_window, MonitorViewTexts::tip(Tip::window, minutes));
    ShellTip::set(m_shorter, MonitorViewTexts::tip(
                                 MV::canShorten(MV::minutes()) ? Tip::shorter : Tip::shortest, minutes));
}
