#include "foundation/params/ResourceWriter.h"

ResourceWriter::~ResourceWriter() = default;
