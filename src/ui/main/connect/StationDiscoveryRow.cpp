#include "ui/main/connect/StationDiscoveryRow.h"

#include "foundation/security/PasswordVault.h"
#include "ui/kit/chrome/ElidedLabel.h"
#include "ui/kit/chrome/Pill.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/stations/StationDiscovery.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace StationDiscoveryListModel;

StationDiscoveryRow::StationDiscoveryRow(const Row& row, std::function<void()> action, QWidget* parent)
    : QWidget(parent)
    , m_row(row)
    , m_action(std::move(action))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    auto* layout = new QHBoxLayout(this);
    const QString symbol =
        row.isOpen ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("server.rack");
    auto* icon = row.isOpen && row.isConnected ? new ShellSymbol(symbol, KitColors::green(), 16, this)
                                               : new ShellSymbol(symbol, KitColors::secondary, 16, this);
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    // Elided, so a long name or detail line never pushes the pills off the row.
    auto* title = new ElidedLabel(StationDiscoveryListModel::title(row.station), this);
    title->setTextFormat(Qt::PlainText);
    auto* detail = new ElidedLabel(StationDiscoveryListModel::detail(row.station), this);
    detail->setTextFormat(Qt::PlainText);
    KitLook::followInk(detail, KitColors::secondary);
    texts->addWidget(title);
    texts->addWidget(detail);
    layout->addLayout(texts, 1);

    const std::optional<QString> serial =
        row.station.serial.isEmpty() ? std::nullopt : std::optional(row.station.serial);
    if (PasswordVault::hasPassword(row.station.ip, serial)) {
        auto* key = new ShellSymbol(QStringLiteral("key.fill"), KitColors::secondary, 11, this);
        key->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        KitLook::setTip(key, keyTip());
        layout->addWidget(key, 0, Qt::AlignVCenter);
    }
    const auto addPill = [&](const QString& text, QColor color, const QString& tip) {
        auto* pill = new Pill(text, color, this);
        KitLook::setTip(pill, tip);
        layout->addWidget(pill, 0, Qt::AlignVCenter);
        m_pills << text;
    };
    if (row.isOpen) {
        addPill(openPillText(row.isConnected),
                row.isConnected ? KitColors::green() : KitColors::secondary(palette()), rowTip(row));
        auto* open = new QLabel(openTabText(), this);
        QPalette accent = open->palette();
        accent.setColor(QPalette::WindowText, KitLook::accent(this));
        open->setPalette(accent);
        layout->addWidget(open, 0, Qt::AlignVCenter);
    }
    if (row.isKnown)
        addPill(addedPillText(), KitColors::green(), addedPillTip());
    if (!row.isOpen)
        addPill(row.station.source,
                row.station.source == StationDiscovery::kSourceMDNS ? KitColors::blue() : KitColors::orange(),
                sourceTip(row.station.source));
    KitLook::setTip(this, rowTip(row));

    UIScale::track(this, [this, layout, texts, title, detail] {
        layout->setSpacing(UIScale::px(this, 8));
        layout->setContentsMargins(UIScale::px(this, 8), UIScale::px(this, 6), UIScale::px(this, 8),
                                   UIScale::px(this, 6));
        texts->setSpacing(UIScale::px(this, 2));
        title->setFont(UIScale::textFont(this, 12.0 / 13.0, QFont::DemiBold));
        detail->setFont(UIScale::textFont(this, 10.0 / 13.0));
    });
    applyOpacity();
}

QStringList StationDiscoveryRow::pillTexts() const
{
    return m_pills;
}

void StationDiscoveryRow::click()
{
    if (m_action)
        m_action();
}

void StationDiscoveryRow::applyOpacity()
{
    // An open station's row is dimmed until hovered.
    if (m_row.isOpen && !m_hover) {
        auto* effect = new QGraphicsOpacityEffect(this);
        effect->setOpacity(0.75);
        setGraphicsEffect(effect);
    } else {
        setGraphicsEffect(nullptr);
    }
}

void StationDiscoveryRow::paintEvent(QPaintEvent*)
{
    QColor fill = Qt::transparent;
    if (m_hover)
        fill = KitColors::withAlpha(KitLook::accent(this), 0.12);
    else if (m_row.isOpen)
        fill = KitColors::withAlpha(KitColors::secondary(palette()), 0.08);
    if (fill.alpha() == 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    const double r = UIScale::pt(this, 6);
    p.drawRoundedRect(QRectF(rect()), r, r);
}

void StationDiscoveryRow::enterEvent(QEnterEvent* event)
{
    m_hover = true;
    applyOpacity();
    update();
    QWidget::enterEvent(event);
}

void StationDiscoveryRow::leaveEvent(QEvent* event)
{
    m_hover = false;
    applyOpacity();
    update();
    QWidget::leaveEvent(event);
}

void StationDiscoveryRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        click();
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
