# Move guidance: the reach of a shown enemy piece and of a picked piece, then guidance off.
menu SIDOU
dump SIDOU_ON
dump SIDOU_IRO
menu START
draw on
# An enemy pawn is only shown: its reach and its cell in the guidance colour.
click 5 3
draw off
dump SENTAKU
draw on
# A picked bottom pawn: its one square in the guidance colour, its own cell in red.
click 5 6
draw off
dump SENTAKU
# Guidance off takes every board and stand highlight away.
draw on
menu SIDOU
draw off
dump SIDOU_ON
dump SIDOU_IRO
dump menu
