// Audio routing: a device's microphone onto base-station outputs. Each
// operation sends its requests one after another and stops at the first one
// refused; lastError then holds why.

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/ResourcePaths.h"
#include "zadezavu/store/ZadezavuStore.h"

using namespace ResourcePaths;

namespace {

} // namespace

QString ZadezavuStore::noRFChannelText(const MobileDevice& device)
{
    return L(QStringLiteral("Seadmel ") + device.name() + QStringLiteral(" pole RF-kanalit."),
             QStringLiteral("Device ") + device.name() + QStringLiteral(" has no RF Channel."));
}

QCoro::Task<> ZadezavuStore::deleteNewLink(qint64 linkId)
{
    // The caller's failure is what the user needs to read, not the outcome
    // of tidying up after it.
    const std::optional<QString> kept = m_lastError;
    // The store can be destroyed while the deletion is awaited, so the kept text is written back
    // only if it still exists.
    QPointer<ZadezavuStore> self(this);
    co_await deleteLink(linkId);
    if (self)
        setLastError(kept);
}

QCoro::Task<> ZadezavuStore::routeDeviceToOutput(qint64 mtUid, qint64 outputId, qint64 modeId)
{
    QPointer<ZadezavuStore> self(this);
    const std::optional<MobileDevice> device = this->device(mtUid);
    const std::optional<AudioPort> output = audioOutput(outputId);
    if (!device || !output)
        co_return;

    // Either branch below leaves here the link that the output is to carry. A device that already
    // has a microphone link keeps it and only its mode is set; otherwise a new link is made on the
    // device's RF channel.
    qint64 link = 0;
    if (const std::optional<qint64> mic = device->micLink()) {
        link = *mic;
        co_await setLinkMode(link, modeId);
        if (!self)
            co_return;
    } else if (const std::optional<qint64> rf = device->rfChannel()) {
        const std::optional<qint64> created = co_await createLink(modeId, *rf);
        if (!self || !created)
            co_return;
        link = *created;
        // The new link is entered on the device before any output is touched, so a refusal here
        // leaves the output as it was.
        const JSONValue::Object fields{{kMic, JSONValue(link)}};
        const bool ok = co_await setDevice(*device, fields);
        if (!self)
            co_return;
        if (!ok) {
            // A link nobody uses would hold its RF slots.
            co_await deleteNewLink(link);
            co_return;
        }
    } else {
        setLastError(noRFChannelText(*device));
        co_return;
    }

    // This comes from the output record copied before the first request, so it names the link the
    // output carried when routing began.
    const std::optional<qint64> previous = outputLink(*output);
    if (previous == link) {
        co_await resync();
        co_return;
    }
    JSONValue::Object fields{{kMic, JSONValue(link)}};
    // Only an output that carried no link gets its interfaces set, each of the three to On or Off
    // by whether it is among the defaults. An output that merely changes links keeps its interface
    // settings.
    if (!previous) {
        static const QStringList interfaces{QStringLiteral("aoIp"), QStringLiteral("madi1"),
                                            QStringLiteral("madi2")};
        for (const QString& name : interfaces) {
            fields.insert(name + QStringLiteral("EnableIfCommandIsDisabled"),
                          JSONValue(m_defaultOutputInterfaces.contains(name) ? "On" : "Off"));
        }
    }
    const bool ok = co_await setOutput(outputId, fields);
    if (!self || !ok)
        co_return;
    // The replaced link is released only after the output has accepted the new one; a refused
    // write returns above and leaves the old link in place.
    if (previous) {
        co_await releaseMicLink(*previous);
        if (!self)
            co_return;
    }
    co_await resync();
}

QCoro::Task<> ZadezavuStore::clearOutput(qint64 outputId)
{
    QPointer<ZadezavuStore> self(this);
    const std::optional<AudioPort> output = audioOutput(outputId);
    // The link id is taken before the output is cleared and kept for the release below. An unknown
    // output or one without a link ends here with no request sent.
    const std::optional<qint64> link = output ? outputLink(*output) : std::nullopt;
    if (!link)
        co_return;
    const JSONValue::Object fields{{kMic, JSONValue(-1)}};
    const bool ok = co_await setOutput(outputId, fields);
    if (!self || !ok)
        co_return;
    co_await releaseMicLink(*link);
    if (!self)
        co_return;
    co_await resync();
}
