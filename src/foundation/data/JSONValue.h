#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QString>
#include <concepts>
#include <initializer_list>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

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

    using Object = QMap<QString, JSONValue>; ///< keys kept sorted
    using Array = QList<JSONValue>;

    JSONValue() = default; ///< null
    JSONValue(std::nullptr_t) {}
    JSONValue(const QString& text);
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

    using ObjectPtr = std::shared_ptr<const Object>;
    using ArrayPtr = std::shared_ptr<const Array>;
    // Index order equals Kind.
    std::variant<QString, double, bool, ObjectPtr, ArrayPtr, std::monostate> m_payload{std::monostate{}};
};

template<> struct std::hash<JSONValue>
{
    size_t operator()(const JSONValue& v) const noexcept { return qHash(v); }
};
