// zazu-script: runs the real game off screen from a script of commands and prints a transcript.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/script_keeping.h"
#include "app/script_window.h"
#include "game/zazu.h"
#include "influence/survey.h"
#include "opponent/danger.h"
#include "opponent/evaluation.h"
#include "opponent/probes.h"
#include "platform/menu_table.h"
#include "platform/record_panel.h"
#include "platform/utf8_locale.h"
#include "platform/zoom_file.h"
#include "records/record_format.h"
#include "influence/mate.h"
#include "rules/perft.h"
#include "rules/rules.h"

namespace zazu {
namespace {

struct ScriptError {
    std::string why;
};

[[noreturn]] void fail(const std::string& why) { throw ScriptError{why}; }

// Splits a line into words; "..." keeps blanks, with \" and \\ inside.
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        if (i >= line.size()) break;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    w += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    w += c;
                }
            }
            if (!closed) fail("unterminated quoted argument");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
        }
        out.push_back(w);
    }
    return out;
}

double real(const std::string& s) {
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != 0 || errno != 0 || !std::isfinite(v)) fail("bad number '" + s + "'");
    return v;
}

long integer(const std::string& s) {
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != 0 || errno != 0) fail("bad integer '" + s + "'");
    return v;
}

int i16Value(const std::string& s) {
    const long v = integer(s);
    if (v < -32768 || v > 32767) fail("value out of range '" + s + "'");
    return int(v);
}

struct Scalar {
    std::function<std::string()> get;
    std::function<void(const std::string&)> set;  // empty for constants
};

struct OneIndex {
    std::function<int(int)> get;
    std::function<void(int, int)> set;
    int size;
};

class Driver {
public:
    Driver(ScriptWindow& w, Zazu& z) : win(w), game(z) { registerFields(); registerProcedures(); }

    void run(std::istream& in) {
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            try {
                const auto w = words(line);
                if (w.empty() || w[0][0] == '#') continue;
                execute(w, in);
            } catch (const ScriptError& e) {
                transcript("error line " + std::to_string(lineNo) + ": " + e.why);
                std::fflush(nullptr);
                std::_Exit(2);
            }
        }
    }

private:
    ScriptWindow& win;
    Zazu& game;
    GameState& g = game.g;
    int lineNo = 0;
    std::map<std::string, Scalar> scalars;
    std::map<std::string, BoardArray*> boards;
    std::map<std::string, OneIndex> arrays;
    using Proc = std::function<void(const std::vector<std::string>&)>;
    std::map<std::string, std::pair<int, Proc>> procs;

    void needArgs(const std::vector<std::string>& w, size_t lo, size_t hi) {
        if (w.size() - 1 < lo || w.size() - 1 > hi) fail("wrong number of arguments for " + w[0]);
    }

    void execute(const std::vector<std::string>& w, std::istream& in) {
        const std::string& c = w[0];
        if (std::string why; runKeepingCommand(win, w, why)) {
            if (!why.empty()) fail(why);
        } else if (c == "menu") {
            needArgs(w, 1, 1);
            menu(w[1]);
        } else if (c == "click" || c == "clickat") {
            needArgs(w, 2, 3);
            int button = 1;
            if (w.size() == 4) {
                if (w[3] == "left") button = 1;
                else if (w[3] == "right") button = 2;
                else fail("bad button '" + w[3] + "'");
            }
            double X, Y;
            if (c == "click") {
                X = BAN_X0 + (double(integer(w[1])) + 0.5) * MASU_W;
                Y = BAN_Y0 + (double(integer(w[2])) + 0.5) * MASU_H;
            } else {
                X = real(w[1]);
                Y = real(w[2]);
            }
            mouseDown(button, X, Y);
        } else if (c == "key") {
            needArgs(w, 1, 1);
            key(int(integer(w[1])));
        } else if (c == "close") {
            needArgs(w, 0, 0);
            win.close();
        } else if (c == "answer") {
            if (w.size() < 2) fail("answer needs yes or no");
            for (size_t i = 1; i < w.size(); ++i) {
                if (w[i] == "yes") win.answers.push_back(true);
                else if (w[i] == "no") win.answers.push_back(false);
                else fail("bad answer '" + w[i] + "'");
            }
        } else if (c == "time") {
            needArgs(w, 1, 1);
            const double t = real(w[1]);
            if (t < 0 || t >= 86400) fail("time out of range");
            win.clock = t;
        } else if (c == "advance") {
            needArgs(w, 1, 1);
            const double s = real(w[1]);
            if (s < 0) fail("advance needs a non-negative number");
            win.advance(s);
        } else if (c == "tick") {
            needArgs(w, 0, 0);
            game.onTimer();  // the handler itself does nothing while the timer is stopped
        } else if (c == "drive" || c == "dir") {
            needArgs(w, 1, 1);
            const QString path = fromWorkingFolder(w[1]);
            RecordPanel& panel = win.panel();
            if (c == "drive") {
                if (!panel.chooseDrive(path)) fail("the drive list is not shown");
            } else if (!panel.chooseFolder(path)) {
                fail("no folder '" + w[1] + "' to choose in the folder list");
            }
        } else if (c == "file") {
            needArgs(w, 1, 1);
            if (!win.panel().clickFile(QString::fromStdString(w[1]))) fail("'" + w[1] + "' is not in the file list");
        } else if (c == "text") {
            needArgs(w, 2, 2);
            int field = 0;
            if (w[1].size() == 5 && w[1].rfind("Text", 0) == 0 && w[1][4] >= '1' && w[1][4] <= '4') field = w[1][4] - '0';
            if (!field) fail("no field '" + w[1] + "'");
            if (!win.panel().typeInto(field, QString::fromStdString(w[2]))) fail(w[1] + " is not shown");
        } else if (c == "return") {
            needArgs(w, 0, 0);
            if (!win.panel().clickReturn()) fail("RETURN is not shown");
        } else if (c == "set") {
            set(w);
        } else if (c == "board") {
            needArgs(w, 0, 0);
            board(in);
        } else if (c == "redraw") {
            needArgs(w, 0, 0);
            game.画面_再描画();
        } else if (c == "call") {
            if (w.size() < 2) fail("call needs a procedure name");
            call(w);
        } else if (c == "dump") {
            needArgs(w, 0, 1);
            if (w.size() == 1) dumpAll();
            else dump(w[1]);
        } else if (c == "draw") {
            needArgs(w, 1, 1);
            if (w[1] == "on") win.drawOn = true;
            else if (w[1] == "off") win.drawOn = false;
            else fail("draw needs on or off");
        } else if (c == "zoom") {
            needArgs(w, 1, 1);
            const double z = real(w[1]);
            if (!isZoomStep(z)) fail("zoom " + w[1] + " is not one of the steps");
            win.setZoom(z);
        } else if (c == "snapshot") {
            // At the current zoom: zoom pixels per 15 twips.
            needArgs(w, 1, 1);
            if (!win.surfaceImage().save(QString::fromStdString(w[1]), "PNG"))
                fail("cannot write snapshot '" + w[1] + "'");
        } else if (c == "perft") {
            needArgs(w, 1, 1);
            const long depth = integer(w[1]);
            if (depth < 0 || depth > 12) fail("perft depth out of range");
            const bool top = g.sides.TEBAN == g.sides.UE_TEBAN;
            transcript("perft " + std::to_string(depth) + " = " + std::to_string(perft(g.pos, top, int(depth))));
        } else {
            fail("unknown command '" + c + "'");
        }
    }

    void menu(const std::string& name) {
        const MenuEntry* entry = menuEntry(name);
        if (!entry) fail("unknown menu item '" + name + "'");
        if (!isEvent(*entry)) fail("menu '" + name + "' has no click of its own");
        if (!win.triggerMenu(name)) fail("menu item '" + name + "' is disabled");
    }

    void mouseDown(int button, double X, double Y) {
        const QPointF at(X * win.zoom() / 15.0, Y * win.zoom() / 15.0);
        const Qt::MouseButton b = button == 1 ? Qt::LeftButton : Qt::RightButton;
        QWidget* s = win.surfaceWidget();
        QMouseEvent ev(QEvent::MouseButtonPress, at, s->mapToGlobal(at), b, b, Qt::NoModifier);
        QCoreApplication::sendEvent(s, &ev);
    }

    // A relative path is taken from the working folder (the process's current folder).
    static QString fromWorkingFolder(const std::string& p) {
        const QString path = QString::fromStdString(p);
        return QDir::isAbsolutePath(path) ? QDir::cleanPath(path) : QDir::current().absoluteFilePath(path);
    }

    void key(int code) {
        const int qtKey = code == 27 ? int(Qt::Key_Escape) : code;
        QKeyEvent ev(QEvent::KeyPress, qtKey, Qt::NoModifier, QString(QChar(code)));
        QCoreApplication::sendEvent(&win, &ev);
    }

    // --- fields ---------------------------------------------------------------------------

    void scalar(const std::string& name, i16* p) {
        scalars[name] = {[p] { return std::to_string(*p); }, [p](const std::string& v) { *p = i16(i16Value(v)); }};
    }
    // The move counters are wider than the other scalars; a script sets them in the same range.
    void scalar(const std::string& name, std::int32_t* p) {
        scalars[name] = {[p] { return std::to_string(*p); },
                         [p](const std::string& v) { *p = std::int32_t(i16Value(v)); }};
    }
    void constant(const std::string& name, int v) { scalars[name] = {[v] { return std::to_string(v); }, nullptr}; }
    void realField(const std::string& name, double* p) {
        scalars[name] = {[p] { return realText(*p); }, [p](const std::string& v) { *p = real(v); }};
    }
    template <int N>
    void oneIndex(const std::string& name, SmallArray<N>* a) {
        arrays[name] = {[a](int i) { return int((*a)(i)); }, [a](int i, int v) { a->set(i, v); }, N + 1};
    }

    void registerFields() {
        Sides& s = g.sides;
        scalar("TEBAN", &s.TEBAN);
        scalar("TEBAN_SENTE", &s.TEBAN_SENTE);
        scalar("TEBAN_GOTE", &s.TEBAN_GOTE);
        scalar("SITA_TEBAN", &s.SITA_TEBAN);
        scalar("UE_TEBAN", &s.UE_TEBAN);
        scalar("SHOUSHA", &s.SHOUSHA);
        scalar("TAISEN_MODE", &g.TAISEN_MODE);
        scalar("TESUU", &g.TESUU);
        scalar("SENTAKU", &g.input.SENTAKU);
        scalar("NARI_KOMA", &g.input.NARI_KOMA);
        scalar("SAIKAI_MACHI", &g.input.SAIKAI_MACHI);
        scalar("MOTO_X", &g.input.MOTO_X);
        scalar("MOTO_Y", &g.input.MOTO_Y);
        scalar("SAKI_X", &g.input.SAKI_X);
        scalar("SAKI_Y", &g.input.SAKI_Y);
        scalar("IDOU_KOMA", &g.input.IDOU_KOMA);
        scalar("KIFU_MODE", &g.opt.KIFU_MODE);
        scalar("HANTEN", &g.opt.HANTEN);
        scalar("COM_LEVEL", &g.opt.COM_LEVEL);
        scalar("HANDE_LEVEL", &g.opt.HANDE_LEVEL);
        scalar("HANDE_SETTEI", &g.opt.HANDE_SETTEI);
        scalar("HAIKEI_CODE", &g.opt.HAIKEI_CODE);
        scalar("SIDOU_ON", &g.opt.SIDOU_ON);
        scalar("SIDOU_IRO", &g.opt.SIDOU_IRO);
        scalar("TEJUN_NO", &game.history.log.TEJUN_NO);
        scalars["TEJUN_SU"] = {[this] { return std::to_string(game.history.log.TEJUN_SU); },
                               [this](const std::string& v) {
                                   const int n = i16Value(v);
                                   if (n < 0) fail("TEJUN_SU must not be negative");
                                   game.history.log.reserveEntries(n);
                                   game.history.log.TEJUN_SU = n;
                               }};
        scalar("SITA_MOCHI_SU", &g.pos.SITA_MOCHI_SU);
        scalar("UE_MOCHI_SU", &g.pos.UE_MOCHI_SU);
        scalar("SITA_OU_X", &g.kings.SITA_OU_X);
        scalar("SITA_OU_Y", &g.kings.SITA_OU_Y);
        scalar("UE_OU_X", &g.kings.UE_OU_X);
        scalar("UE_OU_Y", &g.kings.UE_OU_Y);
        scalars["HYOUJI_BYOU"] = {[this] { return std::to_string(game.clocks.times.HYOUJI_BYOU); },
                                  [this](const std::string& v) { game.clocks.times.HYOUJI_BYOU = int(integer(v)); }};
        realField("SITA_JIKAN", &game.clocks.times.SITA_JIKAN);
        realField("UE_JIKAN", &game.clocks.times.UE_JIKAN);
        realField("KEIKA_BYOU", &game.clocks.times.KEIKA_BYOU);
        scalars["KAISHI_JIKOKU"] = {[this] { return realText(game.clocks.times.KAISHI_JIKOKU); },
                                    [this](const std::string& v) { game.clocks.times.KAISHI_JIKOKU = float(real(v)); }};
        constant("NASHI", NASHI);
        constant("KARA", KARA);
        constant("MODE_NINGEN", MODE_NINGEN);
        constant("MODE_COM", MODE_COM);

        InfluenceMaps& m = g.maps;
        boards = {{"BAN", &g.pos.BAN},
                  {"SITA_SEIRYOKU", &m.SITA_SEIRYOKU},
                  {"UE_SEIRYOKU", &m.UE_SEIRYOKU},
                  {"UE_MAMORI", &m.UE_MAMORI},
                  {"SITA_SEME", &m.SITA_SEME},
                  {"SITA_SEME_X", &m.SITA_SEME_X},
                  {"SITA_SEME_Y", &m.SITA_SEME_Y},
                  {"UE_SEME", &m.UE_SEME},
                  {"UE_SEME_X", &m.UE_SEME_X},
                  {"UE_SEME_Y", &m.UE_SEME_Y},
                  {"SITA_OUTE", &m.SITA_OUTE},
                  {"UE_OUTE", &m.UE_OUTE}};

        oneIndex("SITA_MOCHI", &g.pos.SITA_MOCHI);
        oneIndex("UE_MOCHI", &g.pos.UE_MOCHI);
        oneIndex("SITA_NIFU", &g.pos.SITA_NIFU);
        oneIndex("UE_NIFU", &g.pos.UE_NIFU);

        SearchContext& c = g.ctx;
        boards["BAN_MAE"] = &c.BAN_MAE;
        boards["SITA_SEIRYOKU_MAE"] = &c.SITA_SEIRYOKU_MAE;
        boards["UE_SEIRYOKU_MAE"] = &c.UE_SEIRYOKU_MAE;
        boards["UE_SEME_X_MAE"] = &c.UE_SEME_X_MAE;
        boards["UE_SEME_Y_MAE"] = &c.UE_SEME_Y_MAE;
        boards["SITA_IDOU_FUKA"] = &c.SITA_IDOU_FUKA;
        scalar("NIGEMICHI_MAE", &c.NIGEMICHI_MAE);
        scalar("KOHO_KOMA", &c.KOHO_KOMA);
        scalar("MOTO_KYORI", &c.MOTO_KYORI);
        scalar("UE_IDOU_FUKA_ARI", &c.UE_IDOU_FUKA_ARI);
    }

    void set(const std::vector<std::string>& w) {
        if (w.size() < 3) fail("set needs a name and a value");
        const std::string& name = w[1];
        if (auto s = scalars.find(name); s != scalars.end()) {
            needArgs(w, 2, 2);
            if (!s->second.set) fail(name + " is a constant");
            s->second.set(w[2]);
        } else if (auto b = boards.find(name); b != boards.end()) {
            needArgs(w, 4, 4);
            const long x = integer(w[2]), y = integer(w[3]);
            if (!BoardArray::onBoard(int(x), int(y))) fail("square off the board");
            b->second->set(int(x), int(y), i16Value(w[4]));
        } else if (auto a = arrays.find(name); a != arrays.end()) {
            needArgs(w, 3, 3);
            const long i = integer(w[2]);
            if (i < 0 || i >= a->second.size) fail("index out of range");
            a->second.set(int(i), i16Value(w[3]));
        } else {
            fail("unknown field '" + name + "'");
        }
    }

    void board(std::istream& in) {
        BoardArray next = g.pos.BAN;
        for (int y = 1; y <= 8; ++y) {
            std::string line;
            if (!std::getline(in, line)) fail("board needs 8 rows");
            ++lineNo;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto w = words(line);
            if (w.size() != 9) fail("a board row needs 9 codes");
            for (int x = 1; x <= 9; ++x) next.set(x, y, i16Value(w[size_t(x - 1)]));
        }
        g.pos.BAN = next;
    }

    static std::string boardRows(const BoardArray& b) {
        std::string out;
        for (int y = 1; y <= 8; ++y) {
            out += "row " + std::to_string(y) + ":";
            for (int x = 1; x <= 9; ++x) out += " " + std::to_string(b(x, y));
            if (y < 8) out += "\n";
        }
        return out;
    }

    void dumpAll() {
        transcript(boardRows(g.pos.BAN));
        auto hand = [](const SmallArray<5>& h, int total) {
            std::string s;
            for (int k = 1; k <= 5; ++k) s += " " + std::to_string(h(k));
            return s + " / " + std::to_string(total);
        };
        transcript("SITA_MOCHI:" + hand(g.pos.SITA_MOCHI, g.pos.SITA_MOCHI_SU));
        transcript("UE_MOCHI:" + hand(g.pos.UE_MOCHI, g.pos.UE_MOCHI_SU));
        std::string flags;
        for (const char* n : {"TEBAN", "TEBAN_SENTE", "TEBAN_GOTE", "SITA_TEBAN", "UE_TEBAN", "TAISEN_MODE",
                              "SHOUSHA", "TESUU", "SENTAKU", "SAIKAI_MACHI", "KIFU_MODE", "HANTEN", "COM_LEVEL",
                              "HANDE_LEVEL", "HANDE_SETTEI", "TEJUN_NO", "TEJUN_SU"})
            flags += std::string(flags.empty() ? "" : " ") + n + "=" + scalars.at(n).get();
        transcript(flags);
        transcript("SITA_JIKAN=" + scalars.at("SITA_JIKAN").get() + " UE_JIKAN=" + scalars.at("UE_JIKAN").get() +
                   " KEIKA_BYOU=" + scalars.at("KEIKA_BYOU").get());
    }

    void dump(const std::string& name) {
        if (name == "log") {
            for (int k = 1; k <= game.history.log.TEJUN_SU; ++k)
                transcript("log " + std::to_string(k) + ": " + formatMoveLine(game.history.log, k));
            transcript("TEJUN_NO=" + std::to_string(game.history.log.TEJUN_NO) + " TEJUN_SU=" + std::to_string(game.history.log.TEJUN_SU));
        } else if (name == "menu") {
            std::string s = "checked:";
            for (const auto& e : kMenuTable)
                if (win.isChecked(e.name)) s += std::string(" ") + e.name;
            transcript(s);
        } else if (name == "zoom") {
            transcript("zoom=" + realText(win.zoom()));
        } else if (name == "panel") {
            std::string line = "panel";
            for (const char* c : {"Drive1", "Dir1", "File1", "Text1", "Text2", "Text3", "Text4", "Command1"})
                line += std::string(" ") + c + "=" + (win.panel().visible(c) ? "1" : "0");
            transcript(line);
        } else if (auto s = scalars.find(name); s != scalars.end()) {
            transcript(name + "=" + s->second.get());
        } else if (auto b = boards.find(name); b != boards.end()) {
            transcript(boardRows(*b->second));
        } else if (auto a = arrays.find(name); a != arrays.end()) {
            std::string s = name + ":";
            for (int i = 0; i < a->second.size; ++i) s += " " + std::to_string(a->second.get(i));
            transcript(s);
        } else {
            fail("unknown field '" + name + "'");
        }
    }

    // --- procedures -----------------------------------------------------------------------

    static std::vector<int> ints(const std::vector<std::string>& w) {
        std::vector<int> v;
        for (size_t i = 2; i < w.size(); ++i) v.push_back(i16Value(w[i]));
        return v;
    }

    static void result(long v) { transcript("= " + std::to_string(v)); }
    static void done() { transcript("= done"); }

    void registerProcedures() {
        procs["移動チェック"] = {5, [this](const auto& w) {
                                const auto a = ints(w);
                                result(移動チェック(g.pos, a[0], a[1], a[2], a[3], a[4]));
                            }};
        procs["移動後チェック"] = {2, [](const auto& w) {
                                  const auto a = ints(w);
                                  result(移動後チェック(a[0], a[1]));
                              }};
        procs["調査_駒成"] = {5, [this](const auto& w) {
                              const auto a = ints(w);
                              const int r = 調査_駒成(a[0], a[1], a[2], a[3], a[4], g.input.NARI_KOMA);
                              transcript("= " + std::to_string(r) + " NARI_KOMA=" + std::to_string(g.input.NARI_KOMA));
                          }};
        procs["駒移動"] = {5, [this](const auto& w) {
                            const auto a = ints(w);
                            game.駒移動(a[0], a[1], a[2], a[3], a[4]);
                            done();
                        }};
        procs["駒取得"] = {1, [this](const auto& w) {
                            駒取得(g.pos, g.sides, ints(w)[0]);
                            done();
                        }};
        procs["調査_2歩フラグ設定"] = {0, [this](const auto&) {
                                       調査_2歩フラグ設定(g.pos);
                                       done();
                                   }};
        procs["勢力調査"] = {0, [this](const auto&) {
                              勢力調査(g.pos.BAN, g.maps, g.kings);
                              done();
                          }};
        procs["詰めかMAN"] = {0, [this](const auto&) { result(詰めかMAN(g.pos, g.maps, g.kings)); }};
        procs["詰めかCOM"] = {0, [this](const auto&) { result(詰めかCOM(g.pos, g.maps, g.kings)); }};
        procs["詰めかMAN_COM移動"] = {0, [this](const auto&) { result(詰めかMAN_COM移動(g.pos, g.kings)); }};
        procs["調査_自王逃道"] = {0, [this](const auto&) { result(調査_自王逃道(g.pos.BAN, g.maps, g.kings)); }};
        procs["初期設定"] = {0, [this](const auto&) {
                              game.初期設定();
                              done();
                          }};
        procs["描画_手数"] = {2, [this](const auto& w) {
                              const auto a = ints(w);
                              game.screen.描画_手数(a[0], a[1]);
                              done();
                          }};
        procs["描画_移動結果"] = {5, [this](const auto& w) {
                                const auto a = ints(w);
                                game.screen.描画_移動結果(a[0], a[1], a[2], a[3], a[4]);
                                done();
                            }};
        procs["消去_移動結果"] = {1, [this](const auto& w) {
                                game.screen.消去_移動結果(ints(w)[0]);
                                done();
                            }};
        procs["描画_文字列"] = {5, [this](const auto& w) {
                               const auto a = ints(w);
                               game.screen.描画_文字列(a[0], a[1], a[2], a[3], a[4]);
                               done();
                           }};
        procs["手順保存"] = {10, [this](const auto& w) {
                              const auto a = ints(w);
                              game.history.手順保存(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
                              done();
                          }};
        procs["調査_経過秒"] = {-2, [](const auto& w) {
                                transcript("= " + realText(調査_経過秒(real(w[2]), real(w[3]))));
                            }};
        procs["調査_時間秒追加結果"] = {-1, [](const auto& w) {
                                        transcript("= " + quoted(調査_時間秒追加結果(real(w[2]))));
                                    }};
        procs["調査_移動不可駒"] = {0, [this](const auto&) {
                                    調査_移動不可駒(g.pos, g.kings, g.ctx);
                                    done();
                                }};
        procs["調査_移動可場所数"] = {3, [this](const auto& w) {
                                      const auto a = ints(w);
                                      result(調査_移動可場所数(g.pos, g.maps, a[0], a[1], a[2]));
                                  }};
        procs["調査_自守駒MAN_直進駒"] = {2, [this](const auto& w) {
                                         const auto a = ints(w);
                                         result(調査_自守駒MAN_直進駒(g.pos.BAN, a[0], a[1]));
                                     }};
        procs["盤評価"] = {6, [this](const auto& w) {
                            const auto a = ints(w);
                            transcript("= " + realText(盤評価(g.pos, g.maps, g.kings, g.ctx, g.opt.COM_LEVEL,
                                                              TrialMove{a[0], a[1], a[2], a[3], a[4], a[5]})));
                        }};
        procs["盤評価_COM危険座標"] = {3, [this](const auto& w) {
                                        const auto a = ints(w);
                                        transcript("= " + realText(盤評価_COM危険座標(g.pos, g.maps, g.kings, g.ctx,
                                                                                     a[0], a[1], a[2])));
                                    }};
        procs["com_ban"] = {0, [this](const auto&) {
                             game.com_ban();
                             done();
                         }};
        procs["文字列変換"] = {1, [](const auto& w) { transcript("= " + quoted(文字列変換(ints(w)[0]))); }};
    }

    void call(const std::vector<std::string>& w) {
        auto p = procs.find(w[1]);
        if (p == procs.end()) fail("unknown procedure '" + w[1] + "'");
        // A negative count means that many real arguments; others take 16-bit integers.
        const int count = absolute(p->second.first);
        if (int(w.size()) - 2 != count) fail(w[1] + " takes " + std::to_string(count) + " arguments");
        p->second.second(w);
    }
};

}  // namespace
}  // namespace zazu

int main(int argc, char** argv) {
    zazu::useUtf8Locale();
    std::string workdir, script;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--workdir" && i + 1 < argc) workdir = argv[++i];
        else if (script.empty() && a.rfind("--", 0) != 0) script = a;
        else {
            std::fprintf(stderr, "usage: zazu-script [--workdir DIR] [SCRIPT]\n");
            return 2;
        }
    }
    std::ifstream file;
    if (!script.empty()) {
        file.open(script);
        if (!file) {
            std::fprintf(stderr, "zazu-script: cannot open %s\n", script.c_str());
            return 2;
        }
    }
    if (!workdir.empty() && chdir(workdir.c_str()) != 0) {
        std::fprintf(stderr, "zazu-script: cannot enter %s\n", workdir.c_str());
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    // The transcript is the same under every locale: numbers are read and printed, and the
    // system's reasons for a failure worded, the C way.
    std::setlocale(LC_NUMERIC, "C");
    std::setlocale(LC_MESSAGES, "C");
    zazu::ScriptWindow window;
    zazu::SdlSoundLibrary realSound;
    zazu::ScriptSound sound(realSound);
    zazu::Zazu game(window, sound);
    sound.names = &game.sound.soundNames;
    window.setEvents(&game);
    game.windowLoad();
    window.show();
    zazu::Driver driver(window, game);
    driver.run(script.empty() ? std::cin : file);
    std::fflush(nullptr);
    std::_Exit(0);
}
