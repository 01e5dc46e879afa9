#pragma once

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

/// Spare frequencies (kHz) per device family, keyed by the family's raw
/// value ("coord.backups"), and how many the user wants per family
/// ("coord.backupCount", 2 when nothing is stored). GUI thread only.
class BackupFrequencies : public QObject
{
    Q_OBJECT
public:
    static constexpr auto kKey = "coord.backups";
    static constexpr auto kCountKey = "coord.backupCount";

    explicit BackupFrequencies(QObject* parent = nullptr);
    static BackupFrequencies& shared();

    [[nodiscard]] const QMap<QString, QList<qint64>>& bySystem() const { return m_bySystem; }
    [[nodiscard]] qint64 countPerSystem() const { return m_count; }
    /// Publishes and stores the value at once.
    void setCountPerSystem(qint64 count);
    /// Replaces one family's backups (an empty list removes its entry) and
    /// stores the whole map.
    void set(const QList<qint64>& kHz, const QString& system);

Q_SIGNALS:
    void bySystemChanged();
    void countPerSystemChanged();

private:
    QMap<QString, QList<qint64>> m_bySystem;
    qint64 m_count = 2;
};
