// expr_runner's window: the shared panels, one above the other.
#include "script_runners/eval_expr_form.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace expr_runner {

TForm1::TForm1(QWidget *parent)
    : RunnerForm(parent)
{
    setWindowTitle(QStringLiteral("Вызов метода EvalExpr"));
    resize(440, 248);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2, 1);
    FormCreate();
}

} // namespace expr_runner
