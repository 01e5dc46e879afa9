/*
 * Turns a channel's readings into finished texts, values and flags, so that the strip only has to
 * draw them. The antenna code feeds three results: the meter's label, its active flag and its tip.
 */
#include "ui/families/ulxd/ULXStripState.h"

#include "foundation/settings/AppLanguage.h"

QString ULXStripState::antennaTip(const QString& antenna)
{
    if (antenna == QLatin1String("AX"))
        return L("antenn A", "antenna A");
    if (antenna == QLatin1String("XB"))
        return L("antenn B", "antenna B");
    if (antenna == QLatin1String("AB"))
        return L("antennid A ja B", "antennas A and B");
    if (antenna == QLatin1String("XX"))
        return L("signaali pole", "no signal");
    return QStringLiteral("–");
}

// "XX" has no case of its own and falls through to "RF", as an unreported antenna does.
QString ULXStripState::antennaLabel(const QString& antenna)
{
    if (antenna == QLatin1String("AX"))
        return QStringLiteral("A");
    if (antenna == QLatin1String("XB"))
        return QStringLiteral("B");
    if (antenna == QLatin1String("AB"))
        return QStringLiteral("AB");
    return QStringLiteral("RF");
}

QString ULXStripState::heightKey(StripSize size)
{
    return ShureStripParts::heightKey(QStringLiteral("ulxd"), size);
}

ULXStripState ULXStripState::of(const ULXChannel& channel, const std::optional<ULXDevice>& receiver,
                                const QDateTime& now)
{
    ULXStripState s;
    // The reference selects the base part of s, so the assignment fills the shared head and leaves
    // the ULX-D fields alone.
    ShureStripHead& head = s;
    // Interference and the encryption warning are merged into one flag. The lambda reads tx.type
    // without a check, so it must be called only for a transmitter whose type is reported.
    head = ShureStripParts::head(channel, receiver, now, channel.interference || channel.encryptionWarning,
                                 [](const ULXTransmitter& tx) { return tx.type->endsWith(u'2'); });
    s.groupChannel = channel.groupChanText();

    s.rf.value = channel.rfDbm;
    s.rf.label = antennaLabel(channel.antenna);
    // With no antenna reported, active keeps its default; "XX" makes it false, "AX" true.
    if (!channel.antenna.isEmpty())
        s.rf.active = channel.antenna != QLatin1String("XX");
    s.rf.tip = L("RF tase ", "RF level ") + ShureStripParts::levelText(channel.rfDbm, " dBm") +
               QStringLiteral(" · ") + antennaTip(channel.antenna);
    s.audio.value = channel.audioDbfs;
    s.audio.label = QStringLiteral("AF");
    s.audio.tip = QStringLiteral("AF ") + ShureStripParts::levelText(channel.audioDbfs, " dBFS");
    // A level of -0.5 clips, exactly -1.0 does not, and a missing level never does.
    s.clip = channel.audioDbfs && *channel.audioDbfs > -1.0;
    return s;
}
