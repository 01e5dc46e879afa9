#include "ui/families/psm1000/PSMDeviceChip.h"

#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/screen/PSMScreenRules.h"
#include "platform/Clock.h"
#include "ui/families/psm1000/PSMViewKit.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/controls/SymbolButton.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellTip.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

namespace {

bool psmNetworkAvailable()
{
    const OtherSystems& systems = OtherSystems::shared();
    return PSMScreenRules::networkAvailable(systems.isEnabled(OtherSystemKind::psm1000),
                                            systems.access(OtherSystemKind::psm1000));
}

/// The orange triangle with the subnet warning as its bubble; nothing without a warning.
QWidget* subnetMark(const QString& host, QWidget* parent, double points)
{
    const std::optional<QString> warning = PSM1000Manager::shared().adapters().subnetWarning(host);
    if (!warning)
        return nullptr;
    auto* mark = new QToolButton(parent);
    mark->setObjectName(QStringLiteral("psmSubnetWarning"));
    mark->setAutoRaise(true);
    mark->setStyleSheet(QStringLiteral("border:none; color:%1;").arg(KitColors::orange().name()));
    SymbolButton::set(mark, QStringLiteral("exclamationmark.triangle.fill"), points);
    WarningTip::attach(mark, *warning);
    return mark;
}

} // namespace

PSMStateDot::PSMStateDot(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("psmStateDot"));
}

void PSMStateDot::setDevice(const PSMDevice& device)
{
    const int state = int(PSMScreenRules::linkState(device, Clock::shared().now()));
    if (state == m_state)
        return;
    m_state = state;
    update();
}

QColor PSMStateDot::color() const
{
    switch (PSMScreenRules::LinkState(m_state)) {
    case PSMScreenRules::LinkState::live: return KitColors::green();
    case PSMScreenRules::LinkState::error: return KitColors::orange();
    case PSMScreenRules::LinkState::idle: break;
    }
    return KitColors::secondary(palette());
}

QSize PSMStateDot::sizeHint() const
{
    const int side = UIScale::px(this, 8);
    return {side, side};
}

void PSMStateDot::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color());
    const int side = std::min({width(), height(), UIScale::px(this, 8)});
    p.drawEllipse(QRectF((width() - side) / 2.0, (height() - side) / 2.0, side, side));
}

PSMDeviceChip::PSMDeviceChip(const PSMDevice& device, std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent)
    , m_device(device)
    , m_onRemove(std::move(onRemove))
{
    setObjectName(QStringLiteral("psmDeviceChip"));
    auto* outer = new QHBoxLayout(this);
    PSMViewKit::margins(this, outer, 8, 4, 8, 4);
    PSMViewKit::spacing(this, outer, 6);
    m_inner = new QWidget(this);
    auto* row = new QHBoxLayout(m_inner);
    row->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, row, 6);
    m_dot = new PSMStateDot(m_inner);
    // The transmitter's own name, of any length: the chips stay within reach.
    m_name = PeerName::make(QString(), m_inner, UIScale::kCaption, false, QFont::Bold);
    m_host = PSMViewKit::plainLabel(QString(), m_inner);
    UIScale::followText(m_host, UIScale::kCaption);
    PSMViewKit::setSecondary(m_host);
    row->addWidget(m_dot);
    row->addWidget(m_name);
    row->addWidget(m_host);
    outer->addWidget(m_inner);
    m_warning = subnetMark(device.id, this, 10);
    if (m_warning)
        outer->addWidget(m_warning);
    setDevice(device);
}

void PSMDeviceChip::setDevice(const PSMDevice& device)
{
    m_device = device;
    m_dot->setDevice(device);
    m_name->setFullText(device.displayName());
    m_host->setText(device.id);
    ShellTip::set(m_inner, PSMScreenRules::linkTip(device, Clock::shared().now()));
}

QMenu* PSMDeviceChip::makeMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    QAction* test = menu->addAction(L("Testi ühendust", "Test connection"));
    test->setEnabled(psmNetworkAvailable());
    const QString host = m_device.id;
    connect(test, &QAction::triggered, menu,
            [host] { PSM1000Manager::shared().diagnostics().runTest(host); });
    if (m_onRemove) {
        menu->addSeparator();
        QAction* remove = menu->addAction(L("Eemalda saatja…", "Remove transmitter…"));
        connect(remove, &QAction::triggered, this, [this] { m_onRemove(); });
    }
    return menu;
}

void PSMDeviceChip::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = makeMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void PSMDeviceChip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(KitColors::withAlpha(KitColors::secondary(palette()), 0.12));
    const double r = UIScale::pt(this, 6);
    p.drawRoundedRect(QRectF(rect()), r, r);
}

PSMDevicePanel::PSMDevicePanel(std::function<void()> onAdd, std::function<void(const QStringList&)> onRemove,
                               QWidget* parent)
    : QWidget(parent)
    , m_onAdd(std::move(onAdd))
    , m_onRemove(std::move(onRemove))
{
    setObjectName(QStringLiteral("psmDevicePanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    PSMViewKit::spacing(this, column, 10);
    auto* title = new QLabel(L("P10T saatjad", "P10T transmitters"), this);
    UIScale::followText(title, 1.0, QFont::DemiBold);
    column->addWidget(title);
    m_empty = new QLabel(L("Ühtegi saatjat pole veel lisatud.", "No transmitters added yet."), this);
    PSMViewKit::setSecondary(m_empty);
    column->addWidget(m_empty);
    m_rows = new QVBoxLayout;
    PSMViewKit::spacing(this, m_rows, 10);
    column->addLayout(m_rows);
    if (m_onAdd) {
        auto* line = new QFrame(this);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setStyleSheet(QStringLiteral("color:%1;")
                                .arg(KitColors::withAlpha(KitColors::grey(), 0.4).name(QColor::HexArgb)));
        column->addWidget(line);
        m_add =
            new QPushButton(L("Lisa saatjaid… (otsing ja IP)", "Add transmitters… (search and IP)"), this);
        m_add->setObjectName(QStringLiteral("psmPanelAdd"));
        SymbolButton::set(m_add, QStringLiteral("plus.magnifyingglass"));
        connect(m_add, &QPushButton::clicked, this, [this] { m_onAdd(); });
        column->addWidget(m_add, 0, Qt::AlignLeft);
    }
    auto* note = new QLabel(L("Saatja IP-aadressi näeb P10T menüüs Util → Network.",
                              "The transmitter’s IP address is shown in the P10T menu Util → Network."),
                            this);
    UIScale::followText(note, UIScale::kCaption);
    note->setWordWrap(true);
    PSMViewKit::setSecondary(note);
    column->addWidget(note);

    connect(&PSM1000Manager::shared(), &PSM1000Manager::changed, this, &PSMDevicePanel::refresh);
    connect(&OtherSystems::shared(), &OtherSystems::accessChanged, this, &PSMDevicePanel::refresh);
    refresh();
}

QList<QAbstractButton*> PSMDevicePanel::removeButtons() const
{
    return findChildren<QAbstractButton*>(QStringLiteral("psmPanelRemove"));
}

void PSMDevicePanel::refresh()
{
    const PSM1000Manager& psm = PSM1000Manager::shared();
    const QDateTime now = Clock::shared().now();
    m_empty->setVisible(psm.hosts().isEmpty());
    if (m_add) {
        const bool available = psmNetworkAvailable();
        m_add->setEnabled(available);
        ShellTip::set(
            m_add, available ? L("Avab akna, mis otsib P10T saatjaid võrgust ja laseb neid lisada (ka "
                                 "IP-aadressi järgi)",
                                 "Opens a window that searches the network for P10T transmitters and "
                                 "lets you add them (also by IP address)")
                             : L("Pole saadaval – PSM 1000 on Offline", "Unavailable – PSM 1000 is offline"));
    }
    // Meter reports publish many times a second; the rows change far less often.
    QStringList key;
    for (const PSMDevice& device : psm.devices())
        key << device.id << device.deviceName << QString::number(int(PSMScreenRules::linkState(device, now)))
            << device.error.value_or(QString());
    if (key == m_rowsKey && m_rowsBuilt)
        return;
    m_rowsKey = key;
    m_rowsBuilt = true;
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* w = item->widget())
            w->deleteLater();
        delete item;
    }
    for (const PSMDevice& device : psm.devices()) {
        auto* rowWidget = new QWidget(this);
        rowWidget->setObjectName(QStringLiteral("psmPanelRow"));
        auto* row = new QHBoxLayout(rowWidget);
        row->setContentsMargins(0, 0, 0, 0);
        PSMViewKit::spacing(this, row, 8);
        auto* dot = new PSMStateDot(rowWidget);
        dot->setDevice(device);
        row->addWidget(dot);
        row->addWidget(PSMViewKit::plainLabel(device.id, rowWidget));
        if (QWidget* mark = subnetMark(device.id, rowWidget, 12))
            row->addWidget(mark);
        QLabel* name = PSMViewKit::plainLabel(device.deviceName, rowWidget);
        PSMViewKit::setSecondary(name);
        row->addWidget(name);
        if (!PSMScreenRules::isLive(device, now) && device.error) {
            QLabel* error = PSMViewKit::plainLabel(*device.error, rowWidget);
            error->setObjectName(QStringLiteral("psmPanelError"));
            UIScale::followText(error, UIScale::kCaption);
            PSMViewKit::setTextColor(error, KitColors::orange());
            row->addWidget(error);
        }
        row->addStretch(1);
        if (m_onRemove) {
            auto* remove = new QToolButton(rowWidget);
            remove->setObjectName(QStringLiteral("psmPanelRemove"));
            remove->setAutoRaise(true);
            SymbolButton::set(remove, QStringLiteral("trash"));
            ShellTip::set(remove,
                          L("Eemalda saatja nimekirjast – küsib kinnitust (seadet ei muudeta)",
                            "Remove the transmitter from the list – asks for confirmation (the device is "
                            "not changed)"));
            const QString host = device.id;
            connect(remove, &QToolButton::clicked, this, [this, host] { m_onRemove({host}); });
            row->addWidget(remove);
        }
        m_rows->addWidget(rowWidget);
    }
}
