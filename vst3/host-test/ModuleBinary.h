#pragma once

#include <string>
#include <vector>

// What a host finds in a plug-in's shared object before it creates anything.
namespace ModuleBinary
{
// Whether dlsym finds each of the named symbols in the shared object.
bool resolvesSymbol (const std::string& sharedObjectPath, const char* symbolName);

// Names of the symbols the shared object defines and exports (its ELF dynamic symbol table);
// empty when the file cannot be read as a 64-bit ELF object.
std::vector<std::string> exportedSymbols (const std::string& sharedObjectPath);
} // namespace ModuleBinary
