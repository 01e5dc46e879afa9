#pragma once

#include "links/shure/psm1000/PSMChannel.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

class PSM1000Manager;

/// Which of the PSM 1000 page's sheets to show, for which channels. Every
/// request has a fresh id, so raising one again presents a new sheet.
struct PSMSheetRequest
{
    enum class Kind : quint8 { common, frequency, calibrate, addDevices, log };

    QUuid id;
    QSet<QString> channelIds; ///< empty for the kinds that need none
    Kind kind = Kind::common;

    [[nodiscard]] static PSMSheetRequest make(Kind kind, const QSet<QString>& channelIds = {});
    /// The one channel of a frequency or calibration request; empty when it has none.
    [[nodiscard]] QString channelId() const;
};

/// A group to create (no group id: the given members) or to edit (its name
/// and colour only).
struct PSMGroupEditRequest
{
    QUuid id;
    std::optional<QUuid> groupId;
    QStringList channelIds;
    QString name;
    QString colorName;

    [[nodiscard]] static PSMGroupEditRequest edit(const QUuid& groupId, const QString& name,
                                                  const QString& colorName);
    [[nodiscard]] static PSMGroupEditRequest create(const QStringList& channelIds, const QString& name,
                                                    const QString& colorName);

    // ---- the group editor sheet's rules ----
    [[nodiscard]] bool creates() const { return !groupId; }
    /// "New group" or "Group settings".
    [[nodiscard]] QString sheetTitle() const;
    /// "<n> channels will be added to the group."; empty when editing.
    [[nodiscard]] QString countLine() const;
    /// "Create group" or "Save".
    [[nodiscard]] QString confirmText() const;
    /// Blanks and tabs trimmed from both ends, line ends kept.
    [[nodiscard]] static QString trimmedName(const QString& typed);
    /// Creates the group with the request's channels, or renames and
    /// recolours the existing one (its members untouched). False, storing
    /// nothing, for a name that is blank once trimmed.
    bool save(PSM1000Manager& manager, const QString& typedName, const QString& chosenColor) const;
};

/// A question before a radio change: title, explanation, the confirming
/// button's label and what confirming does. Cancel is always the default.
struct PSMConfirm
{
    QUuid id;
    QString title;
    QString message;
    QString button;
    std::function<void()> action;
    /// Words title, explanation and button again in the language in force
    /// (a question left open across a switch of the language); none where
    /// the words are the same in both.
    std::function<void(PSMConfirm&)> reword;

    /// The question in the language in force.
    [[nodiscard]] PSMConfirm worded() const;

    /// "Mute RF – <name>?" / "Unmute RF – <name>?", confirming calls
    /// PSMChannelWrites::setRFMute with the channel as it is now.
    [[nodiscard]] static PSMConfirm mute(const PSMChannel& channel, bool mute);
    /// "Change RF power – <name>?" with "Set <label>", confirming calls
    /// PSMChannelWrites::setRFPower.
    [[nodiscard]] static PSMConfirm power(const PSMChannel& channel, int mW);
};
