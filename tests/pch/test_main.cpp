#include "app/compose/AppFamilies.h"
#include "links/family/FamilyRegistry.h"
#include "support/TestRegistry.h"

#ifdef CVAIR_TEST_FAMILY_VIEWS
#include "app/compose/views/AppFamilyViews.h"
#include "ui/families/FamilyViewRegistry.h"
#endif

int main(int argc, char* argv[])
{
    // Tests see the families the application is built with; a test puts a
    // stand-in in place of one with ScopedFamilyProvider.
    AppFamilies::registerAll(FamilyRegistry::shared());
#ifdef CVAIR_TEST_FAMILY_VIEWS
    AppFamilyViews::registerAll(FamilyViewRegistry::shared());
#endif
    return TestRegistry::main(argc, argv);
}
