#pragma once

#include "ui/shell/KeptWork.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class ActivitySpinner;
class ConnectFormModel;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class StationDiscovery;
class StationDiscoveryButton;
class StationManager;
class StationRead;
class ZadezavuStore;

/// The form that connects a station tab to a base station by its address
/// and password: the search button, the failure line, the changed-
/// certificate box with its trust action and, in the main window, the
/// offline alternatives. The rules live in ConnectFormModel.
class ConnectForm : public QWidget
{
    Q_OBJECT
public:
    struct Options
    {
        QString title;
        bool forgetLastHost = false;
        bool showOfflineOption = true;
        std::function<void()> onDuplicate;
        std::function<void()> onOpenFile; ///< "Open Zadezavu setup file…"
        /// Where the form keeps what was typed across the window's rebuild
        /// for a switch (KeptWork): the page's form has one, a sheet's none.
        std::optional<KeptWork::Key> kept;
    };

    /// manager: not owned, may be null; discovery: the search used by the
    /// search button (the shared one in the application).
    ConnectForm(StationManager* manager, std::shared_ptr<ZadezavuStore> store, Options options,
                StationDiscovery& discovery, QWidget* parent = nullptr);
    ~ConnectForm() override;

    [[nodiscard]] ConnectFormModel* model() const { return m_model; }
    [[nodiscard]] QLineEdit* addressField() const { return m_address; }
    [[nodiscard]] QLineEdit* passwordField() const { return m_password; }
    [[nodiscard]] QCheckBox* rememberBox() const { return m_remember; }
    /// The keychain notice beside the box (hidden while the keychain works).
    [[nodiscard]] QLabel* rememberNote() const { return m_rememberNote; }
    [[nodiscard]] QPushButton* connectButton() const { return m_connect; }
    [[nodiscard]] StationDiscoveryButton* searchButton() const { return m_search; }
    /// The failure line; hidden unless the store failed.
    [[nodiscard]] QLabel* failureLabel() const { return m_failure; }
    /// The changed-certificate box; hidden unless there is a new fingerprint.
    [[nodiscard]] QWidget* certificateBox() const { return m_certBox; }
    [[nodiscard]] QLabel* fingerprintLabel() const { return m_fingerprint; }
    [[nodiscard]] QPushButton* trustButton() const { return m_trust; }
    /// The title over the form (the owner's words, which it gives again after a language change).
    void setTitle(const QString& title);
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The form's sections, top to bottom, each under the one before.
    QWidget* buildColumn();
    QLabel* buildHeader(QWidget* column, QVBoxLayout* layout);
    QGridLayout* buildFields(StationManager* manager, const std::shared_ptr<ZadezavuStore>& store,
                             StationDiscovery& discovery, QWidget* column);
    void buildKeychainRow(QGridLayout* grid);
    void buildConnectRow(QWidget* column, QVBoxLayout* layout);
    void buildFailureRow(QWidget* column, QVBoxLayout* layout);
    QWidget* buildCertificateBox();
    QLabel* buildHint(QWidget* column, QVBoxLayout* layout);
    void buildOfflineOptions(QWidget* column, QVBoxLayout* layout);
    void connectModel();

    ConnectFormModel* m_model = nullptr;
    Options m_options;
    QScrollArea* m_scroll = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_remember = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_rememberNote = nullptr;
    QPushButton* m_unlock = nullptr;
    QPushButton* m_connect = nullptr;
    ActivitySpinner* m_spinner = nullptr;
    StationDiscoveryButton* m_search = nullptr;
    QWidget* m_fields = nullptr;
    QWidget* m_failureRow = nullptr;
    QLabel* m_failure = nullptr;
    QWidget* m_certBox = nullptr;
    QLabel* m_fingerprint = nullptr;
    QPushButton* m_trust = nullptr;
    bool m_shown = false;
};
