#pragma once

#include "manual/ManualRecords.h"

#include <QString>
#include <QWidget>
#include <functional>

class ManualNavigator;

/// One section of a chapter page: a bar that marks the current section, the
/// title, the body's blocks in the interface language and a footer with the
/// page of the window the section explains and its related sections (also
/// those of chapters the system filter hides). GUI thread.
class ManualSectionView : public QWidget
{
    Q_OBJECT
public:
    /// openApp: opens a page of the window by its raw value.
    ManualSectionView(ManualNavigator& nav, const ManualSection& section, bool highlighted,
                      std::function<void(const QString&)> openApp, QWidget* parent = nullptr);

    [[nodiscard]] const QString& sectionId() const { return m_id; }
    [[nodiscard]] bool highlighted() const { return m_highlighted; }
    void setHighlighted(bool on);

    /// "Chapter › Section", or the section title alone when no chapter holds it.
    [[nodiscard]] static QString relatedLabel(const ManualNavigator& nav, const ManualSection& related);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* footer(const ManualSection& section, QWidget* parent);

    ManualNavigator& m_nav;
    QString m_id;
    bool m_highlighted = false;
    std::function<void(const QString&)> m_openApp;
};
