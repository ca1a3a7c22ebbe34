# with sounds
# A game against the computer: the person moves first (先手), the computer answers each move
# after its pause; then a new game where the computer opens (後手).
menu SENTE
dump TAISEN_MODE
click 7 6
click 7 5
dump log
click 3 6
click 3 5
dump log
dump TEBAN
dump TESUU
dump TEJUN_SU
call 初期設定
menu GOTE
dump log
dump SITA_TEBAN
dump TEBAN
