// The descriptions of every registered type, engine and game together.

#include "engine/core/types.hpp"
#include "support/world_test.hpp"

#include <set>

namespace zel::testing {
namespace {

// A field described again below its base is read, copied and written twice, the second time over the first.
TEST_F(WorldTest, NoTypeDescribesAFieldItsBaseOrItselfAlreadyDescribes) {
    std::vector<std::string> twice;
    for (const TypeInfo* type : Types::all()) {
        std::set<std::string> seen;
        type->forEachField([&](const FieldInfo& f) {
            if (!seen.insert(f.name).second) twice.push_back(type->name() + "." + f.name);
        });
    }
    EXPECT_TRUE(twice.empty()) << ::testing::PrintToString(twice);
}

}  // namespace
}  // namespace zel::testing
