#pragma once

#include "links/dante/network/DanteRecords.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

/// One transmit column of the subscription matrix: a channel, or the single
/// column of a collapsed device (no channel).
struct DanteMatrixColumn
{
    QString device;
    std::optional<DanteTxChannel> channel;
    qint64 group = 0; ///< ordinal of the device among the shown transmitters

    /// "device|number", or "device|*" when collapsed. Made when asked: a
    /// build of many channels would make thousands nothing reads.
    [[nodiscard]] QString id() const;

    friend bool operator==(const DanteMatrixColumn&, const DanteMatrixColumn&) = default;
};

/// One receive row: a channel, or a receiving device's header row (no channel).
struct DanteMatrixRow
{
    QString device;
    std::optional<DanteRxChannel> channel;
    qint64 group = 0;       ///< ordinal of the device among the shown receivers
    bool collapsed = false; ///< header row only: the device is collapsed

    /// "device|number", or "device|*" for the header row; made when asked.
    [[nodiscard]] QString id() const;

    friend bool operator==(const DanteMatrixRow&, const DanteMatrixRow&) = default;
};

/// The consecutive columns of one transmitting device.
struct DanteMatrixGroup
{
    QString device;
    qint64 count = 0; ///< 1 when collapsed
    qint64 index = 0; ///< the group of its columns

    friend bool operator==(const DanteMatrixGroup&, const DanteMatrixGroup&) = default;
};

/// A marked cell: the state of the subscription a row makes to a column.
struct DanteMatrixCell
{
    qint64 row = 0;
    qint64 col = 0;
    DanteRxChannel::State state = DanteRxChannel::State::none;

    friend bool operator==(const DanteMatrixCell&, const DanteMatrixCell&) = default;
};

/// Who listens to whom on the Dante network, as a matrix: transmit channels
/// are columns grouped by device, receive channels rows grouped by device
/// (each device's header row first), a marked cell a subscription with its
/// state. Built from the devices in the manager's order and the routing read
/// per device, with the two device-name filters, "subscribed only" and the
/// collapsed devices applied. Read only: nothing here changes a subscription.
/// A pure value; build() never fails.
///
///     auto model = DanteMatrixModel::build(dante.devices(), dante.routing(), {}, {"Desk"}, "", "", false);
///     model.state(3, 0);   // DanteRxChannel::State::ok, or nothing for an empty cell
struct DanteMatrixModel
{
    QList<DanteMatrixColumn> columns;
    QList<DanteMatrixRow> rows;
    QList<DanteMatrixGroup> txGroups;
    /// Every device with transmit channels / read receive channels, before
    /// filters and "subscribed only": what "Collapse all" collapses.
    QStringList allTx;
    QStringList allRx;
    /// Every marked cell, ordered by row and then by column; an absent cell
    /// is empty. Flat, since most rows hold one mark or none.
    QList<DanteMatrixCell> cells;

    [[nodiscard]] static DanteMatrixModel build(const QList<DanteDevice>& devices,
                                                const QMap<QString, DanteRouting>& routing,
                                                const QSet<QString>& collapsedTx,
                                                const QSet<QString>& collapsedRx, const QString& txFilter,
                                                const QString& rxFilter, bool onlySubscribed);

    /// The cell's state; nothing for an empty cell or indices outside the model.
    [[nodiscard]] std::optional<DanteRxChannel::State> state(qint64 row, qint64 col) const;

    /// The marked cells of the rows first to last, in the order of `cells`.
    [[nodiscard]] std::span<const DanteMatrixCell> cellsInRows(qint64 first, qint64 last) const;

    /// The status line's description of the hovered cell ("RX Mic 1@Stage  ←
    /// TX Out 3@Desk  ·  Subscribed (unicast)"), or the view-only hint when
    /// nothing in the model is hovered.
    [[nodiscard]] QString hoverText(std::optional<qint64> row, std::optional<qint64> col) const;

    /// A column's name over the grid: the channel's label, else its name; a
    /// collapsed device's column shows the device name.
    [[nodiscard]] static QString columnTitle(const DanteMatrixColumn& column);
    /// "3: Out 3@Desk", with " (default name Ch 3)" when a label renamed it.
    [[nodiscard]] static QString columnTip(const DanteMatrixColumn& column);
    /// "1: Mic 1@Stage", then "← Out 3@Desk" when subscribed, then the status.
    [[nodiscard]] static QString rowTip(const DanteRxChannel& channel, const QString& device);
    /// A device header's tip: its name and what a click does.
    [[nodiscard]] static QString headerTip(const QString& device, bool collapsed);
};
