#include "links/shure/psm1000/screen/PSMRequests.h"

#include "foundation/data/TextBlanks.h"
#include "foundation/settings/AppLanguage.h"
#include "links/shure/common/PSMParse.h"
#include "links/shure/psm1000/PSM1000Manager.h"
#include "links/shure/psm1000/PSMProtocol.h"

PSMSheetRequest PSMSheetRequest::make(Kind kind, const QSet<QString>& channelIds)
{
    return {QUuid::createUuid(), channelIds, kind};
}

QString PSMSheetRequest::channelId() const
{
    return channelIds.isEmpty() ? QString() : *channelIds.cbegin();
}

PSMGroupEditRequest PSMGroupEditRequest::edit(const QUuid& groupId, const QString& name,
                                              const QString& colorName)
{
    return {QUuid::createUuid(), groupId, {}, name, colorName};
}

PSMGroupEditRequest PSMGroupEditRequest::create(const QStringList& channelIds, const QString& name,
                                                const QString& colorName)
{
    return {QUuid::createUuid(), std::nullopt, channelIds, name, colorName};
}

QString PSMGroupEditRequest::sheetTitle() const
{
    return creates() ? L("Uus grupp", "New group") : L("Grupi seaded", "Group settings");
}

QString PSMGroupEditRequest::countLine() const
{
    if (!creates())
        return {};
    return QString::number(channelIds.size()) +
           L(" kanalit lisatakse gruppi.", " channels will be added to the group.");
}

QString PSMGroupEditRequest::confirmText() const
{
    return creates() ? L("Loo grupp", "Create group") : L("Salvesta", "Save");
}

QString PSMGroupEditRequest::trimmedName(const QString& typed)
{
    return TextBlanks::blanksTrimmed(typed);
}

bool PSMGroupEditRequest::save(PSM1000Manager& manager, const QString& typedName,
                               const QString& chosenColor) const
{
    const QString name = trimmedName(typedName);
    if (name.isEmpty())
        return false;
    if (groupId)
        manager.channelGroups().update(*groupId, name, chosenColor);
    else
        manager.channelGroups().create(name, chosenColor, channelIds);
    return true;
}

PSMConfirm PSMConfirm::worded() const
{
    PSMConfirm copy = *this;
    if (reword)
        reword(copy);
    return copy;
}

PSMConfirm PSMConfirm::mute(const PSMChannel& channel, bool mute)
{
    PSMConfirm confirm;
    confirm.id = QUuid::createUuid();
    confirm.reword = [channel, mute](PSMConfirm& c) {
        const QString name = channel.displayName();
        if (mute) {
            c.title = L("Vaigistada RF – ", "Mute RF – ") + name + u'?';
            c.message = L("Saatja lõpetab kiirgamise – kõrvamonitoris kaob heli.",
                          "The transmitter stops transmitting – the in-ear monitor loses audio.");
            c.button = QStringLiteral("RF Mute");
        } else {
            c.title = L("Lülitada RF sisse – ", "Unmute RF – ") + name + u'?';
            c.message = L(QStringLiteral("Saatja hakkab sagedusel %1 kiirgama."),
                          QStringLiteral("The transmitter starts transmitting on %1."))
                            .arg(channel.frequencyText());
            c.button = QStringLiteral("RF Unmute");
        }
    };
    confirm.reword(confirm);
    confirm.action = [channel, mute] { PSM1000Manager::shared().channelWrites().setRFMute(channel, mute); };
    return confirm;
}

PSMConfirm PSMConfirm::power(const PSMChannel& channel, int mW)
{
    PSMConfirm confirm;
    confirm.id = QUuid::createUuid();
    confirm.reword = [channel, mW](PSMConfirm& c) {
        const QString label = PSMProtocol::rfPowerLabel(mW);
        c.title = L("Muuta RF võimsust – ", "Change RF power – ") + channel.displayName() + u'?';
        c.message = L("Uus võimsus: ", "New power: ") + label +
                    L(". Suurem võimsus suurendab intermodulatsiooni teiste süsteemidega.",
                      ". Higher power increases intermodulation with other systems.");
        c.button = L("Sea ", "Set ") + label;
    };
    confirm.reword(confirm);
    confirm.action = [channel, mW] { PSM1000Manager::shared().channelWrites().setRFPower(channel, mW); };
    return confirm;
}
