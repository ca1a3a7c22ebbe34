# with sounds
# 直前の対局 opens the last finished game of 対局記録/ in record mode, as 読込 opens a file: ready
# for 進, 戻 and the move list, with its end kept beside it. None is there at first.
movelist show
menu LAST_GAME
# A game between two people, resigned after three moves: the board is cleared, the list empty.
menu START
click 7 6
click 7 5
click 3 3
click 3 4
click 5 6
click 5 5
advance 5
menu TOURYOU
dump movelist
menu REPLAY
# The game just ended, stepped through.
menu LAST_GAME
dump movelist
menu AFTER
menu AFTER
menu AFTER
menu AFTER
dump
dump movelist
# Record mode: no resigning, and a click asks to step.
menu TOURYOU
# A game in progress is not a finished one: the one before it opens, and this one is left.
menu START
click 2 3
click 2 4
menu LAST_GAME
dump log
# A game kept as a KIF file (a handicap start) opens as KIF読込 opens one.
menu CANCEL
menu LBEL_UP
menu SENTE
click 5 6
click 5 5
menu TOURYOU
menu LAST_GAME
dump log
dump movelist
