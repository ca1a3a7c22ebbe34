# with sounds
# A game saved through the panel, loaded again and stepped through; the file's exact bytes.
menu START
click 7 6
click 7 5
click 3 3
click 3 4
click 7 5
click 7 4
click 3 4
click 3 5
click 7 4
click 7 3 right
click 4 1
click 5 2
# 戻 twice: the saved record holds the moves up to the position on the board.
menu REPLAY
menu REPLAY
dump log
menu KIFU_WRITE
dump panel
text Text1 "対局 一"
text Text2 "春の大会"
text Text3 "先手の人"
text Text4 "後手の人"
return
dump panel
menu KIFU_READ
dump panel
file "対局 一.棋譜"
dump
dump log
# 進 through the record, then past its end.
menu AFTER
menu AFTER
menu AFTER
menu AFTER
menu AFTER
dump BAN
dump TEJUN_NO
