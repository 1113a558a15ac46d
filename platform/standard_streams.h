#pragma once

// Every program calls this first in main: a program started with standard
// input, output or error closed would hand that number to the next file it
// opens (the X connection, say), and a later write to "stderr" or a holder's
// detach step would then go into that file instead.
namespace platform {

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is not open.
void OpenMissingStandardStreams();

}  // namespace platform
