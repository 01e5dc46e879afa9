#include "foundation/data/PeerText.h"

#include "foundation/data/TextBlanks.h"

#include <algorithm>
#include <array>

namespace PeerText {

namespace {

bool isLayout(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == u'\t' || c == u'\u2028' || c == u'\u2029';
}

/// The controls that embed, override or isolate a run of text in another
/// direction (U+202A–U+202E, U+2066–U+2069), and the byte order mark: a
/// name holding one turns the text around it, or hides inside it unseen.
/// The marks U+200E and U+200F stay: they set one character's direction only.
bool isFormatting(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

bool unwanted(char16_t c, Layout layout)
{
    if (isLayout(c))
        return layout == Layout::drop;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || isFormatting(c);
}

/// A member a record shows on one line: its key, blanks at its ends and
/// case aside, ends in a word that names, labels or identifies something
/// ("name", "deviceName", "SERIAL", …). Every other text may span lines.
bool holdsOneLine(const QString& key)
{
    static constexpr std::array<QStringView, 7> kWords{u"name",   u"label", u"model",  u"product",
                                                       u"serial", u"type",  u"version"};
    const QString word = TextBlanks::blanksTrimmed(key);
    return std::ranges::any_of(kWords,
                               [&word](QStringView w) { return word.endsWith(w, Qt::CaseInsensitive); });
}

bool treeIsClean(const JSONValue& value);

bool memberIsClean(const QString& key, const JSONValue& member)
{
    if (member.kind() == JSONValue::Kind::String && holdsOneLine(key))
        return isClean(*member.stringValue(), Layout::drop);
    return treeIsClean(member);
}

bool treeIsClean(const JSONValue& value)
{
    switch (value.kind()) {
    case JSONValue::Kind::String: return isClean(*value.stringValue(), Layout::keep);
    case JSONValue::Kind::Array:
        for (const JSONValue& element : *value.elements()) {
            if (!treeIsClean(element))
                return false;
        }
        return true;
    case JSONValue::Kind::Object:
        for (const auto& [key, member] : value.members()) {
            if (!isClean(key) || !memberIsClean(key, member))
                return false;
        }
        return true;
    default: return true;
    }
}

JSONValue cleanTree(const JSONValue& value)
{
    switch (value.kind()) {
    case JSONValue::Kind::String: return JSONValue(clean(*value.stringValue(), Layout::keep));
    case JSONValue::Kind::Array: {
        JSONValue::Array out;
        out.reserve(value.elements()->size());
        for (const JSONValue& element : *value.elements())
            out.append(cleanTree(element));
        return JSONValue(std::move(out));
    }
    case JSONValue::Kind::Object: {
        QList<JSONValue::Member> out;
        out.reserve(qsizetype(value.members().size()));
        for (const auto& [key, member] : value.members()) {
            QString cleanKey = clean(key);
            JSONValue cleanMember = member.kind() == JSONValue::Kind::String && holdsOneLine(cleanKey)
                                        ? JSONValue(clean(*member.stringValue(), Layout::drop))
                                        : cleanTree(member);
            out.append({std::move(cleanKey), std::move(cleanMember)});
        }
        return JSONValue(JSONValue::Object(std::move(out)));
    }
    default: return value;
    }
}

} // namespace

bool isClean(QStringView text, Layout layout)
{
    for (const QChar c : text) {
        if (unwanted(c.unicode(), layout))
            return false;
    }
    return true;
}

QString clean(QString text, Layout layout)
{
    if (isClean(text, layout))
        return text;
    text.removeIf([layout](QChar c) { return unwanted(c.unicode(), layout); });
    return text;
}

JSONValue clean(const JSONValue& value)
{
    // Most answers hold nothing to clean: looking costs no copy.
    return treeIsClean(value) ? value : cleanTree(value);
}

std::optional<JSONValue> parseJSON(const QByteArray& utf8)
{
    std::optional<JSONValue> value = JSONValue::parse(utf8);
    if (value)
        value = clean(*value);
    return value;
}

std::optional<JSONValue> parseJSON(const QString& text)
{
    std::optional<JSONValue> value = JSONValue::parse(text);
    if (value)
        value = clean(*value);
    return value;
}

} // namespace PeerText
