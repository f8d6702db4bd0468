#pragma once

// JUCE sets Xlib up for threads and for a display without a window manager only inside a
// JUCEApplication. A test program that hosts plug-ins (which may talk to the X server from
// their own threads) must do it itself, as a host does, before anything opens the display.
void prepareXlibForHosting();

// Only the non-fatal error handler, for a program that shows windows from the message thread alone.
void ignoreXErrors();
