#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class PSM1000Manager;

/// The RF zone labels the user gives PSM 1000 channels in the inspector
/// ("psm1000.rfZones", by channel id; they stay when a transmitter goes).
/// Owned by the manager. GUI thread.
class PSMRFZones
{
public:
    /// Reads the stored labels.
    explicit PSMRFZones(PSM1000Manager& psm);
    void reload();

    [[nodiscard]] const QMap<QString, QString>& zones() const { return m_zones; }
    /// Sets (blank: removes) the zone label of the channels.
    void set(const QString& zone, const QStringList& channelIds);
    /// Every label in use, once each, sorted.
    [[nodiscard]] QStringList known() const;

private:
    PSM1000Manager& m_psm;
    QMap<QString, QString> m_zones;
};
