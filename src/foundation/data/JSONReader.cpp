#include "foundation/data/JSONReader.h"

#include <charconv>
#include <cstring>
#include <iterator>

namespace {

/// Below this size a text has too few repeats for the text cache to pay.
constexpr qsizetype kCacheFromBytes = 4096;
constexpr qsizetype kShortTextBytes = 32;
/// Up to this many digits an integer is exact in a double and in the sum.
constexpr qsizetype kExactIntegerDigits = 15;

bool isJsonSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isJsonDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isUtf8Continuation(const unsigned char* p, const unsigned char* end)
{
    return p < end && (*p & 0xC0) == 0x80;
}

/// The length of the UTF-8 sequence a non-ASCII byte at p starts, or 0 when
/// it is no valid sequence: a stray or overlong form, a surrogate, beyond
/// U+10FFFF, or cut short.
int utf8SequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned lead = p[0];
    if (lead >= 0xC2 && lead <= 0xDF)
        return isUtf8Continuation(p + 1, end) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!isUtf8Continuation(p + 1, end) || !isUtf8Continuation(p + 2, end))
            return 0;
        const unsigned c = ((lead & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
        return c < 0x800 || (c >= 0xD800 && c <= 0xDFFF) ? 0 : 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!isUtf8Continuation(p + 1, end) || !isUtf8Continuation(p + 2, end) ||
            !isUtf8Continuation(p + 3, end))
            return 0;
        const unsigned c =
            ((lead & 0x07u) << 18) | ((p[1] & 0x3Fu) << 12) | ((p[2] & 0x3Fu) << 6) | (p[3] & 0x3Fu);
        return c < 0x10000 || c > 0x10FFFF ? 0 : 4;
    }
    return 0;
}

int jsonHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// Appends checked UTF-8. QString::fromUtf8 drops a byte order mark at the
/// start of its input; inside a string it is text, and stays (else a text
/// that starts with U+FEFF would not read back as written).
void appendUtf8Run(QString& text, const char* begin, qsizetype length)
{
    while (length >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) {
        text.append(QChar(0xFEFF));
        begin += 3;
        length -= 3;
    }
    text.append(QString::fromUtf8(begin, length));
}

} // namespace

JSONReader::JSONReader(QByteArrayView utf8)
    : m_p(utf8.data())
    , m_end(utf8.data() + utf8.size())
{
    if (utf8.size() >= kCacheFromBytes)
        m_cache = std::make_unique<TextCache>();
}

std::optional<JSONValue> JSONReader::document()
{
    if (m_p == m_end)
        return std::nullopt;
    // A byte order mark may open a text of an object or an array only (so
    // Qt's reader had it), and only when something follows it.
    const bool bom = m_end - m_p > 3 && static_cast<unsigned char>(m_p[0]) == 0xEF &&
                     static_cast<unsigned char>(m_p[1]) == 0xBB && static_cast<unsigned char>(m_p[2]) == 0xBF;
    if (bom)
        m_p += 3;
    skipSpace();
    if (m_p == m_end || (bom && *m_p != '[' && *m_p != '{'))
        return std::nullopt;
    JSONValue result;
    if (!value(result))
        return std::nullopt;
    skipSpace();
    if (m_p != m_end)
        return std::nullopt;
    return result;
}

void JSONReader::skipSpace()
{
    while (m_p < m_end && isJsonSpace(*m_p))
        ++m_p;
}

bool JSONReader::value(JSONValue& out)
{
    switch (*m_p) {
    case '{': return object(out);
    case '[': return array(out);
    case '"': {
        ++m_p;
        QString text;
        if (!string(text))
            return false;
        out = JSONValue(std::move(text));
        return true;
    }
    case 'n': out = JSONValue(); return literal("null", 4);
    case 't': out = JSONValue(true); return literal("true", 4);
    case 'f': out = JSONValue(false); return literal("false", 5);
    case ',':
    case ']':
    case '}': return false;
    default: return number(out);
    }
}

bool JSONReader::literal(const char* word, qsizetype length)
{
    if (m_end - m_p < length || std::memcmp(m_p, word, size_t(length)) != 0)
        return false;
    m_p += length;
    return true;
}

bool JSONReader::array(JSONValue& out)
{
    if (++m_depth > kMaxDepth)
        return false;
    ++m_p;
    const size_t first = m_elements.size();
    skipSpace();
    if (m_p == m_end)
        return false;
    if (*m_p == ']') {
        ++m_p;
    } else {
        for (;;) {
            skipSpace();
            if (m_p == m_end)
                return false;
            // Read aside: a nested container grows the stack.
            JSONValue element;
            if (!value(element))
                return false;
            m_elements.push_back(std::move(element));
            skipSpace();
            if (m_p == m_end)
                return false;
            const char separator = *m_p++;
            if (separator == ']')
                break;
            if (separator != ',')
                return false;
        }
    }
    --m_depth;
    JSONValue::Array elements;
    elements.reserve(qsizetype(m_elements.size() - first));
    std::move(m_elements.begin() + first, m_elements.end(), std::back_inserter(elements));
    m_elements.resize(first);
    out = JSONValue(std::move(elements));
    return true;
}

bool JSONReader::object(JSONValue& out)
{
    if (++m_depth > kMaxDepth)
        return false;
    ++m_p;
    const size_t first = m_members.size();
    skipSpace();
    if (m_p == m_end)
        return false;
    if (*m_p == '}') {
        ++m_p;
    } else {
        for (;;) {
            skipSpace();
            if (m_p == m_end || *m_p != '"')
                return false;
            ++m_p;
            QString key;
            if (!string(key))
                return false;
            skipSpace();
            if (m_p == m_end || *m_p != ':')
                return false;
            ++m_p;
            skipSpace();
            if (m_p == m_end)
                return false;
            JSONValue member;
            if (!value(member))
                return false;
            m_members.emplace_back(std::move(key), std::move(member));
            skipSpace();
            if (m_p == m_end)
                return false;
            const char separator = *m_p++;
            if (separator == '}')
                break;
            if (separator != ',')
                return false;
        }
    }
    --m_depth;
    QList<JSONValue::Member> members;
    members.reserve(qsizetype(m_members.size() - first));
    std::move(m_members.begin() + first, m_members.end(), std::back_inserter(members));
    m_members.resize(first);
    // Sorted by key there, a repeated key keeping its last value.
    out = JSONValue(JSONValue::Object(std::move(members)));
    return true;
}

bool JSONReader::string(QString& out)
{
    const char* const start = m_p;
    const char* p = start;
    // The common case: ASCII without escapes, in one go.
    while (p < m_end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            m_p = p + 1;
            out = shortAscii(start, p - start);
            return true;
        }
        if (c == '\\' || c >= 0x80)
            break;
        ++p;
    }

    // UTF-8 runs between escapes. Control characters are kept as they are.
    QString text;
    const char* run = start;
    while (p < m_end) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"')
            break;
        if (c < 0x80 && c != '\\') {
            ++p;
            continue;
        }
        if (c != '\\') {
            const int length = utf8SequenceLength(reinterpret_cast<const unsigned char*>(p),
                                                  reinterpret_cast<const unsigned char*>(m_end));
            if (length == 0)
                return false;
            p += length;
            continue;
        }
        appendUtf8Run(text, run, p - run);
        ++p;
        if (p == m_end)
            return false;
        char16_t unit = 0;
        switch (const char e = *p++) {
        case 'b': unit = 0x08; break;
        case 'f': unit = 0x0C; break;
        case 'n': unit = 0x0A; break;
        case 'r': unit = 0x0D; break;
        case 't': unit = 0x09; break;
        case 'u':
            // Four hex digits, one UTF-16 unit: a lone surrogate stays as it is.
            if (m_end - p < 4)
                return false;
            for (int i = 0; i < 4; ++i) {
                const int digit = jsonHexValue(p[i]);
                if (digit < 0)
                    return false;
                unit = char16_t((unit << 4) | digit);
            }
            p += 4;
            break;
        default:
            // '"', '\\', '/', and any other character as itself (Latin-1 for a
            // byte above 0x7F, whose continuation then fails as UTF-8).
            unit = static_cast<unsigned char>(e);
        }
        text.append(QChar(unit));
        run = p;
    }
    if (p >= m_end)
        return false;
    appendUtf8Run(text, run, p - run);
    out = std::move(text);
    m_p = p + 1;
    return true;
}

bool JSONReader::number(JSONValue& out)
{
    // The forms Qt's reader scans: minus, "0" or any digits, fraction,
    // exponent. Strict JSON numbers are read here; anything looser, or out of
    // range, goes to Qt's own conversion so that it is accepted or refused as
    // before.
    const char* const start = m_p;
    const char* p = start;
    const bool negative = p < m_end && *p == '-';
    if (negative)
        ++p;
    const char* const digits = p;
    if (p < m_end && *p == '0') {
        ++p;
    } else {
        while (p < m_end && isJsonDigit(*p))
            ++p;
    }
    const qsizetype integerDigits = p - digits;
    bool strict = integerDigits > 0;
    bool integral = true;
    if (p < m_end && *p == '.') {
        integral = false;
        const char* const fraction = ++p;
        while (p < m_end && isJsonDigit(*p))
            ++p;
        strict = strict && p != fraction;
    }
    if (p < m_end && (*p == 'e' || *p == 'E')) {
        integral = false;
        ++p;
        if (p < m_end && (*p == '-' || *p == '+'))
            ++p;
        const char* const exponent = p;
        while (p < m_end && isJsonDigit(*p))
            ++p;
        strict = strict && p != exponent;
    }
    if (p == start)
        return false;
    m_p = p;

    double d = 0;
    bool ok = false;
    if (strict && integral && integerDigits <= kExactIntegerDigits) {
        qint64 n = 0;
        for (const char* q = digits; q != p; ++q)
            n = n * 10 + (*q - '0');
        d = negative ? -double(n) : double(n);
        ok = true;
    } else if (strict) {
        const auto [end, error] = std::from_chars(start, p, d, std::chars_format::general);
        ok = error == std::errc() && end == p;
    }
    if (!ok) {
        d = QByteArray::fromRawData(start, p - start).toDouble(&ok);
        if (!ok)
            return false;
    }
    // Qt kept integral numbers as integers, so a negative zero became zero.
    out = JSONValue(d == 0 ? 0.0 : d);
    return true;
}

QString JSONReader::shortAscii(const char* begin, qsizetype length)
{
    if (!m_cache || length > kShortTextBytes)
        return QString::fromLatin1(begin, length);
    quint32 hash = 2166136261u; // FNV-1a
    for (qsizetype i = 0; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(begin[i])) * 16777619u;
    CachedText& slot = (*m_cache)[hash % m_cache->size()];
    const QLatin1StringView bytes(begin, length);
    if (slot.hash == hash && slot.text == bytes)
        return slot.text;
    slot.text = QString::fromLatin1(begin, length);
    slot.hash = hash;
    return slot.text;
}
