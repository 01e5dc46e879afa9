#pragma once

#include "foundation/data/JSONValue.h"
#include "links/sennheiser/ewdx/EWDXRecords.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <stop_token>

class EWDXManager;
class HttpsClient;

/// The writes of the EW-DX family and their gate: one PUT of a JSON body per
/// change, over the receiver's HTTPS client, or its SSCv1 form for a
/// receiver of older firmware. Writes change nothing locally: the
/// receiver's next event brings the value. A blocked, unsent or refused
/// write is told by toast (and kept as the manager's last message).
///
///     if (!ewdx.writes().writeBlockReason())
///         ewdx.writes().setFrequency(*ewdx.channel("192.168.1.20/0"), 548325);
///
/// A planned receiver's name and frequency go to the plan instead. Owned by
/// the manager; the SSCv1 writes still waiting end with it. GUI thread.
class EWDXWrites final
{
public:
    static constexpr qint64 kStepKHz = 25;

    explicit EWDXWrites(EWDXManager& manager);
    ~EWDXWrites();
    EWDXWrites(const EWDXWrites&) = delete;
    EWDXWrites& operator=(const EWDXWrites&) = delete;

    /// Why writes are refused now (offline, view only, self-check); none when allowed.
    [[nodiscard]] std::optional<QString> writeBlockReason() const;
    /// The one write path: PUT of a JSON body, reported by toast when
    /// blocked, not connected or refused.
    void put(const QString& host, const QString& path, const JSONValue& body);
    void setChannel(const EWDXChannel& channel, const JSONObject& values);
    void setFrequency(const EWDXChannel& channel, qint64 kHz);
    void setSync(const EWDXChannel& channel, const QString& key, const JSONValue& value);
    /// Leaves one sync setting out of the sync (true) or takes it in again.
    void setSyncIgnore(const EWDXChannel& channel, const QString& key, bool ignore);
    void setEncryption(const QString& host, bool enabled);
    /// The channel or the receiver blinks; allowed in view only.
    void identify(const EWDXChannel& channel);
    void identifyDevice(const QString& host);
    /// On the 25 kHz raster and inside one of the receiver's ranges (any
    /// frequency when it reports none).
    [[nodiscard]] bool validFrequency(const QString& host, qint64 kHz) const;

    /// The SSCv1 form of an SSCv2 write for a receiver of older firmware, or
    /// a toast when SSCv1 has none. Does not wait for the receiver.
    void legacyPut(const QString& host, const QString& path, const JSONValue& body);
    /// Sends the SSCv1 request in the background; a missing answer or a
    /// refusal is reported by toast, and the answer's values reach the records.
    void legacySend(const QString& host, const JSONValue& request);

private:
    void noteWrite(const EWDXChannel& channel, const std::optional<QString>& name,
                   const std::optional<qint64>& kHz);
    /// `answered` hears whether the receiver took the body (false at once for one not sent).
    void putChecked(const QString& host, const QString& path, const JSONValue& body, bool syncToast,
                    const std::function<void(bool)>& answered = {});
    void sendUnchecked(const QString& host, const QString& path, const JSONValue& body,
                       const JSONValue& legacyRequest);

    static QCoro::Task<> sendPut(QPointer<EWDXManager> manager, QPointer<HttpsClient> client, QString path,
                                 JSONValue body, bool report, bool syncToast,
                                 std::function<void(bool)> answered);
    static QCoro::Task<> legacyExchange(QPointer<EWDXManager> manager, QString host, quint16 port,
                                        JSONValue request, std::stop_token stop);

    EWDXManager& m_manager;
    /// Ends the SSCv1 writes still waiting for an answer when the manager goes.
    std::stop_source m_legacyWrites;
};
