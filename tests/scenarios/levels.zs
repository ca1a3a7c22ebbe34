# The level items: their check marks, COM_LEVEL, and the level display only in a computer game.
draw on
menu LEVEL1
draw off
dump COM_LEVEL
dump menu
set TAISEN_MODE 1
draw on
menu LEVEL2
draw off
dump COM_LEVEL
dump menu
call 初期設定
dump COM_LEVEL
