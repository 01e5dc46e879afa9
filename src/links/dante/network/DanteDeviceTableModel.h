#pragma once

#include "links/dante/network/DanteRecords.h"

#include <QAbstractTableModel>
#include <QList>
#include <array>

/// The rows of the Dante device table: one device each, in the order given
/// (the page filters), eight fixed columns. Cells are plain text ("–" for
/// an empty one); the row's hover text is the device's version tip while
/// tooltips are on. Nothing here changes a device. GUI thread.
///
///     model.setRows({{device, DanteDeviceTableModel::Badge::filled, "Stage"}});
///     model.data(model.index(0, DanteDeviceTableModel::model));   // "X (Y)"
class DanteDeviceTableModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column : quint8 { name, model, maker, addresses, sampleRate, latency, tx, state, columnCount_ };
    /// The widths of the columns in points, in column order.
    static constexpr std::array<int, columnCount_> kWidths{230, 190, 140, 150, 80, 80, 60, 70};

    /// How a device is taken for a Zadezavu base station.
    enum class Badge : quint8 {
        none,
        outlined, ///< probably one, but no open station matches
        filled,   ///< an open live station matches: a click opens it
    };
    struct Row
    {
        DanteDevice device;
        Badge badge = Badge::none;
        QString stationName; ///< of the matching station (filled badge)
    };
    enum Role {
        OnlineRole = Qt::UserRole + 1, ///< bool
        BadgeRole,                     ///< Badge as int
        BadgeTipRole,                  ///< the badge's hover text (empty while tooltips are off)
    };

    explicit DanteDeviceTableModel(QObject* parent = nullptr);

    /// Replaces every row (a model reset only when the number of rows changes).
    void setRows(QList<Row> rows);
    [[nodiscard]] const QList<Row>& rows() const { return m_rows; }

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

    /// A cell's text as shown and copied.
    [[nodiscard]] static QString text(const DanteDevice& device, Column column);
    /// The badge's hover text in the interface language.
    [[nodiscard]] static QString badgeTip(Badge badge, const QString& stationName);

private:
    QList<Row> m_rows;
};
