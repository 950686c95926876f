// `trelix-cli diagrama`: the interaction diagram of a rectangular reinforced section.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace trelix::cli {

// `args` are the words after "diagrama". Returns 0 on success, 2 on bad arguments (with a
// message on `err`), 1 when the calculation itself fails.
int ComandoDiagrama(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace trelix::cli
