#pragma once

#include "fakes/FakeFamily.h"
#include "records/session/SessionPrompts.h"
#include "support/StoreTestEnvironment.h"

#include <QList>
#include <QMap>
#include <QString>
#include <deque>
#include <memory>

/// What a test of the work session needs: a fresh profile (English, user
/// "Tech", manual clock, in-memory keychain), fresh shared session, family,
/// settings and toast instances, scripted dialogs that record what they were
/// asked, and optionally fake links for the five live families. Made in
/// init(), dropped in cleanup().
class SessionTestKit
{
public:
    explicit SessionTestKit(bool fakeLinks = true);
    ~SessionTestKit();
    SessionTestKit(const SessionTestKit&) = delete;
    SessionTestKit& operator=(const SessionTestKit&) = delete;

    [[nodiscard]] StoreTestEnvironment& env() { return m_env; }
    /// The fake link of a live family (only with fakeLinks).
    [[nodiscard]] FakeFamily& link(OtherSystemKind kind) { return *m_links.value(kind); }
    /// A path in the profile's folder.
    [[nodiscard]] QString path(const QString& name);
    /// The toast on screen, or "".
    [[nodiscard]] static QString toast();
    /// The texts of a list in the user defaults.
    [[nodiscard]] static QStringList storedTexts(const QString& key);

    QList<SessionPrompts::Alert> alerts;
    QList<SessionPrompts::Question> questions;
    QList<SessionPrompts::SavePanel> savePanels;
    /// Answers to the "save first?" question, in turn (Cancel when none is left).
    std::deque<SessionPrompts::Answer> answers;
    /// What the save and open panels choose; nothing: cancelled.
    std::optional<QString> savePath;
    std::optional<QString> openPath;

private:
    StoreTestEnvironment m_env;
    QMap<OtherSystemKind::Value, std::shared_ptr<FakeFamily>> m_links;
    SessionPrompts::Handlers m_previous;
};
