#include "ui/controls/buttons/ScSourceSwitch.h"

ScSourceSwitch::ScSourceSwitch()
    : SegmentSwitch ({ "INT", "EXT" })
{
}
