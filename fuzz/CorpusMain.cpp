// Feeds every file of the folders (or files) given to the fuzz target linked with it, once each:
// the seed corpus as an ordinary test, in every build. A target that finds a fault aborts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

int main (int argc, char** argv)
{
    std::vector<std::filesystem::path> inputs;

    for (int i = 1; i < argc; ++i)
    {
        const std::filesystem::path path (argv[i]);

        if (std::filesystem::is_directory (path))
        {
            for (const auto& entry : std::filesystem::directory_iterator (path))
                if (entry.is_regular_file())
                    inputs.push_back (entry.path());
        }
        else
        {
            inputs.push_back (path);
        }
    }

    std::sort (inputs.begin(), inputs.end());

    if (inputs.empty())
    {
        std::fprintf (stderr, "no inputs\n");
        return 1;
    }

    for (const auto& input : inputs)
    {
        std::ifstream file (input, std::ios::binary);

        if (! file)
        {
            std::fprintf (stderr, "cannot read %s\n", input.c_str());
            return 1;
        }

        const std::vector<char> bytes ((std::istreambuf_iterator<char> (file)), std::istreambuf_iterator<char>());
        std::fprintf (stderr, "%s\n", input.filename().c_str());
        LLVMFuzzerTestOneInput (reinterpret_cast<const uint8_t*> (bytes.data()), bytes.size());
    }

    std::printf ("%zu inputs passed\n", inputs.size());
    return 0;
}
