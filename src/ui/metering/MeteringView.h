#pragma once

#include <QWidget>
#include <memory>

class QButtonGroup;
class StationRead;

/// The metering page of a base station: its title, the three tabs kept in
/// "meteringTab" (0 audio meters, 2 level history, any other value device
/// monitoring) and the shown tab, made anew each time it is shown. Another
/// page opens the level history by writing 2 into the key. GUI thread.
class MeteringView : public QWidget
{
    Q_OBJECT
public:
    MeteringView(std::shared_ptr<StationRead> station, QWidget* parent = nullptr);

    [[nodiscard]] int tab() const { return m_tab; }
    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] QButtonGroup* tabs() const { return m_tabs; }

private:
    void retranslate();
    void follow();

    std::shared_ptr<StationRead> m_station;
    QButtonGroup* m_tabs = nullptr;
    QWidget* m_content = nullptr;
    int m_tab = -1;
};
