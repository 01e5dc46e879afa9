#pragma once

#include "ui/shell/ShellSlots.h"
#include <QWidget>

class QVBoxLayout;

/// The most recently opened work files, for the hub's home page: a
/// "Recently opened" heading and one clickable row for each of the first
/// five files (icon, name, folder with "~" for the home folder, "open" on
/// the current file). Empty and without space when there are none. Follows
/// the recent list, the current file and the language. GUI thread.
class RecentSessionsList : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kShown = 5;

    explicit RecentSessionsList(const ShellContext& context, QWidget* parent = nullptr);

    /// The folder as shown: the home folder's path replaced by "~".
    [[nodiscard]] static QString folderText(const QString& filePath);

private:
    void rebuild();

    /// Its tabs and application model are read; its manager goes on to the work's operations.
    ShellContext m_context;
    QVBoxLayout* m_layout = nullptr;
};
