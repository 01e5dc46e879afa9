/*
 * Turns the store's RF channels, audio links and ports into plain values and builds the texts
 * shown around them. Links and ports are seen from both sides: linkRow() collects the devices and
 * ports of a link, while portEntries() gives the link of a port. The text functions work on those
 * values, or on counts and flags from the caller, and do not read the store. Rows are snapshots,
 * so they must be built again when the store changes. The language is chosen when a text is built,
 * so stored texts do not follow a language switch.
 */
#include "zadezavu/shell/links/AudioLinksModel.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/records/PortLabel.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationRead.h"
#include "zadezavu/store/StoreResources.h"

namespace AudioLinksModel {

// ---- capacity ----------------------------------------------------------------------

QString Capacity::title() const
{
    // RF channel ids start at 0 and the shown numbers at 1: id 0 is "RF 1".
    return QStringLiteral("RF ") + QString::number(rfChannelId + 1);
}

QString Capacity::frequencyText() const
{
    // Three decimals are kept, so 614.5 gives "614.500 MHz". A channel without a known frequency
    // gives an empty text, not a zero.
    return frequencyMHz ? QString::asprintf("%.3f MHz", *frequencyMHz) : QString();
}

// The used count is shown as it is, without a cap. The 128 is written into this text and into
// tip(), while capacities() computes with LinkMode::kSlotsPerRFChannel; a change to the constant
// has to be made in these texts too.
QString Capacity::countText() const
{
    return QString::number(used) + L(" / 128 pilu", " / 128 slots");
}

QString Capacity::tip() const
{
    const QString head = title() + QStringLiteral(": ") + QString::number(used);
    // The warning leaves out the free count; only the normal text below states it.
    if (almostFull())
        return head + L(" / 128 ajapilu – kanal on peaaegu täis; uus link ei pruugi mahtuda.",
                        " / 128 time slots – the channel is almost full; a new link may not fit.");
    return head + L(" / 128 ajapilu kasutusel; vaba ", " / 128 time slots in use; ") + QString::number(free) +
           L(".", " free.");
}

QList<Capacity> capacities(const StationRead& store)
{
    QList<Capacity> list;
    for (const RFChannel& channel : store.rfChannels()) {
        Capacity c;
        c.rfChannelId = channel.id;
        c.frequencyMHz = channel.frequencyMHz();
        c.used = StationLookups::usedSlots(store, channel.id);
        // Keeps free at 0 when more slots are counted than a channel holds: with 128 slots and 130
        // used it gives 0, not -2. The explicit qint64 gives both arguments the one type std::max
        // needs.
        c.free = std::max<qint64>(0, LinkMode::kSlotsPerRFChannel - c.used);
        list << c;
    }
    return list;
}

std::optional<QString> pendingActions(const StationRead& store)
{
    const std::optional<JSONValue> value = store.resource(kPendingActionsPath);
    if (!value)
        return std::nullopt;
    // Only a filled object or array counts as pending. An empty one or a plain value such as null
    // or a number gives no text, the same as a missing resource. The type checks come first
    // because the value is dereferenced right after them.
    const bool shown = (value->isObject() && !value->objectValue()->isEmpty()) ||
                       (value->isArray() && !value->arrayValue()->isEmpty());
    if (!shown)
        return std::nullopt;
    return value->encoded(true);
}

// ---- links -------------------------------------------------------------------------

LinkRow linkRow(const StationRead& store, const AudioLink& link)
{
    LinkRow row;
    row.link = link;
    row.mode = StationLinks::linkMode(link);
    for (const MobileDevice& device : store.devices()) {
        // One condition covers both link kinds, so a device that refers to this link twice is
        // still listed once. Users end up in station order.
        if (device.micLink() == link.id || device.iemLink() == link.id)
            row.users << device;
    }
    row.ports = StationLinks::ports(store, link.id);
    // Must run after the loop, because the first user decides: it is a MIC link if that device
    // holds it as its MIC link, else IEM. Without users the mode decides, and only a mode with MIC
    // and without IEM counts as MIC; an unknown mode gives false.
    if (!row.users.isEmpty())
        row.mic = row.users.first().micLink() == link.id;
    else
        row.mic = row.mode && row.mode->mic && !row.mode->iem;
    return row;
}

// Each link walks the whole device list again through linkRow(), so 20 links and 30 devices mean
// 600 comparisons. Rows keep the store's link order.
QList<LinkRow> linkRows(const StationRead& store)
{
    QList<LinkRow> rows;
    for (const AudioLink& link : store.audioLinks())
        rows << linkRow(store, link);
    return rows;
}

// Parts that are unknown are left out together with their separator. RF id 1 and a mode of 8 slots
// give "RF 2 · 8 slots"; with neither the text is empty.
QString linkDetails(const AudioLink& link, const std::optional<LinkMode>& mode)
{
    QStringList parts;
    if (const std::optional<qint64> rf = StationLinks::linkRf(link))
        parts << QStringLiteral("RF ") + QString::number(*rf + 1);
    if (mode)
        parts << QString::number(mode->slots) + L(" pilu", " slots");
    return parts.join(QStringLiteral(" · "));
}

// ---- ports -------------------------------------------------------------------------

QList<PortEntry> portEntries(const StationRead& store, bool isInput)
{
    // The direction picks the field that holds the link: an input refers to its IEM link, an
    // output to its MIC link. Key, path prefix and port list must all follow the same isInput.
    const QString key = isInput ? StoreResources::kIem : StoreResources::kMic;
    const QString prefix = (isInput ? StoreResources::kInputs : StoreResources::kOutputs) + u'/';
    QList<PortEntry> list;
    for (const AudioPort& port : isInput ? store.audioInputs() : store.audioOutputs()) {
        PortEntry entry;
        entry.id = port.id;
        // The path takes the raw id, so the port shown as 1 has a path ending in "/0". Adding 1
        // here would address the neighbouring port.
        entry.path = prefix + QString::number(port.id);
        // A port whose record is not an object gets an empty record and stays in the list, so the
        // number of entries still equals the number of ports.
        entry.record = port.json.objectValue().value_or(JSONValue::Object{});
        entry.link = StationLinks::linkReference(port.json, key);
        list << entry;
    }
    return list;
}

QSet<QString> portReadOnlyKeys()
{
    // These keys identify the port, and the entry's path is built from its id. One set serves
    // inputs and outputs alike.
    return {QStringLiteral("inputId"), QStringLiteral("outputId"), QStringLiteral("id")};
}

// ---- texts -------------------------------------------------------------------------

QString title()
{
    return L("Audio Linkid", "Audio Links");
}

QString subtitle()
{
    return L(
        "Link reserveerib RF-kanalis ajapilud ja ühendab mobiilseadme baasjaama sisendi (IEM) või "
        "väljundiga (MIC).",
        "A link reserves time slots in an RF Channel and connects a mobile device to a base station input "
        "(IEM) or output (MIC).");
}

QString newLinkLabel()
{
    return L("Uus link", "New link");
}

QString newLinkTip(bool hasDevices)
{
    // Without devices the tip names the step that has to come first instead of describing the
    // button.
    if (!hasDevices)
        return L(
            "Mobiilseadmeid pole – seo enne seade (Mobile Devices → Lisa seade), siis saab linki luua.",
            "No mobile devices – pair a device first (Mobile Devices → Add device), then you can create a "
            "link.");
    return L("Avab akna uue Audio Linki loomiseks mobiilseadme ja baasjaama sisendi/väljundi vahel.",
             "Opens a window to create a new Audio Link between a mobile device and a base station "
             "input/output.");
}

QString pendingTitle()
{
    return L("Ootel toimingud", "Pending actions");
}

QString pendingTip()
{
    return L(
        "Baasjaam pole neid audio muudatusi veel rakendanud – oota hetk; kui need ei kao, kontrolli seadmete "
        "ühendust.",
        "The base station has not applied these audio changes yet – wait a moment; if they stay, check the "
        "device connections.");
}

QString noLinksTitle()
{
    return L("Linke pole", "No links");
}

QString noLinksText()
{
    return L("Loo esimene link nupuga „Uus link“.", "Create the first link with the “New link” button.");
}

// The count comes from the caller and is printed even when it is 0.
QString outputsTitle(qsizetype count)
{
    return L("Baasjaama väljundid (MIC) – ", "Base station outputs (MIC) – ") + QString::number(count);
}

QString inputsTitle(qsizetype count)
{
    return L("Baasjaama sisendid (IEM) – ", "Base station inputs (IEM) – ") + QString::number(count);
}

QString number(const AudioLink& link)
{
    // Link ids are shown unshifted, unlike port and RF numbers: link 7 is "#7". portLinkText(),
    // the delete texts and rawTip() do the same, so a link has one number everywhere.
    return u'#' + QString::number(link.id);
}

QString directionTip(bool mic)
{
    return mic ? L("MIC link – heli liigub seadmest baasjaama väljundisse.",
                   "MIC link – audio goes from the device to a base station output.")
               : L("IEM link – heli liigub baasjaama sisendist seadme kõrvaklappidesse.",
                   "IEM link – audio goes from a base station input to the device earphones.");
}

// Names follow the order linkRow() collected them in. A link without users gets a placeholder, so
// the cell is not blank.
QString usersText(const LinkRow& row)
{
    if (row.users.isEmpty())
        return L("– seadmeta –", "– no device –");
    QStringList names;
    for (const MobileDevice& device : row.users)
        names << device.name();
    return names.join(QStringLiteral(", "));
}

// Pass whether row.users has entries, so that the tip agrees with what usersText() shows for the
// row.
QString usersTip(bool hasUsers)
{
    if (hasUsers)
        return L("Seade(d), mis seda linki kasutavad.", "Device(s) using this link.");
    return L(
        "Lingil pole seadet – see võtab ajapilusid ilma heli edastamata; määra seade või kustuta link.",
        "The link has no device – it uses time slots without carrying audio; assign a device or delete the "
        "link.");
}

QString portsText(const LinkRow& row)
{
    if (row.ports.isEmpty())
        return L("baasjaama kanal määramata", "no base station channel assigned");
    // The ports are already display texts from StationLinks::ports(), so no number is shifted
    // here.
    return row.ports.join(QStringLiteral(", "));
}

// The flag should come from the same row as portsText(), or tip and cell would contradict each
// other.
QString portsTip(bool hasPorts)
{
    if (hasPorts)
        return L("Baasjaama sisend(id)/väljund(id), mida link kasutab.",
                 "Base station input(s)/output(s) used by the link.");
    return L(
        "Lingile pole määratud baasjaama sisendit/väljundit – heli ei jõua Dante/MADI-sse; määra see Audio "
        "I/O vaates.",
        "No base station input/output is assigned to the link – audio does not reach Dante/MADI; assign "
        "one in Audio I/O.");
}

QString deleteTip(qint64 linkId)
{
    const QString id = QString::number(linkId);
    return L("Kustutab lingi #", "Deletes link #") + id +
           L(" (küsitakse kinnitust); heli selle kaudu lõpeb kohe.",
             " (asks for confirmation); audio over it stops immediately.");
}

QString rawTip(const AudioLink& link)
{
    // Encodes the complete link record on every call, so the tip's size grows with the record.
    return QStringLiteral("Audio Link #") + QString::number(link.id) +
           L(" toorandmed baasjaamast:", " raw data from the base station:") + u'\n' +
           link.json.encoded(true);
}

QString deleteTitle(qint64 linkId)
{
    return L("Kustutada link #", "Delete link #") + QString::number(linkId) + u'?';
}

QString deleteMessage()
{
    return L(
        "Heli selle lingi kaudu lõpeb kohe. Vajadusel eemalda enne link seadmelt ja sisendilt/väljundilt.",
        "Audio over this link stops immediately. If needed, remove the link from the device and "
        "input/output first.");
}

QString deleteConfirm()
{
    return L("Kustuta link", "Delete link");
}

QString deleteCancel()
{
    return L("Loobu", "Cancel");
}

QString portTitle(bool isInput, qint64 portId)
{
    // Input id 4 gives "Input 5". An output's id is handed to outputLabel() without the shift, so
    // that function decides how it is shown.
    return isInput ? L("Sisend ", "Input ") + QString::number(portId + 1) : outputLabel(portId);
}

QString portLinkText(qint64 linkId)
{
    return QStringLiteral("Link #") + QString::number(linkId);
}

QString portLinkTip(qint64 linkId)
{
    // The link id must stay unshifted here as well, to match the number in the link list.
    return L("See kanal kasutab Audio Linki #", "This channel uses Audio Link #") + QString::number(linkId) +
           u'.';
}

QString portFreeText()
{
    return L("vaba", "free");
}

QString portFreeTip()
{
    return L("Kanalil pole linki – see on vaba.", "No link on this channel – it is free.");
}

QString portsMissingText()
{
    // portEntries() returns just a list, from which an absent resource cannot be told from one not
    // loaded yet, so the text names both causes.
    return L("Andmeid pole (ressurss puudub või pole veel loetud).",
             "No data (resource missing or not loaded yet).");
}

} // namespace AudioLinksModel
