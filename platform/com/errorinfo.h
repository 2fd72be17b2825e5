// Error information for the calling thread: a failing object leaves a
// description with setErrorInfo and returns its failure status; the caller,
// after checking ISupportErrorInfo for the interface it called, takes the
// description with getErrorInfo. Late-bound calls use EXCEPINFO instead.
#pragma once

#include "platform/com/abi.h"

#include <QString>

namespace platform::com {

// Replaces the thread's error information (null clears it); adds a reference.
void setErrorInfo(IErrorInfo *info);
// Takes the thread's error information, leaving none: *info receives it with
// its reference, or null and S_FALSE when there is none.
HRESULT getErrorInfo(IErrorInfo **info);
// A new error-information object with one reference.
IErrorInfo *createErrorInfo(REFIID iid, const QString &source, const QString &description);
// Leaves a description for the thread and returns `status`, so that a
// failing operation ends with `return reportError(E_FAIL, iid, ...)`.
HRESULT reportError(HRESULT status, REFIID iid, const QString &source, const QString &description);
// Takes the thread's error information and returns its description ("" when
// there is none).
QString takeErrorDescription();
// A short English text for a status code, with the code in hexadecimal:
// "Type mismatch (0x80020005)".
QString statusText(HRESULT status);

} // namespace platform::com
