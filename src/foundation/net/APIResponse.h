#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <optional>

/// One HTTP answer of a device, whatever its status.
struct APIResponse
{
    int status = 0;
    /// Every response header; names in lower case.
    QHash<QString, QString> headers;
    QByteArray data;

    /// 200 to 299.
    [[nodiscard]] bool ok() const { return status >= 200 && status <= 299; }
    /// The body as UTF-8; invalid sequences replaced.
    [[nodiscard]] QString text() const { return QString::fromUtf8(data); }
    /// "location", else "content-location": where a created resource is.
    [[nodiscard]] std::optional<QString> location() const
    {
        if (const auto it = headers.constFind(QStringLiteral("location")); it != headers.cend())
            return *it;
        if (const auto it = headers.constFind(QStringLiteral("content-location")); it != headers.cend())
            return *it;
        return std::nullopt;
    }
};
