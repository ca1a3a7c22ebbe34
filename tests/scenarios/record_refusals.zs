# Damaged or foreign record files are refused naming the line, and the game on the board, the
# log and the record mode stay as they were; writing refuses bad names, texts the file cannot
# hold, and targets it cannot replace.
menu START
click 7 6
click 7 5
menu KIFU_READ
file 盤外.棋譜
menu KIFU_READ
file 駒番号.棋譜
menu KIFU_READ
file 持駒台.棋譜
menu KIFU_READ
file 王打.棋譜
dump TESUU
dump KIFU_MODE
dump log
dump BAN
# Writing: no name, bad names, a game title in characters the file cannot hold, a folder in the
# way of the file.
menu KIFU_WRITE
return
text Text1 ..
return
text Text1 a/b
return
text Text1 ok
text Text2 "絵文字😀"
return
text Text2 ""
text Text1 folder
return
dump panel
text Text1 "a name that is far longer than the field takes"
text Text2 "春の大会"
return
# Files that are empty records load as empty; undecodable header bytes do no harm; blank lines
# at the end are no moves.
menu KIFU_READ
file 見出しのみ.棋譜
dump KIFU_MODE
dump TEJUN_SU
menu KIFU_READ
file 二行.棋譜
dump TEJUN_SU
menu KIFU_READ
file 文字化け.棋譜
dump TEJUN_SU
menu KIFU_READ
file 末尾空行.棋譜
dump TEJUN_SU
menu KIFU_READ
file "a name that is far longe.棋譜"
dump log
# Nothing to save at the start position; refusals after a reversal and after a handicap.
call 初期設定
menu KIFU_WRITE
text Text1 empty
return
call 初期設定
menu REVERSE
menu KIFU_WRITE
call 初期設定
menu LBEL_UP
menu KIFU_WRITE
