#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "session/SessionManager.h"
#include "session/SessionSync.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// What the sheet that binds a family's planned (offline) devices to real
/// ones holds while it is open: the choice of a real device per planned
/// device, the passwords typed for found devices, the intent after binding
/// and whether all planned devices are listed; and the rules of its list,
/// its pickers, the suggestion in order, the binding itself and the channel
/// comparison under each row. The planned devices and the real ones are
/// read from the session and the family at each call; nothing of the
/// choices or passwords outlives the model.
///
///     DeviceBindingModel model(kind, {});
///     const auto options = model.options();
///     model.suggest(options);
///     const QString toast = model.bindAll(options);
///
/// GUI thread.
class DeviceBindingModel
{
public:
    using Waiting = SessionSync::Waiting;
    using Status = Waiting::Status;
    using Intent = SessionManager::BindIntent;

    /// One line of the channel comparison.
    struct GridLine
    {
        QString key;
        QString label;
        QString planned;
        /// The value on the chosen device now; none: `placeholder` stands in
        /// (empty too while no device is chosen).
        std::optional<QString> live;
        QString placeholder;
        bool differs = false;

        friend bool operator==(const GridLine&, const GridLine&) = default;
    };

    /// `only`: the planned ids listed unless all are shown (empty: all).
    DeviceBindingModel(OtherSystemKind kind, QStringList only);

    [[nodiscard]] OtherSystemKind kind() const { return m_kind; }
    [[nodiscard]] const QStringList& only() const { return m_only; }

    /// The family's planned offline devices in name order (stable).
    [[nodiscard]] QList<SessionDevice> allOffline() const;
    /// The listed ones: all, or those of `only` while not all are shown.
    [[nodiscard]] QList<SessionDevice> offline() const;
    /// The real devices to choose from now (online, found, disconnected).
    [[nodiscard]] QList<Waiting> options() const;

    [[nodiscard]] bool showAll() const { return m_showAll; }
    void setShowAll(bool on) { m_showAll = on; }
    [[nodiscard]] Intent intent() const { return m_intent; }
    void setIntent(Intent intent) { m_intent = intent; }

    /// The real id chosen for a planned device; empty: "(not yet)".
    [[nodiscard]] QString choice(const QString& plannedId) const { return m_choice.value(plannedId); }
    /// Every pick, "(not yet)" (empty) included, is kept.
    void choose(const QString& plannedId, const QString& realId) { m_choice.insert(plannedId, realId); }
    [[nodiscard]] QString password(const QString& realId) const { return m_passwords.value(realId); }
    void setPassword(const QString& realId, const QString& text) { m_passwords.insert(realId, text); }
    /// Drops every typed password (the sheet closes).
    void forgetPasswords() { m_passwords.clear(); }

    /// The listed planned devices with a real device chosen.
    [[nodiscard]] int boundCount() const;
    /// The chosen device among `options`, if it is there.
    [[nodiscard]] std::optional<Waiting> chosenDevice(const QString& plannedId,
                                                      const QList<Waiting>& options) const;
    /// What the planned device's picker offers after "(not yet)": the
    /// options no other planned device (listed or not) holds, and its own.
    [[nodiscard]] QList<Waiting> pickerOptions(const QString& plannedId, const QList<Waiting>& options) const;
    /// Gives the listed planned devices, in order, the options no hidden
    /// planned device holds, in their order; the rest get none.
    void suggest(const QList<Waiting>& options);
    /// The suggestion made once on opening when `only` names devices.
    void prefill(const QList<Waiting>& options);
    /// Adds found devices, binds every listed choice still among `options`
    /// with the intent and forgets the choices; returns the toast.
    QString bindAll(const QList<Waiting>& options);
    /// Adds a found device as a plain device of the family (with its password).
    void add(const Waiting& device) const;

    /// Whether sending after binding needs the family switched to Online first.
    [[nodiscard]] bool showsSendWarning() const;
    [[nodiscard]] QString sendWarning() const;

    /// The planned channels beside the chosen device's live ones, by index.
    [[nodiscard]] QList<GridLine> channelGrid(const SessionDevice& planned,
                                              const std::optional<Waiting>& chosen) const;
    [[nodiscard]] QString channelLabel(qint64 index) const;
    /// The name ("—" when empty) and the frequency in MHz when known.
    [[nodiscard]] static QString valueText(const QString& name, const std::optional<qint64>& kHz);
    /// A picker entry: status mark, name, " · ", host.
    [[nodiscard]] static QString optionText(const Waiting& device);
    [[nodiscard]] static QChar statusMark(Status status);

    /// Starts the family's network search so that found devices show up,
    /// holding a share of it where the family counts its users.
    void startSearch();
    /// Gives back the share startSearch() took; other searches keep running.
    void endSearch();
    /// What was chosen and typed, without the share of the search: the copy
    /// takes its own with startSearch().
    [[nodiscard]] DeviceBindingModel kept() const;

private:
    OtherSystemKind m_kind;
    QStringList m_only;
    QHash<QString, QString> m_choice;
    QHash<QString, QString> m_passwords;
    Intent m_intent = Intent::send;
    bool m_showAll = false;
    bool m_prefilled = false;
    bool m_searchShare = false;
};
