#pragma once

#include "foundation/data/JSONValue.h"
#include "records/coordination/CoordChannel.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

class QIODevice;

/// One spectrum scan of the library, kept as one JSON file named by its id
/// ("<UPPER-UUID>.json"). Scans the program makes hold their points
/// ascending with one point per kHz value (ScanLibrary::normalized).
struct StoredScan
{
    QUuid id;
    QString name;
    QString source; ///< "RF Explorer", "Merged (2)", …
    QDateTime date; ///< UTC
    QList<ScanPoint> points;
    std::optional<QString> note;

    /// "470.000–698.000 MHz" from the first and the last point (decimal
    /// comma in Estonian); "–" without points.
    [[nodiscard]] QString rangeText() const;

    /// The canonical upper-case UUID text of the id.
    [[nodiscard]] QString idText() const;
    [[nodiscard]] static QString idText(const QUuid& id);

    /// The file's bytes: compact JSON with "id", "name", "source", "date"
    /// (UTC, whole seconds, "Z"), "points" and, only when there is one,
    /// "note". Nothing when a level cannot be written (not finite).
    [[nodiscard]] std::optional<QByteArray> encode() const;
    /// The same written into `device` in pieces; false when a level cannot
    /// be written or the device takes no more.
    [[nodiscard]] bool encode(QIODevice& device) const;
    /// A stored scan file: every key but "note" required, "date" an ISO 8601
    /// date-time text, "note" a text, null or absent; unknown keys ignored.
    [[nodiscard]] static std::optional<StoredScan> decode(const QByteArray& bytes);
    [[nodiscard]] static std::optional<StoredScan> fromJson(const JSONValue& json);

    friend bool operator==(const StoredScan&, const StoredScan&) = default;
};

[[nodiscard]] size_t qHash(const StoredScan& scan, size_t seed = 0) noexcept;
