#pragma once

#include "ui/controls/buttons/SegmentSwitch.h"

// Three segments "1", "2" and "4" for the oversampling factor.
class OversamplingSwitch : public SegmentSwitch
{
public:
    static constexpr int numSegments = 3;

    OversamplingSwitch();
};
