#pragma once

#include "foundation/data/JSONValue.h"
#include "foundation/params/ParamSpec.h"

#include <QList>
#include <QString>
#include <optional>

/// The one description of every member a controller may change on a base
/// station's mobile devices, RF channels and audio ports, and their fixed
/// choice lists. Every editor asks spec() how to edit a key, so a member is
/// edited the same way everywhere; keys without a description fall back to
/// the generic vocabularies (FieldLabels, KnownOptions).
///
/// Labels are built in the current language on every call. Any thread.
namespace Params {

/// How to edit key, given the object of the record holding it (ranges and
/// choices may depend on the record's other members, e.g. its "type").
/// Nothing for keys without a description; keys compare exactly.
[[nodiscard]] std::optional<ParamSpec> spec(const QString& key, const JSONValue::Object& context);
/// The same with the record's JSON; anything but an object counts as empty.
[[nodiscard]] std::optional<ParamSpec> spec(const QString& key, const JSONValue& record);

/// The label of the first entry whose value equals value (a number matches
/// only an equal number, a text only the same text); the value's display text
/// when none matches; "–" when there is no value.
[[nodiscard]] QString choiceLabel(const QList<Choice>& choices, const std::optional<JSONValue>& value);

// Choice lists; the values are what the base station takes.
[[nodiscard]] QList<Choice> lowCutSEK(); ///< Hz; "Off" writes 20
[[nodiscard]] QList<Choice> lowCutSKM(); ///< Hz; "Off" writes 60
[[nodiscard]] QList<Choice> txPower();   ///< mW
[[nodiscard]] QList<Choice> bandwidth(); ///< kHz
[[nodiscard]] QList<Choice> micLine();
[[nodiscard]] QList<Choice> cableEmulation();
[[nodiscard]] QList<Choice> commandBehavior();
[[nodiscard]] QList<Choice> onOff();
[[nodiscard]] QList<Choice> commandRouting();
[[nodiscard]] QList<Choice> clockSource();
[[nodiscard]] QList<Choice> antennaBinding();

} // namespace Params
