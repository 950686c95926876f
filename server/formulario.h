// Form bodies (application/x-www-form-urlencoded) as the service paths receive them.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace trelix::servidor {

using CamposDeFormulario = std::multimap<std::string, std::string>;

// "+" is a blank, "%XX" a byte; a broken escape stays as it is.
std::string DecodificaCampo(std::string_view s);

// Every "nome=valor" pair of the body, decoded; a repeated name gives several entries.
CamposDeFormulario CamposDoFormulario(std::string_view corpo);

}  // namespace trelix::servidor
