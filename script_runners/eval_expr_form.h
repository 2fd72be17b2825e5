// The main window of expr_runner: the connect panel above the EvalExpr
// panel, whose result log fills the window.
#pragma once

#include "script_runners/runner_form.h"

namespace expr_runner {

class TForm1 : public script_runners::RunnerForm {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
};

} // namespace expr_runner
