#pragma once

#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/setup/SetupFile.h"
#include "zadezavu/setup/apply/SetupApplier.h"
#include "zadezavu/store/StationFaces.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <optional>

class StationRead;
class StationState;
class StationWrites;

/// Everything the setup-loading sheet shows and decides, without widgets:
/// the parts to load, which device of the file goes to which device of the
/// station, what happens to the station's devices the file does not name,
/// the summary, the confirmation and the applier's run.
///
///     LoadSetupModel model(file, std::nullopt, &store);
///     model.autoMap();                    // serial, then name and type, then name
///     model.setAction(7, LoadSetupModel::ExtraAction::unpair);
///     if (model.canApply()) model.start(); // after the user confirmed
///
/// Derived values are computed when read, from the state and the live store;
/// `changed` tells the view once per event-loop turn in which the store's
/// devices, ports, links, MADI cards, connection, lock or name, the choices
/// or the applier moved. The store is held weakly: without it nothing can be
/// applied. GUI thread.
class LoadSetupModel : public QObject
{
    Q_OBJECT
public:
    /// What happens to a station device no file device is matched to.
    enum class ExtraAction : quint8 { keep, removeLinks, unpair };
    [[nodiscard]] static QString label(ExtraAction action);
    [[nodiscard]] static const QList<ExtraAction>& extraActions();

    /// One device of the file.
    struct SavedDevice
    {
        qint64 id = 0; ///< its "mtUid" on the station it was saved from
        QString name;
        QString type;
        QString serial;
        friend bool operator==(const SavedDevice&, const SavedDevice&) = default;
    };

    /// How a row's match came about, read from the match alone.
    enum class Badge : quint8 { skipped, type, serial, name, manual };
    struct BadgeText
    {
        Badge badge = Badge::skipped;
        QString word;
        QString tip;
    };

    /// One entry of a row's menu, in the menu's order.
    struct MenuEntry
    {
        enum class Kind : quint8 { skip, section, choose, move };
        Kind kind = Kind::skip;
        QString text;
        bool enabled = true;
        bool checked = false;
        qint64 target = -1; ///< the station device of choose and move
    };

    /// A line of the summary.
    struct SummaryRow
    {
        enum class Style : quint8 { plain, orange, red, secondary };
        QString text;
        Style style = Style::plain;
        QString tip;
        QStringList lines; ///< the conflicts under their heading
    };

    /// The footer's note on the station, when there is one.
    struct StatusNote
    {
        QString text;
        QString tip;
        bool locked = false; ///< the editing lock (orange); else not connected (red)
    };

    /// A run goes through the writes (the station is read through them
    /// too) and re-reads through the connection, both of the same tab.
    LoadSetupModel(SetupFile file, std::optional<QString> title, StationWrites* writes,
                   StationState* connection, QObject* parent = nullptr);
    ~LoadSetupModel() override;

    [[nodiscard]] const SetupFile& file() const { return m_file; }
    [[nodiscard]] StationRead* store() const { return m_store.data(); }
    [[nodiscard]] SetupApplier& applier() { return m_applier; }
    [[nodiscard]] const SetupApplier& applier() const { return m_applier; }

    // ---- header --------------------------------------------------------------------
    [[nodiscard]] QString title() const;
    /// "Saved: <date> · source: <station>".
    [[nodiscard]] QString savedLine() const;
    /// "savedAt" in the short local form, or as written when it is no date.
    [[nodiscard]] QString formattedDate() const;
    [[nodiscard]] static QString offlineFileNote();
    [[nodiscard]] static QString offlineFileTip();

    // ---- parts ---------------------------------------------------------------------
    [[nodiscard]] bool doDevices() const { return m_doDevices; }
    [[nodiscard]] bool doAudio() const { return m_doAudio; }
    [[nodiscard]] bool doRF() const { return m_doRF; }
    void setDoDevices(bool on);
    void setDoAudio(bool on);
    void setDoRF(bool on);
    [[nodiscard]] QString devicesLabel() const;
    [[nodiscard]] QString devicesTip() const;
    [[nodiscard]] QString audioLabel() const;
    [[nodiscard]] QString audioTip() const;
    [[nodiscard]] static QString rfLabel();
    [[nodiscard]] QString rfTip() const;
    [[nodiscard]] static QString rfWarning();
    [[nodiscard]] static QString rfWarningTip();
    /// The MADI cards the file needs but the station lacks, while audio is
    /// chosen: the note and its tip; nothing otherwise.
    [[nodiscard]] std::optional<std::pair<QString, QString>> madiNote() const;

    // ---- matching ------------------------------------------------------------------
    [[nodiscard]] QList<SavedDevice> saved() const;
    /// The station's devices with a real serial, in its order.
    [[nodiscard]] QList<MobileDevice> targets() const;
    /// File device id → station device id; negative or missing: no match.
    [[nodiscard]] const QHash<qint64, qint64>& mapping() const { return m_mapping; }
    /// The station device of a file device, when it has one that is still on
    /// the station.
    [[nodiscard]] std::optional<MobileDevice> matchOf(qint64 savedId) const;
    [[nodiscard]] qsizetype mappedCount() const;
    [[nodiscard]] QList<MobileDevice> freeTargets() const;
    [[nodiscard]] QList<SavedDevice> missingSaved() const;
    [[nodiscard]] QList<std::pair<qint64, qint64>> fillPlan() const;

    /// Serial first for every file device, then name and type, then name.
    void autoMap();
    /// Takes what the user chose in `other` (a model of the same file and
    /// station): the parts, the matching and what happens to the devices the
    /// file does not hold.
    void takeChoices(const LoadSetupModel& other);
    void fillInOrder();
    /// Gives the station device to the file device; its former owner is skipped.
    void moveTarget(qint64 target, qint64 savedId);
    /// A menu choice: the station device, or -1 to skip.
    void choose(qint64 savedId, qint64 target);

    [[nodiscard]] QString savedName(qint64 savedId) const;
    [[nodiscard]] static QString targetLabel(const MobileDevice& device);
    [[nodiscard]] QString menuTitle(const SavedDevice& device) const;
    [[nodiscard]] QString menuTip(const SavedDevice& device) const;
    [[nodiscard]] QList<MenuEntry> menu(const SavedDevice& device) const;
    [[nodiscard]] BadgeText matchBadge(const SavedDevice& device) const;
    [[nodiscard]] QString matchingSummary() const;
    [[nodiscard]] bool matchingIncomplete() const;
    [[nodiscard]] static QString matchingSummaryTip();
    [[nodiscard]] QString fillTip() const;

    // ---- station devices not in the file -------------------------------------------
    [[nodiscard]] ExtraAction action(qint64 targetId) const;
    void setAction(qint64 targetId, ExtraAction action);
    /// The device's connections now: "output 1, 3, IEM ← 2".
    [[nodiscard]] QString linkText(const MobileDevice& device) const;
    [[nodiscard]] QSet<qint64> keptLinkIds() const;
    [[nodiscard]] QSet<qint64> usableFileLinks() const;
    /// Ports the file wants for a link that a kept device's link holds now.
    [[nodiscard]] QStringList conflicts() const;
    [[nodiscard]] QString fileDeviceName(std::optional<qint64> micLink, std::optional<qint64> iemLink) const;
    [[nodiscard]] QString extraTitle() const;
    [[nodiscard]] static QString extraCaption();
    /// The second line of a row: type, serial and connections.
    [[nodiscard]] QString extraLine(const MobileDevice& device) const;
    [[nodiscard]] static QString extraTip(const MobileDevice& device);

    // ---- summary, confirmation, applying --------------------------------------------
    [[nodiscard]] QList<SummaryRow> summary() const;
    [[nodiscard]] QList<SummaryRow> extraSummary() const;
    [[nodiscard]] bool hasExtraWork() const;
    [[nodiscard]] QString confirmTitle() const;
    [[nodiscard]] QString confirmMessage() const;
    [[nodiscard]] bool connected() const;
    [[nodiscard]] std::optional<StatusNote> statusNote() const;
    [[nodiscard]] bool canApply() const;
    [[nodiscard]] QString applyTip() const;
    [[nodiscard]] static QString cancelTip(bool running);
    /// What start() hands to the applier.
    [[nodiscard]] SetupApplier::Options options() const;
    /// Starts the run and returns at once; nothing when it cannot apply.
    void start();
    /// Progress bar label and tip.
    [[nodiscard]] QString progressLabel() const;
    [[nodiscard]] QString progressTip() const;
    [[nodiscard]] static QString logTip(bool ok);

Q_SIGNALS:
    void changed();

private:
    void tell();
    void watchStore();
    [[nodiscard]] qint64 mappedValue(qint64 savedId) const;
    [[nodiscard]] QString deviceLabel(const JSONValue& record) const;
    [[nodiscard]] qsizetype usableLinkCount() const;

    SetupFile m_file;
    std::optional<QString> m_title;
    QPointer<StationWrites> m_writes;
    WeakStationRead m_store;
    /// Of the same tab as m_writes, alive as long as they are.
    StationState* m_connection = nullptr;
    SetupApplier m_applier;
    bool m_doDevices = true;
    bool m_doAudio = true;
    bool m_doRF = false;
    QHash<qint64, qint64> m_mapping;
    QHash<qint64, ExtraAction> m_extraAction;
    bool m_telling = false;
};
