#pragma once

#include "zadezavu/store/StationFaces.h"
#include "zadezavu/store/StoreOutcome.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class StationManager;
class StationRead;
class StationWrites;
class ZadezavuStore;

/// The fields of the popup that adds planned SEKs and SKMs to an offline
/// base station, and what Add does with them; the popup only shows them.
/// A new form is what every showing of the popup starts from, except the
/// device type, kept under "offlineAddType".
///
/// Add numbers the typed name (OfflineDeviceNaming) and adds the devices
/// one after another to the target, a new offline station made first when
/// the "+ New offline base station" entry is chosen. The batch does not
/// depend on the form: closing the popup mid-way lets it finish, and its
/// toast and OfflineDevicesAdded notice still come. It stops at the first
/// refusal; when something was created the form clears its name and serial
/// and tells batchDone(true), which closes the popup.
///
/// GUI thread.
class OfflineAddForm : public QObject
{
    Q_OBJECT
public:
    static inline const QString kTypeKey = QStringLiteral("offlineAddType");
    static constexpr int kMaxQuantity = 32;
    /// Stands for "+ New offline base station"; never a tab's id.
    [[nodiscard]] static const QUuid& newStationTag();

    /// manager: not owned, outlives the form. store: the station whose page opened it.
    OfflineAddForm(StationManager& manager, StationRead* store, QObject* parent = nullptr);

    [[nodiscard]] QString type() const;
    void setType(const QString& type);
    QString name;
    QString serial; ///< sent only while the quantity is 1
    QString newStationName;
    [[nodiscard]] int quantity() const { return m_quantity; }
    /// Any number is taken, clamped to 1 … 32.
    void setQuantity(qint64 quantity);
    [[nodiscard]] std::optional<QUuid> targetId() const { return m_targetId; }
    void setTargetId(std::optional<QUuid> id) { m_targetId = id; }
    /// The open store if offline, else the first offline tab, else a new station.
    void chooseDefaultTarget();

    [[nodiscard]] QList<std::shared_ptr<ZadezavuStore>> offlineStations() const;
    /// The chosen open offline station; none for a new station or a closed tab.
    [[nodiscard]] std::shared_ptr<ZadezavuStore> target() const;
    /// The names Add would create now.
    [[nodiscard]] QStringList preview() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    /// The names of the last batch and its " → station" suffix.
    [[nodiscard]] const std::optional<QString>& added() const { return m_added; }

    /// Starts a batch; nothing while one runs or without a target.
    void add();

    /// How one device of a batch is added: StationWrites::addOfflineDevice
    /// unless replaced (a test refuses one).
    using DeviceAdder = std::function<QCoro::Task<StoreOutcome>(StationWrites& target, QString type,
                                                                QString name, QString serial)>;
    void setDeviceAdder(DeviceAdder adder) { m_adder = std::move(adder); }

    /// The toast's text: "Added 3 devices: vox 1 … vox 3 → Hall".
    [[nodiscard]] static QString toastText(const QStringList& created, const QString& suffix);

Q_SIGNALS:
    /// busy(), added() or the cleared fields changed.
    void changed();
    /// A batch ended; created: at least one device was made.
    void batchDone(bool created);

private:
    friend struct OfflineAddFormBatch;
    void finishBatch(const QStringList& created, const QString& suffix);

    QPointer<StationManager> m_manager;
    WeakStationRead m_store;
    int m_quantity = 1;
    std::optional<QUuid> m_targetId;
    bool m_busy = false;
    std::optional<QString> m_added;
    DeviceAdder m_adder;
};
