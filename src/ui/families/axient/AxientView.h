#pragma once

#include "links/shure/axient/AxientManager.h"
#include "ui/families/axient/AXStrip.h"
#include "ui/families/axient/AxientInspector.h"
#include "ui/families/axient/AxientSheets.h"
#include "ui/families/shure/ShureFamilyView.h"

/// What the Axient page is made of.
struct AxientPageParts
{
    using Manager = AxientManager;
    using Strip = AXStrip;
    using Inspector = AxientInspector;
    using AddSheet = AxientAddSheet;
    using LogSheet = AxientLogSheet;
};

/// The working page of the Axient Digital family on the Shure receivers'
/// page: its strips, inspector and sheets over the Axient manager; the
/// strip size ("axient.stripSize") and the inspector switch
/// ("axient.inspectorShown") persist. GUI thread.
class AxientView final : public ShureFamilyView<AxientPageParts>
{
    Q_OBJECT
public:
    static inline const QString kStripSizeKey = QStringLiteral("axient.stripSize");
    static inline const QString kInspectorKey = QStringLiteral("axient.inspectorShown");

    /// manager: not owned; the process-wide one.
    explicit AxientView(AxientManager& manager, QWidget* parent = nullptr);
};

/// The Axient page as the shell shows it: the view on the page background.
class AxientScreen final : public ShureFamilyScreen<AxientView>
{
    Q_OBJECT
public:
    explicit AxientScreen(QWidget* parent = nullptr);
};
