#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

/// The RF Explorer's wire format as far as the program uses it: model
/// codes, the configuration request and the analyser range command (frames
/// of "#", the frame length and ASCII text), the model and configuration
/// reply lines and the sweep data frames. Pure functions.
namespace RFExplorerProtocol {

struct Model
{
    QString name;
    qint64 minKHz = 0;
    qint64 maxKHz = 0;
};

struct Config
{
    QString model; ///< "RF Explorer WSUB1G (FW 01.12)"
    qint64 minKHz = 240;
    qint64 maxKHz = 960000;
    qint64 points = 112; ///< levels of one device sweep, at least 16

    friend bool operator==(const Config&, const Config&) = default;
};

/// One decoded sweep frame, or bytes at the front that hold no usable frame.
struct Sweep
{
    enum class Kind : quint8 { data, skip };
    Kind kind = Kind::skip;
    QList<double> levels; ///< dBm, in frequency order (data only)
    qsizetype bytes = 0;  ///< taken from the front of the buffer

    friend bool operator==(const Sweep&, const Sweep&) = default;
};

/// The model table by code.
[[nodiscard]] const QMap<int, Model>& models();
/// "#", 4, "C0".
[[nodiscard]] QByteArray configRequest();
/// "#", 32, "C2-F:sssssss,eeeeeee,-010,-120" (kHz, seven digits).
[[nodiscard]] QByteArray rangeCommand(qint64 startKHz, qint64 endKHz);
/// The configuration once its line is complete (the model line may be
/// missing); consumes nothing.
[[nodiscard]] std::optional<Config> parseConfig(const QByteArray& bytes);
/// The first frame, a skip, or nothing when the bytes end inside a frame.
[[nodiscard]] std::optional<Sweep> parseSweep(const QByteArray& bytes);

} // namespace RFExplorerProtocol
