/*
 * Reads, checks and writes the default link modes and formats mode details as text. Raw settings
 * come from storedInteger(), and effective() replaces an id its list does not offer.
 * fixStoredIEMModes() then stores the replacement, so later reads of the raw settings agree with
 * what is used.
 */
#include "zadezavu/shell/audioio/AudioIODefaults.h"

#include "platform/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace AudioIODefaults {

namespace {

QList<LinkMode> iemModesOfWidth(bool stereo)
{
    QList<LinkMode> list;
    // Width is the channel count: two channels are stereo, anything else lands in the mono list.
    for (const LinkMode& mode : LinkMode::iemModes())
        if ((mode.channels == 2) == stereo)
            list.append(mode);
    return list;
}

std::optional<qint64> storedInteger(const char* key)
{
    const UserDefaults& defaults = UserDefaults::standard();
    const QString name = QString::fromLatin1(key);
    // Tested separately so a key never stored stays distinct from a stored 0.
    if (!defaults.contains(name))
        return std::nullopt;
    return defaults.integer(name);
}

void storeIfDifferent(const char* key, qint64 value, qint64 start)
{
    // A missing key counts as its start value, so an untouched default is not written out; a
    // stored value is replaced only when it differs.
    if (storedInteger(key).value_or(start) != value)
        UserDefaults::standard().set(QString::fromLatin1(key), value);
}

} // namespace

QList<LinkMode> iemMonoModes()
{
    return iemModesOfWidth(false);
}

QList<LinkMode> iemStereoModes()
{
    return iemModesOfWidth(true);
}

qint64 effective(const QList<LinkMode>& modes, std::optional<qint64> stored, qint64 preferred)
{
    if (modes.isEmpty())
        return preferred;
    const auto offers = [&modes](qint64 id) {
        return std::any_of(modes.cbegin(), modes.cend(), [id](const LinkMode& m) { return m.id == id; });
    };
    // A stored 4 is a mono id, so the stereo list refuses it and the preferred 7 is used instead.
    // The first entry serves only when neither id is offered.
    if (stored && offers(*stored))
        return *stored;
    if (offers(preferred))
        return preferred;
    return modes.first().id;
}

qint64 defaultMicMode()
{
    return storedInteger(kMicKey).value_or(kMicStart);
}

std::optional<qint64> storedIEMMode()
{
    return storedInteger(kIEMKey);
}

std::optional<qint64> storedIEMStereoMode()
{
    return storedInteger(kIEMStereoKey);
}

void setDefaultMicMode(qint64 id)
{
    UserDefaults::standard().set(QString::fromLatin1(kMicKey), id);
}

void setDefaultIEMMode(qint64 id)
{
    UserDefaults::standard().set(QString::fromLatin1(kIEMKey), id);
}

void setDefaultIEMStereoMode(qint64 id)
{
    UserDefaults::standard().set(QString::fromLatin1(kIEMStereoKey), id);
}

qint64 effectiveIEMMono()
{
    // A setting never stored reads as its start value, which the list offers.
    return effective(iemMonoModes(), storedIEMMode().value_or(kIEMMonoStart), kIEMMonoStart);
}

qint64 effectiveIEMStereo()
{
    return effective(iemStereoModes(), storedIEMStereoMode().value_or(kIEMStereoStart), kIEMStereoStart);
}

void fixStoredIEMModes()
{
    // The two keys are corrected independently, so a valid mono choice survives an invalid stereo
    // one.
    storeIfDifferent(kIEMKey, effectiveIEMMono(), kIEMMonoStart);
    storeIfDifferent(kIEMStereoKey, effectiveIEMStereo(), kIEMStereoStart);
}

QString percentText(double percent)
{
    // Infinity and NaN are caught first because converting them to qint64 below would be
    // undefined.
    if (!std::isfinite(percent))
        return QStringLiteral("– %");
    // The limit is tested before rounding, so 0.97 shows as "1.0 %" while 1 shows as "1 %" and
    // 12.5 as "13 %".
    if (percent < 1)
        return QString::asprintf("%.1f %%", percent);
    return QString::number(qint64(std::round(percent))) + QStringLiteral(" %");
}

QString latencyText(double latencyMs)
{
    // NaN fails the comparison as well and shows the dash.
    return latencyMs > 0 ? QString::asprintf("%.1f ms", latencyMs) : QStringLiteral("–");
}

std::optional<QString> modeSummary(std::optional<qint64> id)
{
    const std::optional<LinkMode> mode = LinkMode::byId(id);
    if (!mode)
        return std::nullopt;
    return QStringList{latencyText(mode->latencyMs), mode->quality(), LinkMode::rangeName(mode->range()),
                       percentText(mode->slotSharePercent())}
        .join(QStringLiteral(" · "));
}

} // namespace AudioIODefaults
