#pragma once

#include "foundation/families/OtherSystemKind.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class ClockTimer;

/// One receiver the rack order offers: its family, the key its family holds
/// it under, and the name and model the lists show. Kept as it was found:
/// a later rename by the family does not make it another device.
struct RackDevice
{
    OtherSystemKind kind;
    QString id;
    QString name;
    QString model;

    /// The live receivers of the families that sort by rack, family by
    /// family in the given order, each family's in the order of its strips
    /// (a receiver at its first strip, once); planned receivers never.
    [[nodiscard]] static QList<RackDevice> online(const QList<OtherSystemKind>& kinds);
    /// Asks the family to make the receiver blink; not reported back.
    void identify() const;
    /// The receiver's channel ids in the order the rack order writes them;
    /// none once its family no longer holds it.
    [[nodiscard]] QStringList channelIds() const;

    friend bool operator==(const RackDevice&, const RackDevice&) = default;
};

/// Combines the family's raw value, the id, the name and the model.
[[nodiscard]] size_t qHash(const RackDevice& device, size_t seed = 0) noexcept;

/// What the rack order asks of the families; by default the families of
/// the family registry (RackDevice's own operations). Tests hand in their own.
class RackBackend
{
public:
    virtual ~RackBackend();
    [[nodiscard]] virtual QList<RackDevice> online(const QList<OtherSystemKind>& kinds) const;
    virtual void identify(const RackDevice& device);
    [[nodiscard]] virtual QStringList channelIds(const RackDevice& device) const;
    /// The ids first, then every other channel of the family as it was.
    virtual void setChannelOrder(OtherSystemKind kind, const QStringList& ids);
};

/// The rack order sheet's state: the receivers not sorted yet, those
/// confirmed top of the rack first, and the one made to blink (re-asked
/// every kBlinkMs on the shared clock while it is the one). The lists are
/// filled once, by start(); apply() writes each family's channel order.
///
///     RackOrder order({kind});
///     order.start();           // the first receiver blinks
///     order.takeBlinking();    // "This is next"
///     order.apply();           // the strips take the order, a toast says so
///
/// Keeps: when a receiver blinks it is one of remaining(); a started order
/// with unsorted receivers always has one blinking. GUI thread.
class RackOrder final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kBlinkMs = 4000;

    enum class Status : quint8 { none, blinking, allSorted };

    explicit RackOrder(QList<OtherSystemKind> kinds, std::shared_ptr<RackBackend> backend = {},
                       QObject* parent = nullptr);
    ~RackOrder() override;

    [[nodiscard]] const QList<OtherSystemKind>& kinds() const { return m_kinds; }
    [[nodiscard]] const QList<RackDevice>& remaining() const { return m_remaining; }
    [[nodiscard]] const QList<RackDevice>& sorted() const { return m_sorted; }
    [[nodiscard]] const std::optional<RackDevice>& blinking() const { return m_blinking; }
    [[nodiscard]] bool started() const { return m_started; }
    [[nodiscard]] Status status() const;

    /// The families of kinds() in offline access, in that order.
    [[nodiscard]] QList<OtherSystemKind> offlineKinds() const;
    /// The warning that their receivers cannot blink; empty when none is offline.
    [[nodiscard]] QString offlineWarning() const;
    /// "Blinking: <name>", "All sorted" or nothing, as status() says.
    [[nodiscard]] QString statusText() const;
    /// The hint of an empty column (the numbered one: the sorted column).
    [[nodiscard]] QString emptyHint(bool numbered) const;

    [[nodiscard]] bool canUndo() const { return !m_sorted.isEmpty(); }
    [[nodiscard]] bool canSkip() const { return m_remaining.size() >= 2; }
    [[nodiscard]] bool canConfirm() const { return m_blinking.has_value(); }
    [[nodiscard]] bool canApply() const { return !m_sorted.isEmpty(); }

    /// Fills the lists from the families and makes the first receiver blink;
    /// only the first call does anything.
    void start();
    /// "This is next": the blinking receiver goes to the bottom of sorted();
    /// the one after it (or the first) blinks.
    void takeBlinking();
    /// "Not this one": the next unsorted receiver blinks, after the last the first.
    void skip();
    /// A click on an unsorted receiver: it blinks.
    void choose(const RackDevice& device);
    /// The last confirmed receiver goes back to the top of remaining() and blinks.
    void undo();
    /// Writes each family's order (the confirmed receivers' channels first;
    /// a family without one is left as it is) and says so in a toast.
    void apply();

    /// "Order applied: <n> devices".
    [[nodiscard]] static QString appliedText(qsizetype count);

Q_SIGNALS:
    /// Any list, the blinking receiver or a family's access mode changed.
    void changed();

private:
    void blink(const RackDevice& device);

    QList<OtherSystemKind> m_kinds;
    std::shared_ptr<RackBackend> m_backend;
    QList<RackDevice> m_remaining;
    QList<RackDevice> m_sorted;
    std::optional<RackDevice> m_blinking;
    bool m_started = false;
    ClockTimer* m_ticker = nullptr;
};
