#pragma once

#include "coordination/scans/ScanFileParser.h"

#include <QIODevice>
#include <QStringView>
#include <functional>

/// A scan file's text, read piece by piece from its start as often as the
/// parse asks and never held whole: decoded as its byte-order mark says
/// (UTF-8, UTF-16 LE or BE), else as UTF-8, or as Latin-1 (every byte one
/// character) when any byte is not valid UTF-8, which one pass over the
/// bytes finds out first.
///
/// At most `maxBytes` are read: a device that holds more (a file that grew
/// after its size was checked, a device file) ends the pass unread, with
/// tooLarge() set. The device stays the caller's; one thread at a time.
///
///     QFile file(path);
///     file.open(QIODevice::ReadOnly);
///     ScanFileText text(file, kLimit);
///     const auto parsed = ScanFileParser::parse(text.passes(), name);
///     if (text.failed()) …
class ScanFileText
{
public:
    static constexpr qint64 kPieceBytes = qint64(1) << 20;

    /// `device` is open for reading and can seek back to its start.
    ScanFileText(QIODevice& device, qint64 maxBytes, qint64 pieceBytes = kPieceBytes);

    /// One pass from the start: `piece` gets the text in pieces (each of
    /// whole characters from about pieceBytes bytes; where they end changes
    /// nothing) and returns false to end the pass early.
    /// False when the device could not be read or holds more than maxBytes.
    [[nodiscard]] bool pass(const std::function<bool(QStringView)>& piece);
    /// pass() as the parser takes it; this object must outlive it.
    [[nodiscard]] ScanFileParser::TextPass passes();

    /// A pass failed: the device could not be read, or held too much.
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] bool tooLarge() const { return m_tooLarge; }

private:
    enum class Encoding : quint8 { unknown, utf8, utf16LE, utf16BE, latin1 };

    /// Hands on the bytes from `from` on, one piece of whole characters at
    /// a time, until `chunk` returns false.
    bool readBytes(qint64 from, Encoding encoding, const std::function<bool(QByteArrayView)>& chunk);
    /// How many bytes at the end begin a UTF-8 character that goes on after them.
    [[nodiscard]] static qsizetype incompleteTail(QByteArrayView bytes, Encoding encoding);
    bool decideEncoding();

    QIODevice& m_device;
    qint64 m_maxBytes;
    qint64 m_pieceBytes;
    Encoding m_encoding = Encoding::unknown;
    qint64 m_markLength = 0;
    bool m_failed = false;
    bool m_tooLarge = false;
};
