# with sounds
# 投了 (resign): a loss for the side to move, heard and told as a taken king's, then "続けますか？".
# Refused with no game in progress, in record mode, and against the computer on its turn.
menu TOURYOU
# Two people: 後手 resigns on its turn after 先手's first move.
menu START
click 7 6
click 7 5
menu TOURYOU
dump
dump movelist
# Against the computer: the person resigns on its own turn; the computer's turn waiting after a
# step back is not the person's to give up.
menu SENTE
click 3 6
click 3 5
menu REPLAY
menu TOURYOU
menu AFTER
answer no
menu TOURYOU
