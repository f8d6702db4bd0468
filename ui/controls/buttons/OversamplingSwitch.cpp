#include "ui/controls/buttons/OversamplingSwitch.h"

OversamplingSwitch::OversamplingSwitch()
    : SegmentSwitch ({ "1", "2", "4" })
{
}
