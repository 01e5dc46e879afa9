#pragma once

#include "foundation/data/JSONValue.h"
#include "zadezavu/shell/overview/DanteAddressChecks.h"
#include "zadezavu/store/NetworkPorts.h"
#include "zadezavu/store/StationFaces.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

class StationRead;
class StationWrites;

/// The state of the Dante network sheet: the port being edited, the typed
/// IPv4 setting, its checks against what the station reports, and the one
/// write it sends, to a Dante port only (the Control network is read for
/// the checks and never written). The fields are the user's until the port
/// changes; the report is read from the store's mirror whenever asked, so
/// "Now:" and unchanged() follow the station's re-read after a write.
///
///     DanteNetworkForm form(&store);
///     form.loadCurrent();                 // the sheet appeared
///     form.setMethod("Fixed");
///     form.setAddress("192.168.10.20");
///     if (form.canApply()) co_await form.apply();   // resultText() tells
///
/// changed() follows every change of the fields, the result, the store's
/// network ports, its name and its read-only reason. GUI thread.
class DanteNetworkForm : public QObject
{
    Q_OBJECT
public:
    /// Neither side of the sheet is opened or remembered below this (points).
    static constexpr double kMinSide = 520;
    static constexpr double kDefaultWidth = 560;
    static constexpr double kDefaultHeight = 600;
    static inline const QString kWidthKey = QStringLiteral("danteSheet.width");
    static inline const QString kHeightKey = QStringLiteral("danteSheet.height");

    /// store: not owned; without it nothing is reported and nothing sent.
    explicit DanteNetworkForm(StationWrites* writes, QObject* parent = nullptr);

    [[nodiscard]] StationRead* store() const { return m_store.data(); }

    // ---- fields --------------------------------------------------------------
    [[nodiscard]] QString portName() const { return m_portName; }
    /// Another port loads its report (when there is one) over the edits.
    void setPortName(const QString& name);
    [[nodiscard]] QString method() const { return m_method; }
    void setMethod(const QString& method);
    [[nodiscard]] QString address() const { return m_address; }
    void setAddress(const QString& text);
    [[nodiscard]] QString netmask() const { return m_netmask; }
    void setNetmask(const QString& text);
    [[nodiscard]] QString gateway() const { return m_gateway; }
    void setGateway(const QString& text);

    /// Fills the fields from the station's report of the port and clears
    /// the result; nothing changes when the port is not reported.
    void loadCurrent();

    // ---- what follows --------------------------------------------------------
    /// The station's report of the edited port.
    [[nodiscard]] std::optional<NetworkInterfaceInfo> reported() const;
    [[nodiscard]] DanteAddressChecks::Entry entry() const;
    [[nodiscard]] DanteAddressChecks::Neighbours neighbours() const;
    [[nodiscard]] QStringList addressProblems() const;
    [[nodiscard]] QStringList maskProblems() const;
    [[nodiscard]] QStringList gatewayProblems() const;
    [[nodiscard]] QStringList warnings() const;
    [[nodiscard]] bool hasErrors() const;
    /// The fields, as typed, say what the station reports (an Auto port
    /// compares only the method; a reported gateway "0.0.0.0" is empty).
    [[nodiscard]] bool unchanged() const;
    [[nodiscard]] bool canApply() const;
    /// Why Apply is off, or what it does (the text itself, tooltips setting aside).
    [[nodiscard]] QString applyTip() const;
    /// "Dante Primary" for "DantePrimary", "Dante Secondary" for any other.
    [[nodiscard]] static QString portLabel(const QString& name);
    [[nodiscard]] QString confirmTitle() const;
    [[nodiscard]] QString confirmText() const;
    /// "Now: 192.168.10.20 · Fixed IP · 1Gbps · MAC 00:1B:66:00:00:02".
    [[nodiscard]] static QString currentText(const NetworkInterfaceInfo& port);
    /// What apply() sends: the method, and for Fixed the trimmed address,
    /// netmask and gateway ("0.0.0.0" for none).
    [[nodiscard]] JSONValue::Object ipv4Settings() const;

    // ---- the write -----------------------------------------------------------
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] std::optional<QString> resultText() const { return m_resultText; }
    [[nodiscard]] bool resultOK() const { return m_resultOK; }
    /// Sends the fields to the edited port and keeps the outcome; the
    /// fields stay as typed. Nothing while a write runs or without a store.
    QCoro::Task<> apply();

    // ---- size memory -----------------------------------------------------------
    /// The size the sheet opens with, in points: the remembered one (or the
    /// default), each side at least kMinSide.
    [[nodiscard]] static QSizeF startSize();
    /// Remembers a measured size in points, rounded to whole points, only
    /// when both sides are at least kMinSide; keys that hold the value are
    /// not written again.
    static void recordSize(const QSizeF& points);

Q_SIGNALS:
    void changed();

private:
    static QCoro::Task<> run(QPointer<DanteNetworkForm> self, QPointer<StationWrites> writes, QString name,
                             JSONValue::Object ipv4);
    void setField(QString& field, const QString& value);

    WeakStationRead m_store;
    QPointer<StationWrites> m_writes;
    QString m_portName = NetworkPorts::kDantePrimary;
    QString m_method = QStringLiteral("Auto");
    QString m_address;
    QString m_netmask = QStringLiteral("255.255.255.0");
    QString m_gateway;
    bool m_saving = false;
    std::optional<QString> m_resultText;
    bool m_resultOK = false;
};
