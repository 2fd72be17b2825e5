// The library's owner window.
#include "components/list_component/owner_window.h"

#include <QPointer>
#include <QWidget>

namespace components::list_component {

namespace {

QPointer<QWidget> g_owner;

} // namespace

void setOwnerWindow(QWidget *window)
{
    g_owner = window;
}

QWidget *ownerWindow()
{
    return g_owner.data();
}

} // namespace components::list_component
