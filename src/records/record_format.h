// The fixed-width move line of a record file.
#pragma once

#include <string>

#include "records/move_log.h"

namespace zazu {

// Entry k written as a 37-character move line (fields right-aligned, clock totals cut toward
// zero to whole seconds).
std::string formatMoveLine(const MoveLog& log, int k);

}  // namespace zazu
