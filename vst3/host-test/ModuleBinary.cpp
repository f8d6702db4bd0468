/*
 * Inspects a shared object as a host first meets it. resolvesSymbol loads it with the dynamic
 * linker and asks for one symbol. exportedSymbols reads the file's bytes and walks the ELF section
 * headers, without loading anything, to list the defined global, weak or unique names in each
 * dynamic symbol table. Every structure is read through a bounds-checked copy, so a truncated file
 * yields fewer names.
 */
#include "ModuleBinary.h"

#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fstream>
#include <iterator>

namespace ModuleBinary
{
bool resolvesSymbol (const std::string& sharedObjectPath, const char* symbolName)
{
    // RTLD_NOW resolves every undefined symbol at load, so a module with unresolved dependencies
    // fails here and gives false.
    auto* handle = ::dlopen (sharedObjectPath.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (handle == nullptr)
        return false;

    const auto found = ::dlsym (handle, symbolName) != nullptr;
    ::dlclose (handle);
    return found;
}

namespace
{
    template <typename Struct>
    bool readAt (const std::vector<char>& bytes, std::size_t offset, Struct& result)
    {
        // Written as a subtraction so that offset plus size cannot overflow; an offset past the
        // end fails as well.
        if (offset > bytes.size() || bytes.size() - offset < sizeof (Struct))
            return false;

        std::memcpy (&result, bytes.data() + offset, sizeof (Struct));
        return true;
    }
} // namespace

std::vector<std::string> exportedSymbols (const std::string& sharedObjectPath)
{
    std::ifstream file (sharedObjectPath, std::ios::binary);
    const std::vector<char> bytes { std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char>() };

    Elf64_Ehdr header {};

    if (! readAt (bytes, 0, header) || std::memcmp (header.e_ident, ELFMAG, SELFMAG) != 0
        || header.e_ident[EI_CLASS] != ELFCLASS64)
        return {};

    // Section headers start at e_shoff and lie e_shentsize bytes apart, as the file's header
    // declares.
    auto sectionAt = [&] (std::size_t index, Elf64_Shdr& section)
    { return readAt (bytes, header.e_shoff + index * header.e_shentsize, section); };

    std::vector<std::string> names;

    for (std::size_t index = 0; index < header.e_shnum; ++index)
    {
        Elf64_Shdr symbols {}, strings {};

        // A dynamic symbol table's sh_link names its string table; a zero entry size is skipped
        // because the entry count below divides by it.
        if (! sectionAt (index, symbols) || symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize == 0
            || ! sectionAt (symbols.sh_link, strings))
            continue;

        // Entry 0 is the reserved null symbol.
        for (std::size_t entry = 1; entry < symbols.sh_size / symbols.sh_entsize; ++entry)
        {
            Elf64_Sym symbol {};

            if (! readAt (bytes, symbols.sh_offset + entry * symbols.sh_entsize, symbol))
                break;

            const auto binding = ELF64_ST_BIND (symbol.st_info);
            const auto exported = binding == STB_GLOBAL || binding == STB_WEAK || binding == STB_GNU_UNIQUE;

            // Undefined symbols are imports that another object must provide, and an out-of-range
            // name offset cannot be read.
            if (! exported || symbol.st_shndx == SHN_UNDEF || symbol.st_name >= strings.sh_size)
                continue;

            const auto nameOffset = strings.sh_offset + symbol.st_name;

            if (nameOffset < bytes.size())
                names.emplace_back (bytes.data() + nameOffset, ::strnlen (bytes.data() + nameOffset, bytes.size() - nameOffset));
        }
    }

    return names;
}
} // namespace ModuleBinary
