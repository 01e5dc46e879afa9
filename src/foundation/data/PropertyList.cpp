/*
 * Converts between QVariant trees and property lists through libplist, which is bound at run time
 * on first use. Writing goes from binary() through toNode(), which builds a tree of library nodes,
 * to the library's binary encoder. Reading goes the other way: parse() has isSafe() walk the raw
 * bytes first, then lets the library decode them, and fromNode() copies the result into QVariants.
 * Both directions share one depth limit and one reference date. The function pointers must not be
 * called before the failure text has been found empty.
 */
#include "foundation/data/PropertyList.h"
#include "platform/LateLibrary.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include <plist/plist.h>

Q_LOGGING_CATEGORY(lcPropertyList, "cvair.data.plist")

namespace {

/// libplist is loaded when a property list is first read or written (a
/// session file or a settings export), not at every start.
struct Plist
{
    decltype(&plist_free) free;
    decltype(&plist_new_bool) newBool;
    decltype(&plist_new_uint) newUint;
    decltype(&plist_new_real) newReal;
    decltype(&plist_new_string) newString;
    decltype(&plist_new_data) newData;
    decltype(&plist_new_date) newDate;
    decltype(&plist_new_array) newArray;
    decltype(&plist_array_append_item) arrayAppendItem;
    decltype(&plist_new_dict) newDict;
    decltype(&plist_dict_set_item) dictSetItem;
    decltype(&plist_get_node_type) getNodeType;
    decltype(&plist_get_bool_val) getBoolVal;
    decltype(&plist_get_uint_val) getUintVal;
    decltype(&plist_get_real_val) getRealVal;
    decltype(&plist_get_string_ptr) getStringPtr;
    decltype(&plist_get_data_val) getDataVal;
    decltype(&plist_get_date_val) getDateVal;
    decltype(&plist_array_get_size) arrayGetSize;
    decltype(&plist_array_get_item) arrayGetItem;
    decltype(&plist_dict_new_iter) dictNewIter;
    decltype(&plist_dict_next_item) dictNextItem;
    decltype(&plist_to_bin) toBin;
    decltype(&plist_to_bin_free) toBinFree;
    decltype(&plist_from_memory) fromMemory;
    // Empty once the functions are bound; otherwise the reason, which unavailable() hands to
    // callers.
    QString failure;
};

/// The functions; binary() and parse() ask whether they loaded before
/// anything else calls them.
const Plist& plist()
{
    // Built once, on the first call from whichever thread comes first; later calls reuse the
    // outcome, so a failed load is not tried again while the program runs.
    static const Plist p = [] {
        LateLibrary library("libplist-2.0.so.3");
        Plist f{};
        library.bind(f.free, "plist_free");
        library.bind(f.newBool, "plist_new_bool");
        library.bind(f.newUint, "plist_new_uint");
        library.bind(f.newReal, "plist_new_real");
        library.bind(f.newString, "plist_new_string");
        library.bind(f.newData, "plist_new_data");
        library.bind(f.newDate, "plist_new_date");
        library.bind(f.newArray, "plist_new_array");
        library.bind(f.arrayAppendItem, "plist_array_append_item");
        library.bind(f.newDict, "plist_new_dict");
        library.bind(f.dictSetItem, "plist_dict_set_item");
        library.bind(f.getNodeType, "plist_get_node_type");
        library.bind(f.getBoolVal, "plist_get_bool_val");
        library.bind(f.getUintVal, "plist_get_uint_val");
        library.bind(f.getRealVal, "plist_get_real_val");
        library.bind(f.getStringPtr, "plist_get_string_ptr");
        library.bind(f.getDataVal, "plist_get_data_val");
        library.bind(f.getDateVal, "plist_get_date_val");
        library.bind(f.arrayGetSize, "plist_array_get_size");
        library.bind(f.arrayGetItem, "plist_array_get_item");
        library.bind(f.dictNewIter, "plist_dict_new_iter");
        library.bind(f.dictNextItem, "plist_dict_next_item");
        library.bind(f.toBin, "plist_to_bin");
        library.bind(f.toBinFree, "plist_to_bin_free");
        library.bind(f.fromMemory, "plist_from_memory");
        // Read after the last bind() call. An empty text is what the callers take as leave to use
        // the pointers.
        f.failure = library.failure();
        if (!f.failure.isEmpty())
            qCWarning(lcPropertyList) << "property lists cannot be read or written:" << f.failure;
        return f;
    }();
    return p;
}

// Levels below the root value, which counts as depth 0. The byte checks, toNode() and fromNode()
// all use it, so change it in one place only and keep their ways of counting in step.
constexpr int kMaxDepth = 128;
// No settings file comes near this many values; more (a small file can
// name one shared list many times) would only cost memory.
constexpr quint64 kMaxValues = 1'000'000;

// Property-list dates count seconds from 2001-01-01T00:00:00Z.
const QDateTime& referenceDate()
{
    static const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch;
}

// Frees a node together with what hangs below it. A node handed to an array or dictionary must be
// released from its Node first, or it would be freed twice. An empty Node never gets here.
struct PlistDeleter
{
    void operator()(void* node) const { plist().free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, PlistDeleter>;

// ---- looking at the bytes before the library does -------------------------------
//
// The library recurses once per nesting level (reading and freeing) and
// asserts on a text or key that holds U+0000, and it keeps dates as 32-bit
// seconds. So the bytes are checked first, without recursion: too deep,
// too many values, a NUL or a lone surrogate in a text, a date out of
// range, or a malformed binary list refuses the whole list.

bool dateSecondsFit(double seconds)
{
    // NaN fails both comparisons, so it counts as out of range too.
    return seconds >= double(std::numeric_limits<int32_t>::min()) &&
           seconds <= double(std::numeric_limits<int32_t>::max());
}

// Reads size bytes, most significant first: 01 02 gives 258. With more than 8 bytes the leading
// ones would be shifted out, so callers keep size within 1 to 8.
quint64 bigEndian(const uchar* p, int size)
{
    quint64 v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | p[i];
    return v;
}

// Walks the object graph of a binary list from its root with an explicit stack. Each object is
// opened once; when it is referred to again, its recorded height and value count are added instead
// of walking it anew. That keeps the work in line with the file's size while the limits still
// apply to the fully expanded tree.
bool binaryIsSafe(const QByteArray& bytes)
{
    const auto* data = reinterpret_cast<const uchar*>(bytes.constData());
    const auto size = quint64(bytes.size());
    // The 8-byte header and the 32-byte trailer must both fit before the trailer is read.
    if (size < 8 + 32)
        return false;
    const uchar* trailer = data + size - 32;
    const int offsetSize = trailer[6];
    const int refSize = trailer[7];
    const quint64 count = bigEndian(trailer + 8, 8);
    const quint64 root = bigEndian(trailer + 16, 8);
    const quint64 tableAt = bigEndian(trailer + 24, 8);
    // Order matters: tableAt is held below size - 32 before it is subtracted, so the difference
    // cannot wrap, and dividing by offsetSize avoids an overflow in count * offsetSize. The bound
    // on count also keeps the three vectors below in proportion to the file.
    if (offsetSize < 1 || offsetSize > 8 || refSize < 1 || refSize > 8 || tableAt < 8 ||
        tableAt >= size - 32 || count == 0 || count > (size - 32 - tableAt) / quint64(offsetSize) ||
        root >= count)
        return false;

    // "open" marks a container still on the stack; meeting one again means that it contains
    // itself.
    enum : quint8 { unseen, open, done };
    std::vector<quint8> state(count, unseen);
    std::vector<quint16> height(count, 0);
    std::vector<quint32> values(count, 0);
    struct Frame
    {
        // index is the container's own number, refsAt the position of its reference list, refs
        // that list's length and next the reference to follow. height and values grow as children
        // finish; values starts at 1 for the container itself.
        quint64 index, refsAt, refs, next;
        quint16 height;
        quint64 values;
    };
    std::vector<Frame> stack;

    // Reads one object: a container opens a frame, anything else is done.
    const auto enter = [&](quint64 index) -> bool {
        // The offset table entry must point between the header and the table itself, since objects
        // live there.
        const quint64 at = bigEndian(data + tableAt + index * quint64(offsetSize), offsetSize);
        if (at < 8 || at >= tableAt)
            return false;
        const uchar marker = data[at];
        const int type = marker >> 4;
        quint64 n = marker & 0xF;
        quint64 body = at + 1;
        const bool counted =
            type == 0x4 || type == 0x5 || type == 0x6 || type == 0xA || type == 0xC || type == 0xD;
        // A low nibble of F means that the length follows as an integer object of 1, 2, 4 or 8
        // bytes. For 5F 10 14 the width is 1, n becomes 20 and body moves to the byte after 14.
        if (counted && n == 0xF) {
            if (body >= tableAt || (data[body] >> 4) != 0x1 || (data[body] & 0xF) > 3)
                return false;
            const int width = 1 << (data[body] & 0xF);
            if (body + 1 + quint64(width) > tableAt)
                return false;
            n = bigEndian(data + body + 1, width);
            body += 1 + quint64(width);
        }
        // Cannot wrap: body is at most tableAt here. The lengths below are compared with room, so
        // no read runs into the offset table.
        const quint64 room = tableAt - body;
        // Set as for a plain value; the container case below turns the state back to open.
        state[index] = done;
        values[index] = 1;
        switch (type) {
        case 0x3: {
            if (marker != 0x33 || room < 8)
                return false;
            const quint64 bits = bigEndian(data + body, 8);
            double seconds = 0;
            std::memcpy(&seconds, &bits, sizeof seconds);
            return dateSecondsFit(seconds);
        }
        case 0x5:
            if (n > room)
                return false;
            return std::memchr(data + body, 0, n) == nullptr;
        case 0x6: {
            if (n > room / 2)
                return false;
            // A surrogate is accepted only as a high half followed by its low half: D83C DFF4
            // passes and the loop skips the second unit, while DFF4 alone refuses the list.
            for (quint64 i = 0; i < n; ++i) {
                const auto unit = char16_t(bigEndian(data + body + 2 * i, 2));
                if (unit == 0 || QChar::isLowSurrogate(unit))
                    return false;
                if (QChar::isHighSurrogate(unit)) {
                    if (i + 1 >= n ||
                        !QChar::isLowSurrogate(char16_t(bigEndian(data + body + 2 * (i + 1), 2))))
                        return false;
                    ++i;
                }
            }
            return true;
        }
        case 0xA:
        case 0xC:
        case 0xD: {
            // A dictionary stores n key references followed by n value references. The plain test
            // on n comes first because 2 * n could wrap for a huge n and then look small.
            const quint64 refs = type == 0xD ? 2 * n : n;
            if (n > room / quint64(refSize) || refs > room / quint64(refSize))
                return false;
            state[index] = open;
            stack.push_back(Frame{index, body, refs, 0, 0, 1});
            return true;
        }
        default: return true;
        }
    };

    if (!enter(root))
        return false;
    while (!stack.empty()) {
        // This reference is good only until enter() pushes another frame, which may move the
        // stack's storage; that is why the parent is fetched afresh further down.
        Frame& frame = stack.back();
        if (frame.next == frame.refs) {
            const Frame closed = frame;
            stack.pop_back();
            state[closed.index] = done;
            height[closed.index] = closed.height;
            // Fits in 32 bits, as a running total above kMaxValues has already refused the list.
            values[closed.index] = quint32(closed.values);
            if (!stack.empty()) {
                // The finished container reports to its parent here, one level higher and with its
                // whole count, so the code below does not add it a second time.
                stack.back().height = std::max<quint16>(stack.back().height, closed.height + 1);
                stack.back().values += closed.values;
                if (stack.back().values > kMaxValues)
                    return false;
            }
            continue;
        }
        const quint64 child = bigEndian(data + frame.refsAt + frame.next * quint64(refSize), refSize);
        ++frame.next;
        if (child >= count || state[child] == open)
            return false; // out of the table, or a list that holds itself
        if (state[child] == unseen) {
            // Checked before entering, so the stack never holds more than kMaxDepth + 1 frames.
            if (stack.size() > kMaxDepth)
                return false;
            if (!enter(child))
                return false;
            // The child was a container and now has its own frame; its totals reach the parent
            // when that frame closes.
            if (state[child] == open)
                continue;
        }
        // A value met again may sit deeper now than where it was first seen.
        Frame& parent = stack.back();
        if (stack.size() + height[child] > kMaxDepth + 1)
            return false;
        parent.height = std::max<quint16>(parent.height, height[child] + 1);
        // Counts a shared value once per mention. Twenty arrays, each naming the next one twice
        // and the last one empty, expand to 1,048,575 values, so a tiny file like that goes over
        // the limit.
        parent.values += values[child];
        if (parent.values > kMaxValues)
            return false;
    }
    return true;
}

// Streams through the document and applies the same kinds of limit to XML: nesting, number of
// elements, U+0000 in texts and keys, and the range of dates.
bool xmlIsSafe(const QByteArray& bytes)
{
    QXmlStreamReader xml(bytes);
    int depth = 0;
    quint64 elements = 0;
    // The root value sits inside <plist>, one level below the document.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // The plist element is depth 1 and the root value depth 2, so depth 130 here is depth 128
        // in fromNode(). The count takes in plist and key elements as well as values.
        if (++depth > kMaxDepth + 2 || ++elements > kMaxValues)
            return false;
        const QStringView name = xml.name();
        if (name == u"string" || name == u"key" || name == u"date") {
            const bool date = name == u"date";
            const QString text = xml.readElementText();
            // readElementText() has consumed the end tag, so the EndElement branch will not see it
            // and the level is taken back here.
            --depth;
            if (text.contains(QChar(u'\0')))
                return false;
            if (date) {
                const QDateTime when = QDateTime::fromString(text.trimmed(), Qt::ISODate);
                if (when.isValid() && !dateSecondsFit(double(referenceDate().secsTo(when))))
                    return false;
            }
        }
    }
    // atEnd() also turns true when the reader hits an error, so malformed or truncated XML leaves
    // the loop normally and is refused only here.
    return !xml.hasError();
}

bool isSafe(const QByteArray& bytes)
{
    // Whatever lacks this signature has to be well-formed XML, so other text formats are turned
    // down before the library sees them.
    return bytes.startsWith("bplist00") ? binaryIsSafe(bytes) : xmlIsSafe(bytes);
}

// Builds the library node for a value and its children. An empty Node means that the value cannot
// be stored, either by type, content or depth, and the caller leaves it out. The caller owns the
// result.
Node toNode(const QVariant& value, int depth)
{
    if (depth > kMaxDepth)
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool: return Node(plist().newBool(value.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
        // Negative numbers keep their two's-complement bits and are written
        // as 8-byte integers, which readers take as signed.
        return Node(plist().newUint(static_cast<uint64_t>(value.toLongLong())));
    case QMetaType::ULongLong: return Node(plist().newUint(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return Node(plist().newReal(value.toDouble()));
    case QMetaType::QString: {
        // The library keeps texts NUL-terminated: one holding U+0000 would be
        // written cut short, so it is left out and named instead.
        const QByteArray utf8 = value.toString().toUtf8();
        return utf8.contains('\0') ? nullptr : Node(plist().newString(utf8.constData()));
    }
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return Node(plist().newData(bytes.constData(), static_cast<uint64_t>(bytes.size())));
    }
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        if (!when.isValid())
            return nullptr;
        const qint64 ms = referenceDate().msecsTo(when);
        // Rounds down rather than towards zero, so the fraction below is never negative. 1500 ms
        // before the reference gives -2 seconds and 500000 microseconds, which add up to -1.5
        // seconds.
        const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
            return nullptr;
        const auto usec = static_cast<int32_t>((ms - seconds * 1000) * 1000);
        return Node(plist().newDate(static_cast<int32_t>(seconds), usec));
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        Node array(plist().newArray());
        for (const QVariant& item : value.toList()) {
            // The array takes ownership through release(). An item without a node is skipped, so
            // the items after it move up by one.
            if (Node child = toNode(item, depth + 1))
                plist().arrayAppendItem(array.get(), child.release());
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        Node dict(plist().newDict());
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it.key().contains(QChar(u'\0')))
                continue;
            // The dictionary owns the child from here on. The temporary UTF-8 key lives until the
            // call returns.
            if (Node child = toNode(it.value(), depth + 1))
                plist().dictSetItem(dict.get(), it.key().toUtf8().constData(), child.release());
        }
        return dict;
    }
    default: return nullptr;
    }
}

// Copies a node and its children into out; the node itself stays with its tree. False means too
// deep and aborts the whole read, whereas a node type with no counterpart gives true with an
// invalid QVariant, which arrays and dictionaries leave out.
bool fromNode(plist_t node, int depth, QVariant* out)
{
    if (depth > kMaxDepth)
        return false;
    switch (plist().getNodeType(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist().getBoolVal(node, &b);
        *out = QVariant(b != 0);
        return true;
    }
    case PLIST_UINT: {
        uint64_t u = 0;
        // The cast to signed below undoes what toNode() does to negative numbers: -5 is stored as
        // 18446744073709551611 and comes back as -5.
        plist().getUintVal(node, &u);
        *out = QVariant(static_cast<qint64>(u));
        return true;
    }
    case PLIST_REAL: {
        double d = 0;
        plist().getRealVal(node, &d);
        *out = QVariant(d);
        return true;
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        // The text belongs to the node and must not be freed; the QString made from it is a copy.
        const char* text = plist().getStringPtr(node, &length);
        *out = QVariant(QString::fromUtf8(text, static_cast<qsizetype>(length)));
        return true;
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist().getDataVal(node, &bytes, &length);
        *out = QVariant(QByteArray(bytes, static_cast<qsizetype>(length)));
        // Unlike a string's text, the data comes as a separate allocation that the caller has to
        // free, after QByteArray has taken its copy.
        free(bytes);
        return true;
    }
    case PLIST_DATE: {
        int32_t sec = 0;
        int32_t usec = 0;
        plist().getDateVal(node, &sec, &usec);
        // The seconds come truncated towards zero and the fraction without
        // its sign, so a date before the reference needs the sign put back
        // (lost only within the first second before it).
        const qint64 fractionMs = (sec < 0 ? -1 : 1) * qint64(std::abs(usec) / 1000);
        *out = QVariant(referenceDate().addMSecs(qint64(sec) * 1000 + fractionMs));
        return true;
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist().arrayGetSize(node);
        list.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            QVariant item;
            if (!fromNode(plist().arrayGetItem(node, i), depth + 1, &item))
                return false;
            if (item.isValid())
                list.append(item);
        }
        *out = QVariant(list);
        return true;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist().dictNewIter(node, &iter);
        bool ok = true;
        while (ok && iter) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist().dictNextItem(node, iter, &key, &value);
            // A null key marks the end of the dictionary.
            if (!key || !value) {
                free(key);
                break;
            }
            QVariant item;
            ok = fromNode(value, depth + 1, &item);
            if (ok && item.isValid())
                map.insert(QString::fromUtf8(key), item);
            // Each key is an allocation of its own, while value is borrowed from the dictionary.
            // The key is freed even when the value was refused, and the loop then ends through ok.
            free(key);
        }
        free(iter);
        *out = QVariant(map);
        return ok;
    }
    default: *out = QVariant(); return true;
    }
}

} // namespace

namespace PropertyList {

// Writes the map as a binary property list. Top-level entries that cannot be stored are left out,
// and their keys are appended to skippedKeys when it is given; the rest is still written. Nothing
// is returned when the library did not load or produced no bytes.
std::optional<QByteArray> binary(const QVariantMap& root, QStringList* skippedKeys)
{
    if (!plist().failure.isEmpty())
        return std::nullopt;
    Node dict(plist().newDict());
    for (auto it = root.cbegin(); it != root.cend(); ++it) {
        // Starts at depth 1 because the root dictionary is depth 0, matching how fromNode() counts
        // on reading.
        if (Node child = it.key().contains(QChar(u'\0')) ? nullptr : toNode(it.value(), 1))
            plist().dictSetItem(dict.get(), it.key().toUtf8().constData(), child.release());
        else if (skippedKeys)
            skippedKeys->append(it.key());
    }
    char* bytes = nullptr;
    uint32_t length = 0;
    plist().toBin(dict.get(), &bytes, &length);
    if (!bytes)
        return std::nullopt;
    QByteArray result(bytes, static_cast<qsizetype>(length));
    // The buffer came from the library, so it goes back through the library's own release function
    // once it has been copied.
    plist().toBinFree(bytes);
    return result;
}

std::optional<QVariant> parse(const QByteArray& bytes)
{
    // The byte checks come before plist(), so refused input does not cause the library to load.
    // The size limit keeps the cast to 32 bits below exact.
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<int32_t>::max() || !isSafe(bytes) ||
        !plist().failure.isEmpty())
        return std::nullopt;
    plist_t raw = nullptr;
    plist().fromMemory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &raw);
    if (!raw)
        return std::nullopt;
    Node root(raw);
    QVariant value;
    // A root of an unsupported type still succeeds and yields an invalid QVariant, so callers
    // should check the value as well as the optional.
    if (!fromNode(root.get(), 0, &value))
        return std::nullopt;
    return value;
}

// The reason why property lists cannot be used, or nothing when they can. Asking loads the library
// if that has not happened yet.
std::optional<QString> unavailable()
{
    if (plist().failure.isEmpty())
        return std::nullopt;
    return plist().failure;
}

} // namespace PropertyList
