#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/params/NumberEntryLogic.h"
#include "foundation/params/ParamKind.h"
#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"

#include <QColor>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class StationRead;
class StationWrites;

/// One LED colour the colour row offers.
struct CommonColorSwatch
{
    QString id; ///< "group", "green", …
    QString label;
    QColor color;
};

/// A change that waits for the user's yes: its question, its explanation
/// and the action that carries it out (store, ids and target taken when it
/// was built; it checks the read-only state again when it runs).
struct CommonChangeConfirm
{
    QUuid id;
    QString title;
    QString message;
    std::function<QCoro::Task<QString>()> action;
    /// Words title and explanation again in the language in force (a
    /// question left open across a switch of the language).
    std::function<void(CommonChangeConfirm&)> reword;

    /// The question in the language in force.
    [[nodiscard]] CommonChangeConfirm worded() const;
};

/// A confirmation to show, or the text that says why there is none.
struct CommonConfirmResult
{
    std::optional<CommonChangeConfirm> confirm;
    std::optional<QString> info;
};

/// Editing several devices of one station at once: which devices a
/// parameter applies to, the value they share, how an absolute, a chosen
/// or a relative change goes to them (one device after another, through the
/// store), and the confirmations of RF channel moves and link-mode changes.
/// No state; texts in the current language. GUI thread.
namespace CommonSettingsLogic {

/// The store's current record of each id, in order; ids it does not know are left out.
[[nodiscard]] QList<MobileDevice> devices(const StationRead& store, const QList<qint64>& ids);
/// Keys whose slider changes keep the differences between the devices.
[[nodiscard]] const QSet<QString>& relativeKeys();
/// The entry reader of a key (balance letters, mute words); none for others.
[[nodiscard]] NumberEntryParse::Reader parser(const QString& key);
/// The devices holding the key (only SEKs for an SEK-only key), in order.
[[nodiscard]] QList<MobileDevice> members(const QString& key, const QList<MobileDevice>& devices);
/// The record that stands for the selection: the first SEK's (else the
/// first device's), "type" "SKM" when all are SKMs, else "SEK".
[[nodiscard]] JSONValue::Object context(const QList<MobileDevice>& devices);
/// The value all holders of the key share (low cut off as 0, LED colours
/// upper-cased); nothing when they differ or none holds it.
[[nodiscard]] std::optional<JSONValue> common(const QString& key, const QList<MobileDevice>& devices);
/// The members of a key and the value they share, read in one pass.
struct KeyHolders
{
    QList<MobileDevice> members;
    std::optional<JSONValue> common;
};
[[nodiscard]] KeyHolders holders(const QString& key, const QList<MobileDevice>& devices);
/// holders() of every key, each device's record read once for all of them.
[[nodiscard]] QHash<QString, KeyHolders> holders(const QStringList& keys, const QList<MobileDevice>& devices);
/// "3/5", or "5" when all apply.
[[nodiscard]] QString countText(const QList<MobileDevice>& members, const QList<MobileDevice>& devices);
[[nodiscard]] QString countTip(const QList<MobileDevice>& members, const QList<MobileDevice>& devices);
/// "—" when the devices differ, "Off" for a shared low cut off, else the label.
[[nodiscard]] QString currentChoiceLabel(const QString& key, const QList<Choice>& choices,
                                         const std::optional<JSONValue>& shared);

/// One value to all devices; the store's summary.
QCoro::Task<QString> apply(QPointer<StationWrites> writes, QString key, JSONValue value,
                           QList<MobileDevice> devices);
/// A chosen value; the low cut's off entry goes out per device type.
QCoro::Task<QString> applyChoice(QPointer<StationWrites> writes, QString key, JSONValue value,
                                 QList<Choice> choices, QList<MobileDevice> devices);
/// Each device's own value moved by step, held in the range, one request
/// per device; "3 devices changed (+1 dB)".
QCoro::Task<QString> applyRelative(QPointer<StationWrites> writes, QString key, double step, double lower,
                                   double upper, QList<MobileDevice> devices);

/// The LED colours, the group's first when given.
[[nodiscard]] QList<CommonColorSwatch> swatches(const std::optional<QColor>& groupColor);

[[nodiscard]] QList<MobileDevice> rfMembers(const QList<MobileDevice>& devices);
/// "RF 2", or "—" for none or several.
[[nodiscard]] QString rfText(const QList<MobileDevice>& devices);
[[nodiscard]] QList<qint64> micLinks(const QList<MobileDevice>& devices);
[[nodiscard]] QList<qint64> iemLinks(const QList<MobileDevice>& devices);
/// The distinct MIC or IEM links of the devices, and how many devices have one.
struct LinkUse
{
    QList<qint64> links;
    int linked = 0;
};
[[nodiscard]] LinkUse linkUse(const QList<MobileDevice>& devices, bool iem);
/// The mode every link has; nothing when one differs or is unknown.
[[nodiscard]] std::optional<LinkMode> commonLinkMode(const StationRead& store, const QList<qint64>& links);
/// The mode id of every link the store holds with one, read in one pass.
using LinkModeIds = QHash<qint64, qint64>;
[[nodiscard]] LinkModeIds linkModeIds(const StationRead& store);
/// commonLinkMode() for many links, with the store's modes read once.
[[nodiscard]] std::optional<LinkMode> commonLinkMode(const LinkModeIds& modes, const QList<qint64>& links);

/// Moving the devices to RF channel target (counted from 0).
[[nodiscard]] CommonConfirmResult rfConfirm(StationWrites* writes, qint64 target,
                                            const QList<MobileDevice>& devices);
/// Setting the links to mode; label names the setting in the question.
[[nodiscard]] CommonConfirmResult linkModeConfirm(StationWrites* writes, const QString& label,
                                                  const LinkMode& mode, const QList<qint64>& links);

/// "Can’t change: " + reason.
[[nodiscard]] QString cantChange(const QString& reason);

} // namespace CommonSettingsLogic
