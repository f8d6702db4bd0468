#include "ui/UiScale.h"

namespace UiScale
{
ScaleManager& ScaleManager::getInstance() noexcept
{
    // Constant-initialised: exists from the module's load on, without a construction step.
    static ScaleManager instance;
    return instance;
}
} // namespace UiScale
