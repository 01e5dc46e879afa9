/*
 * Serves the request log to views from its own copy, m_rows. Each Log fact runs follow(), which
 * compares that copy with the store's log and announces the difference as rows inserted at the top
 * and removed at the end, or as a reset when the two do not line up. data() and entry() read only
 * the copy, so views never see a row they were not told of.
 */
#include "zadezavu/store/RequestLogModel.h"

#include "foundation/settings/AppSettings.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/store/ApiConsole.h"
#include "zadezavu/store/StationChanges.h"
#include "zadezavu/store/StationDiagnostics.h"
#include "zadezavu/store/StationNotices.h"

#include <algorithm>

RequestLogModel::RequestLogModel(StationRead& store, QObject* parent)
    : QAbstractListModel(parent)
    , m_store(&store)
    , m_rows(StationNotices::log(store))
{
    StationChanges::hear(store, StationFact::Log, this, [this] { follow(); });
}

int RequestLogModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, so a valid parent has to give 0.
    return parent.isValid() ? 0 : int(m_rows.size());
}

const LogEntry* RequestLogModel::entry(int row) const
{
    // Points into m_rows, so it must not be kept past the next follow().
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

QVariant RequestLogModel::data(const QModelIndex& index, int role) const
{
    const LogEntry* e = index.isValid() ? entry(index.row()) : nullptr;
    if (!e)
        return {};
    switch (role) {
    case timeRole: return StationDiagnostics::timeOfDay(e->date);
    case methodRole: return e->method;
    case pathRole: return e->path;
    case statusRole: return e->status ? QVariant(*e->status) : QVariant();
    case noteRole: return e->note;
    case Qt::DisplayRole: {
        QStringList parts{StationDiagnostics::timeOfDay(e->date), e->method, e->path};
        if (e->status)
            parts.append(QString::number(*e->status));
        if (!e->note.isEmpty())
            parts.append(e->note);
        return parts.join(u' ');
    }
    case Qt::ToolTipRole:
        if (AppSettings::tooltipsOn())
            return ApiConsole::logRowTip(e->path);
        return {};
    default: return {};
    }
}

QHash<int, QByteArray> RequestLogModel::roleNames() const
{
    // Starts from the base class's names so that the standard roles stay available beside these
    // five.
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(timeRole, "time");
    names.insert(methodRole, "method");
    names.insert(pathRole, "path");
    names.insert(statusRole, "status");
    names.insert(noteRole, "note");
    return names;
}

void RequestLogModel::follow()
{
    if (!m_store)
        return;
    const QList<LogEntry>& log = StationNotices::log(*m_store);
    // The log only grows at the front and drops at the end; find where the
    // rows already shown start in it.
    qsizetype added = log.size();
    if (!m_rows.isEmpty()) {
        // With rows C B A and a log of E D C B, added is 2 and kept is min(3, 4 - 2) = 2. C and B
        // match, so E and D are inserted as rows 0 to 1, and then A, now row 4, is removed.
        added = log.indexOf(m_rows.first());
        const qsizetype kept = added < 0 ? 0 : std::min(m_rows.size(), log.size() - added);
        bool same = added >= 0;
        for (qsizetype i = 0; same && i < kept; ++i)
            same = log.at(added + i) == m_rows.at(i);
        // Reached when the first shown row is gone from the log, as after it was emptied, or when
        // the overlap differs.
        if (!same) {
            beginResetModel();
            m_rows = log;
            endResetModel();
            return;
        }
    }
    // With no rows shown yet, added is still the whole log, which then goes in as one insertion.
    if (added > 0) {
        beginInsertRows(QModelIndex(), 0, int(added) - 1);
        m_rows = log.mid(0, added) + m_rows;
        endInsertRows();
    }
    // Runs after the insertion, so the row numbers count the rows just added.
    if (m_rows.size() > log.size()) {
        beginRemoveRows(QModelIndex(), int(log.size()), int(m_rows.size()) - 1);
        m_rows.resize(log.size());
        endRemoveRows();
    }
}
