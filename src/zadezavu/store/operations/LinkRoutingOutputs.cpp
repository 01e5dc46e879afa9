// Audio routing: a device's microphone onto base-station outputs. Each
// operation sends its requests one after another and stops at the first one
// refused; lastError then holds why.

#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/operations/LinkRouting.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/store/StationAccess.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationPreferences.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/StoreResources.h"

using namespace StoreResources;

QString LinkRouting::noRFChannelText(const MobileDevice& device)
{
    return L(QStringLiteral("Seadmel ") + device.name() + QStringLiteral(" pole RF-kanalit."),
             QStringLiteral("Device ") + device.name() + QStringLiteral(" has no RF Channel."));
}

QCoro::Task<> LinkRouting::deleteNewLink(qint64 linkId)
{
    // Tidying up after a failed step: the step's failure is the one to tell.
    co_await removeLink(linkId);
}

QCoro::Task<LinkRouting::Outcome> LinkRouting::routeDeviceToOutput(qint64 mtUid, qint64 outputId,
                                                                   qint64 modeId)
{
    // Held across the waits: the store can go away during any co_await, so self is tested after a
    // wait before m_read, m_writes or another member is touched again.
    const StoreAlive self = m_access.lifetime();
    const std::optional<MobileDevice> device = StationLookups::device(m_read, mtUid);
    const std::optional<AudioPort> output = StationLookups::audioOutput(m_read, outputId);
    if (!device || !output)
        co_return std::unexpected(RequestFailure{});

    // The link to play is settled first: the device's own MIC link if it has one, else a new link
    // on its RF channel. A device with neither ends here, before any request.
    qint64 link = 0;
    if (const std::optional<qint64> mic = device->micLink()) {
        link = *mic;
        // A refused mode change still leaves the link playing: go on, the failure stays shown.
        co_await setLinkMode(link, modeId);
        if (!self)
            co_return std::unexpected(RequestFailure{});
    } else if (const std::optional<qint64> rf = device->rfChannel()) {
        const LinkOutcome created = co_await createLink(modeId, *rf);
        if (!created)
            co_return std::unexpected(created.error());
        if (!self)
            co_return std::unexpected(RequestFailure{});
        link = *created;
        // The device gets the new link before the output does. If that write is refused, no output
        // plays the link yet and it can simply be deleted.
        const JSONValue::Object fields{{kMic, JSONValue(link)}};
        const Outcome linked = co_await m_writes.setDevice(*device, fields);
        if (!self)
            co_return std::unexpected(RequestFailure{});
        if (!linked) {
            // A link nobody uses would hold its RF slots.
            co_await deleteNewLink(link);
            co_return linked;
        }
    } else {
        co_return m_access.fail(noRFChannelText(*device));
    }

    const std::optional<qint64> previous = StationLinks::outputLink(*output);
    // With link 7 on the device and 7 already on the output there is nothing to write and nothing
    // to release. An output without a link never compares equal, so it goes on to the write.
    if (previous == link) {
        co_await resync();
        co_return {};
    }
    JSONValue::Object fields{{kMic, JSONValue(link)}};
    // The interface switches go along only when the output carried no link; replacing a link sends
    // none of them. With "madi1" alone among the defaults, "madi1EnableIfCommandIsDisabled" is
    // sent as "On" and the other two as "Off".
    if (!previous) {
        static const QStringList interfaces{QStringLiteral("aoIp"), QStringLiteral("madi1"),
                                            QStringLiteral("madi2")};
        for (const QString& name : interfaces) {
            fields.insert(
                name + QStringLiteral("EnableIfCommandIsDisabled"),
                JSONValue(StationPreferences::defaultOutputInterfaces(m_read).contains(name) ? "On" : "Off"));
        }
    }
    const Outcome played = co_await m_writes.setOutput(outputId, fields);
    if (!self || !played)
        co_return played;
    // The old link is released only after the output has accepted the new one. Until then the
    // output still plays the old link, and releaseMicLink() deletes a link only when no output
    // plays it.
    if (previous) {
        co_await releaseMicLink(*previous);
        if (!self)
            co_return {};
    }
    co_await resync();
    co_return {};
}

QCoro::Task<LinkRouting::Outcome> LinkRouting::clearOutput(qint64 outputId)
{
    const StoreAlive self = m_access.lifetime();
    const std::optional<AudioPort> output = StationLookups::audioOutput(m_read, outputId);
    // The link id is kept from before the write, because the cleared output no longer names it. An
    // unknown output, or one without a link, counts as done and sends nothing.
    const std::optional<qint64> link = output ? StationLinks::outputLink(*output) : std::nullopt;
    if (!link)
        co_return {};
    const JSONValue::Object fields{{kMic, JSONValue(-1)}};
    const Outcome cleared = co_await m_writes.setOutput(outputId, fields);
    if (!self || !cleared)
        co_return cleared;
    co_await releaseMicLink(*link);
    if (!self)
        co_return {};
    co_await resync();
    co_return {};
}
