#include "ui/zadezavu/audioio/InterfaceStatusStrip.h"

#include "foundation/settings/AppLanguage.h"
#include "foundation/settings/AppSettings.h"
#include "ui/kit/chrome/WarningTip.h"
#include "ui/kit/glyphs/SymbolGlyph.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/zadezavu/overview/IfaceStatusIcon.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationRouting.h"

#include <QColor>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr double kStripIcon = 13;
constexpr double kStripSpacing = 14;
constexpr double kStripItemSpacing = 5;
constexpr int kStripItems = 4;

QLabel* stripLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    return label;
}

/// The separators' colour: the secondary text, fainter.
QColor stripTertiary(const QWidget* widget)
{
    QColor color = KitLook::secondary(widget);
    color.setAlphaF(color.alphaF() * 0.55f);
    return color;
}

} // namespace

InterfaceStatusStrip::InterfaceStatusStrip(StationRead* store, std::function<void()> onOpen, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
    , m_onOpen(std::move(onOpen))
{
    setObjectName(QStringLiteral("interfaceStatusStrip"));
    // Never squeezed: the line keeps its width and may run past its container.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kStripItems; ++i) {
        if (i > 0) {
            QLabel* divider = stripLabel(this);
            divider->setText(QStringLiteral("\u00b7"));
            line->addWidget(divider, 0, Qt::AlignVCenter);
            m_dividers << divider;
        }
        m_parts << makeParts();
        line->addWidget(m_parts.last().row, 0, Qt::AlignVCenter);
    }
    UIScale::track(this, [this, line] {
        line->setSpacing(UIScale::px(this, kStripSpacing));
        applyMetrics();
    });
    KitLook::followPalette(this, [this] { applyMetrics(); });
    if (m_store) {
        QStringList kinds = InterfaceStatus::documentKinds();
        kinds << StationRouting::routingKinds();
        StationChanges::hear(*m_store, kinds, this, [this] { refresh(); });
    }
    connect(&AppSettings::shared(), &AppSettings::changed, this, [this](const QString& key) {
        if (key == QLatin1String("set.danteSecUnused") || key == QLatin1String("set.tooltips"))
            refresh();
    });
    refresh();
}

InterfaceStatusStrip::Parts InterfaceStatusStrip::makeParts()
{
    Parts parts;
    parts.row = new QWidget(this);
    auto* line = new QHBoxLayout(parts.row);
    line->setContentsMargins(0, 0, 0, 0);
    parts.icon = new IfaceStatusIcon(IfaceHealth::gray, kStripIcon, parts.row);
    parts.icon->setObjectName(QStringLiteral("status"));
    parts.tip = WarningTip::attach(parts.icon, QString(), m_onOpen);
    parts.title = stripLabel(parts.row);
    parts.title->setObjectName(QStringLiteral("title"));
    parts.count = stripLabel(parts.row);
    parts.count->setObjectName(QStringLiteral("channels"));
    KitLook::followSecondary(parts.count);
    parts.clock = new QWidget(parts.row);
    parts.clock->setObjectName(QStringLiteral("clock"));
    auto* clockLine = new QHBoxLayout(parts.clock);
    clockLine->setContentsMargins(0, 0, 0, 0);
    parts.clockSymbol = new QLabel(parts.clock);
    parts.clockText = stripLabel(parts.clock);
    KitLook::followSecondary(parts.clockText);
    clockLine->addWidget(parts.clockSymbol, 0, Qt::AlignVCenter);
    clockLine->addWidget(parts.clockText, 0, Qt::AlignVCenter);
    for (QWidget* w : {static_cast<QWidget*>(parts.icon), static_cast<QWidget*>(parts.title),
                       static_cast<QWidget*>(parts.count), parts.clock})
        line->addWidget(w, 0, Qt::AlignVCenter);
    UIScale::track(parts.row, [row = parts.row, line, clockLine] {
        line->setSpacing(UIScale::px(row, kStripItemSpacing));
        clockLine->setSpacing(UIScale::px(row, 3));
    });
    return parts;
}

void InterfaceStatusStrip::applyMetrics()
{
    const QFont font = UIScale::textFont(this, UIScale::kCallout);
    setFont(font);
    const int symbol = QFontMetrics(font).ascent();
    for (const Parts& parts : std::as_const(m_parts))
        SymbolGlyph::show(parts.clockSymbol, QStringLiteral("clock"), QPalette::PlaceholderText, symbol);
    for (QLabel* divider : std::as_const(m_dividers)) {
        QPalette palette = divider->palette();
        palette.setColor(QPalette::WindowText, stripTertiary(this));
        divider->setPalette(palette);
    }
    for (int i = 0; i < m_parts.size() && i < m_items.size(); ++i) {
        QPalette palette = m_parts.at(i).title->palette();
        palette.setColor(QPalette::WindowText, m_items.at(i).dimmed
                                                   ? KitLook::secondary(this)
                                                   : this->palette().color(QPalette::WindowText));
        m_parts.at(i).title->setPalette(palette);
    }
    adjustSize();
}

void InterfaceStatusStrip::refresh()
{
    m_items.clear();
    if (m_store)
        m_items =
            InterfaceStrip::items(InterfaceStatus(*m_store, AppSettings::shared().danteSecondaryUnused()));
    for (int i = 0; i < m_parts.size(); ++i) {
        const Parts& parts = m_parts.at(i);
        const bool shown = i < m_items.size();
        parts.row->setVisible(shown);
        if (i > 0)
            m_dividers.at(i - 1)->setVisible(shown);
        if (!shown)
            continue;
        const InterfaceStrip::Item& item = m_items.at(i);
        parts.icon->setHealth(item.state.health);
        parts.tip->setText(InterfaceStrip::openHint(item.state, bool(m_onOpen)));
        parts.title->setText(item.title);
        parts.count->setVisible(item.channels.has_value());
        if (item.channels) {
            parts.count->setText(QString::number(*item.channels) + QStringLiteral(" ch"));
            KitLook::setTip(parts.count, InterfaceStrip::channelTip(item.title, *item.channels));
        }
        parts.clock->setVisible(!item.clock.isEmpty());
        parts.clockText->setText(item.clock);
        KitLook::setTip(parts.clock, item.clockTip);
    }
    applyMetrics();
}

QString InterfaceStatusStrip::bubbleText(int item) const
{
    return m_parts.at(item).tip->text();
}

QString InterfaceStatusStrip::clockText(int item) const
{
    return m_parts.at(item).clockText->text();
}

void InterfaceStatusStrip::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        refresh();
    QWidget::changeEvent(event);
}
