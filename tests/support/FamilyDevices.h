#pragma once

#include "fakes/FakeServiceBrowser.h"
#include "fakes/StubD6KLink.h"
#include "foundation/families/OtherSystemKind.h"

#include <QString>
#include <QTimer>
#include <functional>
#include <memory>

class FakeEWDXReceiver;
class FakeShureDevice;

/// A device of each family for a window test to connect to: the family's own
/// simulator (Axient, ULX-D, chargers; on a port the system picks), a loopback fake (a PSM 1000
/// transmitter, an EW-DX receiver) or two Digital 6000 receivers over stub
/// links. A family is named by its raw kind; "d6000:two" is the Digital 6000
/// over the two stub receivers. Made and dropped on the GUI thread, before
/// the families' managers go: they search through its browser.
struct FamilyDevices
{
    FamilyDevices();
    ~FamilyDevices();
    FamilyDevices(const FamilyDevices&) = delete;
    FamilyDevices& operator=(const FamilyDevices&) = delete;

    /// Outlives the managers, which search through it.
    FakeServiceBrowser browser;
    std::shared_ptr<StubD6KLinkLog> d6kLog = std::make_shared<StubD6KLinkLog>();
    std::unique_ptr<FakeShureDevice> transmitter;
    std::unique_ptr<FakeEWDXReceiver> receiver;
    /// The stub receivers answering, as a receiver answers its polls.
    QTimer heard;

    /// The family a name names ("d6000:two" the Digital 6000).
    [[nodiscard]] static OtherSystemKind kindOf(const QString& family);
    /// The family on and online.
    static void switchOn(OtherSystemKind kind);

    /// The family on and online with its simulated or fake device added,
    /// and whether the device is connected (it may wait for the page).
    std::function<bool()> add(const QString& family);

    /// Digital 6000 receivers "Stage" and "Side" over stub links, each with
    /// two channels, heard every second: online however long the test takes
    /// (a receiver not heard for 10 s is not), so the page shows their
    /// strips and can sort them by rack.
    std::function<bool()> twoReceivers();

    /// A device planned for the family, with a name longer than its fields,
    /// so that its planning bar offers to bind it.
    static void plan(const QString& family);
};
