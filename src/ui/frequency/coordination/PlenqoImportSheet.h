#pragma once

#include "foundation/families/OtherSystemKind.h"
#include "session/PlenqoImport.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStackedLayout;
class QVBoxLayout;
class QWidget;

/// The sheet that imports a Plenqo technician frequency list into one
/// family's plan: choose the file, give each of the family's rows a device
/// channel (planned or held), create planned devices for the rest, Apply.
/// It writes only into the work session and keeps no state between
/// openings; it follows the session and the family's devices while open.
class PlenqoImportSheet : public QDialog
{
    Q_OBJECT
public:
    explicit PlenqoImportSheet(OtherSystemKind kind, QWidget* parent = nullptr);

    [[nodiscard]] PlenqoImport& model() { return m_import; }
    /// "Choose CSV file…": the open panel over the window; the file chosen
    /// read as it closes. A cancel or an unreadable file changes nothing.
    void chooseFile();
    /// Writes the chosen rows into the plan, tells how many in a toast, closes.
    void apply();

private:
    /// Shows an import already under way (the successor made when the language changes).
    PlenqoImportSheet(PlenqoImport import, QWidget* parent);

    void rebuild();
    /// Rebuilds once the event loop is back: a picker may be delivering the
    /// choice that led here.
    void rebuildSoon();
    [[nodiscard]] QWidget* line(const PlenqoRow& row, QWidget* parent);

    PlenqoImport m_import;
    bool m_rebuildQueued = false;
    QLabel* m_count = nullptr;
    QStackedLayout* m_stack = nullptr;
    QLabel* m_empty = nullptr;
    QWidget* m_lineHolder = nullptr;
    QVBoxLayout* m_lines = nullptr;
    QPushButton* m_create = nullptr;
    QPushButton* m_apply = nullptr;
};
