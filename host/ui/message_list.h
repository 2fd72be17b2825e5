// The list of the message window: one item a message, its text exactly as
// given, its lines kept and not wrapped. A program may report hundreds of
// thousands of messages while it runs, so a message is appended in constant
// time: each row's size is measured once, when it comes, and kept with it;
// the list scrolls to the newest message and repaints at most every
// kRepaintIntervalMs while messages keep coming (the caller's loop keeps the
// event loop from running), and once more when the event loop next runs. The
// oldest messages go when it holds more than kMaxMessages.
#pragma once

#include <QElapsedTimer>
#include <QListWidget>

namespace host::ui {

class MessageList : public QListWidget {
    Q_OBJECT

public:
    static constexpr int kMaxMessages = 100000;
    static constexpr qint64 kRepaintIntervalMs = 100;

    explicit MessageList(QWidget *parent = nullptr);

    void append(const QIcon &icon, const QString &text);

protected:
    void changeEvent(QEvent *event) override;

private:
    void measure(QListWidgetItem *item);
    void showNewest();

    QElapsedTimer m_sincePaint;
    bool m_showPending = false;
};

} // namespace host::ui
