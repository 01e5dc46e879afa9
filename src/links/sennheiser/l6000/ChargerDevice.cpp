#include "links/sennheiser/l6000/ChargerDevice.h"

#include "foundation/settings/AppLanguage.h"

ChargerDevice::ChargerDevice(DeviceTarget target, ChargerInfo record)
    : DeviceUnit(std::move(target), std::move(record))
{
    schedule().define(ChargerStep::fullRead, kFullReadMs);
    schedule().define(ChargerStep::renew, kRenewMs);
}

ChargerInfo ChargerDevice::readInfo(const SSCFetchResult& r, const DeviceTarget& t, const QDateTime& now)
{
    ChargerInfo info;
    info.id = !r.serial.isEmpty() ? r.serial : !r.host.isEmpty() ? r.host : t.key;
    info.name = r.name;
    info.host = r.host.isEmpty() ? t.display : r.host;
    info.product = r.product;
    info.serial = r.serial;
    info.firmware = r.firmware;
    info.bays = r.slots;
    info.lastSeen = now;
    info.storageMode = r.storageMode;
    info.warnings = r.warnings;
    info.manual = t.typed;
    info.targetKey = t.key;
    return info;
}

ChargerInfo ChargerDevice::silentInfo(const DeviceTarget& t)
{
    ChargerInfo info;
    info.id = t.key;
    info.name = t.display;
    info.host = t.display;
    info.error = L("Ei vasta (port 45 UDP)", "Not responding (port 45 UDP)");
    info.manual = true;
    info.targetKey = t.key;
    return info;
}

void ChargerDevice::answered(ChargerInfo info, const SSCEndpoint& endpoint, const QDateTime& now)
{
    record() = std::move(info);
    m_endpoint = endpoint;
    schedule().ran(ChargerStep::fullRead, now);
}

void ChargerDevice::unanswered(const QString& error)
{
    record().error = error;
}

// ---- the subscription ----------------------------------------------------------------------

DeviceLink& ChargerDevice::subscribe(DeviceLink::TransportFactory factory)
{
    ++m_subscription;
    m_sub = ChargerSubState{};
    schedule().makeDue(ChargerStep::renew);
    // Nothing drops the link: a charger that goes quiet is noticed by the
    // batches going unanswered, and its failed reads end the link.
    return openLink(LinkTimings{}, std::move(factory));
}

bool ChargerDevice::subscriptionActive(const QDateTime& now) const
{
    if (!m_sub || !m_sub->confirmed || !m_sub->lastReply)
        return false;
    if (m_sub->refusedUntil && *m_sub->refusedUntil > now)
        return false;
    return m_sub->lastReply->msecsTo(now) < kActiveMs;
}

void ChargerDevice::subscriptionTick(const QDateTime& now)
{
    if (!m_sub)
        return;
    ChargerSubState& state = *m_sub;
    if (state.refusedUntil) {
        if (*state.refusedUntil > now)
            return;
        state.refusedUntil.reset();
    }
    if (state.awaitingSince && state.awaitingSince->msecsTo(now) > kUnansweredMs)
        state.confirmed = false;
    if (!schedule().due(ChargerStep::renew, now))
        return;
    schedule().ran(ChargerStep::renew, now);
    if (!state.awaitingSince)
        state.awaitingSince = now;
    send(ChargerCodec::subscriptionBatch(state.unsupported, false));
}

ChargerDevice::Heard ChargerDevice::heard(const ChargerCodec::SubscriptionDatagram& datagram,
                                          const QDateTime& now)
{
    Heard heard;
    if (!m_sub)
        return heard;
    ChargerSubState& state = *m_sub;
    state.unsupported.unite(datagram.unsupported);
    if (datagram.renew)
        schedule().makeDue(ChargerStep::renew);
    if (datagram.answered) {
        state.confirmed = true;
        state.lastReply = now;
        state.awaitingSince.reset();
    } else if (datagram.refused) {
        state.confirmed = false;
        state.refusedUntil = now.addMSecs(kRefusalPauseMs);
        heard.refused = true;
    }
    if (datagram.answered && datagram.notifications.isEmpty()) {
        record().lastSeen = now;
        heard.changed = true;
    }
    for (const JSONValue::Object& notification : datagram.notifications) {
        if (ChargerCodec::applyNotification(notification, record()))
            heard.needsFullRead = true;
        record().lastSeen = now;
        record().error.reset();
        heard.changed = true;
    }
    if (heard.needsFullRead)
        askFullRead();
    return heard;
}

quint64 ChargerDevice::unsubscribe()
{
    if (m_sub)
        send(ChargerCodec::subscriptionBatch(m_sub->unsupported, true));
    m_sub.reset();
    return m_subscription;
}

void ChargerDevice::closeUnsubscribed(quint64 subscription)
{
    if (subscription == m_subscription && !m_sub)
        closeLink();
}

void ChargerDevice::send(const QList<JSONValue>& messages)
{
    DeviceLink* const current = link();
    if (!current)
        return;
    for (const JSONValue& message : messages) {
        // A send the socket refuses is not reported: the next batch repairs it.
        if (const std::optional<QByteArray> bytes = message.encodedBytes())
            current->send(*bytes);
    }
}

// ---- the name ------------------------------------------------------------------------------

quint64 ChargerDevice::renameAsked(const QString& name)
{
    return writes().issue(ChargerField::name, name);
}

quint64 ChargerDevice::renameCut(quint64 id, const QString& written)
{
    if (writes().pending(ChargerField::name) == written)
        return id;
    return writes().issue(ChargerField::name, written);
}

void ChargerDevice::renameEnded(quint64 id, ChargerNameWrite result, const QString& written)
{
    if (result == ChargerNameWrite::accepted) {
        writes().confirmed(id);
        record().name = written;
        return;
    }
    // The name as typed and its cut form are one rename: both go.
    QList<quint64> ids;
    for (const auto& write : writes().writes()) {
        if (write.key == ChargerField::name && write.id <= id)
            ids.append(write.id);
    }
    for (const quint64 gone : std::as_const(ids))
        writes().failed(gone);
}

void ChargerDevice::nameTaken(const QString& name)
{
    record().name = name;
}
