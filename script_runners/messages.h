// The messages both script runners show, letter for letter, besides the
// suite's own "no connection" message (common/host/connection.h).
#pragma once

#include <QString>

namespace script_runners {

inline const QString HostWindowNotFoundMessage = QStringLiteral("Главное окно приложения Ostrel не найдено !");
inline const QString ExecuteBatchFailedMessage = QStringLiteral("Ошибка выполнения метода ExecuteBatch");

} // namespace script_runners
