// trelix-cli projeto: the elements of a building in one project file, computed together.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace trelix::cli {

// `args` are the words after "projeto". Never throws.
int ComandoProjeto(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace trelix::cli
