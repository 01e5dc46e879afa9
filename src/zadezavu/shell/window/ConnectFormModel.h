#pragma once

#include "zadezavu/shell/FormTexts.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class StationManager;
class StationRead;
class ZadezavuStore;

/// The state and rules of the connect form of one station tab: the address
/// and password fields with their tips, the password from the keychain, the
/// refusal to open a base station twice, the connect flow and, after the
/// first connection to a station never seen before, the offer of the
/// new-station choice. The form widget only shows it.
///
/// A password the keychain filled in belongs to the address it was filled
/// for: when the address changes to one without a stored password, that
/// password is cleared (a password the user typed stays).
///
/// Thread: the GUI thread. The connect flow runs on its own and holds the
/// store, so it ends even when the form goes away.
class ConnectFormModel : public QObject
{
    Q_OBJECT
public:
    using StorePtr = std::shared_ptr<ZadezavuStore>;
    static constexpr qint64 kNewStationOfferDelayMs = 700;
    static inline const QString kKnownSerialsKey = QStringLiteral("knownStationSerials");

    /// manager: not owned, may be null (then nothing counts as open);
    /// store: the tab the form connects.
    ConnectFormModel(StationManager* manager, StorePtr store, bool forgetLastHost, QObject* parent = nullptr);
    ~ConnectFormModel() override;

    [[nodiscard]] const StorePtr& store() const { return m_store; }
    [[nodiscard]] StationManager* manager() const { return m_manager; }

    [[nodiscard]] QString host() const { return m_host; }
    /// The address as typed; loads the password for it.
    void setHost(const QString& host);
    [[nodiscard]] QString password() const { return m_password; }
    /// The password as typed by the user.
    void setPassword(const QString& password);
    [[nodiscard]] bool passwordFromKeychain() const { return m_passwordFromKeychain; }
    /// "rememberPassword" in the user defaults, default on.
    [[nodiscard]] bool remember() const;
    void setRemember(bool on);

    /// The line beside "Remember password" while the keychain is locked or
    /// cannot be reached; nothing while it answers.
    [[nodiscard]] static std::optional<QString> rememberNote();
    /// The keychain is locked: the form offers to unlock it.
    [[nodiscard]] static bool keychainLocked();
    /// Asks the desktop to unlock the keychain (on a worker thread: its
    /// prompt waits for the user), then loads the address's password.
    QCoro::Task<> unlockKeychain();
    /// The last connection by this form asked to remember the password and
    /// the keychain does not hold it.
    [[nodiscard]] bool passwordNotStored() const { return m_passwordNotStored; }
    [[nodiscard]] static QString notStoredText();

    /// Fills an empty address when the form is shown: the tab's prefilled
    /// host, its host, else (unless forgetLastHost) "lastHost"; then loads
    /// the password.
    void fillOnShow();

    [[nodiscard]] bool isConnecting() const;
    [[nodiscard]] bool canConnect() const;
    [[nodiscard]] QString connectTip() const;
    /// The store's failure text while it failed.
    [[nodiscard]] std::optional<QString> failureText() const;

    enum class Outcome : quint8 { refused, switched, started };
    /// The Connect button: remembers the address as typed in "lastHost" and
    /// runs the connect flow (or switches to an open tab of the station).
    Outcome connectNow();
    /// The "Trust new certificate" button: pins the fingerprint shown.
    void trustCertificate();

    /// The serial of the station behind an address, if known.
    [[nodiscard]] static std::optional<QString> knownSerial(const QString& address);
    /// Another open tab that already holds the station at this address.
    [[nodiscard]] StorePtr alreadyOpenStation(const QString& address) const;

    /// Run after the form switched to an open tab instead of connecting.
    void setOnDuplicate(std::function<void()> action) { m_onDuplicate = std::move(action); }
    /// The search list's "open that tab" for this form: switch to it,
    /// discarding this form's empty tab, then onDuplicate.
    void openExisting(const StorePtr& existing);
    [[nodiscard]] QStringList knownHosts() const;

    /// Offers the new-station choice for a store (keep, load a setup, reset).
    using NewStationPresenter = std::function<void(const StorePtr&)>;
    /// Who offers it after this form's connections; a connection already
    /// under way keeps the presenter it started with.
    void setNewStationPresenter(NewStationPresenter presenter) { m_presenter = std::move(presenter); }

    /// The add-station sheet's end once its connect flow is through: a store
    /// merged into a tab by the duplicate check stays where it is; otherwise
    /// a connected store switches to a tab already holding that station
    /// (same address or serial), else becomes a new saved tab. Never adds a
    /// store twice.
    static void finishAddStation(StationManager& manager, const StorePtr& store);

    /// What the form shows, in the language of the moment (the tips that
    /// follow its state come from connectTip(), rememberTip() and rememberNote()).
    struct Texts
    {
        /// The main window's title of the form, the product's name in every language.
        QString mainTitle;
        /// The add-station sheet's title.
        QString sheetTitle;
        QString subtitle;
        FormFieldTexts address;
        FormFieldTexts password;
        QString rememberLabel;
        FormButtonTexts unlock;
        QString connectLabel;
        QString spinnerTip;
        QString failureTip;
        QString certificateTitle;
        QString certificateExplanation;
        FormButtonTexts trust;
        QString userHint;
        FormButtonTexts openFile;
        FormButtonTexts createOffline;
        FormButtonTexts cancel;
    };
    [[nodiscard]] static Texts texts();
    [[nodiscard]] static QString rememberTip(bool on);

Q_SIGNALS:
    /// A field, the store's state or its certificate message changed.
    void changed();
    /// A connection made by this form is through: everything read and the
    /// duplicate check done (the store may have been merged into a tab).
    void connectFinished();

private:
    void loadPassword();
    static QCoro::Task<> connectFlow(QPointer<ConnectFormModel> self, QPointer<StationManager> manager,
                                     StorePtr store, QString address, QString password, bool remember,
                                     bool known, QStringList earlierSerials, NewStationPresenter presenter);

    QPointer<StationManager> m_manager;
    StorePtr m_store;
    bool m_forgetLastHost = false;
    QString m_host;
    QString m_password;
    bool m_passwordFromKeychain = false;
    bool m_passwordNotStored = false;
    std::function<void()> m_onDuplicate;
    NewStationPresenter m_presenter;
};
