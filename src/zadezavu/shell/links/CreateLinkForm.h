#pragma once

#include "foundation/data/JSONValue.h"
#include "records/zadezavu/LinkMode.h"
#include "records/zadezavu/MobileDevice.h"
#include "zadezavu/store/StationFaces.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

class StationRead;
class StationWrites;

/// The state of the new audio link sheet and the creation it runs: the
/// direction, device, mode and base-station channel the user chose, what
/// follows from them (modes of the direction, free slots, ports, the request
/// body), and create(), which makes the link, assigns it to the device and
/// connects it to the chosen output or input, one awaited request after the
/// other through the store's write path.
///
///     CreateLinkForm form(&store);
///     form.appear();                    // first live device, body text
///     form.setPort(4);
///     co_await form.create();           // steps() tells what happened
///
/// A new sheet makes a new form: nothing carries over. Every value is read
/// from the store's mirror when asked. changed() follows every change of
/// the fields, steps included. GUI thread.
class CreateLinkForm : public QObject
{
    Q_OBJECT
public:
    enum class Direction : quint8 { mic, iem };

    /// One line of the result list: ok is empty while the step runs.
    struct Step
    {
        std::optional<bool> ok;
        QString text;
        friend bool operator==(const Step&, const Step&) = default;
    };

    /// The station's first link mode; the form starts with it.
    static constexpr qint64 kInitialMode = 4;
    /// The ports offered when the station lists none.
    static constexpr qint64 kFallbackPorts = 32;
    /// The id keys the new link's id is read under, in this order.
    [[nodiscard]] static QStringList createdIdKeys();

    /// store: not owned; a form whose store went away offers nothing and sends nothing.
    explicit CreateLinkForm(StationWrites* writes, QObject* parent = nullptr);
    ~CreateLinkForm() override;

    [[nodiscard]] StationRead* store() const { return m_store.data(); }

    // ---- fields --------------------------------------------------------------
    [[nodiscard]] Direction direction() const { return m_direction; }
    /// A new direction keeps the mode and port only when they fit it.
    void setDirection(Direction direction);
    [[nodiscard]] std::optional<qint64> deviceId() const { return m_deviceId; }
    void setDeviceId(std::optional<qint64> mtUid);
    [[nodiscard]] qint64 modeId() const { return m_modeId; }
    /// A stereo mode moves an odd port to the first port of a pair.
    void setModeId(qint64 modeId);
    [[nodiscard]] qint64 port() const { return m_port; }
    void setPort(qint64 port);
    [[nodiscard]] bool useCustomBody() const { return m_useCustomBody; }
    void setUseCustomBody(bool on);
    [[nodiscard]] QString customBody() const { return m_customBody; }
    void setCustomBody(const QString& text);
    [[nodiscard]] QString portKeyOverride() const { return m_portKeyOverride; }
    void setPortKeyOverride(const QString& key);

    /// The sheet came on screen: chooses the first device in radio contact
    /// (else the first one) and writes the built body into the body text.
    void appear();

    // ---- the run -------------------------------------------------------------
    [[nodiscard]] const QList<Step>& steps() const { return m_steps; }
    [[nodiscard]] bool running() const { return m_running; }
    /// The last run made all three requests and both re-reads.
    [[nodiscard]] bool done() const { return m_done; }
    /// A device is chosen that the store knows, and no run is under way.
    [[nodiscard]] bool canCreate() const;
    /// Creates the link, assigns it to the device, connects it to the port,
    /// then re-reads the links and the pending actions. The first failure
    /// ends the run; nothing already done is undone. Continues when the form
    /// is deleted meanwhile (its last values are used), stops when the store is.
    QCoro::Task<> create();

    // ---- derived (from the mirror, on every call) -----------------------------
    /// The modes a link of the direction may use, in table order.
    [[nodiscard]] QList<LinkMode> modes() const;
    /// The chosen mode from the whole table.
    [[nodiscard]] std::optional<LinkMode> mode() const;
    /// The chosen device as the store holds it now.
    [[nodiscard]] std::optional<MobileDevice> device() const;
    [[nodiscard]] std::optional<qint64> deviceRFChannel() const;
    /// 128 less the slots used on the device's RF channel; negative when over-booked.
    [[nodiscard]] std::optional<qint64> freeSlots() const;
    /// The free slots are fewer than the mode needs (below 0 without a mode).
    [[nodiscard]] bool freeSlotsShort() const;
    /// The typed field name, else the link key of the direction.
    [[nodiscard]] QString portKey() const;
    [[nodiscard]] QString automaticPortKey() const;
    /// Ids of the outputs (MIC) or inputs (IEM), 0…31 when the station lists
    /// none; only even ids for a stereo mode.
    [[nodiscard]] QList<qint64> ports() const;
    /// {"modeId": mode, "rfChannelId": the device's channel or 0}.
    [[nodiscard]] JSONValue defaultBody() const;
    /// The link the chosen device already has in the direction.
    [[nodiscard]] std::optional<qint64> existingLink() const;

    // ---- texts (in the language of the moment) ---------------------------------
    [[nodiscard]] static QString title();
    [[nodiscard]] static QString directionLabel();
    [[nodiscard]] static QString directionOption(Direction direction);
    [[nodiscard]] QString directionTip() const;
    [[nodiscard]] static QString deviceLabel();
    [[nodiscard]] static QString noDeviceEntry();
    /// "Vox (SKM 1234567)".
    [[nodiscard]] static QString deviceEntry(const MobileDevice& device);
    [[nodiscard]] static QString deviceTip();
    [[nodiscard]] QString existingLinkWarning(qint64 linkId) const;
    [[nodiscard]] static QString existingLinkTip();
    [[nodiscard]] static QString modeLabel();
    [[nodiscard]] QString modeTip() const;
    [[nodiscard]] static QString rfLabel();
    [[nodiscard]] QString rfText() const;
    [[nodiscard]] static QString freeLabel();
    /// "12 / 128 slots"; empty without free slots.
    [[nodiscard]] QString freeText() const;
    [[nodiscard]] QString freeTip() const;
    [[nodiscard]] QString portLabel() const;
    /// "5", or "5–6" for a stereo mode.
    [[nodiscard]] QString portEntry(qint64 port) const;
    [[nodiscard]] QString portTip() const;
    [[nodiscard]] static QString advancedTitle();
    [[nodiscard]] static QString customBodySwitch();
    [[nodiscard]] QString customBodySwitchTip() const;
    [[nodiscard]] QString customBodyTip() const;
    [[nodiscard]] static QString portKeyLabel();
    [[nodiscard]] static QString portKeyTip();
    [[nodiscard]] static QString advancedNote();
    [[nodiscard]] static QString resultTitle();
    [[nodiscard]] static QString stepTip(std::optional<bool> ok);
    [[nodiscard]] QString closeLabel() const;
    [[nodiscard]] QString closeTip() const;
    [[nodiscard]] static QString createLabel();
    [[nodiscard]] QString createTip() const;

Q_SIGNALS:
    void changed();

private:
    /// What create() reads from the form at each step; kept when the form goes.
    struct RunChoice
    {
        Direction direction = Direction::mic;
        qint64 port = 0;
        QString portKey;
    };
    static QCoro::Task<> run(QPointer<CreateLinkForm> self, WeakStationRead store,
                             QPointer<StationWrites> writes, MobileDevice device,
                             std::optional<JSONValue> body, RunChoice choice);
    void refreshBody();
    void correctPort();
    void setRunning(bool on);
    void appendStep(std::optional<bool> ok, const QString& text);
    void finishStep(bool ok, const QString& text);
    [[nodiscard]] RunChoice choice() const;

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    Direction m_direction = Direction::mic;
    std::optional<qint64> m_deviceId;
    qint64 m_modeId = kInitialMode;
    qint64 m_port = 0;
    bool m_useCustomBody = false;
    QString m_customBody;
    QString m_portKeyOverride;
    QList<Step> m_steps;
    bool m_running = false;
    bool m_done = false;
};
