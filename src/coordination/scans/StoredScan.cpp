#include "coordination/scans/StoredScan.h"

#include "coordination/rfplanning/RFPlanning.h"

#include <QBuffer>

QString StoredScan::rangeText() const
{
    if (points.isEmpty())
        return QStringLiteral("–");
    return RFPlanning::decimalText(double(points.first().kHz) / 1000.0, 3) + u'–' +
           RFPlanning::decimalText(double(points.last().kHz) / 1000.0, 3) + QStringLiteral(" MHz");
}

QString StoredScan::idText() const
{
    return idText(id);
}

QString StoredScan::idText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QByteArray> StoredScan::encode() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!encode(buffer))
        return std::nullopt;
    return bytes;
}

bool StoredScan::encode(QIODevice& device) const
{
    // Written member by member: the file keeps the order id, name, source,
    // date, points, note, which the sorted writer of JSONValue would not.
    // The points go one by one, in pieces: a JSON value (or the text) of
    // every point of an imported file at once would take many times the
    // memory of the points themselves.
    constexpr qsizetype kPieceBytes = qsizetype(1) << 20;
    QByteArray out;
    out.reserve(std::min<qsizetype>(kPieceBytes, 256 + points.size() * 32) + 64);
    const auto flush = [&out, &device](qsizetype atLeast) {
        if (out.size() < atLeast)
            return true;
        const bool written = device.write(out) == out.size();
        out.resize(0); // keeps the buffer for the next piece
        return written;
    };
    const auto member = [&out](const char* opening, const char* key, const JSONValue& value) {
        const std::optional<QByteArray> bytes = value.encodedBytes();
        if (!bytes)
            return false;
        out += opening;
        out += '"';
        out += key;
        out += "\":";
        out += *bytes;
        return true;
    };
    if (!member("{", "id", idText()) || !member(",", "name", name) || !member(",", "source", source) ||
        !member(",", "date", date.toUTC().toString(Qt::ISODate)))
        return false;
    out += ",\"points\":[";
    for (qsizetype i = 0; i < points.size(); ++i) {
        const std::optional<QByteArray> bytes = points[i].toJson().encodedBytes();
        if (!bytes)
            return false;
        if (i > 0)
            out += ',';
        out += *bytes;
        if (!flush(kPieceBytes))
            return false;
    }
    out += ']';
    if (note && !member(",", "note", *note))
        return false;
    out += '}';
    return flush(0);
}

std::optional<StoredScan> StoredScan::decode(const QByteArray& bytes)
{
    const std::optional<JSONValue> json = JSONValue::parse(bytes);
    return json ? fromJson(*json) : std::nullopt;
}

std::optional<StoredScan> StoredScan::fromJson(const JSONValue& json)
{
    const auto text = [&json](const char* key) {
        const std::optional<JSONValue> v = json[key];
        return v ? v->stringValue() : std::nullopt;
    };
    const std::optional<QString> idText = text("id");
    const std::optional<QString> name = text("name");
    const std::optional<QString> source = text("source");
    const std::optional<QString> dateText = text("date");
    const std::optional<JSONValue> pointsJson = json["points"];
    if (!idText || !name || !source || !dateText || !pointsJson)
        return std::nullopt;
    const QUuid id = QUuid::fromString(*idText);
    const QDateTime date = QDateTime::fromString(*dateText, Qt::ISODate);
    // A date without a time, or without a zone (which reads as local time),
    // is no internet date-time.
    if (id.isNull() || !date.isValid() || !dateText->contains(u'T') || date.timeSpec() == Qt::LocalTime)
        return std::nullopt;
    std::optional<QList<ScanPoint>> points = ScanPoint::listFromJson(*pointsJson);
    if (!points)
        return std::nullopt;
    StoredScan scan{id, *name, *source, date.toUTC(), std::move(*points), std::nullopt};
    if (const std::optional<JSONValue> note = json["note"]; note && !note->isNull()) {
        if (!note->isString())
            return std::nullopt;
        scan.note = note->stringValue();
    }
    return scan;
}

size_t qHash(const StoredScan& scan, size_t seed) noexcept
{
    return qHashMulti(seed, scan.id, scan.name, scan.source, scan.date, scan.points, scan.note.has_value(),
                      scan.note.value_or(QString()));
}
