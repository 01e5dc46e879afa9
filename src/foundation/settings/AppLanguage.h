#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

/// The language of the user interface. Enumerations that carry behaviour are
/// written as a small class around a plain enum, so a value reads like a case
/// (`AppLanguage::en`) and still has members:
///
///     if (AppLanguage::current() == AppLanguage::en) ...
class AppLanguage
{
public:
    enum Value : quint8 { et, en };

    constexpr AppLanguage(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    [[nodiscard]] QString rawValue() const;
    /// Exactly "et" or "en"; nothing for any other text.
    [[nodiscard]] static std::optional<AppLanguage> fromRaw(QStringView raw);
    [[nodiscard]] static QList<AppLanguage> allCases() { return {et, en}; }

    /// The language texts are shown in now: the "language" user default when
    /// it is "et" or "en", else systemDefault(). Read anew on every call.
    [[nodiscard]] static AppLanguage current();
    /// The system's first preferred language, worked out once per process:
    /// Estonian when it begins with "et", English otherwise.
    [[nodiscard]] static AppLanguage systemDefault();
    /// Tests replace the system's preferred languages; resets systemDefault().
    static void setSystemLanguagesForTesting(std::optional<QStringList> languages);
    /// Tests hear both halves of every pair L() chooses from, to tell a text
    /// of one language from the other's; null (the default) hears none. Set
    /// while no other thread runs; the observer may be called from any thread.
    using PairObserver = void (*)(const QString& et, const QString& en);
    static void setPairObserverForTesting(PairObserver observer);

private:
    Value m_value;
};

/// Chooses the half of a bilingual text pair for the current language: the
/// English one when the language is English, the Estonian one otherwise.
/// Every user-facing text is built through this each time it is shown.
[[nodiscard]] QString L(const QString& et, const QString& en);
[[nodiscard]] QString L(const char* et, const char* en); ///< UTF-8 literals
