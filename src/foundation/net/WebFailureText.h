#pragma once

#include <QNetworkReply>
#include <QString>

/// The user's words, in the interface language, for why a web request got
/// no whole answer. The platform describes its errors in English only, and
/// its words would follow a status text written in Estonian.
///
///     L("Ühendus puudub: ", "No connection: ") + WebFailureText::of(reply->error())
namespace WebFailureText {

/// What went wrong, as one sentence; a kind without words of its own is a
/// network error with its number, so two failures can still be told apart.
[[nodiscard]] QString of(QNetworkReply::NetworkError error);

} // namespace WebFailureText
