#pragma once

#include "foundation/data/JSONValue.h"

#include <QString>
#include <QUuid>
#include <optional>

/// A loaded setup file in the setup layout: a saved configuration of a base
/// station. The accessors read fixed places of the document and never fail;
/// a missing level or one of another kind reads as empty.
class SetupFile
{
public:
    SetupFile() = default;
    SetupFile(QUuid id, QString name, JSONValue root)
        : m_id(id)
        , m_name(std::move(name))
        , m_root(std::move(root))
    {
    }

    [[nodiscard]] QUuid id() const { return m_id; }
    [[nodiscard]] QString name() const { return m_name; }
    [[nodiscard]] const JSONValue& root() const { return m_root; }

    [[nodiscard]] JSONValue::Array rfChannels() const { return array("rf", "channels"); }
    [[nodiscard]] JSONValue::Array antennas() const { return array("rf", "antennas"); }
    [[nodiscard]] JSONValue::Array links() const { return array("audio", "links"); }
    [[nodiscard]] JSONValue::Array inputs() const { return array("audio", "inputs"); }
    [[nodiscard]] JSONValue::Array outputs() const { return array("audio", "outputs"); }
    /// REST path of a single resource → its value.
    [[nodiscard]] JSONValue::Object clocks() const;
    [[nodiscard]] std::optional<JSONValue> defaults() const { return m_root["defaults"]; }
    [[nodiscard]] JSONValue::Array devices() const;

    /// An offline-station record rather than a setup: format
    /// "ZadezavuOfflineStation" with an object of collections.
    [[nodiscard]] static bool isOfflineSession(const JSONValue& document);

private:
    [[nodiscard]] JSONValue::Array array(const char* section, const char* key) const;

    QUuid m_id;
    QString m_name;
    JSONValue m_root;
};
