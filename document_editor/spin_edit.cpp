// The unlimited spin box.
#include "document_editor/spin_edit.h"

#include "common/text/number.h"
#include "common/text/text.h"

#include <QLineEdit>

#include <limits>

namespace document_editor {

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
    return common::TextToIntDef(text(), 0);
}

bool SpinEdit::isBlank() const
{
    return common::Trim(text()).isEmpty();
}

void SpinEdit::noteText()
{
    if (text() == m_shownText)
        return;
    m_shownText = text();
    emit changed();
}

} // namespace document_editor
