#!/bin/sh
# A stand-in for the engine that speaks just enough of its protocol, then misbehaves as told:
#   fake_engine.sh MODE
#   good      answers each search with the next move of $FAKE_MOVE (blank-separated, the last one
#             repeated; default e6e5, a top pawn's step), after $FAKE_DELAY seconds if set
#   crash     ends when asked to search
#   hang      never answers a search
#   illegal   answers a move the rules do not allow (the top king two squares down)
#   garbage   answers a move it cannot have meant
#   control   answers a move it cannot have meant, with control characters in it
#   none      says it has no move
#   norules   never confirms the rules file
#   silent    never finishes the hand-shake
#   chatter   answers a search with a long line that never ends
#   several   reports several moves of the top side at the start, as with MultiPV: two good
#             ones, one that loses the king, one unreadable, one as a bound only; then the best
#   deaf      never answers a search, and from then on reads nothing, not even the input's end
#   exits     answers the first search as good does, then ends
#   chatty    answers each search as good does, after 30 lines of "info" a hundredth of a second apart
# With $FAKE_PIDFILE set, its process id is written there first; with $FAKE_CHILD set as well,
# it starts a child of its own, as a wrapper script would, and adds the child's id.
mode=$1
moves=${FAKE_MOVE:-e6e5}
if [ -n "${FAKE_PIDFILE:-}" ]; then
  echo $$ >"$FAKE_PIDFILE"
  [ -n "${FAKE_CHILD:-}" ] && { sleep 60 & echo $! >>"$FAKE_PIDFILE"; }
fi
while IFS= read -r line; do
  case $line in
    uci) [ "$mode" = silent ] || { echo "id name fake"; echo "uciok"; } ;;
    "setoption name UCI_Variant value zazu")
      [ "$mode" = norules ] || echo "info string variant zazu files 9 ranks 8 pocket 6 template fairy" ;;
    isready) echo "readyok" ;;
    go*)
      case $mode in
        good | exits | chatty)
          [ -n "${FAKE_DELAY:-}" ] && sleep "$FAKE_DELAY"
          if [ "$mode" = chatty ]; then
            for depth in $(seq 30); do echo "info depth $depth score cp 0"; sleep 0.01; done
          fi
          # shellcheck disable=SC2086  # the moves are words
          set -- $moves
          move=$1
          [ $# -gt 1 ] && shift && moves=$*
          echo "info depth 1 score cp 0"; echo "bestmove $move"
          [ "$mode" = exits ] && exit 0 ;;
        crash) exit 3 ;;
        hang) sleep 30 ;;
        illegal) echo "bestmove e8e6" ;;
        garbage) echo "bestmove z9q" ;;
        none) echo "bestmove (none)" ;;
        several)
          echo "info depth 1 seldepth 1 multipv 1 score cp 50 nodes 10 pv e6e5 e3e4"
          echo "info depth 1 seldepth 1 multipv 2 score cp 40 nodes 10 pv a6a5"
          echo "info depth 1 seldepth 1 multipv 3 score mate -1 nodes 10 pv e8e7"
          echo "info depth 1 seldepth 1 multipv 4 score cp 45 nodes 10 pv z9q"
          echo "info depth 1 seldepth 1 multipv 5 score cp 60 lowerbound nodes 10 pv i6i5"
          echo "bestmove e6e5" ;;
        deaf) trap '' HUP TERM; while :; do sleep 1; done ;;
        control) printf 'bestmove z\001\033[2Jq\000\177\302\233x\n' ;;
        # Two megabytes at once, so that even a loaded machine writes them well within the budget.
        chatter) printf 'info string '; head -c 2000000 /dev/zero | tr '\000' x; sleep 30 ;;
      esac ;;
    quit) exit 0 ;;
  esac
done
