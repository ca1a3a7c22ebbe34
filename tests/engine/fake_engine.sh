#!/bin/sh
# A stand-in for the engine that speaks just enough of its protocol, then misbehaves as told:
#   fake_engine.sh MODE
#   good      answers every search with the move in $FAKE_MOVE (default e6e5, a top pawn's step)
#   crash     ends when asked to search
#   hang      never answers a search
#   illegal   answers a move the rules do not allow (the top king two squares down)
#   garbage   answers a move it cannot have meant
#   none      says it has no move
#   norules   never confirms the rules file
#   silent    never finishes the hand-shake
#   chatter   answers a search with a long line that never ends
#   several   reports several moves of the top side at the start, as with MultiPV: two good
#             ones, one that loses the king, one unreadable, one as a bound only; then the best
mode=$1
move=${FAKE_MOVE:-e6e5}
while IFS= read -r line; do
  case $line in
    uci) [ "$mode" = silent ] || { echo "id name fake"; echo "uciok"; } ;;
    "setoption name UCI_Variant value zazu")
      [ "$mode" = norules ] || echo "info string variant zazu files 9 ranks 8 pocket 6 template fairy" ;;
    isready) echo "readyok" ;;
    go*)
      case $mode in
        good) echo "info depth 1 score cp 0"; echo "bestmove $move" ;;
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
        chatter) while :; do printf 'info string xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'; done ;;
      esac ;;
    quit) exit 0 ;;
  esac
done
