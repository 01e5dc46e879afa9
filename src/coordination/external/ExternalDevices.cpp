/*
 * Holds the projects of external equipment and the id of the active one, loads them from the
 * settings and writes them back after edits. Edits to the active project's content pass through
 * one helper that changes it in place, signals and saves. The enabled groups of that project are
 * turned into data for the rest of the program: narrowband kinds become channels and carrier
 * markers, the others exclusions and bands. A finished plan finds its way back to the groups
 * through the channel ids. Typed lists and imported text share one frequency reader.
 */
#include "coordination/external/ExternalDevices.h"

#include "coordination/external/ExternalCSV.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/SharedInstance.h"
#include "platform/UserDefaults.h"
#include "records/coordination/StoredValue.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

qint64 nonNegative(qint64 count)
{
    return std::max<qint64>(count, 0);
}

QString externalLabelPrefix()
{
    return L("Väline: ", "External: ");
}

// Joins coordinationChannels() and applyPlan(): both must build the same id from the same
// zero-based index, or a plan's results no longer find their group.
QString channelIdOf(const ExternalGroup& group, qint64 index)
{
    return QStringLiteral("ext/") + externalUuidText(group.id) + QLatin1Char('/') + QString::number(index);
}

// A width below 25 kHz, zero and negative included, counts as 25, so a frequency still takes up
// spectrum.
qint64 occupiedWidthKHz(const ExternalGroup& group)
{
    return std::max<qint64>(group.bandwidthKHz, 25);
}

/// A stored frequency or width held within ±1e12 kHz, so edges computed
/// from values of a foreign file cannot overflow.
qint64 boundedExternalKHz(qint64 kHz)
{
    constexpr qint64 kBound = 1'000'000'000'000;
    return std::clamp(kHz, -kBound, kBound);
}

} // namespace

ExternalDevices::ExternalDevices(QObject* parent)
    : QObject(parent)
{
    reloadFromDefaults();
}

ExternalDevices& ExternalDevices::shared()
{
    return SharedInstance<ExternalDevices>::get();
}

QColor ExternalDevices::color()
{
    return QColor::fromRgbF(0.55f, 0.55f, 0.60f, 1.0f);
}

ExternalProject ExternalDevices::defaultProject()
{
    return {QUuid::createUuid(), L("Minu projekt", "My project"), {}};
}

// Gives nothing only when the bytes are not a JSON array; single elements that cannot be read are
// dropped. With three elements and one unreadable, the result holds two projects and complete is
// false. The caller may pass null for complete.
std::optional<QList<ExternalProject>> ExternalDevices::decode(const QByteArray& bytes, bool* complete)
{
    const std::optional<JSONValue> json = JSONValue::parse(bytes);
    const std::optional<JSONValue::Array> elements = json ? json->arrayValue() : std::nullopt;
    if (complete)
        *complete = elements.has_value();
    if (!elements)
        return std::nullopt;
    QList<ExternalProject> out;
    for (const JSONValue& element : *elements) {
        if (auto project = ExternalProject::fromJson(element))
            out.append(std::move(*project));
        else if (complete)
            *complete = false;
    }
    return out;
}

void ExternalDevices::reloadFromDefaults()
{
    UserDefaults& defaults = UserDefaults::standard();
    QList<ExternalProject> loaded;
    // Absent, unreadable and empty data all end in one default project, so m_projects.first()
    // below has an element. The list itself is not saved here, which leaves unreadable data in
    // place until save() deals with it.
    if (const auto bytes = defaults.data(QString::fromLatin1(kKey)))
        loaded = decode(*bytes).value_or(QList<ExternalProject>{});
    if (loaded.isEmpty())
        loaded = {defaultProject()};
    m_projects = std::move(loaded);
    Q_EMIT projectsChanged();

    std::optional<QUuid> stored;
    if (const auto text = defaults.string(QString::fromLatin1(kActiveKey))) {
        const QUuid id = QUuid::fromString(*text);
        // The length test admits only the plain hyphenated form of 36 characters; QUuid also
        // parses the form with braces, which has 38.
        if (!id.isNull() && text->size() == 36)
            stored = id;
    }
    // The stored id may belong to a project that is no longer in the list. The first project then
    // becomes active and its id is stored.
    const bool known = stored && std::any_of(m_projects.cbegin(), m_projects.cend(),
                                             [&stored](const ExternalProject& p) { return p.id == *stored; });
    if (!known) {
        setActiveId(m_projects.first().id);
        return;
    }
    // Stored already: reading the projects writes nothing. Each write is
    // synced to disk, and the frequency pages read them when they open.
    m_activeId = stored;
    Q_EMIT activeIdChanged();
}

// Does not check that the id is in the list; active() falls back to the first project when it is
// not. The signal goes out even if the id is unchanged.
void ExternalDevices::setActiveId(std::optional<QUuid> id)
{
    m_activeId = id;
    if (id)
        UserDefaults::standard().set(QString::fromLatin1(kActiveKey), externalUuidText(*id));
    else
        UserDefaults::standard().remove(QString::fromLatin1(kActiveKey));
    Q_EMIT activeIdChanged();
}

// Returns a copy, so changing the result does not alter the stored project; edits go through
// mutateActive().
std::optional<ExternalProject> ExternalDevices::active() const
{
    if (m_projects.isEmpty())
        return std::nullopt;
    if (m_activeId) {
        for (const ExternalProject& p : m_projects) {
            if (p.id == *m_activeId)
                return p;
        }
    }
    return m_projects.first();
}

QList<ExternalGroup> ExternalDevices::enabledGroups() const
{
    QList<ExternalGroup> out;
    if (const auto project = active()) {
        for (const ExternalGroup& g : project->groups) {
            if (g.enabled)
                out.append(g);
        }
    }
    return out;
}

// Encoding comes first: if it fails, the stored value is left as it was.
void ExternalDevices::save()
{
    JSONValue::Array list;
    for (const ExternalProject& p : m_projects)
        list.append(p.toJson());
    const auto bytes = JSONValue(std::move(list)).encodedBytes();
    if (!bytes)
        return;
    // Must run before the write below, which replaces the stored value. The test accepts only a
    // byte array from which decode() dropped nothing, because a partly read list would otherwise
    // lose its unreadable projects on the next save.
    StoredValue::setAsideUnreadable(QString::fromLatin1(kKey), QString::fromLatin1(kUnreadableKey),
                                    [](const QVariant& stored) {
                                        bool complete = false;
                                        return stored.typeId() == QMetaType::QByteArray &&
                                               decode(stored.toByteArray(), &complete) && complete;
                                    });
    UserDefaults::standard().set(QString::fromLatin1(kKey), *bytes);
}

// Looks the project up again by id because active() gives only a copy. Listeners are told before
// the data is saved, and both happen even when the change altered nothing. Without an active
// project the change is not run.
void ExternalDevices::mutateActive(const std::function<void(ExternalProject&)>& change)
{
    const std::optional<ExternalProject> project = active();
    if (!project)
        return;
    const auto it = std::find_if(m_projects.begin(), m_projects.end(),
                                 [&project](const ExternalProject& p) { return p.id == project->id; });
    if (it == m_projects.end())
        return;
    change(*it);
    Q_EMIT projectsChanged();
    save();
}

void ExternalDevices::newProject(const QString& name)
{
    const ExternalProject project{
        QUuid::createUuid(), name.isEmpty() ? L("Uus projekt", "New project") : name, {}};
    // The project joins the list before its id becomes active, so a listener asking for active()
    // finds it. During projectsChanged the previous project is still the active one.
    m_projects.append(project);
    Q_EMIT projectsChanged();
    setActiveId(project.id);
    save();
}

void ExternalDevices::renameActive(const QString& name)
{
    mutateActive([&name](ExternalProject& p) { p.name = name; });
}

void ExternalDevices::deleteActive()
{
    const std::optional<ExternalProject> project = active();
    if (!project)
        return;
    m_projects.removeIf([&project](const ExternalProject& p) { return p.id == project->id; });
    // The list must not stay empty, since first() is called on it below. Whatever was deleted, the
    // first remaining project becomes active.
    if (m_projects.isEmpty())
        m_projects.append(defaultProject());
    Q_EMIT projectsChanged();
    setActiveId(m_projects.first().id);
    save();
}

// A group with a known id is replaced in its place, keeping the order; an unknown id is appended.
void ExternalDevices::upsert(const ExternalGroup& group)
{
    mutateActive([&group](ExternalProject& p) {
        const auto it = std::find_if(p.groups.begin(), p.groups.end(),
                                     [&group](const ExternalGroup& g) { return g.id == group.id; });
        if (it != p.groups.end())
            *it = group;
        else
            p.groups.append(group);
    });
}

void ExternalDevices::remove(const QUuid& groupId)
{
    mutateActive([&groupId](ExternalProject& p) {
        p.groups.removeIf([&groupId](const ExternalGroup& g) { return g.id == groupId; });
    });
}

void ExternalDevices::setEnabled(const QUuid& groupId, bool enabled)
{
    mutateActive([&groupId, enabled](ExternalProject& p) {
        const auto it = std::find_if(p.groups.begin(), p.groups.end(),
                                     [&groupId](const ExternalGroup& g) { return g.id == groupId; });
        if (it != p.groups.end())
            it->enabled = enabled;
    });
}

QList<CoordChannel> ExternalDevices::coordinationChannels() const
{
    QList<CoordChannel> out;
    for (const ExternalGroup& g : enabledGroups()) {
        if (!g.kind.isNarrowband())
            continue;
        // A coordinated group offers as many channels as it asks for, a fixed one as many as it
        // lists. With a count of 4 and two frequencies listed, a coordinated group gives four
        // channels, the last two without a current frequency.
        const qint64 n = g.coordinated ? nonNegative(g.count) : g.frequencies.size();
        QString note = externalLabelPrefix() + g.kind.title();
        if (!g.manufacturer.isEmpty())
            note += QStringLiteral(" · ") + g.manufacturer;
        const CoordRule rule{std::nullopt, std::nullopt, note};
        const QString display = g.displayName();
        for (qint64 i = 0; i < n; ++i) {
            CoordChannel c;
            c.id = channelIdOf(g, i);
            c.technology = g.kind.technology();
            c.name = display + QLatin1Char(' ') + QString::number(i + 1);
            if (i < g.frequencies.size())
                c.currentKHz = g.frequencies.at(i);
            // A fixed channel's tuning range shrinks to its own frequency, for example 470800 to
            // 470800, so the range holds no other choice. Coordinated channels keep the group's
            // range.
            const bool pinned = !g.coordinated && c.currentKHz;
            c.tuningMinKHz = pinned ? *c.currentKHz : g.tuningMinKHz;
            c.tuningMaxKHz = pinned ? *c.currentKHz : g.tuningMaxKHz;
            // A stored step below 5 kHz, zero or negative included, becomes 5.
            c.stepKHz = std::max<qint64>(g.stepKHz, 5);
            c.writable = g.coordinated;
            c.rule = rule;
            c.externalGroup = display;
            out.append(c);
        }
    }
    return out;
}

QList<CoordExclusion> ExternalDevices::exclusions() const
{
    QList<CoordExclusion> out;
    for (const ExternalGroup& g : enabledGroups()) {
        if (g.kind.isNarrowband())
            continue;
        // Width and frequency are both bounded before the sums below, which keeps the edges well
        // inside 64 bits. A width of 8000 at 474000 excludes 470000 to 478000.
        const qint64 half = boundedExternalKHz(occupiedWidthKHz(g)) / 2;
        const QString label = externalLabelPrefix() + g.displayName();
        for (const qint64 stored : g.frequencies) {
            const qint64 f = boundedExternalKHz(stored);
            out.append({f - half, f + half, label, CoordExclusionKind::external});
        }
    }
    return out;
}

// Marks the frequencies a group lists, so a coordinated group without any shows nothing, though it
// does offer channels. Ids count from 0 and names from 1; values go out in MHz.
QList<ScanCarrierMarker> ExternalDevices::carriers() const
{
    QList<ScanCarrierMarker> out;
    const QString system = L("Väline", "External");
    for (const ExternalGroup& g : enabledGroups()) {
        if (!g.kind.isNarrowband())
            continue;
        const QString display = g.displayName();
        for (qsizetype p = 0; p < g.frequencies.size(); ++p) {
            out.append(
                {QStringLiteral("ext.") + externalUuidText(g.id) + QLatin1Char('.') + QString::number(p),
                 system, display + QLatin1Char(' ') + QString::number(p + 1),
                 double(g.frequencies.at(p)) / 1000.0, color(), false, false});
        }
    }
    return out;
}

QList<RFStationBand> ExternalDevices::bands() const
{
    QList<RFStationBand> out;
    for (const ExternalGroup& g : enabledGroups()) {
        if (g.kind.isNarrowband())
            continue;
        // The frequencies of a group share this key and are told apart by their index j.
        const QString key = QStringLiteral("ext.") + externalUuidText(g.id);
        const QString display = g.displayName();
        for (qsizetype j = 0; j < g.frequencies.size(); ++j) {
            out.append({key, display, j, double(g.frequencies.at(j)) / 1000.0,
                        double(occupiedWidthKHz(g)) / 1000.0, QString(), QString(), false});
        }
    }
    return out;
}

// Returns the number of groups changed, not of channels. The active project is signalled and saved
// even when that is 0.
int ExternalDevices::applyPlan(const CoordPlan& plan)
{
    int changed = 0;
    mutateActive([&plan, &changed](ExternalProject& p) {
        for (ExternalGroup& g : p.groups) {
            if (!g.coordinated)
                continue;
            const qint64 n = nonNegative(g.count);
            QList<qint64> list;
            // A group is taken whole or not at all: the first id missing from the plan ends the
            // loop. With a count of 3 and only indexes 0 and 1 in the plan, the list has two
            // entries and the group keeps its old frequencies.
            for (qint64 j = 0; j < n; ++j) {
                const auto it = plan.constFind(channelIdOf(g, j));
                if (it == plan.cend())
                    break;
                list.append(it.value());
            }
            if (list.size() == n && list != g.frequencies) {
                g.frequencies = list;
                ++changed;
            }
        }
    });
    return changed;
}

// Accepts a decimal comma or point, spaces and the MHz unit, and infers the scale from the size of
// the number. Anything outside 25 MHz to 6 GHz gives nothing.
std::optional<qint64> ExternalDevices::parseKHz(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    s.remove(QLatin1Char(' '));
    s.remove(QStringLiteral("MHz"), Qt::CaseInsensitive);
    const std::optional<double> number = JSONValue(s).doubleValue();
    // Written as a negated comparison so that NaN is refused along with zero and negative numbers.
    if (!number || !(*number > 0.0) || !std::isfinite(*number))
        return std::nullopt;
    double kHz = *number;
    // From 25000000 up the number is taken as Hz, below 25000 as MHz, and between them as kHz. So
    // 470800000, 470.8 and 470800 all give 470800, while 24 becomes 24000 and fails the range test
    // below.
    if (kHz >= 25'000'000.0)
        kHz /= 1000.0;
    else if (kHz < 25'000.0)
        kHz *= 1000.0;
    if (kHz < 25'000.0 || kHz > 6'000'000.0)
        return std::nullopt;
    // Scaling a decimal fraction can land just under the whole kHz, and a bare cast would then
    // lose one.
    return static_cast<qint64>(std::round(kHz));
}

// Keeps order and duplicates, and passes over pieces that cannot be read.
QList<qint64> ExternalDevices::parseList(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[\\n; \\t]"));
    static const QRegularExpression decimalComma(QStringLiteral("^\\d+,\\d{1,3}$"));
    QList<qint64> out;
    for (const QString& token : text.split(separators, Qt::SkipEmptyParts)) {
        // A comma may be a decimal sign or a separator. It is decimal only when the token has no
        // point and one comma followed by one to three digits: "470,800" is one frequency, 470800.
        // "470.1,470.2" has points and gives two.
        const QStringList pieces = !token.contains(u'.') && decimalComma.match(token).hasMatch()
                                       ? QStringList{token}
                                       : token.split(u',', Qt::SkipEmptyParts);
        for (const QString& piece : pieces) {
            if (const std::optional<qint64> kHz = parseKHz(piece))
                out << *kHz;
        }
    }
    return out;
}

// Exports every group of the active project, disabled ones included. Without a project only the
// header row remains.
QString ExternalDevices::exportCSV() const
{
    const std::optional<ExternalProject> project = active();
    if (!project)
        return ExternalCSV::header() + QLatin1Char('\n');
    return ExternalCSV::write(project->name, project->groups);
}

// Adds to the active project and returns the number of frequencies, not of groups. Each group
// passes through upsert() and so signals and saves on its own. If no frequency was read, nothing
// is changed, signalled or saved.
int ExternalDevices::importCSV(const QString& text, const QString& fileName)
{
    const ExternalCSV::ReadResult result = ExternalCSV::read(text, fileName);
    if (result.frequencies == 0)
        return 0;
    for (const ExternalGroup& group : result.groups)
        upsert(group);
    return result.frequencies;
}
