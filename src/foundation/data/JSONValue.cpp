/*
 * Implements a JSON value held as one of several payload kinds, an object type whose members are a
 * single list sorted by key, and a writer that turns a value tree back into text. Parsing is
 * handed to JSONReader; writing recurses over the tree, appends to one byte array and fails as a
 * whole when it meets NaN or an infinity. Lookup, insertion and comparison of objects rely on
 * sorted, unique keys: the JSONObject constructor establishes that order, and later insertions go
 * in at the position a binary search gives. Equality and hashing follow matching rules for zeros
 * and for Unicode normal form, so equal values hash alike.
 */
#include "foundation/data/JSONValue.h"

#include "foundation/data/JSONReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// The largest double below one half: adding 0.5 itself would round
// 0.49999999999999994 up to 1.
constexpr double kAlmostHalf = 0.49999999999999994;
// Integral numbers below this magnitude are written without a point. Not
// 2^53: the devices' own writer uses this bound, and every integer below it
// is still exact.
constexpr double kIntegerTextLimit = 9e15;
// 2^63 is one past the largest qint64 and exact as a double, while that largest qint64 has no
// double of its own. A rounded value must therefore stay strictly below this bound.
constexpr double kTwoPow63 = 9223372036854775808.0;
// The next double below -2^63; -2^63 itself still fits.
constexpr double kBelowMinInt64 = -9223372036854777856.0;

// Ties go outwards: 2.5 gives 3 and -2.5 gives -3, because the sum 2.5 + 0.49999999999999994
// itself rounds to 3.0. Whole numbers come back unchanged, even just above 2^52, where adding a
// full 0.5 to an odd integer would be a tie and land on the next even one.
double roundHalfAwayFromZero(double d)
{
    return std::trunc(d + std::copysign(kAlmostHalf, d));
}

/// The number written as an integer: finite, integral and below 9e15.
std::optional<qint64> integerForm(double d)
{
    // The magnitude test also keeps the cast at the end within the range of qint64; casting a
    // double outside it is undefined.
    if (!std::isfinite(d) || std::fabs(d) >= kIntegerTextLimit)
        return std::nullopt;
    const double r = roundHalfAwayFromZero(d);
    // 3.7 rounds to 4 and is refused here. Negative zero passes, since -0.0 equals its rounded
    // self, and the cast makes it a plain 0.
    if (r != d)
        return std::nullopt;
    return static_cast<qint64>(r);
}

void appendInteger(QByteArray& out, qint64 n)
{
    // The longest qint64, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room and its error code needs no check.
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, res.ptr - buf);
}

/// Text in the form of an integer, or else the shortest text that reads back
/// to the same double. False for NaN and infinities.
bool appendNumber(QByteArray& out, double d)
{
    // to_chars would write "nan" or "inf", which JSON has no form for. Nothing has been appended
    // yet when this returns.
    if (!std::isfinite(d))
        return false;
    if (const auto n = integerForm(d)) {
        appendInteger(out, *n);
        return true;
    }
    // The shortest round-trip text of a double has at most 24 characters, as in
    // -2.2250738585072014e-308. It may use an exponent: 9e15, the first value too large for the
    // integer form, becomes 9e+15.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, d);
    out.append(buf, res.ptr - buf);
    return true;
}

// Unescaped bytes are copied in runs, not one at a time. Testing single bytes is enough because
// every byte of a multi-byte UTF-8 sequence is 0x80 or above and so never looks like a quote, a
// backslash or a control character. The text must hold no lone surrogate; appendString cuts those
// out first.
void appendEscapedUtf8(QByteArray& out, QStringView text, bool escapeSlash)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const QByteArray utf8 = text.toUtf8();
    const char* run = utf8.constData();
    const char* const end = run + utf8.size();
    for (const char* p = run; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\' && (c != '/' || !escapeSlash))
            continue;
        // Flush what came before this byte, then start the next run after it. For a"b this appends
        // a, then the escaped quote, and the b goes out with the final append.
        out.append(run, p - run);
        run = p + 1;
        switch (c) {
        case '"': out.append("\\\""); break;
        case '\\': out.append("\\\\"); break;
        case '/': out.append("\\/"); break;
        case '\b': out.append("\\b"); break;
        case '\f': out.append("\\f"); break;
        case '\n': out.append("\\n"); break;
        case '\r': out.append("\\r"); break;
        case '\t': out.append("\\t"); break;
        default:
            out.append("\\u00");
            out.append(kHex[c >> 4]);
            out.append(kHex[c & 0xF]);
        }
    }
    out.append(run, end - run);
}

void appendString(QByteArray& out, const QString& text, bool escapeSlash)
{
    out.append('"');
    // A lone surrogate (read from its escape) has no UTF-8 form: it is
    // written back as that escape instead of turning into "?".
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        // A proper pair stays in the current run, and the extra step skips its low half, which
        // would otherwise be taken for a lone one.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        appendEscapedUtf8(out, QStringView(text).mid(run, i - run), escapeSlash);
        // Surrogates lie between d800 and dfff, so the number already has four hex digits.
        out.append("\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0'));
        run = i + 1;
    }
    appendEscapedUtf8(out, QStringView(text).mid(run), escapeSlash);
    out.append('"');
}

// The newline comes before the spaces, so the caller appends the item right after. Depth 2 gives
// eight spaces.
void appendIndent(QByteArray& out, int depth)
{
    out.append('\n');
    out.append(QByteArray(depth * 4, ' '));
}

/// Everything below U+0300 is already in NFC, and no text of such characters
/// combines with anything; only longer texts need normalising.
bool mayNeedNormalising(const QString& text)
{
    // This walks UTF-16 units. Surrogates are above 0x300 too, so characters outside the basic
    // plane count as needing a check.
    for (const QChar c : text) {
        if (c.unicode() >= 0x300)
            return true;
    }
    return false;
}

// Treats the same text in composed and decomposed form as equal: U+00E9 matches "e" followed by
// U+0301. The two early exits spare most of the cost of normalising; if either text has a
// character from U+0300 up, both are normalised.
bool canonicallyEqual(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    if (!mayNeedNormalising(a) && !mayNeedNormalising(b))
        return false;
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

} // namespace

JSONValue::JSONValue(const QString& text)
    : m_payload(text)
{
}

JSONValue::JSONValue(QString&& text)
    : m_payload(std::move(text))
{
}

// Without this overload a string literal would pick the bool constructor, because a pointer
// converts to bool ahead of any conversion to QString.
JSONValue::JSONValue(const char* utf8Text)
    : m_payload(QString::fromUtf8(utf8Text))
{
}

JSONValue::JSONValue(double number)
    : m_payload(number)
{
}

JSONValue::JSONValue(int number)
    : m_payload(static_cast<double>(number))
{
}

// Numbers are kept as doubles, so integers beyond 2^53 may lose their last digits:
// 9007199254740993 is stored as 9007199254740992.
JSONValue::JSONValue(qint64 number)
    : m_payload(static_cast<double>(number))
{
}

JSONValue::JSONValue(bool value)
    : m_payload(value)
{
}

JSONValue::JSONValue(Array elements)
    : m_payload(std::move(elements))
{
}

// Takes over the object's list as it is, relying on its keys being sorted and unique already.
JSONValue::JSONValue(Object members)
    : m_payload(std::move(members.m_members))
{
}

JSONValue JSONValue::object(std::initializer_list<std::pair<QString, JSONValue>> members)
{
    return JSONValue(Object(members));
}

JSONValue JSONValue::array(std::initializer_list<JSONValue> elements)
{
    return JSONValue(Array(elements));
}

// Gives a copy of the member's value, or nothing when this is not an object or lacks the key. A
// member that is null still yields a value.
std::optional<JSONValue> JSONValue::operator[](const QString& key) const
{
    const auto* members = std::get_if<MemberList>(&m_payload);
    if (!members)
        return std::nullopt;
    const qsizetype i = JSONObject::indexIn(*members, key);
    // indexIn returns the place where the key belongs even if it is absent, so both the end and
    // the key found there have to be checked.
    if (i == members->size() || members->at(i).first != key)
        return std::nullopt;
    return members->at(i).second;
}

// Like operator[] but without the copy. The pointer leads into this value's own list and must not
// be used after the value is changed or destroyed.
const JSONValue* JSONValue::member(const QString& key) const
{
    const auto* members = std::get_if<MemberList>(&m_payload);
    if (!members)
        return nullptr;
    const qsizetype i = JSONObject::indexIn(*members, key);
    if (i == members->size() || members->at(i).first != key)
        return nullptr;
    return &members->at(i).second;
}

const JSONValue::Array* JSONValue::elements() const
{
    return std::get_if<Array>(&m_payload);
}

// An empty span stands both for an object without members and for a value that is no object. It
// views this value's storage and does not keep it alive.
std::span<const JSONValue::Member> JSONValue::members() const
{
    if (const auto* members = std::get_if<MemberList>(&m_payload))
        return {members->constData(), size_t(members->size())};
    return {};
}

std::optional<QString> JSONValue::stringValue() const
{
    if (const auto* s = std::get_if<QString>(&m_payload))
        return *s;
    return std::nullopt;
}

std::optional<bool> JSONValue::boolValue() const
{
    if (const auto* b = std::get_if<bool>(&m_payload))
        return *b;
    return std::nullopt;
}

std::optional<JSONValue::Array> JSONValue::arrayValue() const
{
    if (const auto* a = std::get_if<Array>(&m_payload))
        return *a;
    return std::nullopt;
}

std::optional<JSONValue::Object> JSONValue::objectValue() const
{
    if (const auto* o = std::get_if<MemberList>(&m_payload)) {
        // The list is assigned directly, past the sorting constructor, since the stored one is
        // already in order.
        JSONObject object;
        object.m_members = *o;
        return object;
    }
    return std::nullopt;
}

// Reads numbers as well as texts that are wholly a number, so "1.5e3" gives 1500. Bools, null and
// containers give nothing.
std::optional<double> JSONValue::doubleValue() const
{
    if (const auto* d = std::get_if<double>(&m_payload))
        return *d;
    const auto* s = std::get_if<QString>(&m_payload);
    if (!s)
        return std::nullopt;
    // A plain decimal text: optional sign, digits, fraction, exponent. No
    // spaces, no "inf"/"nan", no hexadecimal.
    const QByteArray text = s->toLatin1();
    const char* first = text.constBegin();
    const char* const last = text.constEnd();
    // The sign is taken off here because from_chars accepts a leading minus but not a plus.
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // from_chars would also accept "inf", "nan" and a minus of its own. Asking for a digit or a
    // point first rules these out, along with doubled signs such as "+-5".
    if (first == last || !((*first >= '0' && *first <= '9') || *first == '.'))
        return std::nullopt;
    double value = 0;
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    // The whole text must be used up: "12 " stops at the space and "0x10" at the x, so both fail.
    // A number too large for a double, such as 1e999, fails through the error code.
    if (res.ec != std::errc() || res.ptr != last)
        return std::nullopt;
    return negative ? -value : value;
}

// Accepts what doubleValue accepts and rounds it, so the text "2.5" gives 3.
std::optional<qint64> JSONValue::intValue() const
{
    const auto d = doubleValue();
    if (!d || !std::isfinite(*d))
        return std::nullopt;
    const double r = roundHalfAwayFromZero(*d);
    // The test is on the rounded value, the one that is cast. -2^63 passes; 2^63 does not.
    if (r >= kTwoPow63 || r <= kBelowMinInt64)
        return std::nullopt;
    return static_cast<qint64>(r);
}

// An empty text and null both show as an en dash. Containers show as compact JSON, which is empty
// if they hold a NaN or an infinity.
QString JSONValue::displayString() const
{
    switch (kind()) {
    case Kind::String: {
        const auto& s = std::get<QString>(m_payload);
        return s.isEmpty() ? QStringLiteral("\u2013") : s;
    }
    case Kind::Null: return QStringLiteral("\u2013");
    case Kind::Number: return format(std::get<double>(m_payload));
    case Kind::Bool: return std::get<bool>(m_payload) ? QStringLiteral("jah") : QStringLiteral("ei");
    case Kind::Object:
    case Kind::Array: return encoded(false);
    }
    return {};
}

// Meant for reading, not for round trips: 3.0 gives "3", but 1234567.5 keeps six significant
// digits and gives "1.23457e+06".
QString JSONValue::format(double number)
{
    if (const auto n = integerForm(number))
        return QString::number(*n);
    // Gives NaN one spelling; to_chars may add its sign or other details.
    if (std::isnan(number))
        return QStringLiteral("nan");
    // to_chars with a precision is "%g" in the C locale, whatever the
    // process locale says about the decimal separator.
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, number, std::chars_format::general, 6);
    return QString::fromLatin1(buf, res.ptr - buf);
}

namespace {

struct WriteStyle
{
    bool pretty = false;
    bool escapeSlash = false;
};

// Appends the value and, through recursion, what it contains; depth matters only for the indent.
// On false, out is left with the partial text written so far, so the caller must discard it.
bool write(QByteArray& out, const JSONValue& value, WriteStyle style, int depth)
{
    const bool pretty = style.pretty;
    switch (value.kind()) {
    case JSONValue::Kind::Null: out.append("null"); return true;
    case JSONValue::Kind::Bool: out.append(*value.boolValue() ? "true" : "false"); return true;
    case JSONValue::Kind::Number: return appendNumber(out, *value.doubleValue());
    case JSONValue::Kind::String: appendString(out, *value.stringValue(), style.escapeSlash); return true;
    case JSONValue::Kind::Array: {
        // arrayValue returns by value, so the local keeps the elements alive throughout the loop.
        // The object case does the same.
        const auto elements = *value.arrayValue();
        out.append('[');
        bool first = true;
        for (const JSONValue& e : elements) {
            if (!first)
                out.append(',');
            first = false;
            if (pretty)
                appendIndent(out, depth + 1);
            if (!write(out, e, style, depth + 1))
                return false;
        }
        // The closing bracket goes on its own line at the parent's depth, but an empty array stays
        // "[]" even in pretty form.
        if (pretty && !elements.isEmpty())
            appendIndent(out, depth);
        out.append(']');
        return true;
    }
    case JSONValue::Kind::Object: {
        const auto members = *value.objectValue();
        out.append('{');
        bool first = true;
        for (auto it = members.cbegin(); it != members.cend(); ++it) {
            if (!first)
                out.append(',');
            first = false;
            if (pretty)
                appendIndent(out, depth + 1);
            appendString(out, it.key(), style.escapeSlash);
            out.append(pretty ? ": " : ":");
            if (!write(out, it.value(), style, depth + 1))
                return false;
        }
        if (pretty && !members.isEmpty())
            appendIndent(out, depth);
        out.append('}');
        return true;
    }
    }
    return false;
}

} // namespace

std::optional<QByteArray> JSONValue::encodedBytes(bool pretty) const
{
    return encodedBytes(pretty, Slash::plain);
}

std::optional<QByteArray> JSONValue::encodedBytes(bool pretty, Slash slash) const
{
    QByteArray out;
    if (!write(out, *this, {.pretty = pretty, .escapeSlash = slash == Slash::escaped}, 0))
        return std::nullopt;
    return out;
}

// No JSON text is empty, so an empty result means that the value could not be written.
QString JSONValue::encoded(bool pretty) const
{
    const auto bytes = encodedBytes(pretty);
    return bytes ? QString::fromUtf8(*bytes) : QString();
}

std::optional<JSONValue> JSONValue::parse(const QByteArray& utf8)
{
    // The reader gets only a view of the bytes; they outlive it because it is gone when this
    // statement ends.
    return JSONReader(utf8).document();
}

std::optional<JSONValue> JSONValue::parse(const QString& text)
{
    return parse(text.toUtf8());
}

bool operator==(const JSONValue& a, const JSONValue& b)
{
    // Kinds are never converted for a comparison: the text "1" and the number 1 differ.
    if (a.m_payload.index() != b.m_payload.index())
        return false;
    switch (a.kind()) {
    case JSONValue::Kind::Null: return true;
    case JSONValue::Kind::Bool: return std::get<bool>(a.m_payload) == std::get<bool>(b.m_payload);
    case JSONValue::Kind::Number: return std::get<double>(a.m_payload) == std::get<double>(b.m_payload);
    case JSONValue::Kind::String:
        return canonicallyEqual(std::get<QString>(a.m_payload), std::get<QString>(b.m_payload));
    case JSONValue::Kind::Array:
        return std::get<JSONValue::Array>(a.m_payload) == std::get<JSONValue::Array>(b.m_payload);
    case JSONValue::Kind::Object: {
        const auto& x = std::get<JSONValue::MemberList>(a.m_payload);
        const auto& y = std::get<JSONValue::MemberList>(b.m_payload);
        if (x.size() != y.size())
            return false;
        // Lists sharing the same storage need no walk through their members.
        if (x.constData() == y.constData())
            return true;
        // Both are sorted by key, so equal key sets line up pairwise.
        for (qsizetype i = 0; i < x.size(); ++i) {
            // Keys are compared exactly, unlike string values, so composed and decomposed forms of
            // one key are different keys. That agrees with the sort order and with hashValue,
            // which takes keys as they stand.
            if (x[i].first != y[i].first || !(x[i].second == y[i].second))
                return false;
        }
        return true;
    }
    }
    return false;
}

// The kind goes in first, so null, an empty array and an empty object start from different seeds.
size_t JSONValue::hashValue(size_t seed) const
{
    seed = qHash(static_cast<quint8>(kind()), seed);
    switch (kind()) {
    case Kind::Null: return seed;
    case Kind::Bool: return qHash(std::get<bool>(m_payload), seed);
    case Kind::Number: {
        const double d = std::get<double>(m_payload);
        // 0.0 and -0.0 compare equal and so must hash alike.
        return qHash(d == 0 ? 0.0 : d, seed);
    }
    case Kind::String: {
        const auto& s = std::get<QString>(m_payload);
        // Matches canonicallyEqual: a text hashed without normalising is in NFC already, so it
        // gets the same hash as its decomposed twin.
        return mayNeedNormalising(s) ? qHash(s.normalized(QString::NormalizationForm_C), seed)
                                     : qHash(s, seed);
    }
    case Kind::Array: {
        // Each hash seeds the next, which makes the order of elements count.
        for (const JSONValue& e : std::get<Array>(m_payload))
            seed = qHash(e, seed);
        return seed;
    }
    case Kind::Object: {
        // Members are summed so the hash never depends on their order, even
        // where the map's own order would differ.
        size_t sum = 0;
        // Chaining ties each value to its key, so swapping the values of two keys changes the
        // terms. The unsigned sum may wrap around harmlessly.
        for (const auto& [key, value] : std::get<MemberList>(m_payload))
            sum += qHash(value, qHash(key, seed));
        return qHash(sum, seed);
    }
    }
    return seed;
}

namespace {

// Two comparators are needed because std::lower_bound passes the element first, while
// std::upper_bound passes the key first.
bool memberKeyBelow(const JSONValue::Member& member, const QString& key)
{
    return member.first < key;
}

bool memberKeyAbove(const QString& key, const JSONValue::Member& member)
{
    return key < member.first;
}

} // namespace

JSONObject::JSONObject(std::initializer_list<JSONValue::Member> members)
    : JSONObject(List(members))
{
}

JSONObject::JSONObject(List members)
    : m_members(std::move(members))
{
    // Readers and our writers give sorted keys: checking is all it costs then.
    const auto byKey = [](const JSONValue::Member& a, const JSONValue::Member& b) {
        return a.first < b.first;
    };
    // Looks for neighbours that do not strictly rise, so a repeated key counts as unsorted as
    // well.
    const auto unsorted = std::adjacent_find(
        m_members.cbegin(), m_members.cend(),
        [](const JSONValue::Member& a, const JSONValue::Member& b) { return !(a.first < b.first); });
    if (unsorted == m_members.cend())
        return;
    // Stability matters: it leaves equal keys in the order given, which the loop below needs to
    // find the last one.
    std::stable_sort(m_members.begin(), m_members.end(), byKey);
    // Of equal keys the last one given stays, as when inserted one by one.
    qsizetype kept = 0;
    // Compacts in place. Given b=1, a=2, b=3, sorting yields a=2, b=1, b=3; b=1 is skipped because
    // its successor has the same key, b=3 moves to slot 1 and two members remain. kept never
    // passes i, so the successor is still untouched when compared.
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        if (i + 1 < m_members.size() && m_members[i].first == m_members[i + 1].first)
            continue;
        if (kept != i)
            m_members[kept] = std::move(m_members[i]);
        ++kept;
    }
    m_members.resize(kept);
}

// Returns the key's index or, if it is absent, the index where it must be inserted to keep the
// order. With keys a and c, "b" gives 1, "c" gives 1 and "z" gives 2, the size. The members must
// be sorted.
qsizetype JSONObject::indexIn(const List& members, const QString& key)
{
    // Members mostly come in key order: a key past the last one goes at the end.
    if (members.isEmpty() || members.constLast().first < key)
        return members.size();
    return std::lower_bound(members.cbegin(), members.cend(), key, memberKeyBelow) - members.cbegin();
}

qsizetype JSONObject::indexOf(const QString& key) const
{
    return indexIn(m_members, key);
}

// Tells a real hit from a mere insertion point. The bounds test has to come first, since indexOf
// may return the size.
bool JSONObject::holdsAt(qsizetype index, const QString& key) const
{
    return index < m_members.size() && m_members.at(index).first == key;
}

bool JSONObject::contains(const QString& key) const
{
    return holdsAt(indexOf(key), key);
}

JSONValue JSONObject::value(const QString& key) const
{
    const qsizetype i = indexOf(key);
    return holdsAt(i, key) ? m_members.at(i).second : JSONValue();
}

JSONValue JSONObject::value(const QString& key, const JSONValue& defaultValue) const
{
    const qsizetype i = indexOf(key);
    return holdsAt(i, key) ? m_members.at(i).second : defaultValue;
}

// Adds the key when it is missing, even if the caller only reads. The reference is good only until
// members are next added or removed.
JSONValue& JSONObject::operator[](const QString& key)
{
    const qsizetype i = indexOf(key);
    if (!holdsAt(i, key))
        m_members.insert(i, JSONValue::Member(key, JSONValue()));
    return m_members[i].second;
}

QStringList JSONObject::keys() const
{
    QStringList out;
    out.reserve(m_members.size());
    for (const auto& member : m_members)
        out.append(member.first);
    return out;
}

QList<JSONValue> JSONObject::values() const
{
    QList<JSONValue> out;
    out.reserve(m_members.size());
    for (const auto& member : m_members)
        out.append(member.second);
    return out;
}

// First and last mean smallest and largest key, not order of insertion. This and the three
// accessors below need a non-empty object.
const QString& JSONObject::firstKey() const
{
    return m_members.constFirst().first;
}

const QString& JSONObject::lastKey() const
{
    return m_members.constLast().first;
}

const JSONValue& JSONObject::first() const
{
    return m_members.constFirst().second;
}

const JSONValue& JSONObject::last() const
{
    return m_members.constLast().second;
}

JSONObject::iterator JSONObject::insert(const QString& key, const JSONValue& value)
{
    const qsizetype i = indexOf(key);
    if (holdsAt(i, key))
        m_members[i].second = value;
    else
        m_members.insert(i, JSONValue::Member(key, value));
    // The iterator is made after the insertion, which may have moved the storage.
    return iterator(m_members.data() + i);
}

// Where both objects have a key, the value from other replaces the one here.
void JSONObject::insert(const JSONObject& other)
{
    for (const auto& [key, value] : other.m_members)
        insert(key, value);
}

qsizetype JSONObject::remove(const QString& key)
{
    const qsizetype i = indexOf(key);
    if (!holdsAt(i, key))
        return 0;
    m_members.remove(i);
    return 1;
}

JSONValue JSONObject::take(const QString& key)
{
    const qsizetype i = indexOf(key);
    if (!holdsAt(i, key))
        return {};
    // The value must be moved out before the removal destroys its slot.
    JSONValue taken = std::move(m_members[i].second);
    m_members.remove(i);
    return taken;
}

// The iterator must point at a member of this object, not at its end. Its index is worked out
// before the removal, which may move the storage; the result points at the member that followed,
// or at the end.
JSONObject::iterator JSONObject::erase(const_iterator it)
{
    const qsizetype i = it.m_member - m_members.constData();
    m_members.remove(i);
    return iterator(m_members.data() + i);
}

// Non-const data() gives shared storage its own copy first; constFind avoids that and suits plain
// reading.
JSONObject::iterator JSONObject::find(const QString& key)
{
    const qsizetype i = indexOf(key);
    return holdsAt(i, key) ? iterator(m_members.data() + i) : end();
}

JSONObject::const_iterator JSONObject::constFind(const QString& key) const
{
    const qsizetype i = indexOf(key);
    return holdsAt(i, key) ? const_iterator(m_members.constData() + i) : constEnd();
}

// With keys a and c, "b" and "c" both lead to c; upperBound leads to c for "b" but to the end for
// "c".
JSONObject::iterator JSONObject::lowerBound(const QString& key)
{
    const qsizetype i = indexOf(key);
    return iterator(m_members.data() + i);
}

JSONObject::const_iterator JSONObject::lowerBound(const QString& key) const
{
    return const_iterator(m_members.constData() + indexOf(key));
}

JSONObject::iterator JSONObject::upperBound(const QString& key)
{
    // as_const selects the const overload; without it this function would call itself endlessly.
    const qsizetype i = std::as_const(*this).upperBound(key) - constBegin();
    return iterator(m_members.data() + i);
}

JSONObject::const_iterator JSONObject::upperBound(const QString& key) const
{
    const auto it = std::upper_bound(m_members.cbegin(), m_members.cend(), key, memberKeyAbove);
    return const_iterator(m_members.constData() + (it - m_members.cbegin()));
}

bool operator==(const JSONObject& a, const JSONObject& b)
{
    // Wrapping both sides applies the comparison rules of JSONValue, including normal forms in
    // string values.
    return JSONValue(a) == JSONValue(b);
}
