// The messages both script runners show, letter for letter.
#pragma once

#include <QString>

namespace script_runners {

inline const QString NoConnectionMessage = QStringLiteral("Нет соединения с Ostrel");
inline const QString HostWindowNotFoundMessage = QStringLiteral("Главное окно приложения Ostrel не найдено !");
inline const QString ExecuteBatchFailedMessage = QStringLiteral("Ошибка выполнения метода ExecuteBatch");

} // namespace script_runners
