#include "ui/kit/ResourceWriter.h"

ResourceWriter::~ResourceWriter() = default;
