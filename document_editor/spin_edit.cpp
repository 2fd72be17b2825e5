// The unlimited spin box.
#include "document_editor/spin_edit.h"

#include "common/text/number.h"
#include "common/text/text.h"

#include <QLineEdit>
#include <QSignalBlocker>

#include <limits>

namespace document_editor {

// Keeps a spin box's text and number in step while the text is still incomplete. Signals from the
// line edit and from the spin box both run into noteText, which compares the text with m_shownText
// and emits changed() once for each new text. The starting value is set before the connections are
// made, so it is not announced.
SpinEdit::SpinEdit(int value, QWidget *parent)
    : QSpinBox(parent)
{
    setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setValue(value);
    m_shownText = text();
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::noteText);
    connect(this, &QSpinBox::textChanged, this, &SpinEdit::noteText);
}

int SpinEdit::number() const
{
    return valueFromText(text());
}

bool SpinEdit::isBlank() const
{
    return common::Trim(text()).isEmpty();
}

QValidator::State SpinEdit::validate(QString &input, int &pos) const
{
    const QValidator::State state = QSpinBox::validate(input, pos);
    return state == QValidator::Intermediate ? QValidator::Acceptable : state;
}

int SpinEdit::valueFromText(const QString &text) const
{
    return common::TextToIntDef(text, 0);
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    const QString typed = lineEdit()->text();
    QSpinBox::focusOutEvent(event);
    if (lineEdit()->text() != typed) {
        // The typed text was announced when it was entered. Putting it back with signals on would
        // run the change handling a second time.
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->setText(typed);
    }
}

void SpinEdit::noteText()
{
    if (text() == m_shownText)
        return;
    m_shownText = text();
    emit changed();
}

} // namespace document_editor
