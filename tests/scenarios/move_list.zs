# with sounds
# The move list shows the game on the board: moves, 戻, 進, clicks on rows, 最初 (no game: an
# empty list), a record read, 反転 and a new game, with the highlighted row after each.
movelist show
dump movelist
menu START
click 7 6
advance 3
click 7 5
click 3 3
advance 2
click 3 4
click 7 5
click 7 4
dump movelist
menu REPLAY
dump movelist
menu AFTER
dump movelist
# A click on a row steps there with one piece sound; the current row changes nothing.
movelist click 1
dump movelist
dump TESUU
movelist click 3
dump movelist
movelist click 3
menu KIFU_WRITE
dir .
text Text1 game
return
# 最初 clears the board and the list; the log is kept, and a start command shows it again, ready
# to be stepped through.
menu CANCEL
dump movelist
menu START
dump movelist
movelist click 2
dump movelist
# The game saved above, read again as a record: its moves, none shown yet.
menu KIFU_READ
dir .
file game.棋譜
dump movelist
movelist click 2
dump movelist
# 反転 empties the log.
menu CANCEL
menu START
click 5 6
click 5 5
dump movelist
menu REVERSE
dump movelist
# A new game after 最初: a move made anew.
menu CANCEL
menu SENTE
click 2 6
click 2 5
dump movelist
movelist hide
dump movelist
