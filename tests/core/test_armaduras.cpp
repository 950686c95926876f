// Free gaps between bars (NBR 6118 18.3.2.2), 19 mm coarse aggregate: side by side at least 2 cm,
// φ and 1.2 × 1.9 cm; between layers at least 2 cm, φ and 0.5 × 1.9 cm.
#include <gtest/gtest.h>

#include "core/armaduras.h"

using namespace trelix;

TEST(FolgasEntreBarras, HorizontalEVerticalPorBitola) {
  struct Caso {
    double phi;                   // mm
    double horizontal, vertical;  // cm
  };
  const Caso casos[] = {
      {10, 2.28, 2.0},  // the aggregate governs side by side, 2 cm between layers
      {20, 2.28, 2.0},
      {25, 2.5, 2.5},  // the diameter governs both
      {32, 3.2, 3.2},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.phi);
    EXPECT_NEAR(FolgaLivreMinima(c.phi), c.horizontal, 1e-12);
    EXPECT_NEAR(FolgaVerticalMinima(c.phi), c.vertical, 1e-12);
  }
}
