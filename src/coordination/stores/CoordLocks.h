#pragma once

#include <QObject>
#include <QSet>
#include <QString>

/// The coordination channels the user locked ("coord.locked", an array of
/// ids in ascending order). A locked channel keeps its frequency in every
/// calculation. GUI thread only.
class CoordLocks : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kKey = "coord.locked";

    /// Reads the stored ids; anything but an array of texts gives none.
    explicit CoordLocks(QObject* parent = nullptr);
    static CoordLocks& shared();

    [[nodiscard]] const QSet<QString>& ids() const { return m_ids; }
    [[nodiscard]] bool isLocked(const QString& id) const { return m_ids.contains(id); }
    /// Does nothing when the channel is already in that state.
    void set(const QString& id, bool locked);

Q_SIGNALS:
    void idsChanged();

private:
    QSet<QString> m_ids;
};
