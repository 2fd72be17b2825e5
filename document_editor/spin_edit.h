// A spin box as the editor's form has it: no lower or upper limit of its
// own, a change signal at every change of its text, typed (an empty text or
// a lone sign included) or set, and a value read from the text, where a
// text that is not a number counts as 0. Setting the value it already shows
// changes nothing and signals nothing; leaving the box keeps the text as
// typed, so that the number shown is always the one the window acted on.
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

protected:
    // A text that is no number yet stands for 0 instead of waiting to be
    // completed, so value() follows the text as number() reads it.
    QValidator::State validate(QString &input, int &pos) const override;
    int valueFromText(const QString &text) const override;
    // QSpinBox puts the text back to a number when it loses focus (also when
    // a message box opens over the window), without a change signal; the
    // typed text is kept instead.
    void focusOutEvent(QFocusEvent *event) override;

private:
    // QSpinBox tells of typed texts only once they are numbers, and of set
    // values only through its own signal; both lead here, and a text seen
    // already is not told again.
    void noteText();

    QString m_shownText;
};

} // namespace document_editor
