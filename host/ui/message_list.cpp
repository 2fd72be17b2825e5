// Appending to the message window in constant time.
#include "host/ui/message_list.h"

#include <QEvent>
#include <QTimer>

namespace host::ui {

MessageList::MessageList(QWidget *parent) : QListWidget(parent)
{
    // A message keeps its own line breaks and is not wrapped: a long one is
    // scrolled to sideways. Qt's list view measures a wrapped row against
    // the width of the widest row, so short rows wrapped there and drew over
    // the rows below them.
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_sincePaint.start();
}

void MessageList::append(const QIcon &icon, const QString &text)
{
    if (count() >= kMaxMessages)
        model()->removeRows(0, count() - kMaxMessages + kMaxMessages / 10);
    // Made apart and then added: an item made for the list looks itself up
    // in the whole list for every value it is given.
    auto *item = new QListWidgetItem(icon, text);
    addItem(item);
    measure(item);
    if (m_sincePaint.hasExpired(kRepaintIntervalMs)) {
        showNewest();
        viewport()->repaint();
        m_sincePaint.restart();
    }
    if (!m_showPending) {
        m_showPending = true;
        QTimer::singleShot(0, this, [this] {
            m_showPending = false;
            showNewest();
        });
    }
}

// The row's size as the view's delegate measures it, kept in the item, so
// that laying the list out again does not measure every message's text anew.
void MessageList::measure(QListWidgetItem *item)
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    item->setSizeHint(itemDelegate()->sizeHint(option, indexFromItem(item)));
}

void MessageList::showNewest()
{
    if (count() > 0)
        scrollToItem(item(count() - 1));
}

void MessageList::changeEvent(QEvent *event)
{
    // The kept sizes are the font's and the style's.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        for (int i = 0; i < count(); ++i) {
            item(i)->setSizeHint(QSize());
            measure(item(i));
        }
    QListWidget::changeEvent(event);
}

} // namespace host::ui
