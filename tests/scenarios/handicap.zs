# with sounds
# The handicap ladder: up to its end and a press past it, back down, the bottom side's rungs,
# the displays, and the refusals once a move is on the board or the board is reversed.
menu LBEL_UP
menu LBEL_UP
menu LBEL_UP
menu LBEL_UP
menu LBEL_UP
menu LBEL_UP
menu LBEL_UP
draw on
menu LBEL_UP
draw off
dump BAN
dump HANDE_LEVEL
menu LBEL_UP
dump HANDE_LEVEL
# Back down to 0: the top side's pieces return in reverse order.
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
dump BAN
dump HANDE_SETTEI
# Below 0 the bottom side gives its pieces, down to the end of the ladder.
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
menu LEBEL_DOWN
dump BAN
dump HANDE_LEVEL
menu LBEL_UP
dump BAN
# A full redraw shows the handicap text again.
draw on
redraw
draw off
# Refused while a record is replayed, after a move, after a reversal (the first that applies).
set KIFU_MODE 1
menu LBEL_UP
set KIFU_MODE 0
set TEJUN_NO 1
menu LEBEL_DOWN
set TEJUN_NO 0
set HANTEN 1
menu LBEL_UP
dump HANDE_LEVEL
call 初期設定
dump HANDE_LEVEL
dump HANDE_SETTEI
