#!/usr/bin/env python3
"""The cost of a move as a game grows, kept or not, through the script driver.

    keeping.py DRIVER WORKDIR MOVES

Two people move their golds to and fro for MOVES moves in a fresh working folder WORKDIR (the
caller makes it; a regular file named 対局記録 there keeps the game from being kept). After every
move the script asks for TEJUN_NO, and the time each answer arrives is taken as the time that move
was done. Prints "KEY VALUE" lines:

    move_ms_at_N   the mean time of a move over the W moves up to move N (W = N / 2, at most
                   100), for N = 100, 300, 1000, 3000, 10000 as far as the game goes: the time
                   from move N - W to move N, over W (answers read a few at a time, on a busy
                   machine, shift only its ends)
    first_3000_s   from the start of the game to move 3000 (when it goes that far)
    all_s          from the start of the game to its last move
    kept_moves     the moves in the kept file at the end (0 when none was kept)
"""
import glob
import os
import subprocess
import sys
import time


def main():
    driver, workdir, moves = sys.argv[1], sys.argv[2], int(sys.argv[3])
    steps = ["click 4 8", "click 4 7", "click 4 1", "click 4 2",
             "click 4 7", "click 4 8", "click 4 2", "click 4 1"]
    script = workdir.rstrip("/") + ".zs"
    with open(script, "w", encoding="utf-8") as f:
        f.write("menu START\n")
        for k in range(moves):
            f.write(f"{steps[2 * k % 8]}\n{steps[(2 * k + 1) % 8]}\ndump TEJUN_NO\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"))
    done = {}
    start = None
    with subprocess.Popen([driver, "--workdir", workdir, script], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, env=env) as p:
        for line in iter(p.stdout.readline, b""):
            now = time.perf_counter()
            if start is None and line.startswith(b"msgbox") and "先手の番です".encode() in line:
                start = now
            elif line.startswith(b"TEJUN_NO="):
                done[int(line[9:])] = now
    os.remove(script)
    if start is None or len(done) < moves or max(done) != moves:
        sys.exit(f"keeping.py: the game did not reach move {moves} ({len(done)} moves seen)")
    for n in (100, 300, 1000, 3000, 10000):
        if n <= moves:
            w = min(100, n // 2)
            print(f"move_ms_at_{n}", (done[n] - done[n - w]) / w * 1e3)
    if moves >= 3000:
        print("first_3000_s", done[3000] - start)
    print("all_s", done[moves] - start)
    kept = glob.glob(os.path.join(workdir, "対局記録", "*.棋譜"))
    lines = 0
    if len(kept) == 1:
        with open(kept[0], "rb") as f:
            lines = f.read().count(b"\n") - 3
    print("kept_moves", max(lines, 0))


main()
