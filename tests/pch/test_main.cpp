#include "support/TestRegistry.h"

int main(int argc, char* argv[])
{
    return TestRegistry::main(argc, argv);
}
