#include "game/kept_game.h"
#include "texts/texts.h"

namespace zazu {

KeptGame::KeptGame(Platform& window, GameModel& model)
    : win_(window), model_(model), store_(window.keptGamesFolder(), [&window](const std::string& why) {
          // Once a run: the game goes on, only its kept file falls behind.
          window.messageBox(why, translate("game", "対局記録"), BoxKind::Ok);
      }) {}

void KeptGame::begin() {
    if (live_) return;
    live_ = true;
    model_.setBegan(win_.dateTimeNow());
    store_.beginGame(model_.names().began);
}

void KeptGame::keep() {
    if (newLog_) {
        // What was kept before stays in its file, and the names of an earlier record do not carry
        // over.
        newLog_ = false;
        if (live_ && !store_.path().empty()) {
            model_.setBegan(win_.dateTimeNow());
            store_.beginGame(model_.names().began);
        }
        model_.setNames("", "", "");
    }
    if (!live_) begin();
    const int n = model_.log().TEJUN_NO;
    if (n >= 1 && !win_.keptGamesFolder().empty()) store_.keep(model_.record(n));
}

}  // namespace zazu
