# with sounds
# The computer's defended gold takes the bottom king, which has no free square and an empty
# hand: the game ends with the computer's win (not a mate announcement with no king left).
board
0 0 0 0 950 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
20 0 0 0 0 0 0 0 0
0 0 0 0 0 0 0 0 0
110 -10 0 0 0 0 0 0 0
-950 -30 0 0 0 0 0 0 0
set TAISEN_MODE 1
set TEBAN 1
call 調査_2歩フラグ設定
call 勢力調査
answer no
call com_ban
