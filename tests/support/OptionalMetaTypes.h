// A guard rather than #pragma once: the tests' precompiled headers include
// this file, and GCC reads it a second time where a test includes it again.
#ifndef CVAIR_TESTS_OPTIONALMETATYPES_H
#define CVAIR_TESTS_OPTIONALMETATYPES_H

#include <QMetaType>
#include <QString>
#include <optional>

// Declared once for every test that puts optional values in its data rows:
// the tests of a folder compile together. The precompiled headers declare
// them before any test can use one of the types.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<QString>)

#endif
