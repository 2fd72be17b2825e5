// The single-instance guard of a program, named after its file.
#pragma once

namespace common {

// True when no other copy of this program runs for this user. The guard is
// named after the program file without folder and extension and is held
// until the process ends. With `showMessages`, a refusal shows
// "Одна копия приложения : "<file name>" - уже работает", and a guard that
// cannot be made shows "Ошибка выделения памяти".
bool CheckSingleInstance(bool showMessages);

} // namespace common
