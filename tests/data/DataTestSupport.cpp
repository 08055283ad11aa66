// The fixture folder's path lives in this one file: a definition holding an absolute path keeps
// every file that gets it out of the compiler cache of a clone in another folder.
#include "data/DataTestSupport.h"
#include "engine/BuildPaths.h"

namespace data_test {

std::string ScratchContent::fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(build_paths::testFixtures) / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace data_test
