#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// Points HOME (and the XDG folders derived from it) at a fresh temporary folder for its
// lifetime, and removes the folder afterwards.
class TemporaryHome
{
public:
    TemporaryHome()
    {
        if (const char* old = std::getenv ("HOME"))
            previousHome = old, hadHome = true;

        std::string pattern = (std::filesystem::temp_directory_path() / "zelto-home-XXXXXX").string();
        if (::mkdtemp (pattern.data()) != nullptr)
            folder = pattern;

        ::setenv ("HOME", folder.c_str(), 1);
        ::unsetenv ("XDG_CONFIG_HOME");
    }

    ~TemporaryHome()
    {
        if (hadHome)
            ::setenv ("HOME", previousHome.c_str(), 1);
        else
            ::unsetenv ("HOME");

        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
    }

    const std::filesystem::path& path() const { return folder; }

    TemporaryHome (const TemporaryHome&) = delete;
    TemporaryHome& operator= (const TemporaryHome&) = delete;

private:
    std::filesystem::path folder;
    std::string previousHome;
    bool hadHome = false;
};
