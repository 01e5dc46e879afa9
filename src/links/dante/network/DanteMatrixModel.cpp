#include "links/dante/network/DanteMatrixModel.h"

#include "foundation/settings/AppLanguage.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <charconv>

namespace {

using State = DanteRxChannel::State;

QString deviceKey(const QString& device)
{
    return device + QStringLiteral("|*");
}

/// "<device>|<number>" in one allocation.
QString numberedKey(const QString& device, int number)
{
    std::array<char, 16> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), number);
    return device + u'|' + QLatin1StringView(digits.data(), written.ptr - digits.data());
}

/// Where each transmit column lies, as a subscription names it: by its
/// device, then a channel's name or label; a collapsed device's one column
/// apart, so that no channel's name can stand for it. Looked up without
/// building a text per channel.
struct ColumnIndex
{
    QHash<QString, qsizetype> devices;
    QList<QHash<QString, qint64>> columns;
    QHash<QString, qint64> collapsed;

    QHash<QString, qint64>& ofDevice(const QString& device)
    {
        auto slot = devices.constFind(device);
        if (slot == devices.cend()) {
            slot = devices.insert(device, columns.size());
            columns.append(QHash<QString, qint64>());
        }
        return columns[*slot];
    }
    [[nodiscard]] std::optional<qint64> find(const QString& device, const QString& channel) const
    {
        const auto slot = devices.constFind(device);
        if (slot == devices.cend())
            return std::nullopt;
        const QHash<QString, qint64>& channels = columns.at(*slot);
        const auto it = channels.constFind(channel);
        return it == channels.cend() ? std::nullopt : std::optional(*it);
    }
    [[nodiscard]] std::optional<qint64> findCollapsed(const QString& device) const
    {
        const auto it = collapsed.constFind(device);
        return it == collapsed.cend() ? std::nullopt : std::optional(*it);
    }
};

/// The channels heard of each transmitter, by device and then name; a
/// device present is a device heard at all.
using Subscribed = QHash<QString, QSet<QString>>;

bool hasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

/// The device a subscription points at: "." or nothing means the receiver's own.
QString transmitterOf(const DanteRxChannel& channel, const QString& own)
{
    if (!hasText(channel.txDevice) || *channel.txDevice == u'.')
        return own;
    return *channel.txDevice;
}

QString normalisedFilter(const QString& filter)
{
    return filter.trimmed().toLower();
}

bool passes(const QString& filter, const QString& device)
{
    return filter.isEmpty() || device.toLower().contains(filter);
}

/// The read transmit channels, or the announced ones when nothing was read.
QList<DanteTxChannel> transmitChannels(const DanteDevice& device, const DanteRouting* routing)
{
    if (routing && !routing->tx.isEmpty())
        return routing->tx;
    QList<DanteTxChannel> announced;
    announced.reserve(device.txChannels.size());
    // QMap keeps the numbers in ascending order.
    for (auto it = device.txChannels.cbegin(); it != device.txChannels.cend(); ++it)
        announced.append(DanteTxChannel{it.key(), it.value(), std::nullopt});
    return announced;
}

/// The column indices (at most two) a receive channel's subscription lands
/// on: its channel's column (found by name or label) and the collapsed
/// device's one, which only collapsed devices have.
struct MatchedColumns
{
    std::array<qint64, 2> at{};
    int count = 0;
    [[nodiscard]] const qint64* begin() const { return at.data(); }
    [[nodiscard]] const qint64* end() const { return at.data() + count; }
    [[nodiscard]] bool isEmpty() const { return count == 0; }
};

MatchedColumns matchColumns(const DanteRxChannel& channel, const QString& own, const ColumnIndex& colIndex,
                            bool anyCollapsed)
{
    MatchedColumns result;
    if (!hasText(channel.txChannel))
        return result;
    const QString device = transmitterOf(channel, own);
    if (const std::optional<qint64> at = colIndex.find(device, *channel.txChannel))
        result.at[std::size_t(result.count++)] = *at;
    if (!anyCollapsed)
        return result;
    if (const std::optional<qint64> at = colIndex.findCollapsed(device);
        at && (result.count == 0 || result.at[0] != *at))
        result.at[std::size_t(result.count++)] = *at;
    return result;
}

/// The header cells from `from` on, one per column in column order, each
/// the worst state of the channels subscribed to it.
void keepWorstPerColumn(QList<DanteMatrixCell>& cells, qsizetype from)
{
    if (from >= cells.size())
        return;
    const auto first = cells.begin() + from;
    std::sort(first, cells.end(),
              [](const DanteMatrixCell& a, const DanteMatrixCell& b) { return a.col < b.col; });
    auto kept = first;
    for (auto it = first + 1; it != cells.end(); ++it) {
        if (it->col == kept->col)
            kept->state = std::max(kept->state, it->state);
        else
            *++kept = *it;
    }
    cells.erase(kept + 1, cells.end());
}

} // namespace

DanteMatrixModel DanteMatrixModel::build(const QList<DanteDevice>& devices,
                                         const QMap<QString, DanteRouting>& routing,
                                         const QSet<QString>& collapsedTx, const QSet<QString>& collapsedRx,
                                         const QString& txFilter, const QString& rxFilter,
                                         bool onlySubscribed)
{
    DanteMatrixModel model;
    const QString tx = normalisedFilter(txFilter);
    const QString rx = normalisedFilter(rxFilter);

    // Only the "subscribed only" view asks what is subscribed.
    Subscribed subscribed;
    qsizetype txCount = 0;
    qsizetype rxCount = 0;
    for (const DanteDevice& device : devices) {
        const auto entry = routing.constFind(device.id);
        if (entry == routing.cend())
            continue;
        txCount += entry->tx.size();
        rxCount += entry->rx.size() + 1;
        if (!onlySubscribed)
            continue;
        for (const DanteRxChannel& channel : entry->rx) {
            if (!hasText(channel.txChannel))
                continue;
            subscribed[transmitterOf(channel, device.id)].insert(*channel.txChannel);
        }
    }

    ColumnIndex colIndex;
    colIndex.devices.reserve(devices.size());
    colIndex.columns.reserve(devices.size());
    model.columns.reserve(txCount);
    model.rows.reserve(rxCount);
    bool anyCollapsed = false;
    qint64 ordinal = 0;
    for (const DanteDevice& device : devices) {
        const auto entry = routing.constFind(device.id);
        const QList<DanteTxChannel> channels =
            transmitChannels(device, entry == routing.cend() ? nullptr : &*entry);
        if (channels.isEmpty())
            continue;
        model.allTx.append(device.id);
        if (!passes(tx, device.id))
            continue;
        const auto heard = subscribed.constFind(device.id);
        if (onlySubscribed && heard == subscribed.cend())
            continue;
        qint64 added = 0;
        QHash<QString, qint64>& columnOf = colIndex.ofDevice(device.id);
        if (collapsedTx.contains(device.id)) {
            anyCollapsed = true;
            colIndex.collapsed.insert(device.id, model.columns.size());
            model.columns.append(DanteMatrixColumn{device.id, std::nullopt, ordinal});
            added = 1;
        } else {
            columnOf.reserve(channels.size());
            for (const DanteTxChannel& channel : channels) {
                const bool labelled = hasText(channel.label);
                if (onlySubscribed && !heard->contains(channel.name) &&
                    !(labelled && heard->contains(*channel.label)))
                    continue;
                const qint64 index = model.columns.size();
                columnOf.insert(channel.name, index);
                if (labelled)
                    columnOf.insert(*channel.label, index);
                model.columns.append(DanteMatrixColumn{device.id, channel, ordinal});
                ++added;
            }
        }
        if (added > 0) {
            model.txGroups.append(DanteMatrixGroup{device.id, added, ordinal});
            ++ordinal;
        }
    }

    qint64 rxOrdinal = 0;
    for (const DanteDevice& device : devices) {
        const auto entry = routing.constFind(device.id);
        if (entry == routing.cend() || entry->rx.isEmpty())
            continue;
        model.allRx.append(device.id);
        if (!passes(rx, device.id))
            continue;
        QList<const DanteRxChannel*> shown;
        shown.reserve(entry->rx.size());
        for (const DanteRxChannel& channel : entry->rx) {
            if (!onlySubscribed || hasText(channel.txChannel))
                shown.append(&channel);
        }
        if (shown.isEmpty())
            continue;
        const bool collapsed = collapsedRx.contains(device.id);
        const qint64 headerIndex = model.rows.size();
        model.rows.append(DanteMatrixRow{device.id, std::nullopt, rxOrdinal, collapsed});
        // A collapsed device's header shows the worst state per column; an open one a row per channel.
        // Rows are appended in order, so the cells stay ordered by row as they are added.
        const qsizetype headerCells = model.cells.size();
        for (const DanteRxChannel* channel : shown) {
            MatchedColumns matched = matchColumns(*channel, device.id, colIndex, anyCollapsed);
            if (matched.count == 2 && matched.at[1] < matched.at[0])
                std::swap(matched.at[0], matched.at[1]);
            const State state = channel->state();
            if (collapsed) {
                for (const qint64 col : matched)
                    model.cells.append(DanteMatrixCell{headerIndex, col, state});
                continue;
            }
            const qint64 rowIndex = model.rows.size();
            model.rows.append(DanteMatrixRow{device.id, *channel, rxOrdinal, false});
            for (const qint64 col : matched)
                model.cells.append(DanteMatrixCell{rowIndex, col, state});
        }
        if (collapsed)
            keepWorstPerColumn(model.cells, headerCells);
        ++rxOrdinal;
    }
    return model;
}

QString DanteMatrixColumn::id() const
{
    return channel ? numberedKey(device, channel->number) : deviceKey(device);
}

QString DanteMatrixRow::id() const
{
    return channel ? numberedKey(device, channel->number) : deviceKey(device);
}

std::span<const DanteMatrixCell> DanteMatrixModel::cellsInRows(qint64 first, qint64 last) const
{
    const auto begin =
        std::lower_bound(cells.cbegin(), cells.cend(), first,
                         [](const DanteMatrixCell& cell, qint64 row) { return cell.row < row; });
    const auto end = std::upper_bound(begin, cells.cend(), last,
                                      [](qint64 row, const DanteMatrixCell& cell) { return row < cell.row; });
    return {begin, end};
}

std::optional<DanteRxChannel::State> DanteMatrixModel::state(qint64 row, qint64 col) const
{
    const std::span<const DanteMatrixCell> inRow = cellsInRows(row, row);
    const auto cell =
        std::lower_bound(inRow.begin(), inRow.end(), col,
                         [](const DanteMatrixCell& c, qint64 column) { return c.col < column; });
    if (cell == inRow.end() || cell->col != col)
        return std::nullopt;
    return cell->state;
}

QString DanteMatrixModel::columnTitle(const DanteMatrixColumn& column)
{
    if (!column.channel)
        return column.device;
    return hasText(column.channel->label) ? *column.channel->label : column.channel->name;
}

QString DanteMatrixModel::hoverText(std::optional<qint64> row, std::optional<qint64> col) const
{
    if (!row || !col || *row < 0 || *col < 0 || *row >= rows.size() || *col >= columns.size())
        return L("Ainult vaatamiseks – tellimusi muuda Dante Controlleris.",
                 "View only – change subscriptions in Dante Controller.");
    const DanteMatrixRow& r = rows.at(*row);
    const DanteMatrixColumn& c = columns.at(*col);
    const QString rowPart = r.channel ? r.channel->name + u'@' + r.device : r.device;
    const QString colPart = c.channel ? columnTitle(c) + u'@' + c.device : c.device;
    QString text = QStringLiteral("RX ") + rowPart + QStringLiteral("  ←  TX ") + colPart;
    if (r.channel && state(*row, *col))
        text += QStringLiteral("  ·  ") + r.channel->statusText();
    return text;
}

QString DanteMatrixModel::columnTip(const DanteMatrixColumn& column)
{
    if (!column.channel)
        return column.device;
    const DanteTxChannel& channel = *column.channel;
    QString tip =
        QString::number(channel.number) + QStringLiteral(": ") + columnTitle(column) + u'@' + column.device;
    if (hasText(channel.label) && *channel.label != channel.name)
        tip += L(" (algne nimi ", " (default name ") + channel.name + u')';
    return tip;
}

QString DanteMatrixModel::rowTip(const DanteRxChannel& channel, const QString& device)
{
    QString tip = QString::number(channel.number) + QStringLiteral(": ") + channel.name + u'@' + device;
    if (hasText(channel.txChannel))
        tip += QStringLiteral("\n← ") + *channel.txChannel + u'@' + transmitterOf(channel, device);
    return tip + u'\n' + channel.statusText();
}

QString DanteMatrixModel::headerTip(const QString& device, bool collapsed)
{
    return device + (collapsed ? L(" – klõps laiendab", " – click to expand")
                               : L(" – klõps ahendab", " – click to collapse"));
}
