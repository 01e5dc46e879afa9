#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;
class ShureLineManagerBase;

/// The command log of a Shure family's manager as a sheet: one read-only
/// monospaced text of the log's lines (oldest on top, "The log is empty"
/// while it holds no text), then Copy (the lines as plain text, nothing
/// else), Clear and Close (the default). New lines are appended in place
/// and lines the log dropped leave the top, so a selection and the scroll
/// position stay while the log grows. The lines are the manager's own and
/// shown as plain text. GUI thread.
///
///     auto* sheet = new ShureLogSheet(manager, L("Axient Digital – käskude logi", "Axient Digital – command
///     log")); SheetOverlay::present(sheet, page);
class ShureLogSheet : public QDialog
{
    Q_OBJECT
public:
    /// manager: not owned; it outlives the sheet.
    ShureLogSheet(ShureLineManagerBase& manager, const QString& title, QWidget* parent = nullptr);

    [[nodiscard]] QPlainTextEdit* text() const { return m_text; }
    [[nodiscard]] QPushButton* copyButton() const { return m_copy; }
    [[nodiscard]] QPushButton* clearButton() const { return m_clear; }
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }

    /// The shown text follows the manager's log.
    void refresh();

private:
    ShureLineManagerBase& m_manager;
    QPlainTextEdit* m_text = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_close = nullptr;
    /// The lines the text holds, one block each.
    QStringList m_shown;
};
