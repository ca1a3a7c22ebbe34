// The driver's commands for the kept games' neighbours: KIF files through the file dialog and the
// move list pane.
#pragma once

#include <string>
#include <vector>

#include "app/script_window.h"

namespace zazu {

// Runs `export kif PATH`, `import kif PATH`, `movelist show|hide`, `movelist click N` and
// `dump movelist`. False when the words are none of these; `error` is set for a bad argument.
bool runKeepingCommand(ScriptWindow& win, const std::vector<std::string>& w, std::string& error);

}  // namespace zazu
