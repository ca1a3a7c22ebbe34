# with sounds
# KIF files through the file dialog: the game on the board written (a reversed position kept as its
# start), read back in record mode from that start, a damaged file refused with its line before
# anything changes, and a UTF-8 ".kifu" file the same way.
menu SENTE
click 7 6
advance 4
click 7 5
menu REVERSE
click 3 6
click 3 5
dump log
export kif 反転.kif
import kif bad.kifu
dump log
import kif 反転.kif
dump
movelist show
dump movelist
movelist click 2
dump
menu KIFU_WRITE
# Round trip in UTF-8: the same moves and clocks.
menu CANCEL
menu START
click 5 6
advance 7
click 5 5
menu KIFU_WRITE
text Text2 春の会
text Text3 先手さん
text Text4 後手さん
text Text1 春
dir .
return
click 5 3
advance 2
click 5 4
export kif 春.kifu
dump log
import kif 春.kifu
dump log
dump movelist
