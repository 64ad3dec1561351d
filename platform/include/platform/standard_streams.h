// The three standard descriptors at the start of a run.
#pragma once

// Opens /dev/null on each of standard input, output and error that the
// program was started without (a launcher's `2>&-`). Until then the first
// file or connection opened would take the free number, and console text
// or a library's messages meant for standard error would be written into
// it: into the display connection, say, which then stalls for good. To be
// called first thing in main, before anything opens a file or a connection.
void OpenClosedStandardStreams();
