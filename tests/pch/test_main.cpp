#include "app/compose/AppFamilies.h"
#include "links/family/FamilyRegistry.h"
#include "support/TestRegistry.h"

int main(int argc, char* argv[])
{
    // Tests see the families the application is built with; a test puts a
    // stand-in in place of one with ScopedFamilyProvider.
    AppFamilies::registerAll(FamilyRegistry::shared());
    return TestRegistry::main(argc, argv);
}
