// The fixture folder's path lives in this one file: a definition holding an absolute path keeps
// every file that gets it out of the compiler cache of a clone in another folder.
#include "data/DataTestSupport.h"

namespace data_test {

std::string ScratchContent::fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(TEST_FIXTURE_DIR) / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace data_test
