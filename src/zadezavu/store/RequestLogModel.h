#pragma once

#include "zadezavu/records/LogEntry.h"
#include "zadezavu/store/StationFaces.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

class StationRead;

/// The store's request log as list rows, newest first. A new request
/// inserts its row at the top and the oldest row beyond the limit is
/// removed, so a view keeps its scroll position and selection instead of
/// being rebuilt for every request.
///
/// Thread: the GUI thread.
class RequestLogModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        timeRole = Qt::UserRole + 1, ///< the time of day with seconds, in the user's locale
        methodRole,
        pathRole,
        statusRole, ///< int; invalid when no answer came
        noteRole,
    };

    explicit RequestLogModel(StationRead& store, QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    /// The roles above; DisplayRole the whole line; ToolTipRole what a click
    /// does, while the tooltip setting is on.
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    /// Nothing outside the rows.
    [[nodiscard]] const LogEntry* entry(int row) const;

private:
    void follow();

    WeakStationRead m_store;
    /// The rows as the views were last told of them.
    QList<LogEntry> m_rows;
};
