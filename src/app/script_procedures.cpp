// The procedures of the program that `call NAME ARGS...` runs: one registry from the
// procedure's name to its argument count and a call that prints its result.
#include <string>

#include "app/script.h"
#include "app/script_window.h"
#include "game/state_access.h"
#include "influence/mate.h"
#include "influence/survey.h"
#include "opponent/danger.h"
#include "opponent/evaluation.h"
#include "opponent/probes.h"
#include "rules/rules.h"

namespace zazu {

namespace {

// The arguments after the procedure's name, as 16-bit integers.
std::vector<int> ints(const Words& w) {
    // Starts at 2 because w[0] is the command and w[1] the procedure's name, so a[0] in the calls
    // below is w[2]. A bad argument throws here, before the procedure has run.
    std::vector<int> v;
    for (size_t i = 2; i < w.size(); ++i) v.push_back(i16Value(w[i]));
    return v;
}

void result(long v) { transcript("= " + std::to_string(v)); }
// For procedures that give no value to print; what they changed can be looked at with `dump`.
void done() { transcript("= done"); }

}  // namespace

// Registers each procedure under the name a script uses, with its argument count and a function
// that unpacks the words. These functions work on the game's live state, so the game must outlive
// this object, and a call sees what earlier calls and `set` commands left behind.
ScriptProcedures::ScriptProcedures(Zazu& game) {
    // This object ends with the constructor, so the functions below that need it capture a copy
    // and not a reference.
    const StateAccess access(game);
    // Named apart, so that the procedures' calls below can capture them.
    const StateAccess::Records r = access.records();
    // r is local, but its members are references. These names therefore stand for the game's own
    // records, and capturing them by reference stays good after the constructor returns.
    GameState& g = r.g;
    Position& pos = r.pos;
    Sides& sides = r.sides;
    KingSquares& kings = r.kings;
    auto& procs = procedures;
    procs["移動チェック"] = {5, [&pos](const auto& w) {
                            const auto a = ints(w);
                            result(移動チェック(pos, a[0], a[1], a[2], a[3], a[4]));
                        }};
    procs["移動後チェック"] = {2, [](const auto& w) {
                              const auto a = ints(w);
                              result(移動後チェック(a[0], a[1]));
                          }};
    // The call is finished before NARI_KOMA is read for the transcript, so the line shows the
    // result together with the value the field has afterwards.
    procs["調査_駒成"] = {5, [&g](const auto& w) {
                          const auto a = ints(w);
                          const int r = 調査_駒成(a[0], a[1], a[2], a[3], a[4], g.input.NARI_KOMA);
                          transcript("= " + std::to_string(r) + " NARI_KOMA=" + std::to_string(g.input.NARI_KOMA));
                      }};
    procs["駒移動"] = {5, [access](const auto& w) {
                        const auto a = ints(w);
                        access.model().駒移動(a[0], a[1], a[2], a[3], a[4]);
                        done();
                    }};
    procs["駒取得"] = {1, [&pos, &sides](const auto& w) {
                        駒取得(pos, sides, ints(w)[0]);
                        done();
                    }};
    procs["調査_2歩フラグ設定"] = {0, [&pos](const auto&) {
                                   調査_2歩フラグ設定(pos);
                                   done();
                               }};
    // These are the same maps that 詰めかMAN, 詰めかCOM, 調査_自王逃道 and the 盤評価 calls are given, so the
    // order of calls in a script can matter. Nothing here brings the maps up to date by itself
    // after a `set BAN`.
    procs["勢力調査"] = {0, [&g, &pos, &kings](const auto&) {
                          勢力調査(pos.BAN, g.maps, kings);
                          done();
                      }};
    procs["詰めかMAN"] = {0, [&g, &pos, &kings](const auto&) { result(詰めかMAN(pos, g.maps, kings)); }};
    procs["詰めかCOM"] = {0, [&g, &pos, &kings](const auto&) { result(詰めかCOM(pos, g.maps, kings)); }};
    // Unlike its two neighbours above, this one is not given the maps, only the position and the
    // king squares.
    procs["詰めかMAN_COM移動"] = {0, [&pos, &kings](const auto&) { result(詰めかMAN_COM移動(pos, kings)); }};
    procs["調査_自王逃道"] = {0, [&g, &pos, &kings](const auto&) { result(調査_自王逃道(pos.BAN, g.maps, kings)); }};
    procs["初期設定"] = {0, [access](const auto&) {
                          access.初期設定();
                          done();
                      }};
    procs["描画_手数"] = {2, [access](const auto& w) {
                          const auto a = ints(w);
                          access.screen().描画_手数(a[0], a[1]);
                          done();
                      }};
    procs["描画_移動結果"] = {5, [access](const auto& w) {
                            const auto a = ints(w);
                            access.screen().描画_移動結果(a[0], a[1], a[2], a[3], a[4]);
                            done();
                        }};
    procs["消去_移動結果"] = {1, [access](const auto& w) {
                            access.screen().消去_移動結果(ints(w)[0]);
                            done();
                        }};
    procs["描画_文字列"] = {5, [access](const auto& w) {
                           const auto a = ints(w);
                           access.screen().描画_文字列(a[0], a[1], a[2], a[3], a[4]);
                           done();
                       }};
    procs["手順保存"] = {10, [access](const auto& w) {
                          // The entry's ten fields as given; the piece taken is read from the board.
                          const auto a = ints(w);
                          MoveEntry e;
                          // The arguments go in this order: origin x and y, destination x and y,
                          // the two piece fields, then the four clock values.
                          e.TEJUN_MOTO_X = i16(a[0]), e.TEJUN_MOTO_Y = i16(a[1]);
                          e.TEJUN_SAKI_X = i16(a[2]), e.TEJUN_SAKI_Y = i16(a[3]);
                          e.TEJUN_MAE_KOMA = i16(a[4]), e.TEJUN_ATO_KOMA = i16(a[5]);
                          // The clock values have passed through ints(), so a script can give only
                          // whole numbers in the 16-bit range; they become doubles just for this
                          // call.
                          e.setClocks({double(a[6]), double(a[7]), double(a[8]), double(a[9])});
                          access.model().append(e);
                          done();
                      }};
    // A negative count marks arguments that are real numbers: they are read here with real(), not
    // ints(), and call() uses only the size of the count.
    procs["調査_経過秒"] = {-2, [](const auto& w) {
                            transcript("= " + realText(調査_経過秒(real(w[2]), real(w[3]))));
                        }};
    procs["調査_時間秒追加結果"] = {-1, [](const auto& w) {
                                    transcript("= " + quoted(調査_時間秒追加結果(real(w[2]))));
                                }};
    // Prints no value. The context it is given holds fields such as SITA_IDOU_FUKA and
    // UE_IDOU_FUKA_ARI, which a script can read by name.
    procs["調査_移動不可駒"] = {0, [&g, &pos, &kings](const auto&) {
                                調査_移動不可駒(pos, kings, g.ctx);
                                done();
                            }};
    procs["調査_移動可場所数"] = {3, [&g, &pos](const auto& w) {
                                  const auto a = ints(w);
                                  result(調査_移動可場所数(pos, g.maps, a[0], a[1], a[2]));
                              }};
    procs["調査_自守駒MAN_直進駒"] = {2, [&pos](const auto& w) {
                                     const auto a = ints(w);
                                     result(調査_自守駒MAN_直進駒(pos.BAN, a[0], a[1]));
                                 }};
    procs["盤評価"] = {6, [&g, &pos, &kings](const auto& w) {
                        const auto a = ints(w);
                        // captured, piece, origin column and row (a drop: the top stand and the hand kind),
                        // destination column and row
                        const Move m = moveOfColumns(a[2], a[3], a[4], a[5], g.ctx.KOHO_KOMA, a[1], StandRows::Kinds);
                        transcript("= " + realText(盤評価(pos, g.maps, kings, g.ctx, g.opt.COM_LEVEL, m, a[0])));
                    }};
    // Here too the maps and the search context are taken as they stand, and only the three numbers
    // come from the script.
    procs["盤評価_COM危険座標"] = {3, [&g, &pos, &kings](const auto& w) {
                                    const auto a = ints(w);
                                    transcript("= " + realText(盤評価_COM危険座標(pos, g.maps, kings, g.ctx, a[0],
                                                                                 a[1], a[2])));
                                }};
    procs["com_ban"] = {0, [access](const auto&) {
                         access.com_ban();
                         done();
                     }};
    // The text is printed through quoted(), like that of 調査_時間秒追加結果, while numbers are printed
    // bare.
    procs["文字列変換"] = {1, [](const auto& w) { transcript("= " + quoted(文字列変換(ints(w)[0]))); }};
}

// Needs at least two words, since the name is read before the arguments are counted. The count is
// checked before the procedure runs, which is why the functions above index their arguments
// without tests of their own.
void ScriptProcedures::call(const Words& w) {
    auto p = procedures.find(w[1]);
    if (p == procedures.end()) fail("unknown procedure '" + w[1] + "'");
    // Takes the sign off, so the -2 of 調査_経過秒 asks for two arguments.
    const int count = absolute(p->second.count);
    // Two words, the command and the name, are not arguments: `call 移動後チェック 3 4` has four words
    // and so passes two.
    if (int(w.size()) - 2 != count) fail(w[1] + " takes " + std::to_string(count) + " arguments");
    p->second.run(w);
}

}  // namespace zazu
