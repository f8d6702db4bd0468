/*
 * Reads a whole file into memory and walks the section headers of a 64-bit ELF image, collecting
 * from each dynamic symbol table the names of the symbols it defines and does not keep local.
 * Offsets into the image are checked against its size before they are read, and a section header
 * that lies out of range reads as all zeros.
 */
#include "ElfExports.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <iterator>

namespace ClapTestHost
{
std::vector<std::string> definedDynamicSymbols (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    const std::vector<char> image ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;

    // Anything shorter than an ELF header, without the ELF magic, or not 64-bit gives an empty
    // list.
    if (image.size() < sizeof (Elf64_Ehdr) || std::memcmp (image.data(), ELFMAG, SELFMAG) != 0 || image[EI_CLASS] != ELFCLASS64)
        return names;

    Elf64_Ehdr header;
    std::memcpy (&header, image.data(), sizeof (header));

    const auto sectionAt = [&] (size_t index)
    {
        Elf64_Shdr section {};
        const auto offset = header.e_shoff + index * header.e_shentsize;

        // A header past the end stays zeroed, and its type SHT_NULL is skipped by the loop.
        if (offset + sizeof (section) <= image.size())
            std::memcpy (&section, image.data() + offset, sizeof (section));

        return section;
    };

    for (size_t i = 0; i < header.e_shnum; ++i)
    {
        const auto symbols = sectionAt (i);

        if (symbols.sh_type != SHT_DYNSYM || symbols.sh_entsize != sizeof (Elf64_Sym))
            continue;

        const auto strings = sectionAt (symbols.sh_link);

        for (size_t offset = symbols.sh_offset; offset + sizeof (Elf64_Sym) <= symbols.sh_offset + symbols.sh_size && offset + sizeof (Elf64_Sym) <= image.size(); offset += sizeof (Elf64_Sym))
        {
            Elf64_Sym symbol;
            std::memcpy (&symbol, image.data() + offset, sizeof (symbol));

            const auto binding = ELF64_ST_BIND (symbol.st_info);

            // Drops undefined imports, entries without names and local symbols.
            if (symbol.st_shndx == SHN_UNDEF || symbol.st_name == 0 || binding == STB_LOCAL)
                continue;

            const auto nameOffset = strings.sh_offset + symbol.st_name;

            // strnlen stops at the end of the image if the name lacks its terminator.
            if (nameOffset < image.size())
                names.emplace_back (image.data() + nameOffset, strnlen (image.data() + nameOffset, image.size() - nameOffset));
        }
    }

    return names;
}
} // namespace ClapTestHost
