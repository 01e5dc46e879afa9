#include "manual/ManualNavigator.h"

#include "foundation/data/Graphemes.h"
#include "foundation/settings/AppLanguage.h"
#include "manual/ManualBlock.h"
#include "manual/ManualContent.h"
#include "manual/ManualFold.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"

#include <QRegularExpression>

namespace {

const QString kSystemKey = QStringLiteral("manualSystem");

constexpr qsizetype kLeadIn = 50;
constexpr qsizetype kLeadOut = 100;
constexpr qsizetype kPlainLength = 150;
const QString kEllipsis = QStringLiteral("…");

ManualSystem storedSystem()
{
    const std::optional<QString> raw = UserDefaults::standard().string(kSystemKey);
    if (!raw)
        return ManualSystem::zadezavu;
    return ManualSystem::fromRaw(*raw).value_or(ManualSystem::zadezavu);
}

QStringList terms(const QString& query)
{
    static const QRegularExpression breaks(QStringLiteral("[ \\t\\n\\r\\x{2028}\\x{2029}\\v\\f]+"));
    return query.split(breaks, Qt::SkipEmptyParts);
}

} // namespace

ManualNavigator& ManualNavigator::shared()
{
    return SharedInstance<ManualNavigator>::get();
}

ManualNavigator::ManualNavigator(QObject* parent)
    : ManualNavigator(ManualContent::builtIn(), parent)
{
}

ManualNavigator::ManualNavigator(ManualBook book, QObject* parent)
    : QObject(parent)
    , m_book(std::move(book))
    , m_system(storedSystem())
{
    if (!m_book.chapters.isEmpty() && !m_book.chapters.first().sections.isEmpty())
        m_current = m_book.chapters.first().sections.first().id;
    if (const QString first = firstVisibleSection(); !first.isEmpty())
        m_current = first;
}

void ManualNavigator::setRequestedSectionId(std::optional<QString> id)
{
    if (m_requested == id)
        return;
    m_requested = std::move(id);
    Q_EMIT requestedSectionChanged();
}

void ManualNavigator::setQuery(const QString& query)
{
    if (m_query == query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
}

void ManualNavigator::setReturnSection(std::optional<AppSection> section)
{
    const auto raw = [](std::optional<AppSection> s) { return s ? int(AppSection::Value(*s)) : -1; };
    if (raw(m_return) == raw(section))
        return;
    m_return = section;
    Q_EMIT returnSectionChanged();
}

void ManualNavigator::setSystem(ManualSystem system)
{
    m_system = system;
    UserDefaults::standard().set(kSystemKey, system.rawValue());
    Q_EMIT systemChanged();
}

void ManualNavigator::setCurrent(const QString& id)
{
    if (m_current == id)
        return;
    m_current = id;
    Q_EMIT currentSectionChanged();
}

QList<ManualChapter> ManualNavigator::visibleChapters() const
{
    QList<ManualChapter> out;
    for (const ManualChapter& chapter : m_book.chapters) {
        const std::optional<ManualSystem> family = ManualSystem::of(chapter.id);
        if (family && *family == m_system)
            out.append(chapter);
    }
    for (const ManualChapter& chapter : m_book.chapters) {
        if (ManualSystem::commonChapterIds().contains(chapter.id))
            out.append(chapter);
    }
    return out;
}

QString ManualNavigator::firstVisibleSection() const
{
    const QList<ManualChapter> chapters = visibleChapters();
    if (chapters.isEmpty() || chapters.first().sections.isEmpty())
        return {};
    return chapters.first().sections.first().id;
}

void ManualNavigator::selectSystem(ManualSystem system)
{
    if (system == m_system)
        return;
    setSystem(system);
    const ManualChapter* holder = chapter(m_current);
    if (holder && ManualSystem::commonChapterIds().contains(holder->id))
        return;
    if (const QString first = firstVisibleSection(); !first.isEmpty())
        setCurrent(first);
}

const ManualChapter* ManualNavigator::chapter(const QString& sectionId) const
{
    for (const ManualChapter& chapter : m_book.chapters) {
        for (const ManualSection& section : chapter.sections) {
            if (section.id == sectionId)
                return &chapter;
        }
    }
    return nullptr;
}

const ManualSection* ManualNavigator::section(const QString& sectionId) const
{
    for (const ManualChapter& chapter : m_book.chapters) {
        for (const ManualSection& section : chapter.sections) {
            if (section.id == sectionId)
                return &section;
        }
    }
    return nullptr;
}

void ManualNavigator::show(const QString& sectionId)
{
    if (const ManualChapter* holder = chapter(sectionId)) {
        const std::optional<ManualSystem> family = ManualSystem::of(holder->id);
        if (family && *family != m_system)
            setSystem(*family);
    }
    setCurrent(sectionId);
}

int ManualNavigator::chapterNumber(const ManualChapter& chapter) const
{
    const QList<ManualChapter> chapters = visibleChapters();
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        if (chapters[i].id == chapter.id)
            return int(i) + 1;
    }
    return 1;
}

void ManualNavigator::openManual(AppSection current, const std::optional<QString>& sectionId)
{
    if (current != AppSection::manual)
        setReturnSection(current);
    if (sectionId)
        setRequestedSectionId(*sectionId);
}

const QHash<QString, QString>& ManualNavigator::contextMap()
{
    static const QHash<QString, QString> map{
        {QStringLiteral("overview"), QStringLiteral("app.views")},
        {QStringLiteral("deviceView"), QStringLiteral("app.views")},
        {QStringLiteral("devices"), QStringLiteral("mobile.settings")},
        {QStringLiteral("pairing"), QStringLiteral("mobile.pairing")},
        {QStringLiteral("audioIO"), QStringLiteral("io.routing")},
        {QStringLiteral("metering"), QStringLiteral("app.metering")},
        {QStringLiteral("rf"), QStringLiteral("rf.channel")},
        {QStringLiteral("scan"), QStringLiteral("rf.scan")},
        {QStringLiteral("links"), QStringLiteral("links.basics")},
        {QStringLiteral("firmware"), QStringLiteral("fw.update")},
        {QStringLiteral("chargers"), QStringLiteral("mobile.charging")},
        {QStringLiteral("explorer"), QStringLiteral("app.explorer")},
    };
    return map;
}

std::optional<QString> ManualNavigator::contextSection(AppSection section,
                                                       std::optional<OtherSystemKind> otherSystem,
                                                       bool frequencyPage)
{
    if (section == AppSection::manual)
        return std::nullopt;
    if (frequencyPage)
        return QStringLiteral("app.frequencies");
    if (otherSystem) {
        const QString& anchor = otherSystem->facts().manualAnchor;
        if (!anchor.isEmpty())
            return anchor;
    }
    return contextMap().value(section.rawValue(), QStringLiteral("app.views"));
}

QList<ManualSearchHit> ManualNavigator::search(const QString& query) const
{
    const QStringList typed = terms(query);
    if (typed.isEmpty())
        return {};
    QStringList folded;
    for (const QString& term : typed)
        folded.append(ManualFold::key(term));
    QList<ManualSearchHit> titleHits;
    QList<ManualSearchHit> bodyHits;
    for (const ManualChapter& chapter : m_book.chapters) {
        for (const ManualSection& section : chapter.sections) {
            const QString title = section.title();
            const QString plain = ManualBlock::plainText(section.body());
            const QString foldedTitle = ManualFold::key(title);
            const QString searched = foldedTitle + u' ' + ManualFold::key(plain);
            const bool all = std::all_of(folded.cbegin(), folded.cend(),
                                         [&](const QString& term) { return searched.contains(term); });
            if (!all)
                continue;
            const bool inTitle = std::any_of(folded.cbegin(), folded.cend(),
                                             [&](const QString& term) { return foldedTitle.contains(term); });
            ManualSearchHit hit{section.id, chapter.title(), title, snippet(plain, typed.first()), inTitle};
            (inTitle ? titleHits : bodyHits).append(std::move(hit));
        }
    }
    return titleHits + bodyHits;
}

QString ManualNavigator::snippet(const QString& text, const QString& term)
{
    const QList<qsizetype> bounds = Graphemes::bounds(text);
    const qsizetype count = bounds.size() - 1;
    const std::optional<ManualFold::Range> found = ManualFold(text).find(ManualFold::key(term));
    if (!found) {
        if (count <= kPlainLength)
            return text;
        return text.left(bounds[kPlainLength]) + kEllipsis;
    }
    // The characters the occurrence starts in and ends after.
    const qsizetype first =
        std::upper_bound(bounds.cbegin(), bounds.cend(), found->start) - bounds.cbegin() - 1;
    const qsizetype past =
        std::lower_bound(bounds.cbegin(), bounds.cend(), found->start + found->length) - bounds.cbegin();
    const qsizetype from = std::max<qsizetype>(0, first - kLeadIn);
    const qsizetype to = std::min(count, past + kLeadOut);
    QString out = text.sliced(bounds[from], bounds[to] - bounds[from]);
    if (from > 0)
        out.prepend(kEllipsis);
    if (to < count)
        out.append(kEllipsis);
    return out;
}
