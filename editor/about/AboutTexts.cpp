#include "editor/about/AboutTexts.h"

// The only file that includes the generated stamp, so that a new commit recompiles only this.
#include "editor/about/BuildStamp.h"
#include "engine/PluginIdentity.h"

namespace AboutTexts
{
juce::String title()
{
    return PluginIdentity::productName;
}

juce::String makerLine()
{
    return juce::String::fromUTF8 ("\xc2\xa9 ") + BuildStamp::year + " " + PluginIdentity::companyName;
}

juce::String versionLine()
{
    return juce::String ("Version ") + shownVersion + " + " + buildIdentifier();
}

juce::String makeDateLine()
{
    return "Make date: " + buildDateTime();
}

juce::String buildIdentifier()
{
    return BuildStamp::commitId;
}

juce::String buildDateTime()
{
    return BuildStamp::dateTime;
}
} // namespace AboutTexts
