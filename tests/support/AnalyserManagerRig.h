#pragma once

#include "coordination/scans/ScanLibrary.h"
#include "fakes/FakeSerialDevice.h"
#include "foundation/kit/ToastCenter.h"
#include "foundation/settings/AppPaths.h"
#include "platform/SharedInstance.h"
#include "support/ManualClock.h"
#include "support/TestLanguage.h"
#include "support/TestProfile.h"

#include <QTest>
#include <memory>

/// What a test of an analyser's manager stands on, one per test function: a
/// profile of its own, the manual clock, the fake serial ports and English
/// texts. Going, it drops the shared Manager, the scan library and the toasts
/// first, and lets their queued work run, while the ports and the clock they
/// use still stand.
template<class Manager> class AnalyserManagerRig
{
public:
    AnalyserManagerRig()
    {
        AppPaths::resetForTesting();
        setTestLanguage("en");
    }
    ~AnalyserManagerRig()
    {
        SharedInstance<Manager>::reset();
        SharedInstance<ScanLibrary>::reset();
        SharedInstance<ToastCenter>::reset();
        QTest::qWait(1);
        m_ports.reset();
        m_clock.reset();
        AppPaths::resetForTesting();
        m_profile.reset();
    }
    AnalyserManagerRig(const AnalyserManagerRig&) = delete;
    AnalyserManagerRig& operator=(const AnalyserManagerRig&) = delete;

    [[nodiscard]] TestProfile& profile() { return *m_profile; }
    [[nodiscard]] ManualClock& clock() { return m_clock->clock; }
    [[nodiscard]] FakeSerialPorts& ports() { return *m_ports; }

private:
    std::unique_ptr<TestProfile> m_profile = std::make_unique<TestProfile>();
    std::unique_ptr<ScopedManualClock> m_clock = std::make_unique<ScopedManualClock>();
    std::unique_ptr<FakeSerialPorts> m_ports = std::make_unique<FakeSerialPorts>();
};
