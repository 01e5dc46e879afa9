#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <optional>

class StationWrites;

/// The state and actions of one station tab's API console: one raw request
/// at a time (method, path, JSON body) through the store's single write
/// path, with its status, answer and Location line. Nothing is kept: a page
/// opened again starts from GET "/api/ssc/version".
///
/// Thread: the GUI thread.
class ApiConsole : public QObject
{
    Q_OBJECT
public:
    explicit ApiConsole(StationWrites& store, QObject* parent = nullptr);

    /// "GET", "PUT", "POST", "DELETE", in the order the method control shows them.
    [[nodiscard]] static const QStringList& methods();
    /// The entries of the quick-pick menu, in their order.
    [[nodiscard]] static const QStringList& quickPaths();

    [[nodiscard]] QString method() const { return m_method; }
    void setMethod(const QString& method);
    /// Sent exactly as typed (not trimmed).
    [[nodiscard]] QString path() const { return m_path; }
    void setPath(const QString& path);
    /// Kept while the method is GET, which ignores it.
    [[nodiscard]] QString bodyText() const { return m_bodyText; }
    void setBodyText(const QString& text);
    /// A quick-pick entry: its path with GET; the body stays.
    void pickQuickPath(const QString& path);

    /// Any method but GET changes the station and shows the body editor.
    [[nodiscard]] bool changing() const;
    /// False while a changing method meets a readOnlyReason().
    [[nodiscard]] bool canSend() const;
    [[nodiscard]] std::optional<int> status() const { return m_status; }
    [[nodiscard]] QString responseText() const { return m_responseText; }
    [[nodiscard]] QString headersText() const { return m_headersText; }
    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] bool confirmWrite() const { return m_confirmWrite; }
    /// Offered for a GET whose response area holds text (also an error text).
    [[nodiscard]] bool canCopyToPut() const;
    /// The response becomes the body of a PUT.
    void copyToPut();

    /// The send action: a GET goes at once (also while read-only); a changing
    /// request opens the confirmation (confirmWrite()) or, while read-only,
    /// puts the reason into the response area and sends nothing.
    void trySend();
    /// The confirmation's Send: asks readOnlyReason() again, since the station
    /// may have turned read-only while the dialog was open, then sends.
    void confirm();
    /// The confirmation's Cancel.
    void cancelConfirmation();
    /// Builds and sends the request and shows its result. The method and path
    /// are those of the moment it starts, also for the ingest of the answer.
    QCoro::Task<> send();

    /// The risk hint of the current method and path, shown in the confirmation.
    [[nodiscard]] QString effectText() const;
    [[nodiscard]] static QString effectText(const QString& method, const QString& path);
    [[nodiscard]] static QString confirmationTitle();
    /// The method, the path as typed, an empty line, effectText().
    [[nodiscard]] QString confirmationMessage() const;

    // ---- hover help ---------------------------------------------------------------------
    [[nodiscard]] QString methodTip() const;
    [[nodiscard]] static QString pathTip();
    [[nodiscard]] static QString quickPickTip();
    [[nodiscard]] QString sendTip() const;
    [[nodiscard]] static QString bodyTip();
    [[nodiscard]] static QString statusTip(int status);
    [[nodiscard]] static QString copyToPutTip();
    [[nodiscard]] static QString logRowTip(const QString& path);
    [[nodiscard]] static QString logStatusTip(int status);

Q_SIGNALS:
    /// The console's own state changed (the store's log and mirror have their own signals).
    void changed();

private:
    void refuse(const QString& reason);
    void setRunning(bool on);

    QPointer<StationWrites> m_store;
    QString m_method = QStringLiteral("GET");
    QString m_path = QStringLiteral("/api/ssc/version");
    QString m_bodyText;
    std::optional<int> m_status;
    QString m_responseText;
    QString m_headersText;
    bool m_running = false;
    bool m_confirmWrite = false;
};
