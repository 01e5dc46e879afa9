#include "foundation/params/ResourceEditorModel.h"

#include "foundation/settings/AppLanguage.h"

#include <QKeySequence>
#include <algorithm>

namespace {

// The Save button's key: the File menu already saves the open work with Ctrl+S.
QString saveShortcutText()
{
    return QKeySequence(Qt::ControlModifier | Qt::Key_Return).toString(QKeySequence::NativeText);
}

} // namespace

ResourceEditorModel::ResourceEditorModel(ResourceWriter* writer, QObject* parent)
    : QObject(parent)
    , m_writer(writer)
{
}

void ResourceEditorModel::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    m_edits.clear();
    Q_EMIT changed();
}

void ResourceEditorModel::setJson(const JSONValue::Object& json)
{
    m_json = json;
    Q_EMIT changed();
}

QList<ResourceEditorModel::KeyGroup> ResourceEditorModel::groupedKeys() const
{
    QStringList remaining;
    for (auto it = m_json.cbegin(); it != m_json.cend(); ++it)
        if (!m_hideKeys.contains(it.key()))
            remaining.append(it.key());
    // QString's operator< compares UTF-16 code units: upper case before lower.
    std::sort(remaining.begin(), remaining.end());
    QList<KeyGroup> out;
    for (const Group& group : m_groups) {
        QStringList matched;
        QStringList rest;
        for (const QString& key : std::as_const(remaining))
            (group.match && group.match(key) ? matched : rest).append(key);
        remaining = rest;
        if (!matched.isEmpty())
            out.append({group.title, matched});
    }
    if (!remaining.isEmpty())
        out.append({m_groups.isEmpty() ? L("Seaded", "Settings") : QStringLiteral("Info"), remaining});
    return out;
}

JSONValue ResourceEditorModel::value(const QString& key) const
{
    if (const auto it = m_edits.constFind(key); it != m_edits.cend())
        return *it;
    return m_json.value(key, JSONValue());
}

void ResourceEditorModel::setValue(const QString& key, const JSONValue& value)
{
    if (m_json.contains(key) && m_json.value(key) == value) {
        if (m_edits.remove(key) == 0)
            return;
    } else {
        if (m_edits.contains(key) && m_edits.value(key) == value)
            return;
        m_edits.insert(key, value);
    }
    Q_EMIT changed();
}

void ResourceEditorModel::discard()
{
    if (!canDiscard())
        return;
    m_edits.clear();
    Q_EMIT changed();
}

JSONValue ResourceEditorModel::saveBody() const
{
    JSONValue::Object object;
    for (const QString& identity : m_identityKeys)
        if (const auto it = m_json.constFind(identity); it != m_json.cend())
            object.insert(identity, *it);
    for (auto it = m_edits.cbegin(); it != m_edits.cend(); ++it)
        object.insert(it.key(), it.value());
    return JSONValue(object);
}

QCoro::Task<> ResourceEditorModel::save()
{
    if (!canSave())
        co_return;
    QPointer<ResourceEditorModel> self(this);
    m_saving = true;
    Q_EMIT changed();
    const QString path = m_path;
    const JSONValue::Object sent = m_edits;
    std::optional<int> status;
    if (ResourceWriter* writer = m_writer.data())
        status = co_await writer->send(QStringLiteral("PUT"), path, saveBody());
    if (!self)
        co_return;
    // Only the values that went out are done with: an edit made while the
    // request was under way stays unsaved, and a new path has no edits.
    if (status && *status >= 200 && *status <= 299 && path == m_path) {
        for (auto it = sent.cbegin(); it != sent.cend(); ++it)
            if (m_edits.value(it.key()) == it.value())
                m_edits.remove(it.key());
    }
    m_saving = false;
    Q_EMIT changed();
}

QString ResourceEditorModel::countText() const
{
    if (m_edits.isEmpty())
        return {};
    return QString::number(m_edits.size()) + L(" muudatust salvestamata", " unsaved changes");
}

QString ResourceEditorModel::discardTip() const
{
    if (m_saving)
        return L("Pole saadaval – salvestamine käib", "Unavailable – saving in progress");
    if (!m_edits.isEmpty()) {
        const QString n = QString::number(m_edits.size());
        return L("Loobub " + n + " salvestamata muudatusest ja näitab taas baasjaama väärtusi",
                 "Discards " + n + " unsaved changes and shows the base station values again");
    }
    return L("Pole saadaval – midagi pole muudetud", "Unavailable – nothing has been changed");
}

QString ResourceEditorModel::saveTip() const
{
    if (m_saving)
        return L("Salvestamine käib…", "Saving…");
    if (!m_edits.isEmpty()) {
        const QString n = QString::number(m_edits.size());
        return L("Saadab " + n + " muudatust baasjaama ühe päringuga (" + saveShortcutText() + ")",
                 "Sends " + n + " changes to the base station in one request (" + saveShortcutText() + ")");
    }
    return L("Pole saadaval – midagi pole muudetud", "Unavailable – nothing has been changed");
}

QString ResourceEditorModel::changedMarkerTip()
{
    return L("Muudetud, aga veel salvestamata – vajuta Salvesta (" + saveShortcutText() + ")",
             "Changed but not saved yet – click Save (" + saveShortcutText() + ")");
}
