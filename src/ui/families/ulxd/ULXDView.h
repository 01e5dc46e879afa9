#pragma once

#include "links/shure/ulxd/ULXDManager.h"
#include "ui/families/shure/ShureFamilyView.h"
#include "ui/families/ulxd/ULXDInspector.h"
#include "ui/families/ulxd/ULXDSheets.h"
#include "ui/families/ulxd/ULXStrip.h"

/// What the ULX-D page is made of.
struct ULXDPageParts
{
    using Manager = ULXDManager;
    using Strip = ULXStrip;
    using Inspector = ULXDInspector;
    using AddSheet = ULXDAddSheet;
    using LogSheet = ULXDLogSheet;
};

/// The working page of the ULX-D family on the Shure receivers' page: its
/// strips, inspector and sheets over the ULX-D manager; the strip size
/// ("ulxd.stripSize") and the inspector switch ("ulxd.inspectorShown")
/// persist. GUI thread.
class ULXDView final : public ShureFamilyView<ULXDPageParts>
{
    Q_OBJECT
public:
    static inline const QString kStripSizeKey = QStringLiteral("ulxd.stripSize");
    static inline const QString kInspectorKey = QStringLiteral("ulxd.inspectorShown");

    /// manager: not owned; the process-wide one.
    explicit ULXDView(ULXDManager& manager, QWidget* parent = nullptr);
};

/// The ULX-D page as the shell shows it: the view on the page background.
class ULXDScreen final : public ShureFamilyScreen<ULXDView>
{
    Q_OBJECT
public:
    explicit ULXDScreen(QWidget* parent = nullptr);
};
