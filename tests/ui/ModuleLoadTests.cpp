#include "support/TemporaryHome.h"
#include "ui/Typography.h"

#include "BinaryData.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <dlfcn.h>
#include <sys/inotify.h>
#include <unistd.h>

// A host loads a module to scan it long before it creates anything, and the module's own
// framework statics may not exist yet while its initialisers run: loading must run no font or
// XML work. These tests load the built modules into this process, as a host's scanner does.

namespace
{
struct ModuleCase
{
    const char* format;
    const char* entryPoint;
    juce::File (*locate)();
};

void PrintTo (const ModuleCase& c, std::ostream* os) { *os << c.format; }

juce::File buildFolder()
{
    // <build>/tests/ZeltoTests
    return juce::File::getSpecialLocation (juce::File::currentExecutableFile).getParentDirectory().getParentDirectory();
}

juce::File vst3Binary()
{
    for (auto* config : { "Release", "RelWithDebInfo", "MinSizeRel", "Debug", "" })
    {
        auto file = buildFolder().getChildFile ("vst3/Zelto_artefacts").getChildFile (config).getChildFile ("VST3/Zelto.vst3/Contents/x86_64-linux/Zelto.so");

        if (file.existsAsFile())
            return file;
    }

    return {};
}

juce::File clapBinary()
{
    auto file = buildFolder().getChildFile ("clap/Zelto.clap");
    return file.existsAsFile() ? file : juce::File();
}

const ModuleCase modules[] = {
    { "VST3", "GetPluginFactory", vst3Binary },
    { "CLAP", "clap_entry", clapBinary },
};

// Counts the opening and reading of a folder and of the files in it.
class FolderWatch
{
public:
    explicit FolderWatch (const juce::File& folder)
        : descriptor (inotify_init1 (IN_NONBLOCK | IN_CLOEXEC))
    {
        if (descriptor >= 0)
            watch = inotify_add_watch (descriptor, folder.getFullPathName().toRawUTF8(), IN_OPEN | IN_ACCESS);
    }

    ~FolderWatch()
    {
        if (descriptor >= 0)
            ::close (descriptor);
    }

    bool isWatching() const { return descriptor >= 0 && watch >= 0; }

    int takeEvents()
    {
        int events = 0;
        alignas (inotify_event) char buffer[4096];

        for (;;)
        {
            auto bytes = ::read (descriptor, buffer, sizeof (buffer));

            if (bytes <= 0)
                return events;

            for (ssize_t offset = 0; offset < bytes;)
            {
                auto* event = reinterpret_cast<const inotify_event*> (buffer + offset);
                offset += (ssize_t) (sizeof (inotify_event) + event->len);
                ++events;
            }
        }
    }

private:
    int descriptor = -1;
    int watch = -1;
};
} // namespace

class ModuleLoad : public ::testing::TestWithParam<ModuleCase>
{
protected:
    void SetUp() override
    {
        binary = GetParam().locate();
        ASSERT_TRUE (binary.existsAsFile()) << "build the " << GetParam().format << " module first; looked beside " << buildFolder().getFullPathName();
    }

    juce::File binary;
};

TEST_P (ModuleLoad, LoadsAndUnloadsWithTheSystemFontConfiguration)
{
    auto* handle = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << dlerror();
    EXPECT_NE (dlsym (handle, GetParam().entryPoint), nullptr);
    EXPECT_EQ (dlclose (handle), 0);
}

TEST_P (ModuleLoad, RunsNoFontWork)
{
    // The framework's font list scans the folders that JUCE_FONT_PATH names (in place of the
    // folders it would read from the system's XML font configuration) when it first exists.
    TemporaryHome scratch;
    auto fonts = juce::File (scratch.path().string()).getChildFile ("fonts");
    ASSERT_TRUE (fonts.createDirectory());
    ASSERT_TRUE (fonts.getChildFile ("Lato-Regular.ttf").replaceWithData (BinaryData::LatoRegular_ttf, (size_t) BinaryData::LatoRegular_ttfSize));
    ASSERT_EQ (::setenv ("JUCE_FONT_PATH", fonts.getFullPathName().toRawUTF8(), 1), 0);

    FolderWatch watch (fonts);
    ASSERT_TRUE (watch.isWatching());

    auto* handle = dlopen (binary.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE (handle, nullptr) << dlerror();
    EXPECT_NE (dlsym (handle, GetParam().entryPoint), nullptr);
    EXPECT_EQ (watch.takeEvents(), 0) << "the module built the font list while loading";

    // The watch does see a font list being built: this process's own, on first use of a typeface.
    ASSERT_NE (Zelto::Typography::latoRegular(), nullptr);
    EXPECT_GT (watch.takeEvents(), 0) << "this check needs a process of its own";

    EXPECT_EQ (dlclose (handle), 0);
    ::unsetenv ("JUCE_FONT_PATH");
}

INSTANTIATE_TEST_SUITE_P (Modules, ModuleLoad, ::testing::ValuesIn (modules), [] (const ::testing::TestParamInfo<ModuleCase>& param)
                          { return std::string (param.param.format); });
