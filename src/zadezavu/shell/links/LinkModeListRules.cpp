#include "zadezavu/shell/links/LinkModeListRules.h"

#include "foundation/settings/AppLanguage.h"
#include "zadezavu/shell/audioio/AudioIODefaults.h"

#include <algorithm>

namespace LinkModeListRules {

namespace {

constexpr double kBarWidth = 40;
constexpr double kMargin = 24;

QString percentOf(const LinkMode& mode)
{
    return AudioIODefaults::percentText(mode.slotSharePercent());
}

} // namespace

QList<LinkMode> usable(const QList<LinkMode>& modes, std::optional<qint64> selection)
{
    QList<LinkMode> listed;
    for (const LinkMode& mode : modes)
        if (mode.slots >= 1 || mode.id == selection)
            listed.append(mode);
    return listed;
}

QList<Group> groups(const QList<LinkMode>& usableModes)
{
    Group mono;
    Group stereo{QStringLiteral("Stereo IEM"), {}};
    bool micOnly = false;
    for (const LinkMode& mode : usableModes) {
        micOnly = micOnly || (mode.mic && !mode.iem);
        (mode.channels == 2 ? stereo : mono).modes.append(mode);
    }
    mono.title = micOnly ? QStringLiteral("Mic") : QStringLiteral("Mono IEM");
    QList<Group> shown;
    for (Group* group : {&mono, &stereo})
        if (!group->modes.isEmpty())
            shown.append(*group);
    return shown;
}

std::optional<qint64> fitCount(const LinkMode& mode, std::optional<qint64> rfChannelId,
                               std::optional<qint64> freeSlots)
{
    if (!rfChannelId || !freeSlots)
        return std::nullopt;
    if (mode.slots <= 0)
        return kFitsAny;
    return std::max<qint64>(0, *freeSlots) / mode.slots;
}

QString fitText(std::optional<qint64> count)
{
    if (!count || *count == kFitsAny)
        return QStringLiteral("–");
    if (*count == 0)
        return L("täis", "full");
    return u'+' + QString::number(*count);
}

bool isFull(std::optional<qint64> count)
{
    return count == 0;
}

bool enabled(bool selected, std::optional<qint64> count)
{
    return selected || !count || *count > 0;
}

QString maxText(const LinkMode& mode)
{
    if (mode.slots < 1 || mode.slots > LinkMode::kSlotsPerRFChannel)
        return QStringLiteral("–");
    return QString::number(LinkMode::kSlotsPerRFChannel / mode.slots) + QStringLiteral(" / RF");
}

double barFill(const LinkMode& mode)
{
    const double share = std::clamp(mode.slotSharePercent(), 0.0, 100.0);
    return std::max(mode.slots >= 1 ? 2.0 : 0.0, share * kBarWidth / 100.0);
}

QColor rangeColor(LinkMode::Range range)
{
    switch (range) {
    case LinkMode::Range::reduced: return {255, 149, 0};
    case LinkMode::Range::standard: return {0, 122, 255};
    case LinkMode::Range::extended: return {52, 199, 89};
    case LinkMode::Range::maximum: return {255, 45, 85};
    }
    return {};
}

QString rangeText(const LinkMode& mode)
{
    return mode.slots > 0 ? LinkMode::rangeName(mode.range()) : QStringLiteral("–");
}

QString codecText(const LinkMode& mode)
{
    const QString codec = mode.quality();
    return codec.isEmpty() ? QStringLiteral("–") : codec;
}

QString rowTip(const LinkMode& mode, const QList<LinkMode>& modes, std::optional<qint64> selection,
               bool rowEnabled, std::optional<qint64> rfChannelId, std::optional<qint64> freeSlots)
{
    const QString name = mode.label(modes);
    if (rowEnabled && mode.id == selection)
        return L("Praegu valitud: ", "Currently selected: ") + name + u'.';
    const QString slots = QString::number(mode.slots);
    if (rowEnabled)
        return L("Klõps: vali ", "Click: choose ") + name + L(" – latentsus ", " – latency ") +
               AudioIODefaults::latencyText(mode.latencyMs) + QStringLiteral(", ") + slots +
               L(" ajapilu 128-st (", " of 128 time slots (") + percentOf(mode) +
               L(" RF Channelist).", " of an RF Channel).");
    const QString channel = QString::number(rfChannelId.value_or(0) + 1);
    const QString free = QString::number(freeSlots.value_or(0));
    return name + L(" – ei mahu: RF Channel ", " – does not fit: RF Channel ") + channel +
           L(" on vaba ", " has ") + free +
           L(" ajapilu, režiim vajab ", " time slots free, the mode needs ") + slots +
           L(". Vabasta enne RF Channelil ruumi või vali väiksem režiim.",
             ". Free up the RF Channel first or choose a smaller mode.");
}

QString freeSlotsText(qint64 rfChannelId, qint64 freeSlots)
{
    return QStringLiteral("RF Channel ") + QString::number(rfChannelId + 1) + L(": vaba ", ": ") +
           QString::number(freeSlots) + L(" / 128", " / 128 free");
}

QString freeSlotsTip()
{
    return L("Vabad ajapilud seadme RF Channelil. Režiimid, mis ei mahu, on tuhmid ja neid ei saa valida.",
             "Free time slots on the device's RF Channel. Modes that do not fit are dimmed and cannot be "
             "chosen.");
}

QString noneTip()
{
    return L("Eemaldab selle seadme ühenduse (routingu). Teised sama sisendi/lingi seadmed jäävad alles.",
             "Removes this device's connection (routing). Other devices on the same input/link stay.");
}

QStringList columnTitles()
{
    return {L("Režiim", "Mode"),         L("Latentsus", "Latency"), L("Kodek", "Codec"), L("Ulatus", "Range"),
            L("RF-kasutus", "RF usage"), QStringLiteral("Max"),     L("Mahub", "Fits")};
}

QString maxTip()
{
    return L("Mitu sellist linki mahub ühele RF Channelile.", "How many such links fit on one RF Channel.");
}

QString fitsTip()
{
    return L("Mitu sellist linki mahub veel seadme RF Channelile.",
             "How many more such links fit on the device's RF Channel.");
}

QString closeText()
{
    return L("Sulge", "Close");
}

std::optional<qint64> afterLeave(std::optional<qint64> hovered, qint64 id)
{
    return hovered == id ? std::nullopt : hovered;
}

QString noLinkText(bool planned)
{
    return planned ? L("None (plaan)", "None (plan)") : QStringLiteral("None");
}

QString buttonText(std::optional<qint64> selection)
{
    const std::optional<LinkMode> mode = LinkMode::byId(selection);
    return mode ? mode->shortName() : QStringLiteral("–");
}

std::optional<QColor> buttonDot(std::optional<qint64> selection)
{
    const std::optional<LinkMode> mode = LinkMode::byId(selection);
    return mode ? std::optional<QColor>(rangeColor(mode->range())) : std::nullopt;
}

QString buttonTip(std::optional<qint64> selection, const QList<LinkMode>& modes, bool disabled)
{
    const std::optional<LinkMode> mode = LinkMode::byId(selection);
    if (!mode)
        return L("Link Mode valimata. Klõps avab režiimide nimekirja.",
                 "No Link Mode selected. Click to open the list of modes.");
    const QString summary = QStringList{mode->label(modes), AudioIODefaults::latencyText(mode->latencyMs),
                                        mode->quality(), LinkMode::rangeName(mode->range()), percentOf(*mode)}
                                .join(QStringLiteral(" · "));
    const QString tip = QStringLiteral("Link Mode: ") + summary;
    if (disabled)
        return tip;
    return tip + L(". Klõps avab režiimide nimekirja koos RF-mahuga.",
                   ". Click to open the list of modes with RF capacity.");
}

QSizeF estimatedSize(const QList<LinkMode>& modes, std::optional<qint64> selection, bool hasRfChannel)
{
    return {hasRfChannel ? 560.0 : 500.0, 27.0 * double(usable(modes, selection).size()) + 90.0};
}

Placement place(const QRectF& button, const std::optional<QRectF>& available, const QSizeF& estimated)
{
    if (!available)
        return {};
    const double needHigh = estimated.height() + kMargin;
    const double needWide = estimated.width() + kMargin;
    if (available->bottom() - button.bottom() >= needHigh)
        return {false, Edge::bottom};
    if (button.top() - available->top() >= needHigh)
        return {false, Edge::top};
    if (available->height() < needHigh)
        return {true, Edge::bottom};
    if (available->right() - button.right() >= needWide)
        return {false, Edge::trailing};
    if (button.left() - available->left() >= needWide)
        return {false, Edge::leading};
    return {true, Edge::bottom};
}

QPointF popoverOrigin(Edge edge, const QRectF& button, const QSizeF& size,
                      const std::optional<QRectF>& available)
{
    QPointF at;
    switch (edge) {
    case Edge::bottom: at = {button.left(), button.bottom()}; break;
    case Edge::top: at = {button.left(), button.top() - size.height()}; break;
    case Edge::trailing: at = {button.right(), button.top()}; break;
    case Edge::leading: at = {button.left() - size.width(), button.top()}; break;
    }
    if (!available)
        return at;
    // Along the edge only: across it the placement already found the room.
    if (edge == Edge::bottom || edge == Edge::top)
        at.setX(std::max(available->left(), std::min(at.x(), available->right() - size.width())));
    else
        at.setY(std::max(available->top(), std::min(at.y(), available->bottom() - size.height())));
    return at;
}

} // namespace LinkModeListRules
