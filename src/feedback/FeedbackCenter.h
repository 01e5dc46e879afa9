#pragma once

#include "feedback/FeedbackDiagnostics.h"
#include "feedback/FeedbackItem.h"
#include "feedback/FeedbackService.h"
#include "foundation/data/JSONValue.h"

#include <QByteArray>
#include <QCoroTask>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

/// The colour a message's status is shown in, as the kit names its colours.
enum class FeedbackTone : quint8 { orange, green, secondary, blue };

/// The messages this computer sent to the maker's feedback service and the
/// two feedback sheets: the kept records ("app.feedback.sent", newest
/// first), sending a message with its attachments, the status refresh that
/// brings statuses and replies, and the flags the root view opens the send
/// and my-feedback sheets by.
///
///     FeedbackCenter& center = FeedbackCenter::shared();
///     center.openSend();                              // picture and page taken now
///     auto error = co_await center.send("bug", text, name, email, true, true);
///     if (!error)
///         ;                                           // center.items().first() is the new record
///
/// The service's base addresses are the setting "app.feedback.serviceBaseURLs",
/// empty by default: then nothing is ever sent and a send gives the
/// unreachable text. What the window, the current page and the stations
/// and families look like reaches the centre through its Sources, which the
/// view layer installs. One process-wide instance (shared(), SharedInstance,
/// reset in tests). GUI thread.
class FeedbackCenter final : public QObject
{
    Q_OBJECT
public:
    static inline const QString key = QStringLiteral("app.feedback.sent");
    static inline const QString emailKey = QStringLiteral("app.feedback.email");
    static inline const QString serviceKey = QStringLiteral("app.feedback.serviceBaseURLs");
    static inline const QString sendPath = QStringLiteral("/api/feedback");
    static inline const QString statusPath = QStringLiteral("/api/feedback/status");

    /// What the attachments are taken from. Each may be empty: no picture,
    /// no page, and a diagnostics text without stations and families.
    struct Sources
    {
        std::function<QImage()> capture;      ///< the window's picture; null when there is none
        std::function<QString()> context;     ///< the page on screen; "" without a root station manager
        std::function<FeedbackFacts()> facts; ///< the stations' and families' state now
    };

    static FeedbackCenter& shared();
    /// Loads the kept records.
    explicit FeedbackCenter(QObject* parent = nullptr);
    ~FeedbackCenter() override;

    void setSources(Sources sources) { m_sources = std::move(sources); }

    // ---- state the views show -------------------------------------------------------------
    [[nodiscard]] bool showSend() const { return m_showSend; }
    void setShowSend(bool on);
    [[nodiscard]] bool showMine() const { return m_showMine; }
    void setShowMine(bool on);
    [[nodiscard]] const QList<FeedbackItem>& items() const { return m_items; }
    [[nodiscard]] bool refreshing() const { return m_refreshing; }
    /// The window's picture taken by the last openSend(); null when none.
    [[nodiscard]] const QImage& screenshot() const { return m_screenshot; }
    /// The page the last openSend() found the user on; "" when none.
    [[nodiscard]] const QString& context() const { return m_context; }
    /// Records whose reply the user has not seen.
    [[nodiscard]] int unseenReplies() const;

    // ---- operations ------------------------------------------------------------------------
    /// Takes the window's picture and the page, then shows the send sheet.
    void openSend();
    /// Shows the my-feedback sheet and starts a status refresh.
    void openMine();
    /// Every reply seen; stores only when one was not.
    void markRepliesSeen();
    /// Removes the records with that id from this computer's list and
    /// stores it (also when none had it); the service is not told.
    void forget(const QString& id);

    /// Sends one message; nothing on success (the new record first in
    /// items() and stored), else the text to show, in the interface
    /// language. The picture goes only when asked, held and encodable.
    QCoro::Task<std::optional<QString>> send(QString kind, QString text, QString name, QString email,
                                             bool includeScreenshot, bool includeDiagnostics);
    /// Asks the status of the newest records and merges the answer; returns
    /// at once while one runs or when there are none. Failures change
    /// nothing and are not shown.
    QCoro::Task<> refresh();
    /// A refresh in the background when a record may still change (one not
    /// "done" or "wontfix"), unless a self-check keeps the network off.
    void refreshInBackground();

    /// The diagnostics text as it would go now.
    [[nodiscard]] QString diagnosticsText() const;

    // ---- the service, labels and attachments ----------------------------------------------
    /// "app.feedback.serviceBaseURLs": the base addresses, in the order tried.
    [[nodiscard]] static QStringList serviceBaseURLs();
    /// One POST to the path under the first base that answers (FeedbackService).
    [[nodiscard]] static QCoro::Task<FeedbackService::Answer> postJSON(QString path, JSONValue body);

    [[nodiscard]] static QString statusText(const QString& status);
    [[nodiscard]] static QString kindText(const QString& kind);
    [[nodiscard]] static FeedbackTone statusColor(const QString& status);

    /// The picture as sent: at most 1600 pixels wide (never enlarged, the
    /// height truncated alike), no alpha, JPEG quality 60; nothing for a
    /// null image or a failed encoding.
    [[nodiscard]] static std::optional<QByteArray> jpeg(const QImage& image);
    [[nodiscard]] static QString appVersion() { return FeedbackDiagnostics::appVersion(); }

Q_SIGNALS:
    /// showSend or showMine changed.
    void sheetsChanged();
    /// The records changed (a send, a refresh, seen replies, a removal).
    void itemsChanged();
    void refreshingChanged();

private:
    void save();
    void setItems(QList<FeedbackItem> items);
    void setRefreshing(bool on);
    [[nodiscard]] JSONValue sendBody(const QString& kind, const QString& text, const QString& name,
                                     const QString& email, bool includeScreenshot,
                                     bool includeDiagnostics) const;

    Sources m_sources;
    bool m_showSend = false;
    bool m_showMine = false;
    QList<FeedbackItem> m_items;
    bool m_refreshing = false;
    QImage m_screenshot;
    QString m_context;
};
