// The setup layout's fixed lists, the file's encoding and the one writer of
// setup bytes to a file.

#include "foundation/security/SecretRedactor.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SafeSave.h"
#include "zadezavu/records/DeviceKeys.h"
#include "zadezavu/setup/SetupFile.h"

#include <QFileInfo>

namespace {

/// Every text and key of the tree with secrets masked; numbers, flags and
/// the shape stay as they are.
JSONValue redactedTree(const JSONValue& value)
{
    switch (value.kind()) {
    case JSONValue::Kind::String: return JSONValue(SecretRedactor::redact(*value.stringValue()));
    case JSONValue::Kind::Array: {
        // A named copy holds the elements for the whole loop, so the loop does not depend on the
        // lifetime of a temporary optional.
        const JSONValue::Array source = *value.arrayValue();
        JSONValue::Array elements;
        elements.reserve(source.size());
        for (const JSONValue& element : source)
            elements.append(redactedTree(element));
        return JSONValue(std::move(elements));
    }
    case JSONValue::Kind::Object: {
        JSONValue::Object members;
        const JSONValue::Object source = *value.objectValue();
        // Keys are masked as well as values, since a secret can stand in either. One named copy
        // also gives the loop its begin and end from the same container.
        for (auto it = source.cbegin(); it != source.cend(); ++it)
            members.insert(SecretRedactor::redact(it.key()), redactedTree(it.value()));
        return JSONValue(std::move(members));
    }
    case JSONValue::Kind::Number:
    case JSONValue::Kind::Bool:
    case JSONValue::Kind::Null: break;
    }
    return value;
}

} // namespace

const QStringList& SetupFile::deviceKeys()
{
    // Built once on first use, which the language makes safe across threads; callers can keep the
    // reference.
    static const QStringList keys = [] {
        QStringList list;
        for (const QStringList* group : {&DeviceKeys::general(), &DeviceKeys::mic(), &DeviceKeys::iem()}) {
            for (const QString& key : *group) {
                if (key != u"identify" && !DeviceKeys::readOnly().contains(key))
                    list << key;
            }
        }
        list << QStringLiteral("ledBrightness");
        return list;
    }();
    return keys;
}

const QStringList& SetupFile::clockPaths()
{
    // The last piece but one of each path, such as "madi1", is the name SetupApplier shows in its
    // log for that clock.
    static const QStringList paths{QStringLiteral("/api/audio/interface/madi1/output"),
                                   QStringLiteral("/api/audio/interface/madi2/output"),
                                   QStringLiteral("/api/audio/interface/wordclock/output")};
    return paths;
}

// A time of 14:30:15.900 at UTC+2 becomes "12:30:15Z" after the date: the fraction is dropped, not
// rounded.
QString SetupFile::dateText(const QDateTime& time)
{
    // ISODate of a UTC time: whole seconds and "Z".
    return time.toUTC().toString(Qt::ISODate);
}

// Masks a copy, so the caller's tree keeps its texts unchanged.
std::expected<QByteArray, QString> SetupFile::encode(const JSONValue& root)
{
    const std::optional<QByteArray> bytes = redactedTree(root).encodedBytes(true, JSONValue::Slash::escaped);
    if (!bytes)
        return std::unexpected(L("seadistus sisaldab arvu, mida JSON ei kanna (NaN või lõpmatus)",
                                 "the setup holds a number JSON cannot carry (NaN or infinity)"));
    return *bytes;
}

std::expected<void, QString> SetupFile::write(const QByteArray& bytes, const QString& filePath)
{
    const auto written = SafeSave::write(filePath, bytes);
    if (written)
        return {};
    // The message names the file without its folder.
    const QString name = QFileInfo(filePath).fileName();
    // Both placeholders are filled by one arg() call. With two chained calls, a file name that
    // itself contains "%2" would be taken for a placeholder and receive the error text.
    return std::unexpected(
        L(QStringLiteral("Faili „%1“ ei saanud kirjutada: %2"), QStringLiteral("Could not write “%1”: %2"))
            .arg(name, written.error()));
}
