#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

// The per-user settings file that both Zelto modules share (~/Quintrel/Zelto.settings), read and
// written as another module or an earlier session leaves it, without the modules' own code. A
// module reads it when it first needs it: write it before the module is loaded.
namespace ModuleSettingsFile
{
inline std::filesystem::path path()
{
    const char* home = std::getenv ("HOME");
    return std::filesystem::path (home != nullptr ? home : ".") / "Quintrel" / "Zelto.settings";
}

inline bool write (const std::map<std::string, int>& values)
{
    std::error_code ignored;
    std::filesystem::create_directories (path().parent_path(), ignored);

    std::ofstream file (path(), std::ios::trunc);
    file << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<PROPERTIES>\n";

    for (const auto& [key, value] : values)
        file << "  <VALUE name=\"" << key << "\" val=\"" << value << "\"/>\n";

    file << "</PROPERTIES>\n";
    return file.good();
}

// The value stored under the key, if the file holds it.
inline std::optional<std::string> read (const std::string& key)
{
    std::ifstream file (path());
    std::stringstream text;
    text << file.rdbuf();

    const std::regex value ("<VALUE name=\"" + key + "\" val=\"([^\"]*)\"");
    std::smatch match;
    const auto content = text.str();

    if (std::regex_search (content, match, value))
        return match[1].str();

    return std::nullopt;
}
} // namespace ModuleSettingsFile
