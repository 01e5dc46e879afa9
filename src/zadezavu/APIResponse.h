#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

/// One answer of a base station (or of an offline station in-process),
/// whatever its status.
struct APIResponse
{
    int status = 0;
    /// Every header, names in lower case.
    QMap<QString, QString> headers;
    QByteArray data;

    /// A status from 200 to 299.
    [[nodiscard]] bool ok() const { return status >= 200 && status <= 299; }
    /// The body as UTF-8; invalid sequences are replaced, never fails.
    [[nodiscard]] QString text() const { return QString::fromUtf8(data); }
    /// "location", else "content-location", else nothing.
    [[nodiscard]] std::optional<QString> location() const
    {
        for (const char* name : {"location", "content-location"}) {
            const auto it = headers.constFind(QString::fromLatin1(name));
            if (it != headers.cend())
                return *it;
        }
        return std::nullopt;
    }
};
