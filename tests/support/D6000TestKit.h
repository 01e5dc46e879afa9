#pragma once

#include "fakes/FakeServiceBrowser.h"
#include "fakes/StubD6KLink.h"
#include "links/sennheiser/d6000/D6000Manager.h"
#include "records/session/SessionRecords.h"
#include "support/FamilyTestBase.h"

#include <QMap>
#include <memory>

/// What a test of the Digital 6000 manager needs: the family test base (a
/// fresh profile, English, manual clock, in-memory keychain, the real work
/// session and links, the session as the links' plan writer), the family
/// switched on and online, a plan the test fills, and the manager handed a
/// fake DNS-SD browser and stub links. Made in init(), dropped in cleanup().
class D6000TestKit
{
public:
    D6000TestKit();
    ~D6000TestKit();
    D6000TestKit(const D6000TestKit&) = delete;
    D6000TestKit& operator=(const D6000TestKit&) = delete;

    [[nodiscard]] D6000Manager& manager() { return D6000Manager::shared(); }
    [[nodiscard]] ManualClock& clock() { return m_base.clock(); }
    /// Stores the selection, reloads the manager and hands it the plan.
    void select(const QStringList& ids);
    /// Opens a stub link for the receiver (selected or not).
    void link(const QString& id);
    /// Receivers A "Stage" and B "Side", selected, linked and heard now;
    /// nothing sent is kept.
    void stageAndSide();
    /// Switches the family on or off and sets its mode, telling the manager.
    static void setFamily(bool enabled, SystemAccess access);
    /// A receiver that answered the probe of a typed address: a candidate
    /// of the add sheet (with an error when the product is no EM 6000).
    void found(const QString& address, const QString& id, const QString& name,
               const QString& product = QStringLiteral("EM 6000"),
               const QString& firmware = QStringLiteral("4.1.2"));
    /// The toast on screen, or "".
    [[nodiscard]] static QString toast() { return SessionTestKit::toast(); }
    /// The receiver describes one path's limits (its "osc/limits" reply).
    void describe(const QString& id, const QString& path, const JSONValue::Object& limit);
    /// Everything the receiver's link sent, compact JSON per datagram.
    [[nodiscard]] QStringList sentTexts(const QString& id) const;

    std::shared_ptr<StubD6KLinkLog> log = std::make_shared<StubD6KLinkLog>();
    /// The browser the manager's discovery uses; nothing announced until the
    /// test does. Declared before the base: it outlives the manager.
    FakeServiceBrowser browser;
    /// The plan: planned Digital 6000 devices by id.
    QMap<QString, SessionDevice> planned;

private:
    FamilyTestBase m_base;
};
