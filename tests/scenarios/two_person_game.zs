# with sounds
# A whole two-person game: start, picks and re-picks, a refused destination, captures, drops
# from both stands, a two-pawn refusal, a forced promotion refused with the left button and made
# with the right, the king's capture, the winner's message, then a new game.
menu START
# 先手 (bottom): pawn 5,6 -> 5,5, after first picking the pawn on 4,6.
click 4 6
click 5 6
click 5 5
# 後手 (top): clicking a bottom piece only shows it; then pawn 5,3 -> 5,4.
click 5 8
click 5 3
click 5 4
# 先手: the pawn takes on 5,4.
click 5 5
click 5 4
# 後手: an illegal destination drops the pick with the refusal sound; then gold 4,1 -> 5,2.
click 1 3
click 1 5
click 4 1
click 5 2
# 先手: the pawn steps into the zone, left button: it stays a pawn.
click 5 4
click 5 3
# 後手: the gold takes it.
click 5 2
click 5 3
# 先手: lance 1,8 -> 1,7.
click 1 8
click 1 7
# 後手: drops the pawn it took (its stand row 5) on 5,5.
click -1 5
click 5 5
dump
# 先手: a pawn drop on column 6, which holds a bottom pawn, is refused; on 5,2 it is made.
click 11 4
click 6 2
click 11 4
click 5 2
# 後手: pawn 1,3 -> 1,4.
click 1 3
click 1 4
# 先手: the pawn takes the king on row 1: the left button is refused, the right promotes.
click 5 2
click 5 1
answer yes
click 5 1 right
dump log
dump
