# A plain start: the start position, no game, the start-up values and check marks.
dump
dump menu
dump SITA_OU_X
dump UE_NIFU
dump HAIKEI_CODE
dump SIDOU_IRO
dump log
# The start position's move counts, bottom side to move.
perft 0
perft 1
perft 2
perft 3
# The top side to move when TEBAN holds the top side's id.
set TEBAN 1
perft 1
