// Saving and loading games as "*.棋譜" record files through the file panel.
#include <string>

#include "game/record_files.h"
#include "game/zazu.h"
#include "records/record_format.h"
#include "records/text_files.h"
#include "texts/texts.h"

namespace zazu {

namespace {

const char* const kRecordSuffix = ".棋譜";
// A record of the longest game a log can hold is about 1.3 MB.
constexpr std::size_t kRecordReadLimit = 4 * 1024 * 1024;

// Counts code points, not bytes: a UTF-8 continuation byte has the form 10xxxxxx, so masking with
// 0xC0 gives 0x80 and it adds nothing. "棋譜" is six bytes and counts as 2. The header's placing
// depends on this count.
std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// Testing byte by byte is enough for UTF-8: the bytes of a multi-byte character are all 0x80 or
// above, so none can match here.
bool hasControlCharacter(const std::string& utf8) {
    for (unsigned char c : utf8)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

// Empty when `name` may be used as a file name in the chosen folder; else why not.
std::string badFileName(const std::string& name) {
    if (name == "." || name == "..") return translate("game", "「.」と「..」はﾌｧｲﾙ名に使えません");
    for (unsigned char c : name) {
        if (c == '/') return translate("game", "ﾌｧｲﾙ名に「/」は使えません");
        if (c < 0x20 || c == 0x7F) return translate("game", "ﾌｧｲﾙ名に制御文字は使えません");
    }
    return "";
}

}  // namespace

void 描画_可視(Platform& win, bool drive, bool folder, bool file) { win.setPanelLists(drive, folder, file); }

// Emptying comes with hiding, so a caller that needs the typed texts must read them before it
// calls this with a mode other than 0.
void 描画_棋譜_IO(Platform& win, int mode) {
    if (mode == 0) {
        win.setPanelFields(true);
        return;
    }
    for (int f = 1; f <= 4; ++f) win.setFieldText(f, "");
    win.setPanelFields(false);
}

void closeFilePanel(Platform& win) {
    描画_可視(win, false, false, false);
    描画_棋譜_IO(win, 1);
}

// Each further character moves the start 99 units to the left (495 / 5), which keeps texts of
// different lengths about one centre. A length of 3 gives 1050 + 5 * 495 = 3525, and 13 gives 1050
// + 3 * 495 = 2535. The length is a double so that the division keeps its fraction.
double RecordFiles::取得_棋譜のX座標(const std::string& text) {
    const double L = double(characters(text));
    return 1050 + (3 + (13 - L) / 5) * 495;
}

void RecordFiles::KIFU_READ_Click() {
    描画_可視(win, true, true, true);
    描画_棋譜_IO(win, 1);
}

void RecordFiles::KIFU_WRITE_Click() {
    if (opt_.HANTEN) {
        win.messageBox(translate("game", "反転後は書き込みできません"), translate("game", "棋譜書込"), BoxKind::Ok);
    } else if (opt_.HANDE_SETTEI || model_.startFromFile()) {
        // The log starts from a position a record file cannot hold (read from a KIF file).
        win.messageBox(translate("game", "ﾊﾝﾃﾞｷｬｯﾌﾟ設定後は書き込みできません"), translate("game", "棋譜書込"), BoxKind::Ok);
    } else {
        描画_可視(win, true, true, false);
        描画_棋譜_IO(win, 0);
    }
}

// Everything is checked and encoded in memory before the file is touched. Each refusal returns
// with the panel still open and its fields filled, so the person can correct the entry and press
// RETURN again; the fields are emptied on success alone.
bool RecordFiles::save() {
    const std::string name = win.fieldText(1);
    if (name.empty()) {
        win.messageBox(translate("game", "ﾌｧｲﾙ名が入力されていません"), "  ", BoxKind::Ok);
        return false;
    }
    const MoveLog& log = model_.log();
    // The move on the board counts here, not the length of the log: with 40 moves logged and 10
    // taken back, 30 are written, and at move 0 there is nothing to save.
    if (log.TEJUN_NO < 1) {
        win.messageBox(translate("game", "保存するデータがありません"), translate("game", "棋譜保存"), BoxKind::Ok);
        return false;
    }
    if (const std::string why = badFileName(name); !why.empty()) {
        win.messageBox(why, translate("game", "棋譜保存"), BoxKind::Ok);
        return false;
    }
    // Line 2 names the top side's player, line 3 the bottom side's.
    const Sides& sides = model_.sides();
    // Field 3 holds the name of 先手 and field 4 that of 後手, while the file orders the players by
    // side. When the bottom side moves first, the top side's line therefore takes field 4 and the
    // bottom side's field 3.
    const bool bottomFirst = sides.TEBAN_SENTE == sides.SITA_TEBAN;
    const std::string header[3] = {win.fieldText(2), win.fieldText(bottomFirst ? 4 : 3),
                                   win.fieldText(bottomFirst ? 3 : 4)};
    // Kept in the same order as the header, so that a refusal at index i names the field the
    // person typed in.
    const std::string fieldNames[3] = {translate("game", "対局名"), bottomFirst ? translate("game", "後手") : translate("game", "先手"), bottomFirst ? translate("game", "先手") : translate("game", "後手")};
    std::string bytes;
    for (int i = 0; i < 3; ++i) {
        // A line end or other control character would break the header's line structure.
        if (hasControlCharacter(header[i])) {
            win.messageBox(fill(translate("game", "%1に制御文字（改行やﾀﾌﾞなど）は使えません"), {fieldNames[i]}),
                           translate("game", "棋譜保存"), BoxKind::Ok);
            return false;
        }
        std::string encoded;
        if (!toCp932(header[i], encoded)) {
            win.messageBox(fill(translate("game", "%1に棋譜ﾌｧｲﾙに書けない文字があります"), {fieldNames[i]}),
                           translate("game", "棋譜保存"), BoxKind::Ok);
            return false;
        }
        bytes += encoded + "\r\n";
    }
    for (int k = 1; k <= log.TEJUN_NO; ++k) bytes += formatMoveLine(log, k) + "\r\n";
    const std::string path = win.panelFolder() + "/" + name + kRecordSuffix;
    std::string why;
    if (!writeFileReplacing(path, bytes, why)) {
        win.messageBox(fill(translate("game", "棋譜を書き込めませんでした（%1）"), {why}), translate("game", "棋譜保存"),
                       BoxKind::Ok);
        return false;
    }
    描画_可視(win, false, false, false);
    描画_棋譜_IO(win, 1);
    win.refreshFileList();
    win.messageBox(translate("game", "棋譜を書き込みました"), "  ", BoxKind::Ok);
    return true;
}

std::optional<ParsedRecord> RecordFiles::read(const std::string& name) {
    描画_可視(win, false, false, false);
    return readPath(win.panelFolder() + "/" + name, name);
}

std::optional<ParsedRecord> RecordFiles::readPath(const std::string& path, const std::string& name) {
    std::string bytes;
    // One byte more than the limit is asked for, so a file of exactly the limit is accepted while
    // a longer one shows itself by the extra byte.
    if (!readFilePrefix(path, kRecordReadLimit + 1, bytes)) {
        win.messageBox(fill(translate("game", "棋譜ﾌｧｲﾙ「%1」を読めません"), {shownFileName(name)}), translate("game", "棋譜"),
                       BoxKind::Ok);
        return std::nullopt;
    }
    if (bytes.size() > kRecordReadLimit) {
        win.messageBox(fill(translate("game", "棋譜ﾌｧｲﾙ「%1」が大きすぎます"), {shownFileName(name)}), translate("game", "棋譜"),
                       BoxKind::Ok);
        return std::nullopt;
    }
    // Every line is checked before the game on the board is given up.
    ParsedRecord rec = parseRecord(bytes);
    // Zero means that no bad line was found; otherwise it is the line number told to the person,
    // and none of the record is used.
    if (rec.badLine) {
        win.messageBox(fill(translate("game", "棋譜ﾌｧｲﾙの %1 行目が正しくありません（%2）。読み込みをやめました"),
                            {std::to_string(rec.badLine), rec.why}),
                       translate("game", "棋譜"), BoxKind::Ok);
        return std::nullopt;
    }
    // A file cut off while a move was being kept (a crash): read up to its last whole line.
    if (rec.tornLine)
        win.messageBox(fill(translate("game", "棋譜ﾌｧｲﾙの %1 行目は途中で切れていました。その前の行までを読み込みます"),
                            {std::to_string(rec.tornLine)}),
                       translate("game", "棋譜"), BoxKind::Ok);
    return rec;
}

void RecordFiles::showHeader(const std::string& title, const std::string& top, const std::string& bottom) {
    struct HeaderPlace {
        int colour;
        double y;
    };
    static constexpr HeaderPlace places[3] = {{IRO_AKA, 6250}, {IRO_SHIRO, 100}, {IRO_SHIRO, 5900}};
    const std::string* const text[3] = {&title, &top, &bottom};
    for (std::size_t i = 0; i < 3; ++i)
        if (!text[i]->empty()) screen_.printAt(*text[i], 取得_棋譜のX座標(*text[i]), places[i].y, places[i].colour, 12);
}

GameRecord RecordFiles::shown(const ParsedRecord& rec) {
    std::string text[3];
    // A record may hold fewer than three header lines. The missing ones become empty texts, which
    // are not printed.
    for (std::size_t i = 0; i < 3; ++i) text[i] = i < rec.header.size() ? fromCp932(rec.header[i]) : "";
    showHeader(text[0], text[1], text[2]);
    // Line 2 names the top side's player, line 3 the bottom side's.
    GameRecord game;
    game.moves = rec.moves;
    const bool topFirst = !game.moves.empty() && game.moves.front().TEJUN_MAE_KOMA >= 10;
    game.title = text[0];
    game.sente = text[topFirst ? 1 : 2];
    game.gote = text[topFirst ? 2 : 1];
    return game;
}

void Zazu::onReturnClick() {
    if (input_.held()) return;
    // The names typed go with the game's moves, into its kept file and a KIF file written later.
    const std::string title = win.fieldText(2), sente = win.fieldText(3), gote = win.fieldText(4);
    // A successful save empties the fields, which is why the names are copied beforehand. After a
    // refusal the game keeps the names it had.
    if (records.save()) model_.setNames(title, sente, gote);
    moveList_.refresh();
}

void Zazu::onFileClick(const std::string& name) {
    if (input_.held()) return;
    // Reading comes before the reset, so a file that is refused leaves the game on the board as it
    // was.
    const std::optional<ParsedRecord> rec = records.read(name);
    if (!rec) return;
    初期設定();
    // In this mode 進 reports the end of the record instead of a refusal, and 反転 is refused.
    g.opt.KIFU_MODE = 1;
    model_.load(records.shown(*rec));
    recordLoaded();
    moveList_.refresh();
}

void Zazu::recordLoaded() {
    const MoveLog& log = model_.log();
    // Entry 1 is read below, so an empty log must return here; the playing mode and the first
    // mover then stay unchanged.
    if (log.TEJUN_SU == 0) {
        win.messageBox(translate("game", "棋譜ﾌｧｲﾙにﾃﾞｰﾀがありません"), translate("game", "棋譜"), BoxKind::Ok);
        return;
    }
    win.messageBox(translate("game", " 読み込みました"), translate("game", "棋譜"), BoxKind::Ok);
    win.messageBox(translate("game", "棋譜を '進 'で進めて下さい"), translate("game", "棋譜"), BoxKind::Ok);
    const bool topFirst = log.entry(1).TEJUN_MAE_KOMA >= 10;
    g.TAISEN_MODE = topFirst ? MODE_COM : MODE_NINGEN;
    model_.nameFirstMover(topFirst);
}

}  // namespace zazu
