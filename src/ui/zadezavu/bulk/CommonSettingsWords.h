#pragma once

#include <QString>
#include <concepts>
#include <functional>

/// A text the panel's opener words (the selection's name, the scope note),
/// asked for again when the language changes: a fixed text (a name someone
/// typed) stays as it is.
class CommonSettingsWords
{
public:
    CommonSettingsWords() = default;
    CommonSettingsWords(QString fixed)
        : m_words([fixed = std::move(fixed)] { return fixed; })
    {
    }
    CommonSettingsWords(const char* fixed)
        : CommonSettingsWords(QString::fromUtf8(fixed))
    {
    }
    template<std::invocable F>
    requires(!std::same_as<F, CommonSettingsWords> && std::convertible_to<std::invoke_result_t<F>, QString>)
        CommonSettingsWords(F words)
        : m_words(std::move(words))
    {
    }
    [[nodiscard]] QString operator()() const { return m_words ? m_words() : QString(); }

private:
    std::function<QString()> m_words;
};
