// Built into every test program: it runs in the source folder, as under CTest, so a program started by
// hand from anywhere finds assets/ and tests/fixtures/ (or says it cannot, see SourceDir()).
#include "support/EngineFixture.h"

namespace {

const bool g_inSourceDir = [] {
    testing_support::EnterSourceDir();
    return true;
}();

}  // namespace
