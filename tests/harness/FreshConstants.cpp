#include "harness/FreshConstants.h"

#include <gtest/gtest.h>

#include "harness/ConstantsSnapshot.h"

namespace {

ConstantsSnapshot& startValues() {
    static ConstantsSnapshot values;
    return values;
}

// Read once every static of the program is made and before the first test runs.
class StartValues : public ::testing::Environment {
public:
    void SetUp() override { startValues() = ConstantsSnapshot(); }
};

[[maybe_unused]] const ::testing::Environment* const kStartValues =
    ::testing::AddGlobalTestEnvironment(new StartValues);

}  // namespace

void restoreConstants() { startValues().restore(); }
