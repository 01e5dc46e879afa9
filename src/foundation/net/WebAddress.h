#pragma once

class QUrl;

/// Which addresses the application's own web requests (the firmware check,
/// the feedback service) may go to at all: https to any host, or plain http
/// only to this computer's loopback address, where the tests' fakes answer.
///
///     WebAddress::allowed(QUrl("https://vendor.example/x"));   // true
///     WebAddress::allowed(QUrl("http://vendor.example/x"));    // false
///     WebAddress::allowed(QUrl("http://127.0.0.1:8080/x"));    // true
namespace WebAddress {

[[nodiscard]] bool allowed(const QUrl& url);

} // namespace WebAddress
