# Notation texts of the last-move panel.
call 文字列変換 1
call 文字列変換 9
call 文字列変換 0
call 文字列変換 10
call 文字列変換 -10
call 文字列変換 11
call 文字列変換 -21
call 文字列変換 31
call 文字列変換 -101
call 文字列変換 110
call 文字列変換 950
call 文字列変換 1001
call 文字列変換 1009
call 文字列変換 1010
call 文字列変換 111
call 文字列変換 -950
