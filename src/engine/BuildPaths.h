// The folders a build was configured with. They are defined in one small source file that CMake
// writes for each program (cmake/BuildPaths.cmake), so no other object holds a clone's absolute
// path and every other object is the same in every clone, where the compiler cache can reuse it.
#pragma once

namespace build_paths {

/// The content folder of the source tree (the engine's default content folder).
extern const char* const sourceContent;

/// Where the game looks for its content (app/ContentLocation): the folder the game binary is
/// built in, the data folder as seen from an installed binary, and the configured prefix's data
/// folder.
extern const char* const buildDirectory;
extern const char* const dataFromBinary;
extern const char* const dataDirectory;

/// The episode and configuration files the tests and benchmarks load.
extern const char* const testFixtures;

} // namespace build_paths
