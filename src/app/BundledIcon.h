#pragma once

#include <QIcon>

/// The application's icon: the desktop theme's, or else the one bundled as a
/// resource, whose files are read only when a picture of it is first asked
/// for (a window system that shows no window icons never decodes them).
[[nodiscard]] QIcon bundledAppIcon();
