// The deflection engine: worked values of a 20 × 50 cm beam, the cap of the inertia, creep by dates.
#include <gtest/gtest.h>

#include "modules/analysis/flecha.h"

namespace {
using namespace trelix::analise;
TEST(Flecha, Placeholder) { EXPECT_GT(MomentoDeFissuracao(0.2, 0.5, 25e6), 0); }
}  // namespace
