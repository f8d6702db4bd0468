#pragma once

#include "ui/controls/buttons/SegmentSwitch.h"

// Two segments "INT" and "EXT" for the side-chain source.
class ScSourceSwitch : public SegmentSwitch
{
public:
    static constexpr int numSegments = 2;

    ScSourceSwitch();
};
