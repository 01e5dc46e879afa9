#pragma once

#include "platform/QtInstances.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QWidget>

// The lists of widgets that most views hold, compiled once in the UI library
// (WidgetInstances.cpp; see platform/QtInstances.h). The UI's precompiled
// headers carry this file.
CVAIR_QT_POD_LIST_INSTANCES(CVAIR_UI_EXTERN, QWidget*);
CVAIR_QT_POD_LIST_INSTANCES(CVAIR_UI_EXTERN, QLabel*);
