#include "opponent/engine_player.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "opponent/king_capture.h"
#include "rules/moves.h"
#include "texts/texts.h"

namespace zazu {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStartTimeoutMs = 5000;  // the hand-shake and the loading of the rules file
constexpr int kUnhurriedTimeoutMs = 60000;  // a search to its depth or node limit, when measuring
constexpr int kMateScore = 100000;     // a mate in n scores kMateScore - n, being mated in n the negative
// How long an engine whose input has been closed may take to end by itself.
constexpr std::chrono::milliseconds kEndGrace(300);

bool isExecutable(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool isFile(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string programFolder() {
    char buf[4096];
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string p(buf, size_t(n));
    const size_t slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The word after `key` in an engine's line ("bestmove e3e4 ponder ..." -> "e3e4").
std::string wordAfter(const std::string& line, const std::string& key) {
    size_t i = line.find(key);
    if (i == std::string::npos) return "";
    i += key.size();
    while (i < line.size() && line[i] == ' ') ++i;
    size_t j = i;
    while (j < line.size() && line[j] != ' ') ++j;
    return line.substr(i, j - i);
}

// One of the engine's best moves as it reports them while it searches: "info depth 3 ... multipv 2
// score cp -40 ... pv e3e4 ...". False for other lines and for bounds of a search still going.
struct Candidate {
    int rank = 0;  // 1 for the best
    int score = 0;
    std::string move;
};

bool readCandidate(const std::string& line, Candidate& c) {
    if (!startsWith(line, "info ")) return false;
    std::istringstream in(line);
    std::string word;
    bool scored = false;
    c = Candidate{};
    while (in >> word) {
        if (word == "multipv") {
            in >> c.rank;
        } else if (word == "score") {
            std::string kind;
            int value = 0;
            if (!(in >> kind >> value)) return false;
            if (kind == "cp") c.score = value, scored = true;
            else if (kind == "mate") c.score = value > 0 ? kMateScore - value : -kMateScore - value, scored = true;
        } else if (word == "lowerbound" || word == "upperbound") {
            return false;
        } else if (word == "pv") {
            in >> c.move;
            break;
        }
    }
    return c.rank > 0 && scored && !c.move.empty();
}

// One of the candidates, drawn with weights exp((score - best) / spread): the best is the likeliest,
// and each `spread` centipawns below it make a move e times less likely.
const Candidate* drawCandidate(const std::vector<Candidate>& all, int spreadCp, std::mt19937_64& rng) {
    const Candidate* best = nullptr;
    for (const Candidate& c : all)
        if (!c.move.empty() && (!best || c.score > best->score)) best = &c;
    if (!best) return nullptr;
    std::vector<double> weight;
    double sum = 0;
    for (const Candidate& c : all) {
        const double below = double(best->score - c.score);
        const double w = c.move.empty() ? 0 : spreadCp > 0 ? std::exp(-below / spreadCp) : below == 0 ? 1 : 0;
        weight.push_back(w);
        sum += w;
    }
    // A uniform draw in [0, sum) from 53 bits of the generator: the same on every library.
    double u = double(rng() >> 11) * (1.0 / 9007199254740992.0) * sum;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (weight[i] <= 0) continue;
        if (u < weight[i]) return &all[i];
        u -= weight[i];
    }
    return best;
}

}  // namespace

EngineSetup findEngine() {
    EngineSetup s;
    std::string program;
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    path += ":/usr/games:/usr/local/games";
    size_t b = 0;
    while (b <= path.size()) {
        size_t e = path.find(':', b);
        if (e == std::string::npos) e = path.size();
        const std::string dir = path.substr(b, e - b);
        if (!dir.empty() && dir[0] == '/' && isExecutable(dir + "/" + kEnginePackage)) {
            program = dir + "/" + kEnginePackage;
            break;
        }
        b = e + 1;
    }
    const std::string here = programFolder();
    // Beside the program in the build, then where the install puts it: the build names that
    // place from the install folders, from the program's folder or in full.
#ifdef ZAZU_INSTALLED_VARIANT
    const std::string installed = ZAZU_INSTALLED_VARIANT;
#else
    const std::string installed = "../../share/zazu/zazu-variant.ini";
#endif
    for (const std::string& f : {here + "/zazu-variant.ini", installed[0] == '/' ? installed : here + "/" + installed,
                                 here + "/../share/zazu/zazu-variant.ini"})
        if (isFile(f)) {
            s.variantFile = f;
            break;
        }
    if (!program.empty()) s.argv = {program};
    s.found = !program.empty() && !s.variantFile.empty();
    return s;
}

std::string shownEngineText(const std::string& text, std::size_t limit) {
    std::string shown;
    for (const char ch : text) {
        if (shown.size() >= limit) break;
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7f) continue;
        shown += c < 0x80 ? ch : '?';
    }
    return shown;
}

std::string engineMissingText(const EngineSetup& setup) {
    if (setup.argv.empty()) return fill(translate("reason", "思考エンジンがありません: %1 を入れて下さい"), {kEnginePackage});
    return translate("reason", "ルールのファイル zazu-variant.ini がありません");
}

EngineClient::EngineClient(EngineSetup setup) : setup_(std::move(setup)) {
    std::random_device system;
    draws_.seed((std::uint64_t(system()) << 32) ^ system());
}

void EngineClient::seedChoices(std::uint64_t seed) { draws_.seed(seed); }

EngineAnswer EngineClient::fail(const std::string& error) {
    proc_.kill();
    begun_ = ready_ = false;
    EngineAnswer a;
    a.status = EngineAnswer::Failed;
    a.error = error;
    return a;
}

bool EngineClient::begin(std::string& error) {
    begun_ = ready_ = false;
    if (setup_.argv.empty()) {
        error = fill(translate("reason", "思考エンジンがありません (%1 を入れて下さい)"), {kEnginePackage});
        return false;
    }
    // The path goes into a command line of the protocol: a line end in it would end the command.
    if (setup_.variantFile.find_first_of("\r\n") != std::string::npos || setup_.variantFile.empty()) {
        error = translate("reason", "ルールのファイルが見つかりません");
        return false;
    }
    std::string why;
    if (!proc_.start(setup_.argv, why)) {
        error = fill(translate("reason", "思考エンジンを起動できません: %1"), {why});
        return false;
    }
    begunAt_ = Clock::now();
    // The engine answers its commands in turn: the hand-shake goes at once, read later.
    if (!proc_.writeLine("uci") || !proc_.writeLine("setoption name VariantPath value " + setup_.variantFile) ||
        !proc_.writeLine(std::string("setoption name UCI_Variant value ") + kEngineVariant) ||
        !proc_.writeLine("isready")) {
        proc_.kill();
        error = translate("reason", "思考エンジンが応答しません");
        return false;
    }
    begun_ = true;
    return true;
}

void EngineClient::prepare() {
    if (!setup_.found || (begun_ && proc_.running())) return;
    std::string error;
    begin(error);
}

bool EngineClient::open(std::string& error, const EngineProcess::Wait& wait) {
    if (ready_ && proc_.running()) return true;
    if (!(begun_ && proc_.running()) && !begin(error)) return false;
    ready_ = false;
    // The hand-shake has its time from when it was sent, however long ago that was.
    const auto deadline = begunAt_ + std::chrono::milliseconds(kStartTimeoutMs);
    std::string line;
    auto waitFor = [&](const std::string& word, bool* sawVariant) {
        for (;;) {
            const EngineProcess::Read r = proc_.readLine(line, deadline, {word}, wait);
            if (r != EngineProcess::Read::Line) return false;
            if (sawVariant && startsWith(line, std::string("info string variant ") + kEngineVariant + " "))
                *sawVariant = true;
            if (line == word) return true;
        }
    };
    bool sawVariant = false;
    if (!waitFor("uciok", nullptr) || !waitFor("readyok", &sawVariant)) {
        proc_.kill();
        begun_ = false;
        error = translate("reason", "思考エンジンが応答しません");
        return false;
    }
    // An engine that cannot read the rules keeps its own default game: never play that.
    if (!sawVariant) {
        proc_.kill();
        begun_ = false;
        error = fill(translate("reason", "思考エンジンがルールのファイルを読めません: %1"), {setup_.variantFile});
        return false;
    }
    skill_ = 20;
    multiPV_ = 1;
    ready_ = true;
    return true;
}

void EngineClient::newGame() {
    if (ready_ && proc_.running()) proc_.writeLine("ucinewgame");
}

void EngineClient::shutDown() {
    proc_.stop(kEndGrace);
    begun_ = ready_ = false;
}

std::vector<std::string> EngineClient::ask(const std::string& command, const std::string& until, int timeoutMs) {
    std::vector<std::string> lines;
    std::string error;
    if (!open(error, nullptr) || !proc_.writeLine(command)) return lines;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    while (proc_.readLine(line, deadline, {until}) == EngineProcess::Read::Line) {
        lines.push_back(line);
        if (startsWith(line, until)) return lines;
    }
    fail("");
    return {};
}

EngineAnswer EngineClient::chooseMove(const Position& pos, bool top, int step, const EngineProcess::Wait& wait) {
    if (step < 1 || step > kEngineSteps) return fail(translate("reason", "思考エンジンの強さの指定が違います"));
    return chooseMove(pos, top, kEngineLadder[step - 1], wait);
}

EngineAnswer EngineClient::chooseMove(const Position& pos, bool top, const EngineStep& s,
                                      const EngineProcess::Wait& wait) {
    std::string error;
    if (!open(error, wait)) return fail(error);
    if (s.skill != skill_) {
        if (!proc_.writeLine("setoption name Skill Level value " + std::to_string(s.skill)))
            return fail(translate("reason", "思考エンジンが止まりました"));
        skill_ = s.skill;
    }
    const int lines = s.choices > 1 ? s.choices : 1;
    if (lines != multiPV_) {
        if (!proc_.writeLine("setoption name MultiPV value " + std::to_string(lines)))
            return fail(translate("reason", "思考エンジンが止まりました"));
        multiPV_ = lines;
    }
    std::string go = "go";
    if (s.depth > 0) go += " depth " + std::to_string(s.depth);
    if (s.nodes > 0) go += " nodes " + std::to_string(s.nodes);
    const bool toLimit = unhurried_ && (s.depth > 0 || s.nodes > 0);
    if (!toLimit) go += " movetime " + std::to_string(s.budgetMs);
    if (!proc_.writeLine("position fen " + toEngineFen(pos, top)) || !proc_.writeLine(go))
        return fail(translate("reason", "思考エンジンが止まりました"));
    const auto deadline = Clock::now() + std::chrono::milliseconds(toLimit ? kUnhurriedTimeoutMs : 2 * s.budgetMs);
    std::vector<Candidate> candidates(static_cast<std::size_t>(lines));
    std::string line;
    Score score;
    for (;;) {
        const EngineProcess::Read r = proc_.readLine(line, deadline, {"bestmove"}, wait);
        if (r == EngineProcess::Read::Timeout) return fail(translate("reason", "思考エンジンが時間内に答えません"));
        if (r == EngineProcess::Read::Closed) return fail(translate("reason", "思考エンジンが止まりました"));
        if (startsWith(line, "bestmove")) break;
        // The latest report of each of the best moves stands.
        Candidate c;
        if (lines > 1 && readCandidate(line, c) && c.rank <= lines) candidates[std::size_t(c.rank - 1)] = c;
        if (const Score sc = engineScore(line); sc.kind != Score::None) score = sc;
    }
    EngineAnswer a;
    a.score = score;
    a.text = wordAfter(line, "bestmove");
    if (a.text == "(none)" || a.text == "0000") {
        // Believed only when the rules agree.
        Position p = pos;
        調査_2歩フラグ設定(p);
        bool any = false;
        forEachMove(p, top, [&](const Move&) { any = true; });
        if (!any) {
            a.status = EngineAnswer::NoMove;
            return a;
        }
        return fail(translate("reason", "思考エンジンが指し手を返しません"));
    }
    if (lines > 1) {
        // A candidate the rules do not allow is left out of the draw, as one never reported is.
        for (Candidate& c : candidates) {
            const std::optional<Move> m = c.move.empty() ? std::nullopt : parseEngineMove(c.move, pos, top);
            if (!m || !isLegalMove(pos, top, *m)) c.move.clear();
        }
        if (const Candidate* drawn = drawCandidate(candidates, s.spreadCp, draws_)) a.text = drawn->move;
    }
    const std::optional<Move> m = parseEngineMove(a.text, pos, top);
    if (!m) return fail(fill(translate("reason", "思考エンジンの指し手が読めません (%1)"), {shownEngineText(a.text)}));
    if (!isLegalMove(pos, top, *m))
        return fail(fill(translate("reason", "思考エンジンの指し手が反則です (%1)"), {shownEngineText(a.text)}));
    a.status = EngineAnswer::Move;
    a.move = *m;
    return a;
}

PlayerAnswer EnginePlayer::play(Turn& turn) {
    PlayerAnswer a;
    // Every engine level takes a king that can be taken, without asking the engine (king_capture.h).
    if (const std::optional<Move> king = kingCapture(turn.pos, turn.top)) {
        if (turn.tick) turn.tick();
        a.status = PlayerAnswer::Moved;
        a.move = *king;
        return a;
    }
    const EngineAnswer e = client_.chooseMove(turn.pos, turn.top, step_, turn.wait);
    // The turn is measured up to the answer, as the search's own runs of the tick measure it: an
    // engine that answers before the timer's first tick would otherwise be charged what the tick
    // last measured, the other side's turn.
    if (turn.tick) turn.tick();
    a.status = e.status == EngineAnswer::Move     ? PlayerAnswer::Moved
               : e.status == EngineAnswer::NoMove ? PlayerAnswer::NoMove
                                                  : PlayerAnswer::Failed;
    a.move = e.move;
    a.error = e.error;
    a.score = e.score;
    return a;
}

Score engineScore(const std::string& line) {
    if (!startsWith(line, "info ")) return {};
    const std::size_t at = line.find(" score ");
    if (at == std::string::npos) return {};
    const std::string kind = wordAfter(line.substr(at), "score");
    const std::string value = wordAfter(line.substr(at), kind);
    Score s;
    if (kind == "cp") s.kind = Score::Centipawns;
    else if (kind == "mate") s.kind = Score::Mate;
    else return {};
    // A plain decimal that fits: anything else is no score.
    std::size_t digits = value.size() > 0 && value[0] == '-' ? 1 : 0;
    if (digits == value.size() || value.size() - digits > 6 || value.find_first_not_of("0123456789", digits) != std::string::npos)
        return {};
    s.value = std::stoi(value);
    return s;
}

}  // namespace zazu
