#include "links/shure/psm1000/screen/PSMInspectorModel.h"

#include "foundation/settings/AppLanguage.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMFormat.h"
#include "links/shure/psm1000/PSMProtocol.h"
#include "links/shure/psm1000/screen/PSMEnumerate.h"
#include "links/shure/psm1000/screen/PSMScreenRules.h"

#include <QUuid>
#include <climits>
#include <cmath>

namespace {

/// A 1…99 number from a typed text; none for anything else.
std::optional<int> psmGroupNumber(const QString& text, bool trim)
{
    bool ok = false;
    const int n = (trim ? text.trimmed() : text).toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

QString psmTwoDigits(int n)
{
    return QString::asprintf("%02d", n);
}

} // namespace

PSMInspectorModel::PSMInspectorModel(PSM1000Manager& manager, const QSet<QString>& selection)
    : m_manager(manager)
    , m_selection(selection)
{
}

void PSMInspectorModel::clearEdits()
{
    m_edits = {};
}

QList<PSMChannel> PSMInspectorModel::chans() const
{
    QList<PSMChannel> out;
    for (const PSMChannel& c : m_manager.channelOrder().ordered())
        if (m_selection.contains(c.id))
            out.append(c);
    return out;
}

QStringList PSMInspectorModel::hosts() const
{
    QStringList out;
    for (const PSMChannel& c : chans())
        if (!out.contains(c.deviceId))
            out.append(c.deviceId);
    return out;
}

std::optional<PSMChannel> PSMInspectorModel::single() const
{
    const QList<PSMChannel> c = chans();
    return c.size() == 1 ? std::optional<PSMChannel>(c.first()) : std::nullopt;
}

std::optional<QString> PSMInspectorModel::lock(const QDateTime& now) const
{
    if (const std::optional<QString> block = PSM1000Manager::writeBlockReason())
        return block;
    for (const QString& host : hosts()) {
        const std::optional<PSMDevice> device = m_manager.device(host);
        if (!device || !PSMScreenRules::isLive(*device, now))
            return L("Saatja %1 pole ühendatud", "Transmitter %1 is not connected").arg(host);
    }
    return std::nullopt;
}

// ---- apply rules ---------------------------------------------------------------------------------

bool PSMInspectorModel::hasDeviceEdits() const
{
    const Edits& e = m_edits;
    return e.devName || e.chName || e.rfPower || e.rfMute || e.freqKHz || e.gcGroupText || e.gcChanText ||
           e.inLevel || e.txMode || e.lineLevel || !e.devEnum.trimmed().isEmpty() ||
           !e.chEnum.trimmed().isEmpty();
}

bool PSMInspectorModel::hasAppEdits() const
{
    return m_edits.groupChoice || m_edits.zone || m_edits.bandChoice;
}

std::optional<std::pair<int, int>> PSMInspectorModel::gcTarget() const
{
    if (!m_edits.gcGroupText && !m_edits.gcChanText)
        return std::nullopt;
    const std::optional<PSMChannel> channel = single();
    if (!channel)
        return std::nullopt;
    const std::optional<std::pair<int, int>> current = channel->groupChanNumbers();
    const QString groupText =
        m_edits.gcGroupText.value_or(current ? psmTwoDigits(current->first) : QString());
    const QString chanText = m_edits.gcChanText.value_or(current ? psmTwoDigits(current->second) : QString());
    const std::optional<int> group = psmGroupNumber(groupText, true);
    const std::optional<int> chan = psmGroupNumber(chanText, true);
    if (!group || !chan || *group < 1 || *group > 99 || *chan < 1 || *chan > 99)
        return std::nullopt;
    if (current && current->first == *group && current->second == *chan)
        return std::nullopt;
    return std::pair{*group, *chan};
}

bool PSMInspectorModel::gcSameAsCurrent(const std::optional<std::pair<int, int>>& current) const
{
    if (!current || !m_edits.gcGroupText || !m_edits.gcChanText)
        return false;
    const std::optional<int> group = psmGroupNumber(*m_edits.gcGroupText, false);
    const std::optional<int> chan = psmGroupNumber(*m_edits.gcChanText, false);
    return group && chan && *group == current->first && *chan == current->second;
}

bool PSMInspectorModel::canApply(const QDateTime& now) const
{
    const std::optional<QString> locked = lock(now);
    if ((m_edits.gcGroupText || m_edits.gcChanText) && !gcTarget() && !locked) {
        const std::optional<PSMChannel> channel = single();
        if (!gcSameAsCurrent(channel ? channel->groupChanNumbers() : std::nullopt))
            return false;
    }
    if (hasAppEdits())
        return true;
    return hasDeviceEdits() && !locked;
}

QString PSMInspectorModel::applyTip(const QDateTime& now) const
{
    if (const std::optional<QString> locked = lock(now); locked && hasDeviceEdits())
        return *locked +
               L(" – rakenduvad ainult programmisisesed muudatused", " – only app-side changes are applied");
    return L(
        "Saadab muudatused seadmesse (Ctrl+Enter); sagedus, Group/Channel, RF võimsus ja RF mute küsivad "
        "kinnitust",
        "Sends the changes to the device (Ctrl+Return); frequency, group/channel, RF power and RF mute ask "
        "for "
        "confirmation");
}

bool PSMInspectorModel::asksFirst(const QDateTime& now) const
{
    const bool radio = m_edits.rfPower || m_edits.rfMute || m_edits.freqKHz || gcTarget();
    return radio && !lock(now);
}

QString PSMInspectorModel::confirmTitle() const
{
    if (m_edits.freqKHz || gcTarget())
        return L("Muuta saatja sagedust?", "Change the transmitter frequency?");
    return L("Rakendada RF muudatused?", "Apply RF changes?");
}

QString PSMInspectorModel::confirmButton() const
{
    if (m_edits.freqKHz || gcTarget())
        return L("Muuda", "Change");
    return L("Rakenda", "Apply");
}

QStringList PSMInspectorModel::changeSummary(const PSMTVRaster& raster) const
{
    QStringList lines;
    const QList<PSMChannel> selected = chans();
    if (selected.size() >= 2)
        lines << L("Kehtib: %1 kanalit", "Applies to: %1 channels").arg(selected.size());
    if (m_edits.freqKHz) {
        const double mhz = *m_edits.freqKHz / 1000.0;
        const int tv = raster ? raster(mhz).number : 0;
        lines << L("Sagedus: ", "Frequency: ") + PSMFormat::mhz(*m_edits.freqKHz) +
                     QStringLiteral(" MHz (TV ") + QString::number(tv) + u')';
        if (selected.size() == 1)
            if (const std::optional<QString> warning =
                    m_manager.bandRules().powerWarning(selected.first(), *m_edits.freqKHz, m_edits.rfPower))
                lines << *warning;
    }
    if (const std::optional<std::pair<int, int>> target = gcTarget())
        lines << QStringLiteral("Group / Channel: G") + psmTwoDigits(target->first) +
                     QStringLiteral(" · Ch") + psmTwoDigits(target->second) +
                     L(" (sagedus selgub saatja vastusest)",
                       " (the frequency is read back from the transmitter)");
    if (m_edits.rfPower)
        lines << QStringLiteral("RF power: ") + PSMProtocol::rfPowerLabel(*m_edits.rfPower);
    if (m_edits.rfMute)
        lines << QStringLiteral("RF mute: ") + (*m_edits.rfMute
                                                    ? L("Enabled – saatja lõpetab kiirgamise",
                                                        "Enabled – the transmitter stops transmitting")
                                                    : L("Disabled – saatja hakkab kiirgama",
                                                        "Disabled – the transmitter starts transmitting"));
    if (m_edits.freqKHz || gcTarget()) {
        lines << QString();
        lines << L(
            "Taskuvastuvõtja ei häälestu automaatselt ümber – esineja jääb heliga ühenduseta, kuni "
            "vastuvõtja sünkroniseeritakse saatja IR-aknas uuesti. Muuda?",
            "The bodypack does not retune automatically – the performer has no audio until the receiver is "
            "re-synced at the transmitter’s IR window. Change?");
    }
    return lines;
}

void PSMInspectorModel::applyNow(const QDateTime& now)
{
    const QList<PSMChannel> selected = chans();
    const QStringList ids = [&] {
        QStringList out;
        for (const PSMChannel& c : selected)
            out.append(c.id);
        return out;
    }();
    const QStringList selectedHosts = hosts();
    const Edits e = m_edits;

    if (e.groupChoice) {
        const QUuid id(*e.groupChoice);
        m_manager.channelGroups().setGroup(id.isNull() ? std::nullopt : std::optional<QUuid>(id), ids);
    }
    if (e.zone)
        m_manager.zones().set(*e.zone, ids);
    if (e.bandChoice && selectedHosts.size() == 1) {
        const QString host = selectedHosts.first();
        if (!e.bandChoice->isEmpty()) {
            m_manager.bandRules().setManualBand(*e.bandChoice, host);
            PSMBandOffer offer{*e.bandChoice, {}, {}};
            QStringList names;
            for (const PSMDevice& d : m_manager.devices()) {
                if (d.id == host || m_manager.bandRules().manualBands().contains(d.id))
                    continue;
                offer.hosts.append(d.id);
                names.append(d.displayName());
            }
            offer.names = names.join(QStringLiteral(", "));
            if (!offer.hosts.isEmpty())
                m_bandOffer = offer;
        } else {
            m_manager.bandRules().setManualBand(std::nullopt, host);
        }
    }
    if (lock(now)) {
        clearEdits();
        return;
    }

    // Names: numbering wins over a plain name.
    if (!e.devEnum.trimmed().isEmpty()) {
        const QStringList names = PSMEnumerate::names(e.devEnum.trimmed(), selectedHosts.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            m_manager.channelWrites().setDeviceName(selectedHosts[i], names[i]);
    } else if (e.devName && selectedHosts.size() == 1) {
        m_manager.channelWrites().setDeviceName(selectedHosts.first(), *e.devName);
    }
    if (!e.chEnum.trimmed().isEmpty()) {
        const QStringList names = PSMEnumerate::names(e.chEnum.trimmed(), selected.size());
        for (qsizetype i = 0; i < names.size(); ++i)
            if (selected[i].name != names[i])
                m_manager.channelWrites().setName(selected[i], names[i]);
    } else if (e.chName) {
        for (const PSMChannel& c : selected)
            if (c.name != *e.chName)
                m_manager.channelWrites().setName(c, *e.chName);
    }

    for (const PSMChannel& c : selected) {
        if (e.rfPower && c.rfPowerMW != e.rfPower)
            m_manager.channelWrites().setRFPower(c, *e.rfPower);
        if (e.rfMute && c.rfMute != e.rfMute)
            m_manager.channelWrites().setRFMute(c, *e.rfMute);
        if (e.txMode && c.txMode != e.txMode)
            m_manager.channelWrites().setTxMode(c, *e.txMode);
        if (e.lineLevel && c.lineLevel != e.lineLevel)
            m_manager.channelWrites().setLineLevel(c, *e.lineLevel);
        if (e.inLevel && c.inputLevelDb != e.inLevel)
            m_manager.channelWrites().setInputLevel(c, *e.inLevel);
    }
    if (e.freqKHz && selected.size() == 1 && selected.first().frequencyKHz != e.freqKHz) {
        m_manager.channelWrites().setFrequency(selected.first(), *e.freqKHz);
        clearEdits();
        return;
    }
    if (const std::optional<std::pair<int, int>> target = gcTarget(); target && selected.size() == 1)
        m_manager.channelWrites().setGroupChannel(selected.first(), target->first, target->second);
    clearEdits();
}

void PSMInspectorModel::acceptBandOffer()
{
    if (!m_bandOffer)
        return;
    const PSMBandOffer offer = *m_bandOffer;
    m_bandOffer.reset();
    for (const QString& host : offer.hosts)
        m_manager.bandRules().setManualBand(offer.code, host);
}

// ---- edits ---------------------------------------------------------------------------------------

std::optional<QString> PSMInspectorModel::clampName(const std::optional<QString>& text, bool* toast)
{
    if (toast)
        *toast = false;
    if (!text || text->size() <= kMaxName)
        return text;
    if (toast)
        *toast = text->size() >= 10;
    return text->left(kMaxName);
}

bool PSMInspectorModel::typeDeviceName(const QString& text)
{
    bool toast = false;
    const QString clamped = *clampName(text, &toast);
    const QStringList h = hosts();
    const std::optional<PSMDevice> device = h.size() == 1 ? m_manager.device(h.first()) : std::nullopt;
    const QString current = device ? device->deviceName : QString();
    m_edits.devName = clamped == current ? std::nullopt : std::optional<QString>(clamped);
    return toast;
}

bool PSMInspectorModel::typeDeviceEnum(const QString& text)
{
    bool toast = false;
    m_edits.devEnum = clampName(text, &toast).value_or(QString());
    return toast;
}

bool PSMInspectorModel::typeChannelName(const QString& text)
{
    bool toast = false;
    const QString clamped = *clampName(text, &toast);
    const std::optional<QString> common = commonName();
    m_edits.chName = common == clamped ? std::nullopt : std::optional<QString>(clamped);
    return toast;
}

bool PSMInspectorModel::typeChannelEnum(const QString& text)
{
    bool toast = false;
    m_edits.chEnum = clampName(text, &toast).value_or(QString());
    return toast;
}

void PSMInspectorModel::pickGroup(const std::optional<QString>& value)
{
    m_edits.groupChoice = !value || value == commonGroup() ? std::nullopt : value;
}

void PSMInspectorModel::pickPower(std::optional<int> mW)
{
    m_edits.rfPower = !mW || mW == sharedPower() ? std::nullopt : mW;
}

void PSMInspectorModel::pickMute(std::optional<bool> on)
{
    m_edits.rfMute = !on || on == sharedMute() ? std::nullopt : on;
}

void PSMInspectorModel::freqSet()
{
    m_edits.gcGroupText.reset();
    m_edits.gcChanText.reset();
}

std::optional<QString> PSMInspectorModel::enterFrequency(double mhz)
{
    const std::optional<PSMChannel> channel = single();
    if (!channel)
        return std::nullopt;
    // Refused before rounding: "inf", "nan" or a huge entry fits no frequency.
    const std::optional<int> rounded = PSMFormat::kHz(mhz);
    if (!rounded)
        return L("Sagedus pole lubatud: %1", "Frequency not allowed: %1").arg(QString::number(mhz));
    const int kHz = *rounded;
    if (const std::optional<QString> problem = m_manager.bandRules().frequencyProblem(*channel, kHz))
        return problem;
    if (channel->frequencyKHz == kHz) {
        m_edits.freqKHz.reset();
    } else {
        m_edits.freqKHz = kHz;
        freqSet();
    }
    return std::nullopt;
}

void PSMInspectorModel::editGroupChannel(const std::optional<QString>& group,
                                         const std::optional<QString>& channel)
{
    const std::optional<PSMChannel> one = single();
    const std::optional<std::pair<int, int>> current = one ? one->groupChanNumbers() : std::nullopt;
    const auto digits = [](const QString& text) {
        QString out;
        for (const QChar c : text)
            if (c >= u'0' && c <= u'9' && out.size() < 2)
                out.append(c);
        return out;
    };
    if (group) {
        m_edits.gcGroupText = digits(*group);
        if (!m_edits.gcChanText)
            m_edits.gcChanText = current ? psmTwoDigits(current->second) : QString();
    }
    if (channel) {
        m_edits.gcChanText = digits(*channel);
        if (!m_edits.gcGroupText)
            m_edits.gcGroupText = current ? psmTwoDigits(current->first) : QString();
    }
    m_edits.freqKHz.reset();
}

void PSMInspectorModel::pickBand(const QString& code)
{
    const QStringList h = hosts();
    const QString manual = h.size() == 1 ? m_manager.bandRules().manualBands().value(h.first()) : QString();
    m_edits.bandChoice = code == manual ? std::nullopt : std::optional<QString>(code);
}

void PSMInspectorModel::commitInputLevel(double dB)
{
    // "inf", "nan" or "1e20" is no level anyone meant: refused rather than clamped to an end.
    if (!std::isfinite(dB) || std::abs(dB) > double(INT_MAX))
        return;
    const int r = std::clamp(int(std::lround(dB)), -67, 0);
    m_edits.inLevel = sharedInputLevel() == r ? std::nullopt : std::optional<int>(r);
}

void PSMInspectorModel::stepInputLevel(int by)
{
    const std::optional<int> base = m_edits.inLevel ? m_edits.inLevel : sharedInputLevel();
    if (!base)
        return;
    const int r = std::clamp(*base + by, -67, 0);
    m_edits.inLevel = sharedInputLevel() == r ? std::nullopt : std::optional<int>(r);
}

void PSMInspectorModel::pickTxMode(std::optional<int> mode)
{
    m_edits.txMode = !mode || mode == sharedTxMode() ? std::nullopt : mode;
}

void PSMInspectorModel::pickLineLevel(std::optional<int> level)
{
    m_edits.lineLevel = !level || level == sharedLineLevel() ? std::nullopt : level;
}

void PSMInspectorModel::typeZone(const QString& text)
{
    const std::optional<QString> common = commonZone();
    m_edits.zone = common == text ? std::nullopt : std::optional<QString>(text);
}

void PSMInspectorModel::clearZone()
{
    m_edits.zone = commonZone() == QString() ? std::nullopt : std::optional<QString>(QString());
}

// ---- shared values -------------------------------------------------------------------------------

std::optional<QString> PSMInspectorModel::commonName() const
{
    const QList<PSMChannel> c = chans();
    if (c.isEmpty())
        return std::nullopt;
    for (const PSMChannel& ch : c)
        if (ch.name != c.first().name)
            return std::nullopt;
    return c.first().name;
}

std::optional<QString> PSMInspectorModel::commonGroup() const
{
    std::optional<QString> common;
    for (const PSMChannel& c : chans()) {
        const std::optional<PSMGroup> g = m_manager.channelGroups().group(c.id);
        const QString key = g ? g->id.toString(QUuid::WithoutBraces) : QString();
        if (common && *common != key)
            return std::nullopt;
        common = key;
    }
    return common;
}

std::optional<QString> PSMInspectorModel::commonZone() const
{
    std::optional<QString> common;
    for (const PSMChannel& c : chans()) {
        const QString zone = m_manager.zones().zones().value(c.id);
        if (common && *common != zone)
            return std::nullopt;
        common = zone;
    }
    return common;
}

std::optional<int> PSMInspectorModel::sharedPower() const
{
    return PSMScreenRules::sharedValue(chans(), &PSMChannel::rfPowerMW);
}

std::optional<bool> PSMInspectorModel::sharedMute() const
{
    return PSMScreenRules::sharedValue(chans(), &PSMChannel::rfMute);
}

std::optional<int> PSMInspectorModel::sharedInputLevel() const
{
    return PSMScreenRules::sharedValue(chans(), &PSMChannel::inputLevelDb);
}

std::optional<int> PSMInspectorModel::sharedTxMode() const
{
    return PSMScreenRules::sharedValue(chans(), &PSMChannel::txMode);
}

std::optional<int> PSMInspectorModel::sharedLineLevel() const
{
    return PSMScreenRules::sharedValue(chans(), &PSMChannel::lineLevel);
}

QList<int> PSMInspectorModel::powerChoices() const
{
    QList<int> choices = m_manager.bandRules().rfPowerOptions(chans());
    if (const std::optional<int> current = sharedPower(); current && !choices.contains(*current))
        choices.append(*current);
    std::ranges::sort(choices);
    return choices;
}

bool PSMInspectorModel::powerFixed() const
{
    for (const QString& host : hosts())
        if (m_manager.bandRules().rfPowerFixedHosts().contains(host))
            return true;
    return false;
}

void PSMInspectorModel::allowPowerAgain()
{
    m_manager.bandRules().allowRFPower(hosts());
}

// ---- texts ---------------------------------------------------------------------------------------

QString PSMInspectorModel::title() const
{
    const qsizetype n = chans().size();
    if (n < 2)
        return L("Inspektor", "Inspector");
    return L("Ühised seaded · %1 kanalit", "Common properties · %1 channels").arg(n);
}

QString PSMInspectorModel::channelNames() const
{
    QStringList names;
    for (const PSMChannel& c : chans())
        names.append(c.displayName());
    return names.join(QStringLiteral(", "));
}

PSMInspectorModel::ConnectionLine PSMInspectorModel::connection(const std::optional<PSMDevice>& device,
                                                                const QDateTime& now)
{
    if (device && PSMScreenRules::isLive(*device, now))
        return {Dot::green, L("Ühendatud (TCP 2202)", "Connected (TCP 2202)")};
    if (device && device->error)
        return {Dot::orange, *device->error};
    return {Dot::grey, L("Ühendamata", "Not connected")};
}

QString PSMInspectorModel::channelPlaces() const
{
    QStringList places;
    for (const PSMChannel& c : chans())
        places.append(PSMScreenRules::transmitterName(m_manager.device(c.deviceId), c.deviceId) +
                      QStringLiteral(" CH") + QString::number(c.index));
    return places.join(QStringLiteral(", "));
}

std::pair<int, int> PSMInspectorModel::frequencyRange() const
{
    const std::optional<PSMChannel> channel = single();
    if (!channel)
        return {PSMBandRules::kMinKHz, PSMBandRules::kMaxKHz};
    if (const std::optional<PSMBand> band = m_manager.bandRules().band(channel->deviceId))
        return {band->minKHz(), band->maxKHz()};
    if (!channel->frequencyKHz)
        return {PSMBandRules::kMinKHz, PSMBandRules::kMaxKHz};
    const int low =
        std::max(PSMBandRules::kMinKHz, *channel->frequencyKHz - PSMBandRules::kUnknownBandWindowKHz);
    const int high =
        std::min(PSMBandRules::kMaxKHz, *channel->frequencyKHz + PSMBandRules::kUnknownBandWindowKHz);
    if (low >= high)
        return {PSMBandRules::kMinKHz, PSMBandRules::kMaxKHz};
    return {low, high};
}

PSMInspectorModel::BandEntries PSMInspectorModel::bandEntries() const
{
    BandEntries entries;
    const QStringList h = hosts();
    const std::optional<PSMDevice> device = h.size() == 1 ? m_manager.device(h.first()) : std::nullopt;
    const std::optional<PSMBand> reported = PSMBand::find(device ? device->reportedBand : std::nullopt);
    entries.automatic =
        reported ? L("Automaatne (%1)", "Automatic (%1)").arg(reported->code) : L("Teadmata", "Unknown");
    QList<int> frequencies;
    if (device)
        for (const PSMChannel& c : device->channels)
            if (c.frequencyKHz)
                frequencies.append(*c.frequencyKHz);
    for (const PSMBand& band : PSMBand::all()) {
        bool fits = !frequencies.isEmpty() && !band.ranges.isEmpty();
        for (const int f : frequencies) {
            bool inside = false;
            for (const PSMBandRange& r : band.ranges)
                inside = inside || (r.minKHz <= f && f <= r.maxKHz);
            fits = fits && inside;
        }
        (fits ? entries.fitting : entries.others).append(band);
    }
    return entries;
}

QString PSMInspectorModel::bandLabel(const PSMBand& band)
{
    QStringList powers;
    for (const int p : band.powers())
        powers.append(QString::number(p));
    return band.code + QStringLiteral(" · ") + band.rangeText() + QStringLiteral(" · ") + powers.join(u'/') +
           QStringLiteral(" mW");
}

std::optional<PSMBand> PSMInspectorModel::previewBand() const
{
    const QStringList h = hosts();
    if (h.size() != 1)
        return std::nullopt;
    const QString code = m_edits.bandChoice.value_or(m_manager.bandRules().manualBands().value(h.first()));
    if (!code.isEmpty())
        return PSMBand::find(code);
    return m_manager.bandRules().band(h.first());
}

QString PSMInspectorModel::meterRateText(const QList<PSMChannel>& c)
{
    if (const std::optional<int> rate = PSMScreenRules::sharedValue(c, &PSMChannel::meterRateMs))
        return *rate == 0 ? L("väljas (0)", "off (0)") : QString::number(*rate) + QStringLiteral(" ms");
    for (const PSMChannel& ch : c)
        if (ch.meterRateMs)
            return QStringLiteral("—");
    return QStringLiteral("–");
}

QString PSMInspectorModel::calibrationText(const std::optional<PSMMeterCalibration>& cal)
{
    if (!cal)
        return L("Kalibreerimata – ≈ dBFS oletatud 24-bitise skaala järgi",
                 "Uncalibrated – ≈ dBFS from an assumed 24-bit scale");
    const QString mode = cal->linear.value_or(false) ? L("lineaarne", "linear") : QStringLiteral("dB");
    return L("Kalibreeritud (", "Calibrated (") + mode + L("), vaikus ", "), silence ") +
           PSMFormat::raw(cal->rawAtSilence) + QStringLiteral(", ") + QString::asprintf("%.0f", cal->refDb) +
           QStringLiteral(" dB = ") + PSMFormat::raw(cal->rawAtRef);
}

QList<QPointF> PSMInspectorModel::historyPoints(QStringView side, const QDateTime& now) const
{
    const std::optional<PSMChannel> channel = single();
    if (!channel)
        return {};
    QList<QPointF> points;
    for (const PSMMeterSample& s : m_manager.meters().history(channel->id, kHistorySeconds)) {
        const std::optional<double> level = m_manager.meters().level(s.raw);
        if (s.side != side || !level)
            continue;
        const double x = 1 - s.at.msecsTo(now) / 1000.0 / kHistorySeconds;
        const double y = std::clamp((*level + 60) / 60, 0.0, 1.0);
        points.append({x, y});
    }
    return points;
}
