// Memory the program has let go of, given back to the system.
#pragma once

namespace platform {

// The heap keeps what was freed for later use, and keeps it for the rest of the run when
// the freed blocks lie among ones still in use or above its thresholds: every whole page
// of it that is free goes back to the system. A few milliseconds; call it after letting go
// of much at once, not in a loop.
void returnFreedMemory();

}  // namespace platform
