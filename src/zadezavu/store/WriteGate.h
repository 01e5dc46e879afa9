#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/net/APIResponse.h"
#include "zadezavu/records/LogEntry.h"
#include "zadezavu/transport/ZadezavuError.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <optional>

/// What stands between the user and the station's writes, and what they
/// read about them: the view-only lock, the request log (newest first,
/// secrets masked), the last failure's text and the texts of failures.
/// Knows no station; the store's write path asks it, and the store tells
/// its changes on the tab's read face. GUI thread.
class WriteGate : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLogLimit = 300;

    [[nodiscard]] bool userLock() const { return m_userLock; }
    /// Tells userLockChanged when the lock changed.
    void setUserLock(bool on);

    /// Newest first, at most kLogLimit entries.
    [[nodiscard]] const QList<LogEntry>& log() const { return m_log; }
    /// Adds an entry at the front (path and note masked), keeps the newest
    /// kLogLimit and tells logChanged.
    void addLogEntry(const QString& method, const QString& path, std::optional<int> status,
                     const QString& note);

    [[nodiscard]] std::optional<QString> lastError() const { return m_lastError; }
    /// Tells lastErrorChanged also when the text is the same: a repeated
    /// failure is a new message.
    void setLastError(const std::optional<QString>& text);

    /// Why a write is refused while the user's lock is on.
    [[nodiscard]] static QString lockedText();
    /// Why a write is refused while another user controls the station.
    [[nodiscard]] static QString controlledByText(const QString& name);
    [[nodiscard]] static QString statusHint(int status);
    /// The user's sentence for a failed request.
    [[nodiscard]] static QString describe(const ZadezavuError& error);
    [[nodiscard]] static QString connectionLimitText();
    /// lastError of a refused answer: method, path, status with its hint, the body.
    [[nodiscard]] static QString failureText(const QString& method, const QString& path,
                                             const APIResponse& answer);
    [[nodiscard]] static QString agoText(const std::optional<QDateTime>& date);
    [[nodiscard]] static QString logNote(bool isWrite, const std::optional<JSONValue>& body);
    /// Registers with SecretRedactor the text of every member of the body,
    /// at any depth, whose name holds "password" (in any case), so that no
    /// log entry or failure text repeats it.
    static void registerPasswords(const JSONValue& body);

Q_SIGNALS:
    void userLockChanged();
    void logChanged();
    void lastErrorChanged();

private:
    bool m_userLock = false;
    QList<LogEntry> m_log;
    std::optional<QString> m_lastError;
};
