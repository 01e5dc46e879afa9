// One libFuzzer target: CVAIR_FUZZ_ENTRY names the function of FuzzEntries
// it runs (fuzz/CMakeLists.txt builds one executable per entry).

#include "FuzzEntries.h"
#include "app/compose/AppFamilies.h"
#include "links/family/FamilyRegistry.h"
#include "platform/UserDefaults.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>

#ifndef CVAIR_FUZZ_ENTRY
#error "CVAIR_FUZZ_ENTRY names the entry this target runs"
#endif

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // A throw-away profile, as the tests have: the offline station reads the
    // user defaults, and nothing may land in the real ones.
    static QTemporaryDir profile;
    qputenv("XDG_CONFIG_HOME", (profile.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (profile.path() + QStringLiteral("/data")).toLocal8Bit());
    qputenv("HOME", profile.path().toLocal8Bit());
    UserDefaults::setRoot(profile.path() + QStringLiteral("/config"));
    static QCoreApplication app(*argc, *argv);
    // The families as the application has them: their stored words name settings keys and records.
    AppFamilies::registerAll(FamilyRegistry::shared());
    // Hostile input makes the parsers warn on every run; only faults count.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\n*.warning=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FuzzEntries::CVAIR_FUZZ_ENTRY(data, size);
}
