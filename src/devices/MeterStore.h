#pragma once

#include "foundation/data/JSONValue.h"

#include <QDateTime>
#include <QObject>

class ZadezavuStore;

/// The live audio meters of one base station, fed with every value of
/// "/api/audio/metering" and "/api/audio/levels" (never kept in the mirror).
/// A bank is one member of the metering object (an interface or a device
/// group) and holds whatever the station reports for it.
///
/// Thread: the GUI thread.
class MeterStore : public QObject
{
    Q_OBJECT
public:
    explicit MeterStore(QObject* parent = nullptr);

    /// Takes one metering value; anything but an object is ignored.
    void ingest(const JSONValue& value, const ZadezavuStore* owner);
    /// Empties every bank and sets the last update to the distant past.
    void reset();

    [[nodiscard]] const JSONValue::Object& banks() const { return m_banks; }
    /// The distant past until the first value arrives.
    [[nodiscard]] QDateTime lastUpdateAt() const { return m_lastUpdateAt; }

Q_SIGNALS:
    void changed();

private:
    JSONValue::Object m_banks;
    QDateTime m_lastUpdateAt;
};
