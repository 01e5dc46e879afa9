#pragma once

#include "platform/QtInstances.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringList>
#include <compare>
#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <variant>

class JSONObject;

/// The one JSON tree of the application: REST bodies and events of a base
/// station, SSC datagrams, offline-station, setup and session files.
///
/// A plain immutable value: copies are cheap (containers are shared), and a
/// value may be read from any thread. Numbers are always doubles. Equality is
/// structural (objects ignore member order, texts compare by canonical
/// equivalence, numbers as doubles) and qHash() agrees with it.
///
///     auto body = JSONValue::object({{"name", "Vocal 1"}, {"gain", 12}});
///     body.encoded();   // {"gain":12,"name":"Vocal 1"}
class JSONValue
{
public:
    /// Case order is part of the hash.
    enum class Kind : quint8 { String = 0, Number = 1, Bool = 2, Object = 3, Array = 4, Null = 5 };

    using Object = JSONObject; ///< keys kept sorted
    using Array = QList<JSONValue>;
    using Member = std::pair<QString, JSONValue>;

    // Not defaulted: clang would ask whether the members are default-constructible while
    // JSONValue, which the object members hold, is still being defined.
    JSONValue() noexcept {} ///< null
    JSONValue(std::nullptr_t) {}
    JSONValue(const QString& text);
    JSONValue(QString&& text);
    JSONValue(const char* utf8Text);
    JSONValue(double number);
    JSONValue(int number);
    JSONValue(qint64 number);
    /// Any other integer type (long, unsigned, size_t, …); held as a double.
    template<std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, int> && !std::same_as<T, qint64> &&
             !std::same_as<T, char> && !std::same_as<T, char8_t> && !std::same_as<T, char16_t> &&
             !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>) JSONValue(T number)
        : m_payload(static_cast<double>(number))
    {
    }
    JSONValue(bool value);
    JSONValue(Array elements);
    JSONValue(Object members);

    /// An object from key/value pairs; a later duplicate key replaces the earlier value.
    [[nodiscard]] static JSONValue object(std::initializer_list<std::pair<QString, JSONValue>> members);
    [[nodiscard]] static JSONValue array(std::initializer_list<JSONValue> elements);

    [[nodiscard]] Kind kind() const { return static_cast<Kind>(m_payload.index()); }
    [[nodiscard]] bool isString() const { return kind() == Kind::String; }
    [[nodiscard]] bool isNumber() const { return kind() == Kind::Number; }
    [[nodiscard]] bool isBool() const { return kind() == Kind::Bool; }
    [[nodiscard]] bool isObject() const { return kind() == Kind::Object; }
    [[nodiscard]] bool isArray() const { return kind() == Kind::Array; }
    [[nodiscard]] bool isNull() const { return kind() == Kind::Null; }

    /// The member under key when this is an object holding it; else nothing.
    [[nodiscard]] std::optional<JSONValue> operator[](const QString& key) const;
    [[nodiscard]] std::optional<JSONValue> operator[](const char* key) const
    {
        return (*this)[QString::fromUtf8(key)];
    }
    /// The text of a string; numbers are not turned into text.
    [[nodiscard]] std::optional<QString> stringValue() const;
    /// The flag of a bool; numbers and texts are not read as flags.
    [[nodiscard]] std::optional<bool> boolValue() const;
    [[nodiscard]] std::optional<Array> arrayValue() const;
    [[nodiscard]] std::optional<Object> objectValue() const;
    /// Readers that copy nothing, for paths that read every datagram of a
    /// stream: they point into this value and are valid while it lives.
    /// The member under key; nullptr when this is no object or holds none.
    [[nodiscard]] const JSONValue* member(const QString& key) const;
    /// The elements of an array; nullptr for another kind.
    [[nodiscard]] const Array* elements() const;
    /// The members of an object in key order; empty for another kind.
    [[nodiscard]] std::span<const Member> members() const;
    /// A number, or a string whose whole text is a decimal number.
    [[nodiscard]] std::optional<double> doubleValue() const;
    /// doubleValue() rounded half away from zero; nothing for NaN, infinities
    /// and values outside the 64-bit range.
    [[nodiscard]] std::optional<qint64> intValue() const;
    /// Text for a cell or label: "–" for null and empty text, "jah"/"ei" for
    /// booleans, format() for numbers, compact JSON for containers.
    [[nodiscard]] QString displayString() const;
    /// Display text of a number: integral below 9e15 without a point, else "%g".
    [[nodiscard]] static QString format(double number);

    /// JSON text with sorted keys and an unescaped slash; integral numbers
    /// below 9e15 are written without a decimal point. "" when the tree holds
    /// a NaN or an infinity.
    [[nodiscard]] QString encoded(bool pretty = false) const;
    /// The same as UTF-8 bytes; nothing when the tree cannot be written.
    [[nodiscard]] std::optional<QByteArray> encodedBytes(bool pretty = false) const;
    /// How "/" is written inside texts and keys: as it is, or as "\/" (the
    /// form documents written by other JSON encoders use).
    enum class Slash : quint8 { plain, escaped };
    [[nodiscard]] std::optional<QByteArray> encodedBytes(bool pretty, Slash slash) const;

    /// Nothing for empty input and for input that is not valid JSON.
    [[nodiscard]] static std::optional<JSONValue> parse(const QByteArray& utf8);
    [[nodiscard]] static std::optional<JSONValue> parse(const QString& text);

    friend bool operator==(const JSONValue& a, const JSONValue& b);
    friend bool operator!=(const JSONValue& a, const JSONValue& b) { return !(a == b); }
    friend size_t qHash(const JSONValue& value, size_t seed = 0) { return value.hashValue(seed); }

private:
    [[nodiscard]] size_t hashValue(size_t seed) const;

    // The members of an object as JSONObject keeps them. Both containers are
    // shared on copy, as the tree is never changed in place.
    using MemberList = QList<Member>;
    // Index order equals Kind.
    std::variant<QString, double, bool, MemberList, Array, std::monostate> m_payload{std::monostate{}};
};
CVAIR_QT_GENERIC_LIST_INSTANCES(CVAIR_BASE_EXTERN, JSONValue);
CVAIR_QT_GENERIC_LIST_INSTANCES(CVAIR_BASE_EXTERN, JSONValue::Member);

/// The members of a JSON object, sorted by key, each key once; a map with
/// QMap's interface (find, value, insert, remove, iterators with key() and
/// value(), iteration in key order over the values).
///
/// Held in one flat list, so an object costs one block however many members
/// it has and lookups search it by halves. Copies are cheap (the list is
/// shared until one of them changes). Unlike QMap's, an insertion or removal
/// invalidates iterators and references into the object.
class JSONObject
{
    using List = QList<JSONValue::Member>;

public:
    using key_type = QString;
    using mapped_type = JSONValue;
    using size_type = qsizetype;
    using difference_type = qsizetype;

    class const_iterator;
    class iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = JSONValue;
        using difference_type = qsizetype;
        using pointer = JSONValue*;
        using reference = JSONValue&;

        iterator() = default;
        [[nodiscard]] const QString& key() const { return m_member->first; }
        [[nodiscard]] JSONValue& value() const { return m_member->second; }
        JSONValue& operator*() const { return m_member->second; }
        JSONValue* operator->() const { return &m_member->second; }
        iterator& operator++()
        {
            ++m_member;
            return *this;
        }
        iterator operator++(int) { return iterator(m_member++); }
        iterator& operator--()
        {
            --m_member;
            return *this;
        }
        iterator operator--(int) { return iterator(m_member--); }
        iterator& operator+=(qsizetype n)
        {
            m_member += n;
            return *this;
        }
        iterator& operator-=(qsizetype n)
        {
            m_member -= n;
            return *this;
        }
        friend iterator operator+(iterator it, qsizetype n) { return it += n; }
        friend iterator operator+(qsizetype n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, qsizetype n) { return it -= n; }
        friend qsizetype operator-(iterator a, iterator b) { return a.m_member - b.m_member; }
        JSONValue& operator[](qsizetype n) const { return m_member[n].second; }
        friend bool operator==(iterator a, iterator b) = default;
        friend auto operator<=>(iterator a, iterator b) = default;

    private:
        friend class JSONObject;
        friend class const_iterator;
        explicit iterator(JSONValue::Member* member)
            : m_member(member)
        {
        }
        JSONValue::Member* m_member = nullptr;
    };

    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = JSONValue;
        using difference_type = qsizetype;
        using pointer = const JSONValue*;
        using reference = const JSONValue&;

        const_iterator() = default;
        const_iterator(iterator it)
            : m_member(it.m_member)
        {
        }
        [[nodiscard]] const QString& key() const { return m_member->first; }
        [[nodiscard]] const JSONValue& value() const { return m_member->second; }
        const JSONValue& operator*() const { return m_member->second; }
        const JSONValue* operator->() const { return &m_member->second; }
        const_iterator& operator++()
        {
            ++m_member;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_member++); }
        const_iterator& operator--()
        {
            --m_member;
            return *this;
        }
        const_iterator operator--(int) { return const_iterator(m_member--); }
        const_iterator& operator+=(qsizetype n)
        {
            m_member += n;
            return *this;
        }
        const_iterator& operator-=(qsizetype n)
        {
            m_member -= n;
            return *this;
        }
        friend const_iterator operator+(const_iterator it, qsizetype n) { return it += n; }
        friend const_iterator operator+(qsizetype n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, qsizetype n) { return it -= n; }
        friend qsizetype operator-(const_iterator a, const_iterator b) { return a.m_member - b.m_member; }
        const JSONValue& operator[](qsizetype n) const { return m_member[n].second; }
        friend bool operator==(const_iterator a, const_iterator b) = default;
        friend auto operator<=>(const_iterator a, const_iterator b) = default;

    private:
        friend class JSONObject;
        explicit const_iterator(const JSONValue::Member* member)
            : m_member(member)
        {
        }
        const JSONValue::Member* m_member = nullptr;
    };
    using Iterator = iterator;
    using ConstIterator = const_iterator;

    /// Key and value together, for structured bindings; read-only, and it
    /// keeps the members it walks (a temporary object may be walked).
    class KeyValueRange
    {
    public:
        class const_iterator
        {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = std::pair<const QString&, const JSONValue&>;
            using difference_type = qsizetype;

            const_iterator() = default;
            value_type operator*() const { return {m_member->first, m_member->second}; }
            const_iterator& operator++()
            {
                ++m_member;
                return *this;
            }
            const_iterator operator++(int) { return const_iterator(m_member++); }
            friend bool operator==(const_iterator a, const_iterator b) = default;

        private:
            friend class KeyValueRange;
            explicit const_iterator(const JSONValue::Member* member)
                : m_member(member)
            {
            }
            const JSONValue::Member* m_member = nullptr;
        };
        [[nodiscard]] const_iterator begin() const { return const_iterator(m_members.constData()); }
        [[nodiscard]] const_iterator end() const
        {
            return const_iterator(m_members.constData() + m_members.size());
        }

    private:
        friend class JSONObject;
        explicit KeyValueRange(List members)
            : m_members(std::move(members))
        {
        }
        List m_members;
    };
    [[nodiscard]] KeyValueRange asKeyValueRange() const { return KeyValueRange(m_members); }

    JSONObject() = default;
    /// A later duplicate key replaces the earlier value.
    JSONObject(std::initializer_list<JSONValue::Member> members);
    /// Members in any order; of duplicate keys the last one stays.
    explicit JSONObject(List members);

    [[nodiscard]] qsizetype size() const { return m_members.size(); }
    [[nodiscard]] qsizetype count() const { return m_members.size(); }
    [[nodiscard]] qsizetype count(const QString& key) const { return contains(key) ? 1 : 0; }
    [[nodiscard]] bool isEmpty() const { return m_members.isEmpty(); }
    [[nodiscard]] bool empty() const { return m_members.isEmpty(); }
    void clear() { m_members.clear(); }

    [[nodiscard]] bool contains(const QString& key) const;
    /// The member under key, or defaultValue (null unless given).
    [[nodiscard]] JSONValue value(const QString& key) const;
    [[nodiscard]] JSONValue value(const QString& key, const JSONValue& defaultValue) const;
    /// The member under key; inserts null first when there is none.
    JSONValue& operator[](const QString& key);
    [[nodiscard]] JSONValue operator[](const QString& key) const { return value(key); }
    [[nodiscard]] QStringList keys() const;
    [[nodiscard]] QList<JSONValue> values() const;
    [[nodiscard]] const QString& firstKey() const;
    [[nodiscard]] const QString& lastKey() const;
    [[nodiscard]] const JSONValue& first() const;
    [[nodiscard]] const JSONValue& last() const;

    /// Adds the member, or replaces the value of the one with that key.
    iterator insert(const QString& key, const JSONValue& value);
    /// Every member of other, replacing values under the same keys.
    void insert(const JSONObject& other);
    /// How many members went (0 or 1).
    qsizetype remove(const QString& key);
    [[nodiscard]] JSONValue take(const QString& key);
    iterator erase(const_iterator it);

    [[nodiscard]] iterator find(const QString& key);
    [[nodiscard]] const_iterator find(const QString& key) const { return constFind(key); }
    [[nodiscard]] const_iterator constFind(const QString& key) const;
    /// The first member whose key is not below key.
    [[nodiscard]] iterator lowerBound(const QString& key);
    [[nodiscard]] const_iterator lowerBound(const QString& key) const;
    [[nodiscard]] iterator upperBound(const QString& key);
    [[nodiscard]] const_iterator upperBound(const QString& key) const;

    [[nodiscard]] iterator begin() { return iterator(m_members.data()); }
    [[nodiscard]] iterator end() { return iterator(m_members.data() + m_members.size()); }
    [[nodiscard]] const_iterator begin() const { return constBegin(); }
    [[nodiscard]] const_iterator end() const { return constEnd(); }
    [[nodiscard]] const_iterator cbegin() const { return constBegin(); }
    [[nodiscard]] const_iterator cend() const { return constEnd(); }
    [[nodiscard]] const_iterator constBegin() const { return const_iterator(m_members.constData()); }
    [[nodiscard]] const_iterator constEnd() const
    {
        return const_iterator(m_members.constData() + m_members.size());
    }

    void swap(JSONObject& other) noexcept { m_members.swap(other.m_members); }

    /// Same keys with equal values (JSONValue's equality).
    friend bool operator==(const JSONObject& a, const JSONObject& b);
    friend bool operator!=(const JSONObject& a, const JSONObject& b) { return !(a == b); }

private:
    friend class JSONValue;
    /// Where key is or would go.
    [[nodiscard]] static qsizetype indexIn(const List& members, const QString& key);
    [[nodiscard]] qsizetype indexOf(const QString& key) const;
    [[nodiscard]] bool holdsAt(qsizetype index, const QString& key) const;

    List m_members;
};

template<> struct std::hash<JSONValue>
{
    size_t operator()(const JSONValue& v) const noexcept { return qHash(v); }
};
