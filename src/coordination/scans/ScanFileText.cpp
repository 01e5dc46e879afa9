#include "coordination/scans/ScanFileText.h"

#include <QByteArray>
#include <QStringDecoder>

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

bool ScanFileText::readBytes(qint64 from, const std::function<bool(QByteArrayView)>& chunk)
{
    if (!m_device.seek(from)) {
        m_failed = true;
        return false;
    }
    QByteArray buffer(m_pieceBytes, Qt::Uninitialized);
    qint64 total = from;
    for (;;) {
        const qint64 n = m_device.read(buffer.data(), m_pieceBytes);
        if (n < 0) {
            m_failed = true;
            return false;
        }
        if (n == 0)
            return true;
        total += n;
        if (total > m_maxBytes) {
            m_failed = m_tooLarge = true;
            return false;
        }
        if (!chunk(QByteArrayView(buffer.constData(), n)))
            return true;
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
        if (!readBytes(0, [&](QByteArrayView bytes) {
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
        return readBytes(0, [&](QByteArrayView bytes) {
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
    return readBytes(m_markLength, [&](QByteArrayView bytes) {
        text.resize(decoder.requiredSpace(bytes.size()));
        const QChar* end = decoder.appendToBuffer(text.data(), bytes);
        return piece(QStringView(text.constData(), end - text.constData()));
    });
}
