#pragma once

#include <juce_core/juce_core.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

// Makes the calling thread's C library write numbers with a decimal comma, as a host running
// in a German or French locale does, for the lifetime of the object. An installed German locale
// is used when there is one; otherwise one is compiled from the system's locale sources (the
// Debian package "locales") into a temporary folder. isActive() tells whether it worked.
class ScopedDecimalCommaLocale
{
public:
    ScopedDecimalCommaLocale()
    {
        for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8" })
            if ((locale = ::newlocale (LC_NUMERIC_MASK, name, (locale_t) 0)) != (locale_t) 0)
                break;

        if (locale == (locale_t) 0)
            locale = compileGermanLocale();

        if (locale != (locale_t) 0)
            previous = ::uselocale (locale);
    }

    ~ScopedDecimalCommaLocale()
    {
        if (locale == (locale_t) 0)
            return;

        ::uselocale (previous);
        ::freelocale (locale);
    }

    // True when the thread's printf-style formatting now writes 0.5 as "0,5".
    bool isActive() const
    {
        char text[16] {};
        std::snprintf (text, sizeof (text), "%.1f", 0.5);
        return locale != (locale_t) 0 && std::string (text) == "0,5";
    }

    ScopedDecimalCommaLocale (const ScopedDecimalCommaLocale&) = delete;
    ScopedDecimalCommaLocale& operator= (const ScopedDecimalCommaLocale&) = delete;

private:
    static locale_t compileGermanLocale()
    {
        auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("zelto-locale", {}, false);

        if (! folder.createDirectory())
            return (locale_t) 0;

        // The numeric rules are all that matter here; the small Latin-1 character map compiles fast.
        juce::ChildProcess localedef;
        locale_t result = (locale_t) 0;

        if (localedef.start (juce::StringArray { "localedef", "-i", "de_DE", "-f", "ISO-8859-1", folder.getChildFile ("de_DE").getFullPathName() }, 0)
            && localedef.waitForProcessToFinish (60000)
            && folder.getChildFile ("de_DE").getChildFile ("LC_NUMERIC").existsAsFile())
        {
            result = openFrom (folder, "de_DE");
        }

        // The loaded locale keeps its data once it is open.
        folder.deleteRecursively();
        return result;
    }

    // Loads the named locale from the folder through the process-wide locale and hands back a
    // copy; newlocale itself would leak its copy of LOCPATH.
    static locale_t openFrom (const juce::File& folder, const char* name)
    {
        const char* oldPath = std::getenv ("LOCPATH");
        const std::string savedPath = oldPath != nullptr ? oldPath : "";
        const std::string savedNumeric = std::setlocale (LC_NUMERIC, nullptr);

        ::setenv ("LOCPATH", folder.getFullPathName().toRawUTF8(), 1);
        locale_t result = std::setlocale (LC_NUMERIC, name) != nullptr ? ::duplocale (LC_GLOBAL_LOCALE) : (locale_t) 0;
        std::setlocale (LC_NUMERIC, savedNumeric.c_str());

        if (oldPath != nullptr)
            ::setenv ("LOCPATH", savedPath.c_str(), 1);
        else
            ::unsetenv ("LOCPATH");

        return result;
    }

    locale_t locale = (locale_t) 0;
    locale_t previous = (locale_t) 0;
};
