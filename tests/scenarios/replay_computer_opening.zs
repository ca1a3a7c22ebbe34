# A game the computer opened, stepped through again from the start in a two-person game: after
# the computer's opening move is made again, the bottom side is to move, as 後手.
menu GOTE
click 5 6
click 5 5
menu CANCEL
menu START
menu AFTER
dump TEBAN
dump SITA_TEBAN
dump UE_TEBAN
# Play resumes with the bottom side, told by its id.
click 9 6
click 9 5
dump TEBAN
# 戻 back to the start: the side that made the first logged move is to move again.
menu REPLAY
menu REPLAY
dump TEBAN
