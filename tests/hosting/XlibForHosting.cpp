#include "hosting/XlibForHosting.h"

#include <X11/Xlib.h>

namespace
{
// Under Xvfb without a window manager some atoms are missing; the default handler would
// end the process on the first such error.
int ignoreXError (Display*, XErrorEvent*) { return 0; }
} // namespace

void prepareXlibForHosting()
{
    XInitThreads();
    ignoreXErrors();
}

void ignoreXErrors()
{
    XSetErrorHandler (ignoreXError);
}
