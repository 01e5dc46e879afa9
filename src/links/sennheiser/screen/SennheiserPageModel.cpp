#include "links/sennheiser/screen/SennheiserPageModel.h"

#include "foundation/families/FamilyLabels.h"
#include "foundation/families/OtherSystems.h"
#include "foundation/settings/AppLanguage.h"
#include "platform/UserDefaults.h"

#include <QTimer>

QString SennheiserFilter::rawValue() const
{
    switch (m_value) {
    case d6000: return QStringLiteral("d6000");
    case ewdx: return QStringLiteral("ewdx");
    case l6000: return QStringLiteral("l6000");
    case all: break;
    }
    return QStringLiteral("all");
}

SennheiserFilter SennheiserFilter::fromRaw(const QString& raw)
{
    for (const SennheiserFilter filter : allCases()) {
        if (filter.rawValue() == raw)
            return filter;
    }
    return all;
}

QString SennheiserFilter::title() const
{
    switch (m_value) {
    case d6000: return OtherSystemKind(OtherSystemKind::d6000).title();
    case ewdx: return OtherSystemKind(OtherSystemKind::ewdx).title();
    case l6000: return OtherSystemKind(OtherSystemKind::l6000).title();
    case all: break;
    }
    return L("Kõik", "All");
}

SennheiserPageModel::SennheiserPageModel(SennheiserPageSources sources, QObject* parent)
    : QObject(parent)
    , m_sources(std::move(sources))
{
}

qint64 SennheiserPageModel::stripSizeRaw() const
{
    const UserDefaults& defaults = UserDefaults::standard();
    return defaults.contains(kStripSizeKey) ? defaults.integer(kStripSizeKey) : 1;
}

void SennheiserPageModel::setStripSizeRaw(qint64 raw)
{
    UserDefaults::standard().set(kStripSizeKey, raw);
    Q_EMIT settingsChanged();
}

StripSize SennheiserPageModel::stripSize() const
{
    const qint64 raw = stripSizeRaw();
    return raw == 0 ? StripSize::compact : raw == 2 ? StripSize::large : StripSize::normal;
}

int SennheiserPageModel::columnWidth() const
{
    const qint64 raw = stripSizeRaw();
    return raw == 0 ? 100 : raw == 2 ? 160 : 128;
}

int SennheiserPageModel::chargerTileWidth() const
{
    return stripSizeRaw() == 2 ? 300 : 260;
}

int SennheiserPageModel::chargerSizeStep() const
{
    return stripSizeRaw() == 0 ? 0 : 1;
}

bool SennheiserPageModel::inspectorShown() const
{
    const UserDefaults& defaults = UserDefaults::standard();
    return !defaults.contains(kInspectorKey) || defaults.boolValue(kInspectorKey);
}

void SennheiserPageModel::setInspectorShown(bool shown)
{
    UserDefaults::standard().set(kInspectorKey, shown);
    Q_EMIT settingsChanged();
}

QString SennheiserPageModel::filterRaw() const
{
    return UserDefaults::standard().string(kFilterKey).value_or(QStringLiteral("all"));
}

void SennheiserPageModel::setFilterRaw(const QString& raw)
{
    UserDefaults::standard().set(kFilterKey, raw);
    Q_EMIT settingsChanged();
}

SennheiserFilter SennheiserPageModel::filter() const
{
    return SennheiserFilter::fromRaw(filterRaw());
}

bool SennheiserPageModel::showsSection(OtherSystemKind kind) const
{
    if (!OtherSystems::shared().isEnabled(kind))
        return false;
    const SennheiserFilter shown = filter();
    return shown == SennheiserFilter::all || shown.rawValue() == kind.rawValue();
}

bool SennheiserPageModel::allOff() const
{
    return pickerKinds().isEmpty();
}

QList<OtherSystemKind> SennheiserPageModel::pickerKinds() const
{
    QList<OtherSystemKind> out;
    for (const OtherSystemKind kind : FamilyLabels::wsm()) {
        if (OtherSystems::shared().isEnabled(kind))
            out.append(kind);
    }
    return out;
}

QList<OtherSystemKind> SennheiserPageModel::stripKinds()
{
    return {OtherSystemKind::d6000, OtherSystemKind::ewdx};
}

const FamilyStripChannels* SennheiserPageModel::channels(OtherSystemKind kind) const
{
    return m_sources.strips ? m_sources.strips(kind) : nullptr;
}

std::optional<OtherSystemKind> SennheiserPageModel::kindOf(const QString& id) const
{
    for (const OtherSystemKind kind : stripKinds()) {
        if (const FamilyStripChannels* strips = channels(kind); strips && strips->channel(id))
            return kind;
    }
    return std::nullopt;
}

QStringList SennheiserPageModel::orderedIds() const
{
    QStringList out;
    for (const OtherSystemKind kind : stripKinds()) {
        if (const FamilyStripChannels* strips = channels(kind); strips && showsSection(kind))
            out.append(strips->channelIds());
    }
    return out;
}

void SennheiserPageModel::setSelection(const QSet<QString>& ids)
{
    if (ids == m_selection)
        return;
    m_selection = ids;
    Q_EMIT selectionChanged();
}

void SennheiserPageModel::click(const QString& id, bool ctrl, bool shift)
{
    if (ctrl) {
        QSet<QString> next = m_selection;
        if (!next.remove(id))
            next.insert(id);
        setSelection(next);
        return;
    }
    if (shift) {
        const QStringList ordered = orderedIds();
        const qsizetype at = ordered.indexOf(id);
        qsizetype anchor = -1;
        for (qsizetype i = 0; i < ordered.size() && anchor < 0; ++i) {
            if (m_selection.contains(ordered.at(i)))
                anchor = i;
        }
        if (anchor >= 0 && at >= 0) {
            const QStringList range = ordered.mid(std::min(anchor, at), std::abs(at - anchor) + 1);
            setSelection(QSet<QString>(range.begin(), range.end()));
            return;
        }
    }
    setSelection({id});
}

void SennheiserPageModel::prune()
{
    QSet<QString> kept;
    for (const QString& id : std::as_const(m_selection)) {
        if (kindOf(id))
            kept.insert(id);
    }
    setSelection(kept);
}

QStringList SennheiserPageModel::deviceKey() const
{
    QStringList key;
    for (const OtherSystemKind kind : stripKinds()) {
        if (const FamilyStripChannels* strips = channels(kind))
            key.append(strips->deviceIds());
    }
    return key;
}

QStringList SennheiserPageModel::shownSelection() const
{
    QStringList out;
    for (const QString& id : orderedIds()) {
        if (m_selection.contains(id))
            out.append(id);
    }
    return out;
}

QStringList SennheiserPageModel::targets(const QString& id) const
{
    return m_selection.contains(id) ? shownSelection() : QStringList{id};
}

bool SennheiserPageModel::muteValueFor(const QStringList& ids) const
{
    for (const QString& id : ids) {
        std::optional<FamilyStripChannel> channel;
        for (const OtherSystemKind kind : stripKinds()) {
            if (const FamilyStripChannels* strips = channels(kind); strips && !channel)
                channel = strips->channel(id);
        }
        if (!channel || !channel->muted)
            return true;
    }
    return ids.isEmpty();
}

void SennheiserPageModel::setMute(const QStringList& ids, bool on) const
{
    for (const QString& id : ids) {
        // Both families are asked: an id carries no family mark.
        for (const OtherSystemKind kind : stripKinds()) {
            if (const FamilyStripChannels* strips = channels(kind); strips && strips->channel(id))
                strips->setMute(id, on);
        }
    }
}

QList<SennheiserPageModel::MenuEntry>
SennheiserPageModel::menu(const QString& id, const std::function<void(OtherSystemKind)>& openPage)
{
    const QStringList ids = targets(id);
    QList<MenuEntry> entries;
    entries.append({QStringLiteral("Identify"), [this, ids] {
                        for (const QString& target : ids) {
                            for (const OtherSystemKind kind : stripKinds()) {
                                if (const FamilyStripChannels* strips = channels(kind);
                                    strips && strips->channel(target))
                                    strips->identify(target);
                            }
                        }
                    }});
    const bool mute = muteValueFor(ids);
    entries.append({mute ? QStringLiteral("Mute") : QStringLiteral("Unmute"),
                    [this, ids, mute] { setMute(ids, mute); }});
    entries.append(MenuEntry{});
    if (const std::optional<OtherSystemKind> kind = kindOf(id)) {
        const QString title = kind->title();
        entries.append({L("Ava " + title + " leht", "Open " + title + " page"), [openPage, kind] {
                            if (openPage)
                                openPage(*kind);
                        }});
    }
    entries.append(MenuEntry{});
    const Devices devices = devicesByKind(ids);
    qsizetype count = 0;
    for (const auto& [kind, list] : devices)
        count += list.size();
    const QString n = QString::number(count);
    entries.append({count > 1
                        ? L("Eemalda valitud (" + n + " seadet)…", "Remove selected (" + n + " devices)…")
                        : L("Eemalda seade…", "Remove device…"),
                    [this, devices] { startRemoval(devices); }});
    return entries;
}

SennheiserPageModel::Devices SennheiserPageModel::devicesByKind(const QStringList& ids) const
{
    Devices out;
    for (const OtherSystemKind kind : stripKinds()) {
        const FamilyStripChannels* strips = channels(kind);
        if (!strips)
            continue;
        QStringList devices;
        for (const QString& id : ids) {
            if (const std::optional<FamilyStripChannel> channel = strips->channel(id);
                channel && !devices.contains(channel->deviceId))
                devices.append(channel->deviceId);
        }
        if (!devices.isEmpty())
            out.append({kind, devices});
    }
    return out;
}

void SennheiserPageModel::startRemoval(const Devices& devices)
{
    m_queue.clear();
    for (const auto& [kind, ids] : devices) {
        if (QStringList taken = m_sources.removable ? m_sources.removable(kind, ids) : QStringList();
            !taken.isEmpty())
            m_queue.append(SennheiserRemoval{kind, std::move(taken)});
    }
    nextRemoval();
}

void SennheiserPageModel::nextRemoval()
{
    if (m_queue.isEmpty())
        return;
    const SennheiserRemoval next = m_queue.takeFirst();
    QTimer::singleShot(0, this, [this, next] {
        m_removal = next;
        Q_EMIT removalChanged();
    });
}

void SennheiserPageModel::removalDone()
{
    m_removal.reset();
    Q_EMIT removalChanged();
    nextRemoval();
}

bool SennheiserPageModel::removeSelected()
{
    if (m_selection.isEmpty() || m_removal)
        return false;
    startRemoval(devicesByKind(shownSelection()));
    return true;
}

SennheiserPageModel::Inspector SennheiserPageModel::inspector() const
{
    QSet<quint8> kinds;
    for (const QString& id : m_selection) {
        if (const std::optional<OtherSystemKind> kind = kindOf(id))
            kinds.insert(quint8(OtherSystemKind::Value(*kind)));
    }
    if (kinds.isEmpty())
        return Inspector::empty;
    return kinds.size() == 1 ? Inspector::single : Inspector::mixed;
}

std::optional<OtherSystemKind> SennheiserPageModel::inspectorKind() const
{
    if (inspector() != Inspector::single)
        return std::nullopt;
    for (const QString& id : m_selection) {
        if (const std::optional<OtherSystemKind> kind = kindOf(id))
            return kind;
    }
    return std::nullopt;
}
