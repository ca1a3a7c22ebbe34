# A two-person game continued from a game the computer opened: the top side moved first, and
# each side's thinking time is charged to that side, on its clock and in the log.
menu GOTE
menu START
# The bottom side thinks 5 s, then the top side 2 s.
advance 5
tick
click 1 6
click 1 5
dump SITA_JIKAN
dump UE_JIKAN
advance 2
tick
click 2 3
click 2 4
dump SITA_JIKAN
dump UE_JIKAN
dump log
