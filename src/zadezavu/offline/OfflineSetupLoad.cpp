// Filling an offline station from a setup file. Works on the station's maps
// directly: no events, no change mark, no save.

#include "zadezavu/offline/OfflineJson.h"
#include "zadezavu/offline/OfflineStation.h"
#include "zadezavu/setup/SetupFile.h"

using namespace OfflineJson;

namespace {

/// The usable elements of a section: non-empty objects.
QList<JSONValue::Object> objectsOf(const JSONValue::Array& section)
{
    QList<JSONValue::Object> out;
    for (const JSONValue& element : section) {
        if (auto o = element.objectValue(); o && !o->isEmpty())
            out.append(std::move(*o));
    }
    return out;
}

// A null in the file leaves the target's value as it was. Other values replace the member whole;
// nested objects are not merged.
void mergeNonNull(JSONValue::Object& target, const JSONValue::Object& source)
{
    for (auto it = source.cbegin(); it != source.cend(); ++it) {
        if (!it->isNull())
            target.insert(it.key(), *it);
    }
}

} // namespace

// The order matters: links are filled before devices, because a device's link ids are checked
// against them. Channels and antennas are merged into what the station has, links are replaced,
// and inputs and outputs are replaced if the file lists some.
void OfflineStation::load(const SetupFile& file)
{
    Items& channels = m_collections[QStringLiteral("/api/rf/channels")];
    for (const JSONValue::Object& element : objectsOf(file.rfChannels())) {
        const auto id = intOf(element, QStringLiteral("rfChannelId"));
        if (!id)
            continue;
        auto channel = channels.value(idText(*id)).objectValue();
        if (!channel)
            continue; // the station never gains RF channels from a file
        mergeNonNull(*channel, element);
        channels.insert(idText(*id), JSONValue(*channel));
    }

    Items& antennas = m_collections[QStringLiteral("/api/rf/antennas")];
    for (const JSONValue::Object& element : objectsOf(file.antennas())) {
        const auto port = textOf(element, QStringLiteral("antennaPortId"));
        if (!port)
            continue;
        // Unlike a channel, a port the station does not know is added, starting from an empty
        // object. The default state is set if neither the station nor the file gave one.
        JSONValue::Object antenna = members(antennas.value(*port));
        mergeNonNull(antenna, element);
        if (!antenna.contains(QStringLiteral("state")))
            antenna.insert(QStringLiteral("state"), JSONValue("Initialized"));
        antennas.insert(*port, JSONValue(antenna));
    }

    const auto fill = [](Items& items, const QList<JSONValue::Object>& elements, const QString& idKey) {
        // Clearing first makes this a replacement. Elements without a whole-number id are dropped,
        // and of two with the same id the later one stays.
        items.clear();
        for (const JSONValue::Object& element : elements) {
            if (const auto id = intOf(element, idKey))
                items.insert(idText(*id), JSONValue(element));
        }
    };
    fill(m_collections[QStringLiteral("/api/audio/links")], objectsOf(file.links()),
         QStringLiteral("audiolinkId"));
    // An empty section keeps the station's own inputs, whereas an empty link section above leaves
    // no links. The test is on the raw section, so one holding nothing but unusable elements still
    // clears them.
    if (const JSONValue::Array inputs = file.inputs(); !inputs.isEmpty())
        fill(m_collections[QStringLiteral("/api/audio/inputs")], objectsOf(inputs),
             QStringLiteral("inputId"));
    if (const JSONValue::Array outputs = file.outputs(); !outputs.isEmpty())
        fill(m_collections[QStringLiteral("/api/audio/outputs")], objectsOf(outputs),
             QStringLiteral("outputId"));

    // Only the clock outputs a setup keeps: any other path of the file could
    // otherwise land among the station's resources.
    const JSONValue::Object clocks = file.clocks();
    for (const QString& path : SetupFile::clockPaths()) {
        const auto it = clocks.constFind(path);
        if (it == clocks.cend())
            continue;
        if (path.contains(u"/madi1/") && !madiPresent(1))
            continue;
        if (path.contains(u"/madi2/") && !madiPresent(2))
            continue;
        m_singles.insert(path, *it);
    }

    if (const auto defaults = file.defaults(); defaults && defaults->isObject())
        m_defaults = members(*defaults);

    Items& devices = m_collections[QStringLiteral("/api/mts/paired/all")];
    const Items& links = m_collections[QStringLiteral("/api/audio/links")];
    // A fresh serial avoids what generateSerial collects at each call: the
    // used ones and those the paired devices carry. Both are kept here as
    // the devices are stored, so that a file whose serials all repeat costs
    // one look per draw, not a walk of every device stored before it.
    QSet<QString> usedSerials;
    // Counts devices for each serial instead of keeping a set: if two carry the same one,
    // replacing the first must not free it for the next draw.
    QHash<QString, int> pairedSerials;
    const auto serialOf = [](const JSONValue& device) {
        return textOf(members(device), QStringLiteral("serial"));
    };
    for (const JSONValue& device : std::as_const(devices)) {
        if (const auto serial = serialOf(device))
            ++pairedSerials[*serial];
    }
    const auto taken = [&](const QString& serial) {
        return usedSerials.contains(serial) || pairedSerials.contains(serial);
    };
    for (const JSONValue::Object& element : objectsOf(file.devices())) {
        const auto mtUid = intOf(element, QStringLiteral("mtUid"));
        if (!mtUid)
            continue;
        // Every type other than SKM, a missing one included, becomes SEK.
        const QString type =
            textOf(element, QStringLiteral("type")) == u"SKM" ? QStringLiteral("SKM") : QStringLiteral("SEK");
        QString serial = textOf(element, QStringLiteral("serial")).value_or(QString());
        // Two devices in the file with the same serial: the first keeps it, the second gets a
        // drawn one. Only serials from this load are compared here, so a device already in the
        // station can be loaded again with its own; the draw avoids both groups.
        if (serial.isEmpty() || serial == u"0000000000" || usedSerials.contains(serial))
            serial = drawSerial(taken);
        usedSerials.insert(serial);
        const QString name = textOf(element, QStringLiteral("name")).value_or(QString());

        JSONValue::Object device = defaultDevice(*mtUid, type, serial, name);
        for (auto it = element.cbegin(); it != element.cend(); ++it) {
            const QString& key = it.key();
            // Nulls leave the default standing, live members are not taken from a file, and the
            // three identity members were settled above. Copying the serial here would undo a
            // fresh draw.
            if (it->isNull() || liveDeviceKeys().contains(key) || key == u"mtUid" || key == u"type" ||
                key == u"serial") {
                continue;
            }
            device.insert(key, *it);
        }
        // Runs after the file's members are copied in, so it tests the final ids. A link absent
        // from the loaded links becomes -1 instead of pointing at nothing.
        for (const QString& key : {QStringLiteral("micAudiolinkId"), QStringLiteral("iemAudiolinkId")}) {
            const auto link = intOf(device, key);
            if (link && *link >= 0 && !links.contains(idText(*link)))
                device.insert(key, JSONValue(-1));
        }
        // A device stored again under its id takes the place, and the serial, of the one before.
        if (const auto before = devices.constFind(idText(*mtUid)); before != devices.cend()) {
            // Has to happen before the new device is inserted, while the old serial can still be
            // read. A count that reaches 0 is removed, because taken() asks whether the key is
            // present and not how high the count is.
            if (const auto serial = serialOf(*before); serial && --pairedSerials[*serial] <= 0)
                pairedSerials.remove(*serial);
        }
        ++pairedSerials[serial];
        devices.insert(idText(*mtUid), JSONValue(device));
        m_deviceOrder.append(*mtUid);
    }

    // The file's name is used when the station has none yet; an existing name is kept.
    const auto stationName = file.root()["station"].value_or(JSONValue())["name"];
    if (const auto text = stationName ? stationName->stringValue() : std::nullopt;
        text && !text->isEmpty() && m_name.isEmpty()) {
        m_name = *text;
    }
    // Written after the name is settled, and also when the file gave none, so the site entry
    // matches m_name.
    m_singles.insert(QStringLiteral("/api/device/site"),
                     JSONValue::object({{"deviceName", m_name}, {"location", ""}}));
}

// Completes stereo pairs of which only the left input has the link, and tells whether it changed
// something. It edits the map directly and, unlike reconcileLink, produces no events.
bool OfflineStation::normalizeStereoInputs()
{
    bool changed = false;
    Items& inputs = m_collections[QStringLiteral("/api/audio/inputs")];
    for (const QString& key : m_collections.value(QStringLiteral("/api/audio/links")).keys()) {
        const auto link = idInt(key);
        if (!link || !isStereoLink(*link))
            continue;
        const QList<qint64> fed = inputsWithLink(*link);
        // Acts on exactly one input with an even id: link 4 on input 2 alone is extended to 3.
        // Inputs 2 and 3 together are already a pair, and 3 alone cannot be a left side.
        if (fed.size() != 1 || fed.first() % 2 != 0)
            continue;
        const qint64 partner = fed.first() + 1;
        // inputLinkId gives -1 for a missing input too, so existence is tested first. A partner
        // with a link of its own keeps it.
        if (!inputExists(partner) || inputLinkId(partner) >= 0)
            continue;
        auto input = inputs.value(idText(partner)).objectValue();
        if (!input)
            continue;
        input->insert(QStringLiteral("iemAudiolinkId"), JSONValue(*link));
        inputs.insert(idText(partner), JSONValue(*input));
        changed = true;
    }
    return changed;
}
