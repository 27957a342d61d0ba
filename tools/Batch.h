// karvo-render --batch: many lone charts, one per line of a file, rendered on every core.
#pragma once

#include "RenderOptions.h"

#include <string>

// Renders each line of File as a command line of its own (split as a POSIX shell splits it,
// each with its own -o FILE.png) on Jobs threads (0: one per core), each chart on its own
// host. A job that fails is reported with its line and does not stop the others. Returns 0
// when every job succeeded, else the highest exit status of a job; 2 for a file that cannot
// be read, is not text or holds no chart. Only the lines of Shard are rendered; the others are
// read, and count towards "holds no chart", but neither rendered nor reported. Unless Quiet, a
// progress line is shown on stderr while it is a terminal.
int RunBatch(const std::string& File, int Jobs, TBatchShard Shard = {}, bool Quiet = false);
