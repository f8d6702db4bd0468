#pragma once

#include <string>
#include <vector>

namespace ClapTestHost
{
// The names of the symbols a 64-bit ELF shared object defines in its dynamic symbol table,
// that is what another object could bind to. Empty if the file cannot be read as such.
std::vector<std::string> definedDynamicSymbols (const std::string& path);
} // namespace ClapTestHost
