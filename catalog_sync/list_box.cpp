// List boxes whose click also answers the keyboard.
#include "catalog_sync/list_box.h"

namespace catalog_sync {

ListBox::ListBox(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemClicked, this, &ListBox::lineChosen);
}

void ListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before && currentRow() >= 0)
        emit lineChosen();
}

} // namespace catalog_sync
