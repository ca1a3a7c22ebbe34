# with sounds
# 戻 and 進 over a promotion, a capture by the promoted piece and a drop; a new move after
# stepping back drops the moves taken back; 最初; 反転 and what it refuses.
menu REPLAY
menu AFTER
menu START
click 9 6
click 9 5
click 9 3
click 9 4
click 9 5
click 9 4
click 1 3
click 1 4
click 9 4
click 9 3 right
click 1 4
click 1 5
click 9 3
click 8 3
click 2 3
click 2 4
click 11 4
click 9 6
dump
dump log
# Back over the drop, the capture by the promoted pawn and its promotion.
draw on
menu REPLAY
draw off
menu REPLAY
menu REPLAY
menu REPLAY
dump
dump SAIKAI_MACHI
# Forward again: the promoted pawn comes back promoted and takes again.
menu AFTER
menu AFTER
menu AFTER
dump BAN
dump SITA_MOCHI
dump TESUU
# Back one and make another move (the top side's turn, restarted by the click): the moves taken
# back are gone.
menu REPLAY
click 3 3
click 3 4
dump TEJUN_SU
menu AFTER
# 反転 turns the position and the hands round and empties the log.
menu REVERSE
dump
menu REPLAY
menu AFTER
# 最初: the start position, no game; the log length stays.
menu CANCEL
dump TEJUN_SU
dump TEBAN
