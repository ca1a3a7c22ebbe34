# with sounds
# After 言語 → English every box of a game is in English. Against the computer: a click before
# any game, the start, a refused handicap step, the computer's replies; the move number's label on
# the board. Then the two-person game of two_person_game.zs: the refused plain click where the
# piece must promote, the winner, the new-game question. Back in Japanese before the end, the
# menu's marks follow.
menu ENGLISH
dump menu
click 7 6
menu SENTE
click 7 6
click 7 5
menu LBEL_UP
draw on
click 2 6
click 2 5
draw off
dump log
call 初期設定
menu START
click 4 6
click 5 6
click 5 5
click 5 8
click 5 3
click 5 4
click 5 5
click 5 4
click 1 3
click 1 5
click 4 1
click 5 2
click 5 4
click 5 3
click 5 2
click 5 3
click 1 8
click 1 7
click -1 5
click 5 5
click 11 4
click 6 2
click 11 4
click 5 2
click 1 3
click 1 4
click 5 2
click 5 1
answer no
menu JAPANESE
dump menu
menu ENGLISH
click 5 1 right
