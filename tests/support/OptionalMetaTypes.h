#pragma once

#include <QMetaType>
#include <QString>
#include <optional>

// Declared once for every test that puts optional values in its data rows:
// the tests of a folder compile together.
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<qint64>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::optional<bool>)
Q_DECLARE_METATYPE(std::optional<QString>)
