#include "coordination/scans/ScanFileText.h"

#include <QByteArray>
#include <QStringDecoder>

#include <cstring>

ScanFileText::ScanFileText(QIODevice& device, qint64 maxBytes, qint64 pieceBytes)
    : m_device(device)
    , m_maxBytes(maxBytes)
    , m_pieceBytes(std::max<qint64>(pieceBytes, 1))
{
}

ScanFileParser::TextPass ScanFileText::passes()
{
    return [this](const std::function<bool(QStringView)>& piece) { return pass(piece); };
}

qsizetype ScanFileText::incompleteTail(QByteArrayView bytes, Encoding encoding)
{
    // UTF-16 pieces need nothing of this: its decoder keeps half a
    // character or a lone surrogate across calls as one call would.
    if (encoding != Encoding::utf8)
        return 0;
    const qsizetype n = bytes.size();
    for (qsizetype k = 1; k <= std::min<qsizetype>(3, n); ++k) {
        const auto c = uchar(bytes[n - k]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for the lead
        const qsizetype length = c >= 0xF8 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > k ? k : 0;
    }
    return 0;
}

bool ScanFileText::readBytes(qint64 from, Encoding encoding, const std::function<bool(QByteArrayView)>& chunk)
{
    if (!m_device.seek(from)) {
        m_failed = true;
        return false;
    }
    // Each UTF-8 piece ends on a whole character, the start of a cut one
    // carried into the next piece: Qt's decoder, left holding part of a
    // broken sequence between two calls, drops the byte after it (a line
    // break, for one), which the whole text in one call keeps.
    constexpr qsizetype kMostCarried = 3;
    QByteArray buffer(m_pieceBytes + kMostCarried, Qt::Uninitialized);
    qsizetype carried = 0;
    qint64 total = from;
    for (;;) {
        const qint64 n = m_device.read(buffer.data() + carried, m_pieceBytes);
        if (n < 0) {
            m_failed = true;
            return false;
        }
        total += n;
        if (total > m_maxBytes) {
            m_failed = m_tooLarge = true;
            return false;
        }
        if (n == 0) {
            if (carried > 0)
                (void)chunk(QByteArrayView(buffer.constData(), carried));
            return true;
        }
        const qsizetype size = carried + qsizetype(n);
        const qsizetype hold = incompleteTail(QByteArrayView(buffer.constData(), size), encoding);
        if (size > hold && !chunk(QByteArrayView(buffer.constData(), size - hold)))
            return true;
        std::memmove(buffer.data(), buffer.constData() + size - hold, size_t(hold));
        carried = hold;
    }
}

bool ScanFileText::decideEncoding()
{
    if (m_encoding != Encoding::unknown)
        return true;
    if (!m_device.seek(0)) {
        m_failed = true;
        return false;
    }
    // A byte-order mark names the encoding outright: a spreadsheet's
    // "Unicode Text" export is UTF-16, which read byte by byte gives digits
    // that are no numbers of the file.
    const QByteArray start = m_device.read(3);
    if (start.startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::utf8;
        m_markLength = 3;
    } else if (start.startsWith("\xFF\xFE")) {
        m_encoding = Encoding::utf16LE;
        m_markLength = 2;
    } else if (start.startsWith("\xFE\xFF")) {
        m_encoding = Encoding::utf16BE;
        m_markLength = 2;
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString scratch;
        if (!readBytes(0, Encoding::utf8, [&](QByteArrayView bytes) {
                scratch.resize(utf8.requiredSpace(bytes.size()));
                (void)utf8.appendToBuffer(scratch.data(), bytes);
                return !utf8.hasError();
            }))
            return false;
        m_encoding = utf8.hasError() ? Encoding::latin1 : Encoding::utf8;
    }
    return true;
}

bool ScanFileText::pass(const std::function<bool(QStringView)>& piece)
{
    if (!decideEncoding())
        return false;
    QString text;
    if (m_encoding == Encoding::latin1) {
        return readBytes(0, m_encoding, [&](QByteArrayView bytes) {
            text.resize(bytes.size());
            QChar* out = text.data();
            for (const char b : bytes)
                *out++ = QChar(uchar(b));
            return piece(text);
        });
    }
    QStringDecoder decoder(m_encoding == Encoding::utf16LE   ? QStringDecoder::Utf16LE
                           : m_encoding == Encoding::utf16BE ? QStringDecoder::Utf16BE
                                                             : QStringDecoder::Utf8);
    return readBytes(m_markLength, m_encoding, [&](QByteArrayView bytes) {
        text.resize(decoder.requiredSpace(bytes.size()));
        const QChar* end = decoder.appendToBuffer(text.data(), bytes);
        return piece(QStringView(text.constData(), end - text.constData()));
    });
}
