// KIF files: the notation shogi players read, for this board of 9 files and 8 rows.
//
// The file is written from the first mover's view: 先手 is the side that made the first move (with
// no moves, the side to move), drawn at the foot of the position diagram; only a game read from a
// file that said "後手番" keeps 後手 as its first mover. Files are counted 1 to
// 9 from 先手's right and rows 一 to 八 from 先手's far side. When the bottom side moved first that
// is the screen as it is (file = 10 - x, row = y); when the top side moved first (the computer
// after the person chose 後手) the board is read turned round (file = x, row = 9 - y), so that a
// game always reads as players expect: the first mover's pawns start on row 六.
//
// What the notation cannot say is kept in comment lines of our own ("#zazu:..."), which other
// programs skip: that 先手 sits at the top of our board, a drop from the stand the turn would not
// give or with a stand row other than the usual one, and clock totals other than the ones the
// times of the moves give. Clock totals are kept in whole seconds, cut toward zero, as record
// files keep them.
#pragma once

#include <string>

#include "records/game_record.h"

namespace zazu {

// Whether 先手 of the file is the top side: the first mover's side, unless 後手 moved first.
bool kifSenteIsTop(const GameRecord& game);

// The notation of move i (from 0), UTF-8: "７五歩(76)", "同　歩(75)", "５五金打", "２三銀成(34)",
// "２三銀不成(34)". Empty when i is past the moves.
std::string kifMoveText(const GameRecord& game, std::size_t i);

// The time move i took, "m:ss", from its mover's whole-second totals.
std::string kifSpentText(const GameRecord& game, std::size_t i);

// The whole file as UTF-8 text with CR LF line ends. False when a header text holds a control
// character (a line end would break the file); why says which text.
//
// The header has 開始日時 and 終了日時 where the game knows them, the game name, the start (手合割：平手,
// or a diagram of the board and the hands for any other start) and both players (a name given, else
// the player the game knows: senteKnown, goteKnown). After the moves
// comes the end the game was given: for 投了 (Resigned) and 詰み (Mated) one more line in the
// moves' form, numbered as the next move, with the time the loser's clock ran after the last
// move; then, for every end, "まで N手で先手の勝ち" (or 後手) with N the number of moves. A game
// with no end has none of these lines, nor a date it does not know.
bool kifText(const GameRecord& game, std::string& text, std::string& why);
// kifText in its parts: the head (every line before the first move's line, the moves' notes
// among them), move i's line, with its CR LF, and the end (empty for a game with no end). kifText
// is the head, the moves' lines and the end.
bool kifHeadText(const GameRecord& game, std::string& text, std::string& why);
std::string kifMoveLine(const GameRecord& game, std::size_t i);
std::string kifEndText(const GameRecord& game);
// The note lines ("#zazu:...", each with CR LF) the head holds for move i: what the notation
// of the move and its time cannot say. Empty for most moves; it depends on move i and the one
// before it only.
std::string kifNoteLines(const GameRecord& game, std::size_t i);

// The file in code page 932 with CR LF, as ".kif" is written. False (bytes untouched) when a
// header text has a control character or a character that code page lacks.
bool writeKif(const GameRecord& game, std::string& bytes, std::string& why);

enum class KifEncoding { Cp932, Utf8 };
// ".kifu" files are UTF-8; any other name (".kif") code page 932.
KifEncoding kifEncodingFor(const std::string& path);

struct KifReading {
    GameRecord game;
    int badLine = 0;   // 0, or the line (from 1) that cannot be read
    std::string why;   // what is wrong there
    bool diagram = false;  // the start was read from a position diagram
    int tornLine = 0;      // 0, or the line the file was cut off in, which was left out
};

// Reads a KIF file. 開始日時 and 終了日時 come back as dates. A 投了 or 詰み line ends the moves as
// a loss for the side to move, unless the summary after it names the other side; a summary
// after a last move that took a king gives that end. Other endings (中断, 千日手 and the like) end
// the moves with no end kept, and whatever follows an ending is not read. Every move is checked
// against the position as the record reader checks a record's moves (a king may be taken only by
// the last move), and a position diagram holds only what play can leave on the board (no piece
// that could never move again, no two unpromoted pawns of one side in a column). The game name
// and the players' names may have no control character and at most kMaxHeaderCharacters
// characters. The first line that fails is named, and nothing of the game is given back then. A
// file with a UTF-8 byte order mark is read as UTF-8 whatever `encoding` says.
//
// A file cut off while a move was being added to it (a crash, a power cut) is read up to its
// last whole line: zero bytes at its very end are left out, and in a file this program wrote
// (its first line says so) a last line without its line end is left out too unless it is a whole
// move line (the program ends each with the time the move took) or the whole summary of the
// game's end; `tornLine` says where.
KifReading readKif(const std::string& bytes, KifEncoding encoding);

}  // namespace zazu
