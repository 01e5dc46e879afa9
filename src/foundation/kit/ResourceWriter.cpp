/*
 * Defines the destructor out of line, with the default member-wise destruction.
 */
#include "foundation/kit/ResourceWriter.h"

ResourceWriter::~ResourceWriter() = default;
