#include "app/Application.h"

namespace app {

int runApplication(int, char**) { return 0; }

} // namespace app
