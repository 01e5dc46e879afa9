#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <type_traits>
#include <utility>

class MirrorChanges;
class StationRead;

/// Tells a tab's changes on its read face, for the parts and faces of its
/// store that make them: a change's own signal (a fact told once per
/// event-loop turn is marked with the mirror's kinds instead, see
/// StoreFacts), the read-only reason when it moved, and changed. It keeps
/// nothing of the station but the reason it told last. GUI thread.
class StationNotifier
{
public:
    /// One of the read face's change signals; none for a change no view follows by name.
    using Signal = void (StationRead::*)();

    StationNotifier(StationRead& read, MirrorChanges& changes);
    StationNotifier(const StationNotifier&) = delete;
    StationNotifier& operator=(const StationNotifier&) = delete;

    /// Tells a change: signal, the read-only reason when it moved, and changed.
    void notify(Signal signal);
    /// Sets the field to the value and tells signal, when they differ.
    template<class T> void assign(T& field, std::type_identity_t<T> value, Signal signal)
    {
        if (field == value)
            return;
        field = std::move(value);
        notify(signal);
    }
    /// Sends the signals of the turn's facts that changed (MirrorChanges::factsChanged).
    void tellFacts(const QStringList& facts);
    /// Sends readOnlyReasonChanged when the reason differs from the one sent last.
    void followReadOnlyReason();

private:
    StationRead& m_read;
    MirrorChanges& m_changes;
    std::optional<QString> m_readOnlyReasonSent;
};
