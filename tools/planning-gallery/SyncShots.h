#pragma once

#include <QString>
#include <functional>

class QWidget;

/// The session sync banner (wide and narrow) and the sync sheet with two
/// families' differences and a loopback base station's setup, and in sync,
/// over stand-in families; `shot` saves
/// a widget under a name, `suffix` ends every name.
void syncShots(const std::function<void(QWidget*, const QString&)>& shot, const QString& language,
               const QString& suffix);
