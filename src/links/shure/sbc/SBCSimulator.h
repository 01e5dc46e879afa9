#pragma once

#include "links/shure/common/ShureSimulator.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class ClockTimer;

/// One simulated SBRC charger (number n, 1…399) on 127.0.0.1: four modules
/// (SBM920, SBM910, SBC-AX, none) of two bays each, answering the charger
/// command strings from its own state, renaming itself, switching storage
/// mode and flashing. Every kStepMs on the shared Clock each battery moves
/// one percent toward its target (100, or 50 in storage mode) and every
/// client hears of it. Answers to GET and refusals ("REP ERR") go to the
/// sender; the changes a SET makes go to every client. On the "sbc.sim"
/// thread.
class SBCSimDevice final : public ShureSimDevice
{
    Q_OBJECT
public:
    static constexpr qint64 kStepMs = 2000;
    static constexpr int kBays = 8;
    /// Rated capacity in mAh.
    static constexpr int kCapacity = 2393;
    static inline const QString kModel = QStringLiteral("SBRC");
    static inline const QString kFirmware = QStringLiteral("2.4.4.0");

    struct Bay
    {
        bool batt = false;
        int charge = 0;
        int health = 0;
        int cycles = 0;
        int temp = 0;
        int error = 0;
    };

    /// Charger n in its initial state, its charging steps running; not listening yet.
    explicit SBCSimDevice(int number, QObject* parent = nullptr);
    ~SBCSimDevice() override;

    [[nodiscard]] const QString& deviceId() const { return m_deviceId; }
    [[nodiscard]] bool storage() const { return m_storage; }
    [[nodiscard]] const QList<int>& modules() const { return m_modules; }
    /// The bay with this number; nullptr for none.
    [[nodiscard]] const Bay* bay(int number) const;

    /// One command (the inner text of "< … >") from a client; replies for
    /// no client (nullptr) go to every client.
    void command(const QString& text, ShureSimClient* from) override;
    /// One charging step of every bay.
    void step();

private:
    void get(const QString& key, std::optional<int> index, ShureSimClient* from);
    void set(const QString& key, const QString& value, ShureSimClient* from);
    /// The reply of a charger-level key; false for another key.
    bool device(const QString& key, ShureSimClient* to);
    /// The reply of a bay key for a bay; false when either is unknown.
    bool bayRep(const QString& key, int number, ShureSimClient* to);
    [[nodiscard]] std::optional<QString> bayValue(const QString& key, const Bay& b) const;
    void modulesRep(std::optional<int> position, ShureSimClient* to);
    [[nodiscard]] int target() const { return m_storage ? 50 : 100; }

    QString m_deviceId;
    bool m_storage = false;
    QList<int> m_modules{4, 5, 3, 0};
    QMap<int, Bay> m_bays;
    QPointer<ClockTimer> m_timer;
};

/// The simulated chargers of the application and the tests: a host
/// "sim-sbc-<n>" (n 1…399) is served on 127.0.0.1, port 22820 + n (the
/// base injectable: tests use 0, a port the system picks, so parallel runs
/// never collide), on the thread "sbc.sim". The engine asks ensure() at
/// each connection attempt; a stopped charger starts afresh. One
/// process-wide instance (SharedInstance, reset in tests), used from the
/// GUI thread.
class SBCSimulator final : public ShureSimulator
{
public:
    static inline const QString kPrefix = QStringLiteral("sim-sbc-");
    static inline const QString kThreadName = QStringLiteral("sbc.sim");
    static constexpr int kMaxNumber = 399;
    static constexpr quint16 kPortBase = 22820;

    static SBCSimulator& shared();

    SBCSimulator();
    ~SBCSimulator() override;

    /// withDevice() with the running charger of a host (nullptr for none).
    template<class F> auto withCharger(const QString& host, F&& f)
    {
        return withDevice(host,
                          [&f](ShureSimDevice* device) { return f(static_cast<SBCSimDevice*>(device)); });
    }

protected:
    [[nodiscard]] std::unique_ptr<ShureSimDevice> makeDevice(int number) override;
};
