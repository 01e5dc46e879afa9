#pragma once

#include "links/shure/common/AXFound.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPushButton;
class QVBoxLayout;
class ShureLineManagerBase;

/// Where the user puts a Shure family's devices under control, in three
/// groups: the devices the manager's network search found (each "Add", or
/// "Added" once its host is listed, a spinner while it is probed; a
/// "Searching…" row while none is shown), an address typed by hand, and a
/// simulated device; Done (the default) closes. The search starts when the
/// sheet is shown and stops however it goes away. It keeps only the
/// address field's text; found names and models are shown as plain text.
/// GUI thread.
class ShureAddSheet : public QDialog
{
    Q_OBJECT
public:
    /// The family's own words; the groups, buttons and rows are the same for every family.
    struct Texts
    {
        QString title;
        QString note;
        /// Beside "Add simulator".
        QString simulator;
        /// The address field's example.
        QString addressPlaceholder = QStringLiteral("192.168.1.50");
    };

    /// manager: not owned; it outlives the sheet.
    ShureAddSheet(ShureLineManagerBase& manager, const Texts& texts, QWidget* parent = nullptr);
    ~ShureAddSheet() override;

    [[nodiscard]] QLineEdit* addressField() const { return m_address; }
    [[nodiscard]] QPushButton* addAddressButton() const { return m_addAddress; }
    [[nodiscard]] QPushButton* simulatorButton() const { return m_simulator; }
    [[nodiscard]] QPushButton* doneButton() const { return m_done; }
    /// The found group's rows as shown: "title | subtitle | trailing"
    /// (trailing "checking", "Added" or "Add"), or the searching text.
    [[nodiscard]] QStringList foundTexts() const;
    /// The Add button of a found row; null when the row shows none.
    [[nodiscard]] QPushButton* foundAddButton(const QString& host) const;

    /// The found rows follow the manager.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int result) override;

private:
    void addTyped();
    void stopSearch();

    ShureLineManagerBase& m_manager;
    QVBoxLayout* m_foundRows = nullptr;
    QLineEdit* m_address = nullptr;
    QPushButton* m_addAddress = nullptr;
    QPushButton* m_simulator = nullptr;
    QPushButton* m_done = nullptr;
    /// What the found rows were built from.
    QList<AXFound> m_shownFound;
    QStringList m_shownHosts;
    bool m_built = false;
    bool m_searching = false;
};
