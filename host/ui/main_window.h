// The host's main window: captioned "Velmora - " and the base's folder,
// hidden until something shows it, with the message window that the
// language writes to and the status line. Its menus open the selection
// windows of the base's catalogs and document kinds for browsing.
// Object names, for programs that look into the host's windows in their own
// process: the window "HostMainWindow", its message window "MessageWindow"
// (a QListWidget, one item a message, the text exactly as given, its lines
// kept and not wrapped; it keeps the newest 100 000) and its status line
// "StatusLine", whose text is the label "StatusText" (made when the window
// is first shown or its text is first set).
#pragma once

#include "host/ui/message_output.h"

#include <QMainWindow>
#include <memory>

class QLabel;

namespace host::engine {
class Base;
}

namespace host::ui {

class MessageList;

class MainWindow : public QMainWindow, public MessageOutput {
    Q_OBJECT

public:
    explicit MainWindow(std::shared_ptr<engine::Base> base, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The caption for a base in `folder`.
    static QString captionFor(const QString &folder);

    void message(const QString &text, const QString &marker) override;
    void clear() override;
    void warning(const QString &text, int timeoutSeconds) override;
    void status(const QString &text) override;
    void setVisible(bool visible) override;

    // The message window's lines, one a message, in order.
    QStringList messages() const;
    // What the status line shows when no menu hint covers it.
    QString statusText() const;

signals:
    // "Сервис" > "Параметры...": the host's settings window is asked for.
    void settingsRequested();

private:
    void createMenus();
    QLabel *statusLine();

    std::shared_ptr<engine::Base> m_base;
    MessageList *m_messages;
    QLabel *m_status = nullptr;
};

} // namespace host::ui
