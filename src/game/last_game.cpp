// 棋譜 → 直前の対局: the last finished game kept in 対局記録/, opened in record mode as 読込 (or
// KIF読込, for a game kept as a KIF file) opens a file, with what the information file beside a
// record file says of it: how it ended, when, and who played.
#include "game/zazu.h"
#include "records/kept_games.h"
#include "records/text_files.h"
#include "texts/texts.h"

namespace zazu {

namespace {
// The texts of this command.
const char* const kLastGameTitle = ZAZU_TEXT("game", "直前の対局");
const char* const kNoLastGame = ZAZU_TEXT("game", "直前の対局がありません");

// An information file is a few lines; anything much larger is not one.
constexpr std::size_t kInformationReadLimit = 64 * 1024;

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string lastPart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void Zazu::LAST_GAME_Click() {
    closeFilePanel(win);
    const std::string path = kept_.lastFinished();
    if (path.empty()) {
        play(sound.oto.OTO_KINSHI);
        win.messageBox(translate("game", kNoLastGame), translate("game", kLastGameTitle), BoxKind::Ok);
        return;
    }
    if (!endsWith(path, ".棋譜")) {
        openKif(path);
        return;
    }
    // A record file, read and checked whole as 読込 reads one, before the board is given up.
    const std::optional<ParsedRecord> rec = records.readPath(path, lastPart(path));
    if (!rec) return;
    std::string information;
    const bool informed = readFilePrefix(KeptGames::informationPath(path), kInformationReadLimit + 1, information) &&
                          information.size() <= kInformationReadLimit;
    初期設定();
    g.opt.KIFU_MODE = 1;
    GameRecord game = records.shown(*rec);
    // What the record cannot say; an information file that cannot be read adds nothing.
    if (informed) KeptGames::readInformation(information, game);
    model_.load(game);
    recordLoaded();
}

}  // namespace zazu
