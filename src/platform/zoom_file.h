// The window's zoom steps and their lines in the program's own file ("zazu.conf" in the working
// folder, conf_file.h), apart from the game's settings file:
//
//   # zazu window
//   zoom=2.5       (a step, or any zoom from 1 to 4 in thousandths that the window's edge set)
//   movelist=1     (the move list pane is shown; written only then)
//
// Writing them keeps the file's other lines.
#pragma once

#include <string>
#include <vector>

namespace zazu {

// 1, 1.5, 2, 2.5, 3, 4.
const std::vector<double>& zoomSteps();
bool isZoomStep(double z);

struct ZoomFile {
    enum State {
        Missing,  // no such file: the zoom is chosen for the screen and written on a change
        Ours,     // a zoom was read
        Damaged,  // our file without a usable zoom (or empty): the default, and rewritten on a change
        Foreign,  // another program's file, or one that cannot be read: the default, left as it is
    } state = Missing;
    double zoom = 0;  // for Ours
    bool moveList = false;  // the move list pane was shown (Ours or Damaged)
};

ZoomFile readZoomFile(const std::string& path);
// Atomically, the file's other lines kept; on failure `why` says what went wrong and the old file
// stays.
bool writeZoomFile(const std::string& path, double zoom, std::string& why);
bool writeZoomFile(const std::string& path, double zoom, bool moveList, std::string& why);

}  // namespace zazu
