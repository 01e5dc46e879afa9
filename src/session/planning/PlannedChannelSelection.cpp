/*
 * Resolves selected channel ids against the session's plan and derives the inspector's titles and
 * removal request from the result. Everything goes through rows(): offlineDeviceIds() reduces it
 * to devices, and the titles and removal() build on that. Each call resolves the ids afresh, so a
 * title and a later removal may cover different devices if the plan changed in between.
 */
#include "session/planning/PlannedChannelSelection.h"

#include "foundation/settings/AppLanguage.h"
#include "session/OtherDeviceRemoval.h"
#include "session/SessionManager.h"
#include "session/planning/PlannedChannelEdits.h"

PlannedChannelSelection::PlannedChannelSelection(OtherSystemKind kind, QSet<QString> channelIds)
    : m_kind(kind)
    , m_ids(std::move(channelIds))
{
}

qint64 PlannedChannelSelection::indexOfId(const QString& channelId)
{
    // Empty pieces are skipped, so a trailing "/" does not hide the number: "dev/rx3/" still gives
    // 3.
    const QStringList pieces = channelId.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return 0;
    QString number = pieces.last();
    number.remove(QStringLiteral("rx"));
    // Only digits after an optional sign: toLongLong would also take blanks.
    const qsizetype digits =
        number.startsWith(QLatin1Char('+')) || number.startsWith(QLatin1Char('-')) ? 1 : 0;
    // Nothing is left to parse, as with "dev/rx" or a lone sign.
    if (number.size() == digits)
        return 0;
    for (qsizetype i = digits; i < number.size(); ++i) {
        if (number.at(i) < QLatin1Char('0') || number.at(i) > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const qint64 index = number.toLongLong(&ok);
    // A number too large for qint64 passes the digit check but fails here and gives 0.
    return ok ? index : 0;
}

QList<PlannedChannelRow> PlannedChannelSelection::rows() const
{
    const SessionManager& sessions = SessionManager::shared();
    QList<PlannedChannelRow> out;
    for (const QString& id : m_ids) {
        const qsizetype slash = id.lastIndexOf(QLatin1Char('/'));
        // An id without "/" is taken whole as the device id.
        const std::optional<SessionDevice> device =
            sessions.plannedDevice(m_kind, slash < 0 ? id : id.left(slash));
        if (!device)
            continue;
        // Channel keys are compared with the full selected id, device part included.
        const auto channel =
            std::ranges::find_if(device->channels, [&id](const SessionChannel& c) { return c.key == id; });
        out.append({*device, channel != device->channels.end()
                                 ? *channel
                                 : SessionChannel{id, indexOfId(id), QString(), std::nullopt}});
    }
    // QSet iterates in no defined order, so the rows need this sort before anything is shown.
    PlannedChannelOrder::sort(out);
    return out;
}

QStringList PlannedChannelSelection::offlineDeviceIds() const
{
    QStringList out;
    for (const PlannedChannelRow& row : rows()) {
        // Three selected channels of one device give three rows but a single id, so the counts in
        // the titles are devices, not channels.
        if (SessionManager::isOfflineId(row.device.id) && !out.contains(row.device.id))
            out.append(row.device.id);
    }
    return out;
}

QString PlannedChannelSelection::rowTitle(const PlannedChannelRow& row) const
{
    return row.device.name + QStringLiteral(" · ") +
           PlannedChannelEdits::channelLabel(m_kind, row.channel.index);
}

QString PlannedChannelSelection::bindTitle() const
{
    const qsizetype count = offlineDeviceIds().size();
    // Zero offline devices also get the singular text, whereas deleteTitle() returns an empty one.
    if (count < 2)
        return L("Seo päris seadmega…", "Bind to real device…");
    const QString n = QString::number(count);
    return L("Seo valitud seadmed (" + n + ")…", "Bind selected devices (" + n + ")…");
}

QString PlannedChannelSelection::deleteTitle() const
{
    const qsizetype count = offlineDeviceIds().size();
    if (count == 0)
        return {};
    if (count == 1)
        return L("Kustuta offline-seade…", "Delete offline device…");
    const QString n = QString::number(count);
    return L("Kustuta offline-seadmed (" + n + ")…", "Delete offline devices (" + n + ")…");
}

std::optional<OtherDeviceRemoval> PlannedChannelSelection::removal() const
{
    const QStringList ids = offlineDeviceIds();
    // Without offline devices no request is built, matching the empty deleteTitle().
    if (ids.isEmpty())
        return std::nullopt;
    return OtherDeviceRemoval::build(m_kind, ids);
}
