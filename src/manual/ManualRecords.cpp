#include "manual/ManualRecords.h"

#include "foundation/families/OtherSystemKind.h"
#include "foundation/settings/AppLanguage.h"

#include <QHashFunctions>

namespace {

/// The families with a chapter of their own, in the order their systems are numbered from 1.
QList<OtherSystemKind> chapterFamilies()
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : OtherSystemKind::allCases()) {
        if (!kind.facts().manualSystem.chapter.isEmpty())
            out.append(kind);
    }
    return out;
}

std::optional<OtherSystemKind> familyOf(quint8 system)
{
    const QList<OtherSystemKind> families = chapterFamilies();
    if (system == 0 || system > families.size())
        return std::nullopt;
    return families.at(system - 1);
}

} // namespace

QString ManualSystem::rawValue() const
{
    if (m_value == zadezavu)
        return QStringLiteral("zadezavu");
    const std::optional<OtherSystemKind> family = familyOf(m_value);
    return family ? family->rawValue() : QString();
}

QString ManualSystem::title() const
{
    if (m_value == zadezavu)
        return QStringLiteral("Zadezavu");
    const std::optional<OtherSystemKind> family = familyOf(m_value);
    return family ? family->facts().manualSystem.title : QString();
}

QList<ManualSystem> ManualSystem::allCases()
{
    QList<ManualSystem> out{zadezavu};
    for (qsizetype i = 0; i < chapterFamilies().size(); ++i)
        out.append(ManualSystem(Value(i + 1)));
    return out;
}

std::optional<ManualSystem> ManualSystem::fromRaw(QStringView raw)
{
    if (raw.isEmpty())
        return std::nullopt;
    for (ManualSystem system : allCases()) {
        if (raw == system.rawValue())
            return system;
    }
    return std::nullopt;
}

const QSet<QString>& ManualSystem::commonChapterIds()
{
    // A function-local static: built once, safely, on first use.
    static const QSet<QString> ids{QStringLiteral("app"), QStringLiteral("gloss")};
    return ids;
}

std::optional<ManualSystem> ManualSystem::of(QStringView chapterId)
{
    if (commonChapterIds().contains(chapterId.toString()))
        return std::nullopt;
    const QList<OtherSystemKind> families = chapterFamilies();
    for (qsizetype i = 0; i < families.size(); ++i) {
        if (chapterId == families.at(i).facts().manualSystem.chapter)
            return ManualSystem(Value(i + 1));
    }
    return zadezavu;
}

namespace {

using Failure = std::unexpected<QString>;

Failure missing(const char* key)
{
    return Failure(QStringLiteral("\"%1\" is missing or not of its type").arg(QLatin1String(key)));
}

std::optional<QString> text(const JSONValue& object, const char* key)
{
    const JSONValue* member = object.member(QString::fromLatin1(key));
    return member ? member->stringValue() : std::nullopt;
}

/// An absent list reads as empty; one holding anything but texts fails.
std::optional<QStringList> texts(const JSONValue& object, const char* key)
{
    const JSONValue* member = object.member(QString::fromLatin1(key));
    if (!member)
        return QStringList{};
    const JSONValue::Array* elements = member->elements();
    if (!elements)
        return std::nullopt;
    QStringList out;
    out.reserve(elements->size());
    for (const JSONValue& element : *elements) {
        std::optional<QString> value = element.stringValue();
        if (!value)
            return std::nullopt;
        out.append(*value);
    }
    return out;
}

JSONValue array(const QStringList& list)
{
    JSONValue::Array out;
    out.reserve(list.size());
    for (const QString& item : list)
        out.append(JSONValue(item));
    return JSONValue(std::move(out));
}

/// An optional key that, when present, must be text.
std::expected<std::optional<QString>, QString> optionalText(const JSONValue& object, const char* key)
{
    const JSONValue* member = object.member(QString::fromLatin1(key));
    if (!member)
        return std::optional<QString>{};
    std::optional<QString> value = member->stringValue();
    if (!value)
        return missing(key);
    return value;
}

} // namespace

QString ManualSection::title() const
{
    return L(titleET, titleEN);
}

QString ManualSection::body() const
{
    return L(bodyET, bodyEN);
}

std::expected<ManualSection, QString> ManualSection::fromJSON(const JSONValue& value)
{
    if (!value.isObject())
        return Failure(QStringLiteral("a section is not an object"));
    ManualSection section;
    std::optional<QString> id = text(value, "id");
    if (!id)
        return missing("id");
    std::optional<QString> titleET = text(value, "titleET");
    if (!titleET)
        return missing("titleET");
    section.id = *id;
    section.titleET = *titleET;
    auto titleEN = optionalText(value, "titleEN");
    auto bodyET = optionalText(value, "bodyET");
    auto bodyEN = optionalText(value, "bodyEN");
    auto appSection = optionalText(value, "appSection");
    for (const auto* read : {&titleEN, &bodyET, &bodyEN, &appSection}) {
        if (!read->has_value())
            return Failure(read->error());
    }
    section.titleEN = titleEN->value_or(section.titleET);
    section.bodyET = bodyET->value_or(QString());
    section.bodyEN = bodyEN->value_or(section.bodyET);
    section.appSection = *appSection;
    std::optional<QStringList> related = texts(value, "related");
    if (!related)
        return missing("related");
    std::optional<QStringList> sources = texts(value, "sourceURLs");
    if (!sources)
        return missing("sourceURLs");
    section.related = *related;
    section.sourceURLs = *sources;
    return section;
}

JSONValue ManualSection::toJSON() const
{
    JSONObject out{{QStringLiteral("id"), id},
                   {QStringLiteral("titleET"), titleET},
                   {QStringLiteral("titleEN"), titleEN},
                   {QStringLiteral("bodyET"), bodyET},
                   {QStringLiteral("bodyEN"), bodyEN},
                   {QStringLiteral("related"), array(related)},
                   {QStringLiteral("sourceURLs"), array(sourceURLs)}};
    if (appSection)
        out.insert(QStringLiteral("appSection"), *appSection);
    return JSONValue(std::move(out));
}

QString ManualChapter::title() const
{
    return L(titleET, titleEN);
}

QStringList ManualChapter::sourceURLs() const
{
    QStringList out;
    QSet<QString> seen;
    for (const ManualSection& section : sections) {
        for (const QString& address : section.sourceURLs) {
            if (!seen.contains(address)) {
                seen.insert(address);
                out.append(address);
            }
        }
    }
    return out;
}

std::expected<ManualChapter, QString> ManualChapter::fromJSON(const JSONValue& value)
{
    if (!value.isObject())
        return Failure(QStringLiteral("a chapter is not an object"));
    ManualChapter chapter;
    const std::pair<const char*, QString*> fields[] = {{"id", &chapter.id},
                                                       {"titleET", &chapter.titleET},
                                                       {"titleEN", &chapter.titleEN},
                                                       {"icon", &chapter.icon}};
    for (const auto& [key, field] : fields) {
        std::optional<QString> read = text(value, key);
        if (!read)
            return missing(key);
        *field = *read;
    }
    const JSONValue* sections = value.member(QStringLiteral("sections"));
    const JSONValue::Array* elements = sections ? sections->elements() : nullptr;
    if (!elements)
        return missing("sections");
    for (const JSONValue& element : *elements) {
        auto section = ManualSection::fromJSON(element);
        if (!section)
            return Failure(section.error());
        chapter.sections.append(std::move(*section));
    }
    return chapter;
}

JSONValue ManualChapter::toJSON() const
{
    JSONValue::Array list;
    for (const ManualSection& section : sections)
        list.append(section.toJSON());
    return JSONValue::object({{QStringLiteral("id"), id},
                              {QStringLiteral("titleET"), titleET},
                              {QStringLiteral("titleEN"), titleEN},
                              {QStringLiteral("icon"), icon},
                              {QStringLiteral("sections"), JSONValue(std::move(list))}});
}

std::expected<ManualBook, QString> ManualBook::fromJSON(const JSONValue& value)
{
    if (!value.isObject())
        return Failure(QStringLiteral("the book is not an object"));
    ManualBook book;
    std::optional<QString> version = text(value, "version");
    if (!version)
        return missing("version");
    book.version = *version;
    const JSONValue* chapters = value.member(QStringLiteral("chapters"));
    const JSONValue::Array* elements = chapters ? chapters->elements() : nullptr;
    if (!elements)
        return missing("chapters");
    for (const JSONValue& element : *elements) {
        auto chapter = ManualChapter::fromJSON(element);
        if (!chapter)
            return Failure(chapter.error());
        book.chapters.append(std::move(*chapter));
    }
    return book;
}

JSONValue ManualBook::toJSON() const
{
    JSONValue::Array list;
    for (const ManualChapter& chapter : chapters)
        list.append(chapter.toJSON());
    return JSONValue::object(
        {{QStringLiteral("version"), version}, {QStringLiteral("chapters"), JSONValue(std::move(list))}});
}

size_t qHash(const ManualSection& s, size_t seed)
{
    seed = qHashMulti(seed, s.id, s.titleET, s.titleEN, s.bodyET, s.bodyEN, s.related, s.sourceURLs);
    return qHashMulti(seed, s.appSection.has_value(), s.appSection.value_or(QString()));
}

size_t qHash(const ManualChapter& c, size_t seed)
{
    seed = qHashMulti(seed, c.id, c.titleET, c.titleEN, c.icon);
    for (const ManualSection& section : c.sections)
        seed = qHash(section, seed);
    return seed;
}

size_t qHash(const ManualBook& b, size_t seed)
{
    seed = qHash(b.version, seed);
    for (const ManualChapter& chapter : b.chapters)
        seed = qHash(chapter, seed);
    return seed;
}

size_t qHash(const ManualSearchHit& h, size_t seed)
{
    return qHashMulti(seed, h.id, h.chapterTitle, h.sectionTitle, h.snippet, h.titleMatch);
}
