#include "devices/RememberedDevice.h"

#include "foundation/settings/AppLanguage.h"

#include <cmath>

namespace {

// Whole numbers a double holds exactly: what the file's integers may be.
constexpr double kLargestWhole = 9007199254740992.0;

/// A member's value in the file: missing, null, or of the expected kind.
/// A value of another kind makes the whole entry unreadable.
struct FileMember
{
    const JSONValue* value = nullptr; ///< null when missing or JSON null
    bool wrongKind = false;
};

FileMember member(const JSONValue& object, const char* key, JSONValue::Kind kind)
{
    const JSONValue* v = object.member(QString::fromUtf8(key));
    if (!v || v->isNull())
        return {};
    if (v->kind() != kind)
        return {nullptr, true};
    return {v};
}

std::optional<qint64> wholeNumber(const JSONValue& value)
{
    if (!value.isNumber())
        return std::nullopt;
    const double n = *value.doubleValue();
    if (!std::isfinite(n) || std::floor(n) != n || std::fabs(n) > kLargestWhole)
        return std::nullopt;
    return static_cast<qint64>(n);
}

/// Reads an optional member into `out`; false when it is of the wrong kind.
bool readOptional(const JSONValue& object, const char* key, std::optional<qint64>& out)
{
    const JSONValue* v = object.member(QString::fromUtf8(key));
    if (!v || v->isNull())
        return true;
    out = wholeNumber(*v);
    return out.has_value();
}

bool readOptional(const JSONValue& object, const char* key, std::optional<QString>& out)
{
    const FileMember m = member(object, key, JSONValue::Kind::String);
    if (m.value)
        out = *m.value->stringValue();
    return !m.wrongKind;
}

/// ISO 8601 with a time and a zone ("Z" or an offset), as the file writes it.
std::optional<QDateTime> isoDate(const QString& text)
{
    const bool zoned = text.endsWith(u'Z') ||
                       (text.size() > 6 && (text[text.size() - 6] == u'+' || text[text.size() - 6] == u'-') &&
                        text[text.size() - 3] == u':');
    if (!zoned || !text.contains(u'T'))
        return std::nullopt;
    const QDateTime date = QDateTime::fromString(text, Qt::ISODate).toUTC();
    // Only what the file's own form can write back (four-digit years in UTC).
    if (!date.isValid() || date.date().year() < 1 || date.date().year() > 9999)
        return std::nullopt;
    return date;
}

void putOptional(JSONValue::Object& object, const char* key, const std::optional<qint64>& value)
{
    if (value)
        object.insert(QString::fromUtf8(key), JSONValue(*value));
}

void putOptional(JSONValue::Object& object, const char* key, const std::optional<QString>& value)
{
    if (value)
        object.insert(QString::fromUtf8(key), JSONValue(*value));
}

} // namespace

QString DeviceRestoreMode::rawValue() const
{
    switch (m_value) {
    case nameOnly: return QStringLiteral("nameOnly");
    case nothing: return QStringLiteral("nothing");
    case nameAndSettings: break;
    }
    return QStringLiteral("nameAndSettings");
}

std::optional<DeviceRestoreMode> DeviceRestoreMode::fromRaw(QStringView raw)
{
    for (const DeviceRestoreMode mode : allCases())
        if (mode.rawValue() == raw)
            return mode;
    return std::nullopt;
}

QString DeviceRestoreMode::label() const
{
    switch (m_value) {
    case nameOnly: return L("ainult nimi", "name only");
    case nothing: return L("mitte midagi", "nothing");
    case nameAndSettings: break;
    }
    return L("nimi ja seaded", "name and settings");
}

QString RememberedDevice::routingText() const
{
    QStringList parts;
    if (!micOutputs.isEmpty()) {
        QStringList numbers;
        for (const qint64 output : micOutputs)
            numbers << QString::number(output + 1);
        parts << L("väljund ", "output ") + numbers.join(QStringLiteral(", "));
    }
    if (iemInputId) {
        QString iem = QStringLiteral("IEM ← ") + QString::number(*iemInputId + 1);
        if (iemStereo)
            iem += u'–' + QString::number(*iemInputId + 2);
        parts << iem;
    }
    return parts.join(QStringLiteral(", "));
}

JSONValue RememberedDevice::toJSON() const
{
    JSONValue::Object o;
    o.insert(QStringLiteral("serial"), JSONValue(serial));
    o.insert(QStringLiteral("type"), JSONValue(type));
    o.insert(QStringLiteral("name"), JSONValue(name));
    o.insert(QStringLiteral("settings"), JSONValue(settings));
    JSONValue::Array outputs;
    for (const qint64 output : micOutputs)
        outputs.append(JSONValue(output));
    o.insert(QStringLiteral("micOutputs"), JSONValue(outputs));
    o.insert(QStringLiteral("iemStereo"), JSONValue(iemStereo));
    o.insert(QStringLiteral("updatedAt"), JSONValue(updatedAt.toUTC().toString(Qt::ISODate)));
    putOptional(o, "rfChannelId", rfChannelId);
    putOptional(o, "orderIndex", orderIndex);
    putOptional(o, "plannedMode", plannedMode);
    putOptional(o, "micModeId", micModeId);
    putOptional(o, "iemInputId", iemInputId);
    putOptional(o, "iemModeId", iemModeId);
    putOptional(o, "ledColor", ledColor);
    putOptional(o, "groupName", groupName);
    putOptional(o, "groupColor", groupColor);
    putOptional(o, "groupsKey", groupsKey);
    putOptional(o, "stationName", stationName);
    return JSONValue(o);
}

std::optional<RememberedDevice> RememberedDevice::fromJSON(const JSONValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const FileMember serial = member(value, "serial", JSONValue::Kind::String);
    const FileMember type = member(value, "type", JSONValue::Kind::String);
    const FileMember name = member(value, "name", JSONValue::Kind::String);
    const FileMember settings = member(value, "settings", JSONValue::Kind::Object);
    const FileMember outputs = member(value, "micOutputs", JSONValue::Kind::Array);
    const FileMember stereo = member(value, "iemStereo", JSONValue::Kind::Bool);
    const FileMember updated = member(value, "updatedAt", JSONValue::Kind::String);
    for (const FileMember* required : {&serial, &type, &name, &settings, &outputs, &stereo, &updated})
        if (!required->value)
            return std::nullopt;

    RememberedDevice d;
    d.serial = *serial.value->stringValue();
    d.type = *type.value->stringValue();
    d.name = *name.value->stringValue();
    d.settings = *settings.value->objectValue();
    for (const JSONValue& output : *outputs.value->elements()) {
        const std::optional<qint64> id = wholeNumber(output);
        if (!id)
            return std::nullopt;
        d.micOutputs << *id;
    }
    d.iemStereo = *stereo.value->boolValue();
    const std::optional<QDateTime> date = isoDate(*updated.value->stringValue());
    if (!date)
        return std::nullopt;
    d.updatedAt = *date;
    const bool optionalsRead =
        readOptional(value, "rfChannelId", d.rfChannelId) &&
        readOptional(value, "orderIndex", d.orderIndex) &&
        readOptional(value, "plannedMode", d.plannedMode) && readOptional(value, "micModeId", d.micModeId) &&
        readOptional(value, "iemInputId", d.iemInputId) && readOptional(value, "iemModeId", d.iemModeId) &&
        readOptional(value, "ledColor", d.ledColor) && readOptional(value, "groupName", d.groupName) &&
        readOptional(value, "groupColor", d.groupColor) && readOptional(value, "groupsKey", d.groupsKey) &&
        readOptional(value, "stationName", d.stationName);
    if (!optionalsRead)
        return std::nullopt;
    return d;
}

DeviceRestoreNote DeviceRestoreNote::make(const QUuid& storeId, qint64 mtUid,
                                          const RememberedDevice& remembered)
{
    DeviceRestoreNote note;
    note.id = QUuid::createUuid();
    note.storeId = storeId;
    note.mtUid = mtUid;
    note.serial = remembered.serial;
    note.remembered = remembered;
    return note;
}
