#pragma once

#include "foundation/data/JSONValue.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <expected>
#include <optional>

/// The device family by which the manual is filtered: Zadezavu, then each
/// family whose facts name a manual chapter (FamilyFacts::manualSystem),
/// numbered in the kinds' order. A chapter that belongs to none (of():
/// nothing) is shown with every family.
class ManualSystem
{
public:
    /// The systems of the families the application is built with.
    enum Value : quint8 { zadezavu, d6000, psm1000, ewdx, axient };

    constexpr ManualSystem(Value v)
        : m_value(v)
    {
    }
    constexpr operator Value() const { return m_value; }

    /// "zadezavu", else the family's stored word; also the stored form ("manualSystem").
    [[nodiscard]] QString rawValue() const;
    /// The filter's segment ("Zadezavu", "Digital 6000", "Shure").
    [[nodiscard]] QString title() const;
    /// Exactly one of the raw values of allCases(), case included; nothing otherwise.
    [[nodiscard]] static std::optional<ManualSystem> fromRaw(QStringView raw);
    [[nodiscard]] static QList<ManualSystem> allCases();

    /// The chapters shown under every family: "app" and "gloss".
    [[nodiscard]] static const QSet<QString>& commonChapterIds();
    /// The family of a chapter: none for the common chapters, a family's for
    /// the chapter its facts name (compared exactly), Zadezavu for every
    /// other id, the empty one included.
    [[nodiscard]] static std::optional<ManualSystem> of(QStringView chapterId);

private:
    Value m_value;
};

/// One section of the manual: titles and bodies in both languages (bodies in
/// ManualBlock's syntax), related section ids, outside pages and the main
/// window page it explains. A plain value.
struct ManualSection
{
    QString id; ///< "rf.scan": the chapter id, a point, a topic
    QString titleET;
    QString titleEN;
    QString bodyET;
    QString bodyEN;
    QStringList related;
    QStringList sourceURLs;
    std::optional<QString> appSection; ///< raw value of the page it explains

    /// The title and body in the interface language (English only when it is English).
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString body() const;

    /// Reads the record form; a missing required key or a value of the wrong
    /// type fails with the key's name, and nothing is partly read.
    [[nodiscard]] static std::expected<ManualSection, QString> fromJSON(const JSONValue& value);
    /// Every field; "appSection" only when present.
    [[nodiscard]] JSONValue toJSON() const;

    friend bool operator==(const ManualSection&, const ManualSection&) = default;
};

struct ManualChapter
{
    QString id; ///< "start", "rf", "app", "d6k", …
    QString titleET;
    QString titleEN;
    QString icon; ///< symbol name shown beside the title
    QList<ManualSection> sections;

    [[nodiscard]] QString title() const;
    /// The sections' addresses section by section, each kept once where it first occurs.
    [[nodiscard]] QStringList sourceURLs() const;

    [[nodiscard]] static std::expected<ManualChapter, QString> fromJSON(const JSONValue& value);
    [[nodiscard]] JSONValue toJSON() const;

    friend bool operator==(const ManualChapter&, const ManualChapter&) = default;
};

struct ManualBook
{
    QString version;
    QList<ManualChapter> chapters;

    [[nodiscard]] static std::expected<ManualBook, QString> fromJSON(const JSONValue& value);
    [[nodiscard]] JSONValue toJSON() const;

    friend bool operator==(const ManualBook&, const ManualBook&) = default;
};

/// One search result; titles in the language the search ran in.
struct ManualSearchHit
{
    QString id; ///< the section found
    QString chapterTitle;
    QString sectionTitle;
    QString snippet;
    bool titleMatch = false; ///< a term occurs in the section title

    friend bool operator==(const ManualSearchHit&, const ManualSearchHit&) = default;
};

[[nodiscard]] size_t qHash(const ManualSection& section, size_t seed = 0);
[[nodiscard]] size_t qHash(const ManualChapter& chapter, size_t seed = 0);
[[nodiscard]] size_t qHash(const ManualBook& book, size_t seed = 0);
[[nodiscard]] size_t qHash(const ManualSearchHit& hit, size_t seed = 0);
