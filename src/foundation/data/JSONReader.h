#pragma once

#include "foundation/data/JSONValue.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

/// Reads JSON text straight into a JSONValue tree, in one pass over the
/// bytes (JSONValue::parse).
///
/// It accepts what Qt's QJsonDocument::fromJson accepts, and reads it to the
/// same values, so texts that parsed before still parse and those that
/// failed still fail: any single value as the whole text (a byte order mark
/// only before an object or array), strict UTF-8, control characters kept
/// inside strings, an unknown escape read as the character itself, a lone
/// surrogate escape kept, numbers in Qt's lenient forms ("1.", ".5") with
/// none out of range and no negative zero, the last of duplicate keys, and
/// at most 1024 nested containers.
///
/// One reader per text; not thread-safe (different readers may run at once).
class JSONReader
{
public:
    static constexpr int kMaxDepth = 1024;

    explicit JSONReader(QByteArrayView utf8);

    /// The value of the whole text; nothing when it is empty or not valid.
    [[nodiscard]] std::optional<JSONValue> document();

private:
    bool value(JSONValue& out);
    bool array(JSONValue& out);
    bool object(JSONValue& out);
    /// At the byte after the opening quote; leaves after the closing one.
    bool string(QString& out);
    bool number(JSONValue& out);
    bool literal(const char* word, qsizetype length);
    void skipSpace();
    /// Short ASCII texts (keys, states, units) repeat through a station's
    /// records: in a large text one shared QString per text saves an
    /// allocation for each.
    QString shortAscii(const char* begin, qsizetype length);

    const char* m_p;
    const char* m_end;
    int m_depth = 0;
    // The elements and members of the containers still open, innermost last:
    // a container is gathered here and then moved into a list of its exact
    // size, one allocation each.
    std::vector<JSONValue> m_elements;
    std::vector<JSONValue::Member> m_members;

    struct CachedText
    {
        QString text;
        quint32 hash = 0;
    };
    using TextCache = std::array<CachedText, 512>;
    std::unique_ptr<TextCache> m_cache; ///< only for texts worth it
};
