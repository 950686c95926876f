#include <gtest/gtest.h>
#include "modules/slabs/marcus.h"
TEST(Marcus, Placeholder) { EXPECT_EQ(trelix::lajes::DivisoresDoCaso(1).mx, 8); }
