#include "ui/families/ewdx/EWDXBars.h"

#include "ui/kit/scale/KitText.h"

#include "foundation/net/SubnetConflict.h"
#include "foundation/settings/AppLanguage.h"
#include "links/sennheiser/ewdx/EWDXManager.h"
#include "links/sennheiser/ewdx/screen/EWDXViewRules.h"
#include "ui/kit/chrome/PeerName.h"
#include "ui/kit/chrome/PlainLabel.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "ui/shell/ShellTip.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

/// A chip's rounded panel: the secondary colour (a receiver) or the accent (a found one) at 10 %.
class EWDXChipPanel : public QWidget
{
public:
    EWDXChipPanel(bool accent, QWidget* parent)
        : QWidget(parent)
        , m_accent(accent)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        const QColor base = m_accent ? palette().color(QPalette::Highlight) : KitColors::secondary(palette());
        p.setBrush(KitColors::withAlpha(base, 0.10));
        const double radius = UIScale::pt(this, 6);
        p.drawRoundedRect(QRectF(rect()), radius, radius);
    }

private:
    bool m_accent;
};

/// The chip's state dot, 8 points across.
class EWDXChipDot : public QWidget
{
public:
    EWDXChipDot(QColor color, QWidget* parent)
        : QWidget(parent)
        , m_color(color)
    {
        UIScale::track(this, [this] {
            const int side = UIScale::px(this, 8);
            setFixedSize(side, side);
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawEllipse(QRectF(rect()));
    }

private:
    QColor m_color;
};

/// An orange symbol whose warning bubble shows whatever the tooltip setting.
QWidget* ewdxBarWarning(const QString& symbol, const QString& text, QWidget* parent)
{
    auto* mark = new ShellSymbol(symbol, KitColors::orange(), 12, parent);
    WarningTip::attach(mark, text);
    return mark;
}

QLabel* ewdxLegacyBadge(QWidget* parent)
{
    QLabel* badge = PlainLabel::make(QStringLiteral("SSCv1"), parent, UIScale::kCaption2, false, QFont::Bold);
    badge->setObjectName(QStringLiteral("ewdxLegacyBadge"));
    QPalette palette = badge->palette();
    palette.setColor(QPalette::WindowText, KitColors::ink(KitColors::orange(), palette));
    badge->setPalette(palette);
    return badge;
}

QScrollArea* ewdxBarScroll(QWidget* row, QWidget* parent)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    scroll->viewport()->setAutoFillBackground(false);
    row->setAutoFillBackground(false);
    scroll->setWidget(row);
    return scroll;
}

void ewdxChipPadding(QWidget* chip, QHBoxLayout* row)
{
    UIScale::track(chip, [chip, row] {
        row->setContentsMargins(UIScale::px(chip, 8), UIScale::px(chip, 4), UIScale::px(chip, 8),
                                UIScale::px(chip, 4));
        row->setSpacing(UIScale::px(chip, 6));
    });
}

void ewdxClear(QHBoxLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

} // namespace

EWDXReceiverBars::EWDXReceiverBars(EWDXManager& ew, EWDXDiscovery& discovery, QWidget* parent)
    : QWidget(parent)
    , m_ew(ew)
    , m_discovery(discovery)
{
    setObjectName(QStringLiteral("ewdxBars"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_devicesRow = new QWidget;
    m_devicesLayout = new QHBoxLayout(m_devicesRow);
    m_devicesBar = ewdxBarScroll(m_devicesRow, this);
    column->addWidget(m_devicesBar);
    m_foundRow = new QWidget;
    m_foundLayout = new QHBoxLayout(m_foundRow);
    m_foundBar = ewdxBarScroll(m_foundRow, this);
    m_foundBar->setObjectName(QStringLiteral("ewdxFoundBar"));
    column->addWidget(m_foundBar);
    connect(&m_ew, &EWDXManager::devicesChanged, this, &EWDXReceiverBars::refreshSoon);
    connect(&m_discovery, &EWDXDiscovery::foundChanged, this, &EWDXReceiverBars::refreshSoon);
    refresh();
    UIScale::track(this, [this] {
        const int side = UIScale::px(this, 20);
        m_devicesLayout->setContentsMargins(side, UIScale::px(this, 6), side, UIScale::px(this, 6));
        m_devicesLayout->setSpacing(UIScale::px(this, 8));
        m_foundLayout->setContentsMargins(side, 0, side, UIScale::px(this, 6));
        m_foundLayout->setSpacing(UIScale::px(this, 8));
        fitBars();
    });
    // Each bar follows its row whenever the row is laid out again: chips added to a shown row show (and
    // count in its height) only on the next turn, and they take new sizes after the scale changes.
    m_devicesRow->installEventFilter(this);
    m_foundRow->installEventFilter(this);
}

void EWDXReceiverBars::refreshSoon()
{
    if (m_queued)
        return;
    m_queued = true;
    QTimer::singleShot(0, this, [this] {
        m_queued = false;
        refresh();
    });
}

void EWDXReceiverBars::refresh()
{
    ewdxClear(m_devicesLayout);
    for (const EWDXDevice& device : m_ew.devices())
        m_devicesLayout->addWidget(deviceChip(device, m_devicesRow));
    m_devicesLayout->addStretch(1);
    fitBars();

    ewdxClear(m_foundLayout);
    const QList<EWDXFound> offered = EWDXBarRules::offered(m_discovery.found(), m_ew.devices());
    m_foundBar->setVisible(!offered.isEmpty());
    if (offered.isEmpty())
        return;
    auto* caption = new QWidget(m_foundRow);
    auto* captionRow = new QHBoxLayout(caption);
    captionRow->setContentsMargins(0, 0, 0, 0);
    UIScale::trackLayout(caption, captionRow, 4);
    captionRow->addWidget(new ShellSymbol(QStringLiteral("antenna.radiowaves.left.and.right"),
                                          KitColors::secondary, 12, caption));
    captionRow->addWidget(
        PlainLabel::make(L("Leitud võrgust:", "Found on the network:"), caption, 12.0 / 13.0, true));
    m_foundLayout->addWidget(caption);
    for (const EWDXFound& found : offered)
        m_foundLayout->addWidget(foundItem(found, m_foundRow));
    m_foundLayout->addStretch(1);
    fitBars();
}

void EWDXReceiverBars::fitBars()
{
    m_devicesBar->setFixedHeight(m_devicesRow->sizeHint().height());
    m_foundBar->setFixedHeight(m_foundRow->sizeHint().height());
}

QList<QWidget*> EWDXReceiverBars::deviceChips() const
{
    QList<QWidget*> out;
    for (int i = 0; i < m_devicesLayout->count(); ++i) {
        if (QWidget* w = m_devicesLayout->itemAt(i)->widget())
            out.append(w);
    }
    return out;
}

QList<QWidget*> EWDXReceiverBars::foundItems() const
{
    QList<QWidget*> out;
    for (int i = 1; i < m_foundLayout->count(); ++i) {
        if (QWidget* w = m_foundLayout->itemAt(i)->widget())
            out.append(w);
    }
    return out;
}

QWidget* EWDXReceiverBars::deviceChip(const EWDXDevice& device, QWidget* parent)
{
    auto* chip = new EWDXChipPanel(false, parent);
    chip->setObjectName(device.host);
    auto* row = new QHBoxLayout(chip);
    ewdxChipPadding(chip, row);
    const EWDXBarRules::Dot dot = EWDXBarRules::dot(device);
    row->addWidget(new EWDXChipDot(dot == EWDXBarRules::Dot::green    ? KitColors::green()
                                   : dot == EWDXBarRules::Dot::orange ? KitColors::orange()
                                                                      : KitColors::grey(),
                                   chip));
    row->addWidget(PeerName::make(EWDXBarRules::chipName(device), chip, 12.0 / 13.0, false, QFont::Bold));
    row->addWidget(PlainLabel::make(device.model(), chip, UIScale::kCaption, true));
    if (!device.firmware.isEmpty())
        row->addWidget(
            PlainLabel::make(QStringLiteral("FW ") + device.firmware, chip, UIScale::kCaption, true));
    if (const std::optional<QString> conflict = SubnetConflict::warning(device.host))
        row->addWidget(ewdxBarWarning(QStringLiteral("exclamationmark.triangle.fill"), *conflict, chip));
    if (EWDXBarRules::showsLegacyLock(device)) {
        QWidget* lock = ewdxBarWarning(
            QStringLiteral("lock.open"),
            L("Legacy Mode sees: kaitsmata SSCv1 on lubatud. Lülita välja WSM-is või Control Cockpitis.",
              "Legacy Mode on: unsecured SSCv1 is enabled. Switch it off in WSM or Control Cockpit."),
            chip);
        lock->setObjectName(QStringLiteral("ewdxLegacyLock"));
        row->addWidget(lock);
    }
    if (device.legacy) {
        QLabel* badge = ewdxLegacyBadge(chip);
        ShellTip::set(badge, L("Vana kaitsmata protokoll (UDP 45) – püsivara 3.x või 4.x Legacy-režiim",
                               "Old unsecured protocol (UDP 45) – firmware 3.x or 4.x Legacy mode"));
        row->addWidget(badge);
    }
    if (const std::optional<QString> advice = EWDXFirmware::advice(device)) {
        QWidget* mark = ewdxBarWarning(QStringLiteral("arrow.down.circle.fill"), *advice, chip);
        mark->setObjectName(QStringLiteral("ewdxFirmwareAdvice"));
        row->addWidget(mark);
    }
    if (device.needsPassword) {
        auto* button = new QPushButton(L("Parool…", "Password…"), chip);
        button->setObjectName(QStringLiteral("ewdxPasswordButton"));
        const QString host = device.host;
        connect(button, &QPushButton::clicked, this, [this, host] {
            if (onAskPassword)
                onAskPassword(host);
        });
        row->addWidget(button);
    }
    // The receiver's identity shows whatever the tooltip setting.
    chip->setToolTip(ShellTip::plain(EWDXBarRules::chipTip(device)));
    chip->installEventFilter(this);
    return chip;
}

QList<std::pair<QString, std::function<void()>>> EWDXReceiverBars::chipMenu(const QString& host)
{
    return {
        {L("Identify (vilgub)", "Identify (blink)"), [this, host] { m_ew.writes().identifyDevice(host); }},
        {L("Muuda parooli…", "Change password…"),
         [this, host] {
             if (onAskPassword)
                 onAskPassword(host);
         }},
        {QString(), {}},
        {L("Eemalda seade…", "Remove device…"),
         [this, host] {
             if (onRemove)
                 onRemove({host});
         }},
    };
}

bool EWDXReceiverBars::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_devicesRow || watched == m_foundRow) && event->type() == QEvent::LayoutRequest) {
        fitBars();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::ContextMenu) {
        auto* chip = qobject_cast<QWidget*>(watched);
        // Opened, not waited in: the bars may be made anew while it is up, and take it along.
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const auto& [text, action] : chipMenu(chip->objectName())) {
            if (text.isEmpty())
                menu->addSeparator();
            else
                connect(menu->addAction(KitText::buttonText(text)), &QAction::triggered, this, action);
        }
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* EWDXReceiverBars::foundItem(const EWDXFound& found, QWidget* parent)
{
    auto* item = new EWDXChipPanel(true, parent);
    item->setObjectName(found.id);
    auto* row = new QHBoxLayout(item);
    ewdxChipPadding(item, row);
    row->addWidget(PlainLabel::make(EWDXBarRules::foundModel(found), item, 12.0 / 13.0, false, QFont::Bold));
    row->addWidget(PeerName::make(EWDXBarRules::foundIdentity(found), item, UIScale::kCaption, true));
    row->addWidget(PlainLabel::make(found.ip, item, UIScale::kCaption, true));
    if (!found.interface.isEmpty())
        row->addWidget(PlainLabel::make(found.interface, item, UIScale::kCaption, true));
    if (found.legacy)
        row->addWidget(ewdxLegacyBadge(item));
    if (found.hostName.isEmpty()) {
        if (const std::optional<QString> conflict = SubnetConflict::warning(found.ip))
            row->addWidget(ewdxBarWarning(QStringLiteral("exclamationmark.triangle.fill"), *conflict, item));
    }
    auto* add = new QPushButton(L("Lisa…", "Add…"), item);
    add->setObjectName(QStringLiteral("ewdxAddFound"));
    connect(add, &QPushButton::clicked, this, [this, found] {
        if (onAddFound)
            onAddFound(found);
    });
    row->addWidget(add);
    item->setToolTip(ShellTip::plain(EWDXBarRules::foundTip(found)));
    return item;
}
