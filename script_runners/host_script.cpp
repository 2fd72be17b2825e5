// Connecting, evaluating and executing for the script runners.
#include "script_runners/host_script.h"

#include "common/host/connection.h"
#include "common/host/host_call.h"
#include "common/text/text.h"

namespace script_runners {
namespace {

const QString kLogSeparator = QStringLiteral("-----------------------------");

} // namespace

common::HostValue ConnectRunner(const QString &commandLine)
{
    return common::ConnectHost(RunnerServerName, common::Trim(commandLine));
}

Evaluation Evaluate(const common::HostValue &application, const QString &expression)
{
    Evaluation evaluation{expression, {}};
    const common::HostValue value =
        common::CallMember(application, QStringLiteral("EvalExpr"), common::ByRef(evaluation.expression));
    evaluation.value = common::TrimmedText(value);
    return evaluation;
}

QStringList EvaluationLogLines(const Evaluation &evaluation)
{
    return {kLogSeparator, QStringLiteral("EvalExpr = ") + evaluation.expression,
            QStringLiteral("Result = ") + evaluation.value};
}

bool ExecuteProgram(const common::HostValue &application, const QString &program)
{
    const common::HostValue result = common::CallMember(application, QStringLiteral("ExecuteBatch"), program);
    // Made a number and compared with 0: true is -1, false 0, and any
    // negative number, fraction or not, is success.
    return common::NumberSign(result) < 0;
}

} // namespace script_runners
