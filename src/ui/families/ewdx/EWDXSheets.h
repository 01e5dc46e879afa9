#pragma once

#include "links/sennheiser/ewdx/EWDXDiscovery.h"

#include <QDialog>
#include <QUuid>
#include <optional>

class EWDXManager;
class QLabel;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;

/// Adds an EW-DX receiver by address (or as found on the network) with its
/// "3rd Party Access" password, or takes a new password for an added one.
/// The password field echoes nothing and the text goes only to the manager,
/// which keeps it in the keychain; nothing is checked here. Both buttons
/// close the sheet at once. Window-modal, scaled with the interface. GUI thread.
class EWDXAddSheet : public QDialog
{
    Q_OBJECT
public:
    /// host: password mode for that receiver; found: preset from a found
    /// receiver; at most one of them. ew: not owned.
    EWDXAddSheet(EWDXManager& ew, const std::optional<QString>& host, const std::optional<EWDXFound>& found,
                 QWidget* parent = nullptr);

    /// Shows the sheet over the host's window.
    static EWDXAddSheet* present(EWDXManager& ew, const std::optional<QString>& host,
                                 const std::optional<EWDXFound>& found, QWidget* host_);

    [[nodiscard]] QLabel* titleLabel() const { return m_title; }
    /// The found receiver's line; nullptr without one.
    [[nodiscard]] QLabel* foundLabel() const { return m_found; }
    /// The address field; nullptr in password mode.
    [[nodiscard]] QLineEdit* addressField() const { return m_address; }
    [[nodiscard]] QLineEdit* passwordField() const { return m_password; }
    [[nodiscard]] QPushButton* confirmButton() const { return m_confirm; }

public Q_SLOTS:
    void accept() override;

private:
    void updateEnabled();

    EWDXManager& m_ew;
    std::optional<QString> m_host;
    QLabel* m_title = nullptr;
    QLabel* m_found = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_confirm = nullptr;
};

/// The EW-DX connection log, oldest first, following the manager live: Clear
/// empties it (and has every path's first reply logged again), Copy puts it
/// on the clipboard as text with every secret masked, Close (Return) ends
/// the sheet. Opens scrolled to the newest line. Window-modal. GUI thread.
class EWDXLogSheet : public QDialog
{
    Q_OBJECT
public:
    explicit EWDXLogSheet(EWDXManager& ew, QWidget* parent = nullptr);
    static EWDXLogSheet* present(EWDXManager& ew, QWidget* host);

    [[nodiscard]] QPlainTextEdit* list() const { return m_list; }
    /// The rows' texts now.
    [[nodiscard]] QStringList rows() const;
    [[nodiscard]] QPushButton* clearButton() const { return m_clear; }
    [[nodiscard]] QPushButton* copyButton() const { return m_copy; }
    [[nodiscard]] QPushButton* closeButton() const { return m_close; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void follow();

    EWDXManager& m_ew;
    QPlainTextEdit* m_list = nullptr;
    qsizetype m_shown = 0;
    QUuid m_first;
    QPushButton* m_clear = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_close = nullptr;
};
