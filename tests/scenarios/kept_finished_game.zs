# with sounds
# A finished game is kept as a record before "続けますか？" resets the board: its last move took
# the king. The kept file loads in the file panel and steps to its end, the king in no hand.
menu START
click 5 6
click 5 5
click 1 3
click 1 4
click 5 5
click 5 4
click 1 4
click 1 5
click 5 4
click 5 3
click 9 3
click 9 4
click 5 3
click 5 2
click 9 4
click 9 5
click 5 2
click 5 1 right
dump TEJUN_SU
menu KIFU_READ
dir 対局記録
file 20000101-100000.棋譜
movelist show
movelist click 9
dump
dump movelist
menu AFTER
