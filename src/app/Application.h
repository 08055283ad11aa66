// Starts the game from the command line: parses options, builds the engine and runs the frame loop.
#pragma once

namespace engine {
class App;
struct AppOptions;
}

namespace app {

/// Registers every component type that templates may name (before templates are loaded).
void registerComponentTypes();
/// Loads the templates, checks every content reference (errors logged), registers the scenes
/// and wires the managers' hooks, once the app runs.
void setUpGame(engine::App& application, const engine::AppOptions& options);

/// Returns the process exit code (0 normal end, 2 bad command line or input script).
int runApplication(int argc, char** argv);

} // namespace app
