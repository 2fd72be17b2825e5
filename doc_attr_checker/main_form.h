// The main window of doc_attr_checker: the connect row, the document kind
// to read, and the list box of the three attribute sections, where a double
// click checks an identifier against the kind.
#pragma once

#include "common/host/host_value.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace doc_attr_checker {

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // The connection, empty when not connected.
    const common::HostValue &Connection() const { return m_connection; }

public slots:
    // Connects with the server name and the command line as typed; shows
    // nothing either way.
    void Button1Click();
    // Reads the three sections into the list box.
    void Button2Click();
    // Asks for an identifier, prefilled from the selected line, and tells
    // where it belongs for the kind in Edit3.
    void ListBox1DblClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    // A double click anywhere in the list, on a line or beside the lines,
    // runs the check for the selected line (ListBox1DblClick).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    common::HostValue m_connection;

    QPushButton *Button1;
    QLabel *Label1;
    QLineEdit *Edit1;
    QLabel *Label2;
    QLineEdit *Edit2;
    QLabel *Label3;
    QPushButton *Button2;
    QLineEdit *Edit3;
    QListWidget *ListBox1;
};

} // namespace doc_attr_checker
