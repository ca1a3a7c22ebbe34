# The pictures of the game that software centres show (example.zazu.zazu.metainfo.xml), at
# zoom 1 and 2. Made by make_screenshots.sh; each PNG is the window's drawing surface.
#
# 1. Against the computer on the tatami background: after five moves each, the person's gold is
#    picked up and move guidance outlines where it may go.
menu TATAMI
menu SIDOU
menu SENTE
advance 4
tick
click 7 6
click 7 5
tick
advance 6
tick
click 3 6
click 3 5
tick
advance 9
tick
click 6 8
click 7 7
tick
advance 5
tick
click 4 8
click 3 7
advance 12
tick
click 7 5
click 7 4
tick
advance 3
tick
click 3 7
snapshot zazu-computer-game.png
zoom 2
snapshot zazu-computer-game@2x.png
zoom 1

# 2. Two people on the bamboo background: each side has taken a pawn, the bottom side's with a
#    right click that promoted it on 3三.
call 初期設定
menu TAKE
menu START
click 7 6
click 7 5
click 3 3
click 3 4
click 7 5
click 7 4
click 3 4
click 3 5
click 7 4
click 7 3 right
click 3 5
click 3 6
snapshot zazu-two-people.png
zoom 2
snapshot zazu-two-people@2x.png
zoom 1
