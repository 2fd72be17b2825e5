// The list boxes of catalog_sync's windows: a line chosen with the mouse or
// with the keyboard (arrow keys, page keys, typing a line's first letters)
// runs the list's click handler, so the other list follows either way.
#pragma once

#include <QListWidget>

namespace catalog_sync {

class ListBox final : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

signals:
    // The user clicked a line, or moved the selection to another line by a key.
    void lineChosen();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace catalog_sync
