#include "coordination/scans/ScanConfig.h"

#include "foundation/data/PeerText.h"

#include <cmath>

namespace {

/// A JSON number, or a text that is wholly one.
std::optional<double> configNumber(const JSONValue& document, const char* key)
{
    const JSONValue* v = document.member(QString::fromLatin1(key));
    if (!v || !(v->isNumber() || v->isString()))
        return std::nullopt;
    const std::optional<double> d = v->doubleValue();
    return d && std::isfinite(*d) ? d : std::nullopt;
}

} // namespace

std::optional<ScanConfig> ScanConfig::read(const QByteArray& body)
{
    const std::optional<JSONValue> json = PeerText::parseJSON(body);
    if (!json || !json->isObject())
        return std::nullopt;
    ScanConfig config;
    config.refLevel = configNumber(*json, "refLevel");
    config.sweepTime = configNumber(*json, "sweepTime");
    // One line in the toolbar and the CSV head: a tab or line break goes too.
    if (const JSONValue* rbw = json->member(QStringLiteral("rbw")); rbw && rbw->isString())
        config.rbw = PeerText::clean(*rbw->stringValue());
    return config;
}
