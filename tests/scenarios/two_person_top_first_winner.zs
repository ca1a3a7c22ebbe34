# A two-person game continued from a game the computer opened: the bottom side moved second, so
# its capture of the top king is a win for 後手.
menu GOTE
menu START
set BAN 5 2 -110
click 5 2
click 5 1
dump TEBAN
