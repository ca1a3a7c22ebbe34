# with sounds
# Clicks refused before a game starts, while a record is replayed, and empty or foreign cells.
click 5 6
click 11 4 right
menu START
# Stand row 3 and an empty stand row do nothing; a click far outside the board does nothing.
click 11 3
click 11 5
click -1 1
clickat 50 50
# A picked piece dropped on an empty square out of its reach: the refusal sound only.
click 5 6
click 5 4
dump SENTAKU
# While a record is replayed, a click asks to step through it; No leaves the record.
set KIFU_MODE 1
answer yes
click 5 6
dump KIFU_MODE
answer no
click 5 6
dump KIFU_MODE
dump TEBAN
board
0 0 0 0 950 0 0 0 0
0 0 0 0 -10 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 -950 0 0 0 0
# A won game answered No to "play again": the program ends after releasing the sounds.
menu START
click 5 2
answer no
click 5 1 right
dump
