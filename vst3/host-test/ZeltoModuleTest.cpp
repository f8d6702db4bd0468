// What a host sees of Zelto.vst3 before it creates an instance: the bundle, the exported entry
// points and the factory's identity.

#include "HostedZelto.h"
#include "ModuleBinary.h"
#include "Vst3Factory.h"

#include <algorithm>

namespace
{
const std::vector<std::string> entryPoints { "GetPluginFactory", "ModuleEntry", "ModuleExit" };

// Weak instantiations of the C++ standard library's templates keep default visibility
// whatever the compiler flags; any other export would be code that a host or another
// JUCE plug-in in the same process could bind to by mistake.
bool isStandardLibrarySymbol (std::string name)
{
    for (const auto* prefix : { "_ZTI", "_ZTS", "_ZTV", "_ZGV", "_ZZ" })
        if (name.rfind (prefix, 0) == 0)
            name = "_Z" + name.substr (std::string (prefix).size());

    for (const auto* prefix : { "_ZSt", "_ZNSt", "_ZNKSt" })
        if (name.rfind (prefix, 0) == 0)
            return true;

    return false;
}
} // namespace

TEST (ZeltoModule, BundleHoldsTheSharedObjectWhereHostsLookForIt)
{
    EXPECT_TRUE (ZeltoBundle::folder().isDirectory()) << ZeltoBundle::folder().getFullPathName();
    EXPECT_TRUE (ZeltoBundle::sharedObject().existsAsFile()) << ZeltoBundle::sharedObject().getFullPathName();
}

TEST (ZeltoModule, ExportsTheThreeEntryPoints)
{
    for (const auto& name : entryPoints)
        EXPECT_TRUE (ModuleBinary::resolvesSymbol (ZeltoBundle::sharedObject().getFullPathName().toStdString(), name.c_str()))
            << name;
}

TEST (ZeltoModule, ExportsNothingOfItsOwnBesidesTheEntryPoints)
{
    const auto exported = ModuleBinary::exportedSymbols (ZeltoBundle::sharedObject().getFullPathName().toStdString());
    ASSERT_FALSE (exported.empty());

    for (const auto& name : exported)
    {
        const auto isEntryPoint = std::find (entryPoints.begin(), entryPoints.end(), name) != entryPoints.end();
        EXPECT_TRUE (isEntryPoint || isStandardLibrarySymbol (name)) << "exported: " << name;
    }
}

TEST (ZeltoModule, FactoryNamesTheMakerWithUnicodeStrings)
{
    const auto factory = Vst3Factory::read (ZeltoBundle::sharedObject().getFullPathName().toStdString());
    ASSERT_TRUE (factory.has_value());

    EXPECT_EQ (factory->vendor, "Quintrel");
    EXPECT_EQ (factory->url, "");
    EXPECT_EQ (factory->email, "");
    EXPECT_NE (factory->flags & Vst3Factory::unicodeFlag, 0);
}

TEST (ZeltoModule, FactoryOffersTheComponentAndTheControllerUnderTheirClassIds)
{
    const auto factory = Vst3Factory::read (ZeltoBundle::sharedObject().getFullPathName().toStdString());
    ASSERT_TRUE (factory.has_value());
    ASSERT_EQ (factory->classes.size(), 2u);

    const auto& component = factory->classes[0];
    EXPECT_EQ (component.category, Vst3Factory::audioEffectCategory);
    EXPECT_EQ (component.name, "Zelto");
    EXPECT_EQ (component.classId, "ABCDEF019182FAEB514E544C5A4C5431");

    const auto& controller = factory->classes[1];
    EXPECT_EQ (controller.category, Vst3Factory::controllerCategory);
    EXPECT_EQ (controller.name, "Zelto");
    EXPECT_EQ (controller.classId, "ABCDEF011234ABCD514E544C5A4C5431");
}

TEST (ZeltoModule, HostDescribesOneStereoEffectWithSidechain)
{
    const auto descriptions = Vst3Host::describe (ZeltoBundle::folder());
    ASSERT_EQ (descriptions.size(), 1);

    const auto& description = *descriptions.getFirst();
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_EQ (description.name, "Zelto");
    EXPECT_EQ (description.manufacturerName, "Quintrel");
    EXPECT_TRUE (description.category.contains ("Fx")) << description.category;
    EXPECT_EQ (description.version, "1.0.0");
    EXPECT_FALSE (description.isInstrument);

    // Main input and side-chain are both active by default.
    EXPECT_EQ (description.numInputChannels, 4);
    EXPECT_EQ (description.numOutputChannels, 2);
}
