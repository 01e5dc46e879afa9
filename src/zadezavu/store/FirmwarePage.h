#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class StationRead;
class StationState;
class StationWrites;

/// The state and actions of one station tab's firmware page: the upload of
/// a base-station firmware file and the updates of its mobile devices, both
/// to addresses found in the station's web interface. The station's update
/// state is read from the store's mirror each time; nothing here polls.
///
/// Thread: the GUI thread.
class FirmwarePage : public QObject
{
    Q_OBJECT
public:
    enum class Tone { green, blue, orange, red, secondary };
    struct Badge
    {
        QString text;
        Tone tone = Tone::secondary;
        QString tip;
        /// Red and orange explain themselves whatever the tooltip setting.
        [[nodiscard]] bool warning() const { return tone == Tone::red || tone == Tone::orange; }
        bool operator==(const Badge&) const = default;
    };
    struct InfoRow
    {
        QString label;
        QString value;
        bool operator==(const InfoRow&) const = default;
    };
    enum class DeviceStatus { updating, upToDate, cannotUpdate, needsUpdate };

    FirmwarePage(StationRead& store, StationWrites& writes, StationState& connection,
                 QObject* parent = nullptr);

    // ---- the update state of the mirror ---------------------------------------------
    /// "state" of the firmware state; "?" when missing or no text.
    [[nodiscard]] static QString stateName(const std::optional<JSONValue>& state);
    /// The badge of a state name (case-sensitive; any other name as received).
    [[nodiscard]] static Badge stateBadge(const QString& name);
    /// Percent done while the state is anything but "Idle" (0 without a number).
    [[nodiscard]] static std::optional<double> progress(const std::optional<JSONValue>& state);
    /// "Firmware", "Dante / AoIP", "API", then the state's other keys.
    [[nodiscard]] QList<InfoRow> infoRows() const;
    [[nodiscard]] Badge badge() const;
    [[nodiscard]] std::optional<double> progress() const;
    [[nodiscard]] static QString progressTip(double percent);

    // ---- the base-station upload ----------------------------------------------------
    /// The first path naming firmware and an upload, file, image or package,
    /// without a placeholder; as written.
    [[nodiscard]] static std::optional<QString> uploadPath(const QStringList& paths);
    /// The discovered API paths: the first completed discovery, kept while the page lives.
    QCoro::Task<QStringList> discovered();
    [[nodiscard]] std::optional<QStringList> paths() const { return m_paths; }
    [[nodiscard]] std::optional<QString> pickedFile() const { return m_pickedFile; }
    void setPickedFile(const QString& path);
    /// The file button's tooltip; disabled unless it is the plain one.
    [[nodiscard]] bool canPick() const;
    [[nodiscard]] QString pickTip() const;
    /// Title and message of the confirmation before upload().
    [[nodiscard]] QString confirmationTitle() const;
    [[nodiscard]] QString confirmationText() const;
    [[nodiscard]] bool uploading() const { return m_uploading; }
    /// Sends the picked file to uploadPath() of discovered(); the outcome goes
    /// to message(). Nothing without a file or a live station.
    QCoro::Task<> upload();

    // ---- the mobile devices ----------------------------------------------------------
    /// Templates naming mts or mobile and update, each with the id filled in;
    /// those with another placeholder left out.
    [[nodiscard]] static QStringList deviceUpdateAddresses(const QStringList& paths, qint64 mtUid);
    [[nodiscard]] static std::optional<qint64> updateProgress(const MobileDevice& device);
    [[nodiscard]] static bool updatePossible(const MobileDevice& device);
    [[nodiscard]] static QString versionText(const MobileDevice& device);
    [[nodiscard]] DeviceStatus status(const MobileDevice& device) const;
    [[nodiscard]] QString statusTip(const MobileDevice& device) const;
    [[nodiscard]] bool canUpdate(const MobileDevice& device) const;
    [[nodiscard]] QString updateTip(const MobileDevice& device) const;
    [[nodiscard]] bool isBusy(qint64 id) const { return m_busy.contains(id); }
    QCoro::Task<> updateDevice(MobileDevice device);
    /// One device after another, in the order given.
    QCoro::Task<> updateAll(QList<MobileDevice> devices);

    /// The outcome line of the last action of either box.
    [[nodiscard]] std::optional<QString> message() const { return m_message; }

Q_SIGNALS:
    /// The page's own state changed (not the mirror: views follow the store for that).
    void changed();

private:
    void setMessage(const QString& text);
    void setUploading(bool on);
    void setBusy(qint64 id, bool on);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    // The tab's, alive while m_store is.
    StationState& m_connection;
    std::optional<QStringList> m_paths;
    std::optional<QString> m_pickedFile;
    bool m_uploading = false;
    std::optional<QString> m_message;
    QSet<qint64> m_busy;
};
