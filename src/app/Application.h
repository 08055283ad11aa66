// Starts the game from the command line: parses options, builds the engine and runs the frame loop.
#pragma once

namespace app {

/// Returns the process exit code (0 normal end, 2 bad command line or input script).
int runApplication(int argc, char** argv);

} // namespace app
