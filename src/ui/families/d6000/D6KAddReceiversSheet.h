#pragma once

#include "links/sennheiser/d6000/screen/D6KAddReceiversModel.h"

#include <QDialog>
#include <QPointer>

class D6000Manager;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

/// The sheet that chooses which EM 6000 receivers the page works with: the
/// found and typed-in receivers with their states, the ones in use but not
/// found now (each removable after the confirmation), the typed addresses,
/// and adding one, the ticked or all at once. It never writes to a device
/// and counts as a viewer of the manager while shown (start/stop queued,
/// balanced). Follows a language change in place. GUI thread.
class D6KAddReceiversSheet : public QDialog
{
    Q_OBJECT
public:
    explicit D6KAddReceiversSheet(D6000Manager& manager, QWidget* parent = nullptr);
    ~D6KAddReceiversSheet() override;

    [[nodiscard]] D6KAddReceiversModel& model() { return m_model; }
    /// Adds the typed address; the field empties when the manager takes it.
    void submitIP();
    [[nodiscard]] QLineEdit* ipField() const { return m_ip; }
    [[nodiscard]] QPushButton* addIPButton() const { return m_addIP; }
    [[nodiscard]] QPushButton* addAllButton() const { return m_addAll; }
    [[nodiscard]] QPushButton* addSelectedButton() const { return m_addSelected; }
    [[nodiscard]] QToolButton* searchAgainButton() const { return m_refresh; }
    [[nodiscard]] QLabel* listNote() const { return m_listNote; }
    [[nodiscard]] QLabel* missingHeading() const { return m_missingHeading; }
    /// The row widget of a candidate, nullptr when none is shown.
    [[nodiscard]] QWidget* row(const QString& id) const;
    /// The ids of the rows and the missing receivers, in the order shown.
    [[nodiscard]] QStringList shownRows() const;
    [[nodiscard]] QStringList shownMissing() const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// The sheet's texts in the language now in force.
    void applyTexts();
    void refresh();
    QWidget* makeRow(const D6KCandidate& candidate);

    D6000Manager& m_manager;
    D6KAddReceiversModel m_model;
    bool m_viewing = false;
    bool m_appeared = false;
    QLabel* m_title = nullptr;
    QLabel* m_searching = nullptr;
    QToolButton* m_refresh = nullptr;
    QLabel* m_listNote = nullptr;
    QWidget* m_rows = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QLabel* m_missingHeading = nullptr;
    QWidget* m_missing = nullptr;
    QVBoxLayout* m_missingLayout = nullptr;
    QLineEdit* m_ip = nullptr;
    QPushButton* m_addIP = nullptr;
    QWidget* m_chips = nullptr;
    QHBoxLayout* m_chipsLayout = nullptr;
    QPushButton* m_addAll = nullptr;
    QPushButton* m_addSelected = nullptr;
    QPushButton* m_done = nullptr;
};
