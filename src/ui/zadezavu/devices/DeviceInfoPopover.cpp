#include "ui/zadezavu/devices/DeviceInfoPopover.h"

#include "foundation/settings/AppLanguage.h"
#include "platform/Clock.h"
#include "ui/kit/chrome/InfoRow.h"
#include "ui/kit/chrome/PopoverOpener.h"
#include "ui/kit/chrome/PopoverPlacement.h"
#include "ui/kit/glyphs/BatteryIcon.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/devicekit/DeviceAntennaInfo.h"
#include "ui/zadezavu/devicekit/DeviceKindGlyph.h"
#include "ui/zadezavu/devicekit/DeviceTexts.h"
#include "ui/zadezavu/devicekit/HeadphoneIcon.h"
#include "ui/zadezavu/devices/PopoverTitle.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFacts.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"

#include <QColor>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

QString infoDash()
{
    return QStringLiteral("–");
}

QString infoDisplay(const MobileDevice& device, const char* key)
{
    const std::optional<JSONValue> value = device.json[key];
    return value && !value->isNull() ? value->displayString() : infoDash();
}

QString infoNumber(std::optional<qint64> value, const QString& suffix = QString())
{
    return value ? QString::number(*value) + suffix : infoDash();
}

/// The label column of a row whose value is a view.
QLabel* infoViewRow(QGridLayout* grid, const QString& label, QWidget* view)
{
    const int row = grid->rowCount();
    auto* l = new QLabel(label);
    l->setTextFormat(Qt::PlainText);
    KitLook::followSecondary(l);
    grid->addWidget(l, row, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(view, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
    return l;
}

/// A filled circle with an "i": the info symbol.
void paintInfoCircle(QPainter& p, const QRectF& box, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(box);
    p.fillPath(circle, color);
    const double w = box.width();
    const QColor mark = Qt::white;
    p.fillRect(QRectF(box.center().x() - w * 0.06, box.top() + w * 0.42, w * 0.12, w * 0.36), mark);
    QPainterPath dot;
    dot.addEllipse(QPointF(box.center().x(), box.top() + w * 0.27), w * 0.08, w * 0.08);
    p.fillPath(dot, mark);
    p.restore();
}

} // namespace

// ---- DeviceInfoPopover -----------------------------------------------------------

DeviceInfoPopover::DeviceInfoPopover(StationRead* store, qint64 deviceId, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_deviceId(deviceId)
{
    setObjectName(QStringLiteral("deviceInfoPopover"));
    setAttribute(Qt::WA_TranslucentBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (m_store)
        StationChanges::hear(
            *m_store,
            {ResourcePaths::kPaired, ResourcePaths::kOutputs, ResourcePaths::kInputs, ResourcePaths::kLinks},
            this, [this] { refresh(); });
    refresh();
}

QString DeviceInfoPopover::micText(const StationRead& store, const MobileDevice& device)
{
    const QList<AudioPort> outputs = StationLookups::outputs(store, device);
    if (outputs.isEmpty())
        return infoDash();
    QStringList numbers;
    for (const AudioPort& output : outputs)
        numbers.append(QString::number(output.id + 1));
    QString text = L("väljund ", "output ") + numbers.join(QStringLiteral(", "));
    if (const std::optional<qint64> link = device.micLink())
        if (const std::optional<AudioLink> audio = StationLookups::audioLink(store, *link))
            if (const std::optional<LinkMode> mode = StationLinks::linkMode(*audio))
                text += QStringLiteral(" · ") + mode->name;
    return text;
}

QString DeviceInfoPopover::iemText(const StationRead& store, const MobileDevice& device)
{
    const std::optional<AudioPort> input = StationLookups::input(store, device);
    if (!input)
        return infoDash();
    QString text = L("sisend ", "input ") + QString::number(input->id + 1);
    if (const std::optional<qint64> link = device.iemLink())
        if (const std::optional<AudioLink> audio = StationLookups::audioLink(store, *link))
            if (const std::optional<LinkMode> mode = StationLinks::linkMode(*audio))
                text += QStringLiteral(" · ") + mode->name +
                        (mode->channels == 2 ? QStringLiteral(" (stereo)") : QStringLiteral(" (mono)"));
    return text;
}

QStringList DeviceInfoPopover::rowLabels() const
{
    QStringList labels;
    for (const auto& [label, value] : m_rows)
        labels.append(label);
    return labels;
}

std::optional<QString> DeviceInfoPopover::value(const QString& label) const
{
    for (const auto& [l, value] : m_rows)
        if (l == label && value)
            return value->text();
    return std::nullopt;
}

void DeviceInfoPopover::refresh()
{
    if (m_body) {
        m_body->hide();
        m_body->deleteLater();
    }
    m_rows.clear();
    m_body = new QWidget(this);
    layout()->addWidget(m_body);
    const std::optional<MobileDevice> found =
        m_store ? StationLookups::device(*m_store, m_deviceId) : std::nullopt;
    const MobileDevice device = found.value_or(MobileDevice{m_deviceId, JSONValue()});
    const bool sek = device.type() == QLatin1String("SEK");
    const bool skm = device.type() == QLatin1String("SKM");

    auto* column = new QVBoxLayout(m_body);
    UIScale::trackLayout(m_body, column, 8, QMarginsF(12, 12, 12, 12));
    auto* header = new QHBoxLayout;
    QLabel* name = PopoverTitle::make(device.name(), m_body);
    UIScale::track(name, "font", [name] { name->setFont(UIScale::font(name, 13, QFont::Bold)); });
    header->addWidget(name);
    auto* badge = new DeviceTypeBadge(12, m_body);
    badge->setDevice(device);
    header->addWidget(badge);
    header->addStretch(1);
    if (sek) {
        auto* phones = new HeadphoneIcon(13, m_body);
        phones->setObjectName(QStringLiteral("infoHeadphones"));
        phones->setDevice(device);
        header->addWidget(phones);
    }
    column->addLayout(header);

    auto* grid = new QGridLayout;
    column->addLayout(grid);
    UIScale::track(grid, m_body, [grid, body = m_body] {
        grid->setHorizontalSpacing(UIScale::px(body, 12));
        grid->setVerticalSpacing(UIScale::px(body, 4));
        body->setMinimumWidth(UIScale::px(body, 300));
    });
    auto text = [&](const QString& label, const QString& value) {
        m_rows.append({label, InfoRow::add(grid, label, value)});
    };
    auto view = [&](const QString& label, QWidget* widget) {
        infoViewRow(grid, label, widget);
        m_rows.append({label, nullptr});
    };

    const std::optional<JSONValue> serial = device.json["serial"];
    text(L("Seerianumber", "Serial number"),
         serial && serial->isString() ? *serial->stringValue() : QString());
    text(L("Sagedusala", "Frequency range"), infoDisplay(device, "frequencyRange"));
    const std::optional<QString> version =
        device.json["version"] ? device.json["version"]->stringValue() : std::nullopt;
    text(L("Püsivara", "Firmware"), version && !version->isEmpty() ? *version : infoDash());
    if (const std::optional<QString> warning =
            m_store ? StationFacts::firmwareWarning(*m_store, device) : std::nullopt) {
        auto* line = new QWidget(m_body);
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        UIScale::trackLayout(line, row, 4);
        auto* icon = new QLabel(line);
        UIScale::track(icon, [icon] {
            const int side = UIScale::px(icon, 11);
            icon->setPixmap(SymbolGlyph::icon(QStringLiteral("exclamationmark.triangle.fill"),
                                              KitColors::orange(), side, icon->devicePixelRatioF())
                                .pixmap(side, side));
        });
        row->addWidget(icon, 0, Qt::AlignTop);
        auto* words = new QLabel(*warning, line);
        words->setTextFormat(Qt::PlainText);
        words->setWordWrap(true);
        UIScale::track(words, "font", [words] {
            words->setMaximumWidth(UIScale::px(words, 260));
            words->setFont(UIScale::font(words, 10));
        });
        KitLook::setSignalColor(words, KitColors::orange());
        row->addWidget(words);
        grid->addWidget(line, grid->rowCount(), 1, Qt::AlignLeft);
        m_rows.append({QString(), words});
    }
    text(L("Olek", "State"), device.state());
    text(L("Viimati ühendatud", "Last connected"), infoDisplay(device, "lastConnected"));
    text(QStringLiteral("RF Channel"),
         device.rfChannel() ? QString::number(*device.rfChannel() + 1) : infoDash());
    const std::optional<QString> antenna =
        device.json["dominantAntenna"] ? device.json["dominantAntenna"]->stringValue() : std::nullopt;
    text(L("Peamine antenn", "Main antenna"), antenna ? antenna->toUpper() : infoDash());
    text(QStringLiteral("RSSI"), infoNumber(device.rssi(), QStringLiteral(" dBm")));
    text(QStringLiteral("MIC LQI"), infoNumber(device.micLqi()));
    if (sek)
        text(QStringLiteral("IEM LQI"), infoNumber(device.iemLqi()));
    auto* antennaInfo = new DeviceAntennaInfo(m_body);
    if (m_store)
        antennaInfo->setData(device, *m_store);
    view(L("Antenn / häired", "Antenna / interference"), antennaInfo);
    if (skm)
        if (const std::optional<QString> capsule = DeviceTexts::capsuleSummary(device))
            text(L("Kapsel", "Capsule"), *capsule);
    view(L("Aku", "Battery"),
         new BatteryIcon(device.battery(), device.batteryRuntimeText(), true, 11, m_body));
    if (m_store) {
        text(QStringLiteral("MIC →"), micText(*m_store, device));
        if (sek)
            text(QStringLiteral("IEM ←"), iemText(*m_store, device));
    }
    if (isVisible())
        adjustSize();
}

void DeviceInfoPopover::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Q_EMIT closed();
}

void DeviceInfoPopover::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = 8 * UIScale::factorFor(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    p.fillPath(path, palette().color(QPalette::Window));
    p.setPen(QPen(KitColors::withAlpha(KitLook::secondary(this), 0.5), 1));
    p.drawPath(path);
}

// ---- DeviceInfoButton ------------------------------------------------------------

DeviceInfoButton::DeviceInfoButton(StationRead* store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("deviceInfoButton"));
    PopoverOpener::mark(this, [this] { open(true); });
    // Its size hint, in points: it follows a new interface scale.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

DeviceInfoButton::~DeviceInfoButton()
{
    // A window of its own: it goes with its row.
    if (DeviceInfoPopover* popover = m_popover.data()) {
        disconnect(popover, nullptr, this, nullptr);
        delete popover;
    }
}

void DeviceInfoButton::setDevice(const MobileDevice& device)
{
    m_device = device;
    refreshTip();
    update();
}

QSize DeviceInfoButton::sizeHint() const
{
    return {UIScale::px(this, 22), UIScale::px(this, 22)};
}

bool DeviceInfoButton::isShown() const
{
    return m_popover && m_popover->isVisible();
}

void DeviceInfoButton::refreshTip()
{
    KitLook::setTip(this, m_device.hasRadioContact()
                              ? L("Seade on ühendatud – klõps või hiir peal näitab seadme infot",
                                  "Device is connected – click or hover for device info")
                              : L("Seade pole ühendatud (väljas või levist väljas) – klõps või hiir peal "
                                  "näitab infot",
                                  "Device is not connected (off or out of range) – click or hover for "
                                  "device info"));
}

void DeviceInfoButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const double side = 14 * UIScale::factorFor(this);
    paintInfoCircle(p, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
                    m_device.hasRadioContact() ? KitColors::green() : KitLook::secondary(this));
}

void DeviceInfoButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    const int token = ++m_hoverToken;
    // Opens only when no enter or leave came in between.
    Clock::shared().singleShot(kHoverDelayMs, this, [this, token] {
        if (token == m_hoverToken && !isShown())
            open(false);
    });
}

void DeviceInfoButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    ++m_hoverToken;
    if (!m_pinned)
        close();
}

void DeviceInfoButton::mousePressEvent(QMouseEvent* event)
{
    event->accept(); // not a click on the row
}

void DeviceInfoButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        open(true);
    event->accept();
}

void DeviceInfoButton::open(bool pinned)
{
    if (isShown() && m_pinned == pinned)
        return;
    // A pinned popover is a popup (a click elsewhere or Escape dismisses it);
    // one opened by hovering takes neither focus nor the mouse.
    close();
    m_pinned = pinned;
    auto* popover = new DeviceInfoPopover(m_store.data(), m_device.id);
    if (pinned) {
        popover->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    } else {
        popover->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                                Qt::WindowTransparentForInput | Qt::NoDropShadowWindowHint);
        popover->setAttribute(Qt::WA_ShowWithoutActivating);
        popover->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    UIScaleController::shared().addRoot(popover, true);
    m_popover = popover;
    connect(popover, &DeviceInfoPopover::closed, this, [this, popover] {
        if (m_popover != popover)
            return;
        m_pinned = false; // the next hover opens an unpinned one again
        m_popover = nullptr;
        popover->deleteLater();
    });
    popover->adjustSize();
    PopoverPlacement::moveBy(popover, this, true);
    popover->show();
}

void DeviceInfoButton::close()
{
    if (DeviceInfoPopover* popover = m_popover.data()) {
        m_popover = nullptr;
        m_pinned = false;
        popover->hide();
        popover->deleteLater();
    }
}

void DeviceInfoButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        refreshTip();
        if (m_popover)
            m_popover->refresh();
    }
    QWidget::changeEvent(event);
}
