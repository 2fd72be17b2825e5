// What the script runners ask of the host: the connection with the fixed
// server name, one expression through EvalExpr and its three log lines, and a
// program text through ExecuteBatch. Windows and command-line forms share it.
#pragma once

#include "common/host/connection.h"

#include <QString>
#include <QStringList>

namespace script_runners {

// The automation server both runners connect to, whatever its edit box says.
inline const QString &RunnerServerName = common::kHostServerName;

// Connects to the fixed server with the command line trimmed; empty when
// the host refused the command line. Errors creating the server propagate.
common::HostValue ConnectRunner(const QString &commandLine);

struct Evaluation {
    QString expression; // as the host left it in the by-reference argument
    QString value;      // the value's text, trimmed
};

// Evaluates `expression` with EvalExpr, the text passed by reference. A host
// error, or a value without a text form, throws common::Error.
Evaluation Evaluate(const common::HostValue &application, const QString &expression);

// The three lines an evaluation adds to the result log.
QStringList EvaluationLogLines(const Evaluation &evaluation);

// Runs the program text, unchanged, with ExecuteBatch; true when the host
// reports success (a negative result). A host error throws common::Error.
bool ExecuteProgram(const common::HostValue &application, const QString &program);

} // namespace script_runners
