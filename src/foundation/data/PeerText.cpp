#include "foundation/data/PeerText.h"

#include "foundation/data/TextBlanks.h"

#include <QByteArrayView>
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
bool isFormatting(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

/// Characters no one sees, which make two names that look the same differ
/// ("Mic1" and "Mic" U+200B "1"): the zero-width space and word joiner, the
/// soft hyphen, the combining grapheme joiner, the Mongolian vowel
/// separator, the deprecated format controls and the interlinear
/// annotation marks. The zero-width non-joiner and joiner (U+200C, U+200D)
/// stay: scripts and emoji sequences are written with them.
bool isInvisible(char16_t c)
{
    return c == 0x200B || c == 0x2060 || c == 0x00AD || c == 0x034F || c == 0x180E ||
           (c >= 0x206A && c <= 0x206F) || (c >= 0xFFF9 && c <= 0xFFFB);
}

/// The marks that set one character's direction (U+200E, U+200F, U+061C):
/// between digits and brackets they reorder what a one-line name shows
/// ("IEM 2 1" for "IEM 1 2"). A text of several lines may need them.
bool isDirectionMark(char16_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C;
}

bool unwanted(char16_t c, Layout layout)
{
    if (isLayout(c))
        return layout == Layout::drop;
    if (isDirectionMark(c))
        return layout == Layout::drop;
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || isFormatting(c) || isInvisible(c);
}

// The tag characters U+E0000–U+E007F, in UTF-16: one high surrogate and
// the low ones below. They are invisible, but a subdivision flag is written
// with them: U+1F3F4, tags U+E0020–U+E007E, the cancel tag U+E007F.
constexpr char16_t kTagHigh = 0xDB40;
constexpr char16_t kTagLowFirst = 0xDC00;
constexpr char16_t kTagLowSpecFirst = 0xDC20;
constexpr char16_t kTagLowCancel = 0xDC7F;

bool isTagAt(QStringView text, qsizetype i, char16_t first, char16_t last)
{
    return i + 1 < text.size() && text[i].unicode() == kTagHigh && text[i + 1].unicode() >= first &&
           text[i + 1].unicode() <= last;
}

/// How much of the text from i is one step of the cleaning, and whether it
/// stays: a whole flag tag sequence stays as one step, a tag character
/// anywhere else goes, any other unit is judged alone.
struct Step
{
    qsizetype length = 1;
    bool keep = true;
};

Step stepAt(QStringView text, qsizetype i, Layout layout)
{
    const char16_t c = text[i].unicode();
    if (c == 0xD83C && i + 1 < text.size() && text[i + 1].unicode() == 0xDFF4) { // U+1F3F4
        qsizetype end = i + 2;
        while (isTagAt(text, end, kTagLowSpecFirst, kTagLowCancel - 1))
            end += 2;
        if (end > i + 2 && isTagAt(text, end, kTagLowCancel, kTagLowCancel))
            return {end + 2 - i, true};
        return {2, true};
    }
    if (isTagAt(text, i, kTagLowFirst, kTagLowCancel))
        return {2, false};
    return {1, !unwanted(c, layout)};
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
    for (qsizetype i = 0; i < text.size();) {
        const Step step = stepAt(text, i, layout);
        if (!step.keep)
            return false;
        i += step.length;
    }
    return true;
}

QString clean(QString text, Layout layout)
{
    // What goes may have stood between two halves of a pair (JSON escapes
    // keep a lone surrogate), which then join into a character that goes
    // too: cleaned until nothing changes, each round shorter.
    while (!isClean(text, layout)) {
        QString out;
        out.reserve(text.size());
        const QStringView view(text);
        for (qsizetype i = 0; i < view.size();) {
            const Step step = stepAt(view, i, layout);
            if (step.keep)
                out.append(view.mid(i, step.length));
            i += step.length;
        }
        text = std::move(out);
    }
    return text;
}

JSONValue clean(const JSONValue& value)
{
    // Most answers hold nothing to clean: looking costs no copy.
    return treeIsClean(value) ? value : cleanTree(value);
}

QByteArray validUtf8(const QByteArray& bytes)
{
    if (QByteArrayView(bytes).isValidUtf8())
        return bytes;
    // A byte order mark opening the text stays one: the decoder would drop it.
    const QByteArray bom("\xEF\xBB\xBF");
    const qsizetype skip = bytes.startsWith(bom) ? bom.size() : 0;
    return bytes.left(skip) + QString::fromUtf8(bytes.constData() + skip, bytes.size() - skip).toUtf8();
}

std::optional<JSONValue> parseJSON(const QByteArray& utf8)
{
    // Texts with a stray byte read as the peer's other texts do, the byte
    // replaced: one device's name must not hide a whole answer.
    std::optional<JSONValue> value = JSONValue::parse(validUtf8(utf8));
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
