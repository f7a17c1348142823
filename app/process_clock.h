#pragma once
// Time since the process started, for the start-up figure in the log.

// Marks the start of main; called first thing there.
void markMainStart();
// Milliseconds since main started.
long millisecondsSinceMain();
// Milliseconds since the kernel started the process, so that loading and relocating the
// libraries before main count too: the start time in /proc/self/stat (clock ticks since boot)
// against CLOCK_BOOTTIME. A tick is 10 ms here, so it may read up to one tick high; -1 where
// /proc cannot say.
long millisecondsSinceProcessStart();
