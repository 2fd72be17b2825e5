// A spin box as the editor's form has it: no lower or upper limit of its
// own, a change signal at every change of its text, typed (an empty text or
// a lone sign included) or set, and a value read from the text, where a
// text that is not a number counts as 0. Setting the value it already shows
// changes nothing and signals nothing.
#pragma once

#include <QSpinBox>

namespace document_editor {

class SpinEdit : public QSpinBox {
    Q_OBJECT
public:
    explicit SpinEdit(int value, QWidget *parent = nullptr);

    // The text as a number; 0 for an empty text or one that is no number.
    int number() const;
    // Whether the text is empty after trimming.
    bool isBlank() const;

signals:
    void changed();

private:
    // QSpinBox tells of typed texts only once they are numbers, and of set
    // values only through its own signal; both lead here, and a text seen
    // already is not told again.
    void noteText();

    QString m_shownText;
};

} // namespace document_editor
