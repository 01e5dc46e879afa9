#pragma once

#include <QDialog>
#include <QHash>
#include <optional>

class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

/// "Connection test and log": a TCP 2202 test of every transmitter (run
/// once on the next turn after the sheet appears, and by "Test again")
/// beside the state of its main link, and the family's traffic log, which
/// follows its newest line. Everything shown is the manager's; Clear and
/// the tests go through it. The rules are PSMLogSheetTexts'. GUI thread.
class PSMConnectionLogSheet : public QDialog
{
    Q_OBJECT
public:
    explicit PSMConnectionLogSheet(QWidget* parent = nullptr);

    /// The test results and the log to the clipboard, then "Log copied".
    void copyLog();

    [[nodiscard]] QPushButton* testButton() const { return m_test; }
    [[nodiscard]] QPushButton* clearButton() const { return m_clear; }
    [[nodiscard]] QPushButton* copyButton() const { return m_copy; }
    [[nodiscard]] QLabel* logHeader() const { return m_logHeader; }
    [[nodiscard]] QListWidget* logList() const { return m_list; }
    /// The test row of a transmitter; null when it is not listed.
    [[nodiscard]] QWidget* testRow(const QString& host) const { return m_rows.value(host); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void rebuildRows();

    QVBoxLayout* m_rowsColumn = nullptr;
    QHash<QString, QWidget*> m_rows;
    QStringList m_rowHosts;
    QPushButton* m_test = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_copy = nullptr;
    QLabel* m_logHeader = nullptr;
    QListWidget* m_list = nullptr;
    std::optional<qint64> m_lastLineId;
    bool m_tested = false;
    bool m_primed = false; ///< the first fill is done (it does not scroll)
};
