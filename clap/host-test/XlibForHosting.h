#pragma once

// Xlib set up as a host sets it up before loading plug-ins that open windows from their own
// threads: thread support on, and X errors (missing atoms without a window manager under Xvfb)
// reported instead of ending the process.
void prepareXlibForHosting();
