#include "ui/families/network/DanteDeviceTable.h"

#include "ui/kit/chrome/TextFit.h"

#include "foundation/settings/AppLanguage.h"
#include "links/dante/network/DanteDeviceRules.h"
#include "links/dante/network/DanteDeviceTableModel.h"
#include "links/dante/network/DanteManager.h"
#include "ui/families/network/DantePageParts.h"
#include "ui/kit/scale/KitColors.h"
#include "ui/kit/scale/KitLook.h"
#include "ui/kit/scale/UIScale.h"
#include "ui/shell/ShellSymbol.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StationIdentity.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

constexpr double kTableCallout = 12.0 / 13.0;

QString badgeWord()
{
    return QStringLiteral("Zadezavu");
}

QFont badgeFont(const QWidget* widget)
{
    return UIScale::textFont(widget, UIScale::kCaption2, QFont::Bold);
}

/// Where the name and its badge sit in the name cell: the name as wide as
/// it needs (cut in the middle when the badge would not fit), the badge 6 pt after it.
struct NameLayout
{
    QRect name;
    QRect badge;
};

QFont nameFont(const QFont& cellFont)
{
    QFont font = cellFont;
    font.setWeight(QFont::DemiBold);
    return font;
}

NameLayout nameLayout(const QWidget* widget, const QFont& cellFont, const QRect& cell, const QString& name,
                      bool badge)
{
    const int pad = UIScale::px(widget, 4);
    const QRect inner = cell.adjusted(pad, 0, -pad, 0);
    if (!badge)
        return {inner, {}};
    const QFontMetrics small(badgeFont(widget));
    const int badgeWidth = small.horizontalAdvance(badgeWord()) + 2 * UIScale::px(widget, 5);
    const int badgeHeight = small.height() + 2 * UIScale::px(widget, 1);
    const int gap = UIScale::px(widget, 6);
    // A pixel to spare: the advance rounds down and eliding needs the full width.
    const int nameWidth = std::min(QFontMetrics(nameFont(cellFont)).horizontalAdvance(name) + 2,
                                   std::max(0, inner.width() - badgeWidth - gap));
    const QRect nameRect(inner.left(), inner.top(), nameWidth, inner.height());
    const QRect badgeRect(nameRect.right() + 1 + gap, inner.center().y() - badgeHeight / 2, badgeWidth,
                          badgeHeight);
    return {nameRect, badgeRect};
}

/// Paints the rows: lost ones at half strength, the name semibold with its
/// badge, the state as a dot and a word, every other text cut in the middle.
class DanteRowDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* view = qobject_cast<const QWidget*>(parent());
        painter->save();
        if (!index.data(DanteDeviceTableModel::OnlineRole).toBool())
            painter->setOpacity(0.5);
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        opt.textElideMode = Qt::ElideMiddle;
        const QString text = index.data().toString();
        const int column = index.column();
        const QColor ink = opt.palette.color(QPalette::Text);
        if (opt.state & QStyle::State_Selected)
            painter->fillRect(opt.rect, opt.palette.color(QPalette::Highlight).lighter(160));
        const int pad = UIScale::px(view, 4);
        if (column == DanteDeviceTableModel::name) {
            const auto badge =
                DanteDeviceTableModel::Badge(index.data(DanteDeviceTableModel::BadgeRole).toInt());
            const NameLayout place =
                nameLayout(view, opt.font, opt.rect, text, badge != DanteDeviceTableModel::Badge::none);
            const QFont name = nameFont(opt.font);
            painter->setFont(name);
            painter->setPen(ink);
            painter->drawText(place.name, Qt::AlignVCenter | Qt::AlignLeft,
                              TextFit::elided(view, 0, QFontMetrics(name), text, place.name.width(),
                                              TextFit::Shortening::allowed, Qt::ElideMiddle));
            if (!place.badge.isEmpty()) {
                const QColor accent = KitLook::accent(view);
                const double radius = place.badge.height() / 2.0;
                painter->setRenderHint(QPainter::Antialiasing);
                if (badge == DanteDeviceTableModel::Badge::filled) {
                    painter->setPen(Qt::NoPen);
                    painter->setBrush(accent);
                } else {
                    painter->setPen(QPen(accent, 1));
                    painter->setBrush(Qt::NoBrush);
                }
                painter->drawRoundedRect(QRectF(place.badge).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
                painter->setFont(badgeFont(view));
                painter->setPen(badge == DanteDeviceTableModel::Badge::filled ? QColor(Qt::white) : accent);
                painter->drawText(place.badge, Qt::AlignCenter, badgeWord());
            }
        } else if (column == DanteDeviceTableModel::state) {
            const bool online = index.data(DanteDeviceTableModel::OnlineRole).toBool();
            const int dot = UIScale::px(view, 8);
            const QRect dotRect(opt.rect.left() + pad, opt.rect.center().y() - dot / 2, dot, dot);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(online ? KitColors::green() : KitColors::grey());
            painter->drawEllipse(dotRect);
            painter->setFont(UIScale::textFont(view, UIScale::kCaption));
            painter->setPen(ink);
            painter->drawText(opt.rect.adjusted(pad + dot + UIScale::px(view, 4), 0, 0, 0),
                              Qt::AlignVCenter | Qt::AlignLeft, text);
        } else {
            painter->setFont(opt.font);
            painter->setPen(ink);
            const QRect box = opt.rect.adjusted(pad, 0, -pad, 0);
            painter->drawText(box, Qt::AlignVCenter | Qt::AlignLeft,
                              TextFit::elided(view, 1, QFontMetrics(opt.font), text, box.width(),
                                              TextFit::Shortening::allowed, Qt::ElideMiddle));
        }
        // The row's divider at half strength.
        QColor line = opt.palette.color(QPalette::Mid);
        line.setAlphaF(0.5);
        painter->setOpacity(1.0);
        painter->setPen(line);
        painter->drawLine(opt.rect.bottomLeft(), opt.rect.bottomRight());
        painter->restore();
    }
};

} // namespace

DanteDeviceTable::DanteDeviceTable(DanteManager& dante, SystemAccess access, const QString& filter,
                                   Stations stations, QWidget* parent)
    : QWidget(parent)
    , m_dante(dante)
    , m_access(access)
    , m_stations(std::move(stations))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QHBoxLayout;
    DantePageParts::insets(this, bar, 20, 8, 10);
    bar->addWidget(new ShellSymbol(QStringLiteral("magnifyingglass"), KitLook::secondaryInk, 14, this));
    m_filter = new QLineEdit(filter, this);
    m_filter->setPlaceholderText(L("Filtreeri (nimi, mudel, IP)", "Filter (name, model, IP)"));
    m_filter->setClearButtonEnabled(true);
    UIScale::track(m_filter, [this] { m_filter->setMaximumWidth(UIScale::px(m_filter, 260)); });
    bar->addWidget(m_filter, 1);
    bar->addStretch(1);
    m_count = new QLabel(this);
    m_count->setTextFormat(Qt::PlainText);
    UIScale::followText(m_count, kTableCallout);
    KitLook::followSecondary(m_count);
    bar->addWidget(m_count);
    column->addLayout(bar);

    m_body = new QStackedLayout;
    auto* messageHolder = DantePageParts::message(QString(), 520, this);
    m_message = messageHolder->findChild<QLabel*>(QStringLiteral("danteMessage"));
    m_body->addWidget(messageHolder);

    m_model = new DanteDeviceTableModel(this);
    m_table = new QTableView(this);
    m_table->setModel(m_model);
    m_table->setItemDelegate(new DanteRowDelegate(m_table));
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->verticalHeader()->hide();
    m_table->setMouseTracking(true);
    UIScale::followText(m_table, kTableCallout);
    QHeaderView* header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    UIScale::followText(header, UIScale::kCaption, QFont::Bold);
    // The fixed widths and the row height follow the interface scale.
    UIScale::track(m_table, [this, header] {
        for (int c = 0; c < DanteDeviceTableModel::columnCount_; ++c)
            header->resizeSection(c, UIScale::px(m_table, DanteDeviceTableModel::kWidths.at(c) + 8));
        m_table->verticalHeader()->setDefaultSectionSize(QFontMetrics(m_table->font()).height() +
                                                         UIScale::px(m_table, 10));
    });
    m_table->viewport()->installEventFilter(this);
    auto* copy = new QAction(m_table);
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    m_table->addAction(copy);
    connect(copy, &QAction::triggered, this, &DanteDeviceTable::copySelection);
    auto* tableHolder = new QWidget(this);
    auto* tableInset = new QVBoxLayout(tableHolder);
    UIScale::track(tableHolder, [tableHolder, tableInset] {
        const int inset = UIScale::px(tableHolder, 20);
        tableInset->setContentsMargins(inset, 0, inset, inset);
    });
    tableInset->addWidget(m_table);
    m_body->addWidget(tableHolder);
    column->addLayout(m_body, 1);

    connect(m_filter, &QLineEdit::textChanged, this, [this](const QString& text) {
        refresh();
        Q_EMIT filterChanged(text);
    });
    connect(&m_dante, &DanteManager::devicesChanged, this, &DanteDeviceTable::refresh);
    connect(&m_dante, &DanteManager::browsingChanged, this, &DanteDeviceTable::refresh);
    refresh();
}

void DanteDeviceTable::setAccess(SystemAccess access)
{
    m_access = access;
    refresh();
}

void DanteDeviceTable::refresh()
{
    const QList<DanteDevice>& all = m_dante.devices();
    m_count->setText(DanteDeviceRules::countText(all));
    if (const auto text = DanteDeviceRules::emptyText(m_access, all.isEmpty(), m_dante.browsing())) {
        m_message->setText(*text);
        m_body->setCurrentIndex(0);
        m_model->setRows({});
        m_rowStations.clear();
        return;
    }
    QList<DanteDeviceTableModel::Row> rows;
    m_rowStations.clear();
    for (const DanteDevice& device : DanteDeviceRules::filtered(all, m_filter->text())) {
        const ReadTab station = m_stations.stationFor ? m_stations.stationFor(device) : ReadTab{};
        const bool zadezavu = m_stations.isZadezavu && m_stations.isZadezavu(device, station);
        DanteDeviceTableModel::Row row{device, DanteDeviceTableModel::Badge::none, {}};
        if (zadezavu) {
            row.badge =
                station ? DanteDeviceTableModel::Badge::filled : DanteDeviceTableModel::Badge::outlined;
            if (station)
                row.stationName = StationIdentity::displayName(*station.read);
        }
        rows.append(std::move(row));
        m_rowStations.append(zadezavu ? station : ReadTab{});
    }
    m_model->setRows(std::move(rows));
    m_body->setCurrentIndex(1);
}

void DanteDeviceTable::watchStations(const QList<ReadTab>& stations)
{
    delete m_watch;
    m_watch = new QObject(this);
    QList<StationFact> facts = StationIdentity::nameFacts();
    facts.append(StationFact::State);
    for (const ReadTab& store : stations) {
        if (store)
            StationChanges::hear(*store.read, {NetworkPorts::kPath}, facts, m_watch, [this] { refresh(); });
    }
}

QString DanteDeviceTable::countText() const
{
    return m_count->text();
}

QString DanteDeviceTable::message() const
{
    return m_body->currentIndex() == 0 ? m_message->text() : QString();
}

QRect DanteDeviceTable::badgeRect(int row) const
{
    if (row < 0 || row >= m_model->rowCount())
        return {};
    const QModelIndex index = m_model->index(row, DanteDeviceTableModel::name);
    if (DanteDeviceTableModel::Badge(index.data(DanteDeviceTableModel::BadgeRole).toInt()) ==
        DanteDeviceTableModel::Badge::none)
        return {};
    return nameLayout(m_table, m_table->font(), m_table->visualRect(index), index.data().toString(), true)
        .badge;
}

bool DanteDeviceTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_table->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = m_table->rowAt(mouse->position().toPoint().y());
        if (mouse->button() == Qt::LeftButton && badgeRect(row).contains(mouse->position().toPoint()) &&
            row < m_rowStations.size() && m_rowStations.at(row) && m_stations.open) {
            // The page may go away with this click: hand over a copy.
            const ReadTab station = m_rowStations.at(row);
            const auto open = m_stations.open;
            open(station);
            return true;
        }
    } else if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int row = m_table->rowAt(help->pos().y());
        // Names and versions come from the devices: shown as plain text.
        const QString tip = badgeRect(row).contains(help->pos())
                                ? m_model->index(row, DanteDeviceTableModel::name)
                                      .data(DanteDeviceTableModel::BadgeTipRole)
                                      .toString()
                                : m_model->index(row, 0).data(Qt::ToolTipRole).toString();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), KitLook::plainTip(tip), m_table->viewport());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void DanteDeviceTable::copySelection()
{
    QModelIndexList selected = m_table->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    std::sort(selected.begin(), selected.end(), [](const QModelIndex& a, const QModelIndex& b) {
        return a.row() != b.row() ? a.row() < b.row() : a.column() < b.column();
    });
    QString text;
    int lastRow = selected.first().row();
    bool first = true;
    for (const QModelIndex& index : selected) {
        if (!first)
            text += index.row() != lastRow ? u'\n' : u'\t';
        text += index.data().toString();
        lastRow = index.row();
        first = false;
    }
    QApplication::clipboard()->setText(text);
}
