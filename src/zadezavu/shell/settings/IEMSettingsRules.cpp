#include "zadezavu/shell/settings/IEMSettingsRules.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/rules/RoutingRecords.h"
#include "zadezavu/shell/settings/DSStepping.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationNotices.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StationRouting.h"
#include "zadezavu/store/StationWrites.h"
#include "zadezavu/store/operations/InEarRouting.h"

#include <algorithm>

namespace IEMSettingsRules {

Caption caption(Row row)
{
    switch (row) {
    case Row::interface:
        return {QStringLiteral("Interface"),
                L("Liides, millest IEM-i heli tuleb (seadme IEM-sisendi allikas)",
                  "Interface the IEM audio comes from (source of the device’s IEM "
                  "input)")};
    case Row::audioChannel:
        return {QStringLiteral("Audio Channel"),
                L("Baasjaama sisend(id), mis lähevad selle seadme kõrvaklappidesse",
                  "Base station input(s) feeding this device’s headphones")};
    case Row::linkMode:
        return {QStringLiteral("Link Mode"),
                L("IEM Audio Linki režiim (mono või stereo)", "IEM Audio Link mode (mono or stereo)")};
    case Row::balance:
        return {QStringLiteral("Balance"), L("Kõrvaklappide balanss: C = keskel, L = vasakule, R = paremale",
                                             "Headphone balance: C = centre, L = left, R = right")};
    case Row::volume:
        return {QStringLiteral("Volume"), L("Kõrvaklappide helitugevus (Volume Min … Volume Max)",
                                            "Headphone volume (Volume Min … Volume Max)")};
    case Row::volumeMin:
        return {QStringLiteral("Volume Min"),
                L("Väikseim helitugevus, mida SEK-il saab valida (MUTE = saab vaigistada)",
                  "Lowest volume selectable on the SEK (MUTE = can be muted)")};
    case Row::volumeMax:
        return {QStringLiteral("Volume Max"),
                L("Suurim helitugevus, mida SEK-il saab valida (kuulmise kaitseks)",
                  "Highest volume selectable on the SEK (hearing protection)")};
    case Row::volumeLimit:
        return {QStringLiteral("Volume Limit"),
                L("Helitugevuse piirang (headphoneVolumeLimit)", "Volume limit (headphoneVolumeLimit)")};
    case Row::phonesOutput:
        return {QStringLiteral("Phones Output"), L("Kõrvaklappide väljundi tüüp", "Headphone output type")};
    case Row::headphones: return {L("Kõrvaklapid", "Headphones"), std::nullopt};
    }
    return {};
}

QString title()
{
    return L("IEM seaded", "IEM Settings");
}

const QSet<QString>& handledKeys()
{
    static const QSet<QString> keys{
        QStringLiteral("headphoneVolume"),    QStringLiteral("headphoneVolumeMin"),
        QStringLiteral("headphoneVolumeMax"), QStringLiteral("headphoneVolumeLimit"),
        QStringLiteral("headphoneBalance"),   QStringLiteral("headphoneMonoBalanced"),
        QStringLiteral("headphonePlugState")};
    return keys;
}

QStringList otherKeys(const MobileDevice& device)
{
    QStringList keys;
    for (const QString& key : device.json.objectValue().value_or(JSONValue::Object{}).keys())
        if (key.startsWith(QLatin1String("headphone")) && !handledKeys().contains(key))
            keys.append(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

const QList<Choice>& interfaceChoices()
{
    static const QList<Choice> choices{{QStringLiteral("Dante"), JSONValue("AoIp")},
                                       {QStringLiteral("MADI 1"), JSONValue("Madi1")},
                                       {QStringLiteral("MADI 2"), JSONValue("Madi2")}};
    return choices;
}

std::optional<QString> commonSource(const QList<AudioPort>& inputs)
{
    QSet<QString> sources;
    for (const AudioPort& input : inputs)
        if (const std::optional<QString> source = RoutingRecords::inputSource(input.json))
            sources.insert(*source);
    return sources.size() == 1 ? std::optional<QString>(*sources.cbegin()) : std::nullopt;
}

QString interfaceLabel(const QList<AudioPort>& inputs)
{
    if (inputs.isEmpty())
        return QStringLiteral("–");
    const std::optional<QString> source = commonSource(inputs);
    return source ? RoutingRecords::sourceLabel(JSONValue(*source)) : QStringLiteral("—");
}

QString interfaceTip(const QList<AudioPort>& inputs, const std::optional<QString>& readOnly)
{
    if (inputs.isEmpty())
        return L("Pole saadaval – vali enne Audio Channel", "Unavailable – choose an Audio Channel first");
    QStringList numbers;
    for (const AudioPort& input : inputs)
        numbers.append(QString::number(input.id + 1));
    return DSStepping::lockTip(QStringLiteral("Interface: ") + interfaceLabel(inputs) +
                                   L(" – kehtib sisendi(te)le ", " – applies to input(s) ") +
                                   numbers.join(QStringLiteral(", ")),
                               readOnly);
}

QList<qint64> sourceWrites(const StationRead& store, const QList<AudioPort>& inputs)
{
    QSet<qint64> handled;
    QList<qint64> writes;
    for (const AudioPort& input : inputs) {
        if (handled.contains(input.id))
            continue;
        for (const qint64 id : StationRouting::stereoPartnerInputs(store, input.id))
            handled.insert(id);
        handled.insert(input.id);
        writes.append(input.id);
    }
    return writes;
}

QString channelText(const QList<AudioPort>& inputs)
{
    if (inputs.isEmpty())
        return QStringLiteral("None");
    QStringList numbers;
    for (const AudioPort& input : inputs)
        numbers.append(QString::number(input.id + 1));
    return numbers.join(QStringLiteral(" + "));
}

QString channelTip(const QString& channelText, bool stereo)
{
    return QStringLiteral("Audio Channel: ") + channelText +
           (stereo ? QStringLiteral(" (stereo)") : QString()) +
           L(" – hõivatud sisendite juures on link ja seadmed; None eemaldab IEM-i",
             " – occupied inputs show their link and devices; None removes the IEM");
}

std::optional<QString> sharedText(qsizetype others)
{
    if (others < 1)
        return std::nullopt;
    return L("jagatud ", "shared with ") + QString::number(others) + L(" SEK-iga", " SEKs");
}

std::optional<QString> occupant(const StationRead& store, const MobileDevice& device, const AudioPort& input)
{
    const std::optional<qint64> link = StationLinks::inputLink(input);
    if (!link || device.iemLink() == link)
        return std::nullopt;
    QStringList names;
    for (const MobileDevice& other : StationLinks::devicesOnInput(store, input)) {
        const std::optional<JSONValue> name = other.json["name"];
        const std::optional<QString> text = name ? name->stringValue() : std::nullopt;
        if (text && !text->isEmpty()) {
            names.append(*text);
            continue;
        }
        const std::optional<JSONValue> type = other.json["type"];
        const std::optional<JSONValue> serial = other.json["serial"];
        names.append((type && type->stringValue() ? *type->stringValue() : QStringLiteral("?")) + u' ' +
                     (serial ? serial->stringValue().value_or(QString()) : QString()));
    }
    return QStringLiteral("Link #") + QString::number(*link) + QStringLiteral(": ") +
           (names.isEmpty() ? L("seadmeta", "no device") : names.join(QStringLiteral(", ")));
}

QList<ChannelChoice> channelChoices(const StationRead& store, const MobileDevice& device, bool stereo)
{
    QList<AudioPort> inputs = store.audioInputs();
    std::sort(inputs.begin(), inputs.end(),
              [](const AudioPort& a, const AudioPort& b) { return a.id < b.id; });
    QList<ChannelChoice> choices;
    if (!stereo) {
        for (const AudioPort& input : inputs) {
            QString title = QString::number(input.id + 1);
            if (const std::optional<QString> other = occupant(store, device, input))
                title += QStringLiteral(" – ") + L("liitu: ", "join: ") + *other;
            choices.append({input.id, title, true});
        }
        return choices;
    }
    const std::optional<qint64> own = device.iemLink();
    const auto free = [&](const AudioPort& input) {
        const std::optional<qint64> link = StationLinks::inputLink(input);
        return !link || (own && link == own);
    };
    for (const AudioPort& first : inputs) {
        if (first.id % 2 != 0)
            continue;
        const std::optional<AudioPort> second = StationLookups::audioInput(store, first.id + 1);
        if (!second)
            continue;
        ChannelChoice choice{
            first.id, QString::number(first.id + 1) + QStringLiteral(" + ") + QString::number(first.id + 2),
            free(first) && free(*second)};
        if (!choice.enabled) {
            choice.title += L(" – hõivatud", " – occupied");
            QStringList others;
            for (const AudioPort* input : {&first, &*second})
                if (const std::optional<QString> other = occupant(store, device, *input))
                    others.append(*other);
            if (!others.isEmpty())
                choice.title += QStringLiteral(" (") + others.join(QStringLiteral("; ")) + u')';
        }
        choices.append(choice);
    }
    return choices;
}

bool stereo(const std::optional<LinkMode>& current, const std::optional<LinkMode>& planned)
{
    if (current)
        return current->channels == 2;
    return planned && planned->channels == 2;
}

qint64 chosenMode(const StationRead& store, qint64 inputId, bool stereo,
                  const std::optional<LinkMode>& current, const std::optional<LinkMode>& planned)
{
    qint64 mode = current ? current->id : planned ? planned->id : (stereo ? 7 : 4);
    if (stereo)
        return mode;
    // Joining a link keeps its mode.
    if (const std::optional<AudioPort> input = StationLookups::audioInput(store, inputId))
        if (const std::optional<qint64> link = StationLinks::inputLink(*input))
            if (const std::optional<AudioLink> record = StationLookups::audioLink(store, *link))
                if (const std::optional<LinkMode> joined = StationLinks::linkMode(*record))
                    mode = joined->id;
    return mode;
}

QCoro::Task<> writeSources(QPointer<StationWrites> writes, QList<qint64> inputIds, JSONValue source)
{
    for (const qint64 id : inputIds) {
        if (!writes || StationNotices::readOnlyReason(writes->read()))
            co_return;
        co_await writes->inEar().setInputSource(id, source);
    }
}

QString sharedLinkTip()
{
    return L(
        "Link on jagatud – režiimi muutus mõjutab kõiki selle lingi SEK-e; mono ↔ stereo vahetus pole "
        "jagatud lingil võimalik",
        "The link is shared – a mode change affects all SEKs on it; mono ↔ stereo can’t be switched on a "
        "shared link");
}

QString noLinkTip()
{
    return L(
        "IEM-il pole Audio Linki – vali Audio Channel. Valitud režiim jääb plaaniks ja seda kasutatakse "
        "lingi loomisel.",
        "The IEM has no Audio Link – choose an Audio Channel. The chosen mode is kept as a plan and used "
        "when the link is created.");
}

} // namespace IEMSettingsRules
