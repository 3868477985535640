/*
 * Checks that StateRegistry keeps one instance per type: get<Counter> reaches the added object
 * itself, and a second add of that type throws std::logic_error, leaving the first registered.
 */
#include <gtest/gtest.h>

#include "bridge/state_registry.h"

namespace talvo {
namespace {

struct Counter {
    int value = 0;
};

TEST(StateRegistry, HandsOutTheOneRegisteredInstanceAndRefusesASecond) {
    StateRegistry registry;
    auto counter = std::make_shared<Counter>();
    registry.add(counter);
    registry.get<Counter>().value = 7;
    EXPECT_EQ(counter->value, 7);
    EXPECT_THROW(registry.add(std::make_shared<Counter>()), std::logic_error);
    EXPECT_EQ(&registry.get<Counter>(), counter.get());
}

}  // namespace
}  // namespace talvo
