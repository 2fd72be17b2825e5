// The host's settings window "Параметры": the list of loaded extension
// components ("ComponentList"), and the property pages of the one chosen as
// tabs ("PropertyPages"). A registered component is loaded by choosing it in
// "RegisteredComponents" and pressing "Загрузить" ("LoadComponent"); what
// fails is said in "ComponentNote". A page edits the component's latest live object,
// or an object the window attaches for itself and detaches when it closes,
// which stores what the page applied. OK applies the pages and closes,
// "Применить" applies them, Cancel closes.
#pragma once

#include "host/addins/component_host.h"
#include "platform/com/property_interfaces.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QListWidget;
class QTabWidget;

namespace host::addins {

class SettingsWindow : public QDialog {
    Q_OBJECT

public:
    SettingsWindow(ComponentHost &components, QWidget *parent = nullptr);
    ~SettingsWindow() override;

    // Writes every page that holds changes into its object.
    void applyPages();

private:
    struct Page {
        platform::com::ComPtr<platform::com::IPropertyPage> page;
        QWidget *frame;
    };

    void showComponent(int row);
    void closePages();
    void fillList(int row);
    void loadChosen();

    ComponentHost &m_components;
    QListWidget *m_list;
    QComboBox *m_registered;
    QTabWidget *m_pages;
    QLabel *m_note;
    QDialogButtonBox *m_buttons;
    platform::com::ComPtr<ScriptComponent> m_object;
    std::vector<Page> m_open;
};

} // namespace host::addins
