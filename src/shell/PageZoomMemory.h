#pragma once

#include "foundation/families/AppSection.h"
#include "foundation/families/OtherSystemKind.h"

#include <QMap>
#include <QObject>
#include <QString>

/// The remembered page zoom: one factor per page key, kept in the user
/// default "zoomLevels" (always the whole map). A page without an entry is
/// shown at 1.0.
///
/// Page keys: "hub." / "freq." / "other." followed by the page's or family's
/// raw value, or a station tab's host, "." and the section's raw value (the
/// host unchanged: an address, "offline:" + UUID, or empty for an empty tab).
///
/// Thread: the GUI thread.
class PageZoomMemory : public QObject
{
    Q_OBJECT
public:
    static inline const QString kDefaultsKey = QStringLiteral("zoomLevels");
    static inline const QString kMaxZoomKey = QStringLiteral("set.maxZoom");
    static constexpr double kMinimum = 1.0;
    /// Factors below this count as no zoom.
    static constexpr double kNoZoomBelow = 1.03;
    static constexpr double kDefaultMaximum = 2.5;
    /// A "set.maxZoom" below this is ignored.
    static constexpr double kLowestMaximumSetting = 1.2;

    /// Loads the map, dropping factors below kNoZoomBelow (and writing the
    /// rest back when something was dropped).
    explicit PageZoomMemory(QObject* parent = nullptr);

    [[nodiscard]] const QMap<QString, double>& levels() const { return m_levels; }
    /// The remembered factor, 1.0 when none.
    [[nodiscard]] double level(const QString& key) const;
    /// Remembers the factor, held within 1.0 and maximum(); zooming out to
    /// near 100 % snaps to 1.0. An unchanged value writes nothing.
    void set(double factor, const QString& key);
    /// Forgets every factor.
    void resetAll();
    /// Files a copy of the factors of every section of the station host
    /// `from` under the host `to` (a station opened again under a host of
    /// its own), keeping what `to` has already; `from` keeps its own, as
    /// every closed tab's keys stay.
    void copyStation(const QString& from, const QString& to);
    /// The largest factor: "set.maxZoom" when it is 1.2 or more, else 2.5.
    [[nodiscard]] static double maximum();

    [[nodiscard]] static QString hubKey(HubPage page);
    [[nodiscard]] static QString freqKey(FreqPage page);
    [[nodiscard]] static QString otherKey(OtherSystemKind kind);
    [[nodiscard]] static QString stationKey(const QString& host, AppSection section);

Q_SIGNALS:
    void changed();

private:
    void write();

    QMap<QString, double> m_levels;
};
