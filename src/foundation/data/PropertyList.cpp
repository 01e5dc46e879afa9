#include "foundation/data/PropertyList.h"

#include <QDateTime>
#include <QStringList>
#include <cmath>
#include <limits>

#include <plist/plist.h>

namespace {

constexpr int kMaxDepth = 128;

// Property-list dates count seconds from 2001-01-01T00:00:00Z.
const QDateTime& referenceDate()
{
    static const QDateTime epoch(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return epoch;
}

struct PlistDeleter
{
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, PlistDeleter>;

Node toNode(const QVariant& value, int depth)
{
    if (depth > kMaxDepth)
        return nullptr;
    switch (value.typeId()) {
    case QMetaType::Bool: return Node(plist_new_bool(value.toBool() ? 1 : 0));
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::LongLong:
        // Negative numbers keep their two's-complement bits and are written
        // as 8-byte integers, which readers take as signed.
        return Node(plist_new_uint(static_cast<uint64_t>(value.toLongLong())));
    case QMetaType::ULongLong: return Node(plist_new_uint(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return Node(plist_new_real(value.toDouble()));
    case QMetaType::QString: return Node(plist_new_string(value.toString().toUtf8().constData()));
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return Node(plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size())));
    }
    case QMetaType::QDateTime: {
        const QDateTime when = value.toDateTime();
        if (!when.isValid())
            return nullptr;
        const qint64 ms = referenceDate().msecsTo(when);
        const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
        if (seconds < std::numeric_limits<int32_t>::min() || seconds > std::numeric_limits<int32_t>::max())
            return nullptr;
        const auto usec = static_cast<int32_t>((ms - seconds * 1000) * 1000);
        return Node(plist_new_date(static_cast<int32_t>(seconds), usec));
    }
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        Node array(plist_new_array());
        for (const QVariant& item : value.toList()) {
            if (Node child = toNode(item, depth + 1))
                plist_array_append_item(array.get(), child.release());
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        Node dict(plist_new_dict());
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (Node child = toNode(it.value(), depth + 1))
                plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), child.release());
        }
        return dict;
    }
    default: return nullptr;
    }
}

bool fromNode(plist_t node, int depth, QVariant* out)
{
    if (depth > kMaxDepth)
        return false;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        *out = QVariant(b != 0);
        return true;
    }
    case PLIST_UINT: {
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        *out = QVariant(static_cast<qint64>(u));
        return true;
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        *out = QVariant(d);
        return true;
    }
    case PLIST_STRING: {
        char* text = nullptr;
        plist_get_string_val(node, &text);
        *out = QVariant(QString::fromUtf8(text));
        free(text);
        return true;
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        *out = QVariant(QByteArray(bytes, static_cast<qsizetype>(length)));
        free(bytes);
        return true;
    }
    case PLIST_DATE: {
        int32_t sec = 0;
        int32_t usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // The seconds come truncated towards zero and the fraction without
        // its sign, so a date before the reference needs the sign put back
        // (lost only within the first second before it).
        const qint64 fractionMs = (sec < 0 ? -1 : 1) * qint64(std::abs(usec) / 1000);
        *out = QVariant(referenceDate().addMSecs(qint64(sec) * 1000 + fractionMs));
        return true;
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist_array_get_size(node);
        list.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            QVariant item;
            if (!fromNode(plist_array_get_item(node, i), depth + 1, &item))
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
        plist_dict_new_iter(node, &iter);
        bool ok = true;
        while (ok && iter) {
            char* key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, &key, &value);
            if (!key || !value) {
                free(key);
                break;
            }
            QVariant item;
            ok = fromNode(value, depth + 1, &item);
            if (ok && item.isValid())
                map.insert(QString::fromUtf8(key), item);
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

std::optional<QByteArray> binary(const QVariantMap& root, QStringList* skippedKeys)
{
    Node dict(plist_new_dict());
    for (auto it = root.cbegin(); it != root.cend(); ++it) {
        if (Node child = toNode(it.value(), 1))
            plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), child.release());
        else if (skippedKeys)
            skippedKeys->append(it.key());
    }
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(dict.get(), &bytes, &length);
    if (!bytes)
        return std::nullopt;
    QByteArray result(bytes, static_cast<qsizetype>(length));
    plist_to_bin_free(bytes);
    return result;
}

std::optional<QVariant> parse(const QByteArray& bytes)
{
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    plist_t raw = nullptr;
    plist_from_memory(bytes.constData(), static_cast<uint32_t>(bytes.size()), &raw);
    if (!raw)
        return std::nullopt;
    Node root(raw);
    QVariant value;
    if (!fromNode(root.get(), 0, &value))
        return std::nullopt;
    return value;
}

} // namespace PropertyList
