#include "zadezavu/shell/devices/GroupIEMRules.h"

#include "foundation/kit/BalanceText.h"
#include "foundation/kit/KeyNames.h"
#include "foundation/settings/AppLanguage.h"
#include "zadezavu/shell/bulk/CommonSettingsLogic.h"
#include "zadezavu/shell/settings/HeadphoneLimits.h"
#include "zadezavu/store/StationLinks.h"
#include "zadezavu/store/StationLookups.h"
#include "zadezavu/store/StationWrites.h"

namespace GroupIEMRules {

namespace {

const QString kBalanceKey = QStringLiteral("headphoneBalance");

} // namespace

const QList<NumberRow>& numberRows()
{
    static const QList<NumberRow> rows{
        {kBalanceKey, QStringLiteral("Balance"), -100, 100, 1, HeadphoneLimits::balancePresets(), true},
        {QStringLiteral("headphoneVolumeMin"), QStringLiteral("Volume Min"), HeadphoneLimits::kMute,
         HeadphoneLimits::kTop, 0.5, HeadphoneLimits::minPresets(), false},
        {QStringLiteral("headphoneVolumeMax"), QStringLiteral("Volume Max"), HeadphoneLimits::kMute,
         HeadphoneLimits::kTop, 0.5, HeadphoneLimits::maxPresets(), false},
    };
    return rows;
}

QList<Choice> phonesChoices()
{
    return {{QStringLiteral("Standard"), JSONValue(false)},
            {QStringLiteral("Balanced mono"), JSONValue(true)}};
}

QList<MobileDevice> live(const StationRead& store, const QList<MobileDevice>& devices)
{
    QList<MobileDevice> out;
    for (const MobileDevice& device : devices)
        if (std::optional<MobileDevice> now = StationLookups::device(store, device.id))
            out.append(std::move(*now));
    return out;
}

std::optional<double> currentValue(const std::optional<JSONValue>& common)
{
    return common ? common->doubleValue() : std::nullopt;
}

QString valueText(const QString& key, double value)
{
    return key == kBalanceKey ? BalanceText::of(value) : HeadphoneLimits::volumeText(value);
}

QString presetTitle(const QString& key, double preset)
{
    return key == kBalanceKey && preset == 0 ? QStringLiteral("Center") : valueText(key, preset);
}

QString rowTip(const QString& label, const QString& valueText, const std::optional<QString>& readOnlyReason)
{
    const QString head = label + QStringLiteral(": ") + valueText;
    if (readOnlyReason)
        return head + L(" – muuta ei saa: ", " – can’t be changed: ") + *readOnlyReason;
    const QString alt = KeyNames::alt();
    return head + QStringLiteral(" – ") +
           L(QStringLiteral("topeltklõps numbril = trüki väärtus (%1 või Δ ees = suhteline)").arg(alt),
             QStringLiteral("double-click the number to type a value (%1 or a leading Δ = relative)")
                 .arg(alt));
}

QString stepTip(const QString& label, bool up)
{
    const QString shift = KeyNames::shift();
    if (up)
        return label + L(QStringLiteral(": kõigil üks samm üles (%1 = 10)").arg(shift),
                         QStringLiteral(": one step up on all (%1 = 10)").arg(shift));
    return label + L(QStringLiteral(": kõigil üks samm alla (%1 = 10)").arg(shift),
                     QStringLiteral(": one step down on all (%1 = 10)").arg(shift));
}

double stepChange(double direction, bool shift, double step)
{
    return direction * step * (shift ? 10 : 1);
}

QString title(qsizetype members)
{
    return L("IEM seaded – ", "IEM settings – ") + QString::number(members) + QStringLiteral(" SEK");
}

QString lockLine(const QString& reason)
{
    return L("Muuta ei saa: ", "Can’t change: ") + reason;
}

QString helpLine()
{
    return L(
        "„—“ = väärtused erinevad. ▲▼ muudab kõiki suhteliselt, kiirvalik ja trükitud arv seavad kõigile "
        "sama väärtuse.",
        "“—” = values differ. ▲▼ changes all relatively; presets and typed numbers set the same value on "
        "all.");
}

QString phonesTip(const QString& current)
{
    return QStringLiteral("Phones Output: ") + current +
           L(" – Balanced mono jäetakse vahele stereolingiga SEK-idel",
             " – Balanced mono is skipped on SEKs with a stereo link");
}

bool hasStereoLink(const StationRead& store, const MobileDevice& device)
{
    const JSONValue* ref = device.json.member(QStringLiteral("iemAudiolinkId"));
    const std::optional<qint64> id = ref ? ref->intValue() : std::nullopt;
    if (!id || *id < 0)
        return false;
    const std::optional<AudioLink> link = StationLookups::audioLink(store, *id);
    if (!link)
        return false;
    const std::optional<LinkMode> mode = StationLinks::linkMode(*link);
    return mode && mode->channels == 2;
}

QList<MobileDevice> phonesTargets(const StationRead& store, bool balanced, const QList<MobileDevice>& members)
{
    if (!balanced)
        return members;
    QList<MobileDevice> targets;
    for (const MobileDevice& device : members)
        if (!hasStereoLink(store, device))
            targets.append(device);
    return targets;
}

QString skippedSuffix(qsizetype skipped)
{
    if (skipped < 1)
        return {};
    return QStringLiteral(" · ") + QString::number(skipped) +
           L(" stereolingiga SEK-i jäeti vahele", " SEKs with a stereo link skipped");
}

QCoro::Task<QString> commit(QPointer<StationWrites> writes, NumberRow row, double number, bool relative,
                            QList<MobileDevice> members)
{
    if (relative)
        co_return co_await CommonSettingsLogic::applyRelative(writes, row.key, number, row.lower, row.upper,
                                                              members);
    co_return co_await CommonSettingsLogic::apply(writes, row.key, JSONValue(number), members);
}

QCoro::Task<QString> setPhones(QPointer<StationWrites> writes, bool balanced, QList<MobileDevice> members)
{
    if (!writes)
        co_return QString();
    const QList<MobileDevice> targets = phonesTargets(writes->read(), balanced, members);
    const qsizetype skipped = members.size() - targets.size();
    const QString text = co_await CommonSettingsLogic::apply(writes, QString::fromLatin1(kPhonesKey),
                                                             JSONValue(balanced), targets);
    co_return text + skippedSuffix(skipped);
}

} // namespace GroupIEMRules
