#!/bin/sh
# A stand-in for the engine, so that the hints do not depend on the real engine's choice: each
# search is answered with the next of these lines (a score, if any, then the move).
set -- "info depth 7 score cp 123|bestmove h5h6+" \
       "info depth 5 score mate 2|bestmove h5h6" \
       "|bestmove P@e5" \
       "info depth 3 score cp -40|info depth 9 score mate -3|bestmove d6e5"
while IFS= read -r line; do
  case $line in
    uci) echo "id name stand-in"; echo "uciok" ;;
    "setoption name UCI_Variant value zazu") echo "info string variant zazu files 9 ranks 8 pocket 6" ;;
    isready) echo "readyok" ;;
    go*)
      printf '%s\n' "$1" | tr '|' '\n' | sed '/^$/d'
      [ $# -gt 1 ] && shift ;;
    quit) exit 0 ;;
  esac
done
