# Clock texts, the tick, charging the mover, and a turn across midnight.
call 調査_経過秒 100 250.5
call 調査_経過秒 86399.5 0.5
call 調査_時間秒追加結果 3725.4
call 調査_時間秒追加結果 59.9
call 調査_時間秒追加結果 3600
call 調査_時間秒追加結果 0
call 調査_時間秒追加結果 360000
# The tick does nothing while the timer is stopped.
tick
dump KEIKA_BYOU
# 経過時間 is on from the settings; switched off the clocks are erased, on again both totals
# are shown at once.
dump menu
draw on
menu KEIKA
dump menu
menu KEIKA
draw off
menu START
# Half a second: the shown second has not changed, nothing is drawn.
advance 0.5
draw on
tick
draw off
dump KEIKA_BYOU
# 1.1 s: the bottom side's clock shows 00:00:01; a second tick in the same second draws nothing.
advance 0.6
draw on
tick
tick
draw off
# The move charges the mover with the time the last tick measured.
click 5 6
click 5 5
dump SITA_JIKAN
dump log
# The top side's turn starts half a second before midnight and is read after it.
time 86399.5
click 5 3
advance 0.5
click 5 4
dump UE_JIKAN
time 86399.5
set KAISHI_JIKOKU 86399.5
advance 1
tick
dump KEIKA_BYOU
# 経過時間 off: the timer stops and both clocks are erased.
draw on
menu KEIKA
draw off
dump menu
